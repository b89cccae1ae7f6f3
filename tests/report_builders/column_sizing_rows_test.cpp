// The collapsed rows that give the bands of a long table the columns of the whole table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_builders/cell_classes.h"
#include "report_builders/column_sizing_rows.h"

namespace {

// Each word carries its own bold tags, so one bold run over two words comes back as two separately
// tagged words. A hyphen stays with the word before it, a double space yields no empty word, and a
// tag that closes mid-word is no break: "half" and "way" stay together.
TEST(ColumnSizingRows, WordsBreakAfterSpacesAndHyphensAndKeepTheirBoldness) {
    const struct {
        const wchar_t* line;
        std::vector<std::wstring> words;
    } cases[] = {
        {L"Hannah Müller-Lüdenscheidt", {L"Hannah", L"Müller-", L"Lüdenscheidt"}},
        {L"<b>Maths 10m</b> ", {L"<b>Maths</b>", L"<b>10m</b>"}},
        {L"08:00 : <b>Art</b>", {L"08:00", L":", L"<b>Art</b>"}},
        {L"a&amp;b  c", {L"a&amp;b", L"c"}},
        {L"<b>half</b>way", {L"<b>half</b>way"}},
        {L"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> words;
        for (const auto& word : CColumnSizingRows::Words(CString(c.line))) words.push_back(word.markup.str());
        EXPECT_EQ(words, c.words) << CString(c.line).ToUtf8();
    }
}

// The estimate tells lines apart as a sans-serif font draws them, so that the lines it keeps
// are the widest.
TEST(ColumnSizingRows, TheEstimateRanksLinesAsTheFontDrawsThem) {
    const struct {
        const wchar_t *wider, *narrower;
    } cases[] = {
        {L"ABCD", L"abcd"},            // capitals
        {L"mmmm", L"nnnn"},            // wide letters
        {L"nnnn", L"ilt."},            // narrow letters and stops
        {L"<b>Maths</b>", L"Maths"},   // bold
        {L"a&amp;b", L"ab"},           // an entity is one character
        {L"2026", L"1111"},            // figures
        {L"0000", L"cccc"},            // figures beside round letters
    };
    // The comparison is strict, so two lines with equal estimates fail. Only the order is checked,
    // which leaves the scale of the estimate free to change.
    for (const auto& c : cases)
        EXPECT_GT(CColumnSizingRows::LineWidth(CString(c.wider)), CColumnSizingRows::LineWidth(CString(c.narrower)))
            << CString(c.wider).ToUtf8() << " / " << CString(c.narrower).ToUtf8();
}

TEST(ColumnSizingRows, EachPlaceKeepsItsWidestLinesAndWords) {
    const struct {
        const char* what;
        // Columns count from zero, so a table of three takes 0 to 2.
        std::vector<std::pair<std::size_t, const wchar_t*>> cells;  // column, markup
        bool thick;
        // The whole markup is compared, including the order of lines before words. In the second
        // case "7a" appears twice because it is kept once as a line and once as a word; counting
        // the repeated cell would add more. In the spanning case "Art" fills columns 1 and 2
        // beside "a", while "Maths" needs columns 0 and 1 and so starts a second row, with an
        // empty cell for column 2.
        const wchar_t* rows;
    } cases[] = {
        {"the widest line and, from another line, the widest word",
         {{1, L"<td>a b c d e f g h i j k l m n o p</td>"}, {1, L"<td class=\"c1\">Ann<br>Schwarzenegger</td>"}},
         false,
         L"<tr class=\"column-sizing\" style=\"visibility:collapse;\"><td></td><td>a b c d e f g h i j k l m n o p<br>Schwarzenegger</td>"
         L"<td></td></tr>"},
        {"a cell seen twice counts once",
         {{0, L"<td>7a</td>"}, {0, L"<td>7a</td>"}},
         false,
         L"<tr class=\"column-sizing\" style=\"visibility:collapse;\"><td>7a<br>7a</td><td></td><td></td></tr>"},
        {"a word that two lines share counts once",
         {{0, L"<td>Ann Schwarzenegger</td>"}, {0, L"<td>Bob Schwarzenegger</td>"}},
         false,
         L"<tr class=\"column-sizing\" style=\"visibility:collapse;\"><td>Ann Schwarzenegger<br>Bob Schwarzenegger<br>Schwarzenegger</td>"
         L"<td></td><td></td></tr>"},
        {"spanning cells go beside each other in rows of their own, a block's in its frame",
         {{0, L"<td class=\"c2\">a</td>"}, {0, L"<td colspan=\"2\" class=\"c2\">Maths</td>"},
          {1, L"<td colspan=\"2\">Art</td>"}},
         true,
         L"<tr class=\"column-sizing\" style=\"visibility:collapse;\"><td class=\"c0\">a<br>a</td><td colspan=\"2\" class=\"c0\">Art<br>Art</td></tr>"
         L"<tr class=\"column-sizing\" style=\"visibility:collapse;\"><td colspan=\"2\" class=\"c0\">Maths<br>Maths</td><td></td></tr>"},
        {"empty cells and cells beyond the table ask for nothing",
         {{2, L"<td class=\"c1\"></td>"}, {2, L"<td colspan=\"2\">wide</td>"}, {3, L"<td>out</td>"}},
         false,
         L""},
    };
    for (const auto& c : cases) {
        // With three columns, a cell at column 2 spanning two would reach past the end, so the
        // last case expects no row at all, not even an empty one.
        CColumnSizingRows sizing(3);
        for (const auto& [column, cell] : c.cells) sizing.Add(column, CString(cell), c.thick);
        // A fresh set for each case keeps the expected class names at c0, whatever earlier cases
        // registered.
        CCellClasses classes;
        EXPECT_EQ(sizing.Rows(classes).str(), c.rows) << c.what;
    }
}

// However many cells a column has, it keeps a few of its lines and words: every band repeats them.
TEST(ColumnSizingRows, ALongColumnKeepsAFewLines) {
    CColumnSizingRows sizing(1);
    for (int i = 0; i < 200; ++i) sizing.Add(0, CString(L"<td>Lesson " + std::to_wstring(i) + L"</td>"), false);
    CCellClasses classes;
    const std::wstring rows = sizing.Rows(classes).str();
    // Starts at one because n breaks separate n + 1 entries. The limit of six covers lines and
    // words together.
    std::size_t lines = 1;
    for (std::size_t at = rows.find(L"<br>"); at != std::wstring::npos; at = rows.find(L"<br>", at + 1)) ++lines;
    EXPECT_LE(lines, 6u) << rows;
    // Also catches an empty result, which would pass the limit above. Numbers end at 199, so those
    // with three digits begin with the narrow 1, and 100 has no second one.
    EXPECT_NE(rows.find(L"Lesson 100"), std::wstring::npos) << "a widest line";
}

}  // namespace
