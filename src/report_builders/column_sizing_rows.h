#pragma once
// Rows that give a table cut into several tables one set of column widths. A browser lays a long
// table out as a whole before it shows any of it; cut into bands of rows, each its own table that
// the screen lays out as it comes near the window, the table shows at once, but each band would
// size its columns after its own cells. So every band starts with these rows, collapsed out of
// sight: in each column, and over each run of columns that some cell spans, they hold the lines
// that make those cells widest, both unbroken (the widest line) and broken as narrow as they go
// (the widest word), in the frame those cells have. Every band then asks of its columns what the
// whole table asks, and the columns line up as in the one table.
#include <cstddef>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/cstring.h"

class CCellClasses;

// A copy takes only the rows the page shows: while the engine copies the selection, the sizing
// rows leave the layout (an element without a box is not copied), and they are back before the
// next frame is drawn, so the columns never move on screen. The page's style rule and script.
inline constexpr const wchar_t* kColumnSizingRule = L" html.copying .column-sizing { display:none; }";
inline constexpr const wchar_t* kColumnSizingScript =
    L"document.addEventListener('copy', function() { var root = document.documentElement;"
    L" root.classList.add('copying');"
    L" requestAnimationFrame(function() { root.classList.remove('copying'); }); });";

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
