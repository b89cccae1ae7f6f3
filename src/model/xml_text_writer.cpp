/*
 * Builds XML text in one growing UTF-16 buffer, with a stack of open elements that decides how
 * each one is closed. A start tag is left without its '>' until a child, a text or the end of the
 * element settles which ending it gets, so attributes must come before either. Writing methods
 * make room first and then store units unchecked. When a spill function is set, the buffer is
 * handed on and emptied as elements end or are appended, and Finish must follow the last write to
 * deliver the remainder.
 */
#include "model/xml_text_writer.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

namespace {

// Units a character of a value can take at most: "&quot;" and "&apos;".
constexpr std::size_t kMaxUnitsPerCharacter = 6;

// The characters below 64 that need care: NUL ends a value, the others may become entities.
constexpr std::uint64_t kSpecialBelow64 =
    1ULL << 0 | 1ULL << '"' | 1ULL << '&' | 1ULL << '\'' | 1ULL << '<' | 1ULL << '>';

// Whether the character goes into the text as it is, as one unit: any other but those above
// and the surrogates and beyond.
bool IsPlain(wchar_t c) {
    // The unsigned cast sends a negative wchar_t to the high codes, which are not plain. The test
    // against 64 also keeps the shift within the width of the mask.
    const auto code = static_cast<std::uint32_t>(c);
    return code < 64 ? ((kSpecialBelow64 >> code) & 1) == 0 : code < 0xD800;
}

}  // namespace

CXmlTextWriter::CXmlTextWriter(std::wstring_view prolog) {
    m_open.reserve(8);
    Reserve(std::max<std::size_t>(prolog.size(), 256));
    for (wchar_t c : prolog) Put(static_cast<char16_t>(c));
}

// The subtraction cannot wrap: m_length never exceeds m_capacity, which is below length here.
void CXmlTextWriter::Reserve(std::size_t length) {
    if (length > m_capacity) Grow(length - m_length);
}

// The spill function and the chunk size stay set as well.
void CXmlTextWriter::Clear() {
    m_length = 0;
    m_hasPairs = false;
    m_open.clear();
}

// Growing by at least half keeps the copying small over many appends: at capacity 256 with 250
// units held, a request for 10 gives 384, not 260. Pointers and views into the old buffer end
// here.
void CXmlTextWriter::Grow(std::size_t count) {
    // The buffer is left uninitialised beyond the text: every unit is written before it is read.
    const std::size_t capacity = std::max(m_length + count, m_capacity + m_capacity / 2);
    std::unique_ptr<char16_t[]> buffer(new char16_t[capacity]);
    std::copy_n(m_buffer.get(), m_length, buffer.get());
    m_buffer = std::move(buffer);
    m_capacity = capacity;
}

void CXmlTextWriter::SetSpill(std::size_t chunk, std::function<void(std::u16string_view)> spill) {
    m_chunk = chunk;
    m_spill = std::move(spill);
    // Text written before the spill was set may already fill a chunk.
    SpillIfFull();
}

// Called at element ends and not at every write, so the buffer can grow well past m_chunk during a
// long element.
void CXmlTextWriter::SpillIfFull() {
    if (m_spill && m_length >= m_chunk) {
        m_spill(GetText());
        m_length = 0;
    }
}

void CXmlTextWriter::Finish() {
    if (m_spill && m_length != 0) {
        m_spill(GetText());
        m_length = 0;
    }
}

std::wstring CXmlTextWriter::GetWideText() const {
    const std::u16string_view text = GetText();
    // Without pairs each unit is one character, and the plain copy below is enough.
    if (m_hasPairs) return Utf16ToWide(text);
    std::wstring wide(text.size(), L'\0');
    std::copy(text.begin(), text.end(), wide.begin());
    return wide;
}

// Room for all three pieces is made once, before the output pointer is taken, because Grow would
// move the buffer. The name is copied without escaping.
void CXmlTextWriter::PutMarkup(std::string_view before, const wchar_t* name, std::string_view after) {
    const std::size_t length = std::wcslen(name);
    Need(before.size() + length + after.size());
    char16_t* out = m_buffer.get() + m_length;
    for (const char c : before) *out++ = static_cast<char16_t>(c);
    for (std::size_t i = 0; i < length; ++i) *out++ = static_cast<char16_t>(name[i]);
    for (const char c : after) *out++ = static_cast<char16_t>(c);
    m_length = static_cast<std::size_t>(out - m_buffer.get());
}

void CXmlTextWriter::PutAscii(std::string_view text) {
    Need(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) m_buffer[m_length + i] = static_cast<char16_t>(text[i]);
    m_length += text.size();
}

void CXmlTextWriter::CloseStartTag() {
    if (m_open.empty() || !m_open.back().startTagOpen) return;
    m_open.back().startTagOpen = false;
    PutAscii(">\r\n");
}

// Only the name pointer is stored, so the characters must stay valid until the element's end tag
// is written.
void CXmlTextWriter::Start(const wchar_t* name) {
    CloseStartTag();
    PutMarkup("<", name, {});
    m_open.push_back({name, true});
}

