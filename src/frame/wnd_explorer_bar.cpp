/*
 * A child window that shows the commands of a menu resource as titled groups of clickable entries,
 * in one of several looks chosen by m_nStyle. BuildFromMenu creates the groups and entries, and
 * SetImagesFromToolBar then gives the existing entries their icons, so it has to run after each
 * build and needs a created window. Painting runs Layout first, which stores the rectangles that
 * both the drawing and the mouse handlers rely on. Mouse moves keep m_pHotItem and m_pHotGroup up
 * to date, and the cursor, clicks and tooltip all work from those two pointers. Whatever changes a
 * group's height sets its m_bMeasure flag before the scroll bar is recomputed.
 */
#include "frame/wnd_explorer_bar.h"

#include <algorithm>

#include "controls/icon_menu.h"
#include "platform/core/load_res_string.h"
#include "platform/core/mul_div.h"
#include "platform/core/window_styles.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/cmd_ui_state.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_object.h"
#include "platform/ui/idle_hooks.h"
#include "platform/ui/menu.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/tool_bar_ctrl.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_class.h"
#include "resource_ids.h"

namespace {
constexpr COLORREF kExplorerImagesMask = RGB(255, 0, 255);
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
// Serves as the gap between groups, the margin at both sides and the indent of entry texts.
// GetContentHeight and Layout both add it after each group, so they must go on using the same
// value or the scroll range no longer matches what is drawn.
constexpr int kGroupMargin = 10;
}  // namespace

// Moves each channel the fraction x of the way to white, cutting off the decimals: with x = 0.4 a
// channel of 100 becomes 100 + 0.4 * 155 = 162. The negated test also turns away a NaN, and an x
// outside (0, 1] returns the colour unchanged.
COLORREF TintColour(double x, COLORREF colour) {
    if (!(x > 0.0 && x <= 1.0)) return colour;
    auto channel = [x](int c) { return static_cast<int>(c + x * (255 - c)); };
    return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

BEGIN_MESSAGE_MAP(CWndExplorerBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CWndExplorerBar::CWndExplorerBar() {
    // A one-pixel placeholder, so that the list exists until SetImagesFromToolBar deletes it and
    // copies a toolbar's images in.
    m_imlImages.Create(1, 1, ILC_COLOR32 | ILC_MASK, 0, 1);
    // A cursor loaded with a null instance is shared by the system, so it is not destroyed
    // anywhere.
    m_hHand = ::LoadCursor(nullptr, IDC_HAND);
}

CWndExplorerBar::~CWndExplorerBar() = default;

// Creates the window first, because the tooltip, its tool and the idle hook all depend on it.
// Returns FALSE without setting up any of them when the window cannot be created.
BOOL CWndExplorerBar::Create(const RECT& rect, CWnd* parent, UINT id) {
    const LPCTSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    if (!CWnd::Create(cls, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id)) return FALSE;
    m_wndToolTip.Create(this, TRUE);
    // Requests for the tip text come back to this window, where OnNotify answers them.
    m_wndToolTip.m_notifyWindow = m_hWnd;
    CBitmap strip;
    // The strip holds twelve 16-pixel images, which BuildTipText addresses as index 0 to 11.
    // Detach keeps the local CBitmap from deleting the bitmap when it goes out of scope.
    if (strip.LoadBitmap(IDB_EXPLORER_TIPS))
        m_wndToolTip.m_drawer.SetImageStrip(16, 16, static_cast<HBITMAP>(strip.Detach()), 12, kExplorerImagesMask);
    CHtmlToolInfo tool;
    // One tool covers the whole window, far beyond its likely size, instead of one tool per entry.
    // It therefore needs no update when entries scroll or groups collapse; the hot entry decides
    // the text.
    tool.m_rect = CRect(0, 0, 5000, 5000);
    tool.m_overrideMask = HTTO_STYLE;
    tool.m_styleBits = HTTS_SHOW_AGAIN;
    m_wndToolTip.AddToolInfo(m_hWnd, tool);
    m_wndToolTip.m_startColor = RGB(255, 255, 255);
    m_wndToolTip.m_middleColor = RGB(240, 247, 255);
    m_wndToolTip.m_endColor = RGB(192, 192, 208);
    LOGFONT log{};
    CFont::FromHandle(static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT)))->GetLogFont(&log);
    // Both fonts come from the same LOGFONT, so entry texts and group titles differ in weight
    // only.
    m_fontText.CreateFontIndirect(&log);
    log.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&log);
    // The states follow an edit once it has ended, when the program falls idle.
    m_nIdleHook = AddIdleHook([this] {
        // The hook does nothing while the bar is hidden, and repaints only when UpdateItemStates
        // reports a change, so an idle program does not keep redrawing the bar.
        if (GetSafeHwnd() && IsWindowVisible() && UpdateItemStates()) Invalidate();
    });
    return TRUE;
}

