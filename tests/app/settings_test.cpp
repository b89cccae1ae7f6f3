// The settings' list texts, the recent-documents list and the holidays file.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "platform/core/language_pack.h"
#include "platform/core/load_res_string.h"
#include "platform/core/settings_store.h"
#include "resource_ids.h"

namespace {

// One row of the table: the text handed to SplitList with L';' as separator, and the entries
// expected back in order.
struct SplitCase {
    const wchar_t* text;
    std::vector<CString> list;
};

// A separator ends an entry instead of opening a new one, so "A;B;" gives two entries and not a
// third, empty one. That is why "A;;" ends with one empty entry: the first separator closes "A",
// the second closes the nothing after it. Text after the last separator still counts, as B does in
// the fifth row.
const SplitCase kSplitCases[] = {
    {L"", {}},
    {L"A;B;", {L"A", L"B"}},
    {L"A;;", {L"A", L""}},                   // one entry and two separators
    {L";!09:00 ;", {L"", L"!09:00"}},        // a leading separator, then a break
    {L" A\t;\r\nB ", {L"A", L"B"}},          // blanks trimmed, the last piece without a separator
    {L"  ;x;", {L"", L"x"}},                 // a piece of blanks is an empty entry
};

TEST(SettingsLists, SplitListAndJoinList) {
    for (const SplitCase& c : kSplitCases) {
        // The list starts with a leftover entry, so a SplitList that appended to its output
        // instead of replacing it would fail on the first row, where the text is empty and the
        // list must come back empty.
        std::vector<CString> list{L"stale"};
        SplitList(c.text, list, L';');
        EXPECT_EQ(list, c.list) << CString(c.text).ToUtf8();
    }
    // JoinList puts a separator after the last entry too. This matches the way SplitList reads:
    // "A;B;" comes back as A and B, and an empty list gives an empty text.
    EXPECT_EQ(JoinList({L"A", L"B"}, L';'), L"A;B;");
    EXPECT_EQ(JoinList({}, L';'), L"");
}

class RecentTest : public AppTest {
protected:
    // The pack must load before it is installed. ASSERT_TRUE returns from SetUp at a failure, so a
    // pack that could not be read is not handed over.
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(pack.Load(CString(std::string(VORN_BIN_DIR) + "/Locale/English.rc")).ok);
        AfxSetResourcePack(&pack);
    }
    // The base teardown runs while the pack is still installed. The pointer is then taken back,
    // because pack is a member of this fixture and ends with it.
    void TearDown() override {
        AppTest::TearDown();
        AfxSetResourcePack(nullptr);
    }
    CLanguagePack pack;
    // Makes the program object at the first call and returns the same one afterwards. A test that
    // resets app gets a new object from the next call, which is how a restart is played;
    // references taken before the reset must not be used again.
    CSchedulerApp& App() {
        if (!app) app = std::make_unique<CSchedulerApp>();
        return *app;
    }
};

TEST_F(RecentTest, AddingNormalisesTheNameMovesARepeatToTheFrontAndKeepsForty) {
    CSchedulerApp& a = App();
    // The first and third calls name one document, once without its extension and once with it.
    // The two must end as a single entry at the front, with other.XML moved to second place and
    // its capital extension left as it was.
    a.AddRecentDocument(L"plan", L"/x/plan", false);
    a.AddRecentDocument(L"other.XML", L"/x/other.XML", true);
    a.AddRecentDocument(L"plan.xml", L"/x/plan.xml", false);  // the same document as the first
    ASSERT_EQ(a.GetRecentDocuments().size(), 2u);
    EXPECT_EQ(a.GetRecentDocuments()[0].m_strPath, L"/x/plan.xml");
    EXPECT_EQ(a.GetRecentDocuments()[0].m_strName, L"plan.xml");
    EXPECT_EQ(a.GetRecentDocuments()[1].m_strPath, L"/x/other.XML");
    // Fifty different paths are more than the list stores, so the oldest fall off the end. The
    // last one added is number 49, which must stand at the front.
    for (int i = 0; i < 50; ++i) {
        CString path;
        path.Format(L"/x/%d.xml", i);
        a.AddRecentDocument(path, path, false);
    }
    EXPECT_EQ(a.GetRecentDocuments().size(), static_cast<std::size_t>(CSchedulerApp::kMaxStoredRecent));
    EXPECT_EQ(a.GetRecentDocuments().front().m_strPath, L"/x/49.xml");
}

