/*
 * Cuts a long table's rows into bands and writes them as separate tables under a header table. The
 * header table carries the sizing rows and is followed by the column-fixing call; each band
 * repeats the column definitions and goes through one CScreenHeldBlocks, which adds up heights and
 * so needs the bands in page order.
 */
#include "report_builders/screen_band_tables.h"

#include <algorithm>

#include "report_builders/cell_classes.h"
#include "report_builders/column_sizing_rows.h"
#include "report_builders/report_markup.h"
#include "report_builders/report_options.h"
#include "report_builders/screen_held_blocks.h"
#include "report_builders/screen_lazy_block.h"

std::vector<CString> BandsOfRows(const std::vector<CString>& rows, std::size_t rowsPerBand) {
    std::vector<CString> bands;
    // Seven rows at three per band give bands of 3, 3 and 1. rowsPerBand must not be zero, or r
    // would never advance.
    for (std::size_t r = 0; r < rows.size(); r += rowsPerBand) {
        CString& band = bands.emplace_back();
        for (std::size_t i = r; i < std::min(rows.size(), r + rowsPerBand); ++i) band += rows[i];
    }
    return bands;
}

void AppendScreenBandTables(const CReportOptions& options, const CString& header, const std::vector<CString>& bands,
                            const CColumnSizingRows& sizing, CCellClasses& classes, int linesPerRow, bool centred,
                            CString& out) {
    const CString sizingRows = sizing.Rows(classes);
    // Without bands the header table keeps its bottom border, as no table follows to close the
    // frame.
    const CString first = bands.empty() ? CString() : classes.Attribute(L"border-bottom-width:0;");
    const CString middle = classes.Attribute(L"border-top-width:0; border-bottom-width:0;");
    const CString last = classes.Attribute(L"border-top-width:0;");
    const CString align = centred ? L"align=\"center\"" : L"";
    out += OpenReportTable(options, (align + first).GetString()) + L"<thead>" + header + L"</thead>" + sizingRows +
           L"</table>" + kFixColumnsCall;
    const CString columns = sizing.BandColumns();
    CScreenHeldBlocks blocks;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        // Only the last band keeps its bottom border; a single band is also the last.
        const CString& edges = b + 1 == bands.size() ? last : middle;
        blocks.Append(L"<div" + ScreenLazyAttributes(bands[b], options.m_fontSize, linesPerRow, centred) + L">" +
                          OpenReportTable(options, edges.GetString()) + columns + bands[b] + L"</table></div>",
                      EstimatedHeight(bands[b], options.m_fontSize, linesPerRow), out);
    }
}
