// Reports of the school document shown in the browser control and printed to PDF, turned into
// PNG pictures in build/test-pictures for people to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "../model/model_test_support.h"
#include "../report_builders/report_fixture.h"
#include "model/schedule_data.h"
#include "platform/core/language_pack.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"
#include "platform/ui_web/html_view.h"
#include "platform/core/load_res_string.h"
#include "report_builders/event_reports.h"
#include "report_builders/multi_document_report.h"
#include "report_builders/report_event.h"
#include "report_builders/report_event_collection.h"
#include "report_builders/report_event_filter.h"
#include "report_builders/report_event_orders.h"
#include "report_builders/report_options.h"
#include "report_builders/report_page.h"
#include "resource_ids.h"

namespace {

// Shows the page (zoomed as the report page's zoom does, when a factor is given), prints it to
// build/test-pictures/<name>.pdf and turns every printed page into <name>-<n>.png; gives the
// number of pictures.
int PrintPageToPictures(CHtmlView& view, const CString& html, const char* name, const wchar_t* zoom = nullptr) {
    EXPECT_EQ(view.WriteHtml(html, vorn_test::kPatienceMs), S_OK);
    if (zoom) EXPECT_TRUE(view.CallScript(L"zoom", {zoom}, nullptr, vorn_test::kPatienceMs));
    const QString pdf = QString::fromStdString(vorn_test::PicturePath(name).ToUtf8()) + QStringLiteral(".pdf");
    QFile::remove(pdf);
    EXPECT_TRUE(view.PrintToPdf(CString(pdf.toStdWString()), vorn_test::kPatienceMs));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0) << name;
    const QString stem = pdf.chopped(4);
    // The pictures of an earlier, longer print are not counted.
    const QFileInfo info(pdf);
    for (const QString& file : info.dir().entryList({info.completeBaseName() + QStringLiteral("-*.png")}))
        info.dir().remove(file);
    QProcess converter;
    converter.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), pdf, stem});
    EXPECT_TRUE(converter.waitForFinished(60000)) << name;
    EXPECT_EQ(converter.exitCode(), 0) << name;
    int pictures = 0;
    for (const QString& file : info.dir().entryList({info.completeBaseName() + QStringLiteral("-*.png")})) {
        (void)file;
        ++pictures;
    }
    return pictures;
}

// The words of a printed PDF with their page (from 1) and height in points.
struct CPrintedWord {
    int page;
    QString text;
    double height;
};
std::vector<CPrintedWord> PrintedWords(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    const QString boxes = QString::fromUtf8(text.readAllStandardOutput());
    std::vector<CPrintedWord> words;
    int page = 0;
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble()});
    }
    return words;
}
QString PdfOf(const char* name) {
    return QString::fromStdString(vorn_test::PicturePath(name).ToUtf8()) + QStringLiteral(".pdf");
}

// The text of each printed sheet of a PDF, line by line, without blank lines.
std::vector<QStringList> SheetLines(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    std::vector<QStringList> sheets;
    for (const QString& sheet : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString& line : sheet.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) lines.push_back(line.simplified());
        if (!lines.isEmpty()) sheets.push_back(lines);
    }
    return sheets;
}

// A browser view in a window of its own, that pages are printed from.
struct CPrintingView {
    void Create() {
        ASSERT_TRUE(page.CreateEx(0, nullptr, L"page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 700), nullptr, 0));
        ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &page, 59648));
        vorn_test::ProcessEvents();
    }
    void Destroy() {
        view.DestroyWindow();
        page.DestroyWindow();
    }
    CWnd page;
    CHtmlView view;
};

class PrintedReports : public ::testing::Test {
protected:
    void SetUp() override {
        const CPackResult loaded = m_pack.Load(CString(std::string(VORN_TEST_DIR) + "/../../locale/English.rc"));
        ASSERT_TRUE(loaded.ok);
        m_previous = GetStringSource();
        SetStringSource(&m_pack);
        m_settings.m_dtDefaultPlanDate = COleDateTime(2000, 1, 3, 0, 0, 0);
        m_data.SetServices({&m_host, &m_settings, nullptr, nullptr});
        const std::filesystem::path path = std::filesystem::path(VORN_SHARED_DIR) / "fixtures/documents" / m_document;
        ASSERT_TRUE(m_data.Load(CString(path.c_str()), FALSE));
        m_printing.Create();
    }
    void TearDown() override {
        m_printing.Destroy();
        SetStringSource(m_previous);
    }

