/*
 * Builds tiny plans by hand and compares the solver's cost functions, and its daily limit check,
 * with figures worked out beforehand. Most tests walk a table: each row empties the store, sets
 * the start date again, adds entities, activities and entries, then asks for one cost. Tests whose
 * cost reads the entities' item lists rebuild those lists once the last entry stands. The work
 * data is filled in by the tests, not by a solver run, so a row controls exactly what a cost sees.
 */
#include "solver_engine/solver_costs.h"

#include <gtest/gtest.h>

#include "solver_engine/solver_work.h"
#include "solver_fixture.h"

class SolverCostsTest : public SolverFixture {
protected:
    // Call this after the last change to an entry's start or weight and before asking for the
    // cost. The lists are rebuilt first, then refreshed.
    void Rebuild() {
        m_data.RebuildEntityItems(0);
        RefreshEntityItems(m_data);
    }
    // Resetting the store does not touch this, so tests that fill it assign a fresh one for each
    // row.
    CSolverWork m_work;
};

struct OverlapCase {
    const char* name;
    int overlaps;
    int offsetMinutes;  // of the second entry against the first
    bool unavailable;
    double entryWeight;
    double cost;        // at weight 2
};
// 120 is 60 minutes at weight 2. Sharing only half an hour costs the same, so the charge is not
// cut to the shared minutes. Placement weight 3 gives 60 * 2 * 3 = 360.
static const OverlapCase kOverlaps[] = {
    {"same hour", 1, 0, false, 1.0, 120.0},   // the first item counts 2 against 1
    {"half an hour shared", 1, 30, false, 1.0, 120.0},
    {"touching", 1, 60, false, 1.0, 0.0},
    {"within a limit of 2", 2, 0, false, 1.0, 0.0},
    {"no limit", 0, 0, false, 1.0, 0.0},
    {"unavailable entity", 1, 0, true, 1.0, 0.0},
    {"placement weight 3", 1, 0, false, 3.0, 360.0},
};
TEST_F(SolverCostsTest, EntityOverlapsChargeMinutesBeyondTheLimit) {
    for (const OverlapCase& c : kOverlaps) {
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        AddEntity(1, kEntityTeacher, c.overlaps).m_bUnavailable = c.unavailable ? 1 : 0;
        AddActivity(10, {1}, 1);
        AddActivity(11, {1}, 1);
        AddEntry(10, 0, 9).m_dWorkWeight = c.entryWeight;
        // The start and weight are changed through this reference before Rebuild, and no entry is
        // added while it is in use.
        CTimetableEntry& second = AddEntry(11, 0, 9);
        second.m_dtStart += Minutes(c.offsetMinutes);
        second.m_dWorkWeight = c.entryWeight;
        Rebuild();
        EXPECT_DOUBLE_EQ(CostEntityOverlaps(2.0, m_data), c.cost) << c.name;
    }
}

struct UnplaceableCase {
    const char* name;
    double durationHours;  // of the activity still to place
    int busyHours;         // hours of its class's day already taken, from 07:00
    double cost;           // at weight 1
};
// The day holds nine hours. With seven taken, two are free, so 180 - 120 = 60 minutes are charged;
// with six taken, all three hours fit.
static const UnplaceableCase kUnplaceable[] = {
    {"no free hour", 3, 9, 180.0},
    {"two free hours", 3, 7, 60.0},
    {"enough free hours", 3, 6, 0.0},
    {"five minutes are nothing", 5.0 / 60.0, 9, 0.0},
};
TEST_F(SolverCostsTest, UnplaceableTimeChargesWhatNoFreeHourTakes) {
    for (const UnplaceableCase& c : kUnplaceable) {
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        // With a single day, free hours on other days cannot take the time left.
        m_data.m_nDays = 1;
        AddEntity(1, kEntityClass);
        AddActivity(10, {1}, c.durationHours);
        AddActivity(11, {1}, c.busyHours);
        for (int h = 0; h < c.busyHours; ++h) AddEntry(11, 0, 7 + h);
        m_work = CSolverWork();
        m_work.m_arrUnderplanned.push_back({1, 10, Minutes(c.durationHours * 60), Minutes(60)});
        EXPECT_DOUBLE_EQ(CostUnplaceableTime(m_data, m_work, 1.0), c.cost) << c.name;
        // The yes-or-no check must agree with the cost, including for the five minutes that are
        // ignored.
        EXPECT_EQ(HasUnplaceableTime(m_data, m_work), c.cost > 0) << c.name;
        // An activity that shares no member is never charged.
        m_work.m_arrUnderplanned.front().m_nShares = 0;
        EXPECT_EQ(CostUnplaceableTime(m_data, m_work, 1.0), 0.0) << c.name;
    }
}

