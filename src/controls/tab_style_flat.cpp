/*
 * Draws rectangular tabs, the line between row and page, and an optional page frame, with colours
 * picked by the colour set. The frame flag steers margins and drawing together: the margins
 * reserve the pixels that the row and page backgrounds then fill, so a change to one needs the
 * same change in the other. The row background fills the whole row and cuts the current tab's
 * opening into the line, so it has to be painted before the tab bodies. Tab bodies take their
 * direction from the tab position, with the dark end of the gradient toward the page.
 */
#include "controls/tab_style_flat.h"

#include <algorithm>

#include "controls/tab_style_drawing.h"
#include "platform/core/colors.h"

using namespace tab_drawing;

namespace {
constexpr COLORREF kNearWhite = RGB(252, 252, 252);
}  // namespace

COLORREF CTabStyleFlat::GetLineColor(const TabCtrl*) {
    return m_set == ColorSet::System ? GetSysColor(COLOR_BTNSHADOW) : RGB(137, 140, 149);
}

COLORREF CTabStyleFlat::GetCaptionColor(const TabCtrl* c, const TabCtrlItem* item) {
    if (item->disabled || c->GetCurrentTab() == item) return CTabCtrlStyle::GetCaptionColor(c, item);
    // Other enabled tabs get 55% button shadow on black: a shadow channel of 160 gives 160 × 55 /
    // 100 = 88.
    return Blend(RGB(0, 0, 0), GetSysColor(COLOR_BTNSHADOW), 55);
}

COLORREF CTabStyleFlat::GetDarkOutlineColor() {
    switch (m_set) {
    case ColorSet::Blue: return RGB(60, 127, 177);
    case ColorSet::Silver: return RGB(119, 119, 146);
    case ColorSet::Olive: return RGB(143, 158, 116);
    default: return GetSysColor(COLOR_3DDKSHADOW);
    }
}

COLORREF CTabStyleFlat::GetLightColor() { return m_set == ColorSet::System ? GetSysColor(COLOR_WINDOW) : kNearWhite; }

COLORREF CTabStyleFlat::GetDarkColor(bool hot) {
    switch (m_set) {
    case ColorSet::Blue: return hot ? RGB(167, 217, 245) : RGB(207, 207, 207);
    case ColorSet::Silver: return hot ? RGB(180, 179, 202) : RGB(207, 207, 207);
    case ColorSet::Olive: return hot ? RGB(182, 198, 141) : RGB(207, 207, 207);
    // More shadow makes a hot tab darker: with a shadow channel of 160, hot gives 183 and idle
    // 202.
    default: return Blend(RGB(255, 255, 255), GetSysColor(COLOR_BTNSHADOW), hot ? 75 : 55);
    }
}

CRect CTabStyleFlat::GetRowMargins(const TabCtrl* c, TabCtrlMetrics*) {
    // Without a frame, two pixels on the page side are reserved for the line and the page-coloured
    // row beyond it, both drawn by DrawTabRowBackground.
    return ForPosition(c, m_pageFrame ? CRect(0, 1, 0, 0) : CRect(0, 1, 0, 2));
}

CRect CTabStyleFlat::GetPageMargins(const TabCtrl* c, TabCtrlMetrics*) {
    // The frame needs no pixel on the row side, because the row's own line closes it there.
    return m_pageFrame ? ForPosition(c, CRect(1, 0, 1, 1)) : CRect(0, 0, 0, 0);
}

CRect CTabStyleFlat::GetTabPadding(const TabCtrl* c, TabCtrlMetrics*) { return ForPosition(c, CRect(3, 4, 3, 2)); }

