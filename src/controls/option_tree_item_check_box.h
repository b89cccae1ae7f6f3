/*
 * Makes the check button and the tree row one object, so the tree draws, commits and cancels
 * through the item's virtual calls while the button receives the window messages.
 */
#pragma once
// COptionTreeItemCheckBox: a check-box row.
#include "controls/option_tree_check_button.h"
#include "controls/option_tree_editor_item.h"

class COptionTreeItemCheckBox : public COptionTreeEditorItem<COptionTreeCheckButton> {
public:
    COptionTreeItemCheckBox();
    ~COptionTreeItemCheckBox() override;
    BOOL CreateCheckWindow(BOOL bChecked, DWORD dwOptions);

    void DrawValue(CDC* pDC, const RECT& rcValue) override;
    void OnDeselect() override;
    void OnSelect() override;

protected:
    // Called by BeginEdit for a newly opened edit; CancelEdit hands the kept tick back through
    // PutBackValue.
    void KeepValue() override { m_kept = GetCheck(); }
    void PutBackValue() override { SetCheck(m_kept); }
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_kept = FALSE;  // the tick when the edit began
};
