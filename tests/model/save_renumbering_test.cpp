// A save renumbers the ids: what holds ids follows its records, and a save that writes nothing
// changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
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
        added.m_nType = 0;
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

// A failed save puts every entry back as it was, whatever the save changed in it: references to
// moved ids, the activity, a settled or reset state, dropped references; and when it drops the
// entries of a missing activity too.
TEST(SaveRollback, AFailedSaveGivesBackEveryEntry) {
    for (const bool missingActivity : {false, true}) {
        SCOPED_TRACE(missingActivity ? "an entry of a missing activity" : "no entry dropped");
        CPinnedTimeZone zone("Europe/Berlin");
        CMemoryAppSettings settings;
        CScriptedMessageAnswerer answerer;
        CScheduleData data;
        ModelServices services;
        services.settings = &settings;
        services.answerer = &answerer;
        data.SetServices(services);
        const fs::path plan = fs::path(VORN_SHARED_DIR) / "fixtures/documents/small-dated.xml";
        ASSERT_TRUE(data.Load(CString(plan.c_str()), FALSE));
        ASSERT_FALSE(data.HasDefaultStartDate());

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
        if (missingActivity) data.m_arrEntries[4].m_nActivity = 555555;
        data.RebuildEntityItems(0);
        const std::string before = EntriesText(data);
        std::vector<std::uint64_t> serials;
        for (const CTimetableEntry& e : data.m_arrEntries) serials.push_back(e.GetSerial());

        data.RefreshFileStatus(CString((fs::temp_directory_path() / "no-such-folder/plan.xml").c_str()));
        EXPECT_FALSE(data.Save(FALSE));
        const std::string after = EntriesText(data);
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
        fs::remove_all(folder);
    }
}

}  // namespace
