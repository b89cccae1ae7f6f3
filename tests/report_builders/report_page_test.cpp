// The page around every report, and building every kind on the school documents.
#include "report_builders/report_page.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <unordered_map>

#include "../platform/core/right_to_left_strings.h"
#include "model/xml_document.h"
#include "report_builders/print_copy.h"
#include "report_builders/store_copy.h"
#include "report_fixture.h"
#include "resource_ids.h"

namespace {

class ReportPageTest : public ReportFixture {
public:
    ReportPageTest() {
        AddEntity(1, kEntityClass, L"7a");
        AddActivity(10, L"Maths", {1});
        AddEntry(10, 0, 9, 0, 60);
    }
};

TEST_F(ReportPageTest, PageHasCharsetZoomScriptAndBody) {
    for (int kind = 0; kind <= 14; ++kind) {
        const CString html = BuildReportPage(m_data, Options(kind, {1}));
        const auto page = Parse(html);
        ASSERT_TRUE(page) << kind;
        EXPECT_EQ(page->FindAll(L"meta").at(0)->Attr(L"charset"), L"utf-8");
        EXPECT_NE(html.Find(L"function zoom(a){document.body.style.zoom = a;}"), -1);
        const auto body = page->FindAll(L"body");
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0]->Attr(L"dir"), L"");
        EXPECT_EQ(body[0]->Style(L"background-image"), L"");
        // Kinds without a builder here leave the body empty.
        if (kind == 0 || kind == 11 || kind == 14) {
            EXPECT_TRUE(body[0]->children.empty()) << kind;
        }
    }
}

// Every kind that shows the people chosen shows them in the order the lists do ("9c" before
// "10c"), whatever order the store keeps and they were chosen in.
// Print's copy goes into an inert script element, unless its markup would end that element early
// or open a comment in it: then it is written as it is.
TEST(PrintCopy, MarkupThatWouldEndTheScriptElementIsWrittenAsItIs) {
    const struct {
        const wchar_t* markup;
        bool wrapped;
    } cases[] = {
        {L"<table><tr><td>5a</td></tr></table>", true},
        {L"<td>&lt;/script&gt;</td>", true},
        {L"<td></script></td>", false},
        {L"<td></SCRIPT></td>", false},
        {L"<td></ScRiPt ></td>", false},
        {L"<td><!-- a --></td>", false},
    };
    for (const auto& c : cases) {
        const CString copy = PrintCopy(c.markup);
        EXPECT_EQ(copy == CString(c.markup), !c.wrapped) << CString(c.markup).ToUtf8();
        EXPECT_GE(copy.Find(c.markup), 0) << CString(c.markup).ToUtf8();
        if (c.wrapped) EXPECT_EQ(copy.Find(L"<script type=\"text/html\" class=\"print-copy\">"), 0);
    }
}

TEST_F(ReportPageTest, ChosenPeopleComeInTheOrderTheListsShow) {
    AddEntity(3, kEntityClass, L"10c");
    AddEntity(4, kEntityClass, L"9c");
    AddActivity(11, L"Art", {3, 4});
    AddEntry(11, 0, 10, 0, 60);
    for (int kind : {1, 2, 3, 4, 5, 6, 12, 13}) {
        // The rows that size the screen's columns hold the widest texts, not the people in order.
        CString html = BuildReportPage(m_data, Options(kind, {3, 4}));
        for (int at = html.Find(L"<tr class=\"column-sizing\""); at >= 0; at = html.Find(L"<tr class=\"column-sizing\"", at))
            html.Delete(at, html.Find(L"</tr>", at) + 5 - at);
        const std::wstring text = Parse(html)->Text();
        const std::size_t nine = text.find(L"9c"), ten = text.find(L"10c");
        ASSERT_NE(nine, std::wstring::npos) << kind;
        EXPECT_LT(nine, ten) << "kind " << kind;
    }
}

