#pragma once
// CXmlTextWriter: writes XML text element by element straight into one growing buffer of UTF-16
// code units in the machine's order, in the shape CXmlDocument gives a document built with
// AddElement, SetAttributeAt, EnterElement and LeaveElement: no indentation, every element
// followed by a carriage return and a line feed, an element without content closed with "/>",
// attribute values escaped as SetAttributeAt escapes them and element text as AddElement does. A
// value ends at its first NUL character, as the document's C-string interface takes it.
//
// The units are those the document file holds: a character above U+FFFF becomes its surrogate
// pair, a lone surrogate or a value beyond U+10FFFF becomes U+FFFD, as the file's UTF-16 encoder
// makes them. So a save writes the buffer as it is, and the digest of the modified test reads it
// as it is.
//
// The text can also be handed on in pieces instead of kept whole (SetSpill), so that a reader
// of the text (the digest, the file a save writes) never needs all of it at once.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_value_text.h"
#include "platform/core/cstring.h"

class CXmlTextWriter {
public:
    // ASCII text before the first element, written as it is (the XML declaration).
    explicit CXmlTextWriter(std::wstring_view prolog = {});

    // Makes room for a text of about that many code units.
    void Reserve(std::size_t length);
    // Empties the text (prolog included) and keeps its room, for a writer used again.
    void Clear();
    // From now on the text is handed to spill whenever it holds more than chunk units, and once
    // more by Finish; the writer then keeps only what has not been handed on yet.
    void SetSpill(std::size_t chunk, std::function<void(std::u16string_view)> spill);

    // Opens an element inside the one that is open (or at the top level).
    void Start(const wchar_t* name);
    // Adds an attribute to the element just opened; it must come before its text and children.
    void Attribute(const wchar_t* name, const wchar_t* value);
    void Attribute(const wchar_t* name, const CString& value) { Attribute(name, std::wstring_view(value.str())); }
    void Attribute(const wchar_t* name, std::wstring_view value);
    // The value as "%d".
    void IntAttribute(const wchar_t* name, int value);
    // The text of the element just opened; an empty text leaves the element empty.
    void Text(const wchar_t* text);
    // The number as "%d" as the text of the element just opened.
    void IntText(int value);
    // Closes the innermost open element.
    void End();
    // Adds the text of another writer, whole elements, as children of the open element.
    void AppendElements(const CXmlTextWriter& elements);
    // Opens an element, lets body write its content and closes it.
    template <class Body>
    void Element(const wchar_t* name, Body body) {
        Start(name);
        body();
        End();
    }

    // The value texts of the document, one formatter for the whole text so that what it
    // remembers serves every record.
    CFileValueText& Values() { return m_values; }

    // The text written so far (all of it unless it is spilled), valid until the next write.
    std::u16string_view GetText() const { return std::u16string_view(m_buffer.get(), m_length); }
    // The text as wide characters, each surrogate pair joined into its character.
    std::wstring GetWideText() const;
    // Hands the rest of the text to the spill function, when there is one.
    void Finish();

private:
    // Makes room for count more units.
    void Need(std::size_t count) {
        if (m_capacity - m_length < count) Grow(count);
    }
    void Grow(std::size_t count);
    void Put(char16_t unit) { m_buffer[m_length++] = unit; }
    // ASCII markup.
    void PutAscii(std::string_view text);
    // A name with the markup before and after it.
    void PutMarkup(std::string_view before, const wchar_t* name, std::string_view after);
    // Ends the start tag of the open element when it is still open.
    void CloseStartTag();
    void AppendEscaped(std::wstring_view text, bool quotes);
    // One character of a value that is not plain: an entity, a surrogate pair or U+FFFD.
    void AppendSpecial(wchar_t c, bool quotes);
    void SpillIfFull();
    void AppendInt(int value);
    // The end of the start tag before an element's text, and the end tag after it.
    void OpenText();
    void CloseText();

    struct Open {
        const wchar_t* name;
        bool startTagOpen;  // no '>' yet: no text or children so far
    };
    std::unique_ptr<char16_t[]> m_buffer;
    std::size_t m_length = 0;
    std::size_t m_capacity = 0;
    bool m_hasPairs = false;  // a surrogate pair was written
    std::vector<Open> m_open;
    std::size_t m_chunk = 0;
    std::function<void(std::u16string_view)> m_spill;
    CFileValueText m_values;
};
