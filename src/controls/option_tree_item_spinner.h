#pragma once
// COptionTreeItemSpinner: a number row; when the row is committed a value beyond the range is
// brought into it, and a text that is no whole number is refused, the row keeping its number,
// each saying why. A row left with the text it had when the edit began keeps it as it is, in
// range or not; the row's special value (0 for "keep their own"), when it has one, is taken too.
#include "controls/option_tree_editor_item.h"
#include "controls/option_tree_spinner_wnd.h"

class COptionTreeItemSpinner : public COptionTreeEditorItem<COptionTreeSpinnerWnd> {
public:
    COptionTreeItemSpinner();
    BOOL CreateSpinnerWindow(DWORD dwOptions, double value, double minimum, double maximum);
    void SetIntText(int value);
    // The number the row holds: while a text that is no number is typed, the number it had when
    // the edit began.
    BOOL GetIntValue(int& value) const;
    // A number outside the range that the row takes all the same, as it stands for something
    // of its own (0: each record keeps its value).
    void SetSpecialValue(int value) { m_special = value; m_hasSpecial = true; }

    void DrawValue(CDC* pDC, const RECT& rcValue) override;
    void EndEdit() override;

protected:
    void KeepValue() override;
    void PutBackValue() override;
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnEditKillFocus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CString m_kept;  // the text when the edit began
    int m_special = 0;
    bool m_hasSpecial = false;
};
