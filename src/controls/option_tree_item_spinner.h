#pragma once
// COptionTreeItemSpinner: a number row; when the row is committed a value beyond the range is
// brought into it, and a text that is no whole number is refused, the row keeping its number,
// each saying why.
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
};
