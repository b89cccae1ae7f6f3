#pragma once
// How a number row reads what was typed into it, and how it says that a text was refused.
#include "platform/core/cstring.h"

class CWnd;

// A whole number, optionally signed, with nothing but blanks around it; an empty text reads
// as 0. Text after the digits ("3x", "01/09/20200") makes it no number, not its leading digits.
// Beyond the range of int the value is cut to it; the long long form reads a number past it,
// so that a number too large for its row can be told from the largest it takes.
bool ReadRowNumber(const CString& text, int& value);
bool ReadRowNumber(const CString& text, long long& value);
// The words that refuse a text that is no number in the labelled row, which keeps its text.
CString NotANumberText(const CString& label, const CString& typed, const CString& kept);
// The words that refuse a number outside the labelled row's range, which keeps its text.
CString BeyondRangeText(const CString& label, long long minimum, long long maximum, const CString& typed,
                        const CString& kept);
// Says why a row refused its entry, in a box over the window with the program's title.
void SayRowRefusal(CWnd* pWnd, const CString& text);
