/*
 * Lets a row's colour be chosen in a popup, with the row's own small window as the focused cell
 * that takes the click or the key. Both ways lead to OpenPopup, which hides the cell; the popup
 * then answers with messages to this window. An interim choice may change the colour, the OK
 * message commits it, and the cancel message sets the colour it carries without committing.
 * m_bPopupOpen holds off the commit on lost focus until one of the two final messages clears it.
 */
#include "controls/option_tree_item_color.h"

#include "controls/option_tree.h"
#include "controls/option_tree_color_popup.h"
#include "platform/core/colors.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/client_dc.h"
#include "resource_ids.h"

BEGIN_MESSAGE_MAP(COptionTreeItemColor, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(OT_COLOR_SELCHANGE, &COptionTreeItemColor::OnSelChange)
    ON_MESSAGE(WM_USER + 1003, &COptionTreeItemColor::OnSetColor)
    ON_MESSAGE(OT_COLOR_SELENDOK, &COptionTreeItemColor::OnSelEndOk)
    ON_MESSAGE(OT_COLOR_SELENDCANCEL, &COptionTreeItemColor::OnSelEndCancel)
END_MESSAGE_MAP()

COptionTreeItemColor::COptionTreeItemColor() { m_kind = kColor; }

BOOL COptionTreeItemColor::CreateColorWindow(DWORD dwOptions, COLORREF color, COLORREF automatic) {
    if (!m_pTree || m_hWnd) return FALSE;
    if (!CreateOwnEditor(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) return FALSE;
    m_dwOptions = dwOptions;
    m_crColor = color;
    m_crAutomatic = automatic;
    return TRUE;
}

void COptionTreeItemColor::DrawSwatch(CDC* pDC, int left, int top) const {
    CBrush frame(::GetSysColor(COLOR_BTNSHADOW));
    CRect outer(left, top, left + 16, top + 16);
    pDC->FrameRect(&outer, &frame);
    // The fill leaves the frame's one-pixel border free: 14 by 14 inside 16 by 16.
    pDC->FillSolidRect(left + 1, top + 1, 14, 14, m_crColor);
}

void COptionTreeItemColor::DrawValue(CDC* pDC, const RECT& rcValue) {
    if (!BeginValueDrawing(pDC, m_bFocus || m_bPopupOpen, m_hWnd != nullptr)) return;
    DrawSwatch(pDC, rcValue.left, rcValue.top + 2);
}

// TRUE tells Windows that the background is done; OnPaint fills the whole client area, so erasing
// first would only flicker.
BOOL COptionTreeItemColor::OnEraseBkgnd(CDC*) { return TRUE; }

void COptionTreeItemColor::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crValueBack);
    // Drawn 2 below the top, as in DrawValue, so the swatch keeps its place when the window covers
    // the cell.
    if (m_bFocus) DrawSwatch(&dc, 0, 2);
}

void COptionTreeItemColor::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    m_bFocus = TRUE;
}

void COptionTreeItemColor::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    // Cleared before the commit, whose repaint would otherwise find the cell still focused and
    // leave the swatch out.
    m_bFocus = FALSE;
    // While the popup is open the value is half chosen: only its final message commits.
    if (!m_bPopupOpen) CommitChanges();
}

void COptionTreeItemColor::OnLButtonUp(UINT, CPoint) {
    // The handler's own point is in client coordinates, while OpenPopup needs a point of the
    // screen.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    OpenPopup(cursor);
}

UINT COptionTreeItemColor::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; }

// The keys open the popup under the cell, walking from the colour in force.
void COptionTreeItemColor::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const auto open = [this] {
        COptionTreeColorPopup* popup = OpenPopup(BelowEditor());
        if (popup->m_hWnd) popup->HotFromChosen();
    };
    if (!PopupCellKey(nChar, open)) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

COptionTreeColorPopup* COptionTreeItemColor::OpenPopup(CPoint at) {
    // Marked first: hiding the focused cell moves the focus, which must not commit a half-chosen value.
    m_bPopupOpen = TRUE;
    HideEditor();
    // The row keeps no pointer to the popup; it passes itself as the receiver and learns the
    // outcome from the messages alone.
    auto* popup = new COptionTreeColorPopup(m_crColor, at.x, at.y, m_crAutomatic, this,
                                            LoadResString(IDS_OPTION_TREE_AUTOMATIC),
                                            LoadResString(IDS_OPTION_TREE_MORE_COLORS));
    if (m_pTree) m_pTree->Repaint();
    return popup;
}

LRESULT COptionTreeItemColor::OnSelChange(WPARAM wParam, LPARAM) {
    // Without live update the interim colour is ignored, and m_crColor stays as it was until a
    // later message sets it.
    if (m_dwOptions & OT_COLOR_LIVEUPDATE) m_crColor = static_cast<COLORREF>(wParam);
    HideEditor();
    if (m_pTree) {
        m_pTree->UpdateScrollRange();
        m_pTree->Repaint();
    }
    return 0;
}

// Takes a colour without committing and without touching m_bPopupOpen, so the popup may go on
// choosing.
LRESULT COptionTreeItemColor::OnSetColor(WPARAM wParam, LPARAM) {
    m_crColor = static_cast<COLORREF>(wParam);
    HideEditor();
    if (m_pTree) m_pTree->Repaint();
    return 0;
}

LRESULT COptionTreeItemColor::OnSelEndOk(WPARAM wParam, LPARAM) {
    m_bPopupOpen = FALSE;
    // The colour is stored before CommitChanges, because the notification sent from there may lead
    // its receiver to read GetColor.
    m_crColor = static_cast<COLORREF>(wParam);
    m_bFocus = FALSE;
    CommitChanges();
    if (m_pTree) m_pTree->Repaint();
    return 0;
}

LRESULT COptionTreeItemColor::OnSelEndCancel(WPARAM wParam, LPARAM) {
    m_bPopupOpen = FALSE;
    // The message brings the colour to return to, which replaces whatever live updates have set.
    // No commit follows, so nothing is reported.
    m_crColor = static_cast<COLORREF>(wParam);
    HideEditor();
    if (m_pTree) m_pTree->Repaint();
    return 0;
}
