// Placement analysis reports (kinds 7 to 9) and their star bars.
#include "report_builders/placement_analysis_reports.h"

#include <algorithm>
#include <set>

#include "report_fixture.h"

namespace {

// Checks the number of stars behind a bar and the three reports that show such bars, for
// activities, entities and free slots. The fixture sets up a small plan with one activity partly
// placed and one not placed, and Rows turns the first table of a report into texts that the tests
// compare by row and column. Row 0 is the title and row 1 the column header, so data starts at row
// 2.
TEST(StarBar, FiveStarsAtTheReferenceFewerBelow) {
    struct Case {
        double value, reference;
        int stars;
    };
    // A bar is a share of five stars with a part counted as a whole one: 1 of 4 is 1.25 stars and
    // gives 2. A reference of zero or a negative value gives none.
    const Case cases[] = {{4, 4, 5}, {1, 4, 2}, {0, 4, 0}, {3, 0, 0}, {-1, 4, 0}, {9999999, 9999999, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(CountStars(c.value, c.reference), c.stars) << c.value << " / " << c.reference;
        // A run one star longer than expected must not occur; this sets an upper limit, and the
        // check after the loop shows that a full run of five does occur.
        EXPECT_EQ(FormatStarBar(c.value, c.reference).Find(CString(L'\x2605', c.stars + 1)), -1);
    }
    EXPECT_NE(FormatStarBar(4, 4).Find(CString(L'\x2605', 5)), -1);
}

class PlacementReportTest : public ReportFixture {
public:
    PlacementReportTest() {
        AddEntity(1, kEntityClass, L"7a & 7b", 8, 12);
        AddEntity(2, kEntityClass, L"7c", 8, 12);
        AddEntity(3, kEntityTeacher, L"Ms <Grey>", 8, 12);
        AddActivity(10, L"Maths", {1, 3}).m_tsDuration = Minutes(240);
        AddActivity(11, L"Art", {2, 3}).m_tsDuration = Minutes(60);
        // Places one of the four hours of Maths; Art gets no entry.
        AddEntry(10, 0, 8, 0, 60);
    }
    std::vector<std::vector<std::wstring>> Rows(int kind, std::vector<const CHtmlNode*>* cells = nullptr) {
        // Kept in the fixture because the row pointers handed out through cells point into this
        // page; the next call replaces it and leaves them dangling.
        m_page = Page(Options(kind, {}));
        std::vector<std::vector<std::wstring>> rows;
        for (const CHtmlNode* row : TopTables(*m_page).at(0)->Rows()) {
            rows.push_back(CellTexts(*row));
            if (cells) cells->push_back(row);
        }
        return rows;
    }
    static int Stars(const std::wstring& text) { return static_cast<int>(std::count(text.begin(), text.end(), L'\x2605')); }
    std::unique_ptr<CHtmlNode> m_page;
};

TEST_F(PlacementReportTest, ActivityWeightsListIncompleteActivitiesHardestFirst) {
    std::vector<const CHtmlNode*> rowNodes;
    const auto rows = Rows(7, &rowNodes);
    // The title, the column header and a row per activity.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], std::vector<std::wstring>{L"Activity weights"});
    ASSERT_EQ(rows[2].size(), 7u);
    // The hardest activity comes first and gets the full bar.
    EXPECT_EQ(Stars(rows[2][6]), 5);
    // Compared as a set, so the test does not fix which of the two is harder.
    std::set<std::wstring> names{rows[2][0], rows[3][0]};
    EXPECT_EQ(names, (std::set<std::wstring>{L"Maths", L"Art"}));
    for (std::size_t i = 2; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][1], L"Ms <Grey>");
        const std::wstring colour = rowNodes[i]->Style(L"color");
        EXPECT_TRUE(colour == L"red" || colour == L"black") << colour;
    }
    // Maths still misses three hours.
    const auto maths = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row[0] == L"Maths"; });
    ASSERT_NE(maths, rows.end());
    EXPECT_EQ((*maths)[3], L"3:00");
}

TEST_F(PlacementReportTest, EntityWeightsAndFreeSlots) {
    const auto entities = Rows(8);
    ASSERT_GE(entities.size(), 3u);
    EXPECT_EQ(entities[0], std::vector<std::wstring>{L"Entity weights"});
    EXPECT_EQ(entities[2][1], L"Ms <Grey>");
    EXPECT_EQ(Stars(entities[2][2]), 5);

    const auto slots = Rows(9);
    ASSERT_GE(slots.size(), 3u);
    EXPECT_EQ(slots[0], std::vector<std::wstring>{L"Free slots"});
    for (std::size_t i = 2; i < slots.size(); ++i) ASSERT_EQ(slots[i].size(), 4u);
    // Sorted by weight, smallest first: the stars never grow down the list.
    for (std::size_t i = 3; i < slots.size(); ++i) EXPECT_LE(Stars(slots[i][3]), Stars(slots[i - 1][3])) << i;
}

TEST_F(PlacementReportTest, AnalysisLeavesTheDocumentAlone) {
    for (int kind : {7, 8, 9}) {
        // The rows are not needed, just the effect of building the report: the one entry must
        // remain, with no weights or slots left in the document.
        Rows(kind);
        EXPECT_EQ(m_data.m_arrEntries.size(), 1u) << kind;
        EXPECT_TRUE(m_data.m_arrActivityWeights.empty()) << kind;
        EXPECT_TRUE(m_data.m_arrEntries[0].m_arrSlots.empty()) << kind;
    }
}

}  // namespace
