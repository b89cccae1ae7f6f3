#include "report_builders/column_sizing_rows.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "report_builders/cell_classes.h"
#include "report_builders/report_cell_markup.h"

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

// Walks the text of a line's markup: each character (an entity counts as one) with where it
// stands in the markup, its width, and whether the text is bold there.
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
        const std::size_t from = at;
        if (c == L'&') {
            const std::size_t end = text.find(L';', at);
            if (end != std::wstring::npos) at = end;
        }
        visit(c, from, at + 1, (c == L'&' ? 0.6 : CharacterWidth(c)) * (bold ? 1.1 : 1.0), bold);
    }
}

}  // namespace

CColumnSizingRows::CColumnSizingRows(std::size_t columns) : m_columns(columns) {}

double CColumnSizingRows::LineWidth(const CString& line) {
    double width = 0;
    WalkText(line, [&](wchar_t, std::size_t, std::size_t, double w, bool) { width += w; });
    return width;
}

std::vector<CColumnSizingRows::Piece> CColumnSizingRows::Words(const CString& line) {
    // The browser breaks a line after a space and after a hyphen.
    std::vector<Piece> words;
    const std::wstring& text = line.str();
    std::size_t start = 0, end = 0;
    bool open = false, boldAtStart = false, boldAtEnd = false;
    double width = 0;
    const auto close = [&] {
        if (!open) return;
        CString markup = boldAtStart ? L"<b>" : L"";
        markup += CString(text.substr(start, end - start));
        if (boldAtEnd) markup += L"</b>";
        words.push_back({markup, width});
        open = false;
    };
    WalkText(line, [&](wchar_t c, std::size_t from, std::size_t to, double w, bool bold) {
        if (c == L' ') {
            close();
            return;
        }
        if (!open) open = true, start = from, boldAtStart = bold, width = 0;
        end = to, boldAtEnd = bold, width += w;
        if (c == L'-') close();
    });
    close();
    return words;
}

void CColumnSizingRows::Add(std::size_t column, const CString& cell, bool thickFrame) {
    const std::wstring& text = cell.str();
    const std::size_t open = text.find(L'>');
    const std::size_t close = text.rfind(L"</td>");
    if (open == std::wstring::npos || close == std::wstring::npos || close < open) return;
    std::size_t span = 1;
    if (const std::size_t at = text.find(L" colspan=\""); at < open) span = std::wcstoul(text.c_str() + at + 10, nullptr, 10);
    if (span == 0 || column + span > m_columns) return;
    Cells& kept = (thickFrame ? m_thick : m_thin)[{column, span}];
    const std::wstring content = text.substr(open + 1, close - open - 1);
    for (std::size_t start = 0; start <= content.size();) {
        std::size_t end = content.find(L"<br>", start);
        if (end == std::wstring::npos) end = content.size();
        const CString line(content.substr(start, end - start));
        start = end + 4;
        if (line.IsEmpty()) continue;
        // The widest only grows, so a piece short of the mark now can never be kept: most lines
        // of a long table are left before they are looked up.
        const double width = LineWidth(line);
        if (kept.lines.MayBeWidest(width)) {
            if (!kept.seen.insert(line).second) continue;
            kept.lines.Note({line, width});
        }
        // No word is wider than its line.
        if (!kept.words.MayBeWidest(width)) continue;
        for (const Piece& word : Words(line))
            if (kept.words.MayBeWidest(word.width) && kept.seenWords.insert(word.markup).second) kept.words.Note(word);
    }
}

void CColumnSizingRows::Pieces::Note(const Piece& piece) {
    widest = std::max(widest, piece.width);
    all.push_back(piece);
}

bool CColumnSizingRows::Pieces::MayBeWidest(double width) const { return width >= kCloseToWidest * widest; }

std::vector<const CColumnSizingRows::Piece*> CColumnSizingRows::Pieces::Widest() const {
    std::vector<const Piece*> close;
    for (const Piece& piece : all)
        if (piece.width >= kCloseToWidest * widest) close.push_back(&piece);
    std::stable_sort(close.begin(), close.end(), [](const Piece* a, const Piece* b) { return a->width > b->width; });
    if (close.size() > kCandidates) close.resize(kCandidates);
    return close;
}

CString CColumnSizingRows::RowsOf(const std::map<Place, Cells>& places, const CString& cellAttributes) const {
    // The places go into as few rows as hold them side by side without overlap, in column order;
    // the columns between them are filled with empty cells that ask for no width.
    std::vector<std::vector<std::pair<Place, const Cells*>>> rows;
    std::vector<std::size_t> freeFrom;
    for (const auto& [place, cells] : places) {
        if (cells.lines.all.empty()) continue;
        std::size_t r = 0;
        while (r < rows.size() && freeFrom[r] > place.first) ++r;
        if (r == rows.size()) rows.emplace_back(), freeFrom.push_back(0);
        rows[r].emplace_back(place, &cells);
        freeFrom[r] = place.first + place.second;
    }
    CString out;
    for (const auto& row : rows) {
        out += L"<tr class=\"column-sizing\" style=\"visibility:collapse;\">";
        std::size_t column = 0;
        for (const auto& [place, cells] : row) {
            for (; column < place.first; ++column) out += L"<td></td>";
            out += L"<td" + SpanAttribute(static_cast<int>(place.second), false) + cellAttributes + L">";
            // The widest lines, then the widest words each on a line of its own.
            std::vector<const Piece*> lines = cells->lines.Widest();
            for (const Piece* word : cells->words.Widest()) lines.push_back(word);
            for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? L"<br>" : L"") + lines[i]->markup;
            out += L"</td>";
            column = place.first + place.second;
        }
        for (; column < m_columns; ++column) out += L"<td></td>";
        out += L"</tr>";
    }
    return out;
}

CString CColumnSizingRows::Rows(CCellClasses& classes) const {
    return RowsOf(m_thin, CString()) + RowsOf(m_thick, classes.Attribute(L"border:2px solid;"));
}

CString CColumnSizingRows::BandColumns() const {
    CString columns = L"<colgroup>";
    for (std::size_t c = 0; c < m_columns; ++c) columns += L"<col>";
    return columns + L"</colgroup>";
}
