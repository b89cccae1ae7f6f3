/*
 * Checks the records a timetable is made of: entities with their day windows, activities, placed
 * entries with states and serials, and the orders in which activities and entries are sorted.
 * Plain tests build records by hand, put them into a CScheduleData where a lookup by id is needed,
 * and compare the outcome with literal values. The order tests share a fixture whose activities
 * the comparator looks up by id to get their names. The two tests built on times of day pin the
 * time zone first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

#include "model/activity.h"
#include "model/entity.h"
#include "model/record_orders.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/timetable_entry.h"
#include "model_test_support.h"

namespace {

// COleDateTimeSpan counts in days, hence the division by the 86400 seconds of a day: 45 * 60
// seconds become 0.03125.
COleDateTimeSpan Seconds(double seconds) { return COleDateTimeSpan(seconds / 86400.0); }

TEST(Records, NewEntityWindowsFollowTheDayStartAndDayCount) {
    CPinnedTimeZone zone("Europe/Berlin");
    const CEntity entity(MakeTimeOfDay(7, 0), 6);
    // The loop runs past the six plan days. Days 0 to 5 end at 16:00; from day 6 on the end equals
    // the start, which makes an empty window.
    for (int day = 0; day < kMaxPlanDays; ++day) {
        EXPECT_EQ(entity.m_tDayStart[day], MakeTimeOfDay(7, 0)) << day;
        EXPECT_EQ(entity.m_tDayEnd[day], day < 6 ? MakeTimeOfDay(16, 0) : MakeTimeOfDay(7, 0)) << day;
    }
    // Only the hour of the day start counts.
    const CEntity late(MakeTimeOfDay(8, 45), 1);
    // The 45 minutes are cut off, not rounded up to 9:00. With a count of 1, day 1 already lies
    // outside the plan and ends where it starts.
    EXPECT_EQ(late.m_tDayStart[0], MakeTimeOfDay(8, 0));
    EXPECT_EQ(late.m_tDayEnd[1], MakeTimeOfDay(8, 0));
    // The default constructor makes the windows of a new document.
    const CEntity fresh;
    EXPECT_EQ(fresh.m_tDayEnd[5], MakeTimeOfDay(16, 0));
    EXPECT_EQ(fresh.m_tDayEnd[6], MakeTimeOfDay(7, 0));
    EXPECT_EQ(fresh.m_nOverlaps, 1);
    EXPECT_EQ(fresh.m_nDays, 100);
    EXPECT_TRUE(IsUnplacedDate(fresh.m_dtRegistration));
}

TEST(Records, EntityTypeNamesComeFromTheLanguagePack) {
    CTestStrings strings({{60466, L"Class"}, {60467, L"Staff"}, {60468, L"Other"}, {60469, L"Room"}, {60470, L"Resource"}});
    struct Case {
        int type;
        const wchar_t* name;
    };
    // Types 1 and 2 share one name. The values 6 and -1 have none and give an empty text.
    const Case cases[] = {{0, L"Class"}, {1, L"Staff"}, {2, L"Staff"}, {4, L"Room"}, {5, L"Resource"}, {6, L""}, {-1, L""}};
    for (const auto& c : cases) {
        CEntity entity;
        entity.m_nType = c.type;
        EXPECT_EQ(entity.GetTypeName(), CString(c.name)) << c.type;
    }
}

TEST(Records, DefaultAddressNamesThePlaceWhenItHasAnAddress) {
    CScheduleData data;
    CEntity room;
    room.m_nId = 5;
    room.m_nType = kEntityRoom;
    room.m_strAddress = L"Main street 1";
    data.m_arrEntities.push_back(room);
    CEntity bare;
    bare.m_nId = 6;
    data.m_arrEntities.push_back(bare);

    CEntity person;
    person.m_nDefaultPlace = 5;
    EXPECT_EQ(person.FormatDefaultAddress(data), CString(L" (Main street 1)"));
    // Entity 6 exists but has no address, and 7 is the id of no entity. Both give an empty text,
    // without the blank and the brackets.
    person.m_nDefaultPlace = 6;
    EXPECT_EQ(person.FormatDefaultAddress(data), CString());
    person.m_nDefaultPlace = 7;
    EXPECT_EQ(person.FormatDefaultAddress(data), CString());
}

// A new record keeps the home room and the bell schedule its dialog chose when they are the
// plan's; an id of anything else is dropped.
TEST(Records, ANewRecordKeepsTheHomeRoomAndBellScheduleItWasGiven) {
    struct Case {
        const char* name;
        int room, chimeSet;
        int keptRoom, keptChimeSet;
    };
    // The two ids are judged apart: in the row with room 6 and bell schedule 2, the room falls to
    // 0 because 6 is a class, while the schedule stays.
    const Case cases[] = {
        {"a room and a bell schedule of the plan", 5, 2, 5, 2},
        {"another room", 7, 0, 7, 0},
        {"none", 0, 0, 0, 0},
        {"a class is no room", 6, 2, 0, 2},
        {"ids of nothing", 9, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScheduleData data;
        for (const auto& [id, type] : {std::pair{5, kEntityRoom}, {6, kEntityClass}, {7, kEntityRoom}}) {
            CEntity e;
            e.m_nId = id;
            e.m_nType = type;
            data.m_arrEntities.push_back(e);
        }
        CChimeSet set;
        set.m_nId = 2;
        set.m_strName = L"Short days";
        data.m_arrChimeSets.push_back(set);
        CEntity added;
        added.m_strName = L"5z";
        added.m_nDefaultPlace = c.room;
        added.m_nChimeSet = c.chimeSet;
        const int id = data.AddEntity(added);
        const auto stored = data.FindEntity(id);
        ASSERT_NE(stored, data.m_arrEntities.end());
        EXPECT_EQ(stored->m_nDefaultPlace, c.keptRoom);
        EXPECT_EQ(stored->m_nChimeSet, c.keptChimeSet);
    }
}

TEST(Records, ActivityDisplayNameAndDuration) {
    CActivity activity;
    activity.m_strName = L"Maths";
    EXPECT_EQ(activity.GetDisplayName(), CString(L"Maths"));
    activity.m_strLevel = L"B";
    EXPECT_EQ(activity.GetDisplayName(), CString(L"Maths B"));

    struct Case {
        double seconds;
        const wchar_t* text;
    };
    // Seconds are rounded, not cut off, and the carry reaches the hour: 3599.6 seconds show as
    // 01:00. Hours do not wrap at a day and may take three digits.
    const Case cases[] = {
        {0, L"00:00"},
        {59 * 60 + 59.6, L"01:00"},
        {3600 + 5 * 60, L"01:05"},
        {30 * 3600, L"30:00"},
        {123 * 3600 + 59 * 60, L"123:59"},
    };
    for (const auto& c : cases) {
        activity.m_tsDuration = Seconds(c.seconds);
        EXPECT_EQ(activity.FormatDuration(), CString(c.text)) << c.seconds;
    }
}

// The fields are std::wstring because one name holds a NUL character, at which a plain pointer to
// the text would end.
struct DisplayNameOrderCase {
    std::wstring nameA, levelA, nameB, levelB;
};
// In the second row both display names are "A B", so neither activity may come first, while
// comparing name and then level would put one in front. In the third, "A c" sorts before "Ab"
// because the blank is lower than b.
const DisplayNameOrderCase kDisplayNameOrder[] = {
    {L"A", L"", L"A", L"B"},    // a name alone before the same name with a level
    {L"A", L"B", L"A B", L""},  // the same display name told by level or by name
    {L"Ab", L"", L"A", L"c"},   // the blank before the level sorts low
    {L"A", L"x", L"A", L"y"},
    {L"Zeta", L"", L"alpha", L"1"},           // case-sensitive
    {std::wstring(L"A\0Z", 3), L"B", L"A", L""},  // the name ends at a NUL character
    {L"", L"", L"", L"B"},
};
TEST(Records, ActivitiesOfOneGroupSortByTheirDisplayNames) {
    CScheduleData data;
    const CompareActivities less(data);
    for (const auto& c : kDisplayNameOrder) {
        CActivity a, b;
        a.m_strName = CString(c.nameA);
        a.m_strLevel = CString(c.levelA);
        b.m_strName = CString(c.nameB);
        b.m_strLevel = CString(c.levelB);
        // The display names give the expected order. Both directions are asked, so for equal names
        // both answers must be false, as sorting requires of a tie.
        const int names = a.GetDisplayName().Compare(b.GetDisplayName());
        EXPECT_EQ(less(a, b), names < 0) << a.GetDisplayName().ToUtf8() << " / " << b.GetDisplayName().ToUtf8();
        EXPECT_EQ(less(b, a), names > 0) << a.GetDisplayName().ToUtf8() << " / " << b.GetDisplayName().ToUtf8();
    }
}

TEST(Records, ActivityCopiesOwnTheirListsButNotTheDerivedChimeSet) {
    CActivity source;
    source.m_nId = 3;
    source.m_arrMembers = {1, 2};
    source.m_arrRooms = {9};
    source.m_arrPairs = {{9, 1}};
    source.m_nDerivedChimeSet = 4;

    CActivity copy(source);
    EXPECT_EQ(copy.m_arrMembers, source.m_arrMembers);
    EXPECT_EQ(copy.m_arrRooms, source.m_arrRooms);
    EXPECT_EQ(copy.m_arrPairs, source.m_arrPairs);
    // Copy construction leaves the derived bell schedule at 0, whereas the assignment further down
    // keeps the target's own 8. Neither takes over the source's 4.
    EXPECT_EQ(copy.m_nDerivedChimeSet, 0);
    copy.m_arrMembers.push_back(7);
    copy.m_arrPairs.clear();
    EXPECT_EQ(source.m_arrMembers, (std::vector<int>{1, 2}));
    EXPECT_EQ(source.m_arrPairs.size(), 1u);

    CActivity target;
    target.m_nDerivedChimeSet = 8;
    target = source;
    EXPECT_EQ(target.m_nId, 3);
    EXPECT_EQ(target.m_nDerivedChimeSet, 8);
}

TEST(Records, ActivityHasRoomsInTheRoomListAndOthersAsMembers) {
    CActivity activity;
    activity.m_arrMembers = {1};
    activity.m_arrRooms = {2};
    CEntity member, room, roomAsMember;
    member.m_nId = 1;
    room.m_nId = 2;
    room.m_nType = kEntityRoom;
    // This has the same id as the member, but the type decides which list is searched: a room is
    // looked for among the rooms, where only 2 stands.
    roomAsMember.m_nId = 1;
    roomAsMember.m_nType = kEntityRoom;
    EXPECT_TRUE(activity.HasEntity(member));
    EXPECT_TRUE(activity.HasEntity(room));
    EXPECT_FALSE(activity.HasEntity(roomAsMember));
}

TEST(Records, SetStateKeepsTheStoredStateForTheFlagStates) {
    CTimetableEntry entry;
    EXPECT_EQ(entry.m_nState, 2);
    // Tentative is a stored state and writes 1. The three states set after it are flags, which
    // leave that 1 in place.
    entry.SetState(kStateTentative);
    entry.SetState(kStateLinked);
    EXPECT_EQ(entry.m_nState, 1);
    EXPECT_TRUE(entry.m_bLinked);
    entry.SetState(kStateFaulty);
    entry.SetState(kStateMemberAway);
    EXPECT_EQ(entry.m_nState, 1);
    EXPECT_TRUE(entry.m_bState3 && entry.m_bState6 && entry.m_bLinked);
    // Movable is a stored state again: it writes 2, the value a new entry starts with, and clears
    // the three flags.
    entry.SetState(kStateMovable);
    EXPECT_EQ(entry.m_nState, 2);
    EXPECT_FALSE(entry.m_bState3 || entry.m_bState6 || entry.m_bLinked);
}

TEST(Records, EntryConstructors) {
    CPinnedTimeZone zone("Europe/Berlin");
    const COleDateTime start(2024, 9, 2, 8, 0, 0);
    const CTimetableEntry placed(start, Seconds(45 * 60));
    EXPECT_EQ(placed.m_dtUnmovedStart, start);
    EXPECT_EQ(placed.GetEndTime(), COleDateTime(2024, 9, 2, 8, 45, 0));
    EXPECT_EQ(placed.m_nState, 2);

    CScheduleData data;
    data.m_dtStartDate = COleDateTime(2024, 9, 2, 0, 0, 0);
    // Days count from 0 at the plan's start date, so day 2 is 4 September. The 59 added to the end
    // must not make a further minute: 9:30 to 10:15 stays 45.
    const CTimetableEntry onDay(data, 2, MakeTimeOfDay(9, 30), MakeTimeOfDay(10, 15) + 59);
    EXPECT_EQ(onDay.m_dtStart, COleDateTime(2024, 9, 4, 9, 30, 0));
    EXPECT_EQ(onDay.m_dtUnmovedStart, onDay.m_dtStart);
    EXPECT_EQ(WholeMinutes(onDay.m_tsLength.m_span), 45);
}

TEST(Records, EntrySerialsFollowTheEntryThroughSortsAndEdits) {
    std::vector<CTimetableEntry> entries(3);
    // The activities are 3, 2, 1 in this order, so the sort below has to move the entries:
    // activity 1 goes from slot 2 to slot 0.
    for (int i = 0; i < 3; ++i) entries[i].m_nActivity = 3 - i;
    const std::uint64_t serialOfActivity1 = entries[2].GetSerial();
    EXPECT_NE(entries[0].GetSerial(), entries[1].GetSerial());

    std::sort(entries.begin(), entries.end(),
              [](const CTimetableEntry& a, const CTimetableEntry& b) { return a.m_nActivity < b.m_nActivity; });
    EXPECT_EQ(entries[0].GetSerial(), serialOfActivity1);
    entries.reserve(100);  // growing moves the entries
    EXPECT_EQ(entries[0].GetSerial(), serialOfActivity1);

    // A copy is another entry; an edit assigned to a stored entry keeps it the same entry.
    CTimetableEntry edited = entries[0];
    EXPECT_NE(edited.GetSerial(), serialOfActivity1);
    edited.m_strRemark = L"moved";
    // Assignment copies the remark but leaves the target's serial alone, so a serial remembered
    // before an edit still matches.
    entries[0] = edited;
    EXPECT_EQ(entries[0].GetSerial(), serialOfActivity1);
    EXPECT_EQ(entries[0].m_strRemark, CString(L"moved"));
}

// The solver's worker makes entries while the user interface does: serials made on several
// threads at once, more than one thread's share of the counter each, never meet, and none is 0.
TEST(Records, EntrySerialsMadeOnSeveralThreadsAreAllDifferent) {
    constexpr int kThreads = 4, kEach = 3000;
    // The outer list has its full size before the threads start, and each thread appends to its
    // own inner list, so no lock is needed.
    std::vector<std::vector<std::uint64_t>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kEach; ++i) made[t].push_back(CTimetableEntry().GetSerial());
        });
    for (std::thread& thread : threads) thread.join();
    // The test's own thread adds one more serial. The set drops duplicates, so 4 * 3000 + 1
    // different serials must leave 12001 members.
    std::set<std::uint64_t> serials{CTimetableEntry().GetSerial()};
    for (const auto& list : made) serials.insert(list.begin(), list.end());
    EXPECT_EQ(serials.size(), static_cast<std::size_t>(kThreads * kEach + 1));
    EXPECT_EQ(serials.count(0), 0u);
}

// Provides four activities for ordering entries by name: 1 and 3 differ in case alone, 2 and 4
// share a name. Ids 8 and 9, used by some entries, belong to no activity.
class EntryOrder : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [id, name] : {std::pair{1, L"Art"}, std::pair{2, L"Biology"}, std::pair{3, L"art"},
                                  std::pair{4, L"Biology"}}) {
            CActivity activity;
            activity.m_nId = id;
            activity.m_strName = name;
            m_data.m_arrActivities.push_back(activity);
        }
    }
    CTimetableEntry Entry(int activity, const COleDateTime& start) const {
        CTimetableEntry entry(start, COleDateTimeSpan(1.0 / 24));
        entry.m_nActivity = activity;
        return entry;
    }
    CScheduleData m_data;
};

TEST_F(EntryOrder, LaterStartsFirstThenActivityNames) {
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    std::vector<CTimetableEntry> entries = {
        Entry(2, COleDateTime(2024, 9, 2, 8, 0, 0)),  Entry(9, COleDateTime(2024, 9, 2, 10, 0, 0)),
        Entry(1, invalid),                            Entry(2, COleDateTime(2024, 9, 2, 10, 0, 0)),
        Entry(3, COleDateTime(2024, 9, 2, 10, 0, 0)), Entry(1, COleDateTime(2024, 9, 2, 10, 0, 0)),
    };
    // At 10:00 the order is Art, Biology, art, as capitals sort before small letters, then
    // activity 9, which has no name to look up. The 8:00 entry follows, and the invalid start
    // comes last.
    std::sort(entries.begin(), entries.end(), LessEntryByStartAndName(m_data));
    std::vector<std::pair<int, int>> order;  // activity, hour
    for (const auto& e : entries) order.emplace_back(e.m_nActivity, e.m_dtUnmovedStart.GetHour());
    const std::vector<std::pair<int, int>> expected = {{1, 10}, {2, 10}, {3, 10}, {9, 10}, {2, 8}, {1, -1}};
    EXPECT_EQ(order, expected);
}

TEST_F(EntryOrder, OrderByKeysIsTheStableSortsOrder) {
    // Ties (same minute and name, of one activity or of two with the same name, two missing
    // activities, two invalid starts) keep their order.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // The start at 10:00:20 ties with 10:00:00 because seconds do not count, while 10:01 comes
    // first as the latest.
    const std::vector<CTimetableEntry> entries = {
        Entry(2, COleDateTime(2024, 9, 2, 8, 0, 0)),  Entry(9, COleDateTime(2024, 9, 2, 10, 0, 0)),
        Entry(1, invalid),                            Entry(2, COleDateTime(2024, 9, 2, 10, 0, 20)),
        Entry(3, COleDateTime(2024, 9, 2, 10, 0, 0)), Entry(1, COleDateTime(2024, 9, 2, 10, 0, 0)),
        Entry(2, COleDateTime(2024, 9, 2, 10, 0, 0)), Entry(8, COleDateTime(2024, 9, 2, 10, 0, 0)),
        Entry(2, invalid),                            Entry(1, COleDateTime(2024, 9, 2, 10, 1, 0)),
        Entry(4, COleDateTime(2024, 9, 2, 10, 0, 0)), Entry(3, COleDateTime(2024, 9, 2, 8, 0, 0)),
        Entry(4, COleDateTime(2024, 9, 2, 8, 0, 0)),
    };
    std::vector<std::size_t> expected(entries.size());
    // Positions are sorted instead of entries, which makes ties visible: they begin in rising
    // order, and a stable sort keeps equal ones that way.
    std::iota(expected.begin(), expected.end(), std::size_t{0});
    const LessEntryByStartAndName less(m_data);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](std::size_t a, std::size_t b) { return less(entries[a], entries[b]); });
    // The result holds positions, here 9, 5, 3, 6, 10, 4, 1, 7, 0, 12, 11, 2, 8. Positions 3, 6
    // and 10 are the Biology entries at 10:00.
    EXPECT_EQ(OrderEntriesByStartAndName(m_data, entries), expected);
}

TEST_F(EntryOrder, IsAStrictWeakOrderEvenForNearbyStarts) {
    // 10:00, 10:02 and 10:04 are pairwise within 3 minutes only for neighbours: a tolerant
    // comparison would not be transitive. Missing activities and invalid starts join in.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    const std::vector<CTimetableEntry> entries = {
        Entry(2, COleDateTime(2024, 9, 2, 10, 0, 0)), Entry(1, COleDateTime(2024, 9, 2, 10, 2, 0)),
        Entry(3, COleDateTime(2024, 9, 2, 10, 4, 0)), Entry(9, COleDateTime(2024, 9, 2, 10, 2, 0)),
        Entry(8, COleDateTime(2024, 9, 2, 10, 2, 0)), Entry(1, invalid), Entry(2, invalid),
    };
    const LessEntryByStartAndName less(m_data);
    // Sorting with a comparator that breaks these rules is undefined behaviour, so they are tried
    // over all pairs and triples of the seven entries, 343 triples in all.
    for (const auto& a : entries) {
        EXPECT_FALSE(less(a, a));
        for (const auto& b : entries) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a));
            }
            for (const auto& c : entries) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
                // Neither before the other is a tie. Ties must carry over from b to c, or an
                // entry's place would depend on what it happened to be compared with.
                const bool abEqual = !less(a, b) && !less(b, a);
                const bool bcEqual = !less(b, c) && !less(c, b);
                if (abEqual && bcEqual) {
                    EXPECT_TRUE(!less(a, c) && !less(c, a));
                }
            }
        }
    }
}

}  // namespace