    // The first entities of a type, in document order.
    std::vector<int> FirstOfType(int type, std::size_t count) const {
        std::vector<int> ids;
        for (const CEntity& entity : m_data.m_arrEntities)
            if (entity.m_nType == type && ids.size() < count) ids.push_back(entity.m_nId);
        return ids;
    }

    int PrintToPictures(const CReportOptions& options, const char* name) {
        return PrintPageToPictures(m_view, BuildReportPage(m_data, options), name);
    }

    const char* m_document = "school-template.xml";
    CLanguagePack m_pack;
    IStringSource* m_previous = nullptr;
    CRecordingHost m_host;
    CMemoryAppSettings m_settings;
    CScheduleData m_data;
    CPrintingView m_printing;
    CHtmlView& m_view = m_printing.view;
};

TEST_F(PrintedReports, EntityPagesEachStartASheetNamedAfterTheirEntity) {
    CReportOptions options;
    options.m_reportKind = 1;
    options.m_entityIds = FirstOfType(0, 2);
    for (int id : FirstOfType(1, 1)) options.m_entityIds.push_back(id);
    options.m_activityTotals = true;
    options.m_fontName = L"DejaVu Sans";
    options.m_fontSize = 11;
    // Three entities, each starting a printed page, their totals on the plan's sheet or, where
    // they do not fit there, on the next under the entity's title: every sheet names its
    // entity, in the order asked for, and no empty page follows the last.
    const int pages = PrintToPictures(options, "report_entity_pages");
    EXPECT_GE(pages, 3);
    EXPECT_LE(pages, 6);
    const std::vector<QStringList> sheets = SheetLines(PdfOf("report_entity_pages"));
    ASSERT_EQ(static_cast<int>(sheets.size()), pages);
    std::size_t entity = 0;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const auto names = [&](std::size_t e) {
            const QString name = QString::fromStdWString(m_data.FindEntity(options.m_entityIds[e])->m_strName.GetString());
            return sheets[s].front().contains(name);
        };
        if (entity + 1 < options.m_entityIds.size() && names(entity + 1)) ++entity;
        EXPECT_TRUE(names(entity)) << "sheet " << s + 1 << " opens with " << sheets[s].front().toStdString();
    }
    EXPECT_EQ(entity + 1, options.m_entityIds.size()) << "the last sheet names the last entity";
}

TEST_F(PrintedReports, GridAndProblemReportsPrint) {
    CReportOptions grid;
    grid.m_reportKind = 3;
    grid.m_entityIds = FirstOfType(0, 6);
    for (int id : FirstOfType(1, 4)) grid.m_entityIds.push_back(id);
    grid.m_dayIndexes = {0, 1};
    grid.m_fontName = L"DejaVu Sans";
    grid.m_fontSize = 9;
    EXPECT_GE(PrintToPictures(grid, "report_grid"), 1);

    CReportOptions problems;
    problems.m_reportKind = 10;
    problems.m_fontName = L"DejaVu Sans";
    problems.m_fontSize = 11;
    EXPECT_GE(PrintToPictures(problems, "report_problems"), 1);
}

// A whole school: every class on a page of its own, no more, no fewer.
TEST_F(PrintedReports, EveryClassOfTheSchoolPrintsOnItsOwnPage) {
    CReportOptions options;
    options.m_reportKind = 1;
    options.m_entityIds = FirstOfType(0, 1000);
    ASSERT_GE(options.m_entityIds.size(), 40u);
    for (int d = 0; d < m_data.m_nDays; ++d) m_data.m_bReportSwitches[d] = 1;
    options.m_fontName = L"DejaVu Sans";
    options.m_fontSize = 11;
    EXPECT_EQ(PrintToPictures(options, "report_all_classes"), static_cast<int>(options.m_entityIds.size()));
}

