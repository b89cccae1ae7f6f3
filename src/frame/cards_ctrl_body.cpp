/*
 * Keeps the cards in title order, lays them out in columns, paints them and handles mouse, keys
 * and tooltips. Card coordinates are those of the whole content: painting subtracts m_nScroll from
 * x and hit testing adds it, while y never scrolls. m_nCurrent is an index into m_arrCards, but
 * m_arrSelection holds card ids. After a layout the pane tells its CCardsCtrl whether the cards
 * fit, and that control calls back for the scroll range. User moves of the current card are
 * reported to the control's owner.
 */
#include "frame/cards_ctrl_body.h"

#include <algorithm>
#include <iterator>

#include "controls/app_document.h"
#include "controls/fill_gradient_rect.h"
#include "frame/cards_ctrl.h"
#include "model/entity.h"
#include "model/schedule_data.h"
#include "platform/core/names_as_read.h"
#include "platform/core/window_styles.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/dc.h"
#include "platform/ui/icon.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_api.h"
#include "report_builders/week_grid.h"
#include "resource_ids.h"

namespace {
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kMargin = 5;
constexpr int kPictureSize = 256, kPictureShown = 224;
}  // namespace

// A card takes one line for its title plus one for each text line. With line height 16, three text
// lines, width 150 and clientBottom 100, the first card spans y 5 to 69; a second would end at
// 138, so it opens a column at x 155.
bool LayoutCardColumns(std::vector<std::unique_ptr<CContactCard>>& cards, int columnWidth, int lineHeight,
                       int clientBottom, int clientRight) {
    int x = kMargin, y = kMargin, column = 0, row = 0;
    bool fits = true;
    for (auto& card : cards) {
        const int height = (static_cast<int>(card->m_arrLines.size()) + 1) * lineHeight;
        card->m_nLeft = x;
        // The 14 pixels left free hold the gap and the divider before the next column.
        card->m_nRight = x + columnWidth - 14;
        card->m_nTop = y;
        card->m_nBottom = y + height;
        // The card moves once and is not tested again, so one taller than the client simply runs
        // past the bottom.
        if (card->m_nBottom > clientBottom) {
            // The card starts the next column, even when it is the first of this one.
            x += columnWidth;
            ++column;
            row = 0;
            card->m_nLeft = x;
            card->m_nRight = x + columnWidth - 14;
            card->m_nTop = kMargin;
            card->m_nBottom = kMargin + height;
        }
        card->m_nColumn = column;
        card->m_nRow = row;
        y = card->m_nBottom + kMargin;
        ++row;
        if (x + columnWidth > clientRight) fits = false;
    }
    return fits;
}

// Relies on the rows and columns set by LayoutCardColumns. When the neighbouring column has no
// such row, the search ends at the nearest card two columns away: with columns of 3, 2 and 3
// cards, going forward from index 2 leads to index 5. If nothing matches, the result is the last
// or the first card; an invalid current index comes back unchanged.
int NextCardInRow(const std::vector<std::unique_ptr<CContactCard>>& cards, int current, bool forward) {
    const int count = static_cast<int>(cards.size());
    if (count == 0 || current < 0 || current >= count) return current;
    const CContactCard& from = *cards[current];
    if (forward) {
        for (int i = current + 1; i < count; ++i)
            if (cards[i]->m_nRow == from.m_nRow || cards[i]->m_nColumn > from.m_nColumn + 1) return i;
        return count - 1;
    }
    for (int i = current - 1; i >= 0; --i)
        if (cards[i]->m_nRow == from.m_nRow || cards[i]->m_nColumn < from.m_nColumn - 1) return i;
    return 0;
}

