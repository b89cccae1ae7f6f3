// CXmlDocument: the quick scan of plain text into the element index. Files the program writes
// hold nothing but start tags with quoted attributes, end tags, line breaks, a declaration and
// perhaps comments; such a text is indexed in one pass without the general parser's token
// records and name tables, and the attributes of each element are noted as they pass. Anything
// else stops the scan, and the general parser indexes the text instead, with its messages.
#include <array>
#include <cwchar>
#include <vector>

#include "model/xml_chars.h"
#include "model/xml_document.h"
#include "platform/core/large_pages.h"

namespace {
// Per ASCII character, whether it may stand in an element name (bit 0) and in an attribute name
// (bit 1) as the scan takes them: none of those that end a name or an attribute, or that the
// general parser reads in another way (references are looked for in values and text only); '?'
// ends the attributes as the attribute reader walks them.
constexpr std::array<unsigned char, 128> kNameChars = [] {
    std::array<unsigned char, 128> table{};
    for (int c = 1; c < 128; ++c) {
        const bool plain = !IsXmlSpace(static_cast<wchar_t>(c)) && c != '/' && c != '>' && c != '<' && c != '=' &&
                           c != '"' && c != '\'' && c != '&';
        table[static_cast<std::size_t>(c)] = plain ? (c == '?' ? 1 : 3) : 0;
    }
    return table;
}();

// Every character that ends a name, or that the general parser reads in another way, is below
// '@', so that the letters most names are made of are taken without a look at the table.
bool IsPlainNameChar(wchar_t c) {
    const auto u = static_cast<uint32_t>(c);
    if (u >= 0x40) [[likely]]
        return true;
    return (kNameChars[u] & 1) != 0;
}

bool IsPlainAttributeNameChar(wchar_t c) {
    const auto u = static_cast<uint32_t>(c);
    if (u >= 0x40) [[likely]]
        return true;
    return (kNameChars[u] & 2) != 0;
}

// The first c at or after from, or null. Most searches end within a few characters, which are
// looked at here before the library's search takes the rest.
const wchar_t* ScanForChar(const wchar_t* from, const wchar_t* end, wchar_t c) {
    const wchar_t* near = end - from > 16 ? from + 16 : end;
    for (; from < near; ++from)
        if (*from == c)
            return from;
    return from < end ? std::wmemchr(from, c, static_cast<std::size_t>(end - from)) : nullptr;
}

// The first stop at or after from, or end; null at a numeric character reference on the way,
// which the general parser checks, or at a NUL character. ampersand is set when a '&' is passed.
// The text ends with a NUL character, as a C string does, which ends the walk at end without a
// test of the position at every character.
const wchar_t* SkipToUnlessReference(const wchar_t* from, const wchar_t* end, wchar_t stop, bool& ampersand) {
    // No character the walk stops at is above both stop and '&': the digits and letters most
    // values are made of pass at once.
    const wchar_t highest = stop > L'&' ? stop : L'&';
    for (;; ++from) {
        const wchar_t c = *from;
        if (c > highest) [[likely]]
            continue;
        if (c == stop)
            return from;
        if (c == L'&') {
            if (from[1] == L'#')
                return nullptr;
            ampersand = true;
        } else if (c == 0) {
            return from == end ? end : nullptr;
        }
    }
}

bool HoldsNul(const wchar_t* from, const wchar_t* end) {
    return std::wmemchr(from, 0, static_cast<std::size_t>(end - from)) != nullptr;
}

// The first occurrence of the two or three characters of marker at or after from, or null.
const wchar_t* FindMarker(const wchar_t* from, const wchar_t* end, const wchar_t* marker, int length) {
    for (const wchar_t* p = ScanForChar(from, end, marker[0]); p; p = ScanForChar(p + 1, end, marker[0])) {
        if (end - p < length)
            return nullptr;
        if (std::wmemcmp(p, marker, static_cast<std::size_t>(length)) == 0)
            return p;
    }
    return nullptr;
}

}  // namespace