// Wide reports print at a size people can read: the week of the rows grid comes day by day, the
// statistics on a turned sheet; every name stays above 7 points high (9 points at full size).
TEST_F(PrintedReports, WideReportsPrintReadably) {
    struct Case {
        const char* name;
        int kind;
    } const cases[] = {{"report_grid_rows_week", 3}, {"report_statistics_readable", 5}};
    for (const Case& c : cases) {
        CReportOptions options;
        options.m_reportKind = c.kind;
        options.m_entityIds = FirstOfType(1, 3);
        for (int d = 0; d < m_data.m_nDays; ++d) options.m_dayIndexes.push_back(d);
        options.m_fontName = L"DejaVu Sans";
        options.m_fontSize = 12;
        ASSERT_GE(PrintToPictures(options, c.name), 1) << c.name;
        const QString name = QString::fromStdWString(m_data.FindEntity(options.m_entityIds[0])->m_strName.GetString());
        const QString first = name.split(QLatin1Char(' ')).first();
        int found = 0;
        for (const CPrintedWord& word : PrintedWords(PdfOf(c.name)))
            if (word.text == first) {
                ++found;
                EXPECT_GE(word.height, 7.0) << c.name << " page " << word.page;
            }
        EXPECT_GE(found, 1) << c.name;
    }
}

// A table longer than a sheet repeats its header rows on every printed page: the people over its
// columns, and the day of the rows that go on (the grid by columns names it in the header, the
// pages per person have the days over their columns).
TEST_F(PrintedReports, LongTablesRepeatTheirHeaderOnEveryPage) {
    struct Case {
        const char* name;
        int kind;
        bool namesHead;
        bool daysHead;
    } const cases[] = {{"report_grid_columns_long", 4, true, true},
                       {"report_matrix_long", 6, true, false},
                       {"report_day_pages_long", 2, true, false},
                       {"report_entity_pages_long", 1, false, true}};
    m_data.m_bReportSwitches[0] = 1;
    std::set<QString> dayWords;
    for (int d = 0; d < m_data.m_nDays; ++d)
        dayWords.insert(QString::fromStdWString(m_data.FormatDayTitle(d).GetString()).split(QLatin1Char(' ')).first());
    for (const Case& c : cases) {
        // A person's page has a column for each day ticked.
        for (int d = 1; d < m_data.m_nDays; ++d) m_data.m_bReportSwitches[d] = c.kind == 1 ? 1 : 0;
        CReportOptions options;
        options.m_reportKind = c.kind;
        // Classes: their names head the columns, and their cells name teachers, not classes.
        options.m_entityIds = FirstOfType(0, c.kind == 1 ? 1 : 4);
        options.m_detailChoice = 0;
        options.m_dayIndexes = {0};
        options.m_fontName = L"DejaVu Sans";
        options.m_fontSize = c.kind == 6 ? 14 : 40;
        const int pages = PrintToPictures(options, c.name);
        ASSERT_GE(pages, 2) << c.name << ": the case needs a table over several pages";
        // A table too wide for a sheet goes on over further sheets with the columns left: each
        // sheet names the people of its own columns.
        std::set<QString> firsts;
        for (int id : options.m_entityIds)
            firsts.insert(QString::fromStdWString(m_data.FindEntity(id)->m_strName.GetString()).split(QLatin1Char(' ')).first());
        std::set<int> named, dated;
        for (const CPrintedWord& word : PrintedWords(PdfOf(c.name))) {
            if (firsts.count(word.text)) named.insert(word.page);
            if (dayWords.count(word.text)) dated.insert(word.page);
        }
        if (c.namesHead) {
            EXPECT_EQ(static_cast<int>(named.size()), pages) << c.name << ": the names";
        }
        if (c.daysHead) {
            EXPECT_EQ(static_cast<int>(dated.size()), pages) << c.name << ": the day";
        }
    }
}

// A day that fits a sheet prints whole on a sheet of its own.
TEST_F(PrintedReports, ADayThatFitsPrintsOnOneSheet) {
    ASSERT_TRUE(m_data.Load(CString((std::string(VORN_TEST_DIR) + "/../../samples/sample.xml").c_str()), FALSE));
    for (int d = 0; d < m_data.m_nDays; ++d) m_data.m_bReportSwitches[d] = 1;
    CReportOptions options;
    options.m_reportKind = 2;
    options.m_entityIds = FirstOfType(0, 3);
    options.m_fontName = L"Liberation Sans";
    options.m_fontSize = 24;
    EXPECT_EQ(PrintToPictures(options, "report_day_pages_fit"), m_data.m_nDays);
}

