/*
 * Runs a row on a date picker, whose drop-down calendar is a separate window that can hold the
 * focus while the edit goes on. The picker's window text serves as the idle drawing, so the row
 * shows the date in the picker's format. Enter and Tab are caught in PreTranslateMessage, before
 * the picker sees them.
 */
#include "controls/option_tree_item_date.h"

#include "controls/option_tree.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_styles.h"
#include "platform/ui/common_control_defs.h"
#include "platform/ui/dc.h"

BEGIN_MESSAGE_MAP(COptionTreeItemDate, CDateTimeCtrl)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

COptionTreeItemDate::COptionTreeItemDate() { m_kind = kDate; }

BOOL COptionTreeItemDate::CreateDateWindow(const CString& format, DWORD dwStyle) {
    // The tree must be set first, since its list becomes the picker's parent; a second creation is
    // refused.
    if (!m_pTree || m_hWnd) return FALSE;
    if (!CDateTimeCtrl::Create(dwStyle | WS_CHILD | WS_VISIBLE, m_rcValue, &m_pTree->GetList(),
                               static_cast<UINT>(m_id)))
        return FALSE;
    SendMessage(DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format.GetString()));
    FinishEditor();
    return TRUE;
}

void COptionTreeItemDate::DrawValue(CDC* pDC, const RECT& rcValue) {
    if (!BeginValueDrawing(pDC, m_bFocus, m_hWnd != nullptr)) return;
    CString text;
    GetWindowText(text);
    CRect rect = rcValue;
    pDC->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

bool COptionTreeItemDate::PopupOpen() const {
    // The picker returns a calendar handle only while the calendar is dropped down.
    return m_hWnd && SendMessage(DTM_GETMONTHCAL) != 0;
}

void COptionTreeItemDate::KeepValue() {
    // The state is kept along with the date: a picker may hold no date at all, and then m_kept has
    // no meaning.
    if (m_hWnd) m_keptState = GetTime(&m_kept);
}

void COptionTreeItemDate::PutBackValue() {
    if (!m_hWnd) return;
    if (m_keptState == GDT_VALID) SetTime(&m_kept);
    else SetTime(static_cast<LPSYSTEMTIME>(nullptr));
}

void COptionTreeItemDate::OnSetFocus(CWnd* pOldWnd) {
    CDateTimeCtrl::OnSetFocus(pOldWnd);
    m_bFocus = TRUE;
}

void COptionTreeItemDate::OnKillFocus(CWnd* pNewWnd) {
    CDateTimeCtrl::OnKillFocus(pNewWnd);
    HWND calendar = reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL));
    // Focus going to the row's own calendar is still part of the edit, so it must not commit.
    if (!(calendar && pNewWnd && pNewWnd->m_hWnd == calendar)) CommitWhenFocusMovesInside(pNewWnd, m_pTree);
}

BOOL COptionTreeItemDate::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_TAB)) {
        // In a dialog Tab leaves the tree; the tree decides.
        if (pMsg->wParam == VK_TAB && m_pTree && m_pTree->PreTranslateMessage(pMsg)) return TRUE;
        ForwardKey(VK_TAB);
        return TRUE;
    }
    return CDateTimeCtrl::PreTranslateMessage(pMsg);
}
