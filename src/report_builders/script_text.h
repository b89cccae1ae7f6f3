#pragma once
// Markup that a page holds as the text of an inert script element, which the browser reads as one
// piece of text rather than making its elements. Such text must not end the script element early,
// nor open a comment in it.
#include <algorithm>
#include <cwctype>
#include <string_view>

#include "platform/core/cstring.h"

inline bool FitsInScriptText(const CString& markup) {
    const std::wstring_view text(markup.GetString(), static_cast<std::size_t>(markup.GetLength()));
    const std::wstring_view scriptEnd = L"</script";
    const auto sameLowered = [](wchar_t a, wchar_t b) {
        return std::towlower(static_cast<wint_t>(a)) == static_cast<wint_t>(b);
    };
    return std::search(text.begin(), text.end(), scriptEnd.begin(), scriptEnd.end(), sameLowered) == text.end() &&
           text.find(L"<!--") == std::wstring_view::npos;
}
