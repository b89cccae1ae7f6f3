// Loading, saving and the modified test of the document file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <functional>
#include <set>
#include <stdexcept>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "../platform/core/temp_folder.h"
#include "document_test_support.h"
#include "model/file_error_text.h"
#include "model/plan_check.h"
#include "model/time_values.h"

namespace fs = std::filesystem;

namespace {

// Damaged files of our own, beside this test, for faults the shared ones do not show.
const char* const kLocalHostile[] = {"absence_day_unreadable.xml"};

fs::path Hostile(const std::string& name) {
    const fs::path local = fs::path(VORN_TEST_DIR) / "hostile" / name;
    if (fs::exists(local)) return fs::weakly_canonical(local);
    return fs::weakly_canonical(fs::path(VORN_SHARED_DIR) / "fixtures/hostile" / name);
}

using LoadSave = DocumentFileTest;

// What loading each damaged file gives: the documented defaults, or the load error.
enum class Outcome { Loads, Fails };
const std::map<std::string, Outcome> kHostileOutcomes = {
    {"ansi_1252_with_declaration.xml", Outcome::Loads},
    {"ansi_1252_without_declaration.xml", Outcome::Loads},
    {"binary_garbage.xml", Outcome::Fails},
    {"charref_110000.xml", Outcome::Fails},
    {"charref_d800.xml", Outcome::Fails},
    {"dangling_default.xml", Outcome::Loads},
    {"dangling_entry_activity.xml", Outcome::Loads},
    {"dangling_group.xml", Outcome::Loads},
    {"dangling_replacing.xml", Outcome::Loads},
    {"days_0.xml", Outcome::Loads},
    {"days_99.xml", Outcome::Loads},
    {"deep_nesting_100000.xml", Outcome::Loads},
    {"duplicate_ids.xml", Outcome::Loads},
    {"empty.xml", Outcome::Fails},
    {"hatch_99.xml", Outcome::Loads},
    {"hatch_minus3.xml", Outcome::Loads},
    {"long_element_name_5000.xml", Outcome::Loads},
    {"long_entity_name_5000.xml", Outcome::Loads},
    {"meeting_zero.xml", Outcome::Loads},
    {"missing_date.xml", Outcome::Loads},
    {"missing_days.xml", Outcome::Loads},
    {"start_99_entry.xml", Outcome::Fails},
    {"start_99_interval.xml", Outcome::Fails},
    {"start_99_schedule.xml", Outcome::Fails},
    {"status_99.xml", Outcome::Loads},
    {"status_minus1.xml", Outcome::Loads},
    {"truncated.xml", Outcome::Fails},
    {"truncated_odd_byte.xml", Outcome::Fails},
    {"utf16be_with_bom.xml", Outcome::Loads},
    {"utf16le_without_bom.xml", Outcome::Loads},
    {"utf8_with_declaration.xml", Outcome::Loads},
    {"utf8_without_declaration.xml", Outcome::Loads},
    {"valid_tiny.xml", Outcome::Loads},
    {"zero_ids.xml", Outcome::Loads},
    {"absence_day_unreadable.xml", Outcome::Loads},
};

std::vector<std::string> ManifestFiles() {
    std::ifstream file(Hostile("manifest.json"));
    std::stringstream text;
    text << file.rdbuf();
    const std::string json = text.str();
    std::vector<std::string> files;
    const std::regex entry("\"file\"\\s*:\\s*\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), entry); it != std::sregex_iterator(); ++it)
        files.push_back((*it)[1]);
    files.insert(files.end(), std::begin(kLocalHostile), std::end(kLocalHostile));
    return files;
}

// Every reference of a loaded store names a record, and ids are unique and not 0.
void ExpectSound(const CScheduleData& data, const std::string& name) {
    std::set<int> entities, activities, groups;
    for (const CEntity& e : data.m_arrEntities) {
        EXPECT_TRUE(e.m_nId > 0 && entities.insert(e.m_nId).second) << name;
        EXPECT_TRUE(e.m_nDefaultPlace == 0 || data.FindEntity(e.m_nDefaultPlace) != data.m_arrEntities.end()) << name;
        EXPECT_TRUE(e.m_nHatch >= 0 && e.m_nHatch <= 11) << name;
        // An absence that could not be put on a day would not read back as it was.
        for (const CAbsence& a : e.m_arrAbsences)
            EXPECT_EQ(a.m_dtStart.GetStatus(), COleDateTime::valid) << name;
    }
    for (const CActivityGroup& g : data.m_arrGroups) EXPECT_TRUE(g.m_nId > 0 && groups.insert(g.m_nId).second) << name;
    for (const CActivity& a : data.m_arrActivities) {
        EXPECT_TRUE(a.m_nId > 0 && activities.insert(a.m_nId).second) << name;
        EXPECT_TRUE(a.m_nGroup == 0 || groups.count(a.m_nGroup)) << name;
        for (int id : a.m_arrMembers) EXPECT_TRUE(entities.count(id)) << name;
    }
    for (const CTimetableEntry& t : data.m_arrEntries) {
        EXPECT_TRUE(activities.count(t.m_nActivity)) << name;
        EXPECT_TRUE(t.m_nState >= kStateFixed && t.m_nState <= kStateRemark) << name;
        for (const CReplacement& r : t.m_arrReplacements)
            EXPECT_TRUE(r.m_nReplacing == 0 || entities.count(r.m_nReplacing)) << name;
    }
    EXPECT_TRUE(data.m_nDays >= 1 && data.m_nDays <= kMaxPlanDays) << name;
}

TEST_F(LoadSave, DamagedFilesLoadWithDefaultsOrFailLeavingTheOpenDocument) {
    const std::vector<std::string> files = ManifestFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        const auto expected = kHostileOutcomes.find(name);
        ASSERT_NE(expected, kHostileOutcomes.end()) << name << " has no expected outcome";

        // The open document is a copy of a valid one, saved by the program.
        const fs::path open = PathOf("open.xml");
        fs::remove(open);
        fs::copy_file(Hostile("valid_tiny.xml"), open);
        ASSERT_TRUE(m_data.Load(Str(open), FALSE));
        ASSERT_TRUE(m_data.Save(FALSE));
        const std::size_t entities = m_data.m_arrEntities.size();
        const std::size_t entries = m_data.m_arrEntries.size();
        m_answerer.m_asked.clear();

        const BOOL loaded = m_data.Load(Str(Hostile(name)), FALSE);
        if (expected->second == Outcome::Loads) {
            EXPECT_TRUE(loaded) << name;
            // The only word a damaged file that opens may give is the list of what it lost.
            EXPECT_LE(m_answerer.m_asked.size(), 1u) << name;
            for (const CString& asked : m_answerer.m_asked)
                EXPECT_EQ(asked.Find(L"dropped from " + Str(Hostile(name))), 0) << name;
            EXPECT_EQ(m_data.GetFilePath(), Str(Hostile(name))) << name;
            ExpectSound(m_data, name);
        } else {
            EXPECT_FALSE(loaded) << name;
            ASSERT_EQ(m_answerer.m_asked.size(), 1u) << name;
            // The message names the file and why it is no plan.
            const auto parts = MessageParts(m_answerer.m_asked.front());
            ASSERT_EQ(parts.size(), 3u) << name;
            EXPECT_EQ(parts[0], L"not a plan") << name;
            EXPECT_EQ(parts[1], Str(Hostile(name)).str()) << name;
            EXPECT_FALSE(parts[2].empty()) << name;
            EXPECT_EQ(m_data.GetFilePath(), Str(open)) << name;
            EXPECT_EQ(m_data.m_arrEntities.size(), entities) << name;
            EXPECT_EQ(m_data.m_arrEntries.size(), entries) << name;
            EXPECT_EQ(m_data.IsModified(), 0) << name;
        }
    }
}

TEST_F(LoadSave, DamagedValuesReadAsTheirDefaults) {
    ASSERT_TRUE(m_data.Load(Str(Hostile("days_99.xml")), FALSE));
    EXPECT_EQ(m_data.m_nDays, 21);
    ASSERT_TRUE(m_data.Load(Str(Hostile("missing_days.xml")), FALSE));
    EXPECT_EQ(m_data.m_nDays, 6);
    ASSERT_TRUE(m_data.Load(Str(Hostile("dangling_entry_activity.xml")), FALSE));
    EXPECT_EQ(m_data.m_arrEntries.size(), 5u);
    ASSERT_TRUE(m_data.Load(Str(Hostile("utf8_with_declaration.xml")), FALSE));
    ASSERT_TRUE(m_data.Load(Str(Hostile("utf16be_with_bom.xml")), FALSE));
    EXPECT_EQ(m_data.m_arrEntities.size(), 6u);
    // Absences whose day cannot be read are dropped; the readable one stays.
    ASSERT_TRUE(m_data.Load(Str(Hostile("absence_day_unreadable.xml")), FALSE));
    const auto anna = m_data.FindEntity(2);
    ASSERT_EQ(anna->m_arrAbsences.size(), 1u);
    EXPECT_EQ(anna->m_arrAbsences.front().m_strReason, L"kept");
}

TEST_F(LoadSave, AbsencesKeepTheirClockTimeOnDaysBeforeAndAfterTheDateOrigin) {
    // Days before 30 December 1899 count backwards with the time of day still forwards.
    const struct { const char* day; int year, month, date; } cases[] = {
        {"15/06/1850", 1850, 6, 15},
        {"29/12/1899", 1899, 12, 29},
        {"30/12/1899", 1899, 12, 30},
        {"15/06/2024", 2024, 6, 15},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadText(Document(std::string("<ENTITIES><ENTITY ID=\"1\" TAG=\"A\" TYPE=\"1\"/></ENTITIES>\r\n"
                                                  "<AVAILABILITY><ABSENCE ENTITY=\"1\" DAY=\"") +
                                      c.day + "\" START=\"10:30\" DURATION=\"1:00\"/></AVAILABILITY>\r\n")))
            << c.day;
        ASSERT_EQ(m_data.m_arrEntities.front().m_arrAbsences.size(), 1u) << c.day;
        const COleDateTime& start = m_data.m_arrEntities.front().m_arrAbsences.front().m_dtStart;
        EXPECT_EQ(start, COleDateTime(c.year, c.month, c.date, 10, 30, 0)) << c.day;
    }
}