TEST_F(ReportPageTest, BodyCarriesBackgroundAndDirection) {
    CRightToLeftStrings strings(m_pack);
    SetStringSource(&strings);
    CReportOptions options = Options(3, {1});
    options.m_background = L"C:\\pictures\\it's <here>.png";
    const auto page = Parse(BuildReportPage(m_data, options));
    const CHtmlNode& body = *page->FindAll(L"body").at(0);
    EXPECT_EQ(body.Attr(L"dir"), L"rtl");
    EXPECT_EQ(body.Style(L"background-image"), L"url('C:/pictures/it\\'s <here>.png')");
    options.m_background = L"/home/pat/back.png";
    const auto local = Parse(BuildReportPage(m_data, options));
    EXPECT_EQ(local->FindAll(L"body").at(0)->Style(L"background-image"), L"url('file:///home/pat/back.png')");
    SetStringSource(&m_pack);
}

// Every report of a school document leaves the document as it was: its text, its problem
// list and the order of its entries.
class SchoolDocumentReports : public ReportFixture, public ::testing::WithParamInterface<const char*> {
public:
    // The document's text as saving writes it.
    CString SavedText() {
        CXmlDocument doc;
        m_data.WriteXml(doc);
        return doc.GetDoc();
    }
};

TEST_P(SchoolDocumentReports, EveryKindLeavesTheDocumentUnchanged) {
    const std::filesystem::path path = std::filesystem::path(VORN_SHARED_DIR) / "fixtures/documents" / GetParam();
    ASSERT_TRUE(m_data.Load(CString(path.c_str()), FALSE));
    CProblem problem;
    problem.m_nKind = 12;
    problem.m_strText = L"before the reports";
    m_data.m_arrProblems.push_back(problem);
    ASSERT_EQ(m_data.IsModified(), 0);
    const CString text = SavedText();
    std::vector<std::uint64_t> order;
    for (const CTimetableEntry& entry : m_data.m_arrEntries) order.push_back(entry.GetSerial());
    std::vector<int> ids;
    for (const CEntity& entity : m_data.m_arrEntities)
        if (ids.size() < 40 || entity.m_nType != kEntityClass) ids.push_back(entity.m_nId);
    for (int kind = 1; kind <= 13; ++kind) {
        CReportOptions options = Options(kind, ids);
        options.m_activityTotals = kind == 1;
        const auto page = Page(options);
        ASSERT_TRUE(page) << kind;
        EXPECT_EQ(m_data.IsModified(), 0) << kind;
        ASSERT_EQ(m_data.m_arrProblems.size(), 1u) << kind;
        EXPECT_EQ(m_data.m_arrProblems[0].m_strText, L"before the reports") << kind;
        std::vector<std::uint64_t> after;
        for (const CTimetableEntry& entry : m_data.m_arrEntries) after.push_back(entry.GetSerial());
        EXPECT_EQ(after, order) << kind;
        EXPECT_TRUE(SavedText() == text) << kind;
    }
}

