#pragma once
// The attributes of one element of the document file, read as the file format's values.
// Numbers, dates, clock times, spans and flags pass through one string that the reader keeps,
// so that reading them makes no string of their own; texts the records keep are their own.
#include "model/document_values.h"
#include "model/xml_document.h"

class CAttributeValues {
public:
    CAttributeValues(const CXmlDocument& doc, int pos) : m_doc(doc), m_pos(pos) {}

    // A text of its own (empty when the attribute is missing).
    CString Text(const wchar_t* name) const { return m_doc.GetAttributeAt(m_pos, name); }
    // The value in the reader's string, valid until the next read.
    const CString& Value(const wchar_t* name) const {
        m_doc.GetAttributeAt(m_pos, name, m_value);
        return m_value;
    }
    int Int(const wchar_t* name) const { return ParseFileInt(Value(name)); }
    COleDateTime Date(const wchar_t* name) const { return ParseFileDate(Value(name)); }
    COleDateTimeSpan Span(const wchar_t* name) const { return ParseFileSpan(Value(name)); }
    bool Flag(const wchar_t* name) const { return ParseFileFlag(Value(name)); }

private:
    const CXmlDocument& m_doc;
    int m_pos;
    mutable CString m_value;
};