TEST_F(LoadSave, EmptyPathDoesNothingAndRefreshFollowsALoad) {
    EXPECT_FALSE(m_data.Load(CString(), TRUE));
    EXPECT_TRUE(m_host.m_calls.empty());
    ASSERT_TRUE(m_data.Load(Str(Hostile("valid_tiny.xml")), TRUE));
    EXPECT_EQ(m_host.m_calls.back(), "refresh load");
}

TEST_F(LoadSave, ModifiedTest) {
    EXPECT_EQ(m_data.IsModified(), 0);  // no entities
    const fs::path path = PathOf("doc.xml");
    fs::copy_file(Hostile("valid_tiny.xml"), path);
    ASSERT_TRUE(m_data.Load(Str(path), FALSE));
    ASSERT_TRUE(m_data.Save(FALSE));
    EXPECT_EQ(m_data.IsModified(), 0);
    m_data.m_arrActivities.front().m_strRemark = L"changed";
    EXPECT_EQ(m_data.IsModified(), 1);
    m_data.RefreshFileStatus(Str(PathOf("missing.xml")));
    EXPECT_EQ(m_data.IsModified(), 1);
}

TEST_F(LoadSave, ModifiedTestLeavesTheStoreAlone) {
    ASSERT_TRUE(m_data.Load(Str(Hostile("valid_tiny.xml")), FALSE));
    // What writing would settle: a single chime set not numbered 1, a day start before the
    // document's, a moved entry of a dated plan.
    m_data.m_arrChimeSets.front().m_nId = 3;
    m_data.m_arrChimeSets.InvalidateIndex();
    m_data.m_arrEntities.front().m_tDayStart[0] = MakeTimeOfDay(6, 0);
    m_data.m_dtStartDate = COleDateTime(2024, 9, 2, 0, 0, 0);
    CTimetableEntry& entry = m_data.m_arrEntries.front();
    entry.m_dtStart = COleDateTime(2024, 9, 2, 9, 0, 0);
    entry.m_dtUnmovedStart = COleDateTime(2024, 9, 2, 8, 0, 0);
    entry.m_nState = kStateMoved;

    m_data.IsModified();
    EXPECT_EQ(m_data.m_arrChimeSets.front().m_nId, 3);
    EXPECT_EQ(m_data.m_arrEntities.front().m_tDayStart[0], MakeTimeOfDay(6, 0));
    EXPECT_EQ(m_data.m_arrEntries.front().m_nState, 4);
}