void CWndExplorerBar::OnDestroy() {
    // The hook captured this object, so it must be gone before the window is. The value -1 stands
    // for no hook and keeps a second pass from removing it again.
    if (m_nIdleHook >= 0) RemoveIdleHook(m_nIdleHook);
    m_nIdleHook = -1;
    if (m_wndToolTip.GetSafeHwnd()) {
        m_wndToolTip.Pop();
        m_wndToolTip.DestroyWindow();
    }
    CWnd::OnDestroy();
}

BOOL CWndExplorerBar::PreTranslateMessage(MSG* pMsg) {
    // The tooltip sees mouse messages only through this relay, which comes before the base class
    // has a chance to consume the message.
    if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

CFont& CWndExplorerBar::BoldFont() { return m_fontBold; }

// Building --------------------------------------------------------------------------------------

BOOL CWndExplorerBar::BuildFromMenu(UINT menuId) {
    // Counts every rebuild, even one that fails below, so that UpdateItemStates can tell when the
    // groups were replaced while it was asking for states.
    ++m_nBuild;
    m_arrGroups.clear();
    // The hot pointers refer to objects the groups own, so they are dangling once the groups are
    // cleared and must be reset before anything paints or handles the mouse. If the menu then
    // fails to load, the bar stays empty.
    m_pHotItem = nullptr;
    m_pHotGroup = nullptr;
    CMenu menu;
    if (!menu.LoadMenu(menuId)) {
        if (GetSafeHwnd()) Invalidate();
        return FALSE;
    }
    m_nMenuId = menuId;
    // Each top-level popup becomes a group with the popup's caption as its title. The loop ends at
    // the first position that has no submenu.
    for (int p = 0; CMenu* popup = menu.GetSubMenu(p); ++p) {
        auto group = std::make_unique<CExplorerBarGroup>();
        menu.GetMenuString(static_cast<UINT>(p), group->m_strTitle, MF_BYPOSITION);
        for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
            CString text;
            popup->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            if (text.IsEmpty()) break;  // a separator ends the group
            auto item = std::make_unique<CExplorerBarItem>();
            item->m_strText = text;
            item->m_nCommand = static_cast<int>(popup->GetMenuItemID(i));
            // The tip is the string resource with the same id as the command; BuildTipText splits
            // it up later.
            item->m_strTip = LoadResString(static_cast<UINT>(item->m_nCommand));
            group->m_arrItems.push_back(std::move(item));
        }
        m_arrGroups.push_back(std::move(group));
    }
    menu.DestroyMenu();
    // The new entries get their enabled state before the first paint. The scroll position is reset
    // before the scroll bar is computed, since the old offset belonged to other content.
    UpdateItemStates();
    m_nScrollPos = 0;
    UpdateScrollBar();
    if (GetSafeHwnd()) Invalidate();
    return TRUE;
}

// Borrows the icons of a toolbar resource by loading it into a temporary toolbar that is never
// shown. Entries are matched to buttons by command id, so the groups must already be built; a
// later BuildFromMenu creates new entries that need this call again.
BOOL CWndExplorerBar::SetImagesFromToolBar(UINT toolBarId) {
    CToolBar bar;
    if (!bar.Create(this, WS_CHILD, 42) || !bar.LoadToolBar(toolBarId)) {
        if (bar.GetSafeHwnd()) bar.DestroyWindow();
        return FALSE;
    }
    CToolBarCtrl& ctrl = bar.GetToolBarCtrl();
    if (CImageList* images = ctrl.GetImageList()) {
        // The old list is released before the copy is created in the same object. The copy is
        // needed because the temporary toolbar is destroyed at the end of the method.
        m_imlImages.DeleteImageList();
        m_imlImages.Create(images);
    }
    for (auto& group : m_arrGroups)
        for (auto& item : group->m_arrItems)
            item->SetImageFromToolBar(static_cast<int>(ctrl.SendMessage(TB_GETBITMAP, static_cast<WPARAM>(item->m_nCommand), 0)));
    bar.DestroyWindow();
    if (GetSafeHwnd()) Invalidate();
    return TRUE;
}

