/*
 * Edits a row's text in an edit control and checks a numerical entry when the edit ends. KeepValue
 * stores the text at the start; EndEdit compares against it and puts it back if the new entry is
 * refused. Keys that would lead out of the text go to the tree's list, so the arrows walk through
 * the text and then on to the neighbouring rows.
 */
#include "controls/option_tree_item_edit.h"

#include "controls/option_tree.h"
#include "controls/option_tree_number_text.h"
#include "platform/core/virtual_keys.h"
#include "platform/core/window_styles.h"
#include "platform/ui/dc.h"

BEGIN_MESSAGE_MAP(COptionTreeItemEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

COptionTreeItemEdit::COptionTreeItemEdit() { m_kind = kEdit; }

BOOL COptionTreeItemEdit::CreateEditWindow(DWORD dwStyle, DWORD dwOptions) {
    if (!m_pTree || m_hWnd) return FALSE;
    DWORD style = dwStyle | WS_CHILD | WS_VISIBLE;
    if (dwOptions & OT_EDIT_MULTILINE) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
        m_nRowHeight = 75;
    } else {
        style |= ES_AUTOHSCROLL;
    }
    if (dwOptions & OT_EDIT_PASSWORD) style |= ES_PASSWORD;
    if (!CEdit::Create(style, m_rcValue, &m_pTree->GetList(), static_cast<UINT>(m_id))) return FALSE;
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    FinishEditor();
    m_dwOptions = dwOptions;
    SetSel(0, 0);
    return TRUE;
}

void COptionTreeItemEdit::DrawValue(CDC* pDC, const RECT& rcValue) {
    if (!BeginValueDrawing(pDC, m_bFocus, m_hWnd != nullptr)) return;
    CString text;
    GetWindowText(text);
    // GetWindowText gives the real text even for a password control, so the idle row must mask it
    // itself: six characters become six asterisks.
    if (m_dwOptions & OT_EDIT_PASSWORD) text = CString(std::wstring(static_cast<size_t>(text.GetLength()), L'*').c_str());
    CRect rect = rcValue;
    if (m_dwOptions & OT_EDIT_MULTILINE) pDC->DrawText(text, &rect, DT_WORDBREAK | DT_TOP | DT_NOPREFIX);
    else pDC->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void COptionTreeItemEdit::KeepValue() {
    if (m_hWnd) GetWindowText(m_kept);
}

void COptionTreeItemEdit::PutBackValue() {
    if (m_hWnd) SetWindowText(m_kept);
}

void COptionTreeItemEdit::EndEdit() {
    CString typed;
    if (m_hWnd) GetWindowText(typed);
    CString said;
    long long value = 0;
    // Text left as it was is not checked, so a value that code has set outside the range survives
    // an edit that changed nothing. Both limits are allowed: with a range of 0 to 100, 100 stays
    // and 101 is refused.
    if ((m_dwOptions & OT_EDIT_NUMERICAL) && typed != m_kept) {
        if (!ReadRowNumber(typed, value)) said = NotANumberText(GetLabel(), typed, m_kept);
        else if (value < m_nMin || value > m_nMax) said = BeyondRangeText(GetLabel(), m_nMin, m_nMax, typed, m_kept);
    }
    // The old text returns and the editor is hidden before the refusal is told, so anything that
    // runs meanwhile finds the row in its final state. CommitChanges notifies the tree after this
    // method, and the receiver then reads the old value.
    if (!said.IsEmpty()) PutBackValue();
    HideEditor();
    if (!said.IsEmpty()) SayRowRefusal(this, said);
}

void COptionTreeItemEdit::OnSetFocus(CWnd* pOldWnd) {
    CEdit::OnSetFocus(pOldWnd);
    EditorGotFocus();
}

void COptionTreeItemEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    CommitWhenFocusMovesInside(pNewWnd, TreeOwner());
}

// Keeps the edit control's own codes and adds all keys, so that Tab and Enter reach OnKeyDown
// inside a dialog.
UINT COptionTreeItemEdit::OnGetDlgCode() { return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS; }

void COptionTreeItemEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const bool wantReturn = (GetStyle() & ES_WANTRETURN) != 0;
    int start = 0, end = 0;
    GetSel(start, end);
    const bool noSelection = start == end;
    switch (nChar) {
    case VK_RETURN:
        // With ES_WANTRETURN, Enter belongs to the text and goes on to the control.
        if (!wantReturn) {
            ForwardKey(VK_TAB);
            return;
        }
        break;
    case VK_TAB: ForwardKey(VK_TAB); return;
    case VK_LEFT:
        // Leaves the row only from a bare caret at the very start; with a selection the control
        // gets the key and collapses it first.
        if (start == 0 && noSelection) {
            ForwardKey(VK_UP);
            return;
        }
        break;
    case VK_UP:
        // Without ES_WANTRETURN, Up always changes rows; with it, only from the first line, so the
        // caret can climb through the lines.
        if (!wantReturn || LineFromChar(start) == 0) {
            ForwardKey(VK_UP);
            return;
        }
        break;
    case VK_RIGHT:
        // In a text of three characters, Right at position 3 goes to the next row, and at position
        // 2 it only moves the caret.
        if (end == GetWindowTextLength() && noSelection) {
            ForwardKey(VK_DOWN);
            return;
        }
        break;
    case VK_DOWN:
        if (!wantReturn || LineFromChar(start) == GetLineCount() - 1) {
            ForwardKey(VK_DOWN);
            return;
        }
        break;
    default: break;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COptionTreeItemEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == L'\t') return;
    // A single-line control has no use for the Enter character and would beep at it; a multi-line
    // one needs it to break the line.
    if (nChar == L'\r' && !(GetStyle() & ES_MULTILINE)) return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}