BEGIN_MESSAGE_MAP(CCardsCtrlBody, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CCardsCtrlBody::CCardsCtrlBody() = default;
CCardsCtrlBody::~CCardsCtrlBody() = default;

CCardsCtrl* CCardsCtrlBody::Control() const {
    CWnd* owner = GetOwner();
    // The cast gives null when the owner is some other kind of window, so callers test the result.
    return dynamic_cast<CCardsCtrl*>(owner ? owner : GetParent());
}

int CCardsCtrlBody::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_imlImages.Create(IDB_ENTITY_TYPES, 16, 1, kMagenta);
    m_wndToolTip.Create(this, TRUE);
    m_wndToolTip.m_keepOnClick = TRUE;
    m_wndToolTip.m_notifyWindow = m_hWnd;
    CBitmap strip;
    // Detach gives up the bitmap handle, so strip's destructor does not delete the image the
    // drawer was given.
    if (strip.LoadBitmap(IDB_PANEL_IMAGES))
        m_wndToolTip.m_drawer.SetImageStrip(16, 16, static_cast<HBITMAP>(strip.Detach()), 23, kMagenta);
    CHtmlToolInfo tool;
    // One tool covers the whole pane; OnNotify works out which card the pointer is on.
    tool.m_rect = CRect(0, 0, 5000, 5000);
    tool.m_overrideMask = HTTO_STYLE;
    tool.m_styleBits = HTTS_SHOW_AGAIN | HTTS_NO_AUTOHIDE;
    m_wndToolTip.AddToolInfo(m_hWnd, tool);
    CClientDC dc(this);
    // 16 pixels at 96 DPI, 24 at 144.
    m_nLineHeight = dc.GetDeviceCaps(LOGPIXELSY) * 16 / 96;
    return 0;
}

void CCardsCtrlBody::OnDestroy() {
    if (m_wndToolTip.GetSafeHwnd()) {
        m_wndToolTip.Pop();
        m_wndToolTip.DestroyWindow();
    }
    CWnd::OnDestroy();
}

BOOL CCardsCtrlBody::PreTranslateMessage(MSG* pMsg) {
    // The tooltip window needs to see the pane's messages before they are dispatched to follow the
    // pointer.
    if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

// Cards and selection ----------------------------------------------------------------------------

void CCardsCtrlBody::RemoveAllCards() {
    // Selection, current index and scroll refer to the old cards, so they are reset together with
    // any drag state. A column width the user dragged is lost too.
    m_arrCards.clear();
    m_arrSelection.clear();
    m_nCurrent = m_nScroll = 0;
    m_bButtonDown = m_nCursorState = m_bDragging = 0;
    m_nColumnWidth = kInitialColumnWidth;
}

void CCardsCtrlBody::InsertCard(std::unique_ptr<CContactCard> card) {
    // The list must already be in this order. The card goes before the first title that is equal
    // or greater, so a new "Lee" lands ahead of an existing "Lee".
    const auto at = std::find_if(m_arrCards.begin(), m_arrCards.end(), [&](const auto& other) {
        return CompareNamesAsReadNoCase(other->m_strTitle.str(), card->m_strTitle.str()) >= 0;
    });
    m_arrCards.insert(at, std::move(card));
}

void CCardsCtrlBody::InsertCards(std::vector<std::unique_ptr<CContactCard>> cards) {
    auto before = [](const auto& a, const auto& b) {
        return CompareNamesAsReadNoCase(a->m_strTitle.str(), b->m_strTitle.str()) < 0;
    };
    // A later card goes before an earlier one of the same title, and before the cards there.
    std::reverse(cards.begin(), cards.end());
    // Stability keeps the reversed order among equal titles. New cards Lee 1 and Lee 2 merged with
    // an existing Lee 0 give Lee 2, Lee 1, Lee 0, since merge takes from its first range on a tie.
    std::stable_sort(cards.begin(), cards.end(), before);
    std::vector<std::unique_ptr<CContactCard>> merged;
    merged.reserve(cards.size() + m_arrCards.size());
    std::merge(std::make_move_iterator(cards.begin()), std::make_move_iterator(cards.end()),
               std::make_move_iterator(m_arrCards.begin()), std::make_move_iterator(m_arrCards.end()),
               std::back_inserter(merged), before);
    // The merge has moved the pointers out of m_arrCards, leaving nulls there until this
    // assignment.
    m_arrCards = std::move(merged);
}

// Yields the cards a command acts on: the selection, or the current card when nothing is selected.
// The list ends up empty if there are no cards.
void CCardsCtrlBody::GetSelectedIds(std::vector<int>& ids) const {
    if (!m_arrSelection.empty()) {
        ids = m_arrSelection;
        return;
    }
    ids.clear();
    if (m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_arrCards.size())) ids.push_back(m_arrCards[m_nCurrent]->m_nId);
}