// A day longer than a sheet prints in parts that each start a sheet under the names, cut only
// between hours that no lesson spans; a day that fits a sheet stays whole on one. A person's
// week is cut alike, under the person's title.
class PrintedDayPages : public ReportFixture {
protected:
    PrintedDayPages() { AddLongMondayOfDoubleLessons(); }
    void SetUp() override { m_printing.Create(); }
    void TearDown() override { m_printing.Destroy(); }
    CPrintingView m_printing;
};

TEST_F(PrintedDayPages, ALongDayIsCutOnlyBetweenHoursThatNoLessonSpans) {
    // The pages per day, and the page of 7b, whose week is that one day.
    struct Case {
        const char* name;
        int kind;
        int fontSize;
        bool severalSheets;
    } const cases[] = {{"report_day_double_lessons_12", 2, 12, false},
                       {"report_day_double_lessons_60", 2, 60, true},
                       {"report_day_double_lessons_90", 2, 90, true},
                       {"report_person_double_lessons_60", 1, 60, true},
                       {"report_person_double_lessons_90", 1, 90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportOptions options = Options(c.kind, c.kind == 1 ? std::vector<int>{2} : std::vector<int>{1, 2}, {0});
        options.m_fontSize = c.fontSize;
        const int pages = PrintPageToPictures(m_printing.view, BuildReportPage(m_data, options), c.name);
        EXPECT_EQ(pages > 1, c.severalSheets) << pages;
        std::map<int, int> firstLesson;
        std::set<int> named;
        for (const CPrintedWord& word : PrintedWords(PdfOf(c.name))) {
            if (word.text == QLatin1String("7b")) named.insert(word.page);
            bool number = false;
            const int lesson = word.text.toInt(&number);
            if (number && word.text.size() == 2 && !firstLesson.count(word.page)) firstLesson[word.page] = lesson;
        }
        EXPECT_EQ(static_cast<int>(named.size()), pages) << "7b is named on every sheet";
        // Lesson 01 is 08:00, when the double lessons begin; lesson 00 is the hour before.
        for (const auto& [page, lesson] : firstLesson)
            EXPECT_TRUE(page == 1 || lesson % 2 == 1) << "sheet " << page << " starts inside a double lesson at " << lesson;
    }
}

// A table wider than the sheet is printed smaller, not cut at the sheet's right edge: the last
// columns of the statistics (idle time "Between") are on the printed page.
TEST_F(PrintedReports, AWideTableIsShrunkToTheSheet) {
    CReportOptions options;
    options.m_reportKind = 5;
    options.m_entityIds = FirstOfType(0, 3);
    options.m_fontName = L"DejaVu Sans";
    options.m_fontSize = 11;
    ASSERT_GE(PrintToPictures(options, "report_statistics"), 1);
    const QString pdf = QString::fromStdString(vorn_test::PicturePath("report_statistics").ToUtf8()) + QStringLiteral(".pdf");
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* header : {"Rewards", "Between"}) EXPECT_TRUE(printed.contains(QLatin1String(header))) << header;
}

// Every report kind prints to a PDF whose text (not pictures of it) names the classes asked for.
TEST_F(PrintedReports, EveryKindPrintsTheClassesAskedForAsText) {
    const std::vector<int> classes = FirstOfType(0, 2);
    for (int d = 0; d < m_data.m_nDays; ++d) m_data.m_bReportSwitches[d] = 1;
    QTemporaryDir dir;
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        CReportOptions options;
        options.m_reportKind = kind;
        options.m_entityIds = classes;
        for (int d = 0; d < m_data.m_nDays; ++d) options.m_dayIndexes.push_back(d);
        options.m_fontName = L"DejaVu Sans";
        options.m_fontSize = 11;
        ASSERT_EQ(m_view.WriteHtml(BuildReportPage(m_data, options), vorn_test::kPatienceMs), S_OK);
        const QString pdf = dir.filePath(QStringLiteral("kind%1.pdf").arg(kind));
        ASSERT_TRUE(m_view.PrintToPdf(CString(pdf.toStdWString()), vorn_test::kPatienceMs));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_FALSE(printed.trimmed().isEmpty());
        // The weight reports list what placement weighed, whichever entities are chosen.
        if (kind == 7 || kind == 8) continue;
        for (int id : classes) {
            const QString name = QString::fromStdWString(m_data.FindEntity(id)->m_strName.GetString());
            EXPECT_TRUE(printed.contains(name)) << name.toStdString();
        }
    }
}

