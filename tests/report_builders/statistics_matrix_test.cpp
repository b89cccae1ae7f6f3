// Statistics (kind 5) and the activity matrix (kind 6).
#include "platform/core/load_res_string.h"
#include "report_fixture.h"

namespace {

class FiguresReportTest : public ReportFixture {
public:
    FiguresReportTest() {
        AddEntity(1, kEntityClass, L"7a", 8, 14);
        AddEntity(2, kEntityClass, L"7b", 8, 14);
        AddEntity(3, kEntityClass, L"7c", 8, 14);
        AddEntity(4, kEntityTeacher, L"Ms <Grey>");
        AddEntity(5, kEntityTeacher, L"Mr Brown");
        AddEntity(6, kEntityRoom, L"Room 1");
    }
    std::vector<std::vector<std::wstring>> Rows(int kind, std::vector<int> ids) {
        // Both print as one table; the screen shows the same rows in tables of a band of rows
        // each, under the header's table with the rows that size their columns.
        const auto page = Page(Options(kind, std::move(ids)));
        std::vector<std::vector<std::wstring>> printed, shown;
        for (const CHtmlNode* div : page->FindAll(L"div")) {
            const std::wstring part = div->Attr(L"class");
            if (part != L"print-only" && part != L"screen-only") continue;
            auto& rows = part == L"print-only" ? printed : shown;
            for (const CHtmlNode* table : TopTables(*div))
                for (const CHtmlNode* row : table->Rows())
                    if (row->Style(L"visibility") != L"collapse") rows.push_back(CellTexts(*row));
        }
        EXPECT_EQ(shown, printed);
        return printed;
    }
};

TEST_F(FiguresReportTest, StatisticsRowPerEntityWithSumsPerSplit) {
    AddActivity(10, L"Maths", {1, 4}).m_tsDuration = Minutes(120);
    AddActivity(11, L"Duty", {4}).m_tsDuration = Minutes(30);
    AddEntry(10, 0, 8, 0, 60);
    AddEntry(10, 1, 8, 0, 60);
    Entity(5).m_bUnavailable = 1;
    const auto rows = Rows(5, {4, 5, 6, 99});
    // The title and three header rows; the unavailable one, the room and 99 have no row.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], std::vector<std::wstring>{L"Statistics"});
    const auto& row = rows[4];
    ASSERT_EQ(row.size(), 26u);
    EXPECT_EQ(row[0], L"Ms <Grey>");
    EXPECT_EQ(row[1], L"5");  // working days
    EXPECT_EQ(row[2], L"2");  // days with items
    // Planned time: 2:00 ungrouped with classes, 0:30 without, 2:30 in all.
    EXPECT_EQ((std::vector<std::wstring>(row.begin() + 3, row.begin() + 7)),
              (std::vector<std::wstring>{L"2:00", L"0:00", L"0:30", L"2:30"}));
    // No absences: nothing lost, and the net time is the item time.
    EXPECT_EQ(row[14], L"0:00");
    EXPECT_EQ(row[22], row[10]);
}

// The net time of a teacher's grouped lessons is their item time less what an absence takes:
// two grouped hours with an hour's absence over one of them leave one. The colleague without an
// absence keeps both.
TEST_F(FiguresReportTest, StatisticsNetGroupedTimeLosesTheAbsentLessons) {
    AddGroup(1, L"Sets", RGB(200, 200, 255));
    AddActivity(12, L"Set A", {1, 4}, {}, 1).m_tsDuration = Minutes(120);
    AddActivity(13, L"Set B", {1, 5}, {}, 1).m_tsDuration = Minutes(120);
    for (int activity : {12, 13}) {
        AddEntry(activity, 0, 8, 0, 60);
        AddEntry(activity, 1, 8, 0, 60);
    }
    CAbsence absence;
    absence.m_dtStart = At(0, 8, 0);
    absence.m_tsLength = Minutes(60);
    Entity(4).m_arrAbsences.push_back(absence);
    const auto rows = Rows(5, {4, 5});
    ASSERT_EQ(rows.size(), 6u);
    struct Expected {
        std::wstring name, items, loss, net;
    };
    // In the order the lists show them, whatever order they were chosen in.
    const Expected expected[] = {{L"Mr Brown", L"2:00", L"0:00", L"2:00"}, {L"Ms <Grey>", L"2:00", L"1:00", L"1:00"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& row = rows[4 + i];
        ASSERT_EQ(row.size(), 26u);
        EXPECT_EQ(row[0], expected[i].name);
        // Grouped is the second of each split of four: items from column 7, loss from 11, net from 19.
        EXPECT_EQ(row[8], expected[i].items) << row[0];
        EXPECT_EQ(row[12], expected[i].loss) << row[0];
        EXPECT_EQ(row[20], expected[i].net) << row[0];
        EXPECT_EQ(row[22], expected[i].net) << row[0] << ": the net total";
    }
}

TEST_F(FiguresReportTest, MatrixCellsCollectTimeAndPartners) {
    AddActivity(10, L"Maths", {1, 4}).m_tsDuration = Minutes(120);
    AddActivity(11, L"maths", {1, 5}).m_tsDuration = Minutes(60);  // same name in other case: same row
    AddActivity(12, L"Choir", {1, 2, 4}).m_tsDuration = Minutes(60);  // combined: neighbours share one cell
    AddActivity(13, L"Drama", {1, 3, 5}).m_tsDuration = Minutes(60);  // combined, not neighbours
    const auto rows = Rows(6, {1, 2, 3, 4});
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::wstring>{L"", L"7a", L"7b", L"7c", L"Ms <Grey>"}));
    EXPECT_EQ(rows[1], (std::vector<std::wstring>{L"Choir", L"Ms <Grey>1:00", L"", L"7a, 7b1:00"}));
    EXPECT_EQ(rows[2], (std::vector<std::wstring>{L"Drama", L"Mr Brown1:00", L"", L"Mr Brown1:00", L""}));
    // Both forms of the name give a row, each collecting the activities of either form.
    EXPECT_EQ(rows[3], (std::vector<std::wstring>{L"Maths", L"Ms <Grey>, Mr Brown3:00", L"", L"", L"7a2:00"}));
    EXPECT_EQ(rows[4][0], L"maths");
    EXPECT_EQ((std::vector<std::wstring>(rows[4].begin() + 1, rows[4].end())),
              (std::vector<std::wstring>(rows[3].begin() + 1, rows[3].end())));
    EXPECT_EQ(rows[5][0], LoadResString(60777).str());
}