void CCardsCtrlBody::SelectAll() {
    m_arrSelection.clear();
    for (const auto& card : m_arrCards) m_arrSelection.push_back(card->m_nId);
    // The check allows a call before the window exists.
    if (GetSafeHwnd()) Invalidate(FALSE);
}

void CCardsCtrlBody::ToggleSelection(int id) {
    const auto it = std::find(m_arrSelection.begin(), m_arrSelection.end(), id);
    if (it == m_arrSelection.end())
        m_arrSelection.push_back(id);
    else
        m_arrSelection.erase(it);
}

void CCardsCtrlBody::SelectIndex(int index) {
    if (m_arrCards.empty()) return;
    // Clamping lets callers step past either end: Up on the first card asks for -1 and stays at 0.
    m_nCurrent = std::clamp(index, 0, static_cast<int>(m_arrCards.size()) - 1);
    CRect client;
    GetClientRect(&client);
    const CContactCard& card = *m_arrCards[m_nCurrent];
    // The whole column must be in view. With scroll 0 and a client 400 wide, a card at 455 in a
    // 150 column ends at 605, so the scroll becomes 450, leaving the margin visible.
    if (card.m_nLeft - m_nScroll < client.left || card.m_nLeft + m_nColumnWidth - m_nScroll > client.right) {
        m_nScroll = std::max(0, card.m_nLeft - kMargin);
        // The overflow handler copies m_nScroll into the bar, so the thumb follows.
        if (CCardsCtrl* control = Control()) control->SendMessage(CCardsCtrl::kCardsOverflow, 0, 0);
    }
    Invalidate(FALSE);
}

BOOL CCardsCtrlBody::SelectByLetter(wchar_t letter) {
    CString text;
    text.Format(L"%c", letter);
    for (int i = 0; i < static_cast<int>(m_arrCards.size()); ++i) {
        const CString& title = m_arrCards[i]->m_strTitle;
        // Takes the first title at or after the letter, not just one that starts with it: D with
        // only Adams and Evans selects Evans. With no such title the current card stays.
        if (!title.IsEmpty() && title.CompareNoCase(text) >= 0) {
            SelectIndex(i);
            return TRUE;
        }
    }
    return FALSE;
}

void CCardsCtrlBody::NotifyCurrent(BOOL added) {
    CCardsCtrl* control = Control();
    if (!control) return;
    // The index travels in wParam and the added flag in lParam, straight to the control's owner.
    if (CWnd* owner = control->Owner()) owner->SendNotifyMessage(CCardsCtrl::kCurrentChanged, m_nCurrent, added);
}

// Layout -----------------------------------------------------------------------------------------

void CCardsCtrlBody::LayoutCards() {
    CRect client;
    GetClientRect(&client);
    const bool fits = LayoutCardColumns(m_arrCards, m_nColumnWidth, m_nLineHeight, client.bottom, client.right);
    CCardsCtrl* control = Control();
    if (!fits) {
        // SendMessage returns only after the control has read the new range through
        // GetScrollRange, so the cards must be laid out first.
        if (control) control->SendMessage(CCardsCtrl::kCardsOverflow, 0, 0);
    } else {
        if (control) control->SendMessage(CCardsCtrl::kCardsFit, 0, 0);
        // The bar is now disabled, so a leftover offset could not be scrolled back by the user.
        if (m_nScroll > 0) m_nScroll = 0;
    }
}

void CCardsCtrlBody::GetScrollRange(int& minimum, int& maximum, int& page) const {
    CRect client;
    GetClientRect(&client);
    minimum = 0;
    // The last card is always in the last column, so its left edge plus one column width is the
    // end of the content.
    maximum = m_arrCards.empty() ? 0 : m_arrCards.back()->m_nLeft + m_nColumnWidth;
    page = client.Width();
}

void CCardsCtrlBody::OnSize(UINT, int cx, int) {
    if (cx == 0 || m_arrCards.empty()) return;
    LayoutCards();
    // Brings the current card's column to the left edge: a card at 305 gives scroll 300.
    if (m_nCurrent < static_cast<int>(m_arrCards.size())) m_nScroll = std::max(0, m_arrCards[m_nCurrent]->m_nLeft - kMargin);
    Invalidate(FALSE);
}

