#pragma once
// The screen's copy of a long table: its header rows in a table of their own that ends with the
// column sizing rows (see column_sizing_rows.h), then its rows in bands, each a table of its own
// in a block that the screen lays out as it comes near the window (see screen_lazy_block.h), those
// past the first screens held back from the browser's first look (see screen_held_blocks.h). The
// bands take the header's table's columns, and the tables meet with no frame between them, as the
// rows of one table do.
#include <cstddef>
#include <vector>

#include "platform/core/cstring.h"

class CCellClasses;
class CColumnSizingRows;
struct CReportOptions;

// The rows in bands of the given number of rows, the last holding what is left.
std::vector<CString> BandsOfRows(const std::vector<CString>& rows, std::size_t rowsPerBand);

// Appends the tables; the frames' classes come from classes. A centred table stands in the middle
// of the line, as a table aligned to the centre does. The bands count lines per row as
// ScreenLazyAttributes does.
void AppendScreenBandTables(const CReportOptions& options, const CString& header, const std::vector<CString>& bands,
                            const CColumnSizingRows& sizing, CCellClasses& classes, int linesPerRow, bool centred,
                            CString& out);
