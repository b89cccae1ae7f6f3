// Time accounting of activities, groups and entities, and the derived work lists.
#include "rules_fixture.h"

namespace {

// Gives the tests a class, two teachers and activity 10 of the class and teacher 3. SetUp runs
// anew before each test, so entries and changed windows do not carry over.
class TimeAccounting : public RulesFixture {
protected:
    void SetUp() override {
        AddEntity(1, kEntityClass);     // a class
        AddEntity(2, kEntityTeacher, 2);  // a teacher who may take two entries at once
        AddEntity(3, kEntityTeacher);     // another teacher
        AddActivity(10, {1, 3});
    }
    // This overload reads a span as whole minutes. Declared alone it would hide the base class's
    // Minutes, which makes a span from a number, so the using declaration brings that one back.
    static int Minutes(const COleDateTimeSpan& span) { return WholeMinutes(span.m_span); }
    using RulesFixture::Minutes;
};

// The cases lie on both sides of the tolerance: 596 of 600 minutes leaves 4 and counts as filled,
// 594 leaves 6 and does not.
TEST_F(TimeAccounting, TimeFilledWithinFiveMinutes) {
    struct Case {
        int placedMinutes;
        bool filled;
    } cases[] = {{596, true}, {594, false}, {600, true}};
    Activity(10).m_tsDuration = Minutes(600.0);
    for (const auto& c : cases) {
        // Without this the placed minutes of earlier cases would add up and fill the 594 case.
        m_data.m_arrEntries.clear();
        AddEntry(10, 0, 7, 0, c.placedMinutes);
        CTimetableEntry unplaced(GetUnplacedDate(), Minutes(60.0));
        unplaced.m_nActivity = 10;
        m_data.m_arrEntries.push_back(unplaced);  // not placed: does not count
        EXPECT_EQ(Activity(10).IsTimeFilled(m_data), c.filled) << c.placedMinutes;
        // The tolerance does not touch the remaining time: at 596 minutes the activity is filled
        // and still has 4 left.
        EXPECT_EQ(Minutes(Activity(10).GetRemainingTime(m_data)), 600 - c.placedMinutes);
    }
}

TEST_F(TimeAccounting, CompletenessAndItsText) {
    Activity(10).m_tsDuration = Minutes(120.0);
    AddEntry(10, 0, 8, 0, 60);
    // AddEntry returns the index that Entry takes, so Entry(1) further down is this same entry.
    Entry(AddEntry(10, 1, 8, 0, 60)).m_bLinked = 1;  // does not take place
    // With the second hour linked, 60 of 120 minutes count; once the flag is cleared the full 120
    // do.
    EXPECT_EQ(m_data.IsActivityComplete(10), 0);
    EXPECT_EQ(m_data.FormatActivityTime(10), CString(L" (1:00)02:00"));
    Entry(1).m_bLinked = 0;
    EXPECT_EQ(m_data.IsActivityComplete(10), 1);
    // An unknown activity id gives 0, the same as an incomplete one.
    EXPECT_EQ(m_data.IsActivityComplete(99), 0);
}

// Class 1 is in both activities of group 5, so its placed time is the union of their entries. The
// first case gives 08:00 to 09:30, 90 minutes and not 120.
TEST_F(TimeAccounting, PlacedGroupTimeMergesOverlaps) {
    AddActivity(20, {1, 2}, {}, 5);
    AddActivity(30, {1, 3}, {}, 5);
    struct Case {
        int secondMinute, secondLength;
        int placed;
    } cases[] = {
        {30, 60, 90},   // 08:00-09:00 and 08:30-09:30
        {0, 120, 120},  // same start: the longer one
        {0, 60, 60},
        {120, 60, 120},  // apart: both count
    };
    for (const auto& c : cases) {
        m_data.m_arrEntries.clear();
        AddEntry(20, 0, 8, 0, 60);
        // The offset from 08:00 is split into hours and minutes: 120 gives 10:00, 30 gives 08:30.
        AddEntry(30, 0, 8 + c.secondMinute / 60, c.secondMinute % 60, c.secondLength);
        EXPECT_EQ(Minutes(m_data.GetPlacedGroupTime(5, 1)), c.placed) << c.secondMinute << "/" << c.secondLength;
    }
    // An entity without activities in the group has no placed time.
    EXPECT_EQ(Minutes(m_data.GetPlacedGroupTime(5, 99)), 0);
}

TEST_F(TimeAccounting, RequiredGroupTimeDividesByTheMembersOverlaps) {
    AddActivity(20, {1, 2}, {}, 5).m_tsDuration = Minutes(240.0);
    AddActivity(30, {1, 2}, {}, 5).m_tsDuration = Minutes(120.0);
    // Type-0 members are passed over; the teacher's 6:00 is halved.
    EXPECT_EQ(Minutes(m_data.GetRequiredGroupTime(5, 1)), 180);
    // With one entry at a time the sum of 240 and 120 minutes stays whole, where the 2 overlaps
    // from SetUp made it 180.
    Entity(2).m_nOverlaps = 1;
    EXPECT_EQ(Minutes(m_data.GetRequiredGroupTime(5, 1)), 360);
    // FormatGroupTime is given no entity, so the current one has to be set before the call.
    m_data.m_nCurrentEntity = 1;
    CActivityGroup group;
    group.m_nId = 5;
    m_data.m_arrGroups.push_back(group);
    AddEntry(20, 0, 8, 0, 60);
    // The brackets hold the hour placed, not the five hours left, and the required 6:00 follows.
    EXPECT_EQ(m_data.FormatGroupTime(5), CString(L"(1:00)6:00"));
}

TEST_F(TimeAccounting, EntitySumsByCategory) {
    Activity(10).m_tsDuration = Minutes(120.0);            // ungrouped with a class
    AddActivity(20, {3}).m_tsDuration = Minutes(60.0);     // ungrouped without classes
    AddActivity(30, {1, 3}, {}, 5).m_tsDuration = Minutes(90.0);
    AddEntry(10, 0, 8, 0, 60);
    AddEntry(20, 0, 10, 0, 60);
    AddEntry(30, 0, 12, 0, 45);
    // SumItemTime works on the items derived from the entries, so the rebuild has to follow the
    // last AddEntry.
    m_data.RebuildEntityItems(0);
    // Planned time comes from the durations of the activities: 120, 90 and 60 minutes. The placed
    // sums below come from the items, which is why the grouped part is 45 there.
    const CCategorySpans planned = Entity(3).SumActivityTime(m_data);
    EXPECT_EQ(Minutes(planned.m_tsUngrouped), 120);
    EXPECT_EQ(Minutes(planned.m_tsGrouped), 90);
    EXPECT_EQ(Minutes(planned.m_tsOther), 60);
    const CCategorySpans placed = Entity(3).SumItemTime(m_data);
    EXPECT_EQ(Minutes(placed.m_tsUngrouped), 60);
    EXPECT_EQ(Minutes(placed.m_tsGrouped), 45);
    EXPECT_EQ(Minutes(placed.m_tsOther), 60);
    // The three placed items make 165 minutes, of which 105 count here.
    EXPECT_EQ(Minutes(Entity(3).SumUncoveredTime(m_data)), 60 + 45);
    // Covers exactly the 10:00 item of activity 20, so the loss falls under other and leaves
    // ungrouped at 0.
    Entity(3).m_arrAbsences.push_back(Absence(0, 10, 0, 60));
    EXPECT_EQ(Minutes(Entity(3).SumAbsenceLoss(m_data).m_tsOther), 60);
    EXPECT_EQ(Minutes(Entity(3).SumAbsenceLoss(m_data).m_tsUngrouped), 0);
    // Three items, all on day 0, make one day.
    EXPECT_EQ(Entity(3).CountItemDays(), 1);
}

TEST_F(TimeAccounting, ReplacementItemsSumSeparately) {
    AddActivity(20, {1, 2}, {}, 5);
    AddActivity(30, {1, 2}, {}, 5);
    Entry(AddEntry(20, 0, 8, 0, 60)).m_arrReplacements.push_back(Replacement(3));
    // Starts one minute after the first entry and still counts as starting together. The result is
    // the longer length, 90, not the 91 minutes from 08:00 to 09:31.
    Entry(AddEntry(30, 0, 8, 1, 90)).m_arrReplacements.push_back(Replacement(3));
    m_data.RebuildEntityItems(2);
    // Items of one group that start together count once, with the longer length.
    EXPECT_EQ(Minutes(Entity(3).SumItemTimeMerged(m_data).m_tsGrouped), 90);
    // The plain sum leaves out the items that entity 3 has as a replacement.
    EXPECT_EQ(Minutes(Entity(3).SumItemTime(m_data).m_tsGrouped), 0);
}

TEST_F(TimeAccounting, DayWindowFigures) {
    // Windows 07:00 to 16:00 on six days.
    EXPECT_EQ(Minutes(Entity(3).GetWeeklyAvailableTime()), 6 * 9 * 60);
    EXPECT_EQ(Entity(3).CountWorkingDays(m_data), 6);
    // Times of day count in seconds, hence the factor 60. Day 0 drops out at 30 minutes, while day
    // 1 with 31 stays.
    Entity(3).m_tDayEnd[0] = Entity(3).m_tDayStart[0] + 30 * 60;  // exactly 30 minutes: not a working day
    Entity(3).m_tDayEnd[1] = Entity(3).m_tDayStart[1] + 31 * 60;
    EXPECT_EQ(Entity(3).CountWorkingDays(m_data), 6 - 1);
    // The number of plan days caps the count: five working days become 3. Days 0 to 2 alone would
    // give 2, since day 0 is too short.
    m_data.m_nDays = 3;
    EXPECT_EQ(Entity(3).CountWorkingDays(m_data), 3);

    Entity(3).m_tDayStart[2] = MakeTimeOfDay(8, 0);
    Entity(3).m_tDayEnd[2] = MakeTimeOfDay(16, 0);
    // The absence with the flag set counts the whole window of day 2, 8 hours, instead of its own
    // 30 minutes. The other counts its 45 minutes, though day 1 now ends at 07:31.
    Entity(3).m_arrAbsences = {Absence(2, 8, 0, 30, true), Absence(1, 9, 0, 45)};
    EXPECT_EQ(Minutes(Entity(3).SumAbsenceTime(m_data)), 8 * 60 + 45);
    // Before the first plan day there is no window: the whole-day absence counts nothing.
    Entity(3).m_arrAbsences = {Absence(-3, 8, 0, 30, true)};
    EXPECT_EQ(Minutes(Entity(3).SumAbsenceTime(m_data)), 0);
    CFund fund;
    fund.m_tsLength = Minutes(75.0);
    Entity(3).m_arrFunds = {fund, fund};
    EXPECT_EQ(Minutes(Entity(3).SumFundTime()), 150);
}

TEST_F(TimeAccounting, GroupHourSteps) {
    AddActivity(20, {3}, {}, 5);
    AddEntry(20, 0, 8, 30, 60);   // touches two hours
    AddEntry(20, 0, 15, 0, 60);   // the last hour of the window is not stepped
    AddEntry(10, 1, 8, 0, 60);    // another group
    m_data.RebuildEntityItems(0);
    // An hour that is touched counts in full, so the 60 minutes from 08:30 to 09:30 give 120.
    EXPECT_EQ(Minutes(Entity(3).SumGroupHourSteps(m_data, 5)), 120);
}

TEST_F(TimeAccounting, WeekHoursWidenToStateSixEntries) {
    __time64_t starts[kMaxPlanDays], ends[kMaxPlanDays];
    // A window whose end equals its start is empty; day 2 then takes both limits from its entry,
    // 10:00 and 11:00.
    Entity(3).m_tDayEnd[2] = Entity(3).m_tDayStart[2];  // day 2 empty
    Entry(AddEntry(10, 0, 15, 0, 120)).m_bState6 = 1;   // ends after the window
    Entry(AddEntry(10, 2, 10, 0, 60)).m_bState6 = 1;    // fills the empty day
    // Were it counted, day 1 would start at 05:00 instead of 07:00.
    AddEntry(10, 1, 5, 0, 60);                          // no state-6 flag
    m_data.DeriveEntityWeekHours(3, starts, ends);
    EXPECT_EQ(starts[0], MakeTimeOfDay(7, 0));
    EXPECT_EQ(ends[0], MakeTimeOfDay(17, 0));
    EXPECT_EQ(starts[1], MakeTimeOfDay(7, 0));
    EXPECT_EQ(starts[2], MakeTimeOfDay(10, 0));
    EXPECT_EQ(ends[2], MakeTimeOfDay(11, 0));
}

TEST_F(TimeAccounting, FreeSlotsHourByHourThroughTheWindow) {
    m_data.m_nDays = 1;
    Entity(1).m_tDayStart[0] = MakeTimeOfDay(8, 0);
    Entity(1).m_tDayEnd[0] = MakeTimeOfDay(16, 0);
    Activity(10).m_tsDuration = Minutes(600.0);
    Activity(10).m_tsMeeting = Minutes(60.0);
    AddActivity(20, {1, 2}).m_tsDuration = Minutes(900.0);
    Activity(20).m_tsMeeting = Minutes(60.0);
    // Class 1 is in both activities, so an entry of either one takes the hour from both.
    AddEntry(10, 0, 9, 0, 60);                          // busy at 09:00
    AddEntry(20, 0, 15, 0, 60);
    Entity(3).m_arrAbsences = {Absence(0, 11, 0, 60)};  // only activity 20 can take 11:00
    Entity(2).m_arrAbsences = {Absence(0, 13, 0, 60)};  // only activity 10 can take 13:00
    // The weights must be built first, because a slot's weight is the sum of the weights of the
    // activities that can use it.
    m_data.BuildActivityWeights();
    m_data.BuildFreeSlotList(nullptr);
    // Both activities are short of hours: each weighs 1000000 plus its remaining minutes.
    ASSERT_EQ(m_data.m_arrActivityWeights.size(), 2u);
    // 600 minutes less the placed 60 leave 540, and 900 less 60 leave 840.
    const double w10 = 1000540.0, w20 = 1000840.0;
    struct Slot {
        std::string start;
        int activities;
        double weight;
    };
    std::vector<Slot> slots;
    for (const auto& slot : m_data.m_arrFreeSlots)
        slots.push_back({slot.m_dtStart.Format(L"%H:%M").ToUtf8(), slot.m_nActivities, slot.m_dWeight});
    // Lightest first; equal sums keep the hour order. 09:00 is taken; the window of 8 hours
    // gives slots up to 14:00.
    const std::vector<Slot> expected = {{"13:00", 1, w10},       {"11:00", 1, w20},       {"08:00", 2, w10 + w20},
                                        {"10:00", 2, w10 + w20}, {"12:00", 2, w10 + w20}, {"14:00", 2, w10 + w20}};
    // Stops the test on a different length, since the loop below indexes both lists.
    ASSERT_EQ(slots.size(), expected.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].start, expected[i].start) << i;
        EXPECT_EQ(slots[i].activities, expected[i].activities) << i;
        EXPECT_DOUBLE_EQ(slots[i].weight, expected[i].weight) << i;
    }
}

