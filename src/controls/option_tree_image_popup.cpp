/*
 * Shows a grid of images in a popup window and sends the selected index to a notify window. The
 * constructor creates the window, lays out the cells and takes the mouse capture and the focus.
 * The mouse and key handlers then change m_nSelected, which painting, hit testing and reporting
 * share. Report sends the index while the popup lives, and Close destroys the window, which brings
 * the last report and the end of the object.
 */
#include "controls/option_tree_image_popup.h"

#include "controls/option_tree.h"
#include "platform/core/colors.h"
#include "platform/core/load_res_string.h"
#include "platform/core/virtual_keys.h"
#include "controls/buffered_paint_dc.h"
#include "platform/ui/image_list.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_class.h"
#include "resource_ids.h"

BEGIN_MESSAGE_MAP(COptionTreeImagePopup, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COptionTreeImagePopup::COptionTreeImagePopup(int x, int y, int imageWidth, int imageHeight, int columns,
                                             CImageList* pImages, COptionTree* pTree, const std::vector<CString>& tips,
                                             int selected, CWnd* pNotifyWnd)
    : m_tips(tips), m_pointer(x, y), m_pTree(pTree), m_pImages(pImages), m_pNotifyWnd(pNotifyWnd),
      m_nImageWidth(imageWidth), m_nImageHeight(imageHeight), m_nColumns(columns > 0 ? columns : 3),
      m_nSelected(selected), m_nInitial(selected) {
    // 1. and 2. The window, shown without activation.
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CreateEx(0, cls, L"", WS_POPUP | WS_VISIBLE, x, y, 100, 100, pNotifyWnd ? pNotifyWnd->m_hWnd : nullptr,
                  nullptr))
        return;
    ShowWindow(SW_SHOWNA);
    // 3. Size.
    const int n = ImageCount();
    // Rounds up, so 7 images in 3 columns give (7 + 2) / 3 = 3 rows. Without images the grid gets
    // as many rows as columns, which leaves room for the message that OnPaint writes.
    m_nRows = n == 0 ? m_nColumns : (n + m_nColumns - 1) / m_nColumns;
    MoveWindow(x, y, m_nColumns * (imageWidth + 10) + 10, m_nRows * (imageHeight + 10) + 10);
    // 4. Cells, row by row.
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c) {
            const int left = 10 + c * (imageWidth + 10), top = 10 + r * (imageHeight + 10);
            // The whole grid is filled, so there can be more cells than images (9 cells for 7
            // images); loops over the cells therefore stop at the image count too.
            m_cells.emplace_back(left, top, left + imageWidth, top + imageHeight);
        }
    // 5. Tips.
    m_toolTip.Create(this);
    for (int i = 0; i < n && i < static_cast<int>(m_tips.size()); ++i) m_toolTip.AddTool(this, m_tips[static_cast<size_t>(i)], &m_cells[static_cast<size_t>(i)], 1);
    m_toolTip.Activate(TRUE);
    // 6. Hold the mouse.
    SetCapture();
    // The keyboard works the popup: it takes the focus (the cell it came from does not commit
    // on that loss, only on the popup's answer).
    SetFocus();
}

int COptionTreeImagePopup::ImageCount() const { return m_pImages ? m_pImages->GetImageCount() : 0; }

// The selected cell also counts with the 3 pixel frame drawn around it: a 16 pixel wide first cell
// spans 10 to 26, and 7 to 29 when selected. The 10 pixel gaps keep the widened cell clear of its
// neighbours.
int COptionTreeImagePopup::ImageAt(CPoint point) const {
    for (int i = 0; i < ImageCount() && i < static_cast<int>(m_cells.size()); ++i) {
        CRect cell = m_cells[static_cast<size_t>(i)];
        if (i == m_nSelected) cell.InflateRect(3, 3);
        if (cell.PtInRect(point)) return i;
    }
    return -1;
}

// SendMessage returns only after the notify window has handled the index. A notify window that no
// longer exists is passed over.
void COptionTreeImagePopup::Report(bool final) {
    if (m_pNotifyWnd && ::IsWindow(m_pNotifyWnd->m_hWnd))
        m_pNotifyWnd->SendMessage(OT_IMAGE_SELCHANGE, final ? 1 : 0, m_nSelected);
}

// DestroyWindow runs OnDestroy and PostNcDestroy before it returns, and the latter deletes this
// object, so callers must return without touching a member afterwards.
void COptionTreeImagePopup::Close() {
    if (GetCapture() == this) ::ReleaseCapture();
    DestroyWindow();
}

