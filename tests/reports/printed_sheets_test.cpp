// Every printable report, from the explorer and from the report wizard, printed as a planner
// prints it: the report page shows it, Print preview lays its sheets out, and the preview prints
// them to a PDF file. Each sheet's text is read back: no sheet is blank, each names in its first
// lines the day, person or list it belongs to, and each holds more than titles and headers.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/load_res_string.h"
#include "platform/ui/scripted_answerer.h"
#include "report_builders/report_event.h"
#include "report_builders/report_event_collection.h"
#include "report_builders/report_event_filter.h"
#include "report_builders/report_options.h"
#include "report_builders/report_page.h"
#include "report_page_fixture.h"
#include "reports/report_wizard.h"
#include "reports/report_wizard_dlg.h"
#include "reports/report_wizard_host.h"
#include "resource_ids.h"

namespace {

QString QtText(const CString& text) { return QString::fromStdWString(text.GetString()); }
QString Text(unsigned id) { return QtText(LoadResString(id)); }

// The text of each printed sheet, line by line without blank lines; a blank sheet has none.
std::vector<QStringList> SheetTexts(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(120000));
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The text ends with a page feed after the last sheet.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.pop_back();
    std::vector<QStringList> sheets;
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) lines.push_back(line.simplified());
        sheets.push_back(lines);
    }
    return sheets;
}

