/*
 * Draws a strip of overlapping vertical tabs and lets the user pick one by click or menu. The
 * current tab is whichever stands first in m_tabs, so a tab's index changes with each choice while
 * its key stays the same. Layout works out caption size, scroll range and rectangles; painting and
 * the left-button and wheel handlers run it before they use them. A user's choice is posted to the
 * parent, whereas SelectTabByKey by itself tells nobody.
 */
#include "controls/vertical_tab_ctrl.h"

#include <algorithm>
#include <utility>

#include "controls/icon_menu.h"
#include "platform/core/colors.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/gdi_object.h"
#include "resource_ids.h"

IMPLEMENT_DYNAMIC(CMyVerticalTabCtrl, CWnd)

namespace {
// The menu's commands and the keys they choose, with the captions' strings.
struct MenuEntry {
    UINT text;
    UINT command;
    int key;
};
// The keys count up from 0 because AddTab numbers tabs in the order they are added; the two orders
// must agree.
constexpr MenuEntry kMenu[] = {
    {IDS_CONTACTS_CLASSES, ID_CONTACTS_SHOW_CLASSES, 0},     {IDS_CONTACTS_STAFF, ID_CONTACTS_SHOW_STAFF, 1},
    {IDS_CONTACTS_ASSISTANTS, ID_CONTACTS_SHOW_ASSISTANTS, 2}, {IDS_CONTACTS_ROOMS, ID_CONTACTS_SHOW_ROOMS, 3},
    {IDS_CONTACTS_EQUIPMENT, ID_CONTACTS_SHOW_EQUIPMENT, 4},   {IDS_CONTACTS_CHIME_SETS, ID_CONTACTS_SHOW_CHIME_SETS, 5},
};
// The angles are in tenths of a degree, so 900 turns the captions by 90 degrees to read upwards.
void CreateCaptionFont(CFont& font, int height) {
    font.CreateFont(height, 0, 900, 900, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, 5, 0x20, L"Tahoma");
}

int KeyOfCommand(UINT command) {
    for (const auto& entry : kMenu)
        if (entry.command == command) return entry.key;
    // Keys start at 0, so -1 matches no tab.
    return -1;
}
}  // namespace

BEGIN_MESSAGE_MAP(CMyVerticalTabCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND_RANGE(ID_CONTACTS_SHOW_CLASSES, ID_CONTACTS_SHOW_CHIME_SETS, &CMyVerticalTabCtrl::OnShowKey)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CONTACTS_SHOW_CLASSES, ID_CONTACTS_SHOW_CHIME_SETS, &CMyVerticalTabCtrl::OnUpdateShowKey)
END_MESSAGE_MAP()

CMyVerticalTabCtrl::CMyVerticalTabCtrl(CImageList* images) : m_images(images) {}

int CMyVerticalTabCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CreateCaptionFont(m_font, kCaptionHeight);
    return 0;
}

void CMyVerticalTabCtrl::AddTab(const CString& caption, int image, COLORREF fill, COLORREF border) {
    Tab tab;
    tab.caption = caption;
    tab.image = image;
    tab.fill = fill;
    tab.border = border;
    // The count before insertion is the key: the first tab gets 0, the next 1.
    tab.key = static_cast<int>(m_tabs.size());
    m_tabs.push_back(tab);
}

std::vector<int> CMyVerticalTabCtrl::GetKeys() const {
    std::vector<int> keys;
    for (const Tab& tab : m_tabs) keys.push_back(tab.key);
    return keys;
}

// The chosen tab changes places with the front one and the others are not sorted: keys 0, 1, 2, 3
// with 2 chosen become 2, 1, 0, 3. An unknown key leaves the order alone but still scrolls back to
// the top.
void CMyVerticalTabCtrl::SelectTabByKey(int key) {
    for (size_t i = m_tabs.size(); i-- > 0;) {
        if (m_tabs[i].key != key) continue;
        std::swap(m_tabs[i], m_tabs[0]);
        break;
    }
    m_nScroll = 0;
    if (m_hWnd) Invalidate();
}

void CMyVerticalTabCtrl::RecalcLayout() {
    if (!m_hWnd) return;
    CClientDC dc(this);
    Layout(dc);
}