TEST_F(TimeAccounting, ActivityWeightsPutUnfittableActivitiesFirst) {
    m_data.m_nDays = 1;
    // These are the two members of activity 10; entity 2 keeps the fixture's window, so the other
    // activities are not short of hours.
    for (int e : {1, 3}) {
        Entity(e).m_tDayStart[0] = MakeTimeOfDay(8, 0);
        Entity(e).m_tDayEnd[0] = MakeTimeOfDay(11, 0);
    }
    Activity(10).m_tsMeeting = Minutes(60.0);
    Activity(10).m_tsDuration = Minutes(300.0);  // 5 hours into a 3-hour window
    AddActivity(20, {2}).m_tsMeeting = Minutes(60.0);
    Activity(20).m_tsDuration = Minutes(120.0);
    const std::size_t entry = AddEntry(20, 0, 8, 0, 60);
    // One open slot of weight 2 is stored with the entry; activity 20 has room for its remaining
    // hour and takes its weight and slot count from here.
    Entry(entry).m_arrSlots = {{At(0, 8, 0), 2.0}};
    AddActivity(30, {2}).m_tsDuration = Minutes(60.0);  // time-filled below
    AddEntry(30, 0, 10, 0, 60);
    m_data.BuildActivityWeights();
    // Activity 30 has its 60 minutes placed and is left out, so two of the three are listed.
    ASSERT_EQ(m_data.m_arrActivityWeights.size(), 2u);
    EXPECT_EQ(m_data.m_arrActivityWeights[0].m_nActivity, 10);
    // Three meetings of an hour fit where five are needed, so the weight is 1000000 plus the 300
    // minutes left.
    EXPECT_DOUBLE_EQ(m_data.m_arrActivityWeights[0].m_dWeight, 1000300.0);
    EXPECT_EQ(m_data.m_arrActivityWeights[1].m_nActivity, 20);
    EXPECT_DOUBLE_EQ(m_data.m_arrActivityWeights[1].m_dWeight, 2.0);
    EXPECT_EQ(m_data.m_arrActivityWeights[1].m_nSlots, 1);

    // Follows the activity weights, and the order agrees with them: teacher 3 of activity 10 comes
    // before teacher 2, whose activity 20 weighs 2.
    m_data.BuildEntityWeights();
    ASSERT_EQ(m_data.m_arrEntityWeights.size(), 2u);
    EXPECT_EQ(m_data.m_arrEntityWeights[0].m_nEntity, 3);  // classes (type 0) are not listed
    EXPECT_EQ(m_data.m_arrEntityWeights[1].m_nEntity, 2);
}

}  // namespace
