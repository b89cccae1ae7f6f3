// The grid report: entities as rows (kind 3) or as columns (kind 4) over the selected days.
#include <algorithm>
#include <map>

#include "report_fixture.h"

namespace {

class GridReportTest : public ReportFixture {
public:
    GridReportTest() {
        AddEntity(1, kEntityClass, L"7a & 7b", 8, 12);
        AddEntity(2, kEntityTeacher, L"Ms <Grey>", 10, 16);
        AddActivity(10, L"Maths", {1, 2});
        AddGroup(5, L"Sports", RGB(0, 128, 0));
        AddActivity(13, L"Football", {1}, {}, 5);
    }
    // The tables of the screen (the header's, then a table for each band of rows) and of print.
    static std::vector<const CHtmlNode*> Tables(const CHtmlNode& page, const std::wstring& part) {
        std::vector<const CHtmlNode*> tables;
        for (const CHtmlNode* div : page.FindAll(L"div"))
            if (div->Attr(L"class") == part)
                for (const CHtmlNode* table : TopTables(*div)) tables.push_back(table);
        return tables;
    }
    static bool SizesColumns(const CHtmlNode& row) { return row.Style(L"visibility") == L"collapse"; }
    // The rows the screen shows, in order, without the rows that size the columns.
    static std::vector<const CHtmlNode*> ScreenRows(const CHtmlNode& page) {
        std::vector<const CHtmlNode*> rows;
        for (const CHtmlNode* table : Tables(page, L"screen-only"))
            for (const CHtmlNode* row : table->Rows())
                if (!SizesColumns(*row)) rows.push_back(row);
        return rows;
    }
    static std::vector<const CHtmlNode*> ScreenCells(const CHtmlNode& page) {
        std::vector<const CHtmlNode*> cells;
        for (const CHtmlNode* row : ScreenRows(page))
            for (const CHtmlNode* cell : row->Cells()) cells.push_back(cell);
        return cells;
    }
    // A block is framed in two pixels of its state's colour, an hour without one in one pixel.
    static bool IsBlock(const CHtmlNode& td) { return td.Look(L"border").rfind(L"2px ", 0) == 0; }
};

TEST_F(GridReportTest, HoursAreTheUnionOfTheSelectedWindows) {
    // Day 0 selected only: 08:00 to 12:00 and 10:00 to 16:00 give the hours 08 to 15.
    const auto rowsPage = Page(Options(3, {1, 2}, {0}));
    const auto rows = ScreenRows(*rowsPage);
    ASSERT_EQ(rows.size(), 4u);  // day titles, hour captions, two entities
    EXPECT_EQ(rows[0]->Cells()[1]->Span(L"colspan"), 8);
    EXPECT_EQ(rows[1]->Cells().size(), 9u);
    EXPECT_EQ(CellTexts(*rows[2])[0], L"7a & 7b");
    EXPECT_EQ(CellTexts(*rows[3])[0], L"Ms <Grey>");

    const auto columnsPage = Page(Options(4, {1, 2}, {0}));
    const auto hourRows = ScreenRows(*columnsPage);
    ASSERT_EQ(hourRows.size(), 9u);  // names, then 08 to 15
    EXPECT_EQ(hourRows[1]->Cells()[0]->Span(L"rowspan"), 8);
    EXPECT_EQ(CellTexts(*hourRows[0]), (std::vector<std::wstring>{L"", L"", L"7a & 7b", L"Ms <Grey>"}));
}

TEST_F(GridReportTest, DayEndingJustAfterAnHourAddsNoHour) {
    struct Case {
        int endHour, endMinute;
        int hours;
    };
    const Case cases[] = {{16, 30, 9}, {16, 2, 8}};
    for (const Case& c : cases) {
        for (int d = 0; d < kMaxPlanDays; ++d) Entity(2).m_tDayEnd[d] = Clock(c.endHour, c.endMinute);
        const auto page = Page(Options(3, {1, 2}, {0}));
        EXPECT_EQ(ScreenRows(*page)[0]->Cells()[1]->Span(L"colspan"), c.hours) << c.endMinute;
    }
}

TEST_F(GridReportTest, BlocksSpanTheirHoursInBothLayouts) {
    AddEntry(10, 0, 10, 0, 120);  // two hours
    AddEntry(13, 0, 8, 0, 90);    // 7a: a 90-minute group block
    // Group blocks are framed in the colour of state 8, entry blocks in that of their state.
    m_data.m_nStateSlots[8] = 5;
    m_data.m_crSlotColours[5] = RGB(0x11, 0x22, 0x33);
    m_data.m_nStateSlots[0] = 6;
    m_data.m_crSlotColours[6] = RGB(0x44, 0x55, 0x66);
    struct Case {
        int kind;
        const wchar_t* span;
    };
    for (const Case& c : {Case{3, L"colspan"}, Case{4, L"rowspan"}}) {
        const auto page = Page(Options(c.kind, {1, 2}, {0}));  // rows of equal width are checked on parsing
        std::vector<int> spans;
        std::vector<std::wstring> texts, borders;
        for (const CHtmlNode* td : ScreenCells(*page))
            if (IsBlock(*td)) {
                spans.push_back(td->Span(c.span));
                texts.push_back(td->Text());
                borders.push_back(td->Look(L"border"));
            }
        EXPECT_EQ(spans, (std::vector<int>{2, 2, 2})) << c.kind;
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], L"Sports") << c.kind;
        EXPECT_NE(texts[1].find(L"Maths"), std::wstring::npos) << c.kind;
        EXPECT_EQ(borders, (std::vector<std::wstring>{L"2px solid #112233", L"2px solid #445566",
                                                       L"2px solid #445566"}))
            << c.kind;
    }
}

