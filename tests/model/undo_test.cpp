#include <algorithm>
#include <gtest/gtest.h>

#include <tuple>

#include "model/schedule_data.h"
#include "model_test_support.h"
#include "rules_fixture.h"

namespace {

// A document with one record in each of the six collections; Edit changes every one of them,
// the current entity and the calendar settings that date the entries.
class Undo : public ::testing::Test {
protected:
    void SetUp() override {
        m_data.SetServices({&m_host, nullptr, nullptr, nullptr});
        CEntity entity;
        entity.m_nId = 1;
        entity.m_strName = L"Before";
        m_data.m_arrEntities.push_back(entity);
        CActivity activity;
        activity.m_nId = 1;
        activity.m_strName = L"Before";
        activity.m_arrMembers = {1};
        m_data.m_arrActivities.push_back(activity);
        CChimeSet chimes;
        chimes.m_nId = 1;
        chimes.m_strName = L"Before";
        m_data.m_arrChimeSets.push_back(chimes);
        m_data.m_arrKeys.push_back(CActivityKey{1, 1, L"Before"});
        CTimetableEntry entry;
        entry.m_nActivity = 1;
        entry.m_strRemark = L"Before";
        m_data.m_arrEntries.push_back(entry);
        CActivityGroup group;
        group.m_nId = 1;
        group.m_strName = L"Before";
        m_data.m_arrGroups.push_back(group);
        m_data.m_nCurrentEntity = 1;
        m_data.m_dtStartDate = COleDateTime(2026, 9, 7, 0, 0, 0);
        m_data.m_dtFirstWeekday = COleDateTime(2000, 1, 3, 0, 0, 0);
    }

    void Edit() {
        m_data.m_arrEntities[0].m_strName = L"After";
        CEntity second;
        second.m_nId = 2;
        second.m_strName = L"After";
        m_data.m_arrEntities.push_back(second);
        m_data.m_arrActivities[0].m_strName = L"After";
        m_data.m_arrChimeSets[0].m_strName = L"After";
        m_data.m_arrKeys[0].m_strCode = L"After";
        m_data.m_arrEntries[0].m_strRemark = L"After";
        m_data.m_arrGroups[0].m_strName = L"After";
        m_data.m_nCurrentEntity = 2;
        m_data.m_dtStartDate = COleDateTime(2026, 9, 21, 0, 0, 0);
        m_data.m_dtFirstWeekday = COleDateTime(2000, 1, 2, 0, 0, 0);
        m_data.m_nDays = 12;
        m_data.m_nHourIndex = 3;
        m_data.m_nTitleFormat = 2;
    }

    // "Before" or "After" when all six collections and the settings agree; "mixed" otherwise.
    std::string State() const {
        const CString& name = m_data.m_arrEntities[0].m_strName;
        const bool after = name == L"After";
        const bool agree = m_data.m_arrActivities[0].m_strName == name && m_data.m_arrChimeSets[0].m_strName == name &&
                           m_data.m_arrKeys[0].m_strCode == name && m_data.m_arrEntries[0].m_strRemark == name &&
                           m_data.m_arrGroups[0].m_strName == name &&
                           m_data.m_arrEntities.size() == (after ? 2u : 1u) &&
                           m_data.m_nCurrentEntity == (after ? 2 : 1) &&
                           m_data.m_dtStartDate.GetDay() == (after ? 21 : 7) &&
                           m_data.m_dtFirstWeekday.GetDay() == (after ? 2 : 3) && m_data.m_nDays == (after ? 12 : 6) &&
                           m_data.m_nHourIndex == (after ? 3 : 0) && m_data.m_nTitleFormat == (after ? 2 : 0);
        return agree ? name.ToUtf8() : "mixed";
    }