// The words of each printed sheet with their boxes, in points from the sheet's top left corner.
struct CSheetWords {
    QSizeF size;
    std::vector<std::pair<QString, QRectF>> words;
};
std::vector<CSheetWords> SheetWordBoxes(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(120000));
    std::vector<CSheetWords> sheets;
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QString boxes = QString::fromUtf8(text.readAllStandardOutput());
    for (auto it = tag.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            sheets.push_back({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!sheets.empty()) {
            const QPointF from(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF to(m.captured(5).toDouble(), m.captured(6).toDouble());
            sheets.back().words.emplace_back(m.captured(7), QRectF(from, to));
        }
    }
    return sheets;
}

// The printed size a reader still reads: the box of a word of 6 points is about 7 points high.
constexpr double kSmallestWordBox = 6.5;
constexpr double kPointsPerMm = 72 / 25.4;

// The words of the texts that title and head a report's tables, as one pattern (made once for
// the hundreds of sheets of a large report): longer words first, so that no word is taken for
// the start of a longer one.
QRegularExpression ChromeWords(const QStringList& chrome) {
    QStringList words;
    for (const QString& text : chrome)
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words.push_back(QRegularExpression::escape(word));
    words.removeDuplicates();
    std::stable_sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    if (words.isEmpty()) return QRegularExpression(QStringLiteral("(?!)"));
    return QRegularExpression(QStringLiteral("(?<!\\w)(?:") + words.join(QLatin1Char('|')) + QStringLiteral(")(?!\\w)"));
}

// Whether the sheet holds anything besides the texts that title and head its tables: what is
// left once they, the hours, dates and times are taken out has a letter.
bool HoldsMoreThan(const QStringList& sheet, const QRegularExpression& chrome) {
    QString left = sheet.join(QLatin1Char('\n'));
    left.remove(chrome);
    left.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
    return left.contains(QRegularExpression(QStringLiteral("[^\\W\\d_]")));
}

class PrintedSheetsTest : public ReportPageTest {
protected:
    void SetUp() override {
        ReportPageTest::SetUp();
        // The program's own report font.
        settings.m_strFontName = L"Arial";
        settings.m_nFontSize = 32;
    }

    void Open(const char* plan) {
        ASSERT_TRUE(Data().Load(SharedDocument(plan), TRUE));
        RecheckAndRefresh(Data(), TRUE);
        vorn_test::ProcessEvents();
    }
    std::vector<int> People(int type = -1, std::size_t count = 100000) const {
        std::vector<int> ids;
        for (const CEntity& entity : application.data.m_arrEntities)
            if ((type < 0 || entity.m_nType == type) && ids.size() < count) ids.push_back(entity.m_nId);
        return ids;
    }
    QStringList Names(const std::vector<int>& ids) {
        QStringList names;
        for (int id : ids) names.push_back(QtText(NameOf(id)));
        return names;
    }
    // Every name, code and day title of the plan: the heads of the grids and pages.
    QStringList PlanHeads() {
        QStringList heads;
        for (const CEntity& entity : Data().m_arrEntities) heads << QtText(entity.m_strName) << QtText(entity.m_strCode);
        for (int d = 0; d < Data().m_nDays; ++d) heads << QtText(Data().FormatDayTitle(d));
        return heads;
    }
    QStringList DayTitles() {
        QStringList days;
        for (int d = 0; d < Data().m_nDays; ++d) days.push_back(QtText(Data().FormatDayTitle(d)));
        return days;
    }

    // The explorer's report of the command over the people, on every day; command 0 stands for
    // the contact details, which another page asks for.
    void ShowExplorerReport(UINT command, const std::vector<int>& people) {
        Page().m_entityIds = people;
        Page().m_dayIndexes.clear();
        for (int d = 0; d < Data().m_nDays; ++d) {
            Page().m_dayIndexes.push_back(d);
            Data().m_bReportSwitches[d] = 1;
        }
        if (command != 0) {
            Command(command);
            return;
        }
        Page().m_reportKind = 13;
        Page().Render();
    }
    // The report wizard's report: its choice, with the pages after the first filled by fill.
    void ShowWizardReport(int choice, std::function<void(CReplacementWzd&)> fill) {
        const CString feed(m_dir.filePath(QStringLiteral("feed.xml")).toStdWString());
        CWndHTML::s_reportWizard = [&](CWndHTML& page, CString& body) {
            CPageWizardHost host(page, body, feed);
            CReplacementWzd wizard(Data(), page.m_wizardFilter);
            wizard.m_select.m_nChoice = choice;
            fill(wizard);
            ConcludeReportWizard(Data(), host, wizard, true);
        };
        Command(ID_REPORT_WIZARD);
    }
    // The events of the days, as the wizard's events page lists them; limit > 0 keeps only that
    // many substitutions.
    std::function<void(CReplacementWzd&)> Events(std::vector<int> days, std::size_t limit = 0) {
        return [this, days, limit](CReplacementWzd& wizard) {
            std::vector<int> flags(Data().m_nDays, 0);
            for (int d : days) flags[d] = 1;
            wizard.m_days.m_dayFlags = flags;
            CollectReportEvents(Data(), wizard.m_events);
            FilterReportEvents(Data(), flags, CReportFilter(), wizard.m_events);
            if (limit == 0) return;
            std::vector<CReportEvent> ticked;
            for (const CReportEvent& event : wizard.m_events)
                if (event.kind == CReportEvent::kReplacement && ticked.size() < limit) ticked.push_back(event);
            wizard.m_events = ticked;
        };
    }

    // Print preview > Print to a PDF file; the text of each sheet.
    // The sheets may be asked for in the print dialog; the dialog's first sheets are kept.
    // So may the range of sheets to print.
    std::vector<QStringList> PrintThroughThePreview(const std::string& name,
                                                    const std::optional<QPageLayout>& asked = std::nullopt,
                                                    std::optional<CScriptedAnswerer::SheetRange> range = std::nullopt) {
        vorn_test::ProcessEventsUntil([this] { return !Page().GetBrowser().IsLoading(); });
        const QString pdf = m_dir.filePath(QString::fromStdString(name) + QStringLiteral(".pdf"));
        CScriptedAnswerer dialogs;
        dialogs.AnswerPreviewToPdf(CString(pdf.toStdWString()), asked, range);
        frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        EXPECT_TRUE(Page().GetBrowser().WaitForPrint(300000));
        EXPECT_EQ(dialogs.m_previews.size(), 1u);
        if (!dialogs.m_previewSheets.empty()) m_dialogSheets = dialogs.m_previewSheets.front();
        return SheetTexts(pdf);
    }
    QPageLayout m_dialogSheets;

    struct Case {
        std::string name;
        std::function<void()> show;
        QStringList heads;   // each sheet's first lines hold one of these (a name by its first word)
        QStringList chrome;  // the titles and headers; a sheet holds more than these
        int sheets;          // the report goes on over at least these sheets
        QStringList inside = {};  // a row that never opens a sheet: it belongs to the row above
        bool lessons = false;     // every sheet shows its lesson numbers in the first column
        QString dated = {};       // the first row of this label on a sheet follows a date
        bool filled = false;      // a sheet whose heading the next sheet repeats is mostly filled
    };

    // The explorer's kinds on the open plan, over six classes and four teachers (the
    // statistics, free slots and day ends over everybody).
    std::vector<Case> ExplorerCases(const char* suffix) {
        std::vector<Case> cases;
        const std::vector<int> classes = People(0, 6), teachers = People(1, 4);
        std::vector<int> some = classes;
        some.insert(some.end(), teachers.begin(), teachers.end());
        const QStringList names = Names(some), heads = PlanHeads();
        const auto add = [&](const char* kind, UINT command, std::vector<int> people, QStringList named,
                             QStringList chrome, int sheets) {
            cases.push_back({std::string(kind) + suffix,
                             [this, command, people] { ShowExplorerReport(command, people); }, named, chrome, sheets});
        };
        const QStringList titles = {Text(IDS_REPORT_PLAN), Text(IDS_REPORT_CODE)};
        add("entity_pages", ID_REPORT_ENTITY_PAGES, some, names, heads + titles, 10);
        add("day_pages", ID_REPORT_DAY_PAGES, some, DayTitles(), heads + titles, 5);
        add("grid_rows", ID_REPORT_GRID_ROWS, some, DayTitles(), heads, 5);
        add("grid_columns", ID_REPORT_GRID_COLUMNS, some, DayTitles(), heads, 5);
        const QStringList statistics = {Text(IDS_REPORT_NAME_STATISTICS)};
        QStringList statisticsHeader = statistics;
        for (unsigned id : {IDS_STATS_NAME, IDS_STATS_DAYS, IDS_STATS_TIME, IDS_STATS_REWARDS, IDS_STATS_IDLE,
                            IDS_STATS_WORKING_DAYS, IDS_STATS_ITEM_DAYS, IDS_STATS_PLANNED, IDS_STATS_ITEMS,
                            IDS_STATS_ABSENCE_LOSS, IDS_STATS_MERGED, IDS_STATS_TOTAL, IDS_STATS_UNGROUPED,
                            IDS_STATS_GROUPED, IDS_STATS_OTHER, IDS_STATS_IDLE_BEFORE, IDS_STATS_IDLE_BETWEEN})
            statisticsHeader.push_back(Text(id));
        add("statistics", ID_REPORT_STATISTICS, People(), statistics, statisticsHeader, 5);
        add("matrix", ID_REPORT_ACTIVITY_MATRIX, some, names, heads, 3);
        // Every class ticked: the wide tables go on over further sheets with the classes left,
        // each sheet naming its day (or for the matrix, its classes) at the size chosen.
        // Their titles and headers are the days and the classes: the cells name teachers and
        // rooms, which a sheet of only a few rows may hold and nothing else.
        const std::vector<int> everyClass = People(0);
        QStringList classHeads = DayTitles() + titles;
        for (int id : everyClass) classHeads << QtText(NameOf(id)) << QtText(Data().FindEntity(id)->m_strCode);
        add("grid_columns_every_class", ID_REPORT_GRID_COLUMNS, everyClass, DayTitles(), classHeads, 20);
        add("day_pages_every_class", ID_REPORT_DAY_PAGES, everyClass, DayTitles(), classHeads, 20);
        add("matrix_every_class", ID_REPORT_ACTIVITY_MATRIX, everyClass, Names(everyClass), classHeads, 10);
        // Every activity of these plans has its time: the weights say so on one sheet.
        add("activity_weights", ID_REPORT_ACTIVITY_WEIGHTS, some,
            {Text(IDS_REPORT_NAME_ACTIVITY_WEIGHTS), Text(IDS_REPORT_ALL_TIME_PLACED)}, {}, 1);
        add("entity_weights", ID_REPORT_ENTITY_WEIGHTS, some,
            {Text(IDS_REPORT_NAME_ENTITY_WEIGHTS), Text(IDS_REPORT_NO_ENTITY_WEIGHTS)}, {}, 1);
        add("free_slots", ID_REPORT_FREE_SLOTS, People(), {Text(IDS_REPORT_NAME_FREE_SLOTS)},
            {Text(IDS_REPORT_NAME_FREE_SLOTS), Text(IDS_FREE_SLOT_ENTITY), Text(IDS_REPORT_WHEN),
             Text(IDS_FREE_SLOT_ACTIVITIES), Text(IDS_WEIGHT_DIFFICULTY)},
            1);
        QStringList problems;
        for (unsigned id : {IDS_REPORT_PROBLEMS, IDS_REPORT_PLAN_RULES, IDS_REPORT_FEWER_ROOMS, IDS_REPORT_NO_PAIRS,
                            IDS_REPORT_STAFF_OVER_PAIRS, IDS_REPORT_STAFF_NO_PAIRS, IDS_REPORT_NO_ROOM})
            problems.push_back(Text(id));
        add("problems", ID_REPORT_PROBLEMS, some, problems, problems, 10);
        add("day_ends", ID_REPORT_DAY_END, People(), {Text(IDS_REPORT_DAY_ENDS)}, {Text(IDS_REPORT_DAY_ENDS)}, 1);
        QStringList contacts = {Text(IDS_REPORT_NAME_CONTACTS)};
        for (unsigned id : {IDS_REPORT_NAME, IDS_REPORT_CLASS_CODE, IDS_REPORT_REGISTERED, IDS_REPORT_COMPLETED,
                            IDS_REPORT_DEPARTMENT, IDS_REPORT_EDUCATOR, IDS_REPORT_STAFF_CODE, IDS_REPORT_COMPANY,
                            IDS_REPORT_PHONE, IDS_REPORT_EMAIL})
            contacts.push_back(Text(id));
        add("contacts", 0, People(), {Text(IDS_REPORT_NAME_CONTACTS)}, contacts, 5);
        return cases;
    }

    // The report wizard's kinds on the dated plan (or the plan of that file, open).
    std::vector<Case> WizardCases(CString dated = SharedDocument("school-dated.xml")) {
        std::vector<Case> cases;
        QStringList eventHeader;
        for (unsigned id : {IDS_EVENT_SECTION_REPLACEMENTS, IDS_LESSON, IDS_EVENT_STAND_IN, IDS_EVENT_ACTIVITY_MEMBERS,
                            IDS_EVENT_ROOMS, IDS_EVENT_PAID_COLUMN, IDS_EVENT_FUND_COLUMN, IDS_EVENT_REPLACED,
                            IDS_EVENT_SECTION_EXTENDING, IDS_EVENT_SECTION_MOVED, IDS_EVENT_SECTION_NEW,
                            IDS_EVENT_CATEGORY_COLUMN, IDS_STATS_NAME, IDS_EVENT_ABSENT_WHEN, IDS_EVENT_REASON_COLUMN,
                            IDS_EVENT_PAID, IDS_EVENT_APPROVED_FUND, IDS_EVENT_ACTIVITY, IDS_EVENT_MOVED_FROM,
                            IDS_EVENTS_ON})
            eventHeader.push_back(Text(id));
        // Twelve substitutions of Monday and Tuesday: lesson 01 holds more of them than a sheet.
        cases.push_back({"events_by_day_twelve", [this] { ShowWizardReport(1, Events({0, 1}, 12)); },
                         {Text(IDS_EVENTS_ON)}, eventHeader + DayTitles(), 2, {Text(IDS_EVENT_REMARK)}, true});
        cases.push_back({"events_by_day", [this] { ShowWizardReport(1, Events({0, 1})); }, {Text(IDS_EVENTS_ON)},
                         eventHeader + DayTitles(), 10, {Text(IDS_EVENT_REMARK)}, true});
        // A person's events that go on to another sheet are dated there.
        cases.push_back({"events_by_person", [this] { ShowWizardReport(0, Events({0, 1})); }, {Text(IDS_EVENTS_OF)},
                         {Text(IDS_EVENTS_OF)}, 10, {Text(IDS_EVENT_INSTEAD_OF), Text(IDS_EVENT_REMARK)}, false,
                         Text(IDS_REPORT_WHEN)});
        // Each person's events apart: a person whose events fit a sheet gets one.
        cases.push_back({"events_by_person_apart",
                         [this] {
                             settings.m_bSeparatePages = true;
                             ShowWizardReport(0, Events({0, 1}));
                             settings.m_bSeparatePages = false;
                         },
                         {Text(IDS_EVENTS_OF)}, {Text(IDS_EVENTS_OF)}, 10,
                         {Text(IDS_EVENT_INSTEAD_OF), Text(IDS_EVENT_REMARK)}, false, Text(IDS_REPORT_WHEN), true});
        cases.push_back({"news_feed", [this] { ShowWizardReport(2, Events({0, 1})); }, {QStringLiteral("news feed")},
                         {}, 1});
        // The balance over the dated plan and a copy of the large template, over the plan's week.
        const QString copy = m_dir.filePath(QStringLiteral("large-copy.xml"));
        std::filesystem::copy_file(SharedDocument("large-template.xml").ToUtf8(), copy.toStdString());
        QStringList balanceHeader = {Text(IDS_BALANCE_OF)};
        // A sheet that holds a person's total and nothing else of theirs holds no more than these.
        for (unsigned id : {IDS_BALANCE_DATE, IDS_BALANCE_KIND, IDS_EVENT_ACTIVITY, IDS_EVENT_PAID,
                            IDS_BALANCE_APPROVED, IDS_BALANCE_FUND, IDS_BALANCE_SUMMARY})
            balanceHeader.push_back(Text(id));
        cases.push_back({"balance",
                         [this, dated, copy] {
                             Page().m_wizardFilter.entityIds = People();
                             ShowWizardReport(3, [&](CReplacementWzd& wizard) {
                                 wizard.m_days.m_dtFrom = COleDateTime(2026, 10, 5, 0, 0, 0);
                                 wizard.m_days.m_dtTo = COleDateTime(2026, 10, 9, 0, 0, 0);
                                 wizard.m_paths = {dated, CString(copy.toStdWString())};
                             });
                         },
                         {Text(IDS_BALANCE_OF)}, balanceHeader, 20});
        return cases;
    }

    // Every word of every sheet of the case's PDF is as large as a reader reads and stands
    // within the sheet's margins (those asked for, else those of 10 mm), and no date is false.
    void CheckPrintedWords(const std::string& name, const std::optional<QPageLayout>& asked) {
        const QString pdf = m_dir.filePath(QString::fromStdString(name) + QStringLiteral(".pdf"));
        const QMarginsF margins = asked ? asked->margins(QPageLayout::Point) : QMarginsF(10, 10, 10, 10) * kPointsPerMm;
        const std::vector<CSheetWords> sheets = SheetWordBoxes(pdf);
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            const QRectF inside = QRectF(QPointF(0, 0), sheets[s].size).marginsRemoved(margins - QMarginsF(1, 1, 1, 1));
            if (asked) {
                EXPECT_NEAR(sheets[s].size.width(), asked->fullRect(QPageLayout::Point).width(), 1) << "sheet " << s + 1;
            }
            double smallest = 1000;
            QString smallestWord;
            for (const auto& [word, box] : sheets[s].words) {
                EXPECT_TRUE(inside.contains(box)) << "sheet " << s + 1 << ": " << word.toStdString() << " outside the margins";
                EXPECT_NE(word, QStringLiteral("01/01/1970")) << "sheet " << s + 1;
                if (box.height() < smallest) smallest = box.height(), smallestWord = word;
            }
            EXPECT_GE(smallest, kSmallestWordBox) << "sheet " << s + 1 << ": " << smallestWord.toStdString();
        }
    }

    // Prints the case's report and reads its sheets back.
    void Check(const Case& c) {
        SCOPED_TRACE(c.name);
        c.show();
        const std::vector<QStringList> sheets = PrintThroughThePreview(c.name);
        EXPECT_GE(static_cast<int>(sheets.size()), c.sheets) << "the case needs sheets that go on";
        const QRegularExpression chrome = ChromeWords(c.chrome);
        CheckPrintedWords(c.name, {});
        if (c.filled) {
            // Where the events of one go on to the next sheet, that sheet had no room left for
            // them: what it prints reaches below its middle (an event takes a third of a sheet).
            const std::vector<CSheetWords> boxes =
                SheetWordBoxes(m_dir.filePath(QString::fromStdString(c.name) + QStringLiteral(".pdf")));
            ASSERT_EQ(boxes.size(), sheets.size());
            for (std::size_t s = 0; s + 1 < sheets.size(); ++s) {
                if (sheets[s].isEmpty() || sheets[s + 1].isEmpty() || sheets[s].front() != sheets[s + 1].front()) continue;
                double bottom = 0;
                for (const auto& word : boxes[s].words) bottom = std::max(bottom, word.second.bottom());
                EXPECT_GT(bottom, boxes[s].size.height() * 0.5)
                    << "sheet " << s + 1 << " is mostly white, though its events go on:\n"
                    << sheets[s].join(QLatin1Char('\n')).toStdString();
            }
        }
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            const QStringList& lines = sheets[s];
            EXPECT_FALSE(lines.isEmpty()) << "sheet " << s + 1 << " of " << sheets.size() << " is blank";
            if (lines.isEmpty()) continue;
            const QString first = lines.mid(0, 3).join(QLatin1Char('\n'));
            // A narrow column wraps a name: its first word stands for it, a long word perhaps
            // wrapped over lines.
            const QString unwrapped = QString(first).remove(QRegularExpression(QStringLiteral("\\s")));
            const bool named = std::any_of(c.heads.begin(), c.heads.end(), [&](const QString& head) {
                return unwrapped.contains(head.section(QLatin1Char(' '), 0, 0));
            });
            EXPECT_TRUE(named) << "sheet " << s + 1 << " opens with:\n" << first.toStdString();
            EXPECT_TRUE(HoldsMoreThan(lines, chrome))
                << "sheet " << s + 1 << " holds only titles and headers:\n" << lines.join(QLatin1Char('\n')).toStdString();
            // The first line below the titles and headers starts a row of its own.
            const auto row = std::find_if(lines.begin(), lines.end(),
                                          [&](const QString& line) { return HoldsMoreThan({line}, chrome); });
            // A lesson that goes on to another sheet is numbered there too, in its own column (a
            // whole-day absence has a dash there).
            static const QRegularExpression numbered(QStringLiteral("^(\\d\\d|-)(\\s|$)"));
            const bool hasNumber = std::any_of(lines.begin(), lines.end(),
                                               [](const QString& line) { return numbered.match(line).hasMatch(); });
            EXPECT_TRUE(!c.lessons || hasNumber)
                << "sheet " << s + 1 << " shows no lesson number first in a line:\n"
                << lines.join(QLatin1Char('\n')).toStdString();
            if (!c.dated.isEmpty()) {
                static const QRegularExpression date(QStringLiteral("\\b\\d\\d/\\d\\d/\\d{4}\\b"));
                const auto event = std::find_if(lines.begin(), lines.end(),
                                                [&](const QString& line) { return line.startsWith(c.dated + u':'); });
                EXPECT_TRUE(std::any_of(lines.begin(), event, [](const QString& line) { return line.contains(date); }))
                    << "sheet " << s + 1 << " shows events without their date:\n"
                    << lines.mid(0, 5).join(QLatin1Char('\n')).toStdString();
            }
            for (const QString& mark : c.inside)
                EXPECT_FALSE(row != lines.end() && row->startsWith(mark))
                    << "sheet " << s + 1 << " opens inside a row:\n" << lines.mid(0, 5).join(QLatin1Char('\n')).toStdString();
        }
    }

    QTemporaryDir m_dir;
};

