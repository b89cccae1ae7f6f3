#pragma once
// Rows that give a table cut into several tables one set of column widths. A browser lays a long
// table out as a whole before it shows any of it; cut into bands of rows, each its own table that
// the screen lays out as it comes near the window, the table shows at once, but each band would
// size its columns after its own cells. So every band starts with these rows, collapsed out of
// sight: in each column they hold the lines that make the column's cells widest, both unbroken
// (the widest line) and broken as narrow as they go (the widest word), in the frame those cells
// have. Every band then asks of each column what the whole table asks, and the columns line up
// as in the one table.
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "platform/core/cstring.h"

class CCellClasses;

class CColumnSizingRows {
public:
    explicit CColumnSizingRows(std::size_t columns);

    // Notes a cell of the table at the column: its markup (`<td ...>lines</td>`, lines parted by
    // <br>) and whether its frame is the thick one of a block (2 pixels) or the table's own (1
    // pixel). A cell that spans several columns adds nothing.
    void Add(std::size_t column, const CString& cell, bool thickFrame);
    // The rows, one for each frame that some column's lines came in; the thick frame's class
    // comes from classes.
    CString Rows(CCellClasses& classes) const;

    // How wide the markup of a line is estimated to be in ems, and its widest word (the lines
    // break after spaces and hyphens): enough to tell which lines may be the widest.
    static double LineWidth(const CString& line);
    static double WidestWord(const CString& line);

private:
    struct Line {
        CString markup;
        double width, word;
    };
    struct Column {
        std::unordered_set<CString> seen;
        std::vector<Line> lines;
        double width = 0, word = 0;
    };
    // The lines of a column that may be its widest, unbroken or broken, in the order noted.
    static std::vector<const Line*> Candidates(const Column& column);
    // The cells of one frame's row: each the lines that may be its column's widest.
    CString RowOf(const std::vector<Column>& columns, const CString& cellAttributes) const;

    std::vector<Column> m_thin, m_thick;
};
