#pragma once
// COptionTreeItemEdit: a text row, one line or (option 0x40000) several, a password row with
// option 0x400, a whole number (or blank) with 0x200: a text that is no number, or a number
// outside the row's range, is refused when the row is left, saying why, and the row keeps its
// text. A row left with the text it had when the edit began is not checked.
#include <climits>

#include "controls/option_tree_editor_item.h"
#include "platform/ui/edit.h"
#include "platform/ui/message_map.h"

inline constexpr DWORD OT_EDIT_NUMERICAL = 0x200, OT_EDIT_PASSWORD = 0x400, OT_EDIT_MULTILINE = 0x40000;

class COptionTreeItemEdit : public COptionTreeEditorItem<CEdit> {
public:
    COptionTreeItemEdit();
    BOOL CreateEditWindow(DWORD dwStyle, DWORD dwOptions);
    // The numbers a whole-number row takes (a blank reads as 0); any int until set.
    void SetNumberRange(int minimum, int maximum) {
        m_nMin = minimum;
        m_nMax = maximum;
    }
    bool TakesNumbers() const { return (m_dwOptions & OT_EDIT_NUMERICAL) != 0; }
    int GetNumberMinimum() const { return m_nMin; }
    int GetNumberMaximum() const { return m_nMax; }

    void DrawValue(CDC* pDC, const RECT& rcValue) override;
    void EndEdit() override;

protected:
    void KeepValue() override;
    void PutBackValue() override;
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    DWORD m_dwOptions = 0;
    CString m_kept;  // the text when the edit began
    int m_nMin = INT_MIN, m_nMax = INT_MAX;
};