// The long kinds come in blocks that the screen lays out only near the window: each person's
// week, each day's table and each section of the problems is one, alone in its block, and counts
// for a height until it is laid out; the pages' blocks are centred as their tables are. The rule
// that makes them so holds for the screen only, and not while the page is laid out as it prints.
TEST_P(SchoolDocumentReports, EveryWeekDayAndSectionOfTheLongKindsIsABlockTheScreenLaysOutNearTheWindow) {
    const std::filesystem::path path = std::filesystem::path(VORN_SHARED_DIR) / "fixtures/documents" / GetParam();
    ASSERT_TRUE(m_data.Load(CString(path.c_str()), FALSE));
    std::vector<int> ids;
    for (const CEntity& entity : m_data.m_arrEntities) ids.push_back(entity.m_nId);
    for (int d = 0; d < m_data.m_nDays; ++d) m_data.m_bReportSwitches[d] = 1;
    const struct {
        int kind;
        bool totals;
        const wchar_t* blockClass;
        const wchar_t* tableClass;  // of the table alone in each block
    } kinds[] = {{1, false, L"screen-lazy centred", L"kept-groups"},
                 {1, true, L"screen-lazy centred", L"kept-groups"},
                 {2, false, L"screen-lazy centred", L"kept-groups kept-columns"},
                 {10, false, L"screen-lazy", L""}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << (k.totals ? " with totals" : ""));
        CReportOptions options = Options(k.kind, ids);
        options.m_activityTotals = k.totals;
        const auto page = Parse(BuildReportPage(m_data, options));
        ASSERT_TRUE(page);
        const std::wstring rule = page->FindAll(L"head").at(0)->Children(L"style").at(0)->text;
        const std::size_t screen = rule.find(L"@media screen { html:not(.printing) .screen-lazy {");
        ASSERT_NE(screen, std::wstring::npos) << "the screen's rule";
        EXPECT_NE(rule.find(L"content-visibility:auto;", screen), std::wstring::npos);
        int blocks = 0, tables = 0;
        for (const CHtmlNode* div : page->FindAll(L"div")) {
            if (div->Attr(L"class").find(L"screen-lazy") == std::wstring::npos) continue;
            ++blocks;
            EXPECT_EQ(div->Attr(L"class"), k.blockClass);
            const std::wstring size = div->Style(L"contain-intrinsic-size");
            // No wider than the window before it is laid out; later the size it was laid out at.
            ASSERT_EQ(size.rfind(L"auto 0px auto ", 0), 0u) << "remembers the size it was laid out at";
            EXPECT_GT(std::stoi(size.substr(14)), 0) << "counts for a height before";
            const auto inside = div->Children(L"table");
            ASSERT_EQ(inside.size(), 1u) << "a table alone";
            EXPECT_EQ(inside[0]->Attr(L"class"), k.tableClass);
        }
        for (const CHtmlNode* table : page->FindAll(L"table")) tables += table->Attr(L"class").rfind(L"kept-groups", 0) == 0;
        EXPECT_GT(blocks, 1) << "the report has blocks";
        // The totals under a week stand outside its block.
        if (k.kind != 10) EXPECT_EQ(blocks * (k.totals ? 2 : 1), tables) << "every week or day is in a block";
    }
}

// A report puts the lessons in order itself: the same page whatever order the plan holds them in.
TEST_P(SchoolDocumentReports, EveryKindIsTheSameWhateverTheOrderOfTheStoredLessons) {
    const std::filesystem::path path = std::filesystem::path(VORN_SHARED_DIR) / "fixtures/documents" / GetParam();
    ASSERT_TRUE(m_data.Load(CString(path.c_str()), FALSE));
    std::vector<int> ids;
    for (const CEntity& entity : m_data.m_arrEntities)
        if (ids.size() < 40 || entity.m_nType != kEntityClass) ids.push_back(entity.m_nId);
    auto pages = [&] {
        std::vector<CString> result;
        for (int kind = 1; kind <= 13; ++kind) result.push_back(BuildReportPage(m_data, Options(kind, ids)));
        return result;
    };
    const std::vector<CString> asLoaded = pages();
    // The stored lessons shuffled, the same way in every run.
    std::vector<std::uint64_t> serials;
    for (const CTimetableEntry& entry : m_data.m_arrEntries) serials.push_back(entry.GetSerial());
    std::shuffle(serials.begin(), serials.end(), std::mt19937(7));
    std::unordered_map<std::uint64_t, std::size_t> rank;
    for (std::size_t i = 0; i < serials.size(); ++i) rank[serials[i]] = i;
    m_data.m_arrEntries.StableSort([&](const CTimetableEntry& a, const CTimetableEntry& b) {
        return rank.at(a.GetSerial()) < rank.at(b.GetSerial());
    });
    const std::vector<CString> shuffled = pages();
    for (int kind = 1; kind <= 13; ++kind) EXPECT_TRUE(shuffled[kind - 1] == asLoaded[kind - 1]) << kind;
}

// The report page keeps its copy of the plan between reports and brings it up to date before
// each: after every kind of edit, after a rehearsal and after every kind of report has been built
// on it, it gives the page a fresh copy gives.
class KeptStoreCopy : public ReportFixture {};

