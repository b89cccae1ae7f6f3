#include "model/html_color.h"

#include <string_view>

CString FormatHtmlColor(COLORREF color) {
    // "#RRGGBB" in upper-case hex digits, written by hand: reports ask for it in every cell.
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    const unsigned parts[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    wchar_t text[8] = {L'#'};
    for (int i = 0; i < 3; ++i) {
        text[1 + 2 * i] = kDigits[(parts[i] >> 4) & 0xF];
        text[2 + 2 * i] = kDigits[parts[i] & 0xF];
    }
    return CString(text, 7);
}

COLORREF ParseHtmlColor(std::wstring_view text, COLORREF defaultColor) {
    if (text.size() != 7 || text[0] != L'#') return defaultColor;
    // Blue, green and red pairs in that order make the number's 0x00BBGGRR layout. Read as the C
    // library reads "0x" and those digits: the first that is not hexadecimal ends the number.
    const wchar_t digits[6] = {text[5], text[6], text[3], text[4], text[1], text[2]};
    COLORREF value = 0;
    for (const wchar_t c : digits) {
        unsigned digit = 16;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<unsigned>(c - L'0');
        else if (c >= L'a' && c <= L'f')
            digit = static_cast<unsigned>(c - L'a' + 10);
        else if (c >= L'A' && c <= L'F')
            digit = static_cast<unsigned>(c - L'A' + 10);
        if (digit == 16) break;
        value = value * 16 + digit;
    }
    return value;
}
