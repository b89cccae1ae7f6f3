// The chime set an activity takes from its members bounds where its lessons may go. The store
// keeps it per activity; after every edit that can change it, and after the undo and redo of
// that edit, the kept set, the placement test and the plan check must be those of a fresh
// derivation from the plan as it stands.
#include <string>
#include <tuple>
#include <vector>

#include "model/participation_rules.h"
#include "model/plan_check.h"
#include "rules_fixture.h"

namespace {

using Problem = std::tuple<int, int, double, std::string>;

std::vector<Problem> Problems(const CScheduleData& data) {
    std::vector<Problem> list;
    for (const CProblem& p : data.m_arrProblems)
        list.emplace_back(p.m_nKind, p.m_nRecord, p.m_dtDate.m_dt, p.m_strText.ToUtf8());
    return list;
}

enum : int { k1a = 1, k1b = 2, kAda = 3, kMaths = 10, kArt = 20, kJoint = 30, kLong = 1, kShort = 2 };

struct Edit {
    const char* name;
    void (*apply)(CScheduleData& data);
};

// 1a given the short chime set in its record dialog.
void ShortChimeSetFor1a(CScheduleData& d) {
    CEntity edited = *d.FindEntity(k1a);
    edited.m_nChimeSet = kShort;
    d.SaveUndo();
    d.ApplyEntityEdit(edited, *d.FindEntity(k1a));
}

// Each edit as its command makes it: an undo snapshot, the change, the check.
const Edit kEdits[] = {
    {"a class's chime set in its record dialog", ShortChimeSetFor1a},
    {"the classes' chime set in Edit several", [](CScheduleData& d) {
         d.SaveUndo();
         for (int id : {k1a, k1b}) d.FindEntity(id)->m_nChimeSet = kShort;
         RecheckAndRefresh(d, TRUE);
     }},
    {"a class back on the default chime set", [](CScheduleData& d) {
         CEntity edited = *d.FindEntity(k1b);
         edited.m_nChimeSet = 0;
         d.SaveUndo();
         d.ApplyEntityEdit(edited, *d.FindEntity(k1b));
     }},
    {"a teacher's chime set", [](CScheduleData& d) {
         CEntity edited = *d.FindEntity(kAda);
         edited.m_nChimeSet = kShort;
         d.SaveUndo();
         d.ApplyEntityEdit(edited, *d.FindEntity(kAda));
     }},
    {"a chime set's lessons", [](CScheduleData& d) {
         d.SaveUndo();
         d.ApplyChimeSetEdit(Lessons(kLong, L"Long", 3), *d.FindChimeSet(kLong));
     }},
    {"the default chime set", [](CScheduleData& d) {
         d.SaveUndo();
         d.m_nDefaultChimeSet = kShort;
         RecheckAndRefresh(d, TRUE);
     }},
    // The default one goes; the one left is the default of every class.
    {"a chime set deleted", [](CScheduleData& d) {
         d.SaveUndo();
         d.DeleteChimeSets({kLong});
     }},
    {"a task's members", [](CScheduleData& d) {
         CActivity edited = *d.FindActivity(kMaths);
         edited.m_arrMembers = {k1b, kAda};
         d.SaveUndo();
         *d.FindActivity(kMaths) = edited;
         RecheckAndRefresh(d, TRUE);
     }},
    {"a class taken out of a task", [](CScheduleData& d) {
         d.SaveUndo();
         d.FindActivity(kJoint)->RemoveEntity(d, k1b);
         RecheckAndRefresh(d, TRUE);
     }},
    // The undo of the lesson edit brings back activities from the snapshot, which keeps no
    // derived chime sets, and no lesson of it to build item lists for.
    {"a class's chime set, then a lesson edit that changes no lesson", [](CScheduleData& d) {
         ShortChimeSetFor1a(d);
         d.SaveUndoOfEntries();
         RecheckAndRefresh(d, TRUE);
     }},
    {"a task's own chime set", [](CScheduleData& d) {
         CActivity edited = *d.FindActivity(kMaths);
         edited.m_nChimeSet = kShort;
         d.SaveUndo();
         *d.FindActivity(kMaths) = edited;
         RecheckAndRefresh(d, TRUE);
     }},
};

class DerivedChimeSets : public RulesFixture {
protected:
    // 1a follows the default chime set (eight lessons), 1b the short one (four lessons). Maths of
    // 1a stands in the sixth lesson, after the last lesson of the short set.
    void SetUp() override { Build(); }
    void Build() {
        m_data.DiscardUndo();
        m_data.m_arrEntities.clear();
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        AddEntity(k1a, kEntityClass).m_strName = L"1a";
        AddEntity(k1b, kEntityClass).m_strName = L"1b";
        Entity(k1b).m_nChimeSet = kShort;
        AddEntity(kAda, kEntityTeacher).m_strName = L"Ada";
        AddActivity(kMaths, {k1a, kAda}).m_strName = L"Maths";
        AddActivity(kArt, {k1b, kAda}).m_strName = L"Art";
        AddActivity(kJoint, {k1a, k1b}).m_strName = L"Choir";
        m_data.m_arrChimeSets = {Lessons(kLong, L"Long", 8), Lessons(kShort, L"Short", 4)};
        m_data.m_nDefaultChimeSet = kLong;
        AddEntry(kMaths, 0, 12, 0, 60);
        AddEntry(kArt, 1, 8, 0, 60);
        AddEntry(kJoint, 2, 13, 0, 60);
        m_data.RebuildEntityItems(1);
        m_data.SetCurrentEntity(m_current);
        RecheckAndRefresh(m_data, TRUE);
    }