TEST_F(LoadSave, LoadingKeepsWhatTheFileLeavesOutAsTheResetMadeIt) {
    const std::string entity = "<ENTITIES><ENTITY ID=\"1\" TAG=\"A\" TYPE=\"1\"/></ENTITIES>\r\n";
    m_data.ResetToNew(FALSE);
    m_data.m_nStateSlots[3] = 7;
    m_data.m_nStateSlots[8] = 2;
    ASSERT_TRUE(LoadText(Document(entity)));
    EXPECT_EQ(m_data.m_nStateSlots[3], 3);  // GENERAL resets the first eight
    EXPECT_EQ(m_data.m_nStateSlots[8], 2);
    EXPECT_EQ(m_data.m_nStateSlots[9], 5);

    // Without GENERAL the calendar of the new document stays.
    m_settings.m_dtDefaultPlanDate = COleDateTime(2000, 1, 2, 0, 0, 0);
    m_data.ResetToNew(FALSE);
    ASSERT_TRUE(LoadText(Document(entity, "")));
    EXPECT_TRUE(m_data.m_dtStartDate == COleDateTime(2000, 1, 2, 0, 0, 0));
    EXPECT_TRUE(m_data.m_dtFirstWeekday == COleDateTime(2000, 1, 2, 0, 0, 0));
    EXPECT_EQ(m_data.m_nDays, 6);
    EXPECT_EQ(m_data.m_nStateSlots[9], 5);
}

TEST_F(LoadSave, SavingTwiceAsksNothing) {
    const fs::path path = PathOf("doc.xml");
    fs::copy_file(Hostile("valid_tiny.xml"), path);
    ASSERT_TRUE(m_data.Load(Str(path), FALSE));
    EXPECT_TRUE(m_data.Save(TRUE));
    EXPECT_TRUE(m_data.Save(FALSE));
    EXPECT_TRUE(m_answerer.m_asked.empty());
    EXPECT_EQ(std::count(m_host.m_calls.begin(), m_host.m_calls.end(), "refresh save"), 1);
}