// Every printable kind on a dated plan whose reports run over several sheets: every sheet names,
// in its first lines, the day or the person its rows belong to, or repeats the header of its
// list; no sheet opens inside an event. Each person's or day's events asked for apart start a
// sheet, also after a person or a day whose events go on over several sheets.
class PrintedSheets : public PrintedReports {
protected:
    PrintedSheets() { m_document = "small-dated.xml"; }

    static QString Q(const CString& text) { return QString::fromStdWString(text.GetString()); }
    QString Name(int id) const { return Q(m_data.FindEntity(id)->m_strName); }
    // The report of the events the report wizard collects over the whole plan, as the report
    // page shows it.
    CString EventReport(const CReportOptions& options, bool byDay) {
        std::vector<CReportEvent> events;
        CollectReportEvents(m_data, events);
        CString html;
        if (byDay) {
            SortEventsByDay(m_data, events);
            BuildDayEventReport(m_data, options, events, html);
        } else {
            SortEventsByEntity(events);
            BuildEntityEventReport(m_data, options, events, html);
        }
        return OpenReportPage(CString()) + html + kReportPageEnd;
    }
    // The balance of staff time over the plan's own file, for the plan's week.
    CString BalanceReport(const CReportOptions& options) {
        const std::filesystem::path path = std::filesystem::path(VORN_SHARED_DIR) / "fixtures/documents" / m_document;
        const COleDateTime from = m_data.GetDayDate(0), to = m_data.GetDayDate(m_data.m_nDays - 1) + COleDateTimeSpan(0.99);
        CReportFilter filter;
        filter.entityIds = options.m_entityIds;
        CString html;
        BuildMultiDocumentReport(m_data, options, filter, from, to, {CString(path.c_str())}, html);
        return OpenReportPage(CString()) + html + kReportPageEnd;
    }
};

