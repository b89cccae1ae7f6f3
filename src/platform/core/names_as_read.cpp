/*
 * Orders two names by walking both in step, taking a pair of digit runs as whole numbers and other
 * characters one at a time. Both entry points share Compare and differ only in its fold flag.
 * Names that read as equal go on to CompareCodeUnits, which settles the order.
 */
#include "platform/core/names_as_read.h"

namespace {

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

wchar_t FoldAtoZ(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// The plain comparison the order falls back to for names it reads as equal.
int CompareCodeUnits(std::wstring_view a, std::wstring_view b, bool fold) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const wchar_t x = fold ? FoldAtoZ(a[i]) : a[i];
        const wchar_t y = fold ? FoldAtoZ(b[i]) : b[i];
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int Compare(std::wstring_view a, std::wstring_view b, bool fold) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDecimalDigit(a[i]) && IsDecimalDigit(b[j])) {
            // Skip leading zeros, then the longer run of significant digits is the larger
            // number; runs of one length compare digit by digit.
            while (i < a.size() && a[i] == L'0') ++i;
            while (j < b.size() && b[j] == L'0') ++j;
            // A run of zeros alone ends up with length 0, so "0" and "00" read as equal here.
            const std::size_t startA = i, startB = j;
            while (i < a.size() && IsDecimalDigit(a[i])) ++i;
            while (j < b.size() && IsDecimalDigit(b[j])) ++j;
            const std::size_t lengthA = i - startA, lengthB = j - startB;
            // "5" against "10" has lengths 1 and 2 and sorts first; no number is built, so a long
            // run cannot overflow.
            if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
            const int digits = a.substr(startA, lengthA).compare(b.substr(startB, lengthB));
            if (digits != 0) return Sign(digits);
            continue;
        }
        const wchar_t x = fold ? FoldAtoZ(a[i]) : a[i];
        const wchar_t y = fold ? FoldAtoZ(b[j]) : b[j];
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    // For "a01" and "a1" the second characters decide: '0' is below '1', so "a01" sorts first.
    return CompareCodeUnits(a, b, fold);
}

}  // namespace

int CompareNamesAsRead(std::wstring_view a, std::wstring_view b) { return Compare(a, b, false); }

int CompareNamesAsReadNoCase(std::wstring_view a, std::wstring_view b) { return Compare(a, b, true); }