void CMyVerticalTabCtrl::Layout(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    CFont* oldFont = dc.SelectObject(&m_font);
    // Each pass starts again from full size, so the captions grow back when the strip gets taller.
    m_nCaptionHeight = kCaptionHeight;
    int total = MeasureTabs(dc);
    // A strip too short for the captions at their size writes them smaller, as long as they read.
    for (int height = kCaptionHeight - 1; total > client.Height() && height >= kLeastCaptionHeight; --height) {
        // The smaller font is kept between passes and made anew only when another height is tried.
        if (m_nFitHeight != height) {
            m_fitFont.DeleteObject();
            CreateCaptionFont(m_fitFont, height);
            m_nFitHeight = height;
        }
        m_nCaptionHeight = height;
        dc.SelectObject(&m_fitFont);
        total = MeasureTabs(dc);
    }
    dc.SelectObject(oldFont);
    m_nTotal = total;
    // Still too short: the arrows take the foot of the strip and the tabs scroll above them.
    const bool scrolls = total > client.Height();
    // With a client height of 300 and arrows of, say, 16 each, 268 stay visible; tabs totalling
    // 400 then let m_nScroll run from 0 to 132.
    m_nVisible = scrolls ? std::max(0, client.Height() - 2 * kArrowHeight) : client.Height();
    m_nScroll = scrolls ? std::clamp(m_nScroll, 0, std::max(0, total - m_nVisible)) : 0;
    // Empty arrow rectangles also serve as the sign that nothing scrolls; OnPaint and OnMouseWheel
    // test for it.
    m_upArrow = scrolls ? CRect(client.left, m_nVisible, client.right, m_nVisible + kArrowHeight) : CRect();
    m_downArrow = scrolls ? CRect(client.left, m_nVisible + kArrowHeight, client.right, m_nVisible + 2 * kArrowHeight) : CRect();
    int top = client.top - m_nScroll;
    for (Tab& tab : m_tabs) {
        tab.rect = CRect(client.left, top, client.right, top + tab.length);
        top += tab.length;
    }
}

// Moves to the next or previous tab start, within the scroll range. With lengths 100, 120 and 90
// and 200 visible, the range ends at 110: forward goes 0, 100, 110, and back from 110 goes to 100.
// Returns false when already at the end.
bool CMyVerticalTabCtrl::ScrollByTab(bool forward) {
    const int last = std::max(0, m_nTotal - m_nVisible);
    int next = forward ? last : 0;
    int start = 0;
    for (const Tab& tab : m_tabs) {
        if (forward && start > m_nScroll) {
            next = std::min(start, last);
            break;
        }
        // There is no break here, so the last start before the current position wins, which is the
        // nearest one.
        if (!forward && start < m_nScroll) next = start;
        start += tab.length;
    }
    if (next == m_nScroll) return false;
    m_nScroll = next;
    Invalidate();
    return true;
}

void CMyVerticalTabCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Layout(dc);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNSHADOW));
    const int saved = dc.SaveDC();
    // Keeps the tabs from painting over the arrows at the foot.
    dc.IntersectClipRect(client.left, client.top, client.right, client.top + m_nVisible);
    CFont* oldFont = dc.SelectObject(&CaptionFont());
    const COLORREF firstBorder = m_tabs.empty() ? 0 : m_tabs.front().border;
    // Each shape runs from -100 down to its own tab's bottom, so the lowest must be painted first;
    // each later one covers all but the stretch that belongs to the tab below. The current tab
    // comes last and lies on top.
    for (size_t i = m_tabs.size(); i-- > 0;) {
        const Tab& tab = m_tabs[i];
        CPen pen(PS_SOLID, 5, i == 0 ? tab.border : tab.fill);
        CBrush brush(tab.fill);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        dc.RoundRect(client.left, -100, client.right, tab.rect.bottom, client.Width(), client.Width());
        dc.SelectObject(oldBrush);
        CPen line(PS_SOLID, 5, firstBorder);
        dc.SelectObject(&line);
        // The 5-pixel pen centred on 2 covers rows 0 to 4 of the unscrolled strip. It is drawn
        // again for each tab because the next shape paints over it.
        dc.MoveTo(client.left, 2 - m_nScroll);
        dc.LineTo(client.right - 1, 2 - m_nScroll);
        dc.SelectObject(oldPen);
        if (m_images) m_images->Draw(&dc, tab.image, CPoint(client.left + 7, tab.rect.bottom - 20), ILD_TRANSPARENT);
        CRect text = tab.rect;
        dc.SetTextColor(i == 0 ? RGB(0, 0, 0) : RGB(128, 128, 128));
        dc.DrawText(tab.caption, &text, DT_SINGLELINE | DT_BOTTOM);
    }
    dc.SelectObject(oldFont);
    // Lifts the clipping, without which the arrows below could not appear.
    dc.RestoreDC(saved);
    if (!m_upArrow.IsRectEmpty()) {
        CRect up = m_upArrow, down = m_downArrow;
        dc.DrawFrameControl(&up, DFC_SCROLL, DFCS_SCROLLUP | (m_nScroll == 0 ? DFCS_INACTIVE : 0));
        dc.DrawFrameControl(&down, DFC_SCROLL, DFCS_SCROLLDOWN | (m_nScroll >= m_nTotal - m_nVisible ? DFCS_INACTIVE : 0));
    }
}

