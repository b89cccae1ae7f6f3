#pragma once
// An element's name compared with a literal name, its length known when compiled: the reading
// of a large document asks this of every element.
#include <cstddef>
#include <string_view>

template <std::size_t N>
bool IsElementName(std::wstring_view name, const wchar_t (&literal)[N]) {
    if (name.size() != N - 1) return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (name[i] != literal[i]) return false;
    return true;
}
