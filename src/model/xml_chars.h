#pragma once
// The kinds of character that the XML readers and the editor tell apart.
#include <cstdint>

// White space between XML's tokens: space, tab, line feed and carriage return.
constexpr bool IsXmlSpace(wchar_t c) {
    constexpr std::uint64_t kSpaces =
        std::uint64_t{1} << L' ' | std::uint64_t{1} << L'\t' | std::uint64_t{1} << L'\n' | std::uint64_t{1} << L'\r';
    const auto u = static_cast<std::uint32_t>(c);
    return u <= L' ' && (kSpaces >> u & 1) != 0;
}

constexpr bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