struct ChangedOnDiskCase {
    MessageAnswer answer;
    BOOL result;
    bool written;   // the store's text is in the file
    bool reloaded;  // the store holds the file's content
    int refreshes;  // page refreshes as after a save (none after Cancel)
};
TEST_F(LoadSave, AFileChangedOnDiskIsNotOverwrittenUnasked) {
    static const ChangedOnDiskCase kCases[] = {
        {MessageAnswer::Yes, TRUE, true, false, 1},
        {MessageAnswer::No, FALSE, false, true, 1},
        {MessageAnswer::Cancel, FALSE, false, false, 0},
    };
    for (const ChangedOnDiskCase& c : kCases) {
        const fs::path path = PathOf("doc.xml");
        fs::remove(path);
        fs::copy_file(Hostile("valid_tiny.xml"), path);
        ASSERT_TRUE(m_data.Load(Str(path), FALSE));
        const std::size_t entries = m_data.m_arrEntries.size();
        // Another program writes the file; a second later its time differs, however little.
        const std::string other = ReadBytes(Hostile("dangling_entry_activity.xml"));
        std::ofstream(path, std::ios::binary) << other;
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
        m_data.m_arrActivities.front().m_strRemark = L"edited";
        m_answerer.m_asked.clear();
        m_answerer.m_script = {c.answer};
        m_host.m_calls.clear();

        EXPECT_EQ(m_data.Save(TRUE), c.result);
        EXPECT_EQ(std::count(m_host.m_calls.begin(), m_host.m_calls.end(), "refresh save"), c.refreshes);
        // The other program's file lost a lesson of an activity it does not hold; reading it
        // again says so.
        ASSERT_EQ(m_answerer.m_asked.size(), c.reloaded ? 2u : 1u);
        EXPECT_EQ(m_answerer.m_asked.front(), L"changed on disk");
        EXPECT_EQ(ReadBytes(path) != other, c.written);
        if (c.reloaded) {
            EXPECT_EQ(m_data.m_arrEntries.size(), entries - 1);  // the other program's content, once
            EXPECT_EQ(m_data.m_arrActivities.front().m_strRemark, L"");
        } else {
            EXPECT_EQ(m_data.m_arrActivities.front().m_strRemark, L"edited");
        }
    }
}

