#include "report_builders/column_sizing_rows.h"

#include <algorithm>
#include <string>

#include "report_builders/cell_classes.h"

namespace {

// A line may be the widest of its column when it is estimated at this share of the widest or
// more: the estimate knows no font, so the few lines closest to the widest are all kept.
constexpr double kCloseToWidest = 0.85;
constexpr std::size_t kCandidates = 3;

// The width of a character in ems, roughly as a sans-serif font draws it.
double CharacterWidth(wchar_t c) {
    if (std::wstring_view(L"iljtfrI.,:;!|()1' -").find(c) != std::wstring_view::npos) return 0.3;
    if (std::wstring_view(L"mwMW@").find(c) != std::wstring_view::npos) return 0.85;
    if (c >= L'A' && c <= L'Z') return 0.68;
    if (c >= L'0' && c <= L'9') return 0.56;
    return 0.55;
}

// Walks the text of a line's markup: each character (an entity counts as one) with its width
// and whether a word ends after it (a space, or a hyphen, after which the browser breaks too).
template <typename Visit>
void WalkText(const CString& line, Visit visit) {
    const std::wstring& text = line.str();
    bool bold = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const wchar_t c = text[at];
        if (c == L'<') {
            const std::size_t end = std::min(text.find(L'>', at), text.size() - 1);
            const std::wstring tag = text.substr(at + 1, end - at - 1);
            if (tag == L"b") bold = true;
            if (tag == L"/b") bold = false;
            at = end;
            continue;
        }
        if (c == L'&') {
            const std::size_t end = text.find(L';', at);
            if (end != std::wstring::npos) at = end;
        }
        const double width = (c == L'&' ? 0.6 : CharacterWidth(c)) * (bold ? 1.1 : 1.0);
        visit(width, c == L' ' || c == L'-', c == L' ');
    }
}

}  // namespace

CColumnSizingRows::CColumnSizingRows(std::size_t columns) : m_thin(columns), m_thick(columns) {}

double CColumnSizingRows::LineWidth(const CString& line) {
    double width = 0;
    WalkText(line, [&](double w, bool, bool) { width += w; });
    return width;
}

double CColumnSizingRows::WidestWord(const CString& line) {
    double widest = 0, word = 0;
    WalkText(line, [&](double w, bool breaksAfter, bool space) {
        if (!space) word += w;
        widest = std::max(widest, word);
        if (breaksAfter) word = 0;
    });
    return widest;
}

void CColumnSizingRows::Add(std::size_t column, const CString& cell, bool thickFrame) {
    const std::wstring& text = cell.str();
    const std::size_t open = text.find(L'>');
    const std::size_t close = text.rfind(L"</td>");
    if (column >= m_thin.size() || open == std::wstring::npos || close == std::wstring::npos || close < open) return;
    if (text.find(L" colspan=\"", 0) < open) return;
    Column& kept = (thickFrame ? m_thick : m_thin)[column];
    const std::wstring content = text.substr(open + 1, close - open - 1);
    for (std::size_t start = 0; start <= content.size();) {
        std::size_t end = content.find(L"<br>", start);
        if (end == std::wstring::npos) end = content.size();
        const CString line(content.substr(start, end - start));
        start = end + 4;
        if (line.IsEmpty() || !kept.seen.insert(line).second) continue;
        const Line noted{line, LineWidth(line), WidestWord(line)};
        kept.width = std::max(kept.width, noted.width);
        kept.word = std::max(kept.word, noted.word);
        kept.lines.push_back(noted);
    }
}

std::vector<const CColumnSizingRows::Line*> CColumnSizingRows::Candidates(const Column& column) {
    std::vector<const Line*> kept;
    const auto take = [&](double Line::*measure, double widest) {
        std::vector<const Line*> close;
        for (const Line& line : column.lines)
            if (line.*measure >= kCloseToWidest * widest) close.push_back(&line);
        std::stable_sort(close.begin(), close.end(), [&](const Line* a, const Line* b) { return a->*measure > b->*measure; });
        if (close.size() > kCandidates) close.resize(kCandidates);
        for (const Line* line : close)
            if (std::find(kept.begin(), kept.end(), line) == kept.end()) kept.push_back(line);
    };
    take(&Line::width, column.width);
    take(&Line::word, column.word);
    return kept;
}

CString CColumnSizingRows::RowOf(const std::vector<Column>& columns, const CString& cellAttributes) const {
    if (std::all_of(columns.begin(), columns.end(), [](const Column& c) { return c.lines.empty(); })) return CString();
    CString row = L"<tr style=\"visibility:collapse;\">";
    for (const Column& column : columns) {
        if (column.lines.empty()) {
            row += L"<td></td>";
            continue;
        }
        CString lines;
        for (const Line* line : Candidates(column)) {
            if (!lines.IsEmpty()) lines += L"<br>";
            lines += line->markup;
        }
        row += L"<td" + cellAttributes + L">" + lines + L"</td>";
    }
    return row + L"</tr>";
}

CString CColumnSizingRows::Rows(CCellClasses& classes) const {
    return RowOf(m_thin, CString()) + RowOf(m_thick, classes.Attribute(L"border:2px solid;"));
}