TEST_F(PrintedSheets, EverySheetNamesWhatItsRowsBelongTo) {
    for (int d = 0; d < m_data.m_nDays; ++d) m_data.m_bReportSwitches[d] = 1;
    // Four classes and a teacher, as a planner ticks them.
    std::vector<int> people = FirstOfType(0, 4);
    for (int id : FirstOfType(1, 1)) people.push_back(id);
    QStringList names, days;
    for (int id : people) names.push_back(Name(id));
    for (int d = 0; d < m_data.m_nDays; ++d) days.push_back(Q(m_data.FormatDayTitle(d)));
    QStringList everybody;
    for (const CEntity& entity : m_data.m_arrEntities) everybody.push_back(Q(entity.m_strName));
    const auto text = [](unsigned id) { return QStringList{Q(LoadResString(id))}; };
    // The sections of the problems, each a table under its caption.
    QStringList problems;
    for (unsigned id : {IDS_REPORT_PROBLEMS, IDS_REPORT_PLAN_RULES, IDS_REPORT_FEWER_ROOMS, IDS_REPORT_NO_PAIRS,
                        IDS_REPORT_STAFF_OVER_PAIRS, IDS_REPORT_STAFF_NO_PAIRS, IDS_REPORT_NO_ROOM})
        problems += text(id);
    struct Case {
        const char* name;
        int kind;  // a report kind; 100 and 101: the events by person and by day; 102: the balance
        int ticked;         // 0: four classes and a teacher, 1: everybody
        QStringList heads;  // each sheet's first lines hold one of these
        int sheets;         // the report needs at least these sheets
        const wchar_t* zoom = nullptr;  // the report page's zoom
        bool apart = false;             // each person's or day's events on sheets of their own
    } const cases[] = {
        {"sheets_entity_pages", 1, 0, names, 6},
        {"sheets_day_pages", 2, 0, days, 6},
        {"sheets_day_pages_zoomed", 2, 0, days, 6, L"1.6"},
        {"sheets_entity_pages_zoomed_out", 1, 0, names, 6, L"0.8"},
        {"sheets_grid_rows", 3, 0, days, 6},
        {"sheets_grid_columns", 4, 0, days, 6},
        // The statistics go on over further sheets with the columns left, under their title on
        // every sheet; the day ends list hours: one sheet here.
        {"sheets_statistics", 5, 1, text(IDS_REPORT_NAME_STATISTICS), 1},
        {"sheets_matrix", 6, 0, names, 2},
        {"sheets_day_ends", 12, 1, text(IDS_REPORT_DAY_ENDS), 1},
        {"sheets_contacts", 13, 1, text(IDS_REPORT_NAME), 2},
        {"sheets_events_by_person", 100, 1, everybody, 6},
        {"sheets_events_by_day", 101, 1, days, 6},
        {"sheets_events_by_person_apart", 100, 1, everybody, 6, nullptr, true},
        {"sheets_events_by_day_apart", 101, 1, days, 6, nullptr, true},
        {"sheets_balance", 102, 1, everybody, 4},
        // The placement reports list what waits for a place: the last cases take lessons off.
        {"sheets_free_slots", 9, 1, text(IDS_FREE_SLOT_ENTITY), 2},
        {"sheets_activity_weights", 7, 1, text(IDS_WEIGHT_ACTIVITY), 2},
        {"sheets_entity_weights", 8, 1, text(IDS_WEIGHT_TYPE), 2},
        {"sheets_problems", 10, 1, problems, 2},
    };
    std::vector<int> all;
    for (const CEntity& entity : m_data.m_arrEntities) all.push_back(entity.m_nId);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == 9)
            for (std::size_t e = 0; e < m_data.m_arrEntries.size(); e += 3)
                m_data.m_arrEntries[e].m_dtStart = GetUnplacedDate();
        CReportOptions options;
        options.m_reportKind = c.kind;
        options.m_entityIds = c.ticked == 1 ? all : people;
        for (int d = 0; d < m_data.m_nDays; ++d) options.m_dayIndexes.push_back(d);
        options.m_fontName = L"DejaVu Sans";
        options.m_fontSize = 30;
        options.m_activityTotals = true;
        options.m_separatePages = c.apart;
        const CString html = c.kind == 102  ? BalanceReport(options)
                             : c.kind >= 100 ? EventReport(options, c.kind == 101)
                                             : BuildReportPage(m_data, options);
        const int pages = PrintPageToPictures(m_view, html, c.name, c.zoom);
        const std::vector<QStringList> sheets = SheetLines(PdfOf(c.name));
        ASSERT_EQ(static_cast<int>(sheets.size()), pages);
        EXPECT_GE(pages, c.sheets) << "the case needs sheets that go on";
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            const QString first = sheets[s].mid(0, 3).join(QLatin1Char('\n'));
            // A narrow column wraps a name: its first word stands for it.
            const bool named = std::any_of(c.heads.begin(), c.heads.end(), [&](const QString& head) {
                return first.contains(head.section(QLatin1Char(' '), 0, 0));
            });
            EXPECT_TRUE(named) << "sheet " << s + 1 << " opens with:\n" << first.toStdString();
            // An event's rows stay together: a sheet never opens with the person it replaced.
            const QString opening = sheets[s].mid(0, 4).join(QLatin1Char('\n'));
            if (c.kind == 100) {
                EXPECT_FALSE(opening.contains(Q(LoadResString(IDS_EVENT_INSTEAD_OF))))
                    << "sheet " << s + 1 << " opens inside an event:\n" << opening.toStdString();
            }
            if (c.apart) {
                const QString title = Q(LoadResString(c.kind == 100 ? IDS_EVENTS_OF : IDS_EVENTS_ON));
                const auto titles = std::count_if(sheets[s].begin(), sheets[s].end(),
                                                  [&](const QString& line) { return line.startsWith(title); });
                EXPECT_LE(titles, 1) << "sheet " << s + 1 << " holds the events of two:\n"
                                     << sheets[s].join(QLatin1Char('\n')).toStdString();
            }
        }
    }
}