TEST_F(GridReportTest, GroupBlocksOfRowsAreWhiteWithoutColours) {
    AddEntry(13, 0, 8, 0, 60);
    CReportOptions options = Options(3, {1}, {0});
    options.m_useColours = 0;
    const auto page = Page(options);
    const auto cells = ScreenCells(*page);
    const auto block = std::find_if(cells.begin(), cells.end(), [](const CHtmlNode* td) { return IsBlock(*td); });
    ASSERT_NE(block, cells.end());
    EXPECT_EQ((*block)->Look(L"background-color"), L"White");
    EXPECT_EQ((*block)->Text(), L"Sports");
}

TEST_F(GridReportTest, UnselectedDaysAndMissingEntitiesDisappear) {
    const auto page = Page(Options(3, {1, 99, 2}, {1, 3}));
    const auto rows = ScreenRows(*page);
    EXPECT_EQ(rows[0]->Cells().size(), 3u);  // corner, Tuesday, Thursday
    EXPECT_EQ(rows.size(), 4u);
}

// The screen shows the grid as a header table and bands of rows, each a table that the screen
// lays out as it comes near the window (eight people of the rows layout, or a day of the
// columns layout). The header table ends with the collapsed rows that hold each column's widest
// lines; the bands take its columns, so that the columns line up, and the tables meet with no
// frame between them.
TEST_F(GridReportTest, TheHeaderTableSizesTheColumnsOfTheScreenBands) {
    std::vector<int> ids = {1, 2};
    for (int id = 100; id < 118; ++id) {
        AddEntity(id, kEntityClass, id == 113 ? L"Class Müller-Lüdenscheidt" : L"8c", 8, 10);
        ids.push_back(id);
    }
    AddActivity(20, L"Geography of the world", {113});
    AddEntry(20, 1, 8, 0, 60);
    struct Case {
        int kind;
        std::size_t bands;
        std::size_t rows;
        std::size_t nameColumn, lessonColumn;
        std::size_t columns;
    };
    // The hours are 08 to 15 on both days; the long name's lesson is on Tuesday at 08. The
    // people come in the order the lists show them: the long name after the numbered classes.
    for (const Case& c : {Case{3, 3, 2 + 20, 0, 1 + 8, 1 + 2 * 8}, Case{4, 2, 1 + 16, 2 + 18, 2 + 18, 2 + 20}}) {
        SCOPED_TRACE(c.kind);
        const auto page = Page(Options(c.kind, ids, {0, 1}));
        const auto tables = Tables(*page, L"screen-only");
        ASSERT_EQ(tables.size(), 1 + c.bands);
        EXPECT_EQ(tables[0]->Children(L"thead").size(), 1u);
        EXPECT_EQ(ScreenRows(*page).size(), c.rows);
        std::vector<std::vector<std::wstring>> sizing;
        std::map<std::size_t, std::wstring> sizingTexts;  // by the column each cell starts at
        for (const CHtmlNode* row : tables[0]->Rows()) {
            if (!SizesColumns(*row)) continue;
            sizing.push_back(CellTexts(*row));
            std::size_t column = 0;
            for (const CHtmlNode* cell : row->Cells()) {
                sizingTexts[column] += cell->Text();
                column += static_cast<std::size_t>(cell->Span(L"colspan"));
            }
        }
        EXPECT_NE(sizingTexts[c.nameColumn].find(L"Class Müller-Lüdenscheidt"), std::wstring::npos);
        EXPECT_NE(sizingTexts[c.lessonColumn].find(L"Geography of the world"), std::wstring::npos);
        for (std::size_t t = 0; t < tables.size(); ++t) {
            std::vector<std::vector<std::wstring>> own;
            for (const CHtmlNode* row : tables[t]->Rows())
                if (SizesColumns(*row)) own.push_back(CellTexts(*row));
            if (t > 0) EXPECT_TRUE(own.empty()) << "table " << t;
            // A band names its columns, which the page's script gives the header table's widths.
            const auto groups = tables[t]->Children(L"colgroup");
            EXPECT_EQ(groups.empty() ? 0 : groups[0]->Children(L"col").size(), t > 0 ? c.columns : 0) << "table " << t;
            const bool lazy = tables[t]->parent->Attr(L"class") == L"screen-lazy";
            EXPECT_EQ(lazy, t > 0) << "table " << t;
            EXPECT_EQ(tables[t]->Look(L"border-top-width"), t > 0 ? L"0" : L"") << "table " << t;
            EXPECT_EQ(tables[t]->Look(L"border-bottom-width"), t + 1 < tables.size() ? L"0" : L"") << "table " << t;
        }
    }
}

