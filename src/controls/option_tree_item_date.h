/*
 * Makes the picker and the tree row one object: the tree draws and cancels through the item's
 * virtual calls, and the picker's messages arrive at the same place.
 */
#pragma once
// COptionTreeItemDate: a row with a date picker.
#include "controls/option_tree_editor_item.h"
#include "platform/ui/date_time_ctrl.h"
#include "platform/ui/message_map.h"

class COptionTreeItemDate : public COptionTreeEditorItem<CDateTimeCtrl> {
public:
    COptionTreeItemDate();
    BOOL CreateDateWindow(const CString& format, DWORD dwStyle);

    void DrawValue(CDC* pDC, const RECT& rcValue) override;
    bool PopupOpen() const override;

protected:
    void KeepValue() override;
    void PutBackValue() override;
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()

private:
    SYSTEMTIME m_kept{};  // the date when the edit began
    // Tells PutBackValue whether m_kept holds a date.
    DWORD m_keptState = GDT_NONE;
};
