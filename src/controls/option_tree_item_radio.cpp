/*
 * Lets the user check one option of a column by mouse or keyboard. The options live in m_options
 * of the base window, which draws them, and this class adds the row's side: its height, its
 * commits and its keys. Selecting or deselecting the row commits it, and the Up and Down keys go
 * through SetCheckedIndex, as does putting back the value kept when the edit began.
 */
#include "controls/option_tree_item_radio.h"

#include <algorithm>

#include "controls/option_tree.h"
#include "platform/core/virtual_keys.h"
#include "platform/ui/dc.h"

BEGIN_MESSAGE_MAP(COptionTreeItemRadio, COptionTreeRadioWnd)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

COptionTreeItemRadio::COptionTreeItemRadio() { m_kind = kRadio; }

BOOL COptionTreeItemRadio::CreateRadioWindow() {
    if (!m_pTree || m_hWnd) return FALSE;
    if (!CreateOwnEditor(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) return FALSE;
    m_bLabelOffset = TRUE;
    m_pRadioTree = m_pTree;
    return TRUE;
}

void COptionTreeItemRadio::AddOption(BOOL bChecked, const CString& text) {
    // A new checked option takes the mark from the earlier ones, so the last one added as checked
    // keeps it.
    if (bChecked)
        for (Option& o : m_options) o.checked = FALSE;
    m_options.push_back(Option{text, bChecked, CRect()});
    // The height is 16 per option plus 2, so three options make a row of 50.
    UpdateRowHeight();
}

BOOL COptionTreeItemRadio::SetCheckedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_options.size())) {
        // An index out of range becomes the position past the last option, which matches none.
        // PutBackValue comes this way with -1 if nothing was checked when the edit began.
        CheckOnly(m_options.size());
        return FALSE;
    }
    CheckOnly(static_cast<size_t>(index));
    if (m_hWnd) Invalidate(FALSE);
    return TRUE;
}

int COptionTreeItemRadio::GetCheckedIndex() const {
    for (size_t k = 0; k < m_options.size(); ++k)
        if (m_options[k].checked) return static_cast<int>(k);
    // No option is checked, which the key handling treats as a case of its own.
    return -1;
}

void COptionTreeItemRadio::DrawValue(CDC* pDC, const RECT& rcValue) {
    if (!BeginValueDrawing(pDC, m_bFocus, m_hWnd != nullptr)) return;
    DrawOptions(pDC, rcValue, true, false);
}

void COptionTreeItemRadio::LayoutChanged() {
    COptionTreeEditorItem::LayoutChanged();
    UpdateRowHeight();
}

void COptionTreeItemRadio::OnDeselect() { CommitChanges(); }

void COptionTreeItemRadio::OnSelect() { CommitChanges(); }

void COptionTreeItemRadio::OnSetFocus(CWnd* pOldWnd) {
    COptionTreeRadioWnd::OnSetFocus(pOldWnd);
    EditorGotFocus();
}

void COptionTreeItemRadio::OnKillFocus(CWnd* pNewWnd) {
    COptionTreeRadioWnd::OnKillFocus(pNewWnd);
    CommitWhenFocusMovesInside(pNewWnd, TreeOwner());
}

UINT COptionTreeItemRadio::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; }

void COptionTreeItemRadio::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const int count = static_cast<int>(m_options.size());
    const int checked = GetCheckedIndex();
    switch (nChar) {
    case VK_TAB:
    // Return is passed on as Tab, so both leave the row in the same way.
    case VK_RETURN: ForwardKey(VK_TAB); return;
    // With none checked, Up starts from the last option and Down from the first; a row without
    // options refuses the index.
    case VK_UP: SetCheckedIndex(checked < 0 ? count - 1 : std::max(0, checked - 1)); return;
    // The bounds stop the mark at the ends instead of wrapping: with three options, Down on index
    // 2 gives min(2, 3) = 2.
    case VK_DOWN: SetCheckedIndex(checked < 0 ? 0 : std::min(count - 1, checked + 1)); return;
    default: COptionTreeRadioWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
}