int CMyVerticalTabCtrl::MeasureTabs(CDC& dc) {
    int total = 0;
    for (Tab& tab : m_tabs) {
        CRect measure(0, 0, 0, 0);
        dc.DrawText(tab.caption, &measure, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        // The captions are turned, so their text width is the tab's length down the strip; the
        // extra 40 leaves room for the image and gaps. A caption 60 wide gives 100.
        tab.length = measure.Width() + 40;
        total += tab.length;
    }
    return total;
}

void CMyVerticalTabCtrl::NotifyParent() {
    // Posted rather than sent, so the parent acts after the current handler has finished.
    if (CWnd* parent = GetParent(); parent && !m_tabs.empty())
        parent->PostMessage(kSelected, static_cast<WPARAM>(m_tabs.front().key), 0);
}

void CMyVerticalTabCtrl::OnLButtonDown(UINT flags, CPoint point) {
    // Brings the rectangles up to date, since tabs may have been added or swapped since the last
    // paint.
    RecalcLayout();
    if (m_upArrow.PtInRect(point) || m_downArrow.PtInRect(point)) {
        ScrollByTab(m_downArrow.PtInRect(point));
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    int hit = -1;
    // Tabs scrolled past the visible part still have rectangles under the arrows, so points down
    // there must not count.
    if (point.y < m_nVisible)
        for (size_t i = 0; i < m_tabs.size(); ++i)
            if (m_tabs[i].rect.PtInRect(point)) hit = static_cast<int>(i);
    // A click on the current tab (index 0) or on no tab changes nothing and posts nothing.
    if (hit > 0) {
        std::swap(m_tabs[hit], m_tabs[0]);
        // The tabs behind the front one go back to key order: keys 0, 1, 2, 3 with 2 clicked
        // become 2, 1, 0, 3 by the swap and 2, 0, 1, 3 here.
        std::sort(m_tabs.begin() + 1, m_tabs.end(), [](const Tab& a, const Tab& b) { return a.key < b.key; });
        m_nScroll = 0;
        Invalidate();
        NotifyParent();
    }
    CWnd::OnLButtonDown(flags, point);
}

BOOL CMyVerticalTabCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    RecalcLayout();
    // A negative delta, the wheel turned towards the user, goes forward; each message moves one
    // tab at most, however large the delta.
    if (!m_upArrow.IsRectEmpty()) ScrollByTab(delta < 0);
    return TRUE;
}

void CMyVerticalTabCtrl::OnRButtonDown(UINT, CPoint point) {
    CIconMenu menu;
    menu.CreatePopupMenu();
    for (const auto& entry : kMenu) {
        CString text;
        text.LoadString(entry.text);
        menu.AppendMenu(MF_STRING | MF_CHECKED, entry.command, text);
    }
    menu.LoadToolBarImages(IDR_VERTICAL_TAB_MENU);
    menu.ConvertToOwnerDraw(&menu);
    menu.UpdateCommandUI(&menu, this);
    // The click comes in client coordinates, but the menu is placed in screen coordinates.
    ClientToScreen(&point);
    menu.TrackPopupMenu(TPM_LEFTALIGN, point.x, point.y, this);
}

// Unlike a click, this posts to the parent even when the chosen tab was already in front.
void CMyVerticalTabCtrl::OnShowKey(UINT id) {
    SelectTabByKey(KeyOfCommand(id));
    NotifyParent();
}

void CMyVerticalTabCtrl::OnUpdateShowKey(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
    // With no tabs there is no front key to compare, so no entry is checked.
    cmdUI->SetCheck(!m_tabs.empty() && m_tabs.front().key == KeyOfCommand(cmdUI->m_nID));
}