void CTabStyleFlat::DrawTabRowBackground(TabCtrl* c, CDC* dc, const CRect& row) {
    dc->FillSolidRect(&row, GetRowColor(c));
    const bool top = c->GetTabPosition() == 0;
    const int edge = top ? row.bottom - 1 : row.top;
    const int inward = top ? -1 : 1;
    if (m_pageFrame) {
        Line(dc, CPoint(row.left, edge), CPoint(row.right, edge), GetLineColor(c));
        return;
    }
    // Two pixels inside the row; the page-side pixel line beyond it joins the page.
    const int line = edge + inward;
    Line(dc, CPoint(row.left, line), CPoint(row.right, line), GetLineColor(c));
    Line(dc, CPoint(row.left, edge), CPoint(row.right, edge), GetPageSideMarginColor(c));
    // The current tab opens through the line, its outline ending on it.
    const TabCtrlItem* current = c->GetCurrentTab();
    if (!current) return;
    const CRect area = c->GetTabsAreaRect();
    // The opening runs between the two outline columns. A tab from 10 to 60 has them at 10 and 59,
    // and the fill starts at 11. Clamping to the tabs area keeps a partly scrolled-out tab from
    // marking the row outside it.
    const int left = current->rect.left, right = current->rect.right - 1;
    const int from = std::max(left + 1, static_cast<int>(area.left)), to = std::min(right, static_cast<int>(area.right));
    if (from < to) Line(dc, CPoint(from, line), CPoint(to, line), GetCurrentTabColor(c));
    for (int x : {left, right})
        if (x >= area.left && x < area.right) dc->SetPixel(x, line, GetDarkOutlineColor());
}

void CTabStyleFlat::DrawTabBody(TabCtrl* c, CDC* dc, TabCtrlItem* item, const CRect& rect, CRgn*) {
    const bool top = c->GetTabPosition() == 0;
    TabCtrlItem* current = c->GetCurrentTab();
    if (current == item) {
        dc->FillSolidRect(&rect, GetCurrentTabColor(c));
        const COLORREF dark = GetDarkOutlineColor();
        OpenRectOutline(dc, rect, !top, dark, dark, dark);
        return;
    }
    const bool hot = c->IsHotTab(item) && !item->disabled && (c->GetPushed() == 0 || c->IsPushedButton());
    const COLORREF light = GetLightColor(), darker = GetDarkColor(hot);
    // Swapping the colours keeps the light end at the outer edge for tabs above and below the
    // page.
    VerticalGradient(dc, top ? light : darker, top ? darker : light, rect);
    // The side away from the current tab is outlined, with a light line inside it.
    const auto& items = c->GetItems();
    const auto at = std::find(items.begin(), items.end(), item);
    const auto currentAt = std::find(items.begin(), items.end(), current);
    // With tabs A, B, C and B current, A is outlined on the left and C on the right. Without a
    // current tab the second search returns end(), which would put all tabs before it; the null
    // test sends them to the right side instead.
    const bool outlineLeft = current && at < currentAt;
    const int outerY = top ? rect.top : rect.bottom - 1;
    // One pixel row past the rectangle, so the side lines reach its page-side edge.
    const int nearY = top ? rect.bottom : rect.top - 1;
    const int x = outlineLeft ? rect.left : rect.right - 1;
    const int inner = outlineLeft ? x + 1 : x - 1;
    const COLORREF line = GetLineColor(c);
    Line(dc, CPoint(rect.left, outerY), CPoint(rect.right, outerY), line);
    Line(dc, CPoint(x, outerY), CPoint(x, nearY), line);
    Line(dc, CPoint(inner, outerY + (top ? 1 : -1)), CPoint(inner, nearY), light);
}

void CTabStyleFlat::DrawPageBackground(TabCtrl* c, CDC* dc, const CRect& page) {
    // The base fill comes first, since it would cover the frame.
    CTabCtrlStyle::DrawPageBackground(c, dc, page);
    if (!m_pageFrame || c->GetItems().empty()) return;
    const COLORREF line = GetLineColor(c);
    OpenRectOutline(dc, page, c->GetTabPosition() == 0, line, line, line);
}
