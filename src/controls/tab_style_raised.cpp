/*
 * Paints four related looks from one class, where the number chosen at construction selects
 * colours, margins, page drawing and button style. The switches name 3 and 4, while their default
 * branches serve 1 and 2. Margins and page drawing depend on each other: DrawPageBackground asks
 * GetPageMargins where the page window lies before outlining it. The current tab is filled and
 * edged, the other tabs add just a divider to the row background, which therefore has to be
 * painted first.
 */
#include "controls/tab_style_raised.h"

#include "controls/tab_style_drawing.h"
#include "platform/core/colors.h"

using namespace tab_drawing;

CTabStyleRaised::CTabStyleRaised(int number) : m_number(number) {}

// Colours the current tab's far edge, its right edge too in 3 and 4, and the page outline in 4.
COLORREF CTabStyleRaised::GetLineColor(const TabCtrl*) {
    switch (m_number) {
    case 3: return GetSysColor(COLOR_BTNTEXT);
    case 4: return GetSysColor(COLOR_BTNSHADOW);
    default: return GetSysColor(COLOR_BTNHIGHLIGHT);
    }
}

COLORREF CTabStyleRaised::GetRowColor(const TabCtrl*) {
    // 45% button face on highlight: channels of 240 and 255 give 248.
    return Blend(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE), 45);
}

COLORREF CTabStyleRaised::GetCaptionColor(const TabCtrl* c, const TabCtrlItem* item) {
    // The current tab reads as current while the control has the focus or does not watch it.
    const bool current = c->GetCurrentTab() == item && (!c->IsWatchFocus() || c->HasFocus());
    if (item->disabled || current) return CTabCtrlStyle::GetCaptionColor(c, item);
    return Blend(RGB(0, 0, 0), GetSysColor(COLOR_BTNSHADOW), 55);
}

int CTabStyleRaised::GetBorderWidth(const TabCtrl*, TabCtrlMetrics*) { return m_number <= 2 ? 1 : 0; }

CRect CTabStyleRaised::GetRowMargins(const TabCtrl* c, TabCtrlMetrics*) {
    switch (m_number) {
    case 3: return ForPosition(c, CRect(5, 2, 3, 2));
    case 4: return ForPosition(c, CRect(4, 1, 2, 0));
    default: return ForPosition(c, CRect(5, 2, 3, 0));
    }
}

CRect CTabStyleRaised::GetPageMargins(const TabCtrl* c, TabCtrlMetrics*) {
    switch (m_number) {
    case 3: return CRect(0, 0, 0, 0);
    // One pixel on three sides for the page outline; the row side needs none, as the outline is
    // open there.
    case 4: return ForPosition(c, CRect(1, 0, 1, 1));
    default: return ForPosition(c, CRect(2, 3, 2, 2));
    }
}

CRect CTabStyleRaised::GetTabPadding(const TabCtrl*, TabCtrlMetrics*) {
    return m_number <= 2 ? CRect(6, 3, 6, 3) : CRect(6, 2, 6, 2);
}

void CTabStyleRaised::DrawTabRowBackground(TabCtrl* c, CDC* dc, const CRect& row) {
    dc->FillSolidRect(&row, GetRowColor(c));
    const int y = c->GetTabPosition() == 0 ? row.bottom - 1 : row.top;
    Line(dc, CPoint(row.left, y), CPoint(row.right, y), GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CTabStyleRaised::DrawTabBody(TabCtrl* c, CDC* dc, TabCtrlItem* item, const CRect& rect, CRgn*) {
    const bool top = c->GetTabPosition() == 0;
    if (c->GetCurrentTab() != item) {
        // The divider is shortened by the vertical padding, so it spans the height of the content:
        // in a 20-pixel tab with padding 3 it runs from 3 to 17.
        const CRect padding = GetTabPadding(c, c->GetBuiltInMetrics());
        Line(dc, CPoint(rect.right - 1, rect.top + padding.top), CPoint(rect.right - 1, rect.bottom - padding.bottom),
             GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    dc->FillSolidRect(&rect, GetCurrentTabColor(c));
    const COLORREF outer = GetLineColor(c);
    // Raised 1 and 2 use the button text colour on the right, which gives the tab its shadowed
    // side against the highlight on the left.
    const COLORREF right = m_number <= 2 ? GetSysColor(COLOR_BTNTEXT) : outer;
    OpenRectOutline(dc, rect, !top, GetSysColor(COLOR_BTNHIGHLIGHT), outer, right);
}

void CTabStyleRaised::DrawPageBackground(TabCtrl* c, CDC* dc, const CRect& page) {
    if (c->GetItems().empty() || !c->GetCurrentTab() || m_number == 3) {
        CTabCtrlStyle::DrawPageBackground(c, dc, page);
        return;
    }
    const bool top = c->GetTabPosition() == 0;
    if (m_number == 4) {
        dc->FillSolidRect(&page, GetPageColor(c));
        const COLORREF line = GetLineColor(c);
        OpenRectOutline(dc, page, top, line, line, line);
        return;
    }
    // The page takes the current tab's colour, so the tab and the frame round the window merge.
    dc->FillSolidRect(&page, GetCurrentTabColor(c));
    const CRect margins = GetPageMargins(c, c->GetBuiltInMetrics());
    CRect window = page;
    window.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);
    // The border line sits one pixel outside the window, within the margins. A page (0, 30, 200,
    // 230) with tabs above gives a window (2, 33, 198, 228) and an outline rectangle (1, 32, 199,
    // 229).
    window.InflateRect(1, 1);
    RectOutline(dc, window, GetBorderColor(c));
}

void CTabStyleRaised::DrawButtonFace(TabCtrl* c, CDC* dc, const CRect& rect, bool hot, bool pushed) {
    if (!HasEdgedButtons()) {
        m_systemButtons.DrawButtonFace(c, dc, rect, hot, pushed);
        return;
    }
    if (!hot && !pushed) return;
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    // Swapping light and shadow makes the edges look sunken; a button that is just hot, or just
    // pushed, keeps the raised edges.
    if (hot && pushed) dc->Draw3dRect(&rect, shadow, light);
    else dc->Draw3dRect(&rect, light, shadow);
}

void CTabStyleRaised::DrawButton(TabCtrl* c, CDC* dc, const CRect& rect, bool hot, bool pushed, int image) {
    // A pressed edged button moves its glyph as a pressed push button does.
    CRect glyph = rect;
    if (HasEdgedButtons() && hot && pushed) glyph.OffsetRect(1, 1);
    // The face is painted before the glyph, which it would cover, and stays in place when the
    // glyph shifts.
    DrawButtonFace(c, dc, rect, hot, pushed);
    TintedGlyph(dc, c->GetButtonImageList(), image, glyph, GetGlyphColor(c, hot, pushed));
}
