// CXmlDocument: the quick scan of plain text into the element index. Files the program writes
// hold nothing but start tags with quoted attributes, end tags, line breaks, a declaration and
// perhaps comments; such a text is indexed in one pass without the general parser's token
// records and name tables, and the attributes of each element are noted as they pass. Anything
// else stops the scan, and the general parser indexes the text instead, with its messages.
#include <cwchar>
#include <vector>

#include "model/xml_document.h"

namespace {

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// A character that may stand in a name as the scan takes it: none of those that end a name or
// an attribute, or that the general parser reads in another way.
bool IsPlainNameChar(wchar_t c) {
    return !IsSpace(c) && c != L'/' && c != L'>' && c != L'<' && c != L'=' && c != L'"' && c != L'\'' && c != 0;
}

// The same for attribute names, where '?' ends the attributes as the attribute reader walks them.
bool IsPlainAttributeNameChar(wchar_t c) { return IsPlainNameChar(c) && c != L'?'; }

const wchar_t* FindChar(const wchar_t* from, const wchar_t* end, wchar_t c) {
    return from < end ? std::wmemchr(from, c, static_cast<std::size_t>(end - from)) : nullptr;
}

// Whether text from..end holds a numeric character reference, which the general parser checks.
bool HoldsNumericReference(const wchar_t* from, const wchar_t* end) {
    for (const wchar_t* amp = FindChar(from, end, L'&'); amp; amp = FindChar(amp + 1, end, L'&'))
        if (amp + 1 < end && amp[1] == L'#')
            return true;
    return false;
}

// The first occurrence of the two or three characters of marker at or after from, or null.
const wchar_t* FindMarker(const wchar_t* from, const wchar_t* end, const wchar_t* marker, int length) {
    for (const wchar_t* p = FindChar(from, end, marker[0]); p; p = FindChar(p + 1, end, marker[0])) {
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
    m_aAttrs.reserve(static_cast<std::size_t>(end - text) / 16);
    m_aAttrFirst.assign(1, 0);
    m_aAttrFirst.reserve(m_aPos.size());
    m_aAttrNameBits.assign(1, 0);
    m_aAttrNameBits.reserve(m_aPos.size());
    std::vector<uint32_t> open;
    open.reserve(16);
    uint32_t current = 0;
    first = 0;
    const wchar_t* p = text;
    while (p < end) {
        if (*p != L'<') {
            // Text up to the next tag; line breaks mostly.
            const wchar_t* lt = FindChar(p, end, L'<');
            const wchar_t* stop = lt ? lt : end;
            if (HoldsNumericReference(p, stop))
                return false;
            p = stop;
            continue;
        }
        if (end - p < 2)
            return false;
        const wchar_t next = p[1];
        if (next == L'/') {
            // An end tag closes the element open last, of the same name.
            const wchar_t* gt = FindChar(p + 2, end, L'>');
            if (gt == nullptr || open.empty())
                return false;
            const wchar_t* nameEnd = p + 2;
            while (nameEnd < gt && !IsSpace(*nameEnd))
                ++nameEnd;
            const uint32_t iPos = open.back();
            const std::wstring_view name(p + 2, static_cast<std::size_t>(nameEnd - p - 2));
            if (name != TagName(iPos))
                return false;
            ElemPos& e = m_aPos[iPos];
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
            if (close == nullptr)
                return false;
            p = close + 2;
            continue;
        }
        if (next == L'!') {
            if (end - p < 4 || p[2] != L'-' || p[3] != L'-')
                return false;
            const wchar_t* close = FindMarker(p + 4, end, L"-->", 3);
            if (close == nullptr)
                return false;
            p = close + 3;
            continue;
        }
        if (!(next == L':' || next == L'_' || IsAsciiLetter(next) || next > 122))
            return false;

        // A start tag: the name, then name="value" pairs after blanks, then ">" or "/>".
        const wchar_t* q = p + 1;
        while (q < end && IsPlainNameChar(*q))
            ++q;
        bool empty = false;
        const auto attrFirst = static_cast<uint32_t>(m_aAttrs.size());
        uint64_t nameBits = 0;
        while (true) {
            if (q >= end)
                return false;
            if (*q == L'>')
                break;
            if (*q == L'/') {
                if (q + 1 >= end || q[1] != L'>')
                    return false;
                empty = true;
                ++q;
                break;
            }
            if (!IsSpace(*q))
                return false;
            while (q < end && IsSpace(*q))
                ++q;
            if (q < end && (*q == L'>' || *q == L'/'))
                continue;
            const wchar_t* attrName = q;
            while (q < end && IsPlainAttributeNameChar(*q))
                ++q;
            if (q == attrName || q + 1 >= end || *q != L'=' || (q[1] != L'"' && q[1] != L'\''))
                return false;
            const wchar_t* close = FindChar(q + 2, end, q[1]);
            if (close == nullptr)
                return false;
            nameBits |= AttributeNameBit(attrName, static_cast<std::size_t>(q - attrName));
            m_aAttrs.push_back(AttrSpan{static_cast<int32_t>(attrName - text), static_cast<int32_t>(q - attrName),
                                        static_cast<int32_t>(q + 2 - text), static_cast<int32_t>(close - q - 2)});
            q = close + 1;
        }
        const wchar_t* tagEnd = q + 1;
        if (HoldsNumericReference(p, tagEnd))
            return false;

        const uint32_t iPos = NewPos();
        m_aAttrFirst.push_back(attrFirst);
        m_aAttrNameBits.push_back(nameBits);
        ElemPos& e = m_aPos[iPos];
        e.nStart = static_cast<int32_t>(p - text);
        e.nLength = static_cast<int32_t>(tagEnd - p);
        e.nStartTagLen = e.nLength;
        e.nLevel = static_cast<uint32_t>(open.size());
        e.iElemParent = current;
        ElemPos& parent = m_aPos[current];
        if (parent.iElemChild == 0) {
            parent.iElemChild = iPos;
            e.nFlags |= kFirstChild;
            e.iElemPrev = iPos;
        } else {
            const uint32_t firstChild = parent.iElemChild;
            const uint32_t last = m_aPos[firstChild].iElemPrev;
            m_aPos[last].iElemNext = iPos;
            e.iElemPrev = last;
            m_aPos[firstChild].iElemPrev = iPos;
        }
        if (first == 0)
            first = iPos;
        if (!empty) {
            open.push_back(iPos);
            current = iPos;
        }
        p = tagEnd;
    }
    if (!open.empty())
        return false;
    m_aAttrFirst.push_back(static_cast<uint32_t>(m_aAttrs.size()));
    m_bAttrTable = true;
    return true;
}
