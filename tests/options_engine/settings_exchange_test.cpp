/*
 * Exports word lists to a file, imports them into in-memory settings and compares the resulting
 * lists and messages. The fixture supplies m_settings, the folder m_folder and WriteFile, which
 * writes text in a chosen encoding and returns its path. The round trip and the broken files take
 * a copy of all five lists with AllLists before the import and compare it afterwards, so a change
 * to any list shows. Messages are compared word for word, so new wording has to be repeated here.
 */
#include "options_engine/settings_exchange.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "import_fixture.h"

namespace {

using SettingsExchangeTest = ImportFixture;

using Lists = std::vector<std::vector<CString>>;

// Copies the lists in a fixed order, so two results compare equal only when each list matches its
// counterpart, entry for entry.
Lists AllLists(IAppSettings& settings) {
    Lists lists;
    for (WordList list : {WordList::Categories, WordList::Activities, WordList::Funders, WordList::Rewards,
                          WordList::Lessons})
        lists.push_back(settings.GetWordList(list));
    return lists;
}

TEST(SettingsExchangeFile, IniExtension) {
    // An existing .ini counts in either case and is left as typed; another extension is kept and
    // .ini goes after it, so a.txt becomes a.txt.ini.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"/tmp/lists", L"/tmp/lists.ini"}, {L"/tmp/lists.INI", L"/tmp/lists.INI"}, {L"/tmp/a.txt", L"/tmp/a.txt.ini"}};
    for (const auto& [path, expected] : cases) EXPECT_EQ(AddIniExtension(path), expected);
}

// Export and import give back the same lists, empty entries and blanks trimmed included, and the
// file is UTF-16LE with a byte-order mark.
TEST_F(SettingsExchangeTest, RoundTrip) {
    // The angle brackets and ampersand would break the XML if they were written unescaped, and the
    // empty entry must not vanish between its neighbours.
    m_settings.m_wordLists[static_cast<int>(WordList::Categories)] = {L"Ill", L"", L"Course <B&C>"};
    m_settings.m_wordLists[static_cast<int>(WordList::Lessons)] = {L"08:00", L"!Break"};
    m_settings.m_wordLists[static_cast<int>(WordList::Rewards)] = {L"Z\u00FCrich"};
    const Lists before = AllLists(m_settings);
    const CString path = CString((m_folder / "lists.ini").string());
    ASSERT_TRUE(ExportSettingsFile(path, m_settings));
    std::ifstream file(path.ToUtf8(), std::ios::binary);
    char mark[2] = {};
    file.read(mark, 2);
    EXPECT_EQ(std::string(mark, 2), "\xFF\xFE");

    CMemoryAppSettings other;
    // A list that already has content in the target shows that the import replaces entries and
    // does not append to them.
    other.m_wordLists[static_cast<int>(WordList::Funders)] = {L"old"};
    const CSettingsImportResult result = ImportSettingsFile(path, other);
    ASSERT_TRUE(result.m_bImported);
    // All five names appear, also those of lists this test did not fill: the export writes every
    // list.
    EXPECT_EQ(result.m_strMessage, L"Imported: categories, activities, funders, rewards, lessons.");
    EXPECT_EQ(AllLists(other), before);
}

TEST_F(SettingsExchangeTest, ImportReplacesOnlyTheListsInTheFile) {
    m_settings.m_wordLists[static_cast<int>(WordList::Categories)] = {L"keep"};
    m_settings.m_wordLists[static_cast<int>(WordList::Lessons)] = {L"gone"};
    m_settings.m_wordLists[static_cast<int>(WordList::Funders)] = {L"f"};
    // Element names are case-sensitive, so <categories> is passed over and "keep" stays. The empty
    // LESSONS element clears its list. Of two FUNDERS elements the later wins whole: "a" and "b"
    // are dropped and only "c" remains. The message names funders once and before lessons,
    // although LESSONS comes first in the file.
    const CString path = WriteFile(L"<DOCUMENT VERSION=\"1.0\"><categories>x;</categories><LESSONS></LESSONS>"
                                   L"<FUNDERS> a ;;b;</FUNDERS><FUNDERS>c;</FUNDERS></DOCUMENT>",
                                   FileEncoding::Utf8, "lists.ini");
    EXPECT_EQ(ImportSettingsFile(path, m_settings).m_strMessage, L"Imported: funders, lessons.");
    EXPECT_EQ(m_settings.m_wordLists[static_cast<int>(WordList::Categories)], std::vector<CString>{L"keep"});
    EXPECT_TRUE(m_settings.m_wordLists[static_cast<int>(WordList::Lessons)].empty());
    EXPECT_EQ(m_settings.m_wordLists[static_cast<int>(WordList::Funders)], std::vector<CString>{L"c"});
}

// A file that is not a well-formed settings file changes no list, not even the lists before the
// place where it breaks, and the message names the file, the line and the cause.
TEST_F(SettingsExchangeTest, BrokenFilesChangeNoListAndSayWhy) {
    const std::wstring good =
        L"<DOCUMENT VERSION=\"1.0\">\n<CATEGORIES>c;</CATEGORIES>\n<ACTIVITIES>a;</ACTIVITIES>\n"
        L"<FUNDERS>f;</FUNDERS>\n<REWARDS>r;</REWARDS>\n<LESSONS>08:00;</LESSONS>\n</DOCUMENT>\n";
    std::wstring unclosed = good;
    unclosed.erase(unclosed.find(L"</FUNDERS>"), 10);
    struct Case {
        const char* name;
        std::wstring text;  // empty: no file at all
        const wchar_t* message;  // %s stands for the path
    };
    const Case cases[] = {
        {"an element left open", unclosed,
         L"The file \"%s\" is not a settings file: line 4, the element <FUNDERS> is not closed. No list was changed."},
        {"cut short", good.substr(0, 70),
         L"The file \"%s\" is not a settings file: line 3, a tag is not finished. No list was changed."},
        {"plain text", L"Funders: city, state\n",
         L"The file \"%s\" is not a settings file: line 1, the text holds no XML element. No list was changed."},
        {"no DOCUMENT", L"<OTHER><LESSONS>x;</LESSONS></OTHER>",
         L"The file \"%s\" is not a settings file: line 1, there is no DOCUMENT element. No list was changed."},
        {"no list in it", L"<DOCUMENT VERSION=\"1.0\"><OTHER/></DOCUMENT>",
         L"The file \"%s\" holds none of the lists; no list was changed."},
        {"no file", L"", L"The file \"%s\" cannot be read; no list was changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled again for each case, so that a list changed by one case cannot hide or cause a
        // failure in the next.
        for (WordList list : {WordList::Categories, WordList::Activities, WordList::Funders, WordList::Rewards,
                              WordList::Lessons})
            m_settings.m_wordLists[static_cast<int>(list)] = {L"before"};
        const Lists before = AllLists(m_settings);
        // missing.ini is never written, which gives the unreadable path.
        const CString path =
            c.text.empty() ? CString((m_folder / "missing.ini").string()) : WriteFile(c.text, FileEncoding::Utf16Le, "lists.ini");
        const CSettingsImportResult result = ImportSettingsFile(path, m_settings);
        EXPECT_FALSE(result.m_bImported);
        CString expected;
        expected.Format(c.message, path.GetString());
        EXPECT_EQ(std::wstring(result.m_strMessage.GetString()), std::wstring(expected.GetString()));
        EXPECT_EQ(AllLists(m_settings), before);
    }
}

TEST_F(SettingsExchangeTest, FailedWriteIsReported) {
    // The parent folder does not exist. This check stands before the skip because it holds for
    // root too.
    EXPECT_FALSE(ExportSettingsFile(CString((m_folder / "missing" / "lists.ini").string()), m_settings));
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    // Without the owner's write permission no new file can be created in the folder, though it can
    // still be listed and entered.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(ExportSettingsFile(CString((m_folder / "lists.ini").string()), m_settings));
}

}  // namespace