// The table runs in three parts, each a test of its own: each prints for a minute or more.
TEST_F(PrintedSheetsTest, EveryExplorerKindOnTheLargeTemplate) {
    Open("large-template.xml");
    for (const Case& c : ExplorerCases("_large")) Check(c);
}

// The body of a report page without the blocks that the screen lays out late: each block's one
// table in its place.
CString WithoutLateBlocks(const CString& page) {
    const int start = page.Find(L'>', page.Find(L"<body")) + 1;
    std::wstring body = page.Mid(start, page.GetLength() - start - CString(kReportPageEnd).GetLength()).str();
    for (std::size_t at = body.find(L"<div class=\"screen-lazy"); at != std::wstring::npos;
         at = body.find(L"<div class=\"screen-lazy", at)) {
        // The block ends after its table, where no inner table ends (those end in their cells).
        const std::size_t end = body.find(L"</table></div>", at) + 8;
        body.erase(end, 6);
        body.erase(at, body.find(L'>', at) + 1 - at);
    }
    return CString(body);
}

// The screen lays the blocks of a long page (a person's week, a day's table, a section of the
// problems) out only as they come near the window; printed straight after it shows (on the dated
// plan, whose pages go on over several sheets), with most blocks not laid out yet, the page gives
// the sheets that the same page without those blocks gives.
TEST_F(PrintedSheetsTest, BlocksTheScreenLaysOutLaterPrintAsThePageWithoutThem) {
    const std::vector<int> classes = People(0, 12);
    const struct {
        const char* name;
        UINT command;
        bool totals;  // a table of each person's time per activity below the week
    } kinds[] = {{"entity_pages", ID_REPORT_ENTITY_PAGES, false},
                 {"entity_pages_totals", ID_REPORT_ENTITY_PAGES, true},
                 {"day_pages", ID_REPORT_DAY_PAGES, false},
                 {"problems", ID_REPORT_PROBLEMS, false}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        settings.m_bActivityTotals = kind.totals;
        ShowExplorerReport(kind.command, classes);
        const CString page = Page().m_html;
        ASSERT_NE(page.Find(L"<div class=\"screen-lazy"), -1) << "the page has blocks that the screen lays out later";
        const std::vector<QStringList> late = PrintThroughThePreview(std::string(kind.name) + "_late");
        const CString body = WithoutLateBlocks(page);
        ASSERT_EQ(body.Find(L"screen-lazy"), -1);
        Page().ShowReportBody(body);
        const std::vector<QStringList> whole = PrintThroughThePreview(std::string(kind.name) + "_whole");
        EXPECT_GE(late.size(), 3u);
        EXPECT_EQ(late, whole);
    }
}