TEST_F(RecentTest, RefreshDropsGoneAndForeignFilesKeepsOnesThatCannotBeReadNowAndSortsNewestFirst) {
    CSchedulerApp& a = App();
    const CString older = CopyInto(files, SharedDocumentPath("small-dated.xml"), "older.xml");
    const CString newer = CopyInto(files, SharedDocumentPath("small-template.xml"), "newer.xml");
    // The file is set back two days, so that it is older than the other copies by far more than
    // the steps in which a file system may record times.
    std::filesystem::last_write_time(older.ToUtf8(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    // This is well-formed XML with a root element that is not a plan's, so it is the content and
    // not a parse error that makes the entry go.
    std::ofstream(files / "foreign.xml") << "<OTHER/>";
    const std::string locked = files / "locked.xml";
    std::filesystem::copy_file(SharedDocumentPath("small-dated.xml"), locked);
    // A file that cannot be read just now, whoever runs the test: a socket cannot be opened.
    const std::string unreadable = files / "busy.xml";
    // Binding the socket to a path creates a file system entry there. The file therefore exists,
    // unlike gone.xml, but an attempt to open it for reading fails even for the superuser, whom
    // file permissions would not stop.
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure was zeroed above and the copy leaves out the last byte, so the path stays
    // zero-terminated. A socket path has a short fixed limit, and a longer one would be cut here.
    unreadable.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    // gone.xml is listed without a file being made for it. Of the five names added, the refresh
    // must drop this one and foreign.xml and keep the other three.
    for (const char* name : {"older.xml", "gone.xml", "foreign.xml", "busy.xml", "newer.xml"})
        a.AddRecentDocument(CString(name), CString(files / name), false);
    a.RefreshRecentDocuments();
    std::vector<CString> names;
    for (const CRecentDocument& d : a.GetRecentDocuments()) names.push_back(d.m_strName);
    // busy.xml was added after older.xml and keeps its own (newer) stamp.
    EXPECT_EQ(names, (std::vector<CString>{L"newer.xml", L"busy.xml", L"older.xml"}));
    // The entries were all added with the same third argument, so the difference between these two
    // flags comes from the files: newer.xml is a copy of the template document, older.xml of the
    // dated one.
    EXPECT_EQ(a.GetRecentDocuments()[0].m_bTemplate, 1);
    EXPECT_EQ(a.GetRecentDocuments()[2].m_bTemplate, 0);
    ::close(socketFd);
}

TEST_F(RecentTest, AnEmptyRecentListIsWrittenEmpty) {
    // The braces matter: with round brackets this line would declare a function named store
    // instead of making an object.
    CSettingsStore store{CString(SettingsFile())};
    store.WriteProfileString(L"Settings", L"MRU", L"<DOCUMENT><MRU NAME=\"a.xml\" PATH=\"/a.xml\"/></DOCUMENT>");
    CSchedulerApp& a = App();
    a.SetProfilePath(CString(SettingsFile()));
    a.LoadSettings();
    // The stored entry must really have been read, otherwise clearing the list below would change
    // nothing and the test would prove nothing.
    ASSERT_EQ(a.GetRecentDocuments().size(), 1u);
    a.GetRecentDocuments().clear();
    a.SaveSettings();
    // A store opened after the save reads what was written. The fallback text "missing" tells an
    // empty value from an absent key, since an absent one would return the fallback.
    CSettingsStore written{CString(SettingsFile())};
    EXPECT_EQ(written.GetProfileString(L"Settings", L"MRU", L"missing"), L"");
}

// The options page saves after some of its dialogs (word lists, holidays, the day schedule);
// what changes after such a save is still written at the end of the run.
TEST_F(RecentTest, ChangesAfterASaveInTheRunAreWrittenAtExit) {
    CSchedulerApp& a = App();
    a.SetProfilePath(CString(SettingsFile()));
    a.LoadSettings();
    // This save happens before the changes, so the values checked below can only have been written
    // by ExitInstance. An exit that skipped writing because a save had already been done would
    // fail here.
    a.SaveSettings();
    a.m_strRss = L"/feeds/news.xml";
    a.m_nAutoSave = 2;
    a.AddRecentDocument(L"later.xml", L"/x/later.xml", false);
    a.ExitInstance();
    CSettingsStore written{CString(SettingsFile())};
    EXPECT_EQ(written.GetProfileString(L"Settings", L"RSS"), L"/feeds/news.xml");
    EXPECT_EQ(written.GetProfileString(L"Settings", L"AutoSave"), L"2");
    EXPECT_NE(written.GetProfileString(L"Settings", L"MRU").Find(L"/x/later.xml"), -1);
}

// Every value an options page row offers is written at the end of a run and read back as it was
// at the next start: each option of each choice row, and both ends and a middle of the number rows.
// Each run writes one value of every row.
TEST_F(RecentTest, EveryValueTheOptionsRowsOfferComesBackAtTheNextStart) {
    // The pointer to member lets one loop set and compare the fields of all rows, whatever setting
    // each row stands for.
    struct Row {
        const char* name;
        int CSchedulerApp::*field;
        std::vector<int> values;
    };
    const Row rows[] = {
        {"reminder to save", &CSchedulerApp::m_nAutoSave, {0, 1, 2, 3}},
        {"clock", &CSchedulerApp::m_bClock, {1, 0}},
        {"card tips", &CSchedulerApp::m_bContactsTt, {1, 0}},
        {"read aloud", &CSchedulerApp::m_bTts, {1, 0}},
        {"separate pages", &CSchedulerApp::m_bSeparatePages, {1, 0}},
        {"tab style", &CSchedulerApp::m_nTabStyle, {0, 1, 2, 3, 4}},
        {"command bar", &CSchedulerApp::m_nExplorerBarStyle, {0, 1, 2, 3}},
        {"maximum tabs", &CSchedulerApp::m_nMaxTabs, {1, 2, 57, 99}},
        {"minimum column width", &CSchedulerApp::m_nMinColumnWidth, {50, 99, 101, 500}},
    };
    // Five runs are enough for the longest list, the five tab styles. Shorter lists start again
    // through the remainder: a row with four values uses its first one again in run 4. A row given
    // more than five values needs a higher bound here.
    for (size_t run = 0; run < 5; ++run) {
        {
            // The writing object lives in its own block and is gone before the reading one is
            // made, as with two separate runs of the program. The settings file stays from run to
            // run, so each save must also replace the values of the run before.
            CSchedulerApp written;
            written.SetProfilePath(CString(SettingsFile()));
            written.LoadSettings();
            for (const Row& row : rows) written.*row.field = row.values[run % row.values.size()];
            ASSERT_TRUE(written.SaveSettings());
        }
        CSchedulerApp read;
        read.SetProfilePath(CString(SettingsFile()));
        read.LoadSettings();
        for (const Row& row : rows)
            EXPECT_EQ(read.*row.field, row.values[run % row.values.size()]) << row.name << ", run " << run;
    }
}

// A number beyond what its options row takes (a hand-edited file) is not read: the row's default
// stays.
TEST_F(RecentTest, ANumberBeyondWhatItsOptionsRowTakesKeepsTheDefault) {
    struct Case {
        const char* name;
        const wchar_t* key;
        const wchar_t* value;
        int CSchedulerApp::*field;
        int kept;
    };
    // Each value lies one step outside the range its row takes: 0 and 100 around 1 to 99 tabs, 49
    // and 501 around widths of 50 to 500. The last column is the default that must remain, not the
    // nearest allowed value: 100 tabs give 30 and not 99.
    const Case cases[] = {
        {"no tabs", L"MaxTabs", L"0", &CSchedulerApp::m_nMaxTabs, 30},
        {"a hundred tabs", L"MaxTabs", L"100", &CSchedulerApp::m_nMaxTabs, 30},
        {"a column too narrow", L"MinColumnWidth", L"49", &CSchedulerApp::m_nMinColumnWidth, 100},
        {"a column too wide", L"MinColumnWidth", L"501", &CSchedulerApp::m_nMinColumnWidth, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The block ends the store's life before the program object opens the same file.
            CSettingsStore store{CString(SettingsFile())};
            ASSERT_TRUE(store.WriteProfileString(L"Settings", c.key, c.value));
        }
        CSchedulerApp read;
        read.SetProfilePath(CString(SettingsFile()));
        read.LoadSettings();
        EXPECT_EQ(read.*c.field, c.kept);
    }
}

// Adds nothing to RecentTest but a name of its own for the holiday tests, which also need the
// language pack for the message texts they check.
class HolidaysTest : public RecentTest {};

TEST_F(HolidaysTest, HolidaysGoToTheSettingsFolderAndComeBack) {
    CSchedulerApp& a = App();
    // The time of day must not matter: this holiday is set at 14:30 and asked for at 09:00 below.
    // It is also added before the January one, so the order in the file cannot come from the order
    // of adding.
    a.SetHoliday(COleDateTime(2026, 12, 25, 14, 30, 0), L"Christmas");
    a.SetHoliday(COleDateTime(2026, 1, 1, 0, 0, 0), L"New year");
    ASSERT_TRUE(a.SaveHolidays());
    // The file's text, in the program's own format.
    CString text;
    ASSERT_TRUE(CXmlDocument::ReadFileText(nullptr, CSchedulerApp::GetHolidaysPath(), text));
    EXPECT_NE(text.Find(L"<HOLIDAY DATE=\"01/01/2026\" TAG=\"New year\""), -1) << text.ToUtf8();
    // The check above has shown that the January date is present. If the December date were
    // missing, its position would be -1 and this comparison would fail as well.
    EXPECT_LT(text.Find(L"01/01/2026"), text.Find(L"25/12/2026"));

    // From here on the reference a is dead. The new object starts without these holidays and can
    // only know them from the file.
    app.reset();
    CSchedulerApp& b = App();
    ASSERT_TRUE(b.LoadHolidays());
    EXPECT_TRUE(b.IsHoliday(COleDateTime(2026, 12, 25, 9, 0, 0)));
    EXPECT_EQ(b.GetHolidayName(COleDateTime(2026, 1, 1, 23, 0, 0)), L"New year");
    EXPECT_FALSE(b.IsHoliday(COleDateTime(2026, 12, 26, 0, 0, 0)));
    EXPECT_TRUE(answerer.m_messageBoxes.empty());
}

TEST_F(HolidaysTest, InvalidDatesAreSkippedAndALaterEntryOfTheSameDayWins) {
    const std::string folder = config / "VornScheduler";
    std::filesystem::create_directories(folder);
    // Dates are written day first. 31/02/2026 does not exist and is skipped, while both 01/05/2026
    // entries mean 1 May and fall together, so three entries leave one holiday. The load still
    // counts as a success.
    std::ofstream(folder + "/Holidays.ini")
        << "<DOCUMENT VERSION=\"1.0\"><HOLIDAYS><HOLIDAY DATE=\"31/02/2026\" TAG=\"never\"/>"
           "<HOLIDAY DATE=\"01/05/2026\" TAG=\"first\"/><HOLIDAY DATE=\"01/05/2026\" TAG=\"May day\"/></HOLIDAYS></DOCUMENT>";
    CSchedulerApp& a = App();
    ASSERT_TRUE(a.LoadHolidays());
    EXPECT_EQ(a.GetHolidays().size(), 1u);
    EXPECT_EQ(a.GetHolidayName(COleDateTime(2026, 5, 1, 0, 0, 0)), L"May day");
}

TEST_F(HolidaysTest, ADamagedFileReadsAsNoHolidaysWithAMessageAndIsNeverOverwrittenEmpty) {
    const std::string folder = config / "VornScheduler";
    std::filesystem::create_directories(folder);
    // The text breaks off inside a tag, as after an interrupted write, so it cannot be parsed.
    const std::string damaged = "<DOCUMENT VERSION=\"1.0\"><HOLIDAYS><HOLIDAY DATE=\"25/12/2026\"";
    std::ofstream(folder + "/Holidays.ini") << damaged;
    CSchedulerApp& a = App();
    EXPECT_FALSE(a.LoadHolidays());
    EXPECT_TRUE(a.GetHolidays().empty());
    ASSERT_EQ(answerer.m_messageBoxes.size(), 1u);
    EXPECT_NE(answerer.m_messageBoxes[0].text.Find(L"Holidays.ini"), -1);
    // The list is empty after the failed load, so a plain save would replace the user's file with
    // an empty one. The comparison below demands that the file keeps its text byte for byte.
    a.SaveHolidays();
    std::ifstream in(folder + "/Holidays.ini");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST_F(HolidaysTest, AFailedWriteIsReported) {
    // The settings folder cannot be made: a file stands in its place.
    std::ofstream(config / "VornScheduler") << "not a folder";
    CSchedulerApp& a = App();
    a.SetHoliday(COleDateTime(2026, 12, 25, 0, 0, 0), L"Christmas");
    EXPECT_FALSE(a.SaveHolidays());
    // Exactly one message is expected for the failed write, besides the false result.
    ASSERT_EQ(answerer.m_messageBoxes.size(), 1u);
    EXPECT_EQ(answerer.m_messageBoxes[0].text.Find(L"holidays could not be written") != -1, true);
}

}  // namespace

// "Choir" is not added because "CHOIR - 3" already stands for it: the match ignores case and the "
// - 3" ending. A number without the dash belongs to the name, so both lab groups stay. Names
// already in the list come first, new ones follow in the order of the activities, and the second
// and third merges must add nothing.
TEST_F(RecentTest, MergingActivityNamesAddsEachNumberedFamilyOnceHoweverOftenItRuns) {
    CSchedulerApp& a = App();
    for (const wchar_t* name : {L"Lab group 1", L"lab group 2", L"Choir", L"Maths 5a"}) {
        CActivity activity;
        activity.m_strName = name;
        a.GetDocument().m_arrActivities.push_back(activity);
    }
    a.m_arrActivities = {L"CHOIR - 3"};
    // The word-list dialog merges the names each time it opens.
    for (int opening = 0; opening < 3; ++opening) a.MergeActivityNames();
    EXPECT_EQ(a.m_arrActivities, (std::vector<CString>{L"CHOIR - 3", L"Lab group 1", L"lab group 2", L"Maths 5a"}));
}