TEST_F(FiguresReportTest, MatrixShowsGroupedAndOtherTotalsOnlyWhenUsed) {
    AddActivity(10, L"Maths", {1, 4});
    EXPECT_EQ(Rows(6, {1, 4}).size(), 3u);
    AddGroup(5, L"Sports", RGB(0, 0, 0));
    AddActivity(11, L"Duty", {4}).m_tsDuration = Minutes(10);
    EXPECT_EQ(Rows(6, {1, 4}).size(), 5u);
}

// The screen shows the matrix's and the statistics' rows in bands of eight under a header table,
// each band a table of its own that the screen lays out as it comes near the window; together
// they stand centred and are framed as one table, the last band closing the frame also when the
// rows fill it.
TEST_F(FiguresReportTest, BandsAreFramedAsOneCentredTable) {
    struct Case {
        int kind;
        int rows;  // an activity each with the matrix's totals, or a person each
        std::size_t bands;
    };
    int nextId = 100;
    for (const Case c : {Case{6, 3, 1}, Case{6, 15, 2}, Case{6, 20, 3}, Case{5, 3, 1}, Case{5, 16, 2}, Case{5, 17, 3}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.rows << " rows");
        m_data.m_arrActivities.clear();
        std::vector<int> ids = {1, 2};
        if (c.kind == 6) {
            for (int i = 0; i < c.rows; ++i) AddActivity(10 + i, (L"Lesson " + std::to_wstring(100 + i)).c_str(), {1});
            EXPECT_EQ(Rows(6, ids).size(), static_cast<std::size_t>(c.rows) + 2);  // header, totals
        } else {
            ids.clear();
            for (int i = 0; i < c.rows; ++i) ids.push_back(AddEntity(nextId++, kEntityTeacher, L"Teacher").m_nId);
            EXPECT_EQ(Rows(5, ids).size(), static_cast<std::size_t>(c.rows) + 4);  // title, header
        }
        const auto page = Page(Options(c.kind, ids));
        std::vector<const CHtmlNode*> tables;
        for (const CHtmlNode* div : page->FindAll(L"div"))
            if (div->Attr(L"class") == L"screen-only")
                for (const CHtmlNode* table : TopTables(*div)) tables.push_back(table);
        ASSERT_EQ(tables.size(), 1 + c.bands);
        for (std::size_t t = 0; t < tables.size(); ++t) {
            EXPECT_EQ(tables[t]->Attr(L"align"), t == 0 ? L"center" : L"") << "table " << t;
            EXPECT_EQ(tables[t]->parent->Attr(L"class") == L"screen-lazy centred", t > 0) << "table " << t;
            EXPECT_EQ(tables[t]->Look(L"border-top-width"), t > 0 ? L"0" : L"") << "table " << t;
            EXPECT_EQ(tables[t]->Look(L"border-bottom-width"), t + 1 < tables.size() ? L"0" : L"") << "table " << t;
        }
    }
}

}  // namespace
