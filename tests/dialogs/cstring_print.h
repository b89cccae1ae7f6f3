#pragma once
// Texts in failure messages: GoogleTest prints a CString as its UTF-8 text in quotes.
#include <ostream>

#include "platform/core/cstring.h"

inline void PrintTo(const CString& text, std::ostream* os) { *os << '"' << text.ToUtf8() << '"'; }