bool CXmlDocument::ScanPlainElements(uint32_t& first) {
    const wchar_t* const text = m_strDoc.GetString();
    const wchar_t* const end = text + m_strDoc.GetLength();
    m_aAttrs.clear();
    ReserveOnLargePages(m_aAttrs, static_cast<std::size_t>(end - text) / 16);
    m_aScanned.clear();
    ReserveOnLargePages(m_aScanned, m_aPos.capacity());
    m_aScanned.push_back(ScannedElem{});
    // The open elements with the lengths of their names.
    struct Open {
        uint32_t iPos;
        std::size_t nameLength;
    };
    std::vector<Open> open;
    open.reserve(16);
    uint32_t current = 0;
    first = 0;
    const wchar_t* p = text;
    while (p < end) {
        if (*p != L'<') {
            // Text up to the next tag; line breaks mostly, which are passed here first.
            while (*p == L'\r' || *p == L'\n')
                ++p;
            if (*p == L'<')
                continue;
            bool ampersand = false;
            p = SkipToUnlessReference(p, end, L'<', ampersand);
            if (p == nullptr)
                return false;
            continue;
        }
        if (end - p < 2)
            return false;
        const wchar_t next = p[1];
        if (next == L'/') {
            // An end tag closes the element open last, of the same name. Mostly it is the name and
            // '>' straight after, compared here in one go; the name holds neither '>' nor blanks.
            if (open.empty())
                return false;
            const Open& last = open.back();
            ElemPos& e = m_aPos[last.iPos];
            const wchar_t* openName = text + e.nStart + 1;
            std::size_t same = 0;
            while (same < last.nameLength && p[2 + same] == openName[same])
                ++same;
            const wchar_t* gt = p + 2 + same;
            if (same != last.nameLength || *gt != L'>') {
                gt = ScanForChar(p + 2, end, L'>');
                if (gt == nullptr)
                    return false;
                const wchar_t* nameEnd = p + 2;
                while (nameEnd < gt && !IsXmlSpace(*nameEnd))
                    ++nameEnd;
                if (static_cast<std::size_t>(nameEnd - p - 2) != last.nameLength ||
                    std::wmemcmp(p + 2, openName, last.nameLength) != 0)
                    return false;
                for (const wchar_t* blank = nameEnd; blank < gt; ++blank)
                    if (!IsXmlSpace(*blank))
                        return false;
            }
            const int after = static_cast<int>(gt + 1 - text);
            e.nLength = after - e.nStart;
            e.nEndTagLen = static_cast<int32_t>(gt + 1 - p);
            open.pop_back();
            current = e.iElemParent;
            p = gt + 1;
            continue;
        }
        if (next == L'?') {
            const wchar_t* close = FindMarker(p + 2, end, L"?>", 2);
            if (close == nullptr || HoldsNul(p + 2, close))
                return false;
            p = close + 2;
            continue;
        }
        if (next == L'!') {
            if (end - p < 4 || p[2] != L'-' || p[3] != L'-')
                return false;
            const wchar_t* close = FindMarker(p + 4, end, L"-->", 3);
            if (close == nullptr || HoldsNul(p + 4, close))
                return false;
            p = close + 3;
            continue;
        }
        if (!(next == L':' || next == L'_' || IsAsciiLetter(next) || next > 122))
            return false;

        // A start tag: the name, then name="value" pairs after blanks, then ">" or "/>".
        // Names end at the latest at the NUL character after the text.
        const wchar_t* q = p + 1;
        while (IsPlainNameChar(*q))
            ++q;
        const auto nameLength = static_cast<std::size_t>(q - p - 1);
        bool empty = false;
        const auto attrFirst = static_cast<uint32_t>(m_aAttrs.size());
        uint64_t nameBits = 0;
        bool ampersand = false;
        // The text's closing NUL ends every walk here at the latest; a NUL before it stops the scan.
        while (true) {
            const wchar_t c = *q;
            if (c == L'>')
                break;
            if (c == L'/') {
                if (q[1] != L'>')
                    return false;
                empty = true;
                ++q;
                break;
            }
            if (!IsXmlSpace(c))
                return false;
            do
                ++q;
            while (IsXmlSpace(*q));
            if (*q == L'>' || *q == L'/')
                continue;
            const wchar_t* attrName = q;
            while (IsPlainAttributeNameChar(*q))
                ++q;
            if (q == attrName || *q != L'=' || (q[1] != L'"' && q[1] != L'\''))
                return false;
            const wchar_t* close = SkipToUnlessReference(q + 2, end, q[1], ampersand);
            // Names and values longer than their span's fields hold are left to the general parser;
            // where both together are shorter, neither is looked at alone.
            if (close == nullptr || close >= end ||
                (close - attrName > 0xFFFF && (q - attrName > 0xFFFF || close - q - 2 > 0xFFFF)))
                return false;
            nameBits |= AttributeNameBit(attrName, static_cast<std::size_t>(q - attrName));
            m_aAttrs.push_back(AttrSpan{static_cast<int32_t>(q + 2 - text), static_cast<uint16_t>(close - q - 2),
                                        static_cast<uint16_t>(q - attrName)});
            q = close + 1;
        }
        const wchar_t* tagEnd = q + 1;

        const uint32_t iPos = AppendChildPos(current, static_cast<int32_t>(p - text), static_cast<int32_t>(tagEnd - p),
                                             static_cast<uint32_t>(open.size()));
        m_aScanned.push_back(ScannedElem{attrFirst, static_cast<uint32_t>(nameLength), nameBits, !ampersand});
        if (first == 0)
            first = iPos;
        if (!empty) {
            open.push_back(Open{iPos, nameLength});
            current = iPos;
        }
        p = tagEnd;
    }
    if (!open.empty())
        return false;
    m_aScanned.push_back(ScannedElem{static_cast<uint32_t>(m_aAttrs.size()), 0, 0});
    m_bAttrTable = true;
    return true;
}