TEST_F(PrintedSheetsTest, EveryExplorerKindOnTheDatedPlan) {
    for (const Case& c : ExplorerCases("_dated")) Check(c);
}

TEST_F(PrintedSheetsTest, EveryReportWizardKindOnTheDatedPlan) {
    for (const Case& c : WizardCases()) Check(c);
}

// A class named by one long word without a break: every kind prints it on no blank sheet, at a
// size a reader reads; where the name heads the rows, its column holds it wrapped, and the columns
// beside it share the sheets as they do beside a short name.
TEST_F(PrintedSheetsTest, EveryKindPrintsAPlanWithALongUnbrokenName) {
    const std::vector<std::string> namingRows = {"grid_rows", "statistics"};
    std::map<std::string, std::size_t> shortNameSheets;
    for (const Case& c : ExplorerCases(""))
        if (std::find(namingRows.begin(), namingRows.end(), c.name) != namingRows.end()) {
            c.show();
            shortNameSheets[c.name] = PrintThroughThePreview(c.name + "_short_name").size();
        }
    const auto named = std::find_if(Data().m_arrEntities.begin(), Data().m_arrEntities.end(),
                                    [](const CEntity& entity) { return entity.m_nType == 0; });
    ASSERT_NE(named, Data().m_arrEntities.end());
    named->m_strName = L"Naturalsciencesandmathematicsgroupwithlaboratoryhours";
    const CString plan(m_dir.filePath(QStringLiteral("long-name.xml")).toStdWString());
    // Saved for the balance, which reads its plans from their files. Each case shows its report
    // afresh, from the names as they are now.
    Data().m_fileStatus.m_szFullName = plan;
    ASSERT_TRUE(Data().Save(FALSE));
    for (const Case& c : ExplorerCases("_long_name")) {
        Check(c);
        const std::string kind = c.name.substr(0, c.name.size() - std::string("_long_name").size());
        if (shortNameSheets.count(kind)) {
            const std::size_t sheets =
                SheetTexts(m_dir.filePath(QString::fromStdString(c.name) + QStringLiteral(".pdf"))).size();
            EXPECT_LE(sheets, shortNameSheets[kind] * 5 / 4 + 1) << kind << ": the sheets beside the long name";
        }
    }
    // The long word widens the events' tables onto turned sheets, where an event takes more than
    // the third of a sheet that the measure of a filled sheet counts on.
    for (Case c : WizardCases(plan)) {
        c.filled = false;
        Check(c);
    }
}

