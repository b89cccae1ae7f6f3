// The quick scan of plain text against the general parser: every fixture, sample and saved fuzz
// input indexes, loads and saves alike whichever of the two reads it, and texts the quick scan
// leaves to the general parser keep their messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document_test_support.h"
#include "model/xml_document.h"

namespace fs = std::filesystem;

namespace {

// Turns the quick scan on or off for the lifetime of the object.
class CQuickScan {
public:
    explicit CQuickScan(bool enabled) { CXmlDocument::SetQuickScan(enabled); }
    ~CQuickScan() { CXmlDocument::SetQuickScan(true); }
};

// Every element in document order with its place in the index, its parent, name, ID attribute
// (asked for plainly and as "ID[1]", whose name goes on after the attribute's) and text, then
// the parse's messages: what the readers of a document can see of its index.
std::wstring Outline(const std::wstring& text, bool quick) {
    CQuickScan scan(quick);
    CXmlDocument doc;
    // Taken over as a file's text is, which ends at its first NUL character.
    const bool wellFormed = doc.SetDocumentText(CString(text));
    std::wstring out = wellFormed ? L"well-formed\n" : L"ill-formed\n";
    while (true) {
        if (doc.FindElement()) {
            const int pos = doc.GetMainPos();
            out += std::to_wstring(pos) + L" in " + std::to_wstring(doc.GetParentPos()) + L" <" +
                   doc.GetNodeName().str() + L"> id=" + doc.GetAttribute(L"ID").str() + L"/" +
                   doc.GetAttribute(L"ID[1]").str() + L" text=" + doc.GetTextAt(pos).str() + L"\n";
            doc.EnterElement();
            continue;
        }
        if (!doc.LeaveElement()) break;
    }
    return out + doc.GetResult().str();
}

// The documents, damaged files and saved fuzz inputs the tests keep.
std::vector<fs::path> DocumentFiles() {
    const fs::path shared = fs::path(VORN_SHARED_DIR) / "fixtures";
    const fs::path source = fs::path(VORN_TEST_DIR) / ".." / "..";
    std::vector<fs::path> files{source / "samples" / "sample.xml"};
    for (const fs::path& folder : {shared / "documents", shared / "hostile", shared / "xhstt",
                                   fs::path(VORN_TEST_DIR) / "hostile", source / "fuzz/corpus/document_load",
                                   source / "fuzz/corpus/xml_file_text"})
        for (const auto& item : fs::directory_iterator(folder))
            if (item.is_regular_file() && item.path().extension() != ".json" && item.path().extension() != ".gz" &&
                item.path().extension() != ".md")
                files.push_back(item.path());
    return files;
}

class QuickScanDocuments : public DocumentFileTest {
protected:
    struct Loaded {
        bool loaded = false;
        std::vector<CString> asked;
        std::string saved;
    };
    // Loads the file into a store of its own and saves it again when it loaded.
    Loaded LoadAndSave(const fs::path& file, bool quick) {
        CQuickScan scan(quick);
        CScheduleData data;
        Install(data);
        m_answerer.m_asked.clear();
        Loaded result;
        result.loaded = data.Load(Str(file), FALSE) != FALSE;
        result.asked = m_answerer.m_asked;
        if (result.loaded) {
            const fs::path out = PathOf(quick ? "quick.xml" : "general.xml");
            data.RefreshFileStatus(Str(out));
            EXPECT_TRUE(data.Save(FALSE));
            result.saved = ReadBytes(out);
        }
        return result;
    }
};

TEST_F(QuickScanDocuments, EveryKeptFileIndexesLoadsAndSavesAsTheGeneralParserHasIt) {
    const std::vector<fs::path> files = DocumentFiles();
    ASSERT_GT(files.size(), 40u);
    for (const fs::path& file : files) {
        CString text;
        CXmlDocument::ReadFileText(nullptr, Str(file), text);
        EXPECT_EQ(Outline(text.str(), true), Outline(text.str(), false)) << file;

        const Loaded quick = LoadAndSave(file, true);
        const Loaded general = LoadAndSave(file, false);
        EXPECT_EQ(quick.loaded, general.loaded) << file;
        EXPECT_EQ(quick.asked, general.asked) << file;
        EXPECT_TRUE(quick.saved == general.saved) << file << ": the saved texts differ";
    }
}

// Small plans whose attributes the record readers must take as the general parser gives them:
// the first of two of a name, references, single quotes, names that only begin like those asked
// (the quick scan takes all of these but numeric references).
const char* const kPlanSections[] = {
    "<ENTITIES><ENTITY ID=\"1\" TAG=\"a\" TAG=\"b\" TYPE=\"0\" TYPE=\"4\"/>"
    "<ENTITY ID[1]=\"7\" ID=\"2\" TAGS=\"x\" TAG='Q &amp; A &lt;' TYPE=\"1\" DAYS=\"3\"/></ENTITIES>\r\n",
    "<ENTITIES><ENTITY ID=\"1\" TAG=\"T\" TYPE=\"1\"/></ENTITIES>\r\n"
    "<ACTIVITIES><ACTIVITY ID=\"1\" TAG=\"M\" DURATION=\"1:30\" MEETING=\"1:00\" MEETING=\"2:00\">"
    "<ENROLEMENT ID=\"T\" TYPE=\"1\">1</ENROLEMENT></ACTIVITY></ACTIVITIES>\r\n"
    "<TIMETABLE><ENTRY ACTIVITY=\"1\" STATUS=\"3\" DAY=\"03/01/2000\" DAY=\"04/01/2000\" START=\"08:00\" "
    "DURATION=\"1:00\" REMARK=\"&lt;r&gt;\"/></TIMETABLE>\r\n",
    "<ENTITIES><ENTITY ID=\"1\" TAG=\"&#233;t&#233;\" TYPE=\"1\" DAYS=\"&#51;\"/></ENTITIES>\r\n",
};

TEST_F(QuickScanDocuments, RecordsTakeTheirAttributesAsTheGeneralParserGivesThem) {
    // And a name longer than the quick scan notes.
    const std::string longName = "<ENTITIES><ENTITY ID=\"1\" TAG=\"" + std::string(70000, 'n') +
                                 "\" TYPE=\"1\" DAYS=\"4\"/></ENTITIES>\r\n";
    std::vector<std::string> plans(std::begin(kPlanSections), std::end(kPlanSections));
    plans.push_back(longName);
    for (const std::string& sections : plans) {
        WriteText(PathOf("plan.xml"), Document(sections));
        const Loaded quick = LoadAndSave(PathOf("plan.xml"), true);
        const Loaded general = LoadAndSave(PathOf("plan.xml"), false);
        EXPECT_TRUE(quick.loaded) << sections.substr(0, 200);
        EXPECT_TRUE(quick.saved == general.saved) << sections.substr(0, 200);
    }
}

struct ScanCase {
    const wchar_t* text;
    const wchar_t* message;  // a message the parse must give, or null
};

// Texts of the forms the quick scan takes, and texts it leaves to the general parser.
const ScanCase kScanCases[] = {
    {L"<a ID=\"1\"><b ID='2'/><b ID=\"3\" /><c>x &amp; y</c></a>", nullptr},
    {L"<?xml version=\"1.0\"?>\r\n<!-- a -- comment -->\r\n<a\tID=\"1\"\r\n X=\"p>q\"><a><a/></a></a>\r\n", nullptr},
    {L"<a ID=\"&lt;1&gt;\"><b>&#65;</b></a>", nullptr},
    {L"<a ID=\"1\" ID=\"2\"><b I=\"3\" ID=\"4\"/><b IDS=\"5\" ID=\"6\"/></a>", nullptr},
    {L"<a X?=\"1\" ID=\"2\"><b ?=\"3\" ID=\"4\"/></a>", nullptr},
    {L"<a><b></a>", L"unended_start_tag"},
    {L"<a></b></a>", L"lone_end_tag"},
    {L"<a><b></c></a>", L"lone_end_tag"},
    {L"<a><b></b>", L"unended_start_tag"},
    {L"<a><b>&#xD800;</b></a>", L"invalid_character_reference"},
    {L"<a X=\"&#1114112;\"/>", L"invalid_character_reference"},
    {L"<a ID=1 X = \"2\" Y><b/></a>", nullptr},
    {L"<a ID=\"1\"Y=\"2\"/>", nullptr},
    {L"<a/b ID=\"1\">t</a/b>", nullptr},
    {L"<a><![CDATA[<b>]]></a>", nullptr},
    {L"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", nullptr},
    {L"<a><!x></a>", L"exclamation_tag_syntax"},
    {L"<a><1/></a>", L"first_tag_syntax"},
    {L"<a ID=\"1", L"unterminated_tag_syntax"},
    {L"<a><!-- open", L"unterminated_tag_syntax"},
    {L"<a/><b/>", L"root_has_sibling"},
    {L"text only", L"no_root_element"},
    {L"<a></a ><", L"unterminated_tag_syntax"},
    // Texts that end within a name, a value or a reference.
    {L"<a/>x&", nullptr},
    {L"<a/>&#", nullptr},
    {L"<a X=\"&", L"unterminated_tag_syntax"},
    {L"<a X=\"&#", L"unterminated_tag_syntax"},
    {L"<abc", L"unterminated_tag_syntax"},
    {L"<a X", L"unterminated_tag_syntax"},
    {L"<a X=", L"unterminated_tag_syntax"},
    {L"<a><b/></a", L"unterminated_tag_syntax"},
    // End tags: the name and '>' at once, blanks before the '>', a name that only begins alike.
    {L"<ab><a></a></ab\t\r\n >", nullptr},
    {L"<ab></a></ab>", L"lone_end_tag"},
    {L"<a></ab></a>", L"lone_end_tag"},
    {L"<ab></abc ></ab>", L"lone_end_tag"},
    {L"<ab X=\"1\"></xy>", L"lone_end_tag"},
    {L"<ab X=\"1\"><c/></ax>", L"lone_end_tag"},
    {L"<a></a x>", nullptr},
    {L"<a></", L"unterminated_tag_syntax"},
    // Values with the characters about the quotes and '&', and blanks of every kind between attributes.
    {L"<a X='1\"2&amp;' Y=\"3'4#$%\" Z=\"\" W=''/>", nullptr},
    {L"<a\r\n\tX=\"1\"\t\r\n Y=\"2\"  \t/><!-- -->", nullptr},
    {L"<a X=\"1\"\t>x</a>", nullptr},
    // Names with the characters about '@', where names of plain letters begin.
    {L"<a@? X@=\"1\" Y;9=\"2\"></a@?>", nullptr},
    {L"<a X?=\"1\"/>", nullptr},
    {L"<a X>=\"1\"/>", nullptr},
};

TEST(QuickScan, IndexesAndReportsAsTheGeneralParser) {
    for (const ScanCase& c : kScanCases) {
        const std::wstring quick = Outline(c.text, true);
        EXPECT_EQ(quick, Outline(c.text, false)) << c.text;
        if (c.message) {
            EXPECT_NE(quick.find(c.message), std::wstring::npos) << c.text << "\n" << quick;
        }
    }
}

// For each element in document order, what the quick scan noted of its attributes: 'P' their
// spans with values as written, 'R' their spans with a value that holds a reference, '-' none.
std::string SpanKinds(const std::wstring& text) {
    CXmlDocument doc;
    doc.SetDocumentText(CString(text));
    std::string kinds;
    CXmlDocument::AttrSpans spans;
    while (true) {
        if (doc.FindElement()) {
            kinds += !doc.GetAttributeSpans(doc.GetMainPos(), spans) ? '-' : spans.plainValues ? 'P' : 'R';
            doc.EnterElement();
            continue;
        }
        if (!doc.LeaveElement()) break;
    }
    return kinds;
}

// Names, values and texts of every length up to some twenty characters, with what ends or
// interrupts them at each place: name characters among the punctuation and beyond the basic
// plane, references, a numeric reference the scan leaves to the general parser, a NUL
// character, the text's end. Those of the plain form are taken by the quick scan itself, not
// left to the general parser, with their values noted as written or as holding a reference.
TEST(QuickScan, NamesValuesAndTextsOfEveryLengthAsTheGeneralParser) {
    using namespace std::string_literals;
    auto cycle = [](const std::wstring& chars, std::size_t n) {
        std::wstring out;
        for (std::size_t i = 0; i < n; ++i) out += chars[i % chars.size()];
        return out;
    };
    for (std::size_t n = 0; n <= 19; ++n) {
        const std::wstring name = L"E" + cycle(L"Ab9-.:_\u00E9\U0001F600z0"s, n);
        const std::wstring value = cycle(L"v1 -/>=<'?\u00E9\U0001F600"s, n);
        const std::wstring text = cycle(L"t1 -/>='?\u00E9\U0001F600\r\n"s, n);
        const std::wstring id = std::to_wstring(n);
        const struct {
            std::wstring text;
            const char* spans;  // what the quick scan notes, or null where it may leave the text
        } cases[] = {
            {L"<" + name + L" A" + name + L"=\"" + value + L"\" ID=\"" + id + L"\">" + text + L"</" + name + L">", "P"},
            {L"<" + name + L"><b ID=\"" + text + L"&amp;" + id + L"\"/>" + text + L"&lt;" + text + L"</" + name + L">",
             "PR"},
            {L"<" + name + L"/>", "P"},
            {L"<a></a>" + cycle(L" \r\n"s, n), "P"},
            {L"<a ID=\"" + value + L"&#65;\">x</a>", nullptr},
            {L"<a><b>" + text + L"&#65;</b></a>", nullptr},
            {L"<a ID=\"" + value + L"\0" + id + L"\"/>"s, nullptr},
            {L"<a>" + text + L"\0</a>"s, nullptr},
            {L"<a ID=\"" + value, nullptr},
            {L"<" + name + L" A" + name, nullptr},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(Outline(c.text, true), Outline(c.text, false)) << n << ": " << c.text;
            if (c.spans) EXPECT_EQ(SpanKinds(c.text), c.spans) << n << ": " << c.text;
        }
    }
}

// Blanks before the end of a tag, line breaks between tags and an end tag with blanks before its
// '>' are of the plain form: the quick scan takes them itself rather than leaving them.
TEST(QuickScan, BlanksAndLineBreaksOfThePlainFormAreTakenByTheQuickScan) {
    const struct {
        const wchar_t* text;
        const char* spans;
    } cases[] = {
        {L"<a X=\"1\" ><b Y=\"2\" /></a>", "PP"},
        {L"<a\r\n\tX=\"1\"\t\r\n Y='2'  \t/>", "P"},
        {L"<a>\r\n<b/>\r\n\r\n<c></c >\r\n</a>\r\n", "PPP"},
        {L"<ab X=\"1\"></ab\t>", "P"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Outline(c.text, true), Outline(c.text, false)) << c.text;
        EXPECT_EQ(SpanKinds(c.text), c.spans) << c.text;
    }
    // A name and a value that are longer together than a span's field holds, each fitting its own.
    const std::wstring longValue = L"<a NAME=\"" + std::wstring(0xFFFC, L'x') + L"\"/>";
    EXPECT_EQ(Outline(longValue, true), Outline(longValue, false));
    EXPECT_EQ(SpanKinds(longValue), "P");
}

TEST(QuickScan, ATextEndsAtItsFirstNulWhereverItStands) {
    using namespace std::string_literals;
    const std::wstring texts[] = {
        L"<a ID=\"1\">x\0y</a>"s, L"<a ID=\"1\0\"/>"s,       L"<a ID=\"1\"></a \0>"s,
        L"<a><!-- \0 --></a>"s,    L"<?p \0?><a ID=\"2\"/>"s, L"<a/>\0<b/>"s,
        L"\0<a/>"s,                L"<a><b/>\0</a>"s,         L"<a></a\0>"s,
    };
    for (const std::wstring& text : texts) {
        const std::wstring quick = Outline(text, true);
        EXPECT_EQ(quick, Outline(text, false)) << text.size();
        EXPECT_EQ(quick, Outline(text.substr(0, text.find(L'\0')), false)) << text.size();
    }
}

}  // namespace
