#pragma once
// The attributes of one element of the document file, read as the file format's values.
// Numbers, dates, clock times, spans and flags pass through one string that the reader keeps,
// so that reading them makes no string of their own; texts the records keep are their own.
// Names are plain attribute names (no path), given as literals.
#include <cstring>
#include <cwchar>
#include <string_view>

#include "model/document_values.h"
#include "model/xml_document.h"

class CAttributeValues {
public:
    CAttributeValues(const CXmlDocument& doc, int pos) : m_doc(doc), m_pos(pos) {
        m_bSpans = doc.GetAttributeSpans(pos, m_spans);
    }

    // A text of its own (empty when the attribute is missing).
    template <std::size_t N>
    CString Text(const wchar_t (&name)[N]) const {
        return CString(View(name));
    }
    // The value as a view, of the document text where the value holds no reference, else of
    // the reader's string; valid until the next read.
    template <std::size_t N>
    std::wstring_view View(const wchar_t (&name)[N]) const {
        static_assert(N > 1, "an attribute has a name");
        if (!m_bSpans) {
            m_doc.GetAttributeAt(m_pos, name, m_value);
            return m_value.str();
        }
        const CXmlDocument::AttrSpan* attr = Find(name);
        if (attr == nullptr) return {};
        const std::wstring_view raw(m_spans.text + attr->nValueStart, static_cast<std::size_t>(attr->nValueLength));
        if (m_spans.plainValues || raw.find(L'&') == std::wstring_view::npos) return raw;
        CXmlDocument::UnescapeText(raw.data(), attr->nValueLength, m_value);
        return m_value.str();
    }
    // The value in the reader's string, valid until the next read.
    template <std::size_t N>
    const CString& Value(const wchar_t (&name)[N]) const {
        const std::wstring_view value = View(name);
        if (value.data() != m_value.str().data()) m_value.str().assign(value);
        return m_value;
    }
    template <std::size_t N>
    int Int(const wchar_t (&name)[N]) const { return ParseFileInt(View(name)); }
    template <std::size_t N>
    COleDateTime Date(const wchar_t (&name)[N]) const { return ParseFileDate(View(name)); }
    template <std::size_t N>
    COleDateTimeSpan Span(const wchar_t (&name)[N]) const { return ParseFileSpan(View(name)); }
    // A flag is set when its attribute is present and not empty.
    template <std::size_t N>
    bool Flag(const wchar_t (&name)[N]) const { return !View(name).empty(); }
    // The value as read by read (a parser of its text); a CDocumentFormatError that read throws
    // comes out naming this element, the attribute and its text.
    template <std::size_t N, class Read>
    auto Parsed(const wchar_t (&name)[N], Read read) const {
        const std::wstring_view text = View(name);
        try {
            return read(text);
        } catch (const CDocumentFormatError& error) {
            throw CDocumentFormatError(error.what(), m_pos, CString(name), CString(text));
        }
    }
    // A clock time "H:MM" as the local time of day on 1 January 2000.
    template <std::size_t N>
    __time64_t TimeOfDay(const wchar_t (&name)[N]) const {
        return Parsed(name, [](std::wstring_view text) { return ParseTimeOfDay(text); });
    }

private:
    // The first attribute of that name among the element's spans, or null. The names' length is
    // known when compiled, so that they are compared a few characters at a time without a call.
    template <std::size_t N>
    const CXmlDocument::AttrSpan* Find(const wchar_t (&name)[N]) const {
        constexpr std::size_t length = N - 1;
        if (!(m_spans.nameBits & CXmlDocument::AttributeNameBit(name, length))) return nullptr;
        for (uint32_t k = 0; k < m_spans.count; ++k) {
            const CXmlDocument::AttrSpan& attr = m_spans.first[k];
            if (static_cast<std::size_t>(attr.nNameLength) != length) continue;
            if (std::memcmp(m_spans.text + attr.NameStart(), name, length * sizeof(wchar_t)) == 0) return &attr;
        }
        return nullptr;
    }

    const CXmlDocument& m_doc;
    int m_pos;
    CXmlDocument::AttrSpans m_spans;
    bool m_bSpans = false;
    mutable CString m_value;
};
