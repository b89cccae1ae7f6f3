// Day-end report (kind 12) and contacts report (kind 13).
#include <map>

#include "report_builders/day_list_reports.h"
#include "report_fixture.h"

namespace {

class DayListTest : public ReportFixture {
public:
    DayListTest() {
        AddEntity(1, kEntityClass, L"7a", 8, 14);
        AddEntity(2, kEntityClass, L"7b & \"c\"", 8, 13);
        AddEntity(3, kEntityTeacher, L"Ms Grey");
        AddActivity(10, L"Maths", {1, 3});
        AddActivity(11, L"Art", {3});
        for (int d = 2; d < kMaxPlanDays; ++d) m_data.m_bReportSwitches[d] = 0;  // Monday and Tuesday
    }
    // Row caption -> names per report day.
    std::vector<std::vector<std::wstring>> Rows(std::vector<int> ids) {
        return FirstTableTexts(Options(12, std::move(ids)));
    }
};

TEST_F(DayListTest, EachEntityIsNamedUnderTheHourItsDayEndsIn) {
    // 7a: Monday's last entry ends at 14:30; no entry on Tuesday: its day "ends" at its start.
    AddEntry(10, 0, 13, 30, 60);
    AddEntry(11, 0, 15, 0, 60);  // not 7a's: it does not move 7a's end
    const auto rows = Rows({1, 2, 3});
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 1u);        // title over corner and two days
    EXPECT_EQ(rows[1].size(), 3u);        // header
    std::map<std::wstring, std::vector<std::wstring>> byHour;
    for (std::size_t i = 2; i < rows.size(); ++i) byHour[rows[i][0]] = {rows[i][1], rows[i][2]};
    // Hour captions count slots from the day start at 07:00: slot 1 is 08:00, slot 7 is 14:00.
    EXPECT_EQ(byHour[L"01"], (std::vector<std::wstring>{L"7b & \"c\"", L"7a, 7b & \"c\""}));
    EXPECT_EQ(byHour[L"07"], (std::vector<std::wstring>{L"7a", L""}));
    for (const auto& [hour, names] : byHour) {
        if (hour == L"01" || hour == L"07") continue;
        EXPECT_EQ(names, (std::vector<std::wstring>{L"", L""})) << hour;
    }
}

// A day ends with the latest end of its lessons, wherever the lesson that ends it is listed:
// 7a's 09:00-13:00 lesson ends Monday at 13, though it is neither the first nor the last of
// the day's lessons by start.
TEST_F(DayListTest, TheDayEndsWithTheLatestEndNotTheLastLessonListed) {
    AddActivity(12, L"Project", {1});
    AddEntry(10, 0, 8, 0, 60);
    AddEntry(12, 0, 9, 0, 240);
    AddEntry(10, 0, 10, 0, 60);
    const auto rows = Rows({1});
    std::map<std::wstring, std::wstring> mondayByHour;
    for (std::size_t i = 2; i < rows.size(); ++i) mondayByHour[rows[i][0]] = rows[i][1];
    // Slot 6 is 13:00 from the day start at 07:00.
    EXPECT_EQ(mondayByHour[L"06"], L"7a");
    for (const auto& [hour, names] : mondayByHour)
        if (hour != L"06") EXPECT_EQ(names, L"") << hour;
}

// The report lists classes only: the others chosen are named as left out, escaped, a few by name
// and the rest counted; a choice of classes alone says nothing of it.
TEST_F(DayListTest, PeopleOtherThanClassesChosenAreNamedAsLeftOut) {
    AddEntity(4, kEntityTeacher, L"Mr <Brown>");
    for (int id = 20; id < 27; ++id) AddEntity(id, kEntityRoom, (L"R" + std::to_wstring(id)).c_str());
    const struct {
        std::vector<int> ids;
        const wchar_t* named;  // nullptr: no notice
    } cases[] = {{{1, 2}, nullptr}, {{1, 3}, L"Ms Grey"}, {{3, 4}, L"Ms Grey and Mr &lt;Brown&gt;"},
                 {{1, 3, 20, 21, 22, 23, 24, 25, 26}, L"Ms Grey, R20, R21, R22, R23, R24 and 2 more."}};
    for (const auto& c : cases) {
        CString html;
        BuildDayEndReport(m_data, Options(12, c.ids), html);
        const int notice = html.Find(L"report-notice");
        if (!c.named) {
            EXPECT_EQ(notice, -1);
            continue;
        }
        ASSERT_GE(notice, 0);
        EXPECT_GE(html.Find(c.named, notice), 0) << html.ToUtf8();
    }
}

TEST_F(DayListTest, NoReportDayGivesTitleAndHeaderOnly) {
    for (int d = 0; d < kMaxPlanDays; ++d) m_data.m_bReportSwitches[d] = 0;
    const auto page = Page(Options(12, {1}));
    const auto rows = TopTables(*page)[0]->Rows();
    EXPECT_EQ(rows[0]->Cells()[0]->Span(L"colspan"), 1);
    EXPECT_EQ(rows[1]->Cells().size(), 1u);
    for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i]->Cells().size(), 1u);
}

TEST_F(DayListTest, ContactsReportWritesATableForEachKindSelected) {
    Entity(2).m_strDepartment = L"<Science>";
    Entity(2).m_dtRegistration = COleDateTime(2001, 9, 1, 0, 0, 0);
    Entity(3).m_strEmail = L"grey@school.example";
    Entity(3).m_strCompany = L"A & B";
    struct Case {
        std::vector<int> ids;
        std::vector<std::size_t> rowsPerTable;
    };
    // Each table: its title, its column header and a row per person.
    const Case cases[] = {{{3}, {3}}, {{2, 3, 1}, {4, 3}}, {{}, {}}, {{2}, {3}}};
    for (const Case& c : cases) {
        const auto page = Page(Options(13, c.ids));
        std::vector<std::size_t> rows;
        for (const CHtmlNode* table : TopTables(*page)) rows.push_back(table->Rows().size());
        EXPECT_EQ(rows, c.rowsPerTable) << c.ids.size();
    }
    // A date the class does not have (its completion) shows as nothing.
    const auto page = Page(Options(13, {2, 3}));
    const auto tables = TopTables(*page);
    for (const CHtmlNode* table : tables)
        EXPECT_EQ(CellTexts(*table->Rows()[0]), std::vector<std::wstring>{L"Contact details"});
    EXPECT_EQ(CellTexts(*tables[0]->Rows()[2]),
              (std::vector<std::wstring>{L"7b & \"c\"", L"", L"01/09/2001", L"", L"<Science>", L""}));
    EXPECT_EQ(CellTexts(*tables[1]->Rows()[2]),
              (std::vector<std::wstring>{L"Ms Grey", L"", L"A & B", L"", L"grey@school.example"}));
}

}  // namespace