// A file that is no plan is named with the reason: the line where its text stops being XML,
// or the system's reason when it cannot be read at all.
TEST_F(LoadSave, AFileThatIsNoPlanIsNamedWithTheReason) {
    struct Case {
        const char* name;
        std::string text;  // none: the file is not there
        std::wstring what, reason;
    };
    const Case cases[] = {
        {"broken tag", "<?xml version=\"1.0\"?>\n<DOCUMENT>\n<GENERAL DAYS=\"5\" <\n</DOCUMENT>\n", L"not a plan",
         L"line 3"},
        {"plain text", "Monday: maths\nTuesday: art\n", L"not a plan", L"no XML"},
        {"missing", "", L"file error", SystemErrorText(ENOENT).str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = PathOf(std::string(c.name) + ".xml");
        if (!c.text.empty()) std::ofstream(path, std::ios::binary) << c.text;
        m_answerer.m_asked.clear();
        EXPECT_FALSE(m_data.Load(Str(path), FALSE));
        ASSERT_EQ(m_answerer.m_asked.size(), 1u);
        EXPECT_EQ(MessageParts(m_answerer.m_asked.front()),
                  (std::vector<std::wstring>{c.what, Str(path).str(), c.reason}));
    }
}

// A value that the program cannot take is named by the line, the record and the text it has.
TEST_F(LoadSave, ADamagedValueIsNamedByItsLineRecordAndText) {
    const std::string plan = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DOCUMENT>\n"
                             "<GENERAL DATE=\"03/01/2000\" DAYS=\"5\"/>\n<ENTITIES>\n"
                             "<ENTITY ID=\"1\" TAG=\"Anna\" TYPE=\"1\"/>\n</ENTITIES>\n<AVAILABILITY>\n";
    struct Case {
        const char* name;
        std::string text;  // none: the shared file of that name
        std::wstring reason;
    };
    const Case cases[] = {
        {"start_99_entry.xml", "", L"line 80: START=99:00 in lesson"},
        {"start_99_interval.xml", "", L"line 6: START=99:00 in bell"},
        {"start_99_schedule.xml", "", L"line 37: START=99:00 in hours"},
        {"absence", plan + "<ABSENCE ENTITY=\"1\" DAY=\"04/01/2000\" START=\"7:75\"/>\n</AVAILABILITY>\n</DOCUMENT>\n",
         L"line 8: START=7:75 in absence"},
        {"whole-day absence",
         plan + "\n<ABSENCE ENTITY=\"1\" DAY=\"04/01/2000\" WHOLE_DAY_START=\"-1:00\"/>\n</AVAILABILITY>\n</DOCUMENT>\n",
         L"line 9: WHOLE_DAY_START=-1:00 in absence"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path path = Hostile(c.name);
        if (!c.text.empty()) {
            path = PathOf(std::string(c.name) + ".xml");
            std::ofstream(path, std::ios::binary) << c.text;
        }
        m_answerer.m_asked.clear();
        EXPECT_FALSE(m_data.Load(Str(path), FALSE));
        ASSERT_EQ(m_answerer.m_asked.size(), 1u);
        EXPECT_EQ(MessageParts(m_answerer.m_asked.front()),
                  (std::vector<std::wstring>{L"not a plan", Str(path).str(), c.reason}));
    }
}

TEST_F(LoadSave, AFailedWriteIsReportedAndKeepsTheFileStatus) {
    ASSERT_TRUE(m_data.Load(Str(Hostile("valid_tiny.xml")), FALSE));
    // A folder stands where the file should go.
    const fs::path folder = PathOf("folder.xml");
    fs::create_directories(folder);
    m_data.RefreshFileStatus(Str(folder));
    const CFileStatus before = m_data.m_fileStatus;
    EXPECT_FALSE(m_data.Save(FALSE));
    ASSERT_EQ(m_answerer.m_asked.size(), 1u);
    EXPECT_EQ(MessageParts(m_answerer.m_asked.front()),
              (std::vector<std::wstring>{L"cannot save", Str(folder).str(), SystemErrorText(EISDIR).str()}));
    EXPECT_EQ(m_data.m_fileStatus.m_mtime, before.m_mtime);
    EXPECT_TRUE(fs::is_directory(folder));

    m_answerer.m_asked.clear();
    m_data.RefreshFileStatus(Str(PathOf("no-such-folder/doc.xml")));
    EXPECT_FALSE(m_data.Save(FALSE));
    EXPECT_EQ(m_answerer.m_asked.size(), 1u);
}

TEST_F(LoadSave, SaveWritesThroughATemporaryFile) {
    const fs::path path = PathOf("doc.xml");
    fs::copy_file(Hostile("valid_tiny.xml"), path);
    ASSERT_TRUE(m_data.Load(Str(path), FALSE));
    ASSERT_TRUE(m_data.Save(FALSE));
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(m_dir)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);  // no temporary file is left behind
    EXPECT_EQ(ReadBytes(path).substr(0, 2), "\xFF\xFE");
}

TEST_F(LoadSave, ASaveCutShortByAFullDiskLeavesTheFileAndTheStore) {
    const fs::path path = PathOf("doc.xml");
    fs::copy_file(fs::path(VORN_SHARED_DIR) / "fixtures/documents/small-template.xml", path);
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(m_data.Load(Str(path), FALSE));
    // An entity that sorts first: the save moves every entity id before it writes.
    CEntity added;
    added.m_strName = L"0 first";
    m_data.AddEntity(added);
    auto ids = [&] {
        std::vector<std::pair<int, CString>> list;
        for (const CEntity& e : m_data.m_arrEntities) list.emplace_back(e.m_nId, e.m_strName);
        return list;
    };
    const auto idsBefore = ids();
    const std::string bytes = ReadBytes(path);
    {
        // The disk fills up halfway through the file.
        FileSizeLimit full(bytes.size() / 2);
        EXPECT_FALSE(m_data.Save(FALSE));
    }
    ASSERT_EQ(m_answerer.m_asked.size(), 1u);
    EXPECT_EQ(MessageParts(m_answerer.m_asked.front()),
              (std::vector<std::wstring>{L"cannot save", Str(path).str(), SystemErrorText(EFBIG).str()}));
    EXPECT_TRUE(ReadBytes(path) == bytes);
    EXPECT_EQ(ids(), idsBefore);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(m_dir)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);  // the temporary file is gone

    // With room on the disk the same save goes through.
    EXPECT_TRUE(m_data.Save(FALSE));
    EXPECT_NE(ids(), idsBefore);
    EXPECT_EQ(m_data.IsModified(), 0);
}

