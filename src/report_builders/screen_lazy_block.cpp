#include "report_builders/screen_lazy_block.h"

#include <algorithm>
#include <string>

long long EstimatedHeight(const CString& content, int fontSize, int linesPerRow) {
    const std::wstring& text = content.str();
    long long rows = 0;
    for (std::size_t at = text.find(L"<tr"); at != std::wstring::npos; at = text.find(L"<tr", at + 3)) ++rows;
    // A line is a little higher than the font; a cell adds its padding and borders.
    const long long rowHeight = static_cast<long long>(std::max(1, linesPerRow)) * std::max(1, fontSize) * 6 / 5 + 8;
    return std::max(1LL, rows * rowHeight);
}

CString ScreenLazyAttributes(const CString& content, int fontSize, int linesPerRow, bool centred) {
    CString attributes = centred ? L" class=\"screen-lazy centred\"" : L" class=\"screen-lazy\"";
    // No width before it is laid out: a block counts for no more than the window is wide.
    attributes += CString(L" style=\"contain-intrinsic-size:auto 0px auto " +
                          std::to_wstring(EstimatedHeight(content, fontSize, linesPerRow)) + L"px;\"");
    return attributes;
}