BOOL CWndExplorerBar::SetStyle(int style) {
    m_nStyle = style;
    for (auto& group : m_arrGroups) {
        // Style 2 has no title button, as Layout gives it an empty rectangle, so a group left
        // collapsed could not be opened again by the user.
        if (style == 2 && group->m_bCollapsed) group->m_bCollapsed = 0;
        group->m_bMeasure = 1;
    }
    UpdateScrollBar();
    if (GetSafeHwnd()) Invalidate();
    return TRUE;
}

// Asks the main window's command route about every entry and applies the answers, returning TRUE
// when the bar needs repainting. Without a main window the states stay as they are.
BOOL CWndExplorerBar::UpdateItemStates() {
    CWnd* main = AfxGetMainWnd();
    if (!main) return FALSE;
    // Asking the route may rebuild the bar (the frame follows a changed tab then), so the commands
    // are asked about first and the answers applied only to the groups they were asked for.
    std::vector<UINT> commands;
    for (const auto& group : m_arrGroups)
        for (const auto& item : group->m_arrItems) commands.push_back(static_cast<UINT>(item->m_nCommand));
    const int build = m_nBuild;
    std::vector<BOOL> states;
    for (UINT command : commands) states.push_back(CCmdUIState::IsEnabled(main, command));
    // The groups were replaced during the questions, so the answers no longer line up with the
    // entries. TRUE makes the caller repaint the new content.
    if (build != m_nBuild) return TRUE;
    BOOL changed = FALSE;
    size_t k = 0;
    for (auto& group : m_arrGroups)
        for (auto& item : group->m_arrItems) {
            // Both walks visit groups and entries in the same order, so the running index k pairs
            // each answer with the entry it was asked for.
            const BOOL on = states[k++];
            if (item->SetEnabled(on)) {
                changed = TRUE;
                // An entry that has just been disabled must not stay hot, or it would keep its
                // cursor, tip and clicks until the mouse moved.
                if (!on && m_pHotItem == item.get()) {
                    item->OnMouseLeave(0, 0, 0, 0);
                    m_pHotItem = nullptr;
                }
            }
        }
    return changed;
}

// Layout and painting ---------------------------------------------------------------------------

int CWndExplorerBar::TitleHeight() const { return GetSystemMetrics(SM_CYCAPTION) + 2; }

// Computes the group's height only when m_bMeasure is set, and caches it. With a title of 25 and
// three entries of 20 the height is 85, or 25 when collapsed. Code that changes the collapsed
// state or the entries has to set the flag, or the old height stays in use.
void CWndExplorerBar::MeasureGroup(CExplorerBarGroup& group) {
    if (!group.m_bMeasure) return;
    int height = TitleHeight();
    if (!group.m_bCollapsed)
        for (auto& item : group.m_arrItems) height += item->GetHeight();
    group.m_nHeight = height;
    group.m_bMeasure = 0;
}

// The full height of all groups with a margin above, between and below them: groups of 85 and 25
// give 10 + 95 + 35 = 140. It matches the way Layout advances its top.
int CWndExplorerBar::GetContentHeight() {
    int height = kGroupMargin;
    for (auto& group : m_arrGroups) {
        MeasureGroup(*group);
        height += group->m_nHeight + kGroupMargin;
    }
    return height;
}

int CWndExplorerBar::LineHeight() const { return MulDiv(GetSystemMetrics(SM_CYMENU), 9, 8); }

// Tells the scroll bar the content and page size. The range is inclusive, hence the minus one:
// content of 500 in a client height of 300 gives the range 0 to 499 with page 300, so the last
// position is 200, the same limit ScrollTo applies.
void CWndExplorerBar::UpdateScrollBar() {
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, GetContentHeight() - 1),
                    static_cast<UINT>(std::max(0, static_cast<int>(client.Height()))), m_nScrollPos, 0};
    SetScrollInfo(SB_VERT, &info, TRUE);
    // Windows limits the position to the new range, so it is read back. Otherwise the bar could
    // stay scrolled past its end after a group collapses or the window grows.
    m_nScrollPos = GetScrollPos(SB_VERT);
}

