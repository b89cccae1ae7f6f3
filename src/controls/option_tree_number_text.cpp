/*
 * Reads the text typed into a number row as a whole number, and builds and shows the words that
 * refuse one. The long long reader does the parsing and the int reader cuts its result to fit, so
 * both accept the same texts. The refusal texts are filled from resource strings, and
 * SayRowRefusal shows a finished one.
 */
#include "controls/option_tree_number_text.h"

#include <algorithm>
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

bool ReadRowNumber(const CString& text, long long& value) {
    const wchar_t* chars = text.GetString();
    size_t at = 0;
    while (IsBlank(chars[at])) ++at;
    // Set before the first exit, so a blank text reads as 0 and a refused one leaves 0 as well.
    value = 0;
    if (!chars[at]) return true;
    const bool negative = chars[at] == L'-';
    if (chars[at] == L'-' || chars[at] == L'+') ++at;
    // A sign needs a digit right after it: "-" and "- 5" are refused.
    if (!IsDigit(chars[at])) return false;
    // Digits past the range of int only make the number larger still: it stops beyond it, on
    // either side.
    constexpr long long kBeyond = INT_MAX + 2LL;
    long long n = 0;
    // Capping after each digit keeps n * 10 from overflowing however long the text is:
    // "99999999999" stops at 2147483649, or -2147483649 with a minus, one below INT_MIN.
    for (; IsDigit(chars[at]); ++at) n = std::min(n * 10 + (chars[at] - L'0'), kBeyond);
    while (IsBlank(chars[at])) ++at;
    if (chars[at]) return false;
    value = negative ? -n : n;
    return true;
}

bool ReadRowNumber(const CString& text, int& value) {
    long long n = 0;
    const bool read = ReadRowNumber(text, n);
    value = static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
    return read;
}

CString NotANumberText(const CString& label, const CString& typed, const CString& kept) {
    CString text;
    text.Format(LoadResString(IDS_NUMBER_NOT_A_NUMBER), label.GetString(), typed.GetString(), kept.GetString());
    return text;
}

void SayRowRefusal(CWnd* pWnd, const CString& text) {
    pWnd->MessageBox(text, LoadResString(IDS_FRAME_TITLE), MB_OK | MB_ICONEXCLAMATION);
}

CString BeyondRangeText(const CString& label, long long minimum, long long maximum, const CString& typed,
                        const CString& kept) {
    CString lowest, highest, range, text;
    lowest.Format(L"%lld", minimum);
    highest.Format(L"%lld", maximum);
    range.Format(LoadResString(IDS_NUMBER_RANGE), lowest.GetString(), highest.GetString());
    text.Format(LoadResString(IDS_NUMBER_BEYOND_RANGE), label.GetString(), range.GetString(), typed.GetString(),
                kept.GetString());
    return text;
}