TEST_F(KeptStoreCopy, BuildsWhatAFreshCopyBuildsAfterEveryKindOfEdit) {
    const std::filesystem::path folder = std::filesystem::path(VORN_SHARED_DIR) / "fixtures/documents";
    const CString first((folder / "small-dated.xml").c_str());
    ASSERT_TRUE(m_data.Load(first, FALSE));
    std::vector<int> ids;
    for (const CEntity& entity : m_data.m_arrEntities)
        if (ids.size() < 40 || entity.m_nType != kEntityClass) ids.push_back(entity.m_nId);
    const auto firstOfType = [this](int type) {
        return std::find_if(m_data.m_arrEntities.begin(), m_data.m_arrEntities.end(),
                            [type](const CEntity& e) { return e.m_nType == type; });
    };
    const struct {
        const char* edit;
        std::function<void(CScheduleData&)> apply;
    } kEdits[] = {
        {"nothing", [](CScheduleData&) {}},
        {"a person renamed, longer", [&](CScheduleData&) { firstOfType(kEntityClass)->m_strName += L" with a much longer name"; }},
        {"a person added", [&](CScheduleData& d) {
             CEntity added = *firstOfType(kEntityTeacher);
             added.m_nId = 900001;
             added.m_strName = L"New teacher";
             added.m_arrItems.clear();
             d.m_arrEntities.push_back(added);
             ids.push_back(added.m_nId);
         }},
        {"a lesson moved a day on", [](CScheduleData& d) { d.m_arrEntries[3].m_dtStart += COleDateTimeSpan(1, 0, 0, 0); }},
        {"a lesson lengthened", [](CScheduleData& d) { d.m_arrEntries[5].m_tsLength += COleDateTimeSpan(0, 0, 45, 0); }},
        {"lessons removed", [](CScheduleData& d) { d.m_arrEntries.erase(d.m_arrEntries.begin(), d.m_arrEntries.begin() + 10); }},
        {"a lesson added", [](CScheduleData& d) { d.m_arrEntries.push_back(d.m_arrEntries[0]); }},
        {"an activity needs more time", [](CScheduleData& d) { d.m_arrActivities[2].m_tsDuration += COleDateTimeSpan(0, 6, 0, 0); }},
        {"an activity renamed", [](CScheduleData& d) { d.m_arrActivities[1].m_strName = L"X"; }},
        {"an activity's members changed", [&](CScheduleData& d) {
             d.m_arrActivities[0].m_arrMembers.push_back(firstOfType(kEntityTeacher)->m_nId);
         }},
        {"a group's colour", [](CScheduleData& d) {
             if (!d.m_arrGroups.empty()) d.m_arrGroups[0].m_crBackground = RGB(1, 2, 3);
         }},
        {"fewer plan days", [](CScheduleData& d) { d.m_nDays = 3; }},
        {"titles with dates", [](CScheduleData& d) { d.m_nTitleFormat = 2; }},
        {"other report days", [](CScheduleData& d) {
             std::fill(std::begin(d.m_bReportSwitches), std::end(d.m_bReportSwitches), 0);
             d.m_bReportSwitches[1] = 1;
         }},
        {"an edit undone", [](CScheduleData& d) {
             d.SaveUndo();
             d.m_arrEntries.clear();
             d.Undo(FALSE);
         }},
        {"the ids renumbered", [](CScheduleData& d) { d.RenumberIds(); }},
        {"another plan", [&](CScheduleData& d) {
             ASSERT_TRUE(d.Load(CString((folder / "small-template.xml").c_str()), FALSE));
             ids.clear();
             for (const CEntity& entity : d.m_arrEntities) ids.push_back(entity.m_nId);
         }},
        {"the first plan again", [&](CScheduleData& d) { ASSERT_TRUE(d.Load(first, FALSE)); }},
    };
    CStoreCopy kept;
    for (const auto& e : kEdits) {
        e.apply(m_data);
        // The page rehearses the analysis on its copy before a report is asked for.
        RehearseReportBuilding(m_data, kept);
        for (int kind = 1; kind <= 13; ++kind) {
            CReportOptions options = Options(kind, ids);
            options.m_activityTotals = kind == 1;
            const CString fresh = BuildReportPage(m_data, options);
            EXPECT_TRUE(BuildReportPage(m_data, options, kept) == fresh) << e.edit << ", kind " << kind;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, SchoolDocumentReports,
                         ::testing::Values("school-template.xml", "school-dated.xml"));

}  // namespace
