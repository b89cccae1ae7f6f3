// Reports with nothing to show say why instead of leaving a blank page or a bare header: the
// people or days still to choose, a plan whose activities all have their time, no problems.
#include "platform/core/load_res_string.h"
#include "report_builders/report_page.h"
#include "report_fixture.h"
#include "resource_ids.h"

namespace {

class ReportNoticesTest : public ReportFixture {
public:
    ReportNoticesTest() {
        AddEntity(1, kEntityClass, L"7a", 8, 12);
        AddEntity(2, kEntityClass, L"7b", 8, 12);
        AddEntity(3, kEntityTeacher, L"Ms Grey", 8, 12);
        AddActivity(10, L"Maths", {1, 3});
        AddEntry(10, 0, 8, 0, 60);  // Maths has all of its hour
    }
    // The body's text when the report is only a notice; empty when it shows anything else.
    std::wstring Notice(const CReportOptions& options) {
        const auto page = Page(options);
        const auto notices = page->FindAll(L"p");
        if (!page->FindAll(L"table").empty() || notices.size() != 1) return std::wstring();
        return notices[0]->Text();
    }
    static std::wstring Text(UINT id) { return LoadResString(id).str(); }
};

TEST_F(ReportNoticesTest, ReportsOfPeopleSayToChooseThemWhenNobodyIs) {
    // Nobody chosen and no current entity: every report of chosen people waits for a choice.
    for (int kind : {1, 2, 3, 4, 5, 6, 12}) {
        EXPECT_EQ(Notice(Options(kind, {})), Text(IDS_REPORT_CHOOSE_PEOPLE)) << kind;
        // An id of a deleted entity counts as nobody.
        EXPECT_EQ(Notice(Options(kind, {99})), Text(IDS_REPORT_CHOOSE_PEOPLE)) << kind;
    }
    // With someone chosen the report shows them.
    for (int kind : {1, 2, 3, 4, 5, 6, 12}) EXPECT_EQ(Notice(Options(kind, {1})), L"") << kind;
}

TEST_F(ReportNoticesTest, PagesShowTheCurrentEntityWhileNobodyIsChosen) {
    m_data.m_nCurrentEntity = 2;
    for (int kind : {1, 2}) {
        const auto page = Page(Options(kind, {}));
        const std::wstring text = page->FindAll(L"body").at(0)->Text();
        EXPECT_NE(text.find(L"7b"), std::wstring::npos) << kind;
        EXPECT_EQ(text.find(L"7a"), std::wstring::npos) << kind;
    }
    // The other reports of people still wait for a choice.
    EXPECT_EQ(Notice(Options(3, {})), Text(IDS_REPORT_CHOOSE_PEOPLE));
}

TEST_F(ReportNoticesTest, ReportsOfDaysSayToChooseThemWhenNoneIs) {
    // The grids read the page's days, the pages the document's report days.
    for (int kind : {3, 4}) EXPECT_EQ(Notice(Options(kind, {1}, {})), Text(IDS_REPORT_CHOOSE_DAYS)) << kind;
    for (int d = 0; d < kMaxPlanDays; ++d) m_data.m_bReportSwitches[d] = 0;
    for (int kind : {1, 2}) EXPECT_EQ(Notice(Options(kind, {1})), Text(IDS_REPORT_CHOOSE_DAYS)) << kind;
}

TEST_F(ReportNoticesTest, WeightsOfAPlanWithNothingMissingSaySo) {
    EXPECT_EQ(Notice(Options(7, {})), Text(IDS_REPORT_ALL_TIME_PLACED));
    EXPECT_EQ(Notice(Options(8, {})), Text(IDS_REPORT_NO_ENTITY_WEIGHTS));
    // An hour still missing gives the tables again.
    Activity(10).m_tsDuration = Minutes(120);
    for (int kind : {7, 8}) EXPECT_EQ(Notice(Options(kind, {})), L"") << kind;
}

// A plan without people, rooms or activities has nothing for any kind to show, whoever and
// whichever days are chosen; its problem report says it has none.
TEST_F(ReportNoticesTest, EveryKindOfAnEmptyPlanSaysThePlanHasNothingToShow) {
    m_data.ResetToNew(FALSE);
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13}) {
        EXPECT_EQ(Notice(Options(kind, {})), Text(IDS_REPORT_PLAN_EMPTY)) << kind;
        EXPECT_EQ(Notice(Options(kind, {1})), Text(IDS_REPORT_PLAN_EMPTY)) << kind << ", a deleted id chosen";
    }
    EXPECT_EQ(Notice(Options(10, {})), Text(IDS_PLAN_HAS_NO_PROBLEMS));
}

TEST_F(ReportNoticesTest, ProblemReportOfASoundPlanSaysItHasNone) {
    EXPECT_EQ(Notice(Options(10, {})), Text(IDS_PLAN_HAS_NO_PROBLEMS));
}

}  // namespace