BOOL COptionTreeImagePopup::OnEraseBkgnd(CDC*) { return TRUE; }

void COptionTreeImagePopup::OnPaint() {
    CBufferedPaintDC dc(this);
    CRect client = dc.Client();
    if (!m_pTree) return;
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    const int n = ImageCount();
    for (int i = 0; i < n && i < static_cast<int>(m_cells.size()); ++i) {
        CRect frame = m_cells[static_cast<size_t>(i)];
        frame.InflateRect(3, 3);
        // The pointer's raised frame goes before the selected look when both fall on the same
        // cell.
        if (m_cells[static_cast<size_t>(i)].PtInRect(m_pointer)) {
            dc.DrawEdge(&frame, BDR_RAISEDINNER, BF_RECT);
        } else if (i == m_nSelected) {
            static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
            CBitmap bits;
            bits.CreateBitmap(8, 8, 1, 1, pattern);
            CBrush halftone(&bits);
            // A monochrome pattern brush takes its two colours from the text and background
            // colours of the device context, so both are set before the fill.
            dc.SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
            dc.SetBkColor(::GetSysColor(COLOR_BTNFACE));
            dc.FillRect(&frame, &halftone);
            dc.DrawEdge(&frame, BDR_SUNKENOUTER, BF_RECT);
        }
        // m_pImages is not null here, because ImageCount gives 0 without a list and the loop does
        // not run.
        m_pImages->Draw(&dc, i, m_cells[static_cast<size_t>(i)].TopLeft(), ILD_TRANSPARENT);
    }
    if (n == 0) {
        CFont* oldFont = dc.SelectObject(COptionTree::NormalFont());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        dc.DrawText(LoadResString(IDS_OPTION_TREE_NO_IMAGES), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.SelectObject(oldFont);
    }
    CRect edge = client;
    dc.DrawEdge(&edge, EDGE_RAISED, BF_RECT);
}

void COptionTreeImagePopup::OnMouseMove(UINT, CPoint point) {
    const int image = ImageAt(point);
    if (image < 0 || image != m_nSelected) {
        m_pointer = point;
        Invalidate(FALSE);
    }
}

void COptionTreeImagePopup::OnLButtonUp(UINT, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // The mouse capture brings clicks from outside the window here too, with points outside the
    // client rectangle.
    if (client.PtInRect(point)) {
        const int image = ImageAt(point);
        if (image < 0) return;  // between cells: the popup stays open
        m_nSelected = image;
    } else {
        m_nSelected = m_nInitial;  // outside: no choice, whatever the arrows walked to
    }
    // The index goes out with wParam 0 here, and again with wParam 1 when Close destroys the
    // window.
    Report();
    Close();
}

void COptionTreeImagePopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_nSelected < 0) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const int n = ImageCount();
    switch (nChar) {
    case VK_RETURN:
        Report();
        Close();
        return;
    case VK_ESCAPE:
        // The opening index is put back before Close, since the report from OnDestroy carries
        // whatever m_nSelected holds.
        m_nSelected = m_nInitial;
        Close();
        return;
    case VK_LEFT:
        if (m_nSelected > 0) --m_nSelected;
        break;
    case VK_UP:
        if (m_nSelected >= m_nColumns) m_nSelected -= m_nColumns;
        break;
    case VK_RIGHT:
        if (m_nSelected + 1 < n) ++m_nSelected;
        break;
    // Up and Down stay put when the target row has no image: with 7 images in 3 columns, Down goes
    // from 3 to 6 but not from 5 to 8. Left and Right run on across row ends, from 2 to 3.
    case VK_DOWN:
        if (m_nSelected + m_nColumns < n) m_nSelected += m_nColumns;
        break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
    Invalidate(FALSE);
}

void COptionTreeImagePopup::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    Report();
    if (GetCapture() == this) ::ReleaseCapture();
}

BOOL COptionTreeImagePopup::PreTranslateMessage(MSG* pMsg) {
    if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(pMsg);
    // OnKillFocus gives the capture up while the window may live on; taking it back with the next
    // message keeps clicks outside coming to OnLButtonUp.
    if (m_hWnd && GetCapture() != this) SetCapture();
    return CWnd::PreTranslateMessage(pMsg);
}

void COptionTreeImagePopup::OnDestroy() {
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
    Report(true);
    CWnd::OnDestroy();
}

// The object must be created with new, and its owner must drop the pointer once the last report
// has come.
void COptionTreeImagePopup::PostNcDestroy() { delete this; }
