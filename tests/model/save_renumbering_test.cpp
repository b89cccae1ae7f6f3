// A save renumbers the ids: what holds ids follows its records, and a save that writes nothing
// changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "document_test_support.h"

namespace fs = std::filesystem;

namespace {

// A class, a teacher and a room with one activity; then a class added last that sorts first, so
// that the save moves every entity id.
class SaveRenumbering : public DocumentFileTest {
protected:
    void SetUp() override {
        DocumentFileTest::SetUp();
        ASSERT_TRUE(LoadText(Document(
            "<CHIMES DEFAULT=\"1\"><CHIME ID=\"1\" TAG=\"Standard\"><INTERVAL START=\"08:00\"/></CHIME></CHIMES>\r\n"
            "<ENTITIES><ENTITY ID=\"1\" TAG=\"5a\" TYPE=\"0\"/><ENTITY ID=\"2\" TAG=\"Anna\" TYPE=\"1\"/>"
            "<ENTITY ID=\"3\" TAG=\"A101\" TYPE=\"4\"/></ENTITIES>\r\n"
            "<ACTIVITIES><ACTIVITY ID=\"1\" TAG=\"Maths\"><ENROLEMENT ID=\"5a\" TYPE=\"0\">1</ENROLEMENT>"
            "<ENROLEMENT ID=\"Anna\" TYPE=\"1\">2</ENROLEMENT></ACTIVITY></ACTIVITIES>\r\n")));
        m_data.SaveUndo();
        CEntity added;
        added.m_strName = L"4c";
        added.m_nType = kEntityClass;
        m_added = m_data.AddEntity(added);
        m_host.m_calls.clear();
    }

    int IdOf(const wchar_t* name) const {
        for (const CEntity& e : m_data.m_arrEntities)
            if (e.m_strName == name) return e.m_nId;
        return 0;
    }
    CString NameOf(int id) const {
        const auto e = m_data.FindEntity(id);
        return e == m_data.m_arrEntities.end() ? CString(L"(none)") : e->m_strName;
    }
    std::vector<std::pair<int, CString>> Ids() const {
        std::vector<std::pair<int, CString>> ids;
        for (const CEntity& e : m_data.m_arrEntities) ids.emplace_back(e.m_nId, e.m_strName);
        return ids;
    }

