#include "controls/option_tree_number_text.h"

#include <climits>
#include <cwctype>

#include "platform/core/load_res_string.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wnd.h"
#include "resource_ids.h"

namespace {

bool IsBlank(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

bool ReadRowNumber(const CString& text, int& value) {
    const wchar_t* chars = text.GetString();
    size_t at = 0;
    while (IsBlank(chars[at])) ++at;
    value = 0;
    if (!chars[at]) return true;
    const bool negative = chars[at] == L'-';
    if (chars[at] == L'-' || chars[at] == L'+') ++at;
    if (!IsDigit(chars[at])) return false;
    long long n = 0;
    for (; IsDigit(chars[at]); ++at)
        if (n <= INT_MAX) n = n * 10 + (chars[at] - L'0');
    while (IsBlank(chars[at])) ++at;
    if (chars[at]) return false;
    if (negative) n = -n;
    value = static_cast<int>(n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : n);
    return true;
}

CString NotANumberText(const CString& label, const CString& typed, const CString& kept) {
    CString text;
    text.Format(LoadResString(IDS_NUMBER_NOT_A_NUMBER), label.GetString(), typed.GetString(), kept.GetString());
    return text;
}

void SayRowRefusal(CWnd* pWnd, const CString& text) {
    pWnd->MessageBox(text, LoadResString(IDS_FRAME_TITLE), MB_OK | MB_ICONEXCLAMATION);
}