// An activity whose members were all taken out keeps its rooms and lessons through a save and
// an opening, and the opened plan is not modified.
const std::string kActivityWithoutMembers = DocumentFileTest::Document(
    "<ENTITIES>\r\n<ENTITY ID=\"1\" TAG=\"Drama studio 1\" TYPE=\"4\"/>\r\n"
    "<ENTITY ID=\"2\" TAG=\"Smith\" TYPE=\"1\"/>\r\n</ENTITIES>\r\n"
    "<ACTIVITIES>\r\n<ACTIVITY ID=\"1\" TAG=\"Tutoring 30\" DURATION=\"1:00\" MEETING=\"1:00\">\r\n"
    "<ENROLEMENT ID=\"Drama studio 1\" TYPE=\"4\">1</ENROLEMENT>\r\n</ACTIVITY>\r\n"
    "<ACTIVITY ID=\"2\" TAG=\"Reading\" DURATION=\"1:00\" MEETING=\"1:00\"/>\r\n</ACTIVITIES>\r\n"
    "<TIMETABLE>\r\n"
    "<ENTRY ACTIVITY=\"1\" STATUS=\"0\" DAY=\"03/01/2000\" START=\"08:00\" DURATION=\"1:00\"/>\r\n"
    "<ENTRY ACTIVITY=\"1\" STATUS=\"0\" DAY=\"04/01/2000\" START=\"09:00\" DURATION=\"1:00\"/>\r\n"
    "<ENTRY ACTIVITY=\"2\" STATUS=\"0\" DAY=\"05/01/2000\" START=\"10:00\" DURATION=\"1:00\"/>\r\n"
    "</TIMETABLE>\r\n");

TEST_F(LoadSave, AnActivityWithoutMembersReadsBackAsItWasWritten) {
    ASSERT_TRUE(LoadText(kActivityWithoutMembers));
    ASSERT_EQ(m_data.m_arrActivities.size(), 2u);
    EXPECT_EQ(m_data.FindActivity(1)->m_arrRooms, std::vector<int>{1});
    EXPECT_EQ(m_data.m_arrEntries.size(), 3u);
    const std::wstring written = SaveText("plan.xml");

    m_answerer.m_asked.clear();
    ASSERT_TRUE(m_data.Load(Str(PathOf("plan.xml")), FALSE));
    EXPECT_TRUE(m_answerer.m_asked.empty());
    EXPECT_EQ(m_data.m_arrActivities.size(), 2u);
    EXPECT_EQ(m_data.m_arrEntries.size(), 3u);
    EXPECT_EQ(m_data.IsModified(), 0);
    EXPECT_EQ(SaveText("again.xml"), written);
}

// Records a damaged file names but cannot keep are left out, and opening it says which, with
// the file, the record and the cause; a file without such records opens without a word.
TEST_F(LoadSave, OpeningADamagedFileSaysWhichRecordsWereLeftOut) {
    const std::string damaged = Document(
        "<ENTITIES>\r\n<ENTITY ID=\"2\" TAG=\"Smith\" TYPE=\"1\"/>\r\n</ENTITIES>\r\n"
        "<AVAILABILITY>\r\n<ABSENCE ENTITY=\"7\" DAY=\"03/01/2000\"/>\r\n"
        "<ABSENCE ENTITY=\"2\" DAY=\"soon\"/>\r\n</AVAILABILITY>\r\n"
        "<REWARDS>\r\n<FUND ENTITY=\"8\" TAG=\"Bonus\" DURATION=\"1:00\"/>\r\n</REWARDS>\r\n"
        "<ACTIVITIES>\r\n<ACTIVITY ID=\"1\" TAG=\"Maths\" DURATION=\"1:00\" MEETING=\"1:00\">\r\n"
        "<ENROLEMENT ID=\"Smith\" TYPE=\"1\">2</ENROLEMENT>\r\n<ENROLEMENT ID=\"Ghost\" TYPE=\"0\">9</ENROLEMENT>\r\n"
        "</ACTIVITY>\r\n</ACTIVITIES>\r\n"
        "<TIMETABLE>\r\n"
        "<ENTRY ACTIVITY=\"5\" STATUS=\"0\" DAY=\"03/01/2000\" START=\"08:00\" DURATION=\"1:00\"/>\r\n"
        "<ENTRY ACTIVITY=\"1\" STATUS=\"0\" DAY=\"03/02/2000\" START=\"08:00\" DURATION=\"1:00\"/>\r\n"
        "<ENTRY ACTIVITY=\"1\" STATUS=\"0\" DAY=\"04/01/2000\" START=\"09:00\" DURATION=\"1:00\">\r\n"
        "<REPLACEMENTS><REPLACE ENTITY=\"6\"/></REPLACEMENTS></ENTRY>\r\n"
        "</TIMETABLE>\r\n"
        "<REPLACEMENTS>\r\n<REPLACE ENTITY=\"2\" ACTIVITY=\"1\" DAY=\"05/01/2000\" START=\"10:00\"/>\r\n</REPLACEMENTS>\r\n"
        "<KEYS>\r\n<KEY CODE=\"M1\" ACTIVITY=\"4\" ENTITY=\"2\"/>\r\n</KEYS>\r\n");
    ASSERT_TRUE(LoadText(damaged, "damaged.xml"));
    EXPECT_EQ(m_data.m_arrEntries.size(), 1u);
    ASSERT_EQ(m_answerer.m_asked.size(), 1u);
    const std::wstring expected = L"dropped from " + Str(PathOf("damaged.xml")).str() +
                                  L":\nabsence 03/01/2000: no entity 7\nabsence of Smith: day soon\n"
                                  L"reward Bonus: no entity 8\nmember Ghost of Maths\n"
                                  L"lesson 03/01/2000 08:00: no activity 5\nlesson of Maths 03/02/2000 08:00: outside\n"
                                  L"stand-in 6 at Maths 04/01/2000 09:00\nstand-in 2: no lesson of 1 05/01/2000 10:00\n"
                                  L"key M1: 4 2";
    EXPECT_EQ(m_answerer.m_asked.front().str(), expected);

    // A long list names the first records and counts the rest.
    std::string entries;
    for (int i = 0; i < 15; ++i) entries += "<ENTRY ACTIVITY=\"9\" DAY=\"03/01/2000\" START=\"08:00\" DURATION=\"1:00\"/>\r\n";
    m_answerer.m_asked.clear();
    ASSERT_TRUE(LoadText(Document("<TIMETABLE>\r\n" + entries + "</TIMETABLE>\r\n"), "long.xml"));
    ASSERT_EQ(m_answerer.m_asked.size(), 1u);
    EXPECT_NE(m_answerer.m_asked.front().Find(L"\n3 more"), -1);

    m_answerer.m_asked.clear();
    ASSERT_TRUE(LoadText(kActivityWithoutMembers, "sound.xml"));
    EXPECT_TRUE(m_answerer.m_asked.empty());
}