// The one way in which the user's scrolling moves the content. Any position may be passed, as it
// is clamped here; returns FALSE when nothing moved, for example when everything fits.
BOOL CWndExplorerBar::ScrollTo(int position) {
    if (!GetSafeHwnd()) return FALSE;
    CRect client;
    GetClientRect(&client);
    position = std::clamp(position, 0, std::max(0, GetContentHeight() - static_cast<int>(client.Height())));
    if (position == m_nScrollPos) return FALSE;
    m_nScrollPos = position;
    SetScrollPos(SB_VERT, position);
    // What lay under the pointer has moved away.
    if (m_pHotItem) m_pHotItem->OnMouseLeave(0, 0, 0, 0);
    if (m_pHotGroup) m_pHotGroup->m_nFlags &= ~CExplorerBarGroup::kHot;
    m_pHotItem = nullptr;
    m_pHotGroup = nullptr;
    Invalidate();
    return TRUE;
}

void CWndExplorerBar::OnVScroll(UINT code, UINT, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // The thumb position is taken from here because the scroll message itself carries only 16 bits
    // of it.
    GetScrollInfo(SB_VERT, &info, SIF_ALL);
    int position = m_nScrollPos;
    switch (code) {
    case SB_LINEUP: position -= LineHeight(); break;
    case SB_LINEDOWN: position += LineHeight(); break;
    case SB_PAGEUP: position -= client.Height(); break;
    case SB_PAGEDOWN: position += client.Height(); break;
    case SB_TOP: position = 0; break;
    // Deliberately too far: ScrollTo brings it back to the last valid position.
    case SB_BOTTOM: position = GetContentHeight(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    default: return;
    }
    ScrollTo(position);
}

BOOL CWndExplorerBar::OnMouseWheel(UINT, short delta, CPoint) {
    // Three rows a notch, as lists scroll.
    ScrollTo(m_nScrollPos - MulDiv(delta, 3 * LineHeight(), WHEEL_DELTA));
    return TRUE;
}

void CWndExplorerBar::OnSize(UINT, int, int) {
    UpdateScrollBar();
    Invalidate();
}

// Places every title button and entry in client coordinates, shifted by the scroll position, and
// records which texts are cut off. It draws nothing; the device context is needed only to measure
// the texts, in the same font DrawGroup uses for them.
void CWndExplorerBar::Layout(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    const int left = kGroupMargin, right = client.Width() - kGroupMargin, cy = GetSystemMetrics(SM_CYCAPTION);
    int top = kGroupMargin - m_nScrollPos;
    CFont* old = dc.SelectObject(&m_fontText);
    for (auto& group : m_arrGroups) {
        MeasureGroup(*group);
        const int h = TitleHeight();
        // DrawGroup works the title's rectangle out of this one by undoing the offsets 2 and 5, so
        // both places have to change together. With a caption height of 23 the title is 25 high
        // and the button covers rows 2 to 23 of it.
        group->m_rcButton = m_nStyle == 2 ? CRect() : CRect(left, top + 2, right - 5, top + cy);
        int y = top + h;
        for (auto& item : group->m_arrItems) {
            const int rowHeight = item->GetHeight();
            CRect row(left + 1, y, right - 1, y + rowHeight);
            int textLeft = m_nStyle == 2 ? row.left + 20 : row.left + kGroupMargin + (item->m_nImage >= 0 ? 20 : 0);
            CRect text(textLeft, row.top, m_nStyle == 2 ? row.right : row.right - kGroupMargin, row.bottom);
            const int textRight = text.right;
            // Measuring overwrites the rectangle, which is why the right limit was saved before
            // and the top and bottom are put back to the full row afterwards.
            dc.DrawText(item->m_strText, &text, kTextFormat | DT_CALCRECT);
            item->m_bCut = text.right > textRight;
            text.right = std::min(static_cast<int>(text.right), textRight);  // longer texts end with an ellipsis
            text.top = row.top;
            text.bottom = row.bottom;
            // Outside style 2 the stored rectangle takes in the icon, so pointing at the icon
            // counts as pointing at the entry. In a row starting at 11 the text begins at 41 and
            // the rectangle at 21; DrawItem adds the 20 back.
            if (m_nStyle != 2 && item->m_nImage >= 0) text.left -= 20;
            // Entries of a collapsed group get an empty rectangle, so no position from before the
            // collapse lingers.
            item->m_rect = group->m_bCollapsed ? CRect() : text;
            if (!group->m_bCollapsed) y += rowHeight;
        }
        top += group->m_nHeight + kGroupMargin;
    }
    dc.SelectObject(old);
}

// Draws two stacked arrowheads, their tips three pixels apart, pointing up or down around the
// button's centre.
void CWndExplorerBar::DrawChevrons(CDC& dc, const CRect& button, bool up, COLORREF colour) {
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc.SelectObject(&pen);
    const int cx = button.CenterPoint().x, cy = button.CenterPoint().y;
    for (int apex : {0, 3}) {
        const int y = up ? cy - apex : cy + apex;
        const int dy = up ? 4 : -4;
        dc.MoveTo(cx - 4, y + dy);
        dc.LineTo(cx, y);
        // LineTo leaves out its end point, so the right arm aims one pixel further. From a tip at
        // (cx, y) the last pixel drawn is then 4 across and 4 down or up, mirroring the left arm.
        dc.LineTo(cx + 5, y + dy + (up ? 1 : -1));
    }
    dc.SelectObject(old);
}

// Draws one entry from the rectangle Layout stored. The row supplies what that rectangle lacks:
// the left edge for style 2 icons and the height for centring the 16-pixel icon. A disabled entry
// is grey even when it is hot.
void CWndExplorerBar::DrawItem(CDC& dc, CExplorerBarItem& item, const CRect& row, COLORREF back) {
    const bool hot = (item.m_nFlags & CExplorerBarItem::kHot) != 0;
    const bool disabled = (item.m_nFlags & CExplorerBarItem::kDisabled) != 0;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    COLORREF colour = m_nStyle == 2 ? TintColour(0.15, highlight) : hot ? highlight : TintColour(0.15, highlight);
    if (disabled) colour = GetSysColor(COLOR_GRAYTEXT);
    dc.SetTextColor(colour);
    dc.SetBkMode(TRANSPARENT);
    CRect text = item.m_rect;
    if (m_nStyle != 2 && item.m_nImage >= 0) text.left += 20;
    dc.DrawText(item.m_strText, &text, kTextFormat);
    // A one-pixel line under the text, drawn as a filled strip, marks the entry under the pointer
    // as a link.
    if (hot && !disabled) dc.FillSolidRect(CRect(text.left, text.bottom - 4, text.right, text.bottom - 3), colour);
    if (item.m_nImage >= 0) {
        const int x = m_nStyle == 2 ? row.left : text.left - 20;
        m_imlImages.SetBkColor(back);
        m_imlImages.Draw(&dc, item.m_nImage, CPoint(x, row.top + (row.Height() - 16) / 2),
                         hot && m_nStyle != 2 ? ILD_SELECTED : ILD_TRANSPARENT);
    }
}

// Draws the title and, unless collapsed, the body and entries of one group. Style 2 is a plain
// heading with a line, style 3 the classic button look, and other values get the coloured look.
// Layout must have run for the current size and scroll position.
void CWndExplorerBar::DrawGroup(CDC& dc, CExplorerBarGroup& group) {
    const int h = TitleHeight();
    const CRect title(group.m_rcButton.left, group.m_rcButton.top - 2, group.m_rcButton.right + 5, group.m_rcButton.top - 2 + h);
    CRect client;
    GetClientRect(&client);
    const int left = kGroupMargin, right = client.Width() - kGroupMargin, cy = GetSystemMetrics(SM_CYCAPTION);
    // Style 2 has no button rectangle to start from, so the top is derived from the first entry,
    // which Layout puts directly below the title.
    const int top = m_nStyle == 2 ? (group.m_arrItems.empty() ? 0 : group.m_arrItems.front()->m_rect.top - h) : title.top;
    const CRect titleRect(left, top, right, top + h);
    // The body starts one pixel inside the title, so that its frame joins the title without a gap.
    const CRect body(left, titleRect.bottom - 1, right, top + group.m_nHeight);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const bool hot = (group.m_nFlags & CExplorerBarGroup::kHot) != 0;
    COLORREF back = GetSysColor(COLOR_WINDOW);
    CFont* oldFont = dc.SelectObject(&m_fontBold);
    dc.SetBkMode(TRANSPARENT);
    CRect text = titleRect;
    if (m_nStyle == 2) {
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc.DrawText(group.m_strTitle, &text, kTextFormat);
        dc.FillSolidRect(CRect(left, titleRect.bottom - 1, right, titleRect.bottom), GetSysColor(COLOR_BTNFACE));
    } else {
        const CRect button(right - cy - 3, top + 2, right - 5, top + cy);
        const bool classic = m_nStyle == 3;
        if (classic) {
            dc.FillSolidRect(&titleRect, GetSysColor(COLOR_BTNFACE));
            dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
            text.DeflateRect(5, 0);
            if (hot) dc.Draw3dRect(&button, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
            DrawChevrons(dc, button, !group.m_bCollapsed, GetSysColor(COLOR_BTNTEXT));
            CBrush border(GetSysColor(COLOR_BTNFACE));
            if (!group.m_bCollapsed) {
                dc.FillSolidRect(&body, back);
                dc.FrameRect(&body, &border);
            }
        } else {
            // The coloured look: a title with rounded top corners over a tinted body.
            CBrush fill(highlight);
            CPen none(PS_NULL, 0, 0);
            CBrush* oldBrush = dc.SelectObject(&fill);
            CPen* oldPen = dc.SelectObject(&none);
            // The shape reaches 10 pixels below the title, where the area filled next covers its
            // lower round corners and leaves only the upper ones visible. With a null pen the
            // shape comes out a pixel smaller, hence the extra one at the right.
            dc.RoundRect(titleRect.left, titleRect.top, titleRect.right + 1, titleRect.bottom + 10, 10, 10);
            dc.SelectObject(oldBrush);
            dc.SelectObject(oldPen);
            back = TintColour(0.85, highlight);
            if (!group.m_bCollapsed) {
                dc.FillSolidRect(&body, back);
                CBrush border(highlight);
                dc.FrameRect(&body, &border);
            } else {
                dc.FillSolidRect(CRect(titleRect.left, titleRect.bottom, titleRect.right, titleRect.bottom + 10),
                                 GetSysColor(COLOR_WINDOW));
            }
            dc.SetTextColor(hot ? TintColour(0.85, highlight) : GetSysColor(COLOR_HIGHLIGHTTEXT));
            text.left += 15;
            text.right -= 5;
            const CRect ring(right - cy + 1, top + 4, right - 5, top + cy - 2);
            CPen ringPen(PS_SOLID, 1, TintColour(0.85, highlight));
            CBrush* hollow = dc.SelectObject(CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH))));
            oldPen = dc.SelectObject(&ringPen);
            dc.Ellipse(ring.left, ring.top, ring.right, ring.bottom);
            // The pen and brush are put back before the local objects are destroyed, since GDI
            // does not delete an object that is still selected.
            dc.SelectObject(oldPen);
            dc.SelectObject(hollow);
            DrawChevrons(dc, ring, !group.m_bCollapsed, hot ? TintColour(0.85, highlight) : GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        dc.DrawText(group.m_strTitle, &text, kTextFormat);
    }
    // The value returned here is ignored on purpose: oldFont already holds the caller's font,
    // which is restored at the end.
    dc.SelectObject(&m_fontText);
    if (!group.m_bCollapsed)
        for (auto& item : group.m_arrItems) {
            // Has to use the same side offsets as the row in Layout, or the style 2 icons drift
            // away from their texts.
            const CRect row(left + 1, item->m_rect.top, right - 1, item->m_rect.bottom);
            DrawItem(dc, *item, row, back);
        }
    dc.SelectObject(oldFont);
}

// Draws everything into a bitmap and copies it over in one step, which avoids flicker.
void CWndExplorerBar::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC dc;
    dc.CreateCompatibleDC(&paint);
    CBitmap buffer;
    // At least one pixel each way, so that a window shrunk to nothing still gets a valid bitmap.
    buffer.CreateCompatibleBitmap(&paint, std::max(1, client.Width()), std::max(1, client.Height()));
    CBitmap* old = dc.SelectObject(&buffer);
    // Visual styles are not available here, so the themed look draws as the coloured one.
    dc.FillSolidRect(&client, m_nStyle == 2 || m_nStyle == 3 ? GetSysColor(COLOR_WINDOW)
                                                             : TintColour(0.4, GetSysColor(COLOR_HIGHLIGHT)));
    // Must precede the drawing, and also refreshes the rectangles the mouse handlers test against
    // until the next paint.
    Layout(dc);
    for (auto& group : m_arrGroups) DrawGroup(dc, *group);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    dc.SelectObject(old);
}