// The statistics and the day ends print at the size chosen, small or large: wider than a sheet,
// they go on over further sheets. The statistics' names print in proportion to the size; the day
// ends' lists of classes, in a size of their own, print alike at every size.
TEST_F(PrintedSheetsTest, StatisticsAndDayEndsPrintAtTheSizeChosen) {
    const struct {
        const char* kind;
        bool scales;  // the names print in proportion to the size
    } kinds[] = {{"statistics", true}, {"day_ends", false}};
    QStringList classes;
    for (int id : People(0)) classes.push_back(QtText(NameOf(id)).section(QLatin1Char(' '), 0, 0));
    for (const auto& kind : kinds) {
        std::map<int, double> height;  // the height of the names' words at each size
        for (int size : {8, 32, 48}) {
            settings.m_nFontSize = size;
            const std::string name = std::string(kind.kind) + "_size_" + std::to_string(size);
            Case c;
            for (const Case& each : ExplorerCases(""))
                if (each.name == kind.kind) c = each;
            ASSERT_FALSE(c.name.empty()) << kind.kind;
            c.name = name;
            c.sheets = 1;
            Check(c);
            for (const CSheetWords& sheet : SheetWordBoxes(m_dir.filePath(QString::fromStdString(name) + QStringLiteral(".pdf"))))
                for (const auto& [word, box] : sheet.words)
                    if (classes.contains(word.section(QLatin1Char(','), 0, 0))) height[size] = std::max(height[size], box.height());
            ASSERT_GT(height[size], 0) << name << ": no class named";
        }
        for (int size : {8, 48}) {
            const double expected = kind.scales ? height[32] * size / 32 : height[32];
            EXPECT_NEAR(height[size], expected, expected * 0.1) << kind.kind << " at " << size;
        }
    }
}