// Ids as large as the file can give (a number of ten digits or more reads as the largest int)
// leave no room above them; the records that need a new id still get one that is positive and
// unique, and a later record keeps the id the file gave it.
TEST_F(LoadSave, IdsAtTheTopOfTheRangeAreRepairedWithoutOverflow) {
    const std::string text = Document(
        "<ENTITIES>\r\n<ENTITY ID=\"99999999999\" TAG=\"Top\" TYPE=\"1\"/>\r\n"
        "<ENTITY ID=\"0\" TAG=\"No id\" TYPE=\"1\"/>\r\n<ENTITY ID=\"2147483647\" TAG=\"Twin\" TYPE=\"1\"/>\r\n"
        "<ENTITY ID=\"1\" TAG=\"One\" TYPE=\"1\"/>\r\n</ENTITIES>\r\n"
        "<ACTIVITIES>\r\n<ACTIVITY ID=\"2147483647\" TAG=\"A\" DURATION=\"1:00\" MEETING=\"1:00\">"
        "<ENROLEMENT ID=\"One\" TYPE=\"1\">1</ENROLEMENT></ACTIVITY>\r\n"
        "<ACTIVITY ID=\"-5\" TAG=\"B\" DURATION=\"1:00\" MEETING=\"1:00\">"
        "<ENROLEMENT ID=\"Top\" TYPE=\"1\">2147483647</ENROLEMENT></ACTIVITY>\r\n</ACTIVITIES>\r\n");
    ASSERT_TRUE(LoadText(text));
    std::map<CString, int> ids;
    for (const CEntity& e : m_data.m_arrEntities) ids[e.m_strName] = e.m_nId;
    EXPECT_EQ(ids[L"Top"], INT_MAX);
    EXPECT_EQ(ids[L"One"], 1);
    EXPECT_EQ(ids[L"No id"], 2);
    EXPECT_EQ(ids[L"Twin"], 3);
    ExpectSound(m_data, "top ids");
    std::set<int> activities;
    for (const CActivity& a : m_data.m_arrActivities) activities.insert(a.m_nId);
    EXPECT_EQ(activities, (std::set<int>{1, INT_MAX}));
}

// A save that stops on an error (out of memory, a writer that throws) leaves the store, its
// undo level and the file as they were, and says so naming the file and the cause.
TEST_F(LoadSave, ASaveThatThrowsChangesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void()> thrower;
        std::wstring cause;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, L"out of memory"},
        {"a writer's error", [] { throw std::runtime_error("disk writer broke"); }, L"disk writer broke"},
        {"anything else", [] { throw 42; }, L"an error"},
    };
    const fs::path path = PathOf("doc.xml");
    fs::copy_file(fs::path(VORN_SHARED_DIR) / "fixtures/documents/small-template.xml", path);
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(m_data.Load(Str(path), FALSE));
    // An entity that sorts first: the save moves every entity id before it writes.
    m_data.SaveUndo();
    CEntity added;
    added.m_strName = L"0 first";
    m_data.AddEntity(added);
    std::vector<std::pair<int, CString>> before;
    for (const CEntity& e : m_data.m_arrEntities) before.emplace_back(e.m_nId, e.m_strName);
    const std::string bytes = ReadBytes(path);
    for (const Case& c : cases) {
        m_answerer.m_asked.clear();
        EXPECT_FALSE(m_data.Save(FALSE, c.thrower)) << c.what;
        std::vector<std::pair<int, CString>> after;
        for (const CEntity& e : m_data.m_arrEntities) after.emplace_back(e.m_nId, e.m_strName);
        EXPECT_EQ(after, before) << c.what;
        EXPECT_TRUE(m_data.HasUndoSnapshot()) << c.what;
        EXPECT_TRUE(ReadBytes(path) == bytes) << c.what;
        ASSERT_EQ(m_answerer.m_asked.size(), 1u) << c.what;
        EXPECT_EQ(m_answerer.m_asked.front().str(), L"cannot save|" + Str(path).str() + L"|" + c.cause) << c.what;
    }
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(m_dir)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);  // no temporary file is left behind
    EXPECT_TRUE(m_data.Save(FALSE));
}

