#pragma once
// The order in which people read names with numbers in them: "5a" before "10a", "Room 9"
// before "Room 12". A run of digits compares by its value; all other characters compare by
// code unit, as CString::Compare does (or with A-Z folded, as CompareNoCase does). Names that
// differ only in leading zeros ("a01", "a1") fall back to the plain comparison, so two names
// compare equal only when they are the same.
#include <string_view>

// Negative, zero or positive as a sorts before, with or after b.
int CompareNamesAsRead(std::wstring_view a, std::wstring_view b);
int CompareNamesAsReadNoCase(std::wstring_view a, std::wstring_view b);
