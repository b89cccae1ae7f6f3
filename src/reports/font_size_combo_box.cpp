#include "reports/font_size_combo_box.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "controls/app_document.h"
#include "model/schedule_data.h"

namespace {

// The FontSize setting; 16 without a document.
int SettingSize() {
    const CScheduleData* data = GetAppDocument();
    return data ? data->Settings().GetReportFontSize() : 16;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFontSizeComboBox, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, &CFontSizeComboBox::OnSelChange)
END_MESSAGE_MAP()

void CFontSizeComboBox::ShowSetting() {
    // The list is made once here, not as it opens: a list rebuilt while it opens loses the row
    // the user then picks.
    const int current = SettingSize();
    std::vector<int> sizes(std::begin(kSizes), std::end(kSizes));
    if (std::find(sizes.begin(), sizes.end(), current) == sizes.end())
        sizes.insert(std::upper_bound(sizes.begin(), sizes.end(), current), current);
    ResetContent();
    for (const int size : sizes) {
        CString text;
        text.Format(L"%d", size);
        const int row = AddString(text);
        if (size == current) SetCurSel(row);
    }
}

void CFontSizeComboBox::OnSelChange() {
    const int selected = GetCurSel();
    if (selected < 0) return;
    CString text;
    GetLBText(selected, text);
    const int size = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    if (size <= 0) return;
    if (CScheduleData* data = GetAppDocument()) data->Settings().SetReportFontSize(size);
    CWnd* owner = GetOwner() ? GetOwner() : GetParent();
    if (owner) owner->SendMessage(kChanged, 0, 0);
}