// A dated plan whose member lists are not in order of type and name, with members absent
// and nobody to teach, so that the check after loading writes problem texts for both activities
// (the entries' states are those the check gives them).
const std::string kUnsortedMembersPlan = DocumentFileTest::Document(
    "<ENTITIES>\r\n"
    "<ENTITY ID=\"1\" TAG=\"Zeta\" TYPE=\"0\"/>\r\n<ENTITY ID=\"2\" TAG=\"Alpha\" TYPE=\"0\"/>\r\n"
    "<ENTITY ID=\"3\" TAG=\"Young\" TYPE=\"1\"/>\r\n</ENTITIES>\r\n"
    "<ACTIVITIES>\r\n"
    "<ACTIVITY ID=\"1\" TAG=\"Choir\" DURATION=\"1:00\" MEETING=\"1:00\">\r\n"
    "<ENROLEMENT ID=\"Zeta\" TYPE=\"0\">1</ENROLEMENT>\r\n<ENROLEMENT ID=\"Alpha\" TYPE=\"0\">2</ENROLEMENT>\r\n"
    "</ACTIVITY>\r\n"
    "<ACTIVITY ID=\"2\" TAG=\"Maths\" DURATION=\"1:00\" MEETING=\"1:00\">\r\n"
    "<ENROLEMENT ID=\"Young\" TYPE=\"1\">3</ENROLEMENT>\r\n<ENROLEMENT ID=\"Zeta\" TYPE=\"0\">1</ENROLEMENT>\r\n"
    "</ACTIVITY>\r\n</ACTIVITIES>\r\n"
    "<TIMETABLE>\r\n"
    "<ENTRY ACTIVITY=\"1\" STATUS=\"3\" DAY=\"02/09/2024\" START=\"08:00\" DURATION=\"1:00\"/>\r\n"
    "<ENTRY ACTIVITY=\"2\" STATUS=\"3\" DAY=\"03/09/2024\" START=\"09:00\" DURATION=\"1:00\"/>\r\n"
    "</TIMETABLE>\r\n",
    "<GENERAL FIRST_WEEKDAY=\"03/01/2000\" DATE=\"02/09/2024\" DAYS=\"5\"/>");

TEST_F(LoadSave, CheckingAndShowingAnOpenedPlanLeavesItUnmodified) {
    // The plan as this program writes it.
    ASSERT_TRUE(LoadText(kUnsortedMembersPlan));
    SaveText("plan.xml");
    const fs::path path = PathOf("plan.xml");
    const std::string written = ReadBytes(path);

    // Opening it runs the plan check and the pages show the entries' titles.
    ASSERT_TRUE(m_data.Load(Str(path), FALSE));
    RecheckAndRefresh(m_data, TRUE);
    ASSERT_FALSE(m_data.m_arrProblems.empty());
    for (const CTimetableEntry& entry : m_data.m_arrEntries) entry.FormatTitle(m_data, 0, 0);
    // Saving numbered Alpha 1 and Zeta 2; the list stays as the file has it.
    EXPECT_EQ(m_data.FindActivity(1)->m_arrMembers, (std::vector<int>{2, 1}));
    EXPECT_EQ(m_data.IsModified(), 0);
    ASSERT_TRUE(m_data.Save(FALSE));
    EXPECT_EQ(ReadBytes(path), written);

    // An edit taken back by Undo leaves the plan as saved.
    m_data.SaveUndo();
    m_data.m_arrEntries.front().m_strRemark = L"moved";
    EXPECT_EQ(m_data.IsModified(), 1);
    m_data.Undo(FALSE);
    EXPECT_EQ(m_data.IsModified(), 0);
}

struct FileNameCase {
    const wchar_t* path;
    bool expected;
};
TEST(DocumentFileName, NeedsAThreeLetterExtensionAndNoDefaultName) {
    CTestStrings strings({{60401, L"Untitled"}});
    static const FileNameCase kCases[] = {
        {L"", false}, {L"/home/a/Untitled.xml", false}, {L"/home/a/plan.xm", false},
        {L"/home/a/plan.xml", true}, {L"x.xml", true}, {L"xml", false},
    };
    for (const FileNameCase& c : kCases) EXPECT_EQ(HasDocumentFileName(c.path), c.expected) << WideToUtf8(c.path);
}

}  // namespace
