#pragma once
// CFontSizeComboBox: the report page's choice of the report font size in pixels. Its list holds
// the sizes 8 to 48 and the size of the FontSize setting when that is none of them, in order, and
// shows the setting's size chosen. A choice is stored in the setting and then told to the owner.
#include "platform/ui/combo_box.h"
#include "platform/ui/message_map.h"

class CFontSizeComboBox : public CComboBox {
public:
    // Sent to the owner after a choice, with 0 and 0.
    static constexpr UINT kChanged = WM_USER + 19;
    static constexpr int kSizes[15] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};

    // Fills the list and shows the setting's size chosen.
    void ShowSetting();

protected:
    void OnSelChange();
    DECLARE_MESSAGE_MAP()
};
