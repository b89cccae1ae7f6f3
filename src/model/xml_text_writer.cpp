#include "model/xml_text_writer.h"

CXmlTextWriter::CXmlTextWriter(std::wstring_view prolog) : m_text(prolog) { m_open.reserve(8); }

void CXmlTextWriter::SetSpill(std::size_t chunk, std::function<void(std::wstring_view)> spill) {
    m_chunk = chunk;
    m_spill = std::move(spill);
    SpillIfFull();
}

void CXmlTextWriter::SpillIfFull() {
    if (m_spill && m_text.size() >= m_chunk) {
        m_spill(m_text);
        m_text.clear();
    }
}

void CXmlTextWriter::Finish() {
    if (m_spill && !m_text.empty()) {
        m_spill(m_text);
        m_text.clear();
    }
}

void CXmlTextWriter::CloseStartTag() {
    if (m_open.empty() || !m_open.back().startTagOpen) return;
    m_open.back().startTagOpen = false;
    m_text += L">\r\n";
}

void CXmlTextWriter::Start(const wchar_t* name) {
    CloseStartTag();
    m_text += L'<';
    m_text += name;
    m_open.push_back({name, true});
}

void CXmlTextWriter::Attribute(const wchar_t* name, const wchar_t* value) {
    Attribute(name, value ? std::wstring_view(value) : std::wstring_view());
}

void CXmlTextWriter::Attribute(const wchar_t* name, std::wstring_view value) {
    m_text += L' ';
    m_text += name;
    m_text += L"=\"";
    AppendEscaped(value, true);
    m_text += L'"';
}

void CXmlTextWriter::IntAttribute(const wchar_t* name, int value) {
    m_text += L' ';
    m_text += name;
    m_text += L"=\"";
    AppendInt(value);
    m_text += L'"';
}

void CXmlTextWriter::IntText(int value) {
    OpenText();
    AppendInt(value);
    CloseText();
}

void CXmlTextWriter::AppendInt(int value) {
    wchar_t digits[12];
    int n = 0;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) m_text += L'-';
    while (n > 0) m_text += digits[--n];
}

void CXmlTextWriter::Text(const wchar_t* text) {
    if (text == nullptr || *text == 0) return;
    OpenText();
    AppendEscaped(text, false);
    CloseText();
}

void CXmlTextWriter::OpenText() {
    m_open.back().startTagOpen = false;
    m_text += L'>';
}

void CXmlTextWriter::CloseText() {
    // The end tag goes right after the text; End adds only the line break.
    m_text += L"</";
    m_text += m_open.back().name;
    m_text += L'>';
    m_open.back().name = nullptr;
}

void CXmlTextWriter::End() {
    const Open open = m_open.back();
    m_open.pop_back();
    if (open.startTagOpen) {
        m_text += L"/>\r\n";
    } else if (open.name == nullptr) {
        m_text += L"\r\n";  // an element with text, whose end tag is written
    } else {
        m_text += L"</";
        m_text += open.name;
        m_text += L">\r\n";
    }
    SpillIfFull();
}

void CXmlTextWriter::AppendEscaped(std::wstring_view text, bool quotes) {
    // Runs of characters that stay as they are go in whole.
    std::size_t run = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const wchar_t* entity = nullptr;
        switch (c) {
        case 0: break;
        case L'<': entity = L"&lt;"; break;
        case L'>': entity = L"&gt;"; break;
        case L'&': entity = L"&amp;"; break;
        case L'\'': entity = quotes ? L"&apos;" : nullptr; break;
        case L'"': entity = quotes ? L"&quot;" : nullptr; break;
        default: continue;
        }
        if (c == 0) break;
        if (entity == nullptr) continue;
        m_text.append(text.data() + run, i - run);
        m_text += entity;
        run = i + 1;
    }
    m_text.append(text.data() + run, i - run);
}
