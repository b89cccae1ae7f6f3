#include "controls/option_tree_item_spinner.h"

#include <algorithm>
#include <cwchar>

#include "controls/option_tree.h"
#include "controls/option_tree_number_text.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/dc.h"
#include "platform/ui/message_box.h"
#include "resource_ids.h"

namespace {

CString NumberText(double value) {
    CString text;
    text.Format(L"%g", value);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(COptionTreeItemSpinner, COptionTreeSpinnerWnd)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(OT_SPINNER_EDIT_KILLFOCUS, &COptionTreeItemSpinner::OnEditKillFocus)
END_MESSAGE_MAP()

COptionTreeItemSpinner::COptionTreeItemSpinner() { m_kind = kSpinner; }

BOOL COptionTreeItemSpinner::CreateSpinnerWindow(DWORD dwOptions, double value, double minimum, double maximum) {
    if (!m_pTree || m_hWnd) return FALSE;
    if (!CreateOwnEditor(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) return FALSE;
    m_dMin = minimum;
    m_dwOptions = dwOptions;
    m_dMax = maximum;
    SetValue(value);
    m_pSpinTree = m_pTree;
    return TRUE;
}

void COptionTreeItemSpinner::SetIntText(int value) {
    CString text;
    text.Format(L"%d", value);
    if (m_edit.m_hWnd) m_edit.SetWindowText(text);
}

BOOL COptionTreeItemSpinner::GetIntValue(int& value) const {
    value = 0;
    if (!m_edit.m_hWnd) return FALSE;
    CString text;
    m_edit.GetWindowText(text);
    if (!ReadRowNumber(text, value) && !ReadRowNumber(m_kept, value)) value = 0;
    return TRUE;
}

void COptionTreeItemSpinner::KeepValue() { m_kept = GetText(); }

void COptionTreeItemSpinner::PutBackValue() {
    if (m_edit.m_hWnd) m_edit.SetWindowText(m_kept);
}

void COptionTreeItemSpinner::DrawValue(CDC* pDC, const RECT& rcValue) {
    if (!BeginValueDrawing(pDC, m_bFocus, m_hWnd != nullptr)) return;
    CRect rect = rcValue;
    pDC->DrawText(GetText(), &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void COptionTreeItemSpinner::EndEdit() {
    // A typed value beyond the range is brought back into it when the edit ends, saying so: 150
    // typed where 99 is the most is not taken as 99 without a word. A row only visited keeps its
    // text, and the row's special value is taken as typed.
    double value = 0.0;
    CString said;
    int typed = 0;
    if (GetText() == m_kept) {
        // Nothing was typed: the row holds what it showed.
    } else if (!ReadRowNumber(GetText(), typed)) {
        said = NotANumberText(GetLabel(), GetText(), m_kept);
        PutBackValue();
    } else if (m_hasSpecial && typed == m_special) {
        SetIntText(typed);
    } else if (GetValue(value)) {
        // The number as typed: a long one read as a double would show as "1e+11".
        CString number = GetText();
        number.Trim();
        if (number.IsEmpty()) number = NumberText(value);
        const double clamped = std::clamp(value, m_dMin, m_dMax);
        if (clamped != value || GetText().IsEmpty()) SetValue(clamped);
        if (clamped != value) {
            CString range;
            range.Format(LoadResString(IDS_NUMBER_RANGE), NumberText(m_dMin).GetString(), NumberText(m_dMax).GetString());
            if (m_hasSpecial) {
                CString withSpecial;
                withSpecial.Format(LoadResString(IDS_NUMBER_RANGE_OR_SPECIAL), m_special, range.GetString());
                range = withSpecial;
            }
            said.Format(LoadResString(IDS_NUMBER_OUT_OF_RANGE), GetLabel().GetString(), range.GetString(),
                        number.GetString(), NumberText(clamped).GetString());
        }
    }
    HideEditor();
    if (!said.IsEmpty()) SayRowRefusal(this, said);
}

void COptionTreeItemSpinner::OnSetFocus(CWnd* pOldWnd) {
    COptionTreeSpinnerWnd::OnSetFocus(pOldWnd);
    m_bFocus = TRUE;
    // Typing goes to the number itself.
    if (m_edit.m_hWnd) m_edit.SetFocus();
}

void COptionTreeItemSpinner::OnKillFocus(CWnd* pNewWnd) {
    COptionTreeSpinnerWnd::OnKillFocus(pNewWnd);
    if (IsInside(pNewWnd, m_pTree) && !(pNewWnd && pNewWnd->m_hWnd == m_edit.m_hWnd)) {
        m_bFocus = FALSE;
        CommitChanges();
    }
}

LRESULT COptionTreeItemSpinner::OnEditKillFocus(WPARAM, LPARAM) {
    m_bFocus = FALSE;
    CommitChanges();
    return 0;
}
