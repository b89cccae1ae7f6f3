// The check of the real schools' placements that the benchmark counts by: it must see each kind of
// broken rule planted in a saved plan, and every placement a run leaves on the same schools, at a
// size a test can afford, must pass it.
#include "support/school_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "solver_engine/solver_run.h"
#include "solver_engine/solver_work.h"
#include "solver_fixture.h"

namespace {

const char kStPaul[] = "EnglandStPaul-plan.xml";

bool SharesEntity(const CScheduleData& data, const CTimetableEntry& a, const CTimetableEntry& b, int type) {
    const auto x = data.FindActivity(a.m_nActivity), y = data.FindActivity(b.m_nActivity);
    if (x == data.m_arrActivities.end() || y == data.m_arrActivities.end() || x == y) return false;
    // Activities of one group may share a class at one time.
    if (x->m_nGroup != 0 && x->m_nGroup == y->m_nGroup) return false;
    std::vector<int> ours = type == kEntityRoom ? x->m_arrRooms : x->m_arrMembers;
    std::vector<int> theirs = type == kEntityRoom ? y->m_arrRooms : y->m_arrMembers;
    if (type == kEntityRoom) {
        ours.insert(ours.end(), a.m_arrRooms.begin(), a.m_arrRooms.end());
        theirs.insert(theirs.end(), b.m_arrRooms.begin(), b.m_arrRooms.end());
    }
    return std::any_of(ours.begin(), ours.end(), [&](int id) {
        const auto entity = data.FindEntity(id);
        return entity != data.m_arrEntities.end() && entity->m_nType == type && entity->m_nOverlaps == 1 &&
               std::find(theirs.begin(), theirs.end(), id) != theirs.end();
    });
}

// Moves an entry to the start of another that shares an entity of the type with it: that entity
// is then booked twice.
bool BookTwice(CScheduleData& data, int type) {
    for (CTimetableEntry& a : data.m_arrEntries)
        for (const CTimetableEntry& b : data.m_arrEntries)
            if (CompareTimesApprox(a.m_dtStart, b.m_dtStart) != 0 && SharesEntity(data, a, b, type)) {
                a.m_dtStart = b.m_dtStart;
                return true;
            }
    return false;
}

// The entries of the linked activity with the most lessons, the first of its group.
std::vector<CTimetableEntry*> LinkedEntries(CScheduleData& data) {
    for (const CActivity& activity : data.m_arrActivities) {
        if (activity.m_nGroup == 0) continue;
        const bool linked = std::any_of(data.m_arrActivities.begin(), data.m_arrActivities.end(), [&](const CActivity& other) {
            return other.m_nId != activity.m_nId && other.m_nGroup == activity.m_nGroup;
        });
        if (!linked) continue;
        std::vector<CTimetableEntry*> entries;
        for (CTimetableEntry& entry : data.m_arrEntries)
            if (entry.m_nActivity == activity.m_nId) entries.push_back(&entry);
        if (entries.size() >= 2) return entries;
    }
    return {};
}

// Moves one linked lesson, within its day, to an hour at which no lesson of its group starts: the
// group's other full activities then lack that start.
bool SplitLink(CScheduleData& data) {
    const auto entries = LinkedEntries(data);
    if (entries.empty()) return false;
    CTimetableEntry& entry = *entries.front();
    const int group = data.FindActivity(entry.m_nActivity)->m_nGroup;
    for (int hour = 7; hour < 12; ++hour) {
        COleDateTime start = entry.m_dtStart;
        start.SetDateTime(start.GetYear(), start.GetMonth(), start.GetDay(), hour, 0, 0);
        const bool taken = std::any_of(data.m_arrEntries.begin(), data.m_arrEntries.end(), [&](const CTimetableEntry& other) {
            const auto activity = data.FindActivity(other.m_nActivity);
            return activity != data.m_arrActivities.end() && activity->m_nGroup == group &&
                   CompareTimesApprox(other.m_dtStart, start) == 0;
        });
        if (taken) continue;
        entry.m_dtStart = start;
        return true;
    }
    return false;
}

// Moves a lesson outside any group to the start of another lesson of the same length.
bool MoveKept(CScheduleData& data) {
    for (CTimetableEntry& a : data.m_arrEntries) {
        const auto activity = data.FindActivity(a.m_nActivity);
        if (activity == data.m_arrActivities.end() || activity->m_nGroup != 0) continue;
        for (CTimetableEntry& b : data.m_arrEntries)
            if (&a != &b && b.m_nActivity != a.m_nActivity && CompareTimesApprox(a.m_dtStart, b.m_dtStart) != 0 &&
                a.m_tsLength.m_span == b.m_tsLength.m_span) {
                a.m_dtStart = b.m_dtStart;
                return true;
            }
    }
    return false;
}

// Limits an activity to one lesson a day and moves its second lesson to the day of its first.
bool OverfillDay(CScheduleData& data) {
    for (CActivity& activity : data.m_arrActivities) {
        std::vector<CTimetableEntry*> entries;
        for (CTimetableEntry& entry : data.m_arrEntries)
            if (entry.m_nActivity == activity.m_nId) entries.push_back(&entry);
        if (entries.size() < 2) continue;
        COleDateTime start = entries[0]->m_dtStart;
        const int hour = start.GetHour() == 7 ? 8 : 7;
        start.SetDateTime(start.GetYear(), start.GetMonth(), start.GetDay(), hour, 0, 0);
        entries[1]->m_dtStart = start;
        activity.m_nDispersion = 1;
        return true;
    }
    return false;
}

// Makes a teacher of a lesson absent while it runs.
bool TeacherAway(CScheduleData& data) {
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        const auto activity = data.FindActivity(entry.m_nActivity);
        if (activity == data.m_arrActivities.end()) continue;
        for (int id : activity->m_arrMembers) {
            const auto entity = data.FindEntity(id);
            if (entity == data.m_arrEntities.end() || entity->m_nType != kEntityTeacher) continue;
            CAbsence absence;
            absence.m_nEntity = id;
            absence.m_dtStart = entry.m_dtStart;
            absence.m_tsLength = entry.m_tsLength;
            entity->m_arrAbsences.push_back(absence);
            return true;
        }
    }
    return false;
}