// Mouse ------------------------------------------------------------------------------------------

void CWndExplorerBar::OnMouseMove(UINT, CPoint point) {
    // Finds the title button or the entry under the pointer; the search stops at the first match.
    // Style 2 titles and the entries of collapsed groups are passed over. The window is repainted
    // only when the hot group or entry changes, not on every move.
    CExplorerBarGroup* candidateGroup = nullptr;
    CExplorerBarItem* candidateItem = nullptr;
    for (auto& group : m_arrGroups) {
        if (m_nStyle != 2 && group->m_rcButton.PtInRect(point)) {
            candidateGroup = group.get();
            break;
        }
        if (group->m_bCollapsed) continue;
        for (auto& item : group->m_arrItems)
            if (item->HitTest(point.x, point.y)) {
                candidateItem = item.get();
                break;
            }
        if (candidateItem) break;
    }
    if (candidateGroup != m_pHotGroup) {
        if (m_pHotGroup) m_pHotGroup->m_nFlags &= ~CExplorerBarGroup::kHot;
        m_pHotGroup = candidateGroup;
        if (m_pHotGroup) m_pHotGroup->m_nFlags |= CExplorerBarGroup::kHot;
        Invalidate();
    } else if (candidateItem != m_pHotItem) {
        if (m_pHotItem) m_pHotItem->OnMouseLeave(point.x, point.y, 0, 0);
        m_pHotItem = candidateItem;
        if (m_pHotItem) m_pHotItem->OnMouseEnter(point.x, point.y, 0, 0);
        Invalidate();
    }
}

