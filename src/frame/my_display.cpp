/*
 * Places a page's main control and its entity board side by side and keeps the board in step with
 * the document. The board's m_mode steers this: LayoutPanes shows the board while it is not 0, and
 * FillByMode picks the fill function that a derived page overrides. The refresh paths differ in
 * how they treat the pin, and closing goes through OnCloseBoard. Dragging changes m_nSplit, which
 * the next LayoutPanes reads and may reset.
 */
#include "frame/my_display.h"

#include "frame/my_view.h"
#include "platform/core/window_styles.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/icon.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_api.h"
#include "resource_ids.h"

BEGIN_MESSAGE_MAP(CMyDisplay, CFramePage)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(CWndBoard::kClosed, &CMyDisplay::OnCloseBoard)
END_MESSAGE_MAP()

CMyDisplay::CMyDisplay() = default;
CMyDisplay::~CMyDisplay() = default;

int CMyDisplay::OnCreate(LPCREATESTRUCT cs) {
    if (CFramePage::OnCreate(cs) == -1) return -1;
    // Returning -1 makes the creation of the page fail, so a page without its board is not left
    // standing.
    if (!m_wndBoard.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kBoardId)) return -1;
    m_wndBoard.SetOwner(this);
    m_wndBoard.m_showPinButton = 1;
    m_wndBoard.ShowWindow(SW_HIDE);
    CBitmap strip;
    // Magenta pixels of the strip become transparent. If the list or the strip fails, only the row
    // images are lost and creation goes on.
    if (m_imlImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 23, 1) && strip.LoadBitmap(IDB_PANEL_IMAGES))
        m_imlImages.Add(&strip, RGB(255, 0, 255));
    m_wndBoard.m_list.SetImageList(&m_imlImages, LVSIL_SMALL);
    m_hSplitCursor = AfxGetApp() ? AfxGetApp()->LoadCursor(IDCUR_SPLIT_VERT) : nullptr;
    return 0;
}

void CMyDisplay::OnSize(UINT, int, int) { LayoutPanes(); }

void CMyDisplay::LayoutPanes() {
    CWnd* main = GetMainWnd();
    if (!main || !main->GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    const CPageSplit split = ComputePageSplit(client.left, client.Width(), m_nSplit);
    // The corrected offset is stored, so a split reset in a small window does not come back when
    // the window grows again.
    m_nSplit = split.split;
    const int sx = split.divider;
    if (m_wndBoard.m_mode != 0) {
        CRect rect(client.left, client.top, sx, client.bottom);
        // LayoutClient takes the rectangle by reference, so a derived page can reserve room before
        // the main control is moved into what is left.
        LayoutClient(rect);
        main->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
        m_wndBoard.ShowWindow(SW_SHOW);
        m_wndBoard.MoveWindow(sx + 4, client.top, client.right - (sx + 4), client.Height());
        m_wndBoard.m_list.SetColumnWidth(0, client.right - (sx + 4));
    } else {
        CRect rect = client;
        LayoutClient(rect);
        main->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
        m_wndBoard.ShowWindow(SW_HIDE);
    }
    // MoveWindow sends no WM_SIZE when the size is unchanged, so the control is told explicitly to
    // arrange itself again.
    main->SendMessage(WM_SIZE, 0, 0);
}

void CMyDisplay::FillByMode() {
    if (m_wndBoard.m_mode == 1) FillBoard();
    if (m_wndBoard.m_mode == 3) FillBoardByKind();
}

void CMyDisplay::Refresh() {
    CWaitCursor wait;
    // The pin is put back after the fill, so a refresh cannot change the user's choice.
    const int pinned = m_wndBoard.m_pinned;
    FillByMode();
    m_wndBoard.m_pinned = pinned;
    LayoutPanes();
}

void CMyDisplay::UpdateBoard() {
    if (m_wndBoard.m_pinned && m_wndBoard.m_mode != 0) {
        FillByMode();
        return;
    }
    m_wndBoard.m_mode = 0;
    LayoutPanes();
}

void CMyDisplay::ForgetDocument() {
    if (!m_wndBoard.m_pinned && m_wndBoard.m_mode != 0) OnCloseBoard(0, 0);
    m_wndBoard.m_groups.clear();
    m_wndBoard.m_items.clear();
    // Emptying the list is no choice of the user's: the owner is not told of changed ticks.
    m_wndBoard.m_ready = 0;
    if (m_wndBoard.m_list.GetSafeHwnd()) m_wndBoard.m_list.DeleteAllItems();
    m_wndBoard.m_ready = 1;
}

void CMyDisplay::RefillBoard() {
    if (m_wndBoard.m_mode == 0) return;
    const int pinned = m_wndBoard.m_pinned;
    FillByMode();
    m_wndBoard.m_pinned = pinned;
}

LRESULT CMyDisplay::OnCloseBoard(WPARAM, LPARAM) {
    if (CWnd* main = GetMainWnd()) main->SendMessage(kPanelMode, 0, 0);
    // Pin and mode are cleared before UpdateBoard, which would otherwise refill a pinned board
    // instead of closing it.
    m_wndBoard.m_pinned = 0;
    m_wndBoard.m_mode = 0;
    m_wndBoard.m_options = 0;
    UpdateBoard();
    LayoutPanes();
    return 0;
}

// Split dragging: as on the side-panel pages, but only below the top 30 pixels.

void CMyDisplay::OnLButtonDown(UINT, CPoint point) {
    // The top 30 pixels start no drag. Button-up has no such limit, so a drag can end there.
    if (m_bDragging || point.y <= 30) return;
    if (m_hSplitCursor) ::SetCursor(m_hSplitCursor);
    m_ptDragStart = point;
    m_bDragging = 1;
    m_nLastLine = -1;
    // With the capture, moves and the button-up reach the page even when the pointer is over a
    // child or outside.
    SetCapture();
}

void CMyDisplay::OnMouseMove(UINT, CPoint point) {
    if (m_hSplitCursor) ::SetCursor(m_hSplitCursor);
    if (m_bDragging && point.y > 30) TrackPageSplit(*this, point.x, 20, m_nSplit, m_nLastLine);
}

void CMyDisplay::OnLButtonUp(UINT, CPoint point) {
    if (!m_bDragging) return;
    m_bDragging = 0;
    EndPageSplit(*this, point.x, m_nSplit);
    m_nLastLine = -1;
    if (GetCapture() == this) ReleaseCapture();
    LayoutPanes();
}