    CRecordingHost m_host;
    CScheduleData m_data;
};

TEST_F(Undo, WithoutASnapshotNothingHappens) {
    m_data.Undo(TRUE);
    m_data.Undo(FALSE);
    EXPECT_EQ(State(), "Before");
    EXPECT_TRUE(m_host.m_calls.empty());
    EXPECT_FALSE(m_data.CanUndo());

    // A dropped snapshot is gone as well.
    m_data.SaveUndo();
    Edit();
    m_data.DiscardUndo();
    m_data.Undo(TRUE);
    EXPECT_EQ(State(), "After");
}

TEST_F(Undo, SwapsAllSixCollectionsTheCurrentEntityAndTheCalendarSettings) {
    m_data.SaveUndo();
    Edit();
    ASSERT_EQ(State(), "After");
    EXPECT_TRUE(m_data.CanUndo());

    m_data.Undo(FALSE);
    EXPECT_EQ(State(), "Before");
    m_data.Undo(FALSE);
    EXPECT_EQ(State(), "After");  // a second undo redoes
    m_data.Undo(FALSE);
    EXPECT_EQ(State(), "Before");
}

TEST_F(Undo, LookupsFindTheSwappedRecords) {
    m_data.SaveUndo();
    Edit();
    ASSERT_NE(m_data.FindEntity(2), m_data.m_arrEntities.end());
    m_data.Undo(FALSE);
    EXPECT_EQ(m_data.FindEntity(2), m_data.m_arrEntities.end());
    EXPECT_EQ(m_data.FindEntity(1)->m_strName, CString(L"Before"));
    EXPECT_EQ(m_data.FindEntryBySerial(m_data.m_arrEntries[0].GetSerial()), m_data.m_arrEntries.begin());
}

// The snapshot leaves the entities' item lists behind: after an undo they name the entries that
// came back, both ways.
TEST_F(Undo, ItemListsNameTheEntriesBroughtBack) {
    m_data.RebuildEntityItems(1);
    ASSERT_EQ(m_data.m_arrEntities[0].m_arrItems.size(), 1u);
    m_data.SaveUndo();
    Edit();
    for (const char* state : {"Before", "After"}) {
        m_data.Undo(FALSE);
        ASSERT_EQ(State(), state);
        const CEntity& entity = *m_data.FindEntity(1);
        ASSERT_EQ(entity.m_arrItems.size(), 1u) << state;
        EXPECT_EQ(entity.m_arrItems[0].m_nEntry, m_data.m_arrEntries[0].GetSerial()) << state;
    }
}

TEST_F(Undo, RefreshesThePagesOrTellsThemOfANewCurrentEntity) {
    m_data.SaveUndo();
    Edit();
    m_data.Undo(TRUE);
    // The plan check publishes its problems and refreshes, then the pages get the undo refresh.
    ASSERT_FALSE(m_host.m_calls.empty());
    EXPECT_NE(std::find(m_host.m_calls.begin(), m_host.m_calls.end(), "message panel"), m_host.m_calls.end());
    EXPECT_EQ(m_host.m_calls.back(), "refresh undo");

    m_host.m_calls.clear();
    m_data.Undo(FALSE);
    EXPECT_EQ(m_host.m_calls, (std::vector<std::string>{"broadcast 2"}));

    // The same current entity on both sides: nothing to tell.
    m_data.SaveUndo();
    m_data.m_arrEntities[0].m_strName = L"Other";
    m_host.m_calls.clear();
    m_data.Undo(FALSE);
    EXPECT_TRUE(m_host.m_calls.empty());
}

// A refused edit is taken back whole: the plan is as it was before it, and the level its
// snapshot replaced is the undo level again, so the edit before it can still be undone (and
// redone). Without an earlier level no snapshot is held afterwards.
TEST_F(Undo, ARefusedEditBringsBackTheEarlierUndoLevel) {
    m_data.SaveUndo();
    Edit();
    m_data.SaveUndo();
    m_data.m_arrEntities[0].m_strName = L"Refused";
    m_data.RollBackEdit();
    EXPECT_EQ(State(), "After");
    EXPECT_TRUE(m_data.HasUndoSnapshot());
    m_data.Undo(FALSE);
    EXPECT_EQ(State(), "Before") << "the earlier edit is undone";
    m_data.Undo(FALSE);
    EXPECT_EQ(State(), "After");

    m_data.DiscardUndo();
    m_data.SaveUndo();
    m_data.m_arrEntities[0].m_strName = L"Refused";
    m_data.RollBackEdit();
    EXPECT_EQ(State(), "After");
    EXPECT_FALSE(m_data.HasUndoSnapshot());
    m_data.Undo(FALSE);
    EXPECT_EQ(State(), "After");
}

TEST_F(Undo, SaveUndoAfterUndoReplacesTheRedoSnapshot) {
    m_data.SaveUndo();
    Edit();
    m_data.Undo(FALSE);
    m_data.SaveUndo();
    m_data.Undo(FALSE);
    EXPECT_EQ(State(), "Before");
}

TEST_F(Undo, IsOfferedOnlyWhenTheSnapshotHoldsEntriesActivitiesOrEntities) {
    CScheduleData data;
    CChimeSet chimes;
    data.m_arrChimeSets.push_back(chimes);
    data.SaveUndo();
    EXPECT_TRUE(data.HasUndoSnapshot());
    EXPECT_FALSE(data.CanUndo());

    m_data.SaveUndo();
    EXPECT_TRUE(m_data.CanUndo());
    m_data.ResetToNew(FALSE);
    EXPECT_FALSE(m_data.CanUndo());
}

// Undo of an edit of entries alone keeps the item lists of the entities whose entries are the
// same: after it, and after the redo, every list is the one a full build gives.
class UndoOfEntries : public RulesFixture {
protected:
    void SetUp() override {
        AddEntity(1, kEntityClass);
        AddEntity(2, kEntityClass);
        AddEntity(3, kEntityTeacher);
        AddEntity(4, kEntityTeacher);
        AddEntity(5, kEntityTeacher);  // stands in
        AddActivity(10, {1, 3});
        AddActivity(11, {2, 4});
        AddActivity(12, {1, 2, 4});
        for (int day = 0; day < 3; ++day) {
            AddEntry(10, day, 8, 0, 60);
            AddEntry(11, day, 9, 0, 60);
            AddEntry(12, day, 10, 0, 60);
        }
        Entry(2).m_arrReplacements.push_back(Replacement(5));
        m_data.RebuildEntityItems(1);
    }