// A null value is written as an empty one, name="".
void CXmlTextWriter::Attribute(const wchar_t* name, const wchar_t* value) {
    Attribute(name, value ? std::wstring_view(value) : std::wstring_view());
}

void CXmlTextWriter::Attribute(const wchar_t* name, std::wstring_view value) {
    PutMarkup(" ", name, "=\"");
    AppendEscaped(value, true);
    PutAscii("\"");
}

void CXmlTextWriter::IntAttribute(const wchar_t* name, int value) {
    PutMarkup(" ", name, "=\"");
    AppendInt(value);
    PutAscii("\"");
}

void CXmlTextWriter::IntText(int value) {
    OpenText();
    AppendInt(value);
    CloseText();
}

// Digits come out lowest first and are put in reverse. Negating as unsigned also holds for the
// lowest int: -2147483648 gives magnitude 2147483648, ten digits and a sign, within the 12 units.
// The do loop writes "0" for zero.
void CXmlTextWriter::AppendInt(int value) {
    char16_t digits[12];
    int n = 0;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    Need(12);
    if (value < 0) Put(u'-');
    while (n > 0) Put(digits[--n]);
}

void CXmlTextWriter::Text(const wchar_t* text) {
    // Returning before OpenText leaves the start tag open, so End still writes "/>".
    if (text == nullptr || *text == 0) return;
    OpenText();
    AppendEscaped(text, false);
    CloseText();
}

// Unlike CloseStartTag it adds no line break, which would become part of the text. An element must
// be open.
void CXmlTextWriter::OpenText() {
    m_open.back().startTagOpen = false;
    PutAscii(">");
}

void CXmlTextWriter::CloseText() {
    // The end tag goes right after the text; End adds only the line break.
    PutMarkup("</", m_open.back().name, ">");
    // The null name tells End that the end tag is already there.
    m_open.back().name = nullptr;
}

void CXmlTextWriter::End() {
    // Copied, since pop_back destroys the entry the cases below still read.
    const Open open = m_open.back();
    m_open.pop_back();
    if (open.startTagOpen) {
        PutAscii("/>\r\n");
    } else if (open.name == nullptr) {
        PutAscii("\r\n");  // an element with text, whose end tag is written
    } else {
        PutMarkup("</", open.name, ">\r\n");
    }
    SpillIfFull();
}

void CXmlTextWriter::AppendElements(const CXmlTextWriter& elements) {
    // This comes before the test for empty text, so even an empty writer makes the open element
    // end with "</name>" and not "/>".
    CloseStartTag();
    m_hasPairs = m_hasPairs || elements.m_hasPairs;
    const std::u16string_view text = elements.GetText();
    if (text.empty()) return;
    // Half a chunk is the limit: with m_chunk 1000, a text of 500 units is handed on directly and
    // one of 499 is copied. Finish goes first to keep the order.
    if (m_spill && text.size() >= m_chunk / 2) {
        // A long text goes on as it is, after what is waiting, instead of being copied first.
        Finish();
        m_spill(text);
        return;
    }
    Need(text.size());
    std::copy(text.begin(), text.end(), m_buffer.get() + m_length);
    m_length += text.size();
    SpillIfFull();
}

// Room for the worst case is made once, so neither the run loop nor AppendSpecial needs a check.
// m_length is brought up to date after each run because AppendSpecial appends there through Put.
void CXmlTextWriter::AppendEscaped(std::wstring_view text, bool quotes) {
    Need(kMaxUnitsPerCharacter * text.size());
    const wchar_t* c = text.data();
    const wchar_t* const end = c + text.size();
    while (c != end) {
        // The plain run before the next character that needs care, as one loop of stores.
        char16_t* out = m_buffer.get() + m_length;
        const wchar_t* const runStart = c;
        while (c != end && IsPlain(*c)) *out++ = static_cast<char16_t>(*c++);
        m_length += static_cast<std::size_t>(c - runStart);
        if (c == end || *c == 0) break;
        AppendSpecial(*c++, quotes);
    }
}

void CXmlTextWriter::AppendSpecial(wchar_t c, bool quotes) {
    const char* entity = nullptr;
    switch (c) {
    case L'<': entity = "&lt;"; break;
    case L'>': entity = "&gt;"; break;
    case L'&': entity = "&amp;"; break;
    // In element text both quotes stay without an entity and are written below as single units.
    case L'\'': entity = quotes ? "&apos;" : nullptr; break;
    case L'"': entity = quotes ? "&quot;" : nullptr; break;
    default: break;
    }
    if (entity != nullptr) {
        for (; *entity != 0; ++entity) Put(static_cast<char16_t>(*entity));
        return;
    }
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0xD800 || (code > 0xDFFF && code < 0x10000)) {
        Put(static_cast<char16_t>(code));
    } else if (code >= 0x10000 && code <= 0x10FFFF) {
        // For example U+1F600 leaves 0xF600 after the subtraction: the upper ten bits are 0x3D and
        // the lower ten 0x200, giving 0xD83D and 0xDE00.
        Put(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
        Put(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        // GetWideText must now join pairs instead of copying unit by unit.
        m_hasPairs = true;
    } else {
        Put(u'\xFFFD');
    }
}