// Of a report's sheets, the print dialog's range prints those it names, as they print among all.
TEST_F(PrintedSheetsTest, TheRangeChosenInThePrintDialogPrintsThoseSheets) {
    ShowExplorerReport(ID_REPORT_GRID_COLUMNS, People(0));
    const std::vector<QStringList> all = PrintThroughThePreview("range_all");
    ASSERT_GE(all.size(), 7u);
    const std::vector<QStringList> chosen = PrintThroughThePreview("range_chosen", std::nullopt, {{5, 6}});
    EXPECT_EQ(chosen, std::vector<QStringList>(all.begin() + 4, all.begin() + 6));
}

// The print dialog starts from the sheets the report is laid out on (turned for a wide report,
// with margins of 10 mm), and the report prints on the sheets it is given there: a wide report
// upright with wide margins, a narrow one turned with narrow margins.
TEST_F(PrintedSheetsTest, TheDialogStartsFromTheSheetsLaidOutAndPrintsOnThoseChosen) {
    const std::vector<int> classes = People(0, 12);
    const struct {
        const char* name;
        UINT command;
        QPageLayout::Orientation laidOut, asked;
        double margin;  // millimetres
    } cases[] = {{"asked_upright", ID_REPORT_GRID_COLUMNS, QPageLayout::Landscape, QPageLayout::Portrait, 25},
                 {"asked_turned", ID_REPORT_PROBLEMS, QPageLayout::Portrait, QPageLayout::Landscape, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowExplorerReport(c.command, classes);
        const QPageLayout asked(QPageSize(QPageSize::A4), c.asked, QMarginsF(c.margin, c.margin, c.margin, c.margin),
                                QPageLayout::Millimeter);
        EXPECT_FALSE(PrintThroughThePreview(c.name, asked).empty());
        EXPECT_EQ(m_dialogSheets.orientation(), c.laidOut);
        EXPECT_NEAR(m_dialogSheets.margins(QPageLayout::Millimeter).left(), 10, 0.1);
        CheckPrintedWords(c.name, asked);
    }
}

}  // namespace
