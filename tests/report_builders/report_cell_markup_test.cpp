// Block cells and plan cells of the report tables.
#include "report_builders/report_cell_markup.h"

#include <functional>

#include "model/html_color.h"
#include "report_builders/cell_classes.h"
#include "report_builders/day_plan_cell.h"
#include "report_fixture.h"

namespace {

// The plan under test holds a class (1), a teacher (2) and two activities. Maths has both as
// members and Art the class alone, so the plan of entity 1 can show either. The test framework
// builds a new fixture for each test, so entries and colours set in one don't reach the next.
class CellMarkupTest : public ReportFixture {
public:
    CellMarkupTest() {
        AddEntity(1, kEntityClass, L"7a");
        AddEntity(2, kEntityTeacher, L"Ms Grey");
        AddActivity(10, L"Maths", {1, 2});
        AddActivity(11, L"Art", {1});
    }
    // The one cell of markup.
    std::unique_ptr<CHtmlNode> Cell(const CString& td) { return Parse(L"<table><tr>" + td + L"</tr></table>"); }
    // The reference points into the tree that root owns, so callers keep the parsed root in a
    // local for as long as they use the cell. The markup must hold a td, since the first match is
    // taken unchecked.
    static const CHtmlNode& Td(const CHtmlNode& root) { return *root.FindAll(L"td")[0]; }
};

// Hatch 6 gives a plain fill. Hatches 7 and 9 run across from the text colour to the background,
// and 8 runs down from the background to the text colour. The gradient uses up the text colour, so
// the caption turns black there.
TEST_F(CellMarkupTest, BlockCellFillsPlainlyOrWithAGradientByHatch) {
    // A COLORREF keeps red in its lowest byte while the markup writes red first. Neither colour
    // reads the same both ways, so swapped channels would show: FFEE00 would come out as 00EEFF.
    const COLORREF background = RGB(0xFF, 0xEE, 0x00), text = RGB(0x00, 0x00, 0x80);
    struct Case {
        int hatch;
        bool coloured;
        const wchar_t* bgcolor;
        const wchar_t* gradient;  // empty for a plain cell
        const wchar_t* fontColour;
    };
    const Case cases[] = {
        {6, true, L"#FFEE00", L"", L"#000080"},
        {6, false, L"White", L"", L"#000080"},
        {9, true, L"#FFEE00", L"linear-gradient(to right, #000080, #FFEE00)", L"black"},
        {7, true, L"#FFEE00", L"linear-gradient(to right, #000080, #FFEE00)", L"black"},
        {8, true, L"#FFEE00", L"linear-gradient(to bottom, #FFEE00, #000080)", L"black"},
        {8, false, L"White", L"linear-gradient(to bottom, #FFEE00, #000080)", L"black"},  // gradients keep colours
    };
    for (const Case& c : cases) {
        // The arguments after the two colours are the state (3), the span (2) and the start. The
        // last flag makes the span a rowspan when true and a colspan when false. The caption goes
        // in as markup, so its bold tag is parsed and Text() gives the bare word.
        const auto root = Cell(FormatBlockCell(m_data, c.hatch, L"<b>Maths</b>", background, text, 3, 2, Clock(0),
                                               c.coloured, true));
        const CHtmlNode& td = Td(*root);
        EXPECT_EQ(td.Attr(L"bgcolor"), c.bgcolor) << c.hatch;
        EXPECT_EQ(td.Style(L"background-image"), c.gradient) << c.hatch;
        EXPECT_EQ(td.FindAll(L"font")[0]->Attr(L"color"), c.fontColour) << c.hatch;
        EXPECT_EQ(td.Span(L"rowspan"), 2);
        EXPECT_EQ(td.Text(), L"Maths");
    }
}

// The record's text colour where it reads on the cell, else black or white by the background.
TEST_F(CellMarkupTest, BlockCellTextStaysReadableOnItsBackground) {
    struct Case {
        COLORREF background, text;
        bool coloured;
        const wchar_t* fontColour;
    };
    // Readability is judged against the fill that is drawn, not the colour passed in. White text
    // stays white on the dark blue fill, but turns black when colouring is off.
    const Case cases[] = {
        {RGB(0xFF, 0xD2, 0xD2), RGB(255, 255, 255), true, L"#000000"},   // white on pale pink
        {RGB(0x1F, 0x77, 0xB4), RGB(0, 0, 0), true, L"#FFFFFF"},         // black on dark blue
        {RGB(0x1F, 0x77, 0xB4), RGB(255, 255, 255), true, L"#FFFFFF"},   // white on dark blue stays
        {RGB(0x1F, 0x77, 0xB4), RGB(255, 255, 255), false, L"#000000"},  // the cell is white
    };
    for (const Case& c : cases) {
        // Hatch 6 keeps the fill plain, so the font colour comes from the readability choice and
        // not from the black of gradient cells.
        const auto root = Cell(FormatBlockCell(m_data, 6, L"Maths", c.background, c.text, 3, 1, Clock(0), c.coloured, true));
        EXPECT_EQ(Td(*root).FindAll(L"font")[0]->Attr(L"color"), c.fontColour) << WideToUtf8(c.fontColour);
    }
}

// The frame colour takes two lookups: state 8 gives slot 4 through m_nStateSlots, and slot 4 gives
// #123456 through m_crSlotColours. Setting both shows that the state isn't used as a colour index
// itself.
TEST_F(CellMarkupTest, BlockCellIsFramedInTheColourOfItsState) {
    m_data.m_crSlotColours[4] = RGB(0x12, 0x34, 0x56);
    m_data.m_nStateSlots[8] = 4;
    const auto root = Cell(FormatBlockCell(m_data, 6, L"x", 0, 0, 8, 3, Clock(0), true, false));
    EXPECT_EQ(Td(*root).Style(L"border"), L"2px solid #123456");
    EXPECT_EQ(Td(*root).Span(L"colspan"), 3);
}

TEST_F(CellMarkupTest, CaptionShowsATimeOtherThanMidnight) {
    const auto timed = Cell(FormatBlockCell(m_data, 6, L"Maths", 0, 0, 0, 1, Clock(8, 15), true, true));
    EXPECT_EQ(Td(*timed).Text(), L"08:15 : Maths");
    // A start of 00:02 prints no time either, so a start just after midnight still counts as
    // having none.
    const auto untimed = Cell(FormatBlockCell(m_data, 6, L"Maths", 0, 0, 0, 1, Clock(0, 2), true, true));
    EXPECT_EQ(Td(*untimed).Text(), L"Maths");
}

// The day of entity 1 has Maths from 9:00 to 10:30, an absence from 11:00 to 12:00 and Art from
// 12:30 to 13:30. Hour 8 stays free, which gives one row of the table for each kind of cell.
TEST_F(CellMarkupTest, PlanCellOfEachKind) {
    AddEntry(10, 0, 9, 0, 90);
    AddEntry(11, 0, 12, 30, 60);
    CAbsence absence;
    absence.m_dtStart = At(0, 11, 0);
    absence.m_tsLength = Minutes(60);
    Entity(1).m_arrAbsences.push_back(absence);
    struct Case {
        int hour;
        bool coloured;
        const wchar_t* bgcolor;
        int rowspan;
        const wchar_t* text;
    };
    // The rowspan counts the hour rows a block touches, not its length. The 60 minutes of Art from
    // 12:30 touch rows 12 and 13 and give 2, just as the 90 minutes of Maths from 9:00 touch rows
    // 9 and 10.
    const Case cases[] = {
        {8, true, L"#FFFFC0", 1, L""},
        {8, false, L"#E0E0E0", 1, L""},
        {9, true, L"#FFFFFF", 2, L"Maths"},  // the 90-minute block over two rows
        {9, false, L"White", 2, L"Maths"},
        {11, true, L"#E0E000", 1, L""},
        {11, false, L"#C0C0C0", 1, L""},
        {12, true, L"#FFFFFF", 2, L"Art"},  // 12:30 to 13:30 reaches into both rows
    };
    for (const Case& c : cases) {
        CReportOptions options = Options(1, {1});
        options.m_useColours = c.coloured;
        options.m_detailChoice = 0;
        const auto root = Cell(BuildPlanCellHtml(m_data, options, 1, 0, Clock(c.hour), false, Clock(14)));
        const CHtmlNode& td = Td(*root);
        EXPECT_EQ(td.Attr(L"bgcolor"), c.bgcolor) << c.hour;
        EXPECT_EQ(td.Span(L"rowspan"), c.rowspan) << c.hour;
        // A substring is enough because a caption can carry more than the name, such as the start
        // time. An empty text is found at position 0, so those rows rest on the colour and span
        // checks.
        EXPECT_NE(td.Text().find(c.text), std::wstring::npos) << c.hour;
    }
    // Maths at 9 spans two rows and already fills this column in row 10. Another td here would
    // push the row one column too wide, so the builder returns nothing at all.
    EXPECT_TRUE(BuildPlanCellHtml(m_data, Options(1, {1}), 1, 0, Clock(10), false, Clock(14)).IsEmpty());  // covered
    // An entity id that isn't in the plan also gives an empty string and not a blank cell.
    EXPECT_TRUE(BuildPlanCellHtml(m_data, Options(1, {1}), 99, 0, Clock(10), false, Clock(14)).IsEmpty());
}

// The start is shown when it falls on the row's own hour: 8:00 in row 8 gives the eight characters
// compared below. An entry at 8:30 in the same row shows no time.
TEST_F(CellMarkupTest, EntryStartingAtTheRowShowsItsStartWithoutAChimeSet) {
    AddEntry(10, 0, 8, 0, 60);
    // Art goes on the next day so that each of the two cells holds a single entry.
    AddEntry(11, 1, 8, 30, 60);
    const CReportOptions options = Options(1, {1});
    const auto onTime = Cell(BuildPlanCellHtml(m_data, options, 1, 0, Clock(8), false, Clock(14)));
    EXPECT_EQ(Td(*onTime).Text().substr(0, 8), L"08:00 : ");
    const auto late = Cell(BuildPlanCellHtml(m_data, options, 1, 1, Clock(8), false, Clock(14)));
    EXPECT_EQ(Td(*late).Text().find(L" : "), std::wstring::npos);
}

TEST_F(CellMarkupTest, SeveralEntriesOfAnHourShowAnInnerTable) {
    AddEntry(10, 0, 9, 0, 60);
    AddEntry(11, 0, 9, 0, 60);
    const auto root = Cell(BuildPlanCellHtml(m_data, Options(1, {1}), 1, 0, Clock(9), false, Clock(14)));
    // Index 0 is the table that Cell() wraps around the markup, so the cell's own inner table is
    // at index 1. Its first row has one cell for each of the two entries.
    const auto inner = root->FindAll(L"table")[1];
    EXPECT_EQ(CellTexts(*inner->Rows()[0]).size(), 2u);
}

TEST_F(CellMarkupTest, DateCellsOfTypeZeroEntities) {
    CEntity& entity = Entity(1);
    // The angle brackets must come back unchanged in the parsed text, which checks that the code
    // is escaped on its way into the markup.
    entity.m_strCode = L"A<1>";
    entity.m_dtRegistration = COleDateTime(2001, 9, 1, 0, 0, 0);
    entity.m_dtCompletion = COleDateTime(2000, 6, 30, 0, 0, 0);  // 2000 or earlier: no cell
    const auto root = Cell(BuildReportDateCells(entity));
    EXPECT_EQ(CellTexts(*root->FindAll(L"tr")[0]),
              (std::vector<std::wstring>{L"Code: A<1>", L"Registered: 01/09/2001"}));
    // The teacher has none of these fields filled in and gets no cells, not empty ones.
    EXPECT_TRUE(BuildReportDateCells(Entity(2)).IsEmpty());
}

// The allowance includes its limit: 125 minutes against 120 is exactly five over and stays black,
// and 126 is the first to turn red.
TEST_F(CellMarkupTest, OverrunColourAllowsFiveMinutes) {
    EXPECT_EQ(CString(GetOverrunColour(Minutes(120), Minutes(125))), L"black");
    EXPECT_EQ(CString(GetOverrunColour(Minutes(120), Minutes(126))), L"red");
}

// A report page's cells take their look from shared classes, the tooltips' HTML-lite cells from
// their own attributes: each kind of cell looks the same either way, and the page's cell carries
// no look of its own.
TEST_F(CellMarkupTest, CellsWithSharedClassesLookAsCellsWithTheirOwnAttributes) {
    AddEntry(10, 0, 9, 0, 90);
    AddEntry(11, 1, 9, 0, 60);
    AddEntry(10, 1, 9, 0, 60);  // Maths and Art together: an inner table of both
    // State 8 gets a frame colour of its own, so the plain block compares a border that was really
    // looked up.
    m_data.m_crSlotColours[4] = RGB(0x12, 0x34, 0x56);
    m_data.m_nStateSlots[8] = 4;
    const COLORREF background = RGB(0xFF, 0xEE, 0x00), text = RGB(0x00, 0x00, 0x80);
    CReportOptions options = Options(1, {1});
    options.m_detailChoice = 0;
    // The copy is taken after the detail choice is set, so the two option sets differ in their
    // colours alone.
    CReportOptions grey = options;
    grey.m_useColours = 0;
    struct Case {
        const char* name;
        // The builder is a function of the class collection, so one case can be made both ways.
        // The lambdas capture this test's locals by reference and must be called before it
        // returns.
        std::function<CString(CCellClasses*)> make;
    };
    const Case cases[] = {
        {"plain block", [&](CCellClasses* k) { return FormatBlockCell(m_data, 6, L"<b>Maths</b>", background, text, 8, 2, Clock(0), true, true, k); }},
        {"white block", [&](CCellClasses* k) { return FormatBlockCell(m_data, 6, L"Maths", background, text, 3, 1, Clock(0), false, false, k); }},
        {"gradient across", [&](CCellClasses* k) { return FormatBlockCell(m_data, 9, L"Maths", background, text, 3, 1, Clock(0), true, true, k); }},
        {"gradient down", [&](CCellClasses* k) { return FormatBlockCell(m_data, 8, L"Maths", background, text, 3, 3, Clock(0), false, false, k); }},
        {"timed block", [&](CCellClasses* k) { return FormatBlockCell(m_data, 6, L"Maths", background, text, 3, 1, Clock(8, 15), true, true, k); }},
        {"free hour", [&](CCellClasses* k) { return FormatFixedCell(CDayPlanCell::Free, true, 1, k); }},
        {"grey absence", [&](CCellClasses* k) { return FormatFixedCell(CDayPlanCell::Absent, false, 2, k); }},
        {"linked hour", [&](CCellClasses* k) { return FormatFixedCell(CDayPlanCell::Linked, true, 1, k); }},
        {"empty block", [&](CCellClasses* k) { return FormatEmptyBlockCell(3, false, k); }},
        {"plan block", [&](CCellClasses* k) { return BuildPlanCellHtml(m_data, options, 1, 0, Clock(9), false, Clock(14), nullptr, k); }},
        {"grey plan block", [&](CCellClasses* k) { return BuildPlanCellHtml(m_data, grey, 1, 0, Clock(9), false, Clock(14), nullptr, k); }},
        {"plan free hour", [&](CCellClasses* k) { return BuildPlanCellHtml(m_data, grey, 1, 0, Clock(8), false, Clock(14), nullptr, k); }},
        {"two activities", [&](CCellClasses* k) { return BuildPlanCellHtml(m_data, options, 1, 1, Clock(9), false, Clock(14), nullptr, k); }},
    };
    const wchar_t* properties[] = {L"background-color", L"border", L"background-image", L"color"};
    for (const Case& c : cases) {
        // A new collection for each case keeps rules of earlier cases out of its style block.
        CCellClasses classes;
        // The cell has to be made before StyleBlock() is called, because making it is what
        // registers the classes the block writes out.
        const CString shared = c.make(&classes);
        const auto own = Cell(c.make(nullptr));
        const auto page = Parse(classes.StyleBlock() + L"<table><tr>" + shared + L"</tr></table>");
        ASSERT_TRUE(own && page) << c.name;
        const auto ownCells = own->FindAll(L"td"), pageCells = page->FindAll(L"td");
        // This has to stop the test on a mismatch, since the loop below indexes both lists with
        // the same i. The case of two activities has inner cells as well, and they are compared in
        // the same way.
        ASSERT_EQ(pageCells.size(), ownCells.size()) << c.name;
        for (std::size_t i = 0; i < ownCells.size(); ++i) {
            // Look() gives the resulting property whether it came from a class or from the cell
            // itself, which Attr() and Style() can't do.
            for (const wchar_t* property : properties)
                EXPECT_EQ(pageCells[i]->Look(property), ownCells[i]->Look(property))
                    << c.name << " cell " << i << " " << WideToUtf8(property);
            EXPECT_EQ(pageCells[i]->Text(), ownCells[i]->Text()) << c.name;
            for (const wchar_t* span : {L"rowspan", L"colspan"})
                EXPECT_EQ(pageCells[i]->Span(span), ownCells[i]->Span(span)) << c.name;
        }
        // The page's outer cell: no attributes or font element that say its look.
        const CHtmlNode& td = Td(*page);
        EXPECT_EQ(td.Attr(L"bgcolor"), L"") << c.name;
        EXPECT_EQ(td.Attr(L"style"), L"") << c.name;
        EXPECT_TRUE(td.Children(L"font").empty()) << c.name;
        EXPECT_FALSE(td.Attr(L"class").empty()) << c.name;
    }
}

// The span is no part of the look, so free cells of one and three rows share a class while the
// absence gets another. Three cells therefore make two rules, counted by their opening braces.
TEST_F(CellMarkupTest, CellsThatLookAlikeShareOneClass) {
    CCellClasses classes;
    const CString free = FormatFixedCell(CDayPlanCell::Free, true, 1, &classes);
    const CString longFree = FormatFixedCell(CDayPlanCell::Free, true, 3, &classes);
    const CString absent = FormatFixedCell(CDayPlanCell::Absent, true, 1, &classes);
    const auto page = Parse(classes.StyleBlock() + L"<table><tr>" + free + longFree + absent + L"</tr></table>");
    ASSERT_TRUE(page);
    const auto cells = page->FindAll(L"td");
    EXPECT_EQ(cells[0]->Attr(L"class"), cells[1]->Attr(L"class"));
    EXPECT_NE(cells[0]->Attr(L"class"), cells[2]->Attr(L"class"));
    const std::wstring sheet = page->FindAll(L"style").at(0)->text;
    EXPECT_EQ(std::count(sheet.begin(), sheet.end(), L'{'), 2);
    // A collection without classes writes no style element, not an empty one.
    EXPECT_TRUE(CCellClasses().StyleBlock().IsEmpty());
}

}  // namespace
