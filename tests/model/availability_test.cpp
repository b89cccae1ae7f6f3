// Availability of entities, absences, replacements and the time figures built on them.
#include <thread>

#include "rules_fixture.h"

namespace {

// A teacher with day windows and a room, the two kinds that the availability rules treat
// differently.
class Availability : public RulesFixture {
protected:
    void SetUp() override {
        AddEntity(1, kEntityTeacher);  // teacher
        AddEntity(2, kEntityRoom);  // room
        for (int day = 0; day < kMaxPlanDays; ++day) {
            Entity(1).m_tDayStart[day] = MakeTimeOfDay(8, 0);
            // Days 0 to 5 are open from 08:00 to 16:00. Later days get an end equal to the start,
            // which is how a day without a window is stored.
            Entity(1).m_tDayEnd[day] = day < 6 ? MakeTimeOfDay(16, 0) : MakeTimeOfDay(8, 0);
        }
    }
};

// One interval, given as plan day and time for each end, and whether the teacher is available in
// it. The end has a day of its own so that an interval can reach midnight.
struct WindowCase {
    const char* name;
    int day, startH, startM, endDay, endH, endM;
    bool available;
};

// Both window bounds are inclusive: 15:00 to 16:00 fits and 16:01 does not. Midnight is written as
// 00:00 of the next day and has to count as later than 16:00, not as an early hour.
const WindowCase kWindows[] = {
    {"inside", 1, 8, 0, 1, 9, 0, true},
    {"a minute before the window", 1, 7, 59, 1, 9, 0, false},
    {"the last hour", 1, 15, 0, 1, 16, 0, true},
    {"a minute after the window", 1, 15, 0, 1, 16, 1, false},
    {"ends at midnight", 1, 15, 0, 2, 0, 0, false},
    {"a day without a window", 7, 9, 0, 7, 10, 0, false},
    {"before the plan", -1, 9, 0, -1, 10, 0, false},
    {"beyond the 21 plan days", 25, 9, 0, 25, 10, 0, false},
};

TEST_F(Availability, DayWindowsBoundTheTimes) {
    for (const WindowCase& c : kWindows) {
        // The whole interval has to lie inside the window of its day; sharing a part of it is not
        // enough.
        const bool available =
            Entity(1).IsAvailable(m_data, At(c.day, c.startH, c.startM), At(c.endDay, c.endH, c.endM));
        EXPECT_EQ(available, c.available) << c.name;
        // Rooms keep no windows.
        EXPECT_TRUE(Entity(2).IsAvailable(m_data, At(c.day, c.startH, c.startM), At(c.endDay, c.endH, c.endM)))
            << c.name;
    }
}

// The day windows are stored times of day that read by the time zone setting: a test after a
// hold on the setting has ended follows a change of it.
TEST_F(Availability, DayWindowsFollowTheTimeZoneOnceNoHoldIsLeft) {
    // Asks about 15:00 to 16:00, which ends exactly at the window's end, so even a shift of one
    // hour changes the answer. The times are built anew in each call and follow the current zone
    // as well.
    const auto lastHour = [&] { return Entity(1).IsAvailable(m_data, At(1, 15, 0), At(1, 16, 0)); };
    {
        // Two nested holds make sure that ending the inner one and then the outer one really
        // leaves none.
        const CDayWindowZoneHold outer;
        const CDayWindowZoneHold inner;
        EXPECT_TRUE(lastHour());
    }
    EXPECT_TRUE(lastHour());
    // Made in Berlin, the window ends at 16:00 there and earlier in UTC.
    const CPinnedTimeZone utc("UTC");
    // 16:00 in Berlin is 15:00 or 14:00 in UTC, depending on the season, so an hour that starts at
    // 15:00 UTC is outside the window either way.
    EXPECT_FALSE(lastHour());
}

TEST_F(Availability, HolidaysAbsencesAndTheUnavailableFlag) {
    const COleDateTime start = At(1, 9, 0), end = At(1, 10, 0);
    // A holiday is stored as a date at midnight and closes the whole of plan day 1 for the
    // teacher, while day 2 stays open.
    m_settings.m_holidays.push_back(At(1, 0, 0));
    EXPECT_FALSE(Entity(1).IsAvailable(m_data, start, end));
    EXPECT_TRUE(Entity(1).IsAvailable(m_data, At(2, 9, 0), At(2, 10, 0)));
    EXPECT_TRUE(Entity(2).IsAvailable(m_data, start, end));  // a room on a holiday

    // 09:30 to 10:30 shares half an hour with the interval from 09:00 to 10:00. Rooms have no
    // windows or holidays, but their absences do count.
    Entity(2).m_arrAbsences.push_back(Absence(1, 9, 30, 60));
    EXPECT_FALSE(Entity(2).IsAvailable(m_data, start, end));
    EXPECT_TRUE(Entity(2).IsAvailable(m_data, At(1, 11, 0), At(1, 12, 0)));
    // The flag overrides the times: 11:00 to 12:00 was free a line earlier and is now refused, and
    // IsAbsent reports it too although no absence lies there.
    Entity(2).m_bUnavailable = 1;
    EXPECT_FALSE(Entity(2).IsAvailable(m_data, At(1, 11, 0), At(1, 12, 0)));
    EXPECT_TRUE(Entity(2).IsAbsent(At(1, 11, 0), At(1, 12, 0)));
}

// One absence and whether it makes the entity absent; absenceDay is the plan day it lies on.
struct AbsenceCase {
    const char* name;
    int startH, startM, minutes;
    bool wholeDay;
    int absenceDay;
    bool absent;
};

// Against the interval 09:00 to 11:00 on plan day 1.
const AbsenceCase kAbsences[] = {
    {"five minutes shared", 10, 0, 5, false, 1, false},
    {"six minutes shared", 10, 0, 6, false, 1, true},
    {"touching", 11, 0, 60, false, 1, false},
    {"whole day, apart in time", 14, 0, 60, true, 1, true},
    {"same hours, no whole-day flag", 14, 0, 60, false, 1, false},
    {"whole day on another day", 9, 0, 120, true, 2, false},
};

TEST_F(Availability, AbsencesOverlapBeyondFiveMinutesOrCoverTheDay) {
    for (const AbsenceCase& c : kAbsences) {
        // Replaces the list instead of adding to it, so each case is judged on its one absence.
        Entity(1).m_arrAbsences = {Absence(c.absenceDay, c.startH, c.startM, c.minutes, c.wholeDay)};
        EXPECT_EQ(Entity(1).IsAbsent(At(1, 9, 0), At(1, 11, 0)), c.absent) << c.name;
    }
    // Unplaced entries never find anybody absent.
    Entity(1).m_arrAbsences = {Absence(1, 9, 0, 60, true)};
    // The whole-day absence stays in the list, so the answer comes from the unplaced date and not
    // from a lack of absences.
    EXPECT_FALSE(Entity(1).IsAbsent(GetUnplacedDate(), GetUnplacedDate() + Minutes(60)));
    COleDateTime invalid;
    // An interval with an invalid end has no meaningful overlap and counts as not absent.
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(Entity(1).IsAbsent(invalid, At(1, 11, 0)));
}

// The teacher belongs to activities 20 and 30 but not to 10, whose entry on day 1 from 09:00 to
// 10:00 is the one most tests ask about. Entries of 20 and 30 added by a test therefore count as
// the teacher's work elsewhere.
class TakingEntries : public RulesFixture {
protected:
    void SetUp() override {
        AddEntity(1, kEntityTeacher, 2);  // teacher with OVERLAPS 2
        AddEntity(2, kEntityClass);     // class
        AddEntity(3, kEntityClass);
        AddEntity(4, kEntityClass);
        AddEntity(5, kEntityRoom);     // room
        AddActivity(10, {2});
        AddActivity(20, {3, 1});
        AddActivity(30, {4, 1});
        m_entry = AddEntry(10, 1, 9, 0, 60);
    }
    std::size_t m_entry = 0;
};

TEST_F(TakingEntries, OverlapLimitCountsOtherLiveEntries) {
    const CEntity& teacher = Entity(1);
    EXPECT_TRUE(teacher.CanTakeEntry(m_data, Entry(m_entry)));
    const std::size_t first = AddEntry(20, 1, 9, 30, 60);
    EXPECT_TRUE(Entity(1).CanTakeEntry(m_data, Entry(m_entry)));  // one elsewhere, OVERLAPS 2
    const std::size_t second = AddEntry(30, 1, 8, 0, 60);          // touches 09:00 only
    EXPECT_TRUE(Entity(1).CanTakeEntry(m_data, Entry(m_entry)));
    // Now 08:30 to 09:30, so it shares half an hour with the entry. With the one at 09:30 that
    // makes two elsewhere, which reaches the limit of 2.
    Entry(second).m_dtStart = At(1, 8, 30);
    EXPECT_FALSE(Entity(1).CanTakeEntry(m_data, Entry(m_entry)));  // two elsewhere
    // A linked entry is not live and drops out of the count, which falls back to one.
    Entry(second).m_bLinked = 1;
    EXPECT_TRUE(Entity(1).CanTakeEntry(m_data, Entry(m_entry)));
    // For a teacher 0 means no limit: both entries overlap again and the teacher can still take
    // the entry.
    Entity(1).m_nOverlaps = 0;
    Entry(second).m_bLinked = 0;
    EXPECT_TRUE(Entity(1).CanTakeEntry(m_data, Entry(m_entry)));

    // A type-0 entity may not be in any other entry at that time.
    EXPECT_TRUE(Entity(3).CanTakeEntry(m_data, Entry(second)));
    // A higher limit does not help a class: the entry of activity 20 from 09:30 overlaps, and that
    // one alone is enough to refuse.
    Entity(3).m_nOverlaps = 5;
    EXPECT_FALSE(Entity(3).CanTakeEntry(m_data, Entry(m_entry)));
    (void)first;

    // An overlapping entry whose activity is missing refuses everybody.
    AddEntry(99, 1, 9, 0, 60);
    EXPECT_FALSE(Entity(4).CanTakeEntry(m_data, Entry(m_entry)));
    EXPECT_TRUE(Entity(5).CanTakeEntry(m_data, Entry(m_entry)));  // rooms are not counted
}

// Contrasts two questions: TakesPartDuring looks at live entries other than the given one,
// HasEntryInInterval at entries in any state within a time span.
TEST_F(TakingEntries, TakesPartDuringAndHasEntryInInterval) {
    EXPECT_FALSE(Entity(1).TakesPartDuring(m_data, Entry(m_entry)));
    EXPECT_FALSE(Entity(1).HasEntryInInterval(m_data, At(1, 9, 0), At(1, 10, 0)));
    const std::size_t other = AddEntry(20, 1, 9, 30, 60);
    EXPECT_TRUE(Entity(1).TakesPartDuring(m_data, Entry(m_entry)));
    EXPECT_TRUE(Entity(1).HasEntryInInterval(m_data, At(1, 9, 0), At(1, 10, 0)));
    Entry(other).m_bLinked = 1;
    EXPECT_FALSE(Entity(1).TakesPartDuring(m_data, Entry(m_entry)));
    EXPECT_TRUE(Entity(1).HasEntryInInterval(m_data, At(1, 9, 0), At(1, 10, 0)));  // any state
    // The entry ends at 10:30, and an interval that starts at that minute only touches it.
    EXPECT_FALSE(Entity(1).HasEntryInInterval(m_data, At(1, 10, 30), At(1, 11, 0)));
}

TEST_F(TakingEntries, ReplacedOutReplacingAndFree) {
    const std::size_t linked = AddEntry(20, 1, 9, 0, 60);
    Entry(linked).m_bLinked = 1;
    // The second argument marks a replacement that extends the entry instead of standing in. Such
    // a one does not count as replacing the entity out, so the answer changes only when the plain
    // one is added.
    Entry(linked).m_arrReplacements = {Replacement(1, true)};
    EXPECT_FALSE(Entity(1).IsReplacedOut(m_data, At(1, 9, 0), At(1, 10, 0), 20));
    Entry(linked).m_arrReplacements.push_back(Replacement(1));
    EXPECT_TRUE(Entity(1).IsReplacedOut(m_data, At(1, 9, 0), At(1, 10, 0), 20));
    // Both the activity and the time have to match: the same hour with activity 30 fails, and so
    // does the next hour with activity 20.
    EXPECT_FALSE(Entity(1).IsReplacedOut(m_data, At(1, 9, 0), At(1, 10, 0), 30));
    EXPECT_FALSE(Entity(1).IsReplacedOut(m_data, At(1, 10, 0), At(1, 11, 0), 20));

    // By plan day: any activity, within the entity's window of that day.
    EXPECT_TRUE(Entity(1).IsReplacedOutOnDay(m_data, 1));
    EXPECT_FALSE(Entity(1).IsReplacedOutOnDay(m_data, 2));
    EXPECT_FALSE(Entity(1).IsReplacedOutOnDay(m_data, 7));    // above DAYS
    EXPECT_FALSE(Entity(1).IsReplacedOutOnDay(m_data, -1));
    // Days far out of range have to give false as well, without reading a day window that does not
    // exist.
    EXPECT_FALSE(Entity(1).IsReplacedOutOnDay(m_data, 400));

    // Standing in elsewhere makes an entity not free; extending elsewhere is "replacing in overlap".
    EXPECT_TRUE(Entity(4).IsFreeAt(m_data, At(1, 9, 0), At(1, 10, 0)));
    Entry(m_entry).m_arrReplacements = {Replacement(4)};
    EXPECT_FALSE(Entity(4).IsFreeAt(m_data, At(1, 9, 0), At(1, 10, 0)));
    EXPECT_TRUE(Entity(4).IsFreeAt(m_data, At(1, 10, 0), At(1, 11, 0)));
    // Equipment is not free even from 10:00 to 11:00, where the same entity was free as a class
    // just before.
    Entity(4).m_nType = kEntityEquipment;
    EXPECT_FALSE(Entity(4).IsFreeAt(m_data, At(1, 10, 0), At(1, 11, 0)));

    const std::size_t probe = AddEntry(30, 1, 9, 0, 60);
    EXPECT_FALSE(Entity(3).IsReplacingInOverlap(m_data, Entry(probe)));
    Entry(m_entry).m_arrReplacements = {Replacement(3, true)};
    EXPECT_TRUE(Entity(3).IsReplacingInOverlap(m_data, Entry(probe)));
    // Asked about the very entry that holds the extension, the answer is no: only a replacement in
    // another activity is a clash.
    EXPECT_FALSE(Entity(3).IsReplacingInOverlap(m_data, Entry(m_entry)));  // same activity
}

TEST_F(TakingEntries, ReplacementIndexAndMissingMembers) {
    const std::size_t elsewhere = AddEntry(20, 1, 9, 15, 60);
    // Only the first of these gets into the index: the second extends, and the one for entity 2
    // further down belongs to a linked entry. That leaves one index row, for activity 20.
    Entry(elsewhere).m_arrReplacements = {Replacement(2), Replacement(4, true)};
    const std::size_t linked = AddEntry(30, 1, 9, 0, 60);
    Entry(linked).m_bLinked = 1;
    Entry(linked).m_arrReplacements = {Replacement(2)};
    m_data.RebuildReplacementIndex();
    ASSERT_EQ(m_data.m_arrReplacementIndex.size(), 1u);
    EXPECT_EQ(m_data.m_arrReplacementIndex[0].m_nActivity, 20);

    EXPECT_TRUE(m_data.IsEntityReplacingElsewhere(Entry(m_entry), 2));
    EXPECT_FALSE(m_data.IsEntityReplacingElsewhere(Entry(elsewhere), 2));  // its own activity
    // Starts with a stray 9 to show that GetMissingMembers clears the list before filling it.
    std::vector<int> missing{9};
    Entry(m_entry).GetMissingMembers(m_data, missing);
    EXPECT_EQ(missing, std::vector<int>{2});

    Entry(elsewhere).m_dtStart = At(1, 10, 0);
    m_data.RebuildReplacementIndex();
    Entry(m_entry).GetMissingMembers(m_data, missing);
    EXPECT_TRUE(missing.empty());
    // An absence makes a member missing as well, here for 09:00 to 09:30 of an entry that runs to
    // 10:00. It is read from the entity, so no rebuild is needed.
    Entity(2).m_arrAbsences.push_back(Absence(1, 9, 0, 30));
    Entry(m_entry).GetMissingMembers(m_data, missing);
    EXPECT_EQ(missing, std::vector<int>{2});
}

TEST_F(TakingEntries, DropClashingReplacementsOnlyWhereTheEntityIsBusyAsMember) {
    AddActivity(40, {2});
    const std::size_t standIn = AddEntry(40, 2, 9, 0, 60);  // no overlap with its own entries
    Entry(standIn).m_arrReplacements = {Replacement(1), Replacement(3)};
    Entity(1).DropClashingReplacements(m_data);
    EXPECT_EQ(Entry(standIn).m_arrReplacements.size(), 2u);

    AddEntry(20, 2, 9, 30, 60);  // teacher 1 is a member there
    Entity(1).DropClashingReplacements(m_data);
    ASSERT_EQ(Entry(standIn).m_arrReplacements.size(), 1u);
    EXPECT_EQ(Entry(standIn).m_arrReplacements[0].m_nEntity, 3);
}

class Absences : public RulesFixture {
protected:
    void SetUp() override { AddEntity(1, kEntityTeacher); }
};

TEST_F(Absences, WholeDayAbsencesRespectExistingOnesUnlessForced) {
    CAbsence model;
    model.m_strReason = L"Ill";
    model.m_bPaid = 1;
    Entity(1).m_arrAbsences = {Absence(2, 10, 0, 60)};
    // Without force an absence already on that day blocks the call, and the list stays as it was.
    EXPECT_FALSE(Entity(1).SetWholeDayAbsence(m_data, 2, true, model, false));
    EXPECT_EQ(Entity(1).m_arrAbsences.size(), 1u);

    // With force the hour from 10:00 is replaced, not joined, so one absence is left. Reason and
    // paid flag come from the model, start and length from the day window: 07:00 to 16:00 is 540
    // minutes.
    EXPECT_TRUE(Entity(1).SetWholeDayAbsence(m_data, 2, true, model, true));
    ASSERT_EQ(Entity(1).m_arrAbsences.size(), 1u);
    const CAbsence& whole = Entity(1).m_arrAbsences[0];
    EXPECT_TRUE(whole.m_bWholeDay);
    EXPECT_EQ(whole.m_strReason, CString(L"Ill"));
    EXPECT_EQ(whole.m_bPaid, 1);
    EXPECT_EQ(whole.m_dtStart, At(2, 7, 0));
    EXPECT_EQ(WholeMinutes(whole.m_tsLength.m_span), 9 * 60);

    EXPECT_TRUE(Entity(1).SetWholeDayAbsence(m_data, 3, true, model, false));
    EXPECT_EQ(Entity(1).m_arrAbsences.size(), 2u);
    // Passing false takes the absence of that day away and leaves the one of day 3 alone.
    EXPECT_TRUE(Entity(1).SetWholeDayAbsence(m_data, 2, false, model, false));
    ASSERT_EQ(Entity(1).m_arrAbsences.size(), 1u);
    EXPECT_EQ(Entity(1).m_arrAbsences[0].m_dtStart, At(3, 7, 0));

    // Plan days run from 0 to 20, so 21 is the first one past the end. Force does not get round
    // the range check.
    EXPECT_FALSE(Entity(1).SetWholeDayAbsence(m_data, 21, true, model, true));
    EXPECT_FALSE(Entity(1).SetWholeDayAbsence(m_data, -1, true, model, true));
}

TEST_F(Absences, RemoveAbsenceOverlappingTakesOnlyTheFirstMatch) {
    Entity(1).m_arrAbsences = {Absence(1, 8, 0, 60), Absence(1, 10, 0, 60), Absence(1, 10, 30, 60)};
    // 10:15 to 11:15 overlaps both the absence from 10:00 and the one from 10:30. Only the earlier
    // one in the list goes, so a caller that wants all of them gone has to call again.
    Entity(1).RemoveAbsenceOverlapping(Absence(1, 10, 15, 60));
    ASSERT_EQ(Entity(1).m_arrAbsences.size(), 2u);
    EXPECT_EQ(Entity(1).m_arrAbsences[1].m_dtStart, At(1, 10, 30));
    Entity(1).RemoveAbsenceOverlapping(Absence(1, 12, 0, 60));  // touches only
    EXPECT_EQ(Entity(1).m_arrAbsences.size(), 2u);
}

TEST_F(Absences, NetAvailableTimeCountsWindowsLessMergedAbsencesOfThePlanDays) {
    CEntity& e = Entity(1);
    for (int day = 0; day < kMaxPlanDays; ++day) {
        e.m_tDayStart[day] = MakeTimeOfDay(8, 0);
        // Five days of nine hours make the 45 hours expected below.
        e.m_tDayEnd[day] = day < 5 ? MakeTimeOfDay(17, 0) : MakeTimeOfDay(8, 0);
    }
    e.m_tDayEnd[5] = MakeTimeOfDay(8, 4);  // four minutes add nothing
    EXPECT_EQ(WholeMinutes(e.GetNetAvailableTime(m_data).m_span), 45 * 60);

    // The two overlap from 11:00 to 12:00. Merged they run from 10:00 to 14:00 and cost 4 hours,
    // so 41 remain; added up singly they would cost 5.
    e.m_arrAbsences = {Absence(1, 10, 0, 120), Absence(1, 11, 0, 180)};
    EXPECT_EQ(WholeMinutes(e.GetNetAvailableTime(m_data).m_span), 41 * 60);

    // Absences outside the plan days do not reduce this week's time; a part inside does.
    e.m_arrAbsences.push_back(Absence(-30, 9, 0, 480));
    e.m_arrAbsences.push_back(Absence(40, 9, 0, 480));
    EXPECT_EQ(WholeMinutes(e.GetNetAvailableTime(m_data).m_span), 41 * 60);
    // Runs until 01:00 of the next day, but only the hour up to midnight is within the plan days:
    // 41 hours less 1 is 40. It is deducted although that day's window closes at 08:04.
    e.m_arrAbsences.push_back(Absence(5, 23, 0, 120));  // the last hour of plan day 5 only
    EXPECT_EQ(WholeMinutes(e.GetNetAvailableTime(m_data).m_span), 40 * 60);

    e.m_bUnavailable = 1;
    EXPECT_EQ(WholeMinutes(e.GetNetAvailableTime(m_data).m_span), 0);
}

TEST_F(Absences, GapTimesAroundTheItemsOfEachDay) {
    CEntity& e = Entity(1);  // windows 07:00 to 16:00
    const auto item = [&](int day, int h, int m, int minutes) {
        CEntityItem it;
        it.m_dtStart = At(day, h, m);
        it.m_dtEnd = it.m_dtStart + Minutes(minutes);
        return it;
    };
    // Day 1 gives 2 hours before 09:00, 1 hour between 10:00 and 11:00, and 4 hours after 12:00.
    // The item from 09:30 lies inside the first and opens no gap. Day 2 starts with the window, so
    // it adds nothing before and 8 hours after. The spans, first start to last end, are 3 hours
    // and 1 hour.
    e.m_arrItems = {item(1, 9, 0, 60), item(1, 9, 30, 30), item(1, 11, 0, 60), item(2, 7, 0, 60)};
    COleDateTimeSpan before, between, after, spans;
    e.SumGapTimes(m_data, before, between, after, spans);
    EXPECT_EQ(WholeMinutes(before.m_span), 120);
    EXPECT_EQ(WholeMinutes(between.m_span), 60);
    EXPECT_EQ(WholeMinutes(after.m_span), 4 * 60 + 8 * 60);
    EXPECT_EQ(WholeMinutes(spans.m_span), 180 + 60);

    // Work past the window leaves no idle time after it; unplaced and out-of-plan items are skipped.
    CEntityItem unplaced;
    unplaced.m_dtStart = GetUnplacedDate();
    unplaced.m_dtEnd = GetUnplacedDate() + Minutes(60);
    // Only the item on day 1 counts. It runs from 15:00 to 17:00, an hour past the window, and the
    // time after it has to be 0 and not minus one hour.
    e.m_arrItems = {unplaced, item(-3, 9, 0, 60), item(1, 15, 0, 120), item(40, 9, 0, 60)};
    // Uses the same four variables again: the sums are set afresh, or the earlier 120 minutes
    // would be added to the 8 hours.
    e.SumGapTimes(m_data, before, between, after, spans);
    EXPECT_EQ(WholeMinutes(before.m_span), 8 * 60);
    EXPECT_EQ(WholeMinutes(after.m_span), 0);
    EXPECT_EQ(WholeMinutes(spans.m_span), 120);
}

// A worker asks the rules of a copy of the plan of its own, which it may settle, while the user
// interface reads the plan.
TEST_F(TakingEntries, RulesRunOnAWorkerOverItsOwnCopyOfThePlan) {
    AddEntry(20, 1, 9, 30, 60);
    // A stale value that differs from the computed state, so it can be seen afterwards which of
    // the two plans was written to.
    Entry(m_entry).m_nState = 42;
    CScheduleData own;
    own.CopyPlanFrom(m_data);
    bool canTake = false;
    int state = -1;
    std::thread worker([&] {
        CTimetableEntry& entry = own.m_arrEntries[m_entry];
        canTake = own.FindEntity(1)->CanTakeEntry(own, entry);
        // The entry is not const here, so GetState may store the state it works out in the
        // worker's own copy.
        state = entry.GetState(own);
    });
    // Runs while the worker may still be busy. The cast picks the const access, which computes the
    // state without storing it, so the shared plan is only read.
    const int seenOnUi = static_cast<const CTimetableEntry&>(Entry(m_entry)).GetState(m_data);
    // The results and the copy may be read only after the join, since the worker writes them
    // without a lock.
    worker.join();
    EXPECT_TRUE(canTake);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(seenOnUi, 2);
    EXPECT_EQ(own.m_arrEntries[m_entry].m_nState, 2);
    // The user interface's plan still holds the stale value, while the copy was settled to 2.
    EXPECT_EQ(Entry(m_entry).m_nState, 42);
    EXPECT_EQ(own.m_arrEntries[m_entry].GetSerial(), Entry(m_entry).GetSerial());
}

}  // namespace
