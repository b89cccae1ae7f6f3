// The day pages print each day as one table under the names, which print repeats on every sheet
// a long day goes on to; its rows come in groups that print keeps whole, cut only between hours
// that no lesson spans.
#include "report_builders/titled_pages_report.h"

#include "report_fixture.h"

namespace {

class TitledPagesTest : public ReportFixture {
public:
    TitledPagesTest() { AddLongMondayOfDoubleLessons(); }

    // The day tables of the page: every table whose first row names the classes.
    std::vector<const CHtmlNode*> DayTables(const CHtmlNode& page) {
        std::vector<const CHtmlNode*> tables;
        for (const CHtmlNode* table : TopTables(page)) {
            const auto rows = table->Rows();
            if (!rows.empty() && rows.front()->Text().find(L"7a") != std::wstring::npos) tables.push_back(table);
        }
        return tables;
    }
};

TEST_F(TitledPagesTest, ADayIsOneTableCutOnlyBetweenHoursThatNoLessonSpans) {
    for (int fontSize : {12, 90}) {
        SCOPED_TRACE(testing::Message() << "font " << fontSize);
        CReportOptions options = Options(2, {1, 2}, {0});
        options.m_fontSize = fontSize;
        const auto page = Page(options);
        ASSERT_TRUE(page);
        const auto tables = DayTables(*page);
        ASSERT_EQ(tables.size(), 1u) << "one table for the day, whatever its size";
        const auto header = tables[0]->Children(L"thead");
        ASSERT_EQ(header.size(), 1u);
        EXPECT_NE(header[0]->Text().find(L"7b"), std::wstring::npos) << "the names head the table";
        EXPECT_EQ(tables[0]->Attr(L"class"), L"kept-groups kept-columns")
            << "print keeps its groups whole and goes on with the columns that do not fit a sheet";
        // Each double lesson is a group of its own (and the empty hour after them one more), and
        // no lesson reaches past its group.
        const auto groups = tables[0]->Children(L"tbody");
        EXPECT_EQ(groups.size(), 7u);
        int maths = 0;
        for (const CHtmlNode* group : groups) {
            EXPECT_EQ(group->Style(L"break-inside"), L"avoid");
            const auto rows = group->Rows();
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (const CHtmlNode* cell : rows[r]->Cells()) {
                    EXPECT_LE(r + static_cast<std::size_t>(cell->Span(L"rowspan")), rows.size()) << WideToUtf8(cell->Text());
                    if (cell->Text().find(L"Maths") != std::wstring::npos) ++maths;
                }
        }
        EXPECT_EQ(maths, 3) << "every double lesson of Maths once, whole";
    }
}

// A lesson longer than a sheet still shows whole, in one cell.
TEST_F(TitledPagesTest, ALessonTallerThanASheetKeepsItsPart) {
    m_data.m_arrEntries.clear();
    AddEntry(10, 0, 8, 0, 12 * 60);
    CReportOptions options = Options(2, {1, 2}, {0});
    options.m_fontSize = 90;
    const auto page = Page(options);
    ASSERT_TRUE(page);
    int maths = 0;
    for (const CHtmlNode* table : DayTables(*page))
        for (const CHtmlNode* row : table->Rows())
            for (const CHtmlNode* cell : row->Cells())
                if (cell->Text().find(L"Maths") != std::wstring::npos) {
                    ++maths;
                    EXPECT_EQ(cell->Span(L"rowspan"), 12);
                }
    EXPECT_EQ(maths, 1);
}

}  // namespace