BOOL CWndExplorerBar::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    // The entry supplies its own cursor, while a group title shows the hand, and only inside the
    // client area so that the scroll bar keeps its arrow. Returning TRUE stops the base class from
    // setting the cursor again.
    if (m_pHotItem) {
        ::SetCursor(m_pHotItem->GetCursor());
        return TRUE;
    }
    if (m_pHotGroup && hitTest == HTCLIENT) {
        ::SetCursor(m_hHand);
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CWndExplorerBar::OnLButtonDown(UINT flags, CPoint point) {
    if (m_pHotGroup) {
        m_pHotGroup->m_bCollapsed = !m_pHotGroup->m_bCollapsed;
        // The cached height is wrong after the toggle, so the flag has to be set before
        // UpdateScrollBar asks for the content height.
        m_pHotGroup->m_bMeasure = 1;
        UpdateScrollBar();
        Invalidate();
    } else if (m_pHotItem) {
        m_pHotItem->OnButtonDown(point.x, point.y, flags, 0);
    }
}

void CWndExplorerBar::OnLButtonUp(UINT flags, CPoint point) {
    if (m_pHotItem) m_pHotItem->OnClick(point.x, point.y, flags, 0);
}

void CWndExplorerBar::OnRButtonDown(UINT, CPoint point) {
    // Without a successfully loaded menu there is nothing to offer. The point is converted because
    // ShowMenu and TrackPopupMenu work in screen coordinates.
    if (!m_nMenuId) return;
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowMenu(screen);
}

// The bar's commands as one menu, a separator between the groups.
void CWndExplorerBar::ShowMenu(CPoint screen) {
    CIconMenu menu;
    menu.CreatePopupMenu();
    CString previous;
    bool first = true;
    for (const auto& group : m_arrGroups)
        for (const auto& item : group->m_arrItems) {
            // Groups are told apart by title, so neighbours with equal titles share one section,
            // and a group without entries leaves no stray separator.
            if (!first && group->m_strTitle != previous) menu.AppendMenu(MF_SEPARATOR);
            menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(item->m_nCommand), item->m_strText);
            previous = group->m_strTitle;
            first = false;
        }
    // The id the bar was built from also names the toolbar that supplies the menu's images.
    menu.LoadToolBarImages(m_nMenuId);
    menu.ConvertToOwnerDraw(&menu);
    CWnd* main = AfxGetMainWnd();
    // Commands whose update handler disables them are shown grey and cannot be chosen.
    if (main) menu.UpdateCommandUI(&menu, main);
    // The main window owns the menu, so a chosen command travels its usual route; the bar itself
    // is the owner only when there is no main window.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, main ? main : this);
}