    int m_added = 0;
};

TEST_F(SaveRenumbering, WhatHoldsIdsFollowsItsRecords) {
    const int anna = IdOf(L"Anna");
    const int maths = m_data.m_arrActivities.front().m_nId;
    CProblem problem;
    problem.m_nRecord = anna;
    m_data.m_arrProblems = {problem};
    m_data.m_arrReportIds = {anna, m_added};
    m_data.m_arrUnderPlanned = {maths};

    SaveText();
    ASSERT_NE(IdOf(L"4c"), m_added) << "the fixture must move the ids";
    const CIdMap& entities = m_host.m_renumbering.m_entities;
    EXPECT_EQ(NameOf(entities(m_added)), L"4c");
    EXPECT_EQ(NameOf(entities(anna)), L"Anna");
    EXPECT_EQ(m_host.m_renumbering.m_activities(maths), m_data.m_arrActivities.front().m_nId);
    EXPECT_EQ(NameOf(m_data.m_nCurrentEntity), L"4c");
    EXPECT_EQ(NameOf(m_data.m_arrProblems.front().m_nRecord), L"Anna");
    ASSERT_EQ(m_data.m_arrReportIds.size(), 2u);
    EXPECT_EQ(NameOf(m_data.m_arrReportIds[0]), L"Anna");
    EXPECT_EQ(NameOf(m_data.m_arrReportIds[1]), L"4c");
    EXPECT_EQ(m_data.m_arrUnderPlanned, std::vector<int>{m_data.m_arrActivities.front().m_nId});
    // The pages hear of the new ids before they are refreshed; a save that moves no id leaves
    // them alone.
    EXPECT_EQ(std::count(m_host.m_calls.begin(), m_host.m_calls.end(), "follow renumbering"), 1);
    SaveText();
    EXPECT_EQ(std::count(m_host.m_calls.begin(), m_host.m_calls.end(), "follow renumbering"), 1);
}

// A save that ends without writing: the folder is missing, or the user cancels the question
// about a file changed on disk.
struct UnwrittenCase {
    const char* what;
    bool changedOnDisk;
};
TEST_F(SaveRenumbering, ASaveThatWritesNothingChangesNothing) {
    static const UnwrittenCase kCases[] = {{"missing folder", false}, {"cancelled", true}};
    for (const UnwrittenCase& c : kCases) {
        SCOPED_TRACE(c.what);
        if (c.changedOnDisk) {
            const fs::path path = PathOf("in.xml");
            m_data.RefreshFileStatus(Str(path));
            const std::string bytes = ReadBytes(path) + " ";
            std::ofstream(path, std::ios::binary) << bytes;
            fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
            m_answerer.m_script = {MessageAnswer::Cancel};
        } else {
            m_data.RefreshFileStatus(Str(PathOf("no-such-folder/plan.xml")));
        }
        const auto before = Ids();
        const int current = m_data.m_nCurrentEntity;

        EXPECT_FALSE(m_data.Save(FALSE));
        EXPECT_EQ(Ids(), before);
        EXPECT_EQ(m_data.m_nCurrentEntity, current);
        EXPECT_EQ(std::count(m_host.m_calls.begin(), m_host.m_calls.end(), "follow renumbering"), 0);
        // The edit before the save can still be undone.
        ASSERT_TRUE(m_data.HasUndoSnapshot());
        m_data.Undo(FALSE);
        EXPECT_EQ(IdOf(L"4c"), 0);
        m_data.Undo(FALSE);  // redo, for the next case
        ASSERT_EQ(IdOf(L"4c"), m_added);
    }
}

// Every value of every entry the file holds, a line an entry.
std::string EntriesText(const CScheduleData& data) {
    std::ostringstream out;
    out.precision(17);
    for (const CTimetableEntry& e : data.m_arrEntries) {
        out << e.m_nActivity << ' ' << e.m_nState << ' ' << e.m_dtStart.m_dt << ' '
            << e.m_dtUnmovedStart.m_dt << ' ' << e.m_tsLength.m_span << ' ' << e.m_strRemark.ToUtf8() << " |";
        for (const CReplacement& r : e.m_arrReplacements)
            out << ' ' << r.m_nEntity << '/' << r.m_nReplacing << '/' << r.m_bPaid << '/' << r.m_bExtending << '/'
                << r.m_strFund.ToUtf8() << '/' << r.m_strRemark.ToUtf8();
        out << " |";
        for (int room : e.m_arrRooms) out << ' ' << room;
        out << " |";
        for (const CRoomPair& pair : e.m_arrPairs) out << ' ' << pair.m_nRoom << '/' << pair.m_nEntity;
        out << '\n';
    }
    return out.str();
}

// A plan of the shared fixtures loaded into a store of its own.
class CFixturePlan {
public:
    explicit CFixturePlan(const char* name) {
        ModelServices services;
        services.settings = &m_settings;
        services.answerer = &m_answerer;
        m_data.SetServices(services);
        const fs::path plan = fs::path(VORN_SHARED_DIR) / "fixtures/documents" / name;
        m_loaded = m_data.Load(CString(plan.c_str()), FALSE);
    }
    CScheduleData& Data() { return m_data; }
    bool Loaded() const { return m_loaded; }

private:
    CPinnedTimeZone m_zone{"Europe/Berlin"};
    CMemoryAppSettings m_settings;
    CScriptedMessageAnswerer m_answerer;
    CScheduleData m_data;
    bool m_loaded = false;
};

// A save skips the renumbering only where it would change nothing. Each case touches one thing
// the renumbering changes, in a store numbered as a save leaves it.
struct RenumberingCase {
    const char* what;
    std::function<void(CScheduleData&)> touch;
};
TEST(UnchangedRenumbering, IsToldOnlyOfAStoreNumberedAsASaveLeavesIt) {
    const int none = 99999;
    const std::vector<RenumberingCase> kCases = {
        {"an entity id off its place", [](CScheduleData& d) { std::swap(d.m_arrEntities[0].m_nId, d.m_arrEntities[1].m_nId); }},
        {"entities out of order",
         [](CScheduleData& d) {
             std::swap(d.m_arrEntities[0], d.m_arrEntities[1]);
             std::swap(d.m_arrEntities[0].m_nId, d.m_arrEntities[1].m_nId);
         }},
        {"activities out of order",
         [](CScheduleData& d) {
             std::swap(d.m_arrActivities[0], d.m_arrActivities.back());
             std::swap(d.m_arrActivities[0].m_nId, d.m_arrActivities.back().m_nId);
         }},
        {"an activity id off its place", [](CScheduleData& d) { d.m_arrActivities.back().m_nId += 1; }},
        {"a group id off its place", [](CScheduleData& d) { d.m_arrGroups.back().m_nId += 1; }},
        {"an unused group",
         [](CScheduleData& d) {
             CActivityGroup group;
             group.m_nId = static_cast<int>(d.m_arrGroups.size()) + 1;
             group.m_strName = L"zz unused";
             d.m_arrGroups.push_back(group);
         }},
        {"a chime set id off its place", [](CScheduleData& d) { d.m_arrChimeSets.front().m_nId = 2; }},
        {"an activity's group is gone", [none](CScheduleData& d) { d.m_arrActivities[0].m_nGroup = none; }},
        {"an activity's member is gone", [none](CScheduleData& d) { d.m_arrActivities[0].m_arrMembers.push_back(none); }},
        {"an activity's room is 0", [](CScheduleData& d) { d.m_arrActivities[0].m_arrRooms.push_back(0); }},
        {"an activity's pair names no room", [none](CScheduleData& d) { d.m_arrActivities[0].m_arrPairs.push_back({none, 1}); }},
        {"an activity's chime set is gone", [none](CScheduleData& d) { d.m_arrActivities[0].m_nChimeSet = none; }},
        {"an activity's derived chime set is gone",
         [none](CScheduleData& d) { d.m_arrActivities[0].m_nDerivedChimeSet = none; }},
        {"an entry's activity is gone", [none](CScheduleData& d) { d.m_arrEntries[0].m_nActivity = none; }},
        {"an entry's room is gone", [none](CScheduleData& d) { d.m_arrEntries[0].m_arrRooms.push_back(none); }},
        {"an entry's pair names no entity", [none](CScheduleData& d) { d.m_arrEntries[0].m_arrPairs.push_back({1, none}); }},
        {"a replacement of no entity", [](CScheduleData& d) { d.m_arrEntries[0].m_arrReplacements.push_back({}); }},
        {"a replacement stands in for one gone",
         [none](CScheduleData& d) {
             CReplacement replacement;
             replacement.m_nEntity = 1;
             replacement.m_nReplacing = none;
             d.m_arrEntries[0].m_arrReplacements.push_back(replacement);
         }},
        {"an entity's default place is gone", [none](CScheduleData& d) { d.m_arrEntities[0].m_nDefaultPlace = none; }},
        {"an entity's chime set is gone", [none](CScheduleData& d) { d.m_arrEntities[0].m_nChimeSet = none; }},
        {"an item's activity is gone",
         [none](CScheduleData& d) {
             d.RebuildEntityItems(0);
             d.m_arrEntities[0].m_arrItems.at(0).m_nActivity = none;
         }},
        {"the current entity is gone", [none](CScheduleData& d) { d.m_nCurrentEntity = none; }},
        {"the default chime set is gone", [none](CScheduleData& d) { d.m_nDefaultChimeSet = none; }},
        {"a key's activity is gone",
         [none](CScheduleData& d) {
             CActivityKey key;
             key.m_nEntity = 1;
             key.m_nActivity = none;
             d.m_arrKeys.push_back(key);
         }},
        {"a problem under an entity gone",
         [none](CScheduleData& d) {
             CProblem problem;
             problem.m_nRecord = none;
             d.m_arrProblems.push_back(problem);
         }},
        {"a report id is gone", [none](CScheduleData& d) { d.m_arrReportIds.push_back(none); }},
        {"a solver id is gone", [none](CScheduleData& d) { d.m_arrSolverIds.push_back(none); }},
        {"an activity weight's activity is gone",
         [none](CScheduleData& d) {
             CActivityWeight weight;
             weight.m_nActivity = none;
             d.m_arrActivityWeights.push_back(weight);
         }},
        {"a free slot's entity is gone",
         [none](CScheduleData& d) {
             CFreeSlot slot;
             slot.m_nEntity = none;
             d.m_arrFreeSlots.push_back(slot);
         }},
    };
    for (const RenumberingCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CFixturePlan plan("small-dated.xml");
        ASSERT_TRUE(plan.Loaded());
        CScheduleData& data = plan.Data();
        ASSERT_GE(data.m_arrGroups.size(), 2u);
        data.RenumberIds();
        data.RebuildEntityItems(0);
        ASSERT_TRUE(data.RenumberingChangesNothing());

        c.touch(data);
        EXPECT_FALSE(data.RenumberingChangesNothing());
        // Saves renumber until the store is as they leave it. Activities are sorted before their
        // groups are renumbered, so a group that goes can take a second save.
        data.RenumberIds();
        if (!data.RenumberingChangesNothing()) data.RenumberIds();
        EXPECT_TRUE(data.RenumberingChangesNothing());
    }
}

// The entities' day starts, which the writing raises to the plan's.
std::vector<__time64_t> DayStarts(const CScheduleData& data) {
    std::vector<__time64_t> starts;
    for (const CEntity& entity : data.m_arrEntities)
        starts.insert(starts.end(), std::begin(entity.m_tDayStart), std::end(entity.m_tDayStart));
    return starts;
}

// A failed save puts every entry back as it was, whatever the save changed in it: references to
// moved ids, the activity, a settled or reset state, dropped references; and when it drops the
// entries of a missing activity too. A store that needs no renumbering gets back the states and
// day starts the writing settled, and its undo level.
enum class FailedSave { Renumbered, RenumberedDroppingAnEntry, NumberedAsSaved };
TEST(SaveRollback, AFailedSaveGivesBackEveryEntry) {
    for (const FailedSave kind : {FailedSave::Renumbered, FailedSave::RenumberedDroppingAnEntry, FailedSave::NumberedAsSaved}) {
        SCOPED_TRACE(static_cast<int>(kind));
        CFixturePlan plan("small-dated.xml");
        ASSERT_TRUE(plan.Loaded());
        CScheduleData& data = plan.Data();
        ASSERT_FALSE(data.HasDefaultStartDate());

        if (kind == FailedSave::NumberedAsSaved) {
            data.RenumberIds();
            data.SaveUndo();
            // A moved entry, which the writing settles, and a day that starts before the plan's.
            data.m_arrEntries[1].m_dtStart += COleDateTimeSpan(1.0);
            data.m_arrEntities[0].m_tDayStart[0] = data.m_tDayStart - 3600;
            ASSERT_TRUE(data.RenumberingChangesNothing());
        } else {
            // An entity that sorts first moves every entity id, and so every entity an entry names.
            CEntity first;
            first.m_strName = L"0 first";
            data.AddEntity(first);
            // An activity id out of order, a moved entry, a stored state out of range, a dangling room.
            CActivity& activity = data.m_arrActivities.front();
            const int oldId = activity.m_nId;
            activity.m_nId = 100000;
            data.m_arrActivities.InvalidateIndex();
            for (CTimetableEntry& e : data.m_arrEntries)
                if (e.m_nActivity == oldId) e.m_nActivity = 100000;
            data.m_arrEntries[1].m_dtStart += COleDateTimeSpan(1.0);
            data.m_arrEntries[2].m_nState = 99;
            data.m_arrEntries[3].m_arrRooms.push_back(777777);
            if (kind == FailedSave::RenumberedDroppingAnEntry) data.m_arrEntries[4].m_nActivity = 555555;
        }
        data.RebuildEntityItems(0);
        const std::string before = EntriesText(data);
        const std::vector<__time64_t> dayStarts = DayStarts(data);
        const bool couldUndo = data.HasUndoSnapshot();
        std::vector<std::uint64_t> serials;
        for (const CTimetableEntry& e : data.m_arrEntries) serials.push_back(e.GetSerial());

        data.RefreshFileStatus(CString((fs::temp_directory_path() / "no-such-folder/plan.xml").c_str()));
        EXPECT_FALSE(data.Save(FALSE));
        const std::string after = EntriesText(data);
        EXPECT_EQ(DayStarts(data), dayStarts);
        EXPECT_EQ(data.HasUndoSnapshot(), couldUndo);
        // The entries keep their serials, so the item lists, which name them by serial, still find them.
        std::vector<std::uint64_t> serialsAfter;
        for (const CTimetableEntry& e : data.m_arrEntries) serialsAfter.push_back(e.GetSerial());
        EXPECT_EQ(serialsAfter, serials);
        int items = 0;
        for (const CEntity& entity : data.m_arrEntities)
            for (const CEntityItem& item : entity.m_arrItems) {
                ++items;
                EXPECT_NE(data.FindEntryBySerial(item.m_nEntry), data.m_arrEntries.end()) << entity.m_strName.ToUtf8();
            }
        EXPECT_GT(items, 0);
        // On a difference, where it starts, not the whole plan.
        const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        EXPECT_TRUE(after == before) << "from: " << before.substr(differ.first - before.begin(), 200)
                                     << "\nto:   " << after.substr(differ.second - after.begin(), 200);

        // The same save that goes through changes them.
        const fs::path folder = fs::temp_directory_path() / ("vorn-rollback-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        data.RefreshFileStatus(CString((folder / "plan.xml").c_str()));
        EXPECT_TRUE(data.Save(FALSE));
        EXPECT_NE(EntriesText(data), before);
        EXPECT_FALSE(data.HasUndoSnapshot());
        if (kind == FailedSave::NumberedAsSaved) {
            EXPECT_NE(DayStarts(data), dayStarts);
        }
        fs::remove_all(folder);
    }
}

}  // namespace