struct PlantedFault {
    const char* name;
    std::function<bool(CScheduleData&)> plant;
    int CSchoolFaults::*kind;
};

}  // namespace

// Each kind of broken rule planted into the school's own placement, with every lesson kept, is
// counted under its kind; the placement as it came breaks none. (Lessons past the day's end are
// dropped by the reading itself: a saved plan cannot hold one.)
TEST(SchoolPlacementCheckTest, SeesEachBrokenRulePlantedInASavedPlan) {
    const PlantedFault cases[] = {
        {"teacher booked twice", [](CScheduleData& d) { return BookTwice(d, kEntityTeacher); }, &CSchoolFaults::overLimit},
        {"class booked twice", [](CScheduleData& d) { return BookTwice(d, kEntityClass); }, &CSchoolFaults::overLimit},
        {"room booked twice", [](CScheduleData& d) { return BookTwice(d, kEntityRoom); }, &CSchoolFaults::rooms},
        {"linked lesson apart", SplitLink, &CSchoolFaults::links},
        {"kept lesson moved", MoveKept, &CSchoolFaults::moved},
        {"lessons beyond the daily limit", OverfillDay, &CSchoolFaults::perDay},
        {"teacher away", TeacherAway, &CSchoolFaults::away},
    };
    {
        CScheduleData data;
        CSchoolCase school;
        ASSERT_TRUE(PrepareSchool(data, SchoolFixturePath(kStPaul), 0, 1, school));
        const CSchoolFaults faults = SaveAndCheckSchool(data, school);
        EXPECT_EQ(faults.Total(), 0);
        EXPECT_EQ(faults.placed, static_cast<int>(school.entries));
    }
    for (const PlantedFault& planted : cases) {
        SCOPED_TRACE(planted.name);
        CScheduleData data;
        CSchoolCase school;
        ASSERT_TRUE(PrepareSchool(data, SchoolFixturePath(kStPaul), 0, 1, school));
        ASSERT_TRUE(planted.plant(data));
        const CSchoolFaults faults = SaveAndCheckSchool(data, school);
        EXPECT_GT(faults.*planted.kind, 0);
    }
}

// Runs on the three schools, from nothing and with most lessons kept, in the exhaustive and the
// genetic mode: whatever each places keeps every rule (the exhaustive mode also every lesson placed
// before); where the run is known to finish quickly it places every open lesson.
TEST(SchoolPlacementCheckTest, EveryRunKeepsTheRules) {
    struct Run {
        const char* file;
        int percent;
        unsigned seed;
        int mode;
        int duration;  // the run's limit; 0: the plan's
        bool complete;
    };
    const Run runs[] = {
        {"BrazilInstance1-avail.xml", 100, 1, 0, 0, true},
        {"BrazilInstance1-avail.xml", 100, 2, 1, 5, false},
        {"KosovaInstance1-avail.xml", 100, 1, 0, 0, true},
        {"KosovaInstance1-avail.xml", 10, 2, 0, 0, true},
        {kStPaul, 30, 1, 0, 0, true},
        {kStPaul, 30, 2, 0, 0, true},
        {kStPaul, 10, 3, 1, 2, false},
        {kStPaul, 100, 1, 0, 1, false},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(std::string(run.file) + " " + std::to_string(run.percent) + "% seed " + std::to_string(run.seed) +
                     " mode " + std::to_string(run.mode));
        CScheduleData data;
        CSchoolCase school;
        ASSERT_TRUE(PrepareSchool(data, SchoolFixturePath(run.file), run.percent, run.seed, school));
        CSolverParams params = CSolverParams::FromStore(data);
        params.m_nMode = run.mode;
        if (run.duration > 0) params.m_nDuration = run.duration;
        if (run.mode != 0) params.m_nPopulation = 10;
        params.m_arrSeedKey = {0x123, 0x234, 0x345, run.seed};
        CSolverWork work;
        CSolverControl control;
        CRecordingSink sink;
        control.m_bRunning.store(1);
        PrepareSolverRun(data, params, work, control, sink);
        RunSolverSearch(data, params, work, control, sink);
        const CSchoolFaults faults = SaveAndCheckSchool(data, school);
        EXPECT_EQ(faults.overLimit, 0);
        EXPECT_EQ(faults.rooms, 0);
        EXPECT_EQ(faults.away, 0);
        EXPECT_EQ(faults.cutOff, 0);
        EXPECT_EQ(faults.links, 0);
        // The genetic modes start from the lessons placed before and may move them.
        if (run.mode == 0) {
            EXPECT_EQ(faults.moved, 0);
        }
        EXPECT_EQ(faults.perDay, 0);
        if (run.complete) {
            EXPECT_EQ(faults.placed, static_cast<int>(school.entries));
        }
    }
}