// The limit is 120 minutes, so one or two placed hours are free, three cost 60 * 2 = 120 and four
// cost 240.
TEST_F(SolverCostsTest, GroupHoursBeyondTheRequiredTimeAreCharged) {
    for (int placed : {1, 2, 3, 4}) {
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        AddEntity(1, kEntityClass);
        AddActivity(20, {1}, 4, 5);
        for (int h = 0; h < placed; ++h) AddEntry(20, 0, 8 + h);
        Rebuild();
        m_work = CSolverWork();
        m_work.m_arrGroupHourLimits.push_back({1, 5, Minutes(120)});
        m_work.m_arrGroupHourLimits.push_back({0, 5, Minutes(0)});  // no entity: skipped
        EXPECT_DOUBLE_EQ(CostGroupHoursOverLimit(m_data, m_work, 2.0), std::max(0, placed - 2) * 60 * 2.0) << placed;
    }
}

struct EntityHoursCase {
    const char* name;
    double durationHours;      // of the teacher's activity
    std::vector<int> hours;    // entries of one hour on day 0 at these hours
    int allowedWindows;        // hours
    double cost;               // at weight 1
};
// Lessons at 7 and 10 leave a gap of 120 minutes. Beyond the allowance the whole gap is charged,
// not just the excess; within it, only gap / allowance, 120 / 180. Unplaced time is taken off
// twice first: 120 - 2 * 30 = 60.
static const EntityHoursCase kEntityHours[] = {
    {"no gap", 2, {7, 8}, 0, 0.0},
    {"two-hour gap, one allowed", 2, {7, 10}, 1, 120.0},
    {"two-hour gap, three allowed", 2, {7, 10}, 3, 120.0 / 180.0},
    {"half an hour uncovered counts twice", 2.5, {7, 10}, 0, 60.0},
    {"gap no longer than the uncovered time", 4, {7, 10}, 0, 0.0},
};
TEST_F(SolverCostsTest, EntityHoursChargeGapsBeyondTheAllowedWindows) {
    for (const EntityHoursCase& c : kEntityHours) {
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        AddEntity(1, kEntityTeacher).m_nAllowedWindows = c.allowedWindows;
        AddActivity(10, {1}, c.durationHours);
        for (int h : c.hours) AddEntry(10, 0, h);
        Rebuild();
        // Two thirds has no exact binary form, hence the tolerance.
        EXPECT_NEAR(CostEntityHours(m_data, 1.0), c.cost, 1e-9) << c.name;
    }
}

// One lesson a day leaves no gaps and the activity is fully placed, so only the two days beyond
// four count, at 10 each: 2 * 1.5 * 10 = 30.
TEST_F(SolverCostsTest, EntityHoursChargeDaysBeyondTheLimit) {
    AddEntity(1, kEntityTeacher).m_nDays = 4;
    AddEntity(2, kEntityClass);  // type 0 is never charged
    AddActivity(10, {1, 2}, 6);
    for (int d = 0; d < 6; ++d) AddEntry(10, d, 7);
    Rebuild();
    EXPECT_DOUBLE_EQ(CostEntityHours(m_data, 1.5), 2 * 1.5 * 10);
}

struct DailyLimitCase {
    const char* name;
    int ruleSwitch;
    int dispersion;
    int sameDay;      // entries of the activity already on the candidate's day
    bool cancelled;   // the first of them is linked (state 7)
    bool within;
};
// The candidate comes on top of those counted: with a limit of 2, one entry leaves room for it and
// two do not.
static const DailyLimitCase kDailyLimit[] = {
    {"rules off", 0, 1, 3, false, true},
    {"no dispersion", 1, 0, 3, false, true},
    {"below the limit", 1, 2, 1, false, true},
    {"at the limit", 1, 2, 2, false, false},
    {"a cancelled entry does not count", 1, 2, 2, true, true},
};
TEST_F(SolverCostsTest, DailyLimitFollowsDispersionAndTheRuleSwitch) {
    for (const DailyLimitCase& c : kDailyLimit) {
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        m_data.m_nSolverOption = c.ruleSwitch;
        AddEntity(1, kEntityClass);
        AddActivity(10, {1}, 5).m_nDispersion = c.dispersion;
        for (int i = 0; i < c.sameDay; ++i) AddEntry(10, 1, 8 + i);
        // If days were mixed, this entry would raise the count in "below the limit" from 1 to 2
        // and the candidate would be refused.
        AddEntry(10, 2, 8);  // another day
        if (c.cancelled) m_data.m_arrEntries[0].m_bLinked = 1;
        // The candidate stays outside the store, so it is not counted among the day's entries.
        CTimetableEntry candidate(At(1, 14), Minutes(60));
        candidate.m_nActivity = 10;
        EXPECT_EQ(IsWithinDailyLimit(m_data, candidate), c.within) << c.name;
    }
    // The last row left the rules switched on; an entry whose activity does not exist is then
    // refused, not treated as unlimited.
    CTimetableEntry orphan(At(1, 14), Minutes(60));
    orphan.m_nActivity = 99;
    EXPECT_FALSE(IsWithinDailyLimit(m_data, orphan));
}