// A table that print takes apart keeps its columns on every sheet, whatever the spans of its
// header: where a header cell spans both header rows, the second row's cells stand a column
// further on, and they alone may show where a column spanned above begins. Each table prints as
// the same rows under a plain header do: at the same size, on as many sheets, the same rows on
// each, every row on one line (a column put in the wrong place prints the table wider than the
// sheet, so smaller, and measures its rows taller than they print, leaving sheets half empty).
TEST_F(PrintedReports, PartsKeepTheColumnsOfHeadersThatSpanRowsAndColumns) {
    const wchar_t* const spansFirst = L"<tr><td rowspan=\"2\">Lesson</td><td colspan=\"2\">Who</td>"
                                      L"<td rowspan=\"2\">Room</td></tr><tr><td>Absent</td><td>Standing in</td></tr>";
    struct Case {
        const char* name;
        const wchar_t* direction;
        const wchar_t* header;  // two rows over the columns lesson, absent, standing in, room
    } const cases[] = {
        {"columns_plain_header", L"ltr",
         L"<tr><td>Lesson</td><td>Who</td><td>Who</td><td>Room</td></tr>"
         L"<tr><td>Hour</td><td>Absent</td><td>Standing in</td><td>Hall</td></tr>"},
        {"columns_row_spans_first", L"ltr", spansFirst},
        {"columns_row_span_between", L"ltr",
         L"<tr><td>Lesson</td><td rowspan=\"2\">Absent</td><td colspan=\"2\">Cover</td></tr>"
         L"<tr><td>Hour</td><td>Standing in</td><td>Room</td></tr>"},
        {"columns_row_spans_right_to_left", L"rtl", spansFirst},
    };
    static const QRegularExpression lesson(QStringLiteral("(^| )(\\d\\d)( |$)"));
    std::vector<std::vector<int>> plainRows;
    double plainHeight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString html = OpenReportPage(CString()) + L"<h1 class=\"sheet-head\">Cover plan</h1>";
        html.AppendFormat(L"<table class=\"kept-groups\" dir=\"%s\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                          L"width=\"98%%\" style=\"font:20px 'DejaVu Sans'; border-collapse:collapse;\">"
                          L"<thead>%s</thead>",
                          c.direction, c.header);
        for (int r = 1; r <= 40; ++r)
            html.AppendFormat(L"<tr><td>%02d</td><td>Alpha Ames</td><td>Bravo Bell</td><td>Hall</td></tr>", r);
        html += CString(L"</table>") + kReportPageEnd;
        PrintPageToPictures(m_view, html, c.name);
        std::vector<std::vector<int>> rows;
        for (const QStringList& sheet : SheetLines(PdfOf(c.name))) {
            rows.emplace_back();
            for (const QString& line : sheet) {
                const QRegularExpressionMatch number = lesson.match(line);
                if (!number.hasMatch()) continue;
                rows.back().push_back(number.captured(2).toInt());
                EXPECT_TRUE(line.contains(QLatin1String("Alpha Ames")) && line.contains(QLatin1String("Bravo Bell")))
                    << "a row wraps: " << line.toStdString();
            }
        }
        double height = 0;
        for (const CPrintedWord& word : PrintedWords(PdfOf(c.name)))
            if (word.text == QLatin1String("Alpha")) height = std::max(height, word.height);
        if (plainRows.empty()) {
            ASSERT_GE(rows.size(), 2u) << "the case needs a table over several sheets";
            plainRows = rows;
            plainHeight = height;
            continue;
        }
        EXPECT_EQ(rows, plainRows) << "the rows on each sheet";
        EXPECT_NEAR(height, plainHeight, 0.1) << "the printed size";
    }
}

// Print's text runs a little wider than the screen's: a day whose narrow columns wrap a line
// more in print still prints each part on its sheet under the day's title (four classes of the
// small plan: Friday's columns are narrow).
TEST_F(PrintedReports, PartsFitTheirSheetWhenPrintWrapsMore) {
    ASSERT_TRUE(m_data.Load(
        CString((std::filesystem::path(VORN_SHARED_DIR) / "fixtures/documents/small-template.xml").c_str()), FALSE));
    for (int d = 0; d < m_data.m_nDays; ++d) m_data.m_bReportSwitches[d] = 1;
    CReportOptions options;
    options.m_reportKind = 2;
    options.m_entityIds = FirstOfType(0, 4);
    options.m_fontName = L"DejaVu Sans";
    options.m_fontSize = 30;
    const int pages = PrintToPictures(options, "report_day_pages_narrow");
    const std::vector<QStringList> sheets = SheetLines(PdfOf("report_day_pages_narrow"));
    EXPECT_EQ(static_cast<int>(sheets.size()), pages) << "no blank sheet";
    EXPECT_GE(pages, 2 * m_data.m_nDays) << "each day in two parts or more";
    for (std::size_t s = 0; s < sheets.size(); ++s)
        EXPECT_TRUE(sheets[s].front().startsWith(QString::fromStdWString(LoadResString(IDS_REPORT_PLAN).GetString())))
            << "sheet " << s + 1 << " opens with " << sheets[s].front().toStdString();
}