// Print gives each day of the rows layout a table of its own with that day's header and the
// same cells, so that a week is not shrunk onto one sheet; the header rows print on every sheet.
TEST_F(GridReportTest, PrintedRowsComeDayByDayWithTheirHeaders) {
    AddEntry(10, 0, 10, 0, 120);
    AddEntry(10, 2, 8, 0, 60);
    const auto page = Page(Options(3, {1, 2}, {0, 2}));
    const auto tables = Tables(*page, L"print-only");
    ASSERT_EQ(tables.size(), 2u);  // Monday and Wednesday
    const auto screen = ScreenRows(*page);
    for (std::size_t day = 0; day < 2; ++day) {
        const CHtmlNode& printed = *tables[day];
        EXPECT_EQ(printed.parent->parent->Attr(L"class"), L"print-only");  // in a block kept on one sheet
        ASSERT_EQ(printed.Children(L"thead").size(), 1u);
        const auto rows = printed.Rows();
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(CellTexts(*rows[0]).at(1), CellTexts(*screen[0]).at(day + 1));
        // Each person's cells of the day are those of the screen's row, in the same order.
        for (std::size_t r = 2; r < 4; ++r) {
            const std::vector<std::wstring> all = CellTexts(*screen[r]), part = CellTexts(*rows[r]);
            EXPECT_EQ(part[0], all[0]);
            const std::size_t first = day == 0 ? 1 : all.size() - (part.size() - 1);
            EXPECT_EQ(std::vector<std::wstring>(part.begin() + 1, part.end()),
                      std::vector<std::wstring>(all.begin() + static_cast<long>(first),
                                                all.begin() + static_cast<long>(first + part.size() - 1)));
        }
    }
    EXPECT_EQ(Tables(*page, L"screen-only").at(0)->Children(L"thead").size(), 1u);

    // Hours as rows: each day's rows under a header that names the day and the people, which
    // print repeats on every sheet a long day goes on to; the rows are those of the screen
    // without the screen's day column.
    const auto columnsPage = Page(Options(4, {1, 2}, {0, 2}));
    const auto columnTables = Tables(*columnsPage, L"print-only");
    ASSERT_EQ(columnTables.size(), 2u);
    const auto screenRows = ScreenRows(*columnsPage);
    const std::vector<std::wstring> names = CellTexts(*screenRows[0]);
    std::size_t next = 1;
    for (std::size_t day = 1; day < 3; ++day) {
        const CHtmlNode& printed = *columnTables[day - 1];
        ASSERT_EQ(printed.Children(L"thead").size(), 1u);
        const auto header = printed.Children(L"thead")[0]->Rows();
        ASSERT_EQ(header.size(), 1u);
        const std::wstring dayTitle = m_data.FormatDayTitle(day == 1 ? 0 : 2).str();
        EXPECT_EQ(CellTexts(*header[0]), (std::vector<std::wstring>{dayTitle, names[2], names[3]})) << day;
        const auto rows = printed.Rows();
        ASSERT_EQ(rows.size(), 9u) << day;  // the header, then 08 to 15
        for (std::size_t r = 1; r < rows.size(); ++r) {
            std::vector<std::wstring> screen = CellTexts(*screenRows[next++]);
            if (r == 1) {
                EXPECT_EQ(screen.front(), dayTitle);
                screen.erase(screen.begin());
            }
            EXPECT_EQ(CellTexts(*rows[r]), screen) << day << " row " << r;
        }
    }
}

}  // namespace