int CCardsCtrlBody::HitTest(CPoint client) const {
    const int x = client.x + m_nScroll;
    for (int i = 0; i < static_cast<int>(m_arrCards.size()); ++i) {
        const CContactCard& card = *m_arrCards[i];
        // The 5 pixels below a card count as part of it, right up to the next card's top. The gap
        // between columns belongs to no card.
        if (x >= card.m_nLeft && x < card.m_nRight && client.y >= card.m_nTop && client.y < card.m_nBottom + 5) return i;
    }
    return -1;
}

// Painting ---------------------------------------------------------------------------------------

void CCardsCtrlBody::DrawBackgroundBitmap(CDC& dc, const CRect& client) {
    CBitmap picture;
    if (!picture.LoadBitmap(m_nBackground)) return;
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* old = source.SelectObject(&picture);
    // A constant alpha of 96 out of 255 lets the picture through at about 38 percent.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 96, 0};
    // The picture starts 224 pixels from the right and bottom edges but is 256 in size, so its
    // last 32 pixels each way are clipped.
    dc.AlphaBlend(client.right - kPictureShown, client.bottom - kPictureShown, kPictureSize, kPictureSize, &source, 0, 0,
                  kPictureSize, kPictureSize, blend);
    source.SelectObject(old);
}

void CCardsCtrlBody::DrawCard(CDC& dc, const CContactCard& card, const CRect&) {
    // The current card is recognised by address. OnPaint has already reset an m_nCurrent past the
    // end, which this lookup depends on.
    const int index = static_cast<int>(&card == m_arrCards[m_nCurrent].get() ? m_nCurrent : -1);
    const bool current = index >= 0;
    // The cards the commands act on are shown so: the selected ones, else the current one. A
    // current card left out of the selection keeps only its dark frame.
    const bool selected = std::find(m_arrSelection.begin(), m_arrSelection.end(), card.m_nId) != m_arrSelection.end();
    const bool actedOn = selected || (current && m_arrSelection.empty());
    CRect rect(card.m_nLeft - m_nScroll, card.m_nTop, card.m_nRight - m_nScroll, card.m_nBottom);
    CRect frame = rect;
    // The frame lies one pixel outside the card, so the fill that follows does not cover it.
    frame.InflateRect(1, 1);
    if (current)
        dc.Draw3dRect(&frame, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DDKSHADOW));
    else
        dc.Draw3dRect(&frame, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DDKSHADOW));
    dc.FillSolidRect(&rect, current && actedOn ? RGB(255, 255, 196) : selected ? RGB(196, 255, 196) : RGB(250, 252, 254));
    dc.SetTextColor(card.m_bEnabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    const int lh = m_nLineHeight;
    CRect title(rect.left + 1, rect.top + 1, rect.right - 1, rect.top + lh - 1);
    COLORREF top = RGB(245, 250, 254), bottom = RGB(215, 231, 251);
    // A grey card (a default chime set, someone unavailable) still shows when it is acted on.
    if (card.m_bGrey) top = RGB(224, 224, 224), bottom = RGB(248, 248, 248);
    // The order of these tests sets the priority: selected overrides grey, and the current card
    // overrides both.
    if (selected) top = RGB(196, 255, 196), bottom = RGB(128, 255, 128);
    if (current && actedOn) top = RGB(255, 249, 189), bottom = RGB(245, 228, 156);
    FillGradientRect(&dc, title, top, bottom, 1);
    dc.SetBkMode(TRANSPARENT);
    CRect titleText = title;
    dc.DrawText(card.m_strTitle, &titleText, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    m_imlImages.Draw(&dc, card.m_nKind, CPoint(title.left, title.top), ILD_TRANSPARENT);
    CRect line = title;
    for (const CString& text : card.m_arrLines) {
        line.OffsetRect(0, lh);
        // The first character of a line is a label number counted from 1, and the rest is the
        // value: code 3 uses m_arrLabels[2]. A line with an unknown label is not drawn but still
        // takes up its row.
        const int label = static_cast<int>(text[0]) - 1;
        if (label < 0 || label >= static_cast<int>(m_arrLabels.size())) continue;
        const CString caption = m_arrLabels[label] + L": ";
        const CString value = text.Mid(1);
        const CSize labelSize = dc.GetTextExtent(caption);
        const CSize valueSize = dc.GetTextExtent(value);
        CRect r = line;
        r.DeflateRect(3, 0);
        // A 150 column leaves 128 pixels here. A caption of 40 leaves 88, so a value of 80 fits
        // beside it, while one of 100 is drawn alone and may end in an ellipsis.
        if (r.right - (r.left + labelSize.cx) >= valueSize.cx) {
            dc.DrawText(caption, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            dc.DrawText(value, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        } else {
            dc.DrawText(value, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
}

void CCardsCtrlBody::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC dc;
    dc.CreateCompatibleDC(&paint);
    CBitmap buffer;
    // The bitmap is made from the paint DC because a new memory DC holds a monochrome bitmap, and
    // a buffer compatible with that would lose the colours.
    buffer.CreateCompatibleBitmap(&paint, std::max(1, client.Width()), std::max(1, client.Height()));
    CBitmap* oldBitmap = dc.SelectObject(&buffer);
    CCardsCtrl* control = Control();
    CFont* oldFont = control && control->m_font.GetSafeHandle() ? dc.SelectObject(&control->m_font) : nullptr;
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    DrawBackgroundBitmap(dc, client);
    if (!m_arrCards.empty() && !m_arrCards.front()->IsLaidOut()) LayoutCards();
    // DrawCard indexes the list with m_nCurrent, so it must be in range before the loop.
    if (m_nCurrent >= static_cast<int>(m_arrCards.size())) m_nCurrent = 0;
    for (const auto& card : m_arrCards) {
        if (card->m_nRight <= m_nScroll && card->m_nLeft + client.Width() <= m_nScroll) continue;
        if (card->m_nLeft - m_nScroll > client.right) continue;
        // The top card of each column but the first draws the divider to its left. For a column at
        // 155 the bar covers content x 146 to 149.
        if (card->m_nTop == kMargin && card->m_nLeft > m_nColumnWidth)
            dc.FillSolidRect(CRect(card->m_nLeft - m_nScroll - 9, kMargin, card->m_nLeft - m_nScroll - 5, client.bottom),
                             GetSysColor(COLOR_BTNFACE));
        DrawCard(dc, *card, client);
    }
    // Everything appears in one copy, which together with the suppressed background erase avoids
    // flicker.
    paint.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    if (oldFont) dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
}

// Mouse ------------------------------------------------------------------------------------------

void CCardsCtrlBody::OnLButtonDown(UINT flags, CPoint point) {
    m_bButtonDown = 1;
    SetFocus();
    const bool adding = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
    // A plain press drops the selection wherever it lands, even on a divider or empty space.
    if (!adding) m_arrSelection.clear();
    // OnMouseMove sets state 2 while the pointer is over a divider, so this press starts a resize
    // instead of picking a card.
    if (m_nCursorState == 2) {
        m_bDragging = 1;
        m_nDragStartX = point.x;
        // -1 means no line has been drawn yet; InvertDivider ignores negative positions.
        m_nLastX = -1;
        // Capture keeps the moves and the release coming when the pointer leaves the pane.
        SetCapture();
        return;
    }
    const int hit = HitTest(point);
    if (hit < 0) {
        Invalidate(FALSE);
        return;
    }
    m_nCurrent = hit;
    // After a plain press the list is empty, so this always adds the card. With Shift or Ctrl a
    // second click on the same card takes it out again.
    ToggleSelection(m_arrCards[hit]->m_nId);
    Invalidate(FALSE);
    // Paints at once, before the owner is told and starts its own work.
    UpdateWindow();
    NotifyCurrent(adding ? 1 : 0);
}

void CCardsCtrlBody::OnLButtonDblClk(UINT, CPoint) {
    if (CCardsCtrl* control = Control()) control->SendMessage(CCardsCtrl::kDoubleClicked, 0, 0);
}

void CCardsCtrlBody::InvertDivider(int x) {
    if (x < 0) return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Inverting the same pixels twice restores them, so a second call with the same x removes the
    // line.
    dc.PatBlt(x, client.top + kMargin, 2, client.Height() - kMargin, DSTINVERT);
}

void CCardsCtrlBody::OnMouseMove(UINT, CPoint point) {
    if (m_arrCards.empty()) return;
    const int x = point.x + m_nScroll;
    if (!m_bDragging) {
        // Dividers sit at multiples of the column width. At 150, remainders 149, 0 and 1 count as
        // a hit. The width must never be 0 here, which kMinColumnWidth ensures after a drag.
        const int inColumn = x % m_nColumnWidth;
        if (inColumn < 2 || inColumn > m_nColumnWidth - 2) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
            m_nCursorState = 2;
        } else if (!m_bButtonDown && m_nCursorState == 2) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            m_nCursorState = 0;
        }
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        // The old line is removed before the new one is drawn, and m_nLastX remembers where to
        // remove it next time.
        InvertDivider(m_nLastX);
        InvertDivider(point.x);
        m_nLastX = point.x;
    }
    m_nLastY = point.y;
}

void CCardsCtrlBody::OnLButtonUp(UINT, CPoint point) {
    m_bButtonDown = 0;
    if (!m_bDragging) return;
    m_bDragging = 0;
    if (GetCapture() == this) ReleaseCapture();
    // The distance dragged applies to every column, whichever divider was used. From 150, a drag
    // of 30 to the right gives 180, and one of 200 to the left is held at 40.
    m_nColumnWidth = std::max(kMinColumnWidth, m_nColumnWidth + (point.x - m_nDragStartX));
    // Until the next mouse move finds a divider again, a press selects a card.
    m_nCursorState = 0;
    LayoutCards();
    Invalidate(FALSE);
}

// Keys -------------------------------------------------------------------------------------------

void CCardsCtrlBody::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (!GetParent()) return;
    int index = m_nCurrent;
    const int count = static_cast<int>(m_arrCards.size());
    switch (key) {
    case VK_TAB:
        // The control hands the focus back to the pane in its OnSetFocus. The index is unchanged,
        // so the current card is just brought into view and reported again.
        if (CCardsCtrl* control = Control()) control->SetFocus();
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (count == 0) return;
        // The next column lies to the right on a left-to-right screen, to the left otherwise.
        index = NextCardInRow(m_arrCards, m_nCurrent, (key == VK_RIGHT) != (m_bRightToLeft != FALSE));
        break;
    // Up and Down follow list order, so they run on from one column into the next. A held key
    // moves by its repeat count, at least 1, and SelectIndex clamps the result.
    case VK_UP: index = m_nCurrent - static_cast<int>(std::max(1u, repeat)); break;
    case VK_DOWN: index = m_nCurrent + static_cast<int>(std::max(1u, repeat)); break;
    default: CWnd::OnKeyDown(key, repeat, flags); return;
    }
    if (count == 0) return;
    // The keys move only the current card and leave m_arrSelection as it is.
    SelectIndex(index);
    NotifyCurrent(0);
}

// Tooltip ----------------------------------------------------------------------------------------

BOOL CCardsCtrlBody::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* nm = reinterpret_cast<NMHTMLTOOLTIP*>(lParam);
    if (!nm || nm->hdr.code != HTTN_NEEDTEXT) return CWnd::OnNotify(wParam, lParam, result);
    *result = 0;
    // The text is cleared first, so each early return below leaves the tooltip without text.
    nm->pToolInfo->m_text.Empty();
    CCardsCtrl* control = Control();
    const CScheduleData* data = GetAppDocument();
    if (!control || !control->m_bToolTips || !data || !data->Settings().GetContactsTooltips()) return TRUE;
    CWaitCursor wait;
    // The point arrives in screen coordinates, while HitTest expects client ones.
    CPoint point = nm->pParam ? *static_cast<POINT*>(nm->pParam) : CPoint(0, 0);
    ScreenToClient(&point);
    const int hit = HitTest(point);
    if (hit < 0) return TRUE;
    // The card holds just an id, so the entity is looked up afresh; one that is gone or has no
    // activity gets no tooltip text.
    const auto entity = data->FindEntity(m_arrCards[hit]->m_nId);
    if (entity == data->m_arrEntities.end() || entity->HasNoActivity(*data)) return TRUE;
    nm->pToolInfo->m_text = BuildWeekGrid(*data, entity->m_nId, true);
    return TRUE;
}
