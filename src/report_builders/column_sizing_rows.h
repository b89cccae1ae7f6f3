#pragma once
// Rows that give a table cut into several tables one set of column widths. A browser lays a long
// table out as a whole before it shows any of it; cut into bands of rows, each its own table that
// the screen lays out as it comes near the window, the table shows at once, but each band would
// size its columns after its own cells. So the header's table ends with these rows, collapsed out
// of sight: in each column, and over each run of columns that some cell spans, they hold the lines
// that make those cells widest, both unbroken (the widest line) and broken as narrow as they go
// (the widest word), in the frame those cells have. The header's table then asks of its columns
// what the whole table asks. Right after it the page's script measures its columns and gives the
// bands (the tables in the screen-lazy blocks that follow it) those widths at a fixed layout, which
// the browser lays out without measuring their cells' text for widths; it measures again whenever
// the header's table changes size (the window resized, the page zoomed), so the columns line up
// as in the one table.
#include <cstddef>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/cstring.h"

class CCellClasses;

// The script that gives the bands after a header's table its column widths, written right after
// that table.
inline constexpr const wchar_t* kFixColumnsCall =
    L"<script>vornFixColumns(document.currentScript.previousElementSibling);</script>";

// A copy takes only the rows the page shows: while the engine copies the selection, the sizing
// rows leave the layout (an element without a box is not copied), and they are back before the
// next frame is drawn, so the columns never move on screen. The page's style rule and script.
inline constexpr const wchar_t* kColumnSizingRule = L" html.copying .column-sizing { display:none; }";
// The header's table takes a class of its own that the rule of its bands names. Its columns'
// edges come from its rows as the cells stand (a cell spanning rows taking its place in the rows
// below); a column whose edge no cell shows keeps no width. The rule is written again only when
// a width changes, as writing it has every band laid out anew. A table without a box (the page
// printing) leaves the rule as it is.
inline constexpr const wchar_t* kColumnSizingScript =
    // Written without "<" and "&", which the page's markup would take for its own.
    L"document.addEventListener('copy', function() { var root = document.documentElement;"
    L" root.classList.add('copying');"
    L" requestAnimationFrame(function() { root.classList.remove('copying'); }); });"
    L" var vornColumnHeads = 0;"
    L" function vornMeasureColumns(head) { var box = head.getBoundingClientRect(); if (!box.width) return;"
    L" var zoom = parseFloat(getComputedStyle(document.body).zoom) || 1;"
    L" function exact(x) { return Math.round(x * zoom * 64) / 64; }"
    L" function css(width) { return (width + 1 / 256) / zoom + 'px'; }"
    L" var rtl = getComputedStyle(head).direction === 'rtl', taken = [], edges = [];"
    L" Array.from(head.rows).forEach(function(row, r) { var c = 0; taken[r] = taken[r] || [];"
    L" Array.from(row.cells).forEach(function(cell) { while (taken[r][c]) ++c;"
    L" var at = cell.getBoundingClientRect(), span = cell.colSpan;"
    L" if (edges[c] === undefined) edges[c] = exact(rtl ? at.right : at.left);"
    L" if (edges[c + span] === undefined) edges[c + span] = exact(rtl ? at.left : at.right);"
    L" for (var y = r; y !== r + Math.max(1, cell.rowSpan); ++y) { taken[y] = taken[y] || [];"
    L" for (var x = c; x !== c + span; ++x) taken[y][x] = true; }"
    L" c += span; }); });"
    L" var bands = 'table.' + head.vornColumns + ' ~ .screen-lazy > table',"
    L" rule = bands + ' { table-layout:fixed; width:' + css(exact(box.right) - exact(box.left)) + '; }';"
    L" for (var c = 1; edges.length > c; ++c) { if (edges[c] === undefined) edges[c] = edges[c - 1];"
    L" rule += ' ' + bands + ' > colgroup > col:nth-child(' + c + ') { width:' + css(Math.abs(edges[c] - edges[c - 1])) + '; }'; }"
    L" if (head.vornRule.textContent !== rule) head.vornRule.textContent = rule; }"
    L" function vornFixColumns(head) { head.vornColumns = 'column-head-' + ++vornColumnHeads;"
    L" head.classList.add(head.vornColumns);"
    L" head.vornRule = document.head.appendChild(document.createElement('style'));"
    L" vornMeasureColumns(head);"
    L" new ResizeObserver(function() { vornMeasureColumns(head); }).observe(head); }";

class CColumnSizingRows {
public:
    explicit CColumnSizingRows(std::size_t columns);

    // Notes a cell of the table that starts at the column: its markup (`<td ...>lines</td>`, lines
    // parted by <br>, its colspan if any) and whether its frame is the thick one of a block (2
    // pixels) or the table's own (1 pixel).
    void Add(std::size_t column, const CString& cell, bool thickFrame);
    // The rows, for each frame the fewest that hold its cells side by side; the thick frame's
    // class comes from classes.
    CString Rows(CCellClasses& classes) const;
    // The columns of a band's table, which the page's script gives their widths.
    CString BandColumns() const;

    // A line of a cell, or a word of one, in markup, and how wide it is estimated to be in ems:
    // enough to tell which may be the widest.
    struct Piece {
        CString markup;
        double width;
    };
    static double LineWidth(const CString& line);
    // The words of a line, as the browser breaks it (after spaces and hyphens), each in the markup
    // that shows it as bold as in the line.
    static std::vector<Piece> Words(const CString& line);

private:
    // Lines or words, each noted once.
    struct Pieces {
        std::vector<Piece> all;
        double widest = 0;
        void Note(const Piece& piece);
        bool MayBeWidest(double width) const;
        // The few that are close enough to the widest to be it, widest first.
        std::vector<const Piece*> Widest() const;
    };
    // The cells at one place: a first column and the number of columns spanned.
    using Place = std::pair<std::size_t, std::size_t>;
    struct Cells {
        std::unordered_set<CString> seen, seenWords;
        Pieces lines, words;
    };
    // The rows of one frame: a cell at each place with the lines that may be its widest.
    CString RowsOf(const std::map<Place, Cells>& places, const CString& cellAttributes) const;

    std::size_t m_columns;
    std::map<Place, Cells> m_thin, m_thick;
};