// The result of a script expression on the page shown, as a number.
double PageNumber(CHtmlView& view, const CString& expression) {
    CString value;
    EXPECT_TRUE(view.CallScript(L"eval", {expression}, &value, vorn_test::kPatienceMs)) << expression.ToUtf8();
    return QString::fromStdWString(value.GetString()).toDouble();
}

// Rows are measured as print's wider text wraps them, also where a cell stops a little short of
// its column's edge (here 7 pixels, while print's spacing widens its text by about 9): each such
// row prints on two lines, so a part holds as many rows as when the text is spaced from the start.
// The room is the cell's less its padding on either side: a wide padding on one side, each in turn.
TEST_F(PrintedReports, PartsHoldTheRowsThatFitWhenACellNearItsEdgeWrapsInPrint) {
    const CString text = L"Alpha Bravo Charlie Delta Echo";
    ASSERT_EQ(m_view.WriteHtml(OpenReportPage(CString()) + L"<span id=\"probe\" style=\"font:20px 'DejaVu Sans';\">" +
                                   text + L"</span>" + kReportPageEnd, vorn_test::kPatienceMs),
              S_OK);
    const double wide = PageNumber(m_view, L"document.getElementById('probe').getBoundingClientRect().width");
    ASSERT_GT(wide, 100);
    // The column leaves the text 7 pixels inside its cell's padding (12 on one side, 3 on the
    // other) and border.
    const int column = static_cast<int>(std::ceil(wide)) + 12 + 3 + 2 + 7;
    const auto page = [&](const CString& cellStyle) {
        CString html = OpenReportPage(CString()) + L"<h1 class=\"sheet-head\">Rota</h1>";
        html.AppendFormat(L"<table class=\"kept-groups\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                          L"style=\"font:20px 'DejaVu Sans'; table-layout:fixed; width:%dpx;\">"
                          L"<colgroup><col style=\"width:60px\"><col style=\"width:%dpx\"></colgroup>"
                          L"<thead><tr><td>No</td><td>Who</td></tr></thead>",
                          60 + column, column);
        for (int r = 1; r <= 60; ++r)
            html.AppendFormat(L"<tr><td>%02d</td><td style=\"%s\">%s</td></tr>", r, cellStyle.GetString(), text.GetString());
        return html + L"</table>" + kReportPageEnd;
    };
    const CString rowHeight = L"document.querySelector('table.kept-groups tbody tr').getBoundingClientRect().height";
    const CString parts = L"document.querySelectorAll('.kept-groups-part').length";
    for (const char* side : {"left", "right"}) {
        CString padding;
        padding.Format(L"padding-%s:12px;", CString(side).GetString());
        // Spaced from the start, the text wraps on screen too: the parts print's measure should make.
        PrintPageToPictures(m_view, page(CString(L"letter-spacing:0.015em;") + padding),
                            ("parts_spaced_from_the_start_" + std::string(side)).c_str());
        const double twoLines = PageNumber(m_view, rowHeight);
        const double spacedParts = PageNumber(m_view, parts);
        PrintPageToPictures(m_view, page(padding), ("parts_near_the_edge_" + std::string(side)).c_str());
        const double oneLine = PageNumber(m_view, rowHeight);
        ASSERT_GT(twoLines, 1.5 * oneLine) << side << ": the spaced text wraps, the plain text does not";
        ASSERT_GE(spacedParts, 3) << side << ": the case needs a table over several sheets";
        EXPECT_EQ(PageNumber(m_view, parts), spacedParts) << side;
    }
}

}  // namespace