    using Item = std::tuple<std::uint64_t, double, double, int, int, int>;
    std::vector<std::vector<Item>> Items() const {
        std::vector<std::vector<Item>> lists;
        for (const CEntity& entity : m_data.m_arrEntities) {
            lists.emplace_back();
            for (const CEntityItem& item : entity.m_arrItems)
                lists.back().emplace_back(item.m_nEntry, item.m_dtStart.m_dt, item.m_dtEnd.m_dt, item.m_nKind,
                                          item.m_nState, item.m_bMember);
        }
        return lists;
    }
    // The item lists as they are, and as a full build makes them.
    void ExpectFullBuild(const char* edit, const char* step) {
        const auto kept = Items();
        m_data.RebuildEntityItems(1);
        EXPECT_EQ(kept, Items()) << edit << ", " << step;
    }
};

struct EntriesEdit {
    const char* name;
    void (*apply)(CScheduleData& data);
};

const EntriesEdit kEntriesEdits[] = {
    {"a lesson an hour later", [](CScheduleData& d) { d.m_arrEntries[1].m_dtStart += COleDateTimeSpan(0, 1, 0, 0); }},
    {"a lesson longer", [](CScheduleData& d) { d.m_arrEntries[3].m_tsLength += COleDateTimeSpan(0, 0, 30, 0); }},
    {"a lesson added", [](CScheduleData& d) {
         CTimetableEntry entry(d.m_arrEntries[0].m_dtStart + COleDateTimeSpan(0, 5, 0, 0), COleDateTimeSpan(0, 1, 0, 0));
         entry.m_nActivity = 11;
         d.m_arrEntries.push_back(entry);
     }},
    {"a lesson taken out", [](CScheduleData& d) { d.m_arrEntries.erase(d.m_arrEntries.begin() + 4); }},
    {"a stand-in dropped", [](CScheduleData& d) { d.m_arrEntries[2].m_arrReplacements.clear(); }},
    {"a lesson given to another activity", [](CScheduleData& d) { d.m_arrEntries[6].m_nActivity = 11; }},
    {"a lesson cancelled", [](CScheduleData& d) { d.m_arrEntries[7].SetState(kStateLinked); }},
};

TEST_F(UndoOfEntries, ItemListsAreThoseAFullBuildGives) {
    for (const EntriesEdit& edit : kEntriesEdits) {
        SetUp();
        m_data.SaveUndoOfEntries();
        edit.apply(m_data);
        m_data.RebuildEntityItems(1);
        m_data.Undo(FALSE);
        ExpectFullBuild(edit.name, "undone");
        m_data.Undo(FALSE);
        ExpectFullBuild(edit.name, "redone");
    }
}

}  // namespace
