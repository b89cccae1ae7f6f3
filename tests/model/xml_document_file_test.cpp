/*
 * Checks how CXmlDocument turns file bytes into text and back, and what it reports when that
 * fails. The fixture gives a test its own temporary folder; the tests write raw bytes there, read
 * them with ReadFileText, ReadUnicodeFile or LoadFile, and often save again with the flags that
 * reading returned. Those flags carry the byte order and mark from the read to the write, while a
 * log string collects events that the tests search for fragments. The last tests need no files and
 * cover the encoding helpers: code page names, declared encodings, UTF-8 validity and buffer
 * conversion.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/text_digest.h"
#include "model/xml_document.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8Of(const CString& s) { return s.ToUtf8(); }

// The shared fixtures; VORN_SHARED_DIR in the environment stands in for a build tree that has
// no shared folder beside it.
std::string SharedDir() {
    const char* over = std::getenv("VORN_SHARED_DIR");
    // The compiled-in folder wins when it exists. If it is missing and the variable is unset too,
    // its path is returned all the same, and the tests that need the fixtures fail there.
    if (!fs::exists(VORN_SHARED_DIR) && over != nullptr)
        return over;
    return VORN_SHARED_DIR;
}
// Computed once during static initialization, so the environment variable has to be set before the
// program starts.
const std::string kHostile = SharedDir() + "/fixtures/hostile/";
const std::string kSharedDocuments = SharedDir() + "/fixtures/documents/";

// Bytes of a literal, embedded zeros included.
template <std::size_t N>
std::string B(const char (&s)[N]) {
    // N counts the terminating zero the compiler adds, hence N - 1. Building a string from the
    // bare pointer would stop at the first embedded zero, which in UTF-16 text is usually the
    // second byte.
    return std::string(s, N - 1);
}

std::string FileBytes(const fs::path& path) {
    // Binary mode keeps line breaks as they are. A file that cannot be opened yields an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // Truncating matters because the table tests reuse one file name, and a shorter case would
    // otherwise keep the tail of a longer one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

CString PathText(const fs::path& path) { return CString(path.string()); }

bool LogMentions(const CString& log, const wchar_t* fragment) { return log.Find(fragment) >= 0; }

// The digest of a text's UTF-16 little-endian form, made afresh from the whole text.
std::uint64_t FreshDigest(const CString& text) {
    CTextDigest digest;
    // The digest covers the decoded text, not the bytes on disk, so a UTF-8 file and a UTF-16 file
    // with the same text must give the same value.
    digest.AddUtf16Le(WideToUtf16(text.str()));
    return digest.Value();
}

// Gives a test an empty folder of its own. The process id and the test name in the path keep
// parallel runs of the program apart.
class XmlDocumentFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("vorn_xml_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed leaves its folder behind, and process ids are reused, so leftovers
        // are removed first.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Only joins the path; nothing is created, so tests can also use it to name files that must
    // not exist.
    fs::path File(const std::string& name) const { return m_dir / name; }
    fs::path m_dir;
};

// One file to read and what reading must report. The flags are 1 for UTF-16 little-endian, 0x80
// for big-endian and 4 for a UTF-8 mark; a null event skips the log check.
struct ReadCase {
    const char* name;
    std::string bytes;
    const wchar_t* text;
    int flags;                // byte-order bits returned
    const wchar_t* encoding;  // encoding name found
    const wchar_t* event;     // an event of the log
};

TEST_F(XmlDocumentFile, ReadDetectsMarksDeclarationsAndUtf8) {
    // Without mark or declaration the bytes decide. C3 A9 is valid UTF-8 for one character, but E9
    // followed by t is not, so that file is read as windows-1252, where 80 is the euro sign, and
    // the encoding name stays empty. An odd last byte of a UTF-16 file is dropped and logged, and
    // the read still succeeds.
    const ReadCase cases[] = {
        {"utf16le bom", B("\xFF\xFE<\0a\0/\0>\0"), L"<a/>", 1, L"UTF-16LE", L"<bom encoding=\"UTF-16LE\"/>"},
        {"utf16be bom", B("\xFE\xFF\0<\0\xE9\0/\0>"), L"<\u00e9/>", 0x80, L"UTF-16BE", L"<endian_swap/>"},
        {"utf8 bom", "\xEF\xBB\xBF<a>\xC3\xA9</a>", L"<a>\u00e9</a>", 4, L"UTF-8", L"<bom encoding=\"UTF-8\"/>"},
        {"declared 1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE9\x80</a>",
         L"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\u00e9\u20ac</a>", 0, L"windows-1252",
         L"<read encoding=\"windows-1252\""},
        {"declared shift_jis", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\x82\xA0</a>",
         L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\u3042</a>", 0, L"Shift_JIS", L"<converted_to"},
        {"utf8 without declaration", "<a>\xE2\x82\xAC</a>", L"<a>\u20ac</a>", 0, L"UTF-8", L"<read encoding=\"UTF-8\""},
        {"ansi without '<'", " <a>\xE9</a>", L" <a>\u00e9</a>", 0, L"", L"<utf8_detection/>"},
        {"utf8 without '<'", " <a>\xC3\xA9</a>", L" <a>\u00e9</a>", 0, L"UTF-8", L"<utf8_detection/>"},
        {"ansi after '<'", "<a>\xE9t\x80</a>", L"<a>\u00e9t\u20ac</a>", 0, L"", L"<utf8_detection encoding=\"ANSI\"/>"},
        {"nulls", B("<a>x\0y</a>"), L"<a>xy</a>", 0, L"UTF-8", L"<nulls_removed count=\"1\"/>"},
        {"utf16le without mark", B("<\0a\0/\0>\0"), L"<a/>", 1, L"UTF-16LE", L"<read encoding=\"UTF-16LE\""},
        {"utf16le without mark, line break first", B("\r\0\n\0<\0a\0/\0>\0"), L"\r\n<a/>", 1, L"UTF-16LE", nullptr},
        {"utf16be without mark", B("\0<\0a\0/\0>"), L"<a/>", 0x80, L"UTF-16BE", L"<endian_swap/>"},
        {"odd utf16", B("\xFF\xFE<\0a\0/\0>\0\r"), L"<a/>", 1, L"UTF-16LE", L"<truncation_error"},
        {"empty", "", L"", 0, L"", nullptr},
        // NUL units are dropped before the mark is looked for.
        {"utf8 mark after nulls", B("\0\0\xEF\xBB\xBF<a/>"), L"<a/>", 4, L"UTF-8", L"<nulls_removed count=\"2\"/>"},
        {"utf16le mark after a nul unit", B("\0\0\xFF\xFE<\0a\0/\0>\0"), L"<a/>", 1, L"UTF-16LE",
         L"<nulls_removed count=\"1\"/>"},
    };
    for (const auto& c : cases) {
        fs::path path = File("read.xml");
        WriteBytes(path, c.bytes);
        // Reading has to replace earlier content, which the empty file shows best: its text must
        // come back empty.
        CString text = L"left over";
        CString log;
        CString encoding;
        int flags = CXmlDocument::kUtf16BeFile;  // stale bits of an earlier file must not stick
        std::uint64_t digest = 0;
        ASSERT_TRUE(CXmlDocument::ReadFileText(&encoding, PathText(path), text, &log, &flags, &digest)) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(digest, FreshDigest(text)) << c.name;
        EXPECT_EQ(flags, c.flags) << c.name;
        EXPECT_EQ(encoding, c.encoding) << c.name;
        if (c.event) {
            EXPECT_TRUE(LogMentions(log, c.event)) << c.name << ": " << Utf8Of(log);
        }

        // Written back with what reading found, the file reads as the same text.
        ASSERT_TRUE(CXmlDocument::WriteFileText(PathText(path), text, nullptr, &flags)) << c.name;
        CString again;
        ASSERT_TRUE(CXmlDocument::ReadFileText(nullptr, PathText(path), again)) << c.name;
        // Only the text has to match, not the bytes. A UTF-16 file without a mark comes back with
        // one, and the undeclared windows-1252 files are written as UTF-8.
        EXPECT_EQ(again, text) << c.name;
    }
}

// A large UTF-16 file with its mark is read in pieces, and each piece in blocks; what the pieces
// and blocks are cut at must not show, in the text or in its digest.
TEST_F(XmlDocumentFile, LargeUtf16FilesReadAsAWhole) {
    // Units at byte offset 2 + 2k; the first piece of the reader ends after 262,144 bytes.
    const std::size_t boundaryUnit = (262144 - 2) / 2;  // the first unit of the second piece
    const std::size_t blockUnit = 1024;                 // the first unit of a piece's second block
    struct Case {
        const char* name;
        std::size_t at;         // where the inserted units go
        std::u16string insert;  // the units inserted into plain text
        bool read;
        std::size_t nulls;  // NUL units dropped
    };
    // Pairs are placed before, across and after the cuts, since a decoder that forgets a pending
    // high surrogate between pieces or blocks would reject them. Surrogates that are truly alone
    // must still fail wherever they stand. The strings with a NUL unit are built with an explicit
    // length, as a plain literal would end at the zero.
    const Case cases[] = {
        {"pair across the cut", boundaryUnit - 1, u"\xD83D\xDE00", true, 0},
        {"pair after the cut", boundaryUnit, u"\xD83D\xDE00", true, 0},
        {"pair before the cut", boundaryUnit - 2, u"\xD83D\xDE00", true, 0},
        {"nul unit in the second piece", boundaryUnit + 5, std::u16string(1, u'\0'), true, 1},
        {"lone low surrogate in the second piece", boundaryUnit + 5, u"\xDE00", false, 0},
        {"lone high surrogate at the end", 200000, u"\xD83D", false, 0},
        {"pair first", 0, u"\xD83D\xDE00", true, 0},
        {"pair across a block", blockUnit - 1, u"\xD83D\xDE00", true, 0},
        {"pairs on both sides of a block's end", blockUnit - 2, u"\xD83D\xDE00\xD83D\xDE00", true, 0},
        {"pair and a nul unit in one block", 10, std::u16string(u"\xD83D\xDE00x\0", 4), true, 1},
        {"lone high surrogate before a block's end", blockUnit - 1, u"\xD83Dx", false, 0},
        {"two high surrogates", 10, u"\xD83D\xD83D\xDE00", false, 0},
        {"pair at the end", 200000, u"\xD83D\xDE00", true, 0},
    };
    for (const Case& c : cases) {
        // With the mark this makes at least 400,002 bytes, enough to reach well into the second
        // piece.
        std::u16string units(200000, u'x');
        units.insert(c.at, c.insert);
        std::string bytes = "\xFF\xFE";
        for (char16_t u : units) {
            // Low byte first, to match the little-endian mark written above.
            bytes.push_back(static_cast<char>(u & 0xFF));
            bytes.push_back(static_cast<char>(u >> 8));
        }
        const fs::path path = File("large.xml");
        WriteBytes(path, bytes);
        CString text = L"left over";
        CString log;
        CString encoding;
        int flags = 0;
        std::uint64_t digest = 0;
        EXPECT_EQ(CXmlDocument::ReadFileText(&encoding, PathText(path), text, &log, &flags, &digest), c.read) << c.name;
        // Even when the bad unit lies in the second piece, nothing of the first piece, which had
        // decoded well, may remain in the text.
        if (!c.read) {
            EXPECT_TRUE(text.IsEmpty()) << c.name;
            EXPECT_TRUE(LogMentions(log, L"<conversion_error")) << c.name << ": " << Utf8Of(log);
            continue;
        }
        std::u16string expected = units;
        expected.erase(std::remove(expected.begin(), expected.end(), u'\0'), expected.end());
        // Compared inside EXPECT_TRUE so that a failure does not print two strings of 200,000
        // characters.
        EXPECT_TRUE(text.str() == Utf16ToWide(expected)) << c.name;
        EXPECT_EQ(digest, FreshDigest(text)) << c.name;
        EXPECT_EQ(flags, CXmlDocument::kUtf16LeFile) << c.name;
        EXPECT_EQ(encoding, L"UTF-16LE") << c.name;
        EXPECT_TRUE(LogMentions(log, L"<bom encoding=\"UTF-16LE\"/>")) << c.name << ": " << Utf8Of(log);
        // The logged length counts units as they stand in the file, without the mark but with NUL
        // units that are dropped later. It is 200001 for the row with one extra NUL unit and
        // 200002 for a row with one pair.
        const std::wstring read = L"<read encoding=\"UTF-16LE\" length=\"" + std::to_wstring(units.size()) + L"\"";
        EXPECT_TRUE(LogMentions(log, read.c_str())) << c.name << ": " << Utf8Of(log);
        EXPECT_EQ(LogMentions(log, L"<nulls_removed"), c.nulls > 0) << c.name << ": " << Utf8Of(log);
    }
}

TEST_F(XmlDocumentFile, CallerEncodingOverridesByteFiles) {
    fs::path path = File("koi8.xml");
    WriteBytes(path, "<a>\xF0\xD2\xC9\xD7\xC5\xD4</a>");
    // A name passed in is used for a file with neither mark nor declaration, in place of guessing
    // from the bytes. Here F0 becomes the first Cyrillic letter of the word, and the name is
    // handed back unchanged.
    CString encoding = L"KOI8-R";
    CString text;
    ASSERT_TRUE(CXmlDocument::ReadFileText(&encoding, PathText(path), text));
    EXPECT_EQ(text, L"<a>\u041f\u0440\u0438\u0432\u0435\u0442</a>");
    EXPECT_EQ(encoding, L"KOI8-R");
}

TEST_F(XmlDocumentFile, UndecodableFilesAreReported) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // A mark or declaration is binding: bad bytes under declared UTF-8 are an error, whereas an
    // undeclared file would fall back to ANSI. The last row holds plain ASCII and still fails,
    // because no converter exists for the page it names.
    const Case cases[] = {
        {"declared utf-8, bad bytes", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE9</a>"},
        {"utf-8 mark, bad bytes", "\xEF\xBB\xBF<a>\xFF</a>"},
        {"lone surrogate", B("\xFF\xFE<\0\x00\xD8>\0")},
        {"page without converter", "<?xml version=\"1.0\" encoding=\"x-mac-japanese\"?><a/>"},
    };
    for (const auto& c : cases) {
        fs::path path = File("bad.xml");
        WriteBytes(path, c.bytes);
        CString text;
        CString log;
        EXPECT_FALSE(CXmlDocument::ReadFileText(nullptr, PathText(path), text, &log)) << c.name;
        // A failed read leaves no partly decoded text behind.
        EXPECT_TRUE(text.IsEmpty()) << c.name;
        EXPECT_TRUE(LogMentions(log, L"<conversion_error")) << c.name << ": " << Utf8Of(log);
    }
}

TEST_F(XmlDocumentFile, MissingFileLogsTheSystemError) {
    CString text = L"x";
    CString log;
    int flags = 0;
    EXPECT_FALSE(CXmlDocument::ReadFileText(nullptr, PathText(File("missing.xml")), text, &log, &flags));
    EXPECT_TRUE(text.IsEmpty());
    // The system's text in the user's language; "No such file or directory" in English.
    const CString systemText(std::string(std::strerror(ENOENT)));
    // The whole log is compared, so this must be the only event. The number is the errno value, 2
    // for ENOENT.
    EXPECT_EQ(log, L"<file_error msg=\"" + systemText + L"\" n=\"2\"/>");
    // The English wording is checked only under the C locale, since strerror may translate it
    // elsewhere.
    if (std::string(std::setlocale(LC_MESSAGES, nullptr)) == "C") {
        EXPECT_EQ(systemText, L"No such file or directory");
    }
    EXPECT_EQ(flags, 0);
}

// A text to write, the flags to write it with and the exact bytes expected on disk.
struct WriteCase {
    const char* name;
    const wchar_t* text;
    int flags;
    std::string bytes;
};

TEST_F(XmlDocumentFile, WriteChoosesMarkAndEncoding) {
    // The flag decides about the mark: declared UTF-16 without a flag gives little-endian bytes
    // and no mark, and an empty text with flag 1 gives the mark alone. U+1F600 is stored as the
    // pair D83D DE00. In the declaration's bytes, \0001 is a zero byte followed by the digit 1,
    // because an octal escape takes at most three digits.
    const WriteCase cases[] = {
        {"utf-16le", L"<a>\u00e9</a>", 1, B("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0")},
        {"utf-16be", L"<\U0001F600/>", 0x80, B("\xFE\xFF\0<\xD8\x3D\xDE\x00\0/\0>")},
        {"utf-8 mark", L"<a/>", 4, "\xEF\xBB\xBF<a/>"},
        {"declared utf-8", L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\u00e9</a>",
         0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>"},
        {"nothing declared", L"<a>\u20ac</a>", 0, "<a>\xE2\x82\xAC</a>"},
        {"declared 1252", L"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\u20ac</a>",
         0, "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>"},
        {"declared utf-16 without flag", L"<?xml encoding=\"UTF-16\"?><a/>",
         0, B("<\0?\0x\0m\0l\0 \0e\0n\0c\0o\0d\0i\0n\0g\0=\0\"\0U\0T\0F\0-\0001\0006\0\"\0?\0>\0<\0a\0/\0>\0")},
        {"empty", L"", 1, "\xFF\xFE"},
    };
    for (const auto& c : cases) {
        fs::path path = File("write.xml");
        int flags = c.flags;
        CString log;
        ASSERT_TRUE(CXmlDocument::WriteFileText(PathText(path), c.text, &log, &flags)) << c.name;
        EXPECT_EQ(FileBytes(path), c.bytes) << c.name << ": " << Utf8Of(log);
        // Writing must not change the byte-order bits, so a caller can use the same variable for
        // the next save.
        EXPECT_EQ(flags, c.flags) << c.name;
        EXPECT_TRUE(LogMentions(log, L"<write ")) << c.name;

        // And back.
        CString back;
        // The UTF-16 file without a mark also passes here, because the reader recognizes its byte
        // order from the content.
        ASSERT_TRUE(CXmlDocument::ReadFileText(nullptr, PathText(path), back)) << c.name;
        EXPECT_EQ(back, c.text) << c.name;
    }
}

TEST_F(XmlDocumentFile, WriteReportsLossAndRefusesPagesWithoutConverter) {
    fs::path path = File("loss.xml");
    CString log;
    // A character the target page cannot hold becomes a question mark. The write still counts as a
    // success, and only the log tells the caller about the loss.
    ASSERT_TRUE(CXmlDocument::WriteFileText(PathText(path), L"<?xml encoding=\"iso-8859-1\"?><a>\u65e5</a>", &log));
    EXPECT_TRUE(LogMentions(log, L"<conversion_loss/>")) << Utf8Of(log);
    EXPECT_EQ(FileBytes(path), "<?xml encoding=\"iso-8859-1\"?><a>?</a>");

    // A page without a converter is different: nothing can be written, so the call fails.
    ASSERT_FALSE(CXmlDocument::WriteFileText(PathText(path), L"<?xml encoding=\"x-europa\"?><a/>", &log));
    EXPECT_TRUE(LogMentions(log, L"<conversion_error")) << Utf8Of(log);
    EXPECT_EQ(FileBytes(path), "<?xml encoding=\"iso-8859-1\"?><a>?</a>");  // the old file stays
}

TEST_F(XmlDocumentFile, AppendModeAddsToTheFileAndWritesTheMarkOnlyOnce) {
    fs::path path = File("append.xml");
    // The file does not exist yet, so this also shows that append mode creates it and starts it
    // with the mark.
    int flags = CXmlDocument::kUtf16LeFile | CXmlDocument::kAppendFile;
    ASSERT_TRUE(CXmlDocument::WriteFileText(PathText(path), L"<a/>", nullptr, &flags));
    // The call clears kAppendFile and keeps the byte order. A caller that wants to append again
    // has to set the bit before each write, as the next line does.
    EXPECT_EQ(flags, CXmlDocument::kUtf16LeFile);
    flags |= CXmlDocument::kAppendFile;
    ASSERT_TRUE(CXmlDocument::WriteFileText(PathText(path), L"<b/>", nullptr, &flags));
    CString text;
    ASSERT_TRUE(CXmlDocument::ReadFileText(nullptr, PathText(path), text));
    EXPECT_EQ(text, L"<a/><b/>");
}

TEST_F(XmlDocumentFile, FailedWriteLeavesTheOldFile) {
    fs::path path = File("keep.xml");
    WriteBytes(path, "<old/>");
    // A write cut short by the file size limit.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error that the code under test can handle.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The text below
    // takes 5007 bytes, well over 1000.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::wstring big = L"<a>" + std::wstring(5000, L'x') + L"</a>";
    CString log;
    bool written = CXmlDocument::WriteFileText(PathText(path), big.c_str(), &log);
    // The limit applies to the whole process, so it is put back before any check can fail and
    // write output of its own.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_TRUE(LogMentions(log, L"<file_error")) << Utf8Of(log);
    EXPECT_EQ(FileBytes(path), "<old/>");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir))
        ++files;
    // The single entry is keep.xml itself.
    EXPECT_EQ(files, 1);  // no temporary file left behind

    // A folder that does not exist.
    EXPECT_FALSE(CXmlDocument::WriteFileText(PathText(File("none/x.xml")), L"<a/>", &log));
    EXPECT_TRUE(LogMentions(log, L"<file_error")) << Utf8Of(log);
}

TEST_F(XmlDocumentFile, WriteKeepsThePermissionsOfTheReplacedFile) {
    fs::path path = File("mode.xml");
    WriteBytes(path, "<old/>");
    // Set explicitly to mode 0640, so that the result does not depend on the umask under which the
    // file was created.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(CXmlDocument::WriteFileText(PathText(path), L"<new/>"));
    // Replacing a file with a newly created one would give it default permissions, so the old mode
    // has to be carried over.
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(XmlDocumentFile, DocumentWrittenAndReadBackIsIdentical) {
    CXmlDocument doc;
    // The declaration names UTF-16LE in all three rounds, also when the file is written as
    // UTF-16BE or with a UTF-8 mark. The flags must win over it when writing, and the mark must
    // win when reading.
    doc.SetDocumentText(L"<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n");
    ASSERT_TRUE(doc.AddElement(L"DOCUMENT"));
    ASSERT_TRUE(doc.SetAttributeAt(doc.GetMainPos(), L"VERSION", L"1.0"));
    ASSERT_TRUE(doc.EnterElement());
    for (int i = 0; i < 50; ++i) {
        // Odd entries carry text with an accent, an ampersand, a character outside the 16-bit
        // range and angle brackets; even ones are empty.
        ASSERT_TRUE(doc.AddElement(L"ENTITY", i % 2 ? L"R\u00e9my & \U0001F600 <x>" : nullptr));
        ASSERT_TRUE(doc.SetAttributeAt(doc.GetMainPos(), L"TAG", L"\"Zo\u00eb\" \u65e5\u672c"));
    }
    for (int flags : {CXmlDocument::kUtf16LeFile, CXmlDocument::kUtf16BeFile, CXmlDocument::kUtf8Preamble}) {
        fs::path path = File("doc.xml");
        // A copy, because WriteFileText takes the flags by pointer and may change them, while the
        // original is compared below.
        int writeFlags = flags;
        ASSERT_TRUE(CXmlDocument::WriteFileText(PathText(path), doc.GetDoc(), nullptr, &writeFlags));
        CXmlDocument loaded;
        ASSERT_TRUE(loaded.LoadFile(PathText(path))) << Utf8Of(loaded.GetResult());
        EXPECT_EQ(loaded.GetDoc(), doc.GetDoc()) << flags;
        EXPECT_EQ(loaded.GetDocFlags(), flags);
        ASSERT_TRUE(loaded.FindElement(L"DOCUMENT"));
        ASSERT_TRUE(loaded.FindChildElement(L"ENTITY"));
        // The second call is needed to reach the entry made with i = 1, the first one that has
        // text.
        ASSERT_TRUE(loaded.FindChildElement(L"ENTITY"));
        EXPECT_EQ(loaded.GetTextAt(loaded.GetChildPos()), L"R\u00e9my & \U0001F600 <x>");
        EXPECT_EQ(loaded.GetAttributeAt(loaded.GetChildPos(), L"TAG"), L"\"Zo\u00eb\" \u65e5\u672c");
    }
}

// Large documents read one after the other, each leaving its blocks to the next: every one reads
// as written, whatever the one before it left, larger, smaller or shaped otherwise.
TEST_F(XmlDocumentFile, DocumentsReadAfterOthersReadAsWritten) {
    // A document of `count` records with attributes and text; `shape` varies the markup, so
    // that an index left by another document fits this one in no place.
    const auto documentText = [](int count, int shape) {
        std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n<DOCUMENT VERSION=\"" +
                            std::to_wstring(shape) + L"\">\r\n";
        for (int i = 0; i < count; ++i) {
            // The shape spreads the numbers: with shape 2, record 5 gets the number 15. Ids and
            // names therefore differ in value and often in length between documents.
            const std::wstring n = std::to_wstring(i * (shape + 1));
            text += L"\t<RECORD ID=\"" + n + L"\" NAME=\"record " + n + L"\"";
            // Adds the extra attribute to every third record, at an offset set by the shape. With
            // shape 1 these are records 2, 5, 8 and so on.
            if ((i + shape) % 3 == 0) text += L" NOTE=\"a &amp; b\"";
            text += i % 2 ? L">text " + n + L"</RECORD>\r\n" : L"/>\r\n";
        }
        return text + L"</DOCUMENT>\r\n";
    };
    // Compares the loaded text as a whole, then walks through the records by index and recomputes
    // what each should hold. An ASSERT in here only leaves the lambda, so the caller still goes on
    // to its own checks.
    const auto check = [](CXmlDocument& doc, const std::wstring& written, int count, int shape, const char* name) {
        EXPECT_TRUE(doc.GetDoc().str() == written) << name;
        ASSERT_TRUE(doc.FindElement(L"DOCUMENT")) << name;
        EXPECT_EQ(doc.GetAttribute(L"VERSION"), CString(std::to_wstring(shape))) << name;
        EXPECT_EQ(doc.CountChildElements(L"RECORD"), count) << name;
        int i = 0;
        while (doc.FindChildElement(L"RECORD")) {
            const std::wstring n = std::to_wstring(i * (shape + 1));
            const int at = doc.GetChildPos();
            EXPECT_EQ(doc.GetAttributeAt(at, L"ID"), CString(n)) << name << " " << i;
            EXPECT_EQ(doc.GetAttributeAt(at, L"NAME"), CString(L"record " + n)) << name << " " << i;
            // The stored entity reads back as a bare ampersand, and a record without the attribute
            // gives an empty string.
            EXPECT_EQ(doc.GetAttributeAt(at, L"NOTE"), CString((i + shape) % 3 == 0 ? L"a & b" : L"")) << name << " " << i;
            EXPECT_EQ(doc.GetTextAt(at), CString(i % 2 ? L"text " + n : L"")) << name << " " << i;
            // Stops at the first wrong record, as one misplaced index could otherwise report tens
            // of thousands of failures. A failure from an earlier document in this test also
            // counts, so later documents are then checked only up to their first record.
            if (testing::Test::HasFailure()) return;
            ++i;
        }
        EXPECT_EQ(i, count) << name;
    };
    struct Case {
        const char* name;
        int count;
        int shape;
    };
    // Some megabytes each, the small one below the size whose blocks are kept.
    const Case cases[] = {
        {"large", 40000, 0}, {"smaller", 25000, 1}, {"largest", 60000, 2},
        {"small", 2000, 3},  {"large again", 40000, 0}, {"smaller again", 25000, 4},
    };
    for (const Case& c : cases) {
        const std::wstring written = documentText(c.count, c.shape);
        const fs::path path = File("doc.xml");
        // As the program writes a plan.
        int flags = CXmlDocument::kUtf16LeFile;
        ASSERT_TRUE(CXmlDocument::WriteFileText(PathText(path), CString(written), nullptr, &flags));
        CXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(PathText(path))) << c.name;
        check(doc, written, c.count, c.shape, c.name);
        // Gives up the document's content along with its blocks, so it has to come after the
        // checks. From then on the document is empty and no element can be found in it.
        doc.KeepBlocksForNextRead();
        EXPECT_TRUE(doc.GetDoc().IsEmpty()) << c.name;
        EXPECT_FALSE(doc.FindElement(L"DOCUMENT")) << c.name;
    }
}

// Keeps decoding and parsing apart: read is the result of ReadFileText, wellFormed that of the
// markup check, and LoadFile succeeds only when both hold.
struct FixtureCase {
    const char* file;
    bool read;
    bool wellFormed;
    const wchar_t* expectedText;  // a text the document holds, or null
};

TEST_F(XmlDocumentFile, HostileFilesLoadOrFailCleanly) {
    // All the rows expect the bytes to decode, even binary_garbage.xml and the empty file. The
    // last six differ only in that the result is not well-formed.
    const FixtureCase cases[] = {
        {"valid_tiny.xml", true, true, nullptr},
        {"utf16be_with_bom.xml", true, true, nullptr},
        {"utf16le_without_bom.xml", true, true, nullptr},
        {"utf8_with_declaration.xml", true, true, L"Bj\u00f6rn M\u00fcller \u20ac"},
        {"utf8_without_declaration.xml", true, true, L"Bj\u00f6rn M\u00fcller \u20ac"},
        {"ansi_1252_with_declaration.xml", true, true, L"Bj\u00f6rn M\u00fcller \u20ac"},
        {"ansi_1252_without_declaration.xml", true, true, L"Bj\u00f6rn M\u00fcller \u20ac"},
        {"deep_nesting_100000.xml", true, true, nullptr},
        {"long_element_name_5000.xml", true, true, nullptr},
        {"long_entity_name_5000.xml", true, true, nullptr},
        {"truncated.xml", true, false, nullptr},
        {"truncated_odd_byte.xml", true, false, nullptr},
        {"charref_110000.xml", true, false, nullptr},
        {"charref_d800.xml", true, false, nullptr},
        {"binary_garbage.xml", true, false, nullptr},
        {"empty.xml", true, false, nullptr},
    };
    for (const auto& c : cases) {
        CXmlDocument doc;
        CString path(kHostile + c.file);
        CString text;
        EXPECT_EQ(CXmlDocument::ReadFileText(nullptr, path, text), c.read) << c.file;
        EXPECT_EQ(doc.LoadFile(path), c.read && c.wellFormed) << c.file << ": " << Utf8Of(doc.GetResult());
        // Asked after failed loads too, so the document must stay usable when LoadFile returns
        // false.
        EXPECT_EQ(doc.IsWellFormed(), c.wellFormed) << c.file;
        if (c.expectedText) {
            EXPECT_GE(doc.GetDoc().Find(c.expectedText), 0) << c.file;
        }
    }
}

TEST_F(XmlDocumentFile, ShippedDocumentsAreWellFormedAndSurviveARoundTrip) {
    int count = 0;
    // The iterator throws if the folder is missing, which fails the test, and it visits the files
    // in no fixed order.
    for (const auto& entry : fs::directory_iterator(kSharedDocuments)) {
        if (entry.path().extension() != ".xml")
            continue;
        ++count;
        CXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(CString(entry.path().string()))) << entry.path() << Utf8Of(doc.GetResult());
        EXPECT_EQ(doc.GetDocFlags(), CXmlDocument::kUtf16LeFile) << entry.path();
        ASSERT_TRUE(doc.FindElement(L"DOCUMENT")) << entry.path();
        EXPECT_TRUE(doc.FindChildElement(L"TIMETABLE")) << entry.path();

        fs::path copy = File("copy.xml");
        int flags = doc.GetDocFlags();
        ASSERT_TRUE(CXmlDocument::WriteFileText(CString(copy.string()), doc.GetDoc(), nullptr, &flags));
        // Compares bytes, not only text: loading must keep line breaks, quoting and blanks
        // untouched, and the flags must bring back the same mark and byte order.
        EXPECT_EQ(FileBytes(copy), FileBytes(entry.path())) << entry.path();
    }
    // A folder without documents would otherwise pass without having checked anything.
    EXPECT_GT(count, 0);
}

TEST_F(XmlDocumentFile, ReadUnicodeFile) {
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
        const wchar_t* text;
    };
    // This reader takes the bytes as UTF-16 little-endian, with or without a mark. Unlike
    // ReadFileText it ends the text at the first zero unit, where that one drops the unit and goes
    // on. An odd last byte is ignored, and a surrogate alone fails and clears the text.
    const Case cases[] = {
        {"mark", B("\xFF\xFEh\0i\0"), true, L"hi"},
        {"no mark", B("h\0\xE9\0"), true, L"h\u00e9"},
        {"stops at a zero unit", B("a\0\0\0b\0"), true, L"a"},
        {"odd byte", B("a\0b"), true, L"a"},
        {"lone surrogate", B("\x00\xD8"), false, L""},
    };
    for (const auto& c : cases) {
        fs::path path = File("import.txt");
        WriteBytes(path, c.bytes);
        CString text = L"x";
        EXPECT_EQ(CXmlDocument::ReadUnicodeFile(PathText(path), text), c.read) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    CString text;
    EXPECT_FALSE(CXmlDocument::ReadUnicodeFile(PathText(File("missing.txt")), text));
}

struct NameCase {
    const wchar_t* name;
    int codePage;
};

TEST(XmlDocumentEncoding, CodePageFromName) {
    // Spelling matters in places and the rows pin it: UTF-32 in capitals gives 65005 while the
    // lower-case form gives 12000, and a name is accepted with one trailing space. An empty name
    // gives 0, and unknown names give kNoCodePage.
    const NameCase cases[] = {
        {L"", 0},
        {L"UTF-8", 65001},
        {L"utf-8", 65001},
        {L"Utf8", 65001},
        {L"UTF-32LE", 65005},
        {L"UTF-32", 65005},
        {L"utf-32", 12000},
        {L"UTF-32BE", 65005},
        {L"utf-32be", 12001},
        {L"UTF-16LE", 1200},
        {L"unicodeFFFE", 1201},
        {L"Shift_JIS", 932},
        {L"shifft_jis", 932},
        {L"cp1256 ", 1256},
        {L"cp1256", 1256},
        {L"windows-1252", 1252},
        {L"ISO-8859-15", 28605},
        {L"_iso-2022-jp$SIO", 50222},
        {L"gb18030", 54936},
        {L"x-mac-ukrainian", 10017},
        {L"ks_c_5601-1987", 949},
        {L"latin-1", CXmlDocument::kNoCodePage},
        {L"utf_8", CXmlDocument::kNoCodePage},
        {L"\u00fctf-8", CXmlDocument::kNoCodePage},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CXmlDocument::CodePageFromName(c.name), c.codePage) << Utf8Of(c.name);
    // A name of 100 letters must be turned down like any other unknown one.
    std::wstring longName(100, L'a');
    EXPECT_EQ(CXmlDocument::CodePageFromName(longName.c_str()), CXmlDocument::kNoCodePage);
}

struct FindEncodingCase {
    const wchar_t* text;
    const wchar_t* encoding;
};

TEST(XmlDocumentEncoding, FindEncoding) {
    // An XML declaration counts only at the very start and only when it is complete. In HTML the
    // charset is taken from a Content-Type meta element inside the head, with blanks allowed
    // around the equals sign; one that follows the closed head is ignored.
    const FindEncodingCase cases[] = {
        {L"<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n<a/>", L"UTF-16LE"},
        {L"<?xml version='1.0' encoding='windows-1252' standalone='yes'?><a/>", L"windows-1252"},
        {L"<?xml version=\"1.0\"?><a/>", L""},
        {L" <?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", L""},  // not at offset 0
        {L"<a encoding=\"x\"/>", L""},
        {L"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"></head></html>",
         L"ISO-8859-1"},
        {L"<html><head><title>t</title><meta http-equiv=\"Content-Type\" content=\"text/html;charset = koi8-r\">",
         L"koi8-r"},
        {L"<html><head></head><meta http-equiv=\"Content-Type\" content=\"charset=x\">", L""},
        {L"<html><meta name=\"x\" content=\"charset=x\">", L""},
        {L"<?xml version=\"1.0\" encoding=\"UTF-8", L""},  // cut declaration
    };
    for (const auto& c : cases)
        EXPECT_EQ(CXmlDocument::FindEncoding(c.text), c.encoding) << Utf8Of(c.text);
}

// endTruncated marks input that is invalid only because its last character is cut short, which a
// caller reading in pieces can tell from bad bytes.
struct Utf8Case {
    std::string bytes;
    bool valid;
    bool endTruncated;
};

TEST(XmlDocumentEncoding, IsValidUtf8) {
    // E2 announces three bytes, so E2 82 at the end counts as cut short. E9 followed by t is
    // simply wrong, and F8 cannot start a character. In the last row the FF lies behind a zero
    // byte and is not looked at.
    const Utf8Case cases[] = {
        {"plain", true, false},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true, false},
        {"\xC3", false, true},
        {"a\xE2\x82", false, true},
        {"\xE9t", false, false},
        {"\xF8\x80\x80\x80\x80", false, false},
        {B("\xC3\0\xA9"), false, false},  // the walk stops at a zero byte
        {B("ok\0\xFF"), true, false},
    };
    for (const auto& c : cases) {
        // Starts out as the opposite of the expected value, so the check fails if the function
        // does not set it.
        bool truncated = !c.endTruncated;
        EXPECT_EQ(CXmlDocument::IsValidUtf8(c.bytes.data(), static_cast<int>(c.bytes.size()), &truncated), c.valid)
            << c.bytes;
        EXPECT_EQ(truncated, c.endTruncated) << c.bytes;
    }
}

TEST(XmlDocumentEncoding, ConvertTextCountsThenConverts) {
    const char bytes[] = "caf\xE9";
    // With no output buffer the call only returns the size needed, so a caller can allocate and
    // call again.
    EXPECT_EQ(CXmlDocument::ConvertText(L"windows-1252", bytes, 4, L"UTF-16", nullptr, 0), 4);
    wchar_t wide[8] = {};
    EXPECT_EQ(CXmlDocument::ConvertText(L"windows-1252", bytes, 4, L"UTF-16", wide, 8), 4);
    EXPECT_EQ(std::wstring(wide, 4), L"caf\u00e9");

    char utf8[8] = {};
    // The result counts units of the target: the same four characters need four wide characters,
    // but five bytes here, because the accented letter takes two bytes in UTF-8.
    EXPECT_EQ(CXmlDocument::ConvertText(L"windows-1252", bytes, 4, L"UTF-8", utf8, 8), 5);
    EXPECT_EQ(std::string(utf8, 5), "caf\xC3\xA9");

    bool lost = false;
    char latin[8] = {};
    // The character has no place in iso-8859-1, so it becomes a question mark and lost is set. The
    // count still covers it.
    EXPECT_EQ(CXmlDocument::ConvertText(L"UTF-16", L"a\u65e5", 2, L"iso-8859-1", latin, 8, &lost), 2);
    EXPECT_TRUE(lost);
    EXPECT_EQ(std::string(latin, 2), "a?");

    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xDC00)};
    wchar_t out[4] = {};
    // A lone surrogate is replaced here and the call succeeds, while the file readers above refuse
    // such text.
    EXPECT_EQ(CXmlDocument::ConvertText(L"UTF-16", lone, 2, L"UTF-32", out, 4, &lost), 2);
    EXPECT_EQ(out[1], L'?');

    EXPECT_EQ(CXmlDocument::ConvertText(L"x-europa", "a", 1, L"UTF-16", nullptr, 0), -1);
    // Three bytes are needed and only two are offered. The call reports failure with -1 and does
    // not return a shortened count.
    EXPECT_EQ(CXmlDocument::ConvertText(L"UTF-16", L"abc", 3, L"UTF-8", utf8, 2), -1);  // does not fit
}

}  // namespace