// Tooltip ----------------------------------------------------------------------------------------

CString CWndExplorerBar::BuildTipText(const CExplorerBarItem& item) const {
    CString tip = item.m_strTip;
    // A command's text is its prompt, then after a line break the short name that the entry
    // already shows.
    if (const int lineBreak = tip.Find(L'\n'); lineBreak >= 0) tip = tip.Left(lineBreak);
    // A # marks a tip that is followed by the help table. The prompt "Add a record#" with the
    // short name after a line break becomes "Add a record" plus the table. Only marks at the ends
    // are removed; one inside the text stays.
    const bool help = tip.Find(L'#') >= 0;
    if (help) tip.Trim(L"#");
    // An entry the bar cuts off is named whole above its tip.
    if (item.m_bCut) tip = tip.IsEmpty() ? item.m_strText : item.m_strText + L"<br>" + tip;
    CString html;
    // The image indexes here and in the table refer to the strip that Create loaded, so a change
    // in the order of its images has to be followed here.
    html.Format(L"<h1>%s </h1><ilst index=0 width=16 height=16>", tip.GetString());
    if (!help) return html;
    auto s = [](UINT id) { return LoadResString(id); };
    html += L"<br><br><table align=right><tr><td colspan=2>" + s(60946) + L"</td>" +
            L"</tr><tr><td colspan=2><hr color=blue></td></tr><tr><td><ilst index=1 width=16 height=16>" + L"</td><td>" +
            s(60947) + L"</td></tr><tr><td><ilst index=2 width=16 height=16></td><td>" + s(60536) + L"</td>" +
            L"</tr><tr><td><ilst index=3 width=16 height=16></td><td>" + s(60948) + L"</td></tr><tr><td>" +
            L"<ilst index=4 width=16 height=16></td><td>" + s(60949) + L"</td></tr><tr><td><ilst index=5 width=16 height=16>" +
            L"</td><td>" + s(60950) + L"</td></tr><tr><td><ilst index=6 width=16 height=16></td>" + L"<td>" + s(60951) +
            L"</td></tr><tr><td><ilst index=7 width=16 height=16></td><td>" + s(60952) +
            L"</td></tr><tr><td><ilst index=8 width=16 height=16></td><td>" + s(60953) + L"</td></tr>" +
            L"<tr><td colspan=2><br>" + s(60954) + L"</td></tr><tr><td colspan=2><hr color=blue></td></tr>" +
            L"<tr><td><ilst index=9 width=16 height=16></td><td>" + s(60955) + L"</td></tr>" +
            L"<tr><td><ilst index=10 width=16 height=16></td><td>" + s(60956) + L"</td></tr>" +
            L"<tr><td><ilst index=11 width=16 height=16></td><td>" + s(60957) + L"</td></tr></table>";
    return html;
}

// Supplies the tooltip's text at the moment it is about to show. Other notifications, and a null
// pointer, go to the base class.
BOOL CWndExplorerBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* nm = reinterpret_cast<NMHTMLTOOLTIP*>(lParam);
    if (!nm || nm->hdr.code != HTTN_NEEDTEXT) return CWnd::OnNotify(wParam, lParam, result);
    *result = 0;
    // The single tool keeps its text between requests, so it is emptied first; away from any entry
    // it stays empty and the previous entry's tip is not shown again.
    nm->pToolInfo->m_text.Empty();
    if (!m_pHotItem) return TRUE;
    nm->pToolInfo->m_transparency = 10;
    nm->pToolInfo->m_text = BuildTipText(*m_pHotItem);
    return TRUE;
}