    // The kept chime sets, the placement test at every hour of a free day and the plan check
    // against a copy of the plan that derives everything anew.
    void ExpectFresh(const std::string& what) {
        for (const CActivity& activity : m_data.m_arrActivities)
            EXPECT_EQ(activity.m_nDerivedChimeSet, GetCommonChimeSetId(m_data, activity.m_arrMembers))
                << what << ", activity " << activity.m_nId;
        CScheduleData fresh;
        fresh.CopyPlanFrom(m_data);
        fresh.RebuildEntityItems(1);
        for (const CActivity& activity : m_data.m_arrActivities)
            EXPECT_EQ(PlaceableHours(m_data, activity.m_nId), PlaceableHours(fresh, activity.m_nId))
                << what << ", activity " << activity.m_nId;
        RecheckProblems(fresh, TRUE);
        EXPECT_EQ(Problems(m_data), Problems(fresh)) << what;
        // The chime set of the entity the timetable shows.
        EXPECT_EQ(m_data.GetCurrentChimeSetId(), m_data.GetEntityChimeSetId(m_data.m_nCurrentEntity)) << what;
    }

    // The hours of a free day at which a lesson of the activity may start.
    std::vector<int> PlaceableHours(const CScheduleData& data, int activityId) const {
        std::vector<int> hours;
        for (int hour = 7; hour < 16; ++hour) {
            CTimetableEntry probe(At(3, hour, 0), Minutes(60));
            probe.m_nActivity = activityId;
            if (data.CanPlaceEntry(activityId, 0, probe)) hours.push_back(hour);
        }
        return hours;
    }

    CTestStrings m_strings{{{63101, L"%s|%s|after %s"}}};
    int m_current = k1a;  // the entity the timetable shows
};

TEST_F(DerivedChimeSets, FollowEveryEditItsUndoAndItsRedo) {
    for (const int current : {k1a, kAda}) {
        m_current = current;
        for (const Edit& edit : kEdits) {
            const std::string name = std::string(edit.name) + (current == k1a ? " (1a shown)" : " (Ada shown)");
            Build();
            edit.apply(m_data);
            ExpectFresh(name + ", done");
            m_data.Undo(TRUE);
            ExpectFresh(name + ", undone");
            m_data.Undo(TRUE);
            ExpectFresh(name + ", redone");
        }
    }
}

// The class given the short chime set: its lesson in the sixth hour is named in the plan check
// with the short set, and no lesson of it goes there any more.
TEST_F(DerivedChimeSets, AClassOnAShorterChimeSetRefusesTheLessonsItNoLongerHas) {
    CTimetableEntry probe(At(3, 12, 0), Minutes(60));
    probe.m_nActivity = kMaths;
    EXPECT_NE(m_data.CanPlaceEntry(kMaths, 0, probe), 0);
    ShortChimeSetFor1a(m_data);
    EXPECT_EQ(m_data.CanPlaceEntry(kMaths, 0, probe), 0);
    bool named = false;
    for (const CProblem& problem : m_data.m_arrProblems) named |= problem.m_strText.Find(L"|after Short") >= 0;
    EXPECT_TRUE(named);
}

}  // namespace
