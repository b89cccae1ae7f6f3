#pragma once
// COptionTreeItemRadio: a row with a column of options, one of which is checked.
#include "controls/option_tree_editor_item.h"
#include "controls/option_tree_radio_wnd.h"

class COptionTreeItemRadio : public COptionTreeEditorItem<COptionTreeRadioWnd> {
public:
    COptionTreeItemRadio();
    BOOL CreateRadioWindow();
    void AddOption(BOOL bChecked, const CString& text);
    BOOL SetCheckedIndex(int index);
    int GetCheckedIndex() const;

    void DrawValue(CDC* pDC, const RECT& rcValue) override;
    void LayoutChanged() override;
    void OnDeselect() override;
    void OnSelect() override;

protected:
    void KeepValue() override { m_keptIndex = GetCheckedIndex(); }
    void PutBackValue() override { SetCheckedIndex(m_keptIndex); }
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    // Up and Down check the option above or below the checked one; Return and Tab move on.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateRowHeight() { m_nRowHeight = 16 * static_cast<int>(m_options.size()) + 2; }
    int m_keptIndex = -1;  // the checked option when the edit began

};
