#pragma once
// How a number row reads what was typed into it, and how it says that a text was refused.
#include "platform/core/cstring.h"

class CWnd;

// A whole number, optionally signed, with nothing but blanks around it; an empty text reads
// as 0. Text after the digits ("3x", "01/09/20200") makes it no number, not its leading digits.
bool ReadRowNumber(const CString& text, int& value);
// The words that refuse a text that is no number in the labelled row, which keeps its text.
CString NotANumberText(const CString& label, const CString& typed, const CString& kept);
// Says why a row refused its entry, in a box over the window with the program's title.
void SayRowRefusal(CWnd* pWnd, const CString& text);
