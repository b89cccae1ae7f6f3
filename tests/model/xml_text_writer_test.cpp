// The writer makes the UTF-16 units of the document file: values escaped and cut at their first
// NUL, and characters beyond 16 bits as the file's UTF-16 encoder gives them, so that a save can
// write its units as they are.
#include <gtest/gtest.h>

#include <string>

#include "model/xml_text_writer.h"
#include "platform/core/code_page.h"

namespace {

// The units of a wide text as the file encoder gives them.
std::u16string FileUnits(const std::wstring& text) {
    std::string bytes;
    EncodeText(CP_UTF16LE, text, bytes);
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return units;
}

struct ValueCase {
    const char* what;
    std::wstring value;
    std::wstring attribute;  // as the value is written in an attribute
    std::wstring text;       // and as element text
};
const ValueCase kValues[] = {
    {"plain below and above '>'", L" 09:/?@~\x7F\xE9\xFFFF\xE000", L" 09:/?@~\x7F\xE9\xFFFF\xE000",
     L" 09:/?@~\x7F\xE9\xFFFF\xE000"},
    {"markup characters", L"a<b&c\"d'e>f", L"a&lt;b&amp;c&quot;d&apos;e&gt;f", L"a&lt;b&amp;c\"d'e&gt;f"},
    {"a NUL ends the value", std::wstring(L"ab\0<d", 5), L"ab", L"ab"},
    {"a character beyond 16 bits", L"x\U0001F600y", L"x\U0001F600y", L"x\U0001F600y"},
    {"lone surrogates", L"\xD800x\xDFFF", L"\xD800x\xDFFF", L"\xD800x\xDFFF"},
    {"values beyond Unicode", std::wstring{L'a', static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)},
     std::wstring{L'a', static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)},
     std::wstring{L'a', static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)}},
};

TEST(XmlTextWriter, WritesTheUnitsTheFileEncoderGivesTheEscapedText) {
    for (const ValueCase& c : kValues) {
        CXmlTextWriter out(L"<?xml?>\r\n");
        out.Start(L"E");
        out.Attribute(L"A", std::wstring_view(c.value));
        out.IntAttribute(L"N", -2147483647 - 1);
        out.Start(L"T");
        out.Text(c.value.c_str());
        out.End();
        out.Start(L"I");
        out.IntText(0);
        out.End();
        out.Element(L"EMPTY", [] {});
        out.End();
        // A value cut at its NUL leaves the element text cut there too.
        const std::wstring text = c.text.empty() ? L"<T/>\r\n" : L"<T>" + c.text + L"</T>\r\n";
        const std::wstring expected = L"<?xml?>\r\n<E A=\"" + c.attribute + L"\" N=\"-2147483648\">\r\n" + text +
                                      L"<I>0</I>\r\n<EMPTY/>\r\n</E>\r\n";
        EXPECT_EQ(out.GetText(), FileUnits(expected)) << c.what;
        EXPECT_EQ(out.GetWideText(), Utf16ToWide(FileUnits(expected))) << c.what;
    }
}

TEST(XmlTextWriter, SpilledPiecesMakeTheWholeText) {
    auto write = [](CXmlTextWriter& out) {
        out.Element(L"ROOT", [&] {
            for (int i = 0; i < 200; ++i) {
                out.Start(L"ITEM");
                out.IntAttribute(L"ID", i);
                out.Attribute(L"TAG", L"n\U0001F600&");
                out.End();
            }
        });
        out.Finish();
    };
    CXmlTextWriter whole(L"<?xml?>\r\n");
    write(whole);

    std::u16string pieces;
    int spills = 0;
    CXmlTextWriter spilled(L"<?xml?>\r\n");
    spilled.SetSpill(100, [&](std::u16string_view piece) {
        pieces += piece;
        ++spills;
    });
    write(spilled);
    EXPECT_GT(spills, 10);
    EXPECT_EQ(pieces, whole.GetText());
    EXPECT_TRUE(spilled.GetText().empty());
}

}  // namespace
