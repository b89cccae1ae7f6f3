// Candidate slots of an entry: day windows, hours, absences, scores.
#include "model/candidate_rules.h"
#include "rules_fixture.h"

namespace {

// Each test starts from a one-day plan in which class 1 and teacher 2 share activity 10, with
// meetings of 60 minutes. The day windows have to be set before Built() is called, because the
// slots are worked out from them at that moment.
class CandidateSlots : public RulesFixture {
protected:
    void SetUp() override {
        m_data.m_nDays = 1;
        AddEntity(1, kEntityClass);
        AddEntity(2, kEntityTeacher);
        AddActivity(10, {1, 2}).m_tsMeeting = Minutes(60);
    }
    // Writes day 0 only; a test that uses a second day fills index 1 of the two arrays itself.
    void SetWindow(int entity, int h1, int m1, int h2, int m2) {
        Entity(entity).m_tDayStart[0] = MakeTimeOfDay(h1, m1);
        Entity(entity).m_tDayEnd[0] = MakeTimeOfDay(h2, m2);
    }
    std::vector<std::string> SlotTimes(const CTimetableEntry& entry) {
        std::vector<std::string> times;
        for (const auto& slot : entry.m_arrSlots) times.push_back(slot.m_dtStart.Format(L"%H:%M").ToUtf8());
        return times;
    }
    // Every call starts from a new entry with no slots, so a window or absence changed between two
    // calls shows up in the result.
    CTimetableEntry Built() {
        CTimetableEntry entry(At(0, 12, 0), Minutes(60));
        entry.m_nActivity = 10;
        entry.BuildCandidateSlots(m_data);
        return entry;
    }
};

TEST_F(CandidateSlots, OneSlotPerFullHourOfTheCommonWindow) {
    struct Case {
        int h1, m1, h2, m2;
        std::vector<std::string> slots;
    } cases[] = {
        {9, 30, 15, 0, {"09:30", "10:30", "11:30", "12:30", "13:30"}},
        {8, 0, 10, 2, {"08:00", "09:00"}},
        {8, 0, 8, 58, {"08:00"}},  // the hour ends 2 minutes late: within the tolerance
        {8, 0, 8, 56, {}},
    };
    // The class window contains each teacher window below, so the teacher's bounds decide. From
    // 09:30 to 15:00 the last full hour is 13:30 to 14:30; one from 14:30 would end 30 minutes
    // late. With an end at 08:56 the first hour is 4 minutes late, which is already too much.
    SetWindow(1, 8, 0, 16, 0);
    for (const auto& c : cases) {
        SetWindow(2, c.h1, c.m1, c.h2, c.m2);
        EXPECT_EQ(SlotTimes(Built()), c.slots) << c.h1 << ":" << c.m1 << "-" << c.h2 << ":" << c.m2;
    }
    COleDateTime start, end;
    SetWindow(2, 9, 30, 15, 0);
    // The common window runs from the latest start, 09:30 rather than 08:00, to the earliest end,
    // 15:00 rather than 16:00.
    Activity(10).GetDayWindow(m_data, 0, start, end);
    EXPECT_EQ(start, At(0, 9, 30));
    EXPECT_EQ(end, At(0, 15, 0));
    // A member without a window that day empties it.
    SetWindow(2, 9, 0, 9, 0);
    EXPECT_TRUE(SlotTimes(Built()).empty());
}

TEST_F(CandidateSlots, AbsencesRemoveSlotsTheirProbeRunsInto) {
    SetWindow(1, 8, 0, 16, 0);
    SetWindow(2, 8, 0, 16, 0);
    // Both absences in this test end at 12:00; they differ only in starting at 10:04 or 10:05.
    Entity(2).m_arrAbsences.push_back(Absence(0, 10, 4, 116));
    EXPECT_EQ(Built().m_arrSlots.size(), 6u);  // of 08:00 to 15:00, 10:00 and 11:00 go
    // The assignment replaces the first absence. The slot from 10:00 to 11:00 overlaps this one by
    // 55 minutes and still stays, so a slot is judged by a short probe at its start, not by its
    // whole hour.
    Entity(2).m_arrAbsences = {Absence(0, 10, 5, 115)};
    const auto slots = SlotTimes(Built());
    EXPECT_EQ(slots.size(), 7u);  // 5 minutes of the probe: 10:00 stays, 11:00 goes
    EXPECT_EQ(slots[2], "10:00");
}

TEST_F(CandidateSlots, MissingActivityGivesNoSlots) {
    CTimetableEntry entry(At(0, 12, 0), Minutes(60));
    entry.m_nActivity = 99;
    // Old values are planted so that the checks can tell a reset from fields left alone: the slot
    // must go, and the unmoved start must return to the entry's own 12:00 even though activity 99
    // does not exist.
    entry.m_dtUnmovedStart = At(0, 8, 0);
    entry.m_arrSlots.push_back(CCandidateSlot{At(0, 8, 0), 1.0});
    entry.BuildCandidateSlots(m_data);
    EXPECT_TRUE(entry.m_arrSlots.empty());
    EXPECT_EQ(entry.m_dtUnmovedStart, At(0, 12, 0));
}

TEST_F(CandidateSlots, ScoresAndSearch) {
    CTimetableEntry entry(At(0, 9, 0), Minutes(90));
    entry.m_arrSlots = {{At(0, 8, 0), 0.5}, {At(0, 9, 2), 1.0}};
    // The expected value equals the mean score, (0.5 + 1.0) / 2 = 0.75, times the length of 1.5
    // hours.
    EXPECT_DOUBLE_EQ(ComputeEntryScore(entry), 1.125);
    // The slot at 09:02 counts as the place of an entry at 09:00, so the search allows a small
    // difference. At 10:00 the nearest slot is 58 minutes away and the result is -1.
    EXPECT_EQ(entry.FindCandidateIndex(), 1);
    entry.m_dtStart = At(0, 10, 0);
    EXPECT_EQ(entry.FindCandidateIndex(), -1);
    entry.m_arrSlots.clear();
    // Without slots there is no mean to take, and the score has to be a plain 0.
    EXPECT_EQ(ComputeEntryScore(entry), 0.0);
}

TEST_F(CandidateSlots, ScoreCountsEveryOverlappingPair) {
    // One two-hour slot against four one-hour slots: three of them overlap it.
    CTimetableEntry entry(At(0, 8, 0), Minutes(120));
    entry.m_arrSlots = {{At(0, 8, 0), 0.0}, {At(0, 14, 0), 0.0}};
    const std::vector<CCandidateSlot> others = {
        {At(0, 7, 30), 0}, {At(0, 8, 30), 0}, {At(0, 9, 0), 0}, {At(0, 10, 0), 0}};
    // Three overlaps out of four others give 0.75. The slot at 10:00 only touches the end of the
    // one from 08:00 to 10:00, which is no overlap.
    entry.ScoreCandidateOverlaps(others, Minutes(60));
    EXPECT_DOUBLE_EQ(entry.m_arrSlots[0].m_dScore, 0.75);
    EXPECT_DOUBLE_EQ(entry.m_arrSlots[1].m_dScore, 0.0);  // control: overlaps none
    // An empty list leaves the earlier scores standing instead of dividing by zero.
    entry.ScoreCandidateOverlaps({}, Minutes(60));
    EXPECT_DOUBLE_EQ(entry.m_arrSlots[0].m_dScore, 0.75);
}

TEST_F(CandidateSlots, RemoveOverlappingCandidatesKeepsTheOrder) {
    CTimetableEntry entry(At(0, 8, 0), Minutes(60));
    entry.m_arrSlots = {{At(0, 8, 0), 0}, {At(0, 9, 0), 0}, {At(0, 10, 0), 0}, {At(0, 11, 0), 0}};
    // The slot at 10:00 shares 30 minutes with the range and goes, while an overlap as short as
    // that of 09:00 is tolerated.
    entry.RemoveOverlappingCandidates(At(0, 9, 55), At(0, 10, 30));
    EXPECT_EQ(SlotTimes(entry), (std::vector<std::string>{"08:00", "09:00", "11:00"}));  // 09:00 shares 5 minutes
}

TEST_F(CandidateSlots, CanPlaceElsewhereAndDayCounts) {
    m_data.m_nDays = 2;
    SetWindow(1, 8, 0, 10, 0);
    SetWindow(2, 8, 0, 10, 0);
    // Equal start and end mean no window, so only 08:00 and 09:00 of day 0 remain as places.
    for (int e : {1, 2}) Entity(e).m_tDayEnd[1] = Entity(e).m_tDayStart[1];  // day 1 closed
    CTimetableEntry blocker(At(0, 8, 0), Minutes(60));
    EXPECT_TRUE(Activity(10).CanPlaceElsewhere(m_data, blocker));  // 09:00 is left
    blocker.m_tsLength = Minutes(120);
    // Two hours from 08:00 cover both remaining places.
    EXPECT_FALSE(Activity(10).CanPlaceElsewhere(m_data, blocker));

    for (int e : {1, 2}) {
        Entity(e).m_tDayStart[1] = MakeTimeOfDay(8, 0);
        Entity(e).m_tDayEnd[1] = MakeTimeOfDay(11, 0);
    }
    AddEntry(10, 0, 8, 0, 60);
    // Day 0 gives two slots and day 1, open from 08:00 to 11:00, gives three: five on two days.
    // The activity's own entries at 08:00 and 09:00 take none away.
    Entry(AddEntry(10, 0, 9, 0, 60)).BuildCandidateSlots(m_data);
    int slots = 0, days = 0;
    Activity(10).CountCandidateDays(m_data, slots, days);
    EXPECT_EQ(slots, 5);
    EXPECT_EQ(days, 2);
}

}  // namespace
