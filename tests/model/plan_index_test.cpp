// The rules give the same answers with the store's index as without it.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/participation_rules.h"
#include "model/plan_index.h"
#include "model/time_values.h"
#include "rules_fixture.h"

namespace {

class PlanIndex : public RulesFixture {
protected:
    // A small plan drawn at random: classes, teachers, helpers with OVERLAPS 2 and rooms,
    // grouped activities, entries that clash, linked entries, replacements, own rooms, absences.
    void Draw(unsigned seed) {
        // A failure message names the seed, and the same seed draws the same plan again in that
        // build, so a failing case can be replayed. Any added, removed or reordered call of
        // below() shifts every later draw and so changes the plans of all seeds.
        std::mt19937 draw(seed);
        auto below = [&](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
        m_data.m_nDays = 3;
        // Ids follow this table: 1 to 3 have type 0, 4 to 6 type 1, 7 and 8 type 3, 9 and 10 type
        // 4. The draws below rely on these ranges, such as 4 + below(3) for a member of type 1 or
        // 9 + below(2) for a room, so a change here must be carried into them.
        const int types[] = {0, 0, 0, 1, 1, 1, 3, 3, 4, 4};
        for (int id = 1; id <= 10; ++id) {
            CEntity& entity = AddEntity(id, types[id - 1], types[id - 1] == 3 ? 2 : 1);
            if (below(4) == 0) entity.m_arrAbsences.push_back(Absence(below(3), 9 + below(4), 0, 60 + 60 * below(2)));
        }
        for (int a = 1; a <= 14; ++a) {
            std::vector<int> members = {1 + below(3), 4 + below(3)};
            if (below(3) == 0) members.push_back(7 + below(2));
            if (below(5) == 0) members.push_back(42);  // names no entity
            // One activity in two gets a room, 9 or 10, and about one in four joins group 1 or 2;
            // the others pass 0 as their group.
            CActivity& activity = AddActivity(a, members, below(2) ? std::vector<int>{9 + below(2)} : std::vector<int>{},
                                              below(4) == 0 ? 1 + below(2) : 0);
            // The duration is one to five hours against a meeting of one hour, so with about three
            // entries drawn for each activity some plans have activities with time left and others
            // with their time used up.
            activity.m_tsDuration = Minutes(60.0 * (1 + below(5)));
            activity.m_tsMeeting = Minutes(60.0);
        }
        for (int e = 0; e < 40; ++e) {
            // Activity ids run to 15 while only 1 to 14 exist, so some entries belong to no
            // activity. Starts lie on quarter hours from 8:00 to 14:45 on three days and lengths
            // run from 45 to 90 minutes; 40 entries over 21 starting hours make overlaps common.
            CTimetableEntry& entry = Entry(AddEntry(1 + below(15), below(3), 8 + below(7), below(4) * 15, 45 + 15 * below(4)));
            if (below(8) == 0) entry.m_bLinked = 1;
            // The ids 4 to 7 take in all of type 1 and also 7, which has type 3.
            if (below(6) == 0) entry.m_arrReplacements.push_back(Replacement(4 + below(4), below(2) == 0));
            if (below(10) == 0) entry.m_arrRooms.push_back(9 + below(2));
        }
    }
};

TEST_F(PlanIndex, IndexedAnswersEqualPlainOnes) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Draw only adds records, so those of the previous seed have to go first; otherwise ids 1
        // to 10 and activities 1 to 14 would each be there twice.
        m_data.m_arrEntities.clear();
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        Draw(seed);
        // Entries of activities the store lacks, under several ids in turn.
        for (std::size_t i = 0; i < m_data.m_arrEntries.size(); i += 5) m_data.m_arrEntries[i].m_nActivity = 16 + (i / 5) % 3;
        // The index is built only after the last edit of the store, since both sides of each
        // comparison must see the same plan. By now entries 0, 5, 10 and so on to 35 carry the
        // activities 16, 17, 18, 16 and so on, which no activity has.
        const CPlanIndex index(m_data);
        CPlanIndex::Positions withoutActivity;
        for (std::size_t i = 0; i < m_data.m_arrEntries.size(); ++i)
            if (m_data.FindActivity(m_data.m_arrEntries[i].m_nActivity) == m_data.m_arrActivities.end())
                withoutActivity.push_back(i);
        // Comparing whole lists also checks the order. Entries 0, 5, 10 and 15 lack their activity
        // under the ids 16, 17, 18 and 16, so an answer put together id by id would give 0, 15, 30
        // first and fail.
        EXPECT_EQ(index.EntriesWithoutActivity(), withoutActivity) << seed;
        for (const CEntity& entity : m_data.m_arrEntities) {
            for (const CTimetableEntry& entry : m_data.m_arrEntries) {
                EXPECT_EQ(index.TakesPartIn(entity, entry), entity.TakesPartIn(m_data, entry)) << seed;
                EXPECT_EQ(index.TakesPartDuring(entity, entry), entity.TakesPartDuring(m_data, entry)) << seed;
            }
            EXPECT_EQ(entity.SumActivityTime(m_data, &index).Total(), entity.SumActivityTime(m_data).Total()) << seed;
            // RebuildItems changes the entity it is called on, so it works on a copy and the store
            // that the loop walks and the index was built from stays as it was.
            CEntity rebuilt = entity;
            rebuilt.RebuildItems(m_data);
            // An entity should have one item for each entry it takes part in, but only where the
            // entry's activity exists. The activity test matters for the entries renumbered to 16,
            // 17 or 18 and for those drawn with 15.
            std::vector<std::uint64_t> expected;
            for (const CTimetableEntry& entry : m_data.m_arrEntries)
                if (m_data.FindActivity(entry.m_nActivity) != m_data.m_arrActivities.end() && entity.TakesPartIn(m_data, entry))
                    expected.push_back(entry.GetSerial());
            std::vector<std::uint64_t> got;
            for (const CEntityItem& item : rebuilt.m_arrItems) got.push_back(item.m_nEntry);
            // The order of the items is left open, so both lists are sorted first. Repeats survive
            // the sorting, so an entry listed twice still fails the comparison.
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << seed << " entity " << entity.m_nId;
            // Draw hands out no groups but 1 and 2, besides the 0 of the activities without one.
            for (int group : {1, 2}) {
                EXPECT_EQ(m_data.GetRequiredGroupTime(group, entity.m_nId, &index),
                          m_data.GetRequiredGroupTime(group, entity.m_nId))
                    << seed;
                EXPECT_EQ(m_data.GetPlacedGroupTime(group, entity.m_nId, &index),
                          m_data.GetPlacedGroupTime(group, entity.m_nId))
                    << seed;
            }
        }
        for (int id : {1, 2}) {
            // The group is not put in the store; apart from its id it keeps its default values,
            // and both calls get the same one.
            CActivityGroup group;
            group.m_nId = id;
            for (const CTimetableEntry& entry : m_data.m_arrEntries)
                EXPECT_EQ(GetGroupStateAt(m_data, entry, group, &index), GetGroupStateAt(m_data, entry, group))
                    << seed << " group " << id;
        }
        for (const CActivity& activity : m_data.m_arrActivities) {
            EXPECT_EQ(activity.IsTimeFilled(m_data, &index), activity.IsTimeFilled(m_data)) << seed;
            EXPECT_EQ(activity.ComputeFreeSlotTime(m_data, &index), activity.ComputeFreeSlotTime(m_data)) << seed;
            for (int day = 0; day < 3; ++day) {
                for (int hour = 8; hour < 15; ++hour) {
                    // One-hour proposals at each full hour from 8 to 14 on the three days meet the
                    // stretch where the drawn entries start. That makes 21 proposals for each
                    // activity.
                    CTimetableEntry proposed(At(day, hour, 0), Minutes(60));
                    proposed.m_nActivity = activity.m_nId;
                    for (int excluded : {0, 3}) {
                        EXPECT_EQ(m_data.CanPlaceEntry(activity.m_nId, excluded, proposed, &index),
                                  m_data.CanPlaceEntry(activity.m_nId, excluded, proposed))
                            << seed << " activity " << activity.m_nId << " day " << day << " hour " << hour;
                    }
                    // This is the costly part of the test: 12 seeds, 14 activities, 21 proposals
                    // and 10 entities make 35280 cases, each asking two questions with and without
                    // the index. Widening any of these ranges multiplies the running time.
                    for (const CEntity& entity : m_data.m_arrEntities) {
                        EXPECT_EQ(m_data.CountEntityOverlaps(entity.m_nId, activity.m_nId, 0, nullptr, proposed, &index),
                                  m_data.CountEntityOverlaps(entity.m_nId, activity.m_nId, 0, nullptr, proposed))
                            << seed;
                        EXPECT_EQ(m_data.EntityHasClash(entity.m_nId, activity.m_nId, proposed, 0, &index),
                                  m_data.EntityHasClash(entity.m_nId, activity.m_nId, proposed, 0))
                            << seed;
                    }
                }
            }
        }
    }
}

// The entries of a person's activities come each once, in store order, also where two activities
// share an id and so share their entries.
TEST_F(PlanIndex, EntriesOfAPersonsActivitiesComeOnceEach) {
    AddEntity(1, 0);
    AddEntity(2, 1);
    AddEntity(3, 4);
    AddActivity(5, {1, 2}, {3});
    AddActivity(5, {1});  // the same id again
    AddActivity(6, {2});
    // Activity 6 has the entries at positions 0 and 4, around those of activity 5 at 1 and 2. For
    // person 2, who is in both, lists joined activity by activity would read 1, 2, 0, 4 instead of
    // the store order 0, 1, 2, 4.
    AddEntry(6, 0, 8, 0, 60);
    AddEntry(5, 0, 9, 0, 60);
    AddEntry(5, 1, 9, 0, 60);
    AddEntry(7, 0, 10, 0, 60);  // an activity the store lacks
    AddEntry(6, 1, 8, 0, 60);
    const CPlanIndex index(m_data);
    // Entity 1 is in both activities numbered 5, yet positions 1 and 2 come once. Entity 3 is no
    // member but the room of activity 5 and gets the same entries. Position 3 belongs to activity
    // 7 and is in no list, and 99, which names no entity, gets an empty one.
    const struct {
        int entity;
        CPlanIndex::Positions entries;
    } cases[] = {{1, {1, 2}}, {2, {0, 1, 2, 4}}, {3, {1, 2}}, {99, {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(index.EntriesOfActivitiesOf(c.entity), c.entries) << c.entity;
        // The second question must give the same list, so an answer that the first one changed or
        // kept wrongly would show here.
        EXPECT_EQ(index.EntriesOfActivitiesOf(c.entity), c.entries) << c.entity << " asked again";
    }
}

// A person's entries on one day: those that start on it and those whose start has no day number
// (not valid, or beyond the calendar's range), which may be on any day; every one of them for a
// day that has no number. The farthest lesson before or after an entry on its day is the same
// with the index as without it.
TEST_F(PlanIndex, EntriesOfAPersonsActivitiesOnADay) {
    AddEntity(1, 0);
    AddEntity(2, 1);
    AddActivity(5, {1, 2});
    AddActivity(6, {1});
    AddActivity(7, {2});
    const COleDateTime farAway(9000, 1, 1, 9, 0, 0);
    COleDateTime notValid = At(0, 12, 0);
    notValid.SetStatus(COleDateTime::invalid);
    const struct {
        const char* name;
        std::size_t entry;  // the entry whose start is changed, if any
        COleDateTime start;
    } plans[] = {{"every start on a day", 99, {}},
                 {"a start not valid", 3, notValid},
                 {"a start beyond the range", 1, farAway}};
    // The first two fall on the same day at different hours, so the time of day must not matter.
    // No entry starts on day 4, which leaves only the entries without a day number, and the last
    // two have no day number themselves.
    const COleDateTime days[] = {At(0, 0, 0), At(0, 23, 0), At(1, 6, 0), At(2, 8, 0), At(4, 8, 0), farAway, notValid};
    for (const auto& plan : plans) {
        SCOPED_TRACE(plan.name);
        m_data.m_arrEntries.clear();
        AddEntry(5, 0, 8, 0, 60);
        AddEntry(6, 1, 9, 0, 60);
        AddEntry(7, 0, 10, 0, 60);
        AddEntry(6, 0, 12, 0, 60);
        // Its start must count for day 1 although it is only a minute short of day 2, so a day
        // number that rounds up instead of down would fail.
        AddEntry(5, 1, 23, 59, 1);  // a minute before midnight
        AddEntry(6, 2, 8, 0, 60);
        // The plan holds six entries, so position 99 is out of range and leaves every start as it
        // is.
        if (plan.entry < m_data.m_arrEntries.size()) Entry(plan.entry).m_dtStart = plan.start;
        const CPlanIndex index(m_data);
        for (int entity : {1, 2, 99}) {
            for (std::size_t d = 0; d < std::size(days); ++d) {
                std::int64_t number = 0;
                const bool numbered = DayNumber(days[d], number);
                CPlanIndex::Positions expected;
                for (std::size_t position : index.EntriesOfActivitiesOf(entity)) {
                    std::int64_t at = 0;
                    // Entity 1 has positions 0, 1, 3, 4 and 5. On day 0 the unchanged plan gives 0
                    // and 3; with entry 1 moved to the far date it gives 0, 1 and 3, as that entry
                    // may be on any day. Asked about the far date itself, all five come.
                    if (!numbered || !DayNumber(Entry(position).m_dtStart, at) || at == number) expected.push_back(position);
                }
                EXPECT_EQ(index.EntriesOfActivitiesOfOnDay(entity, days[d]), expected) << entity << " on day " << d;
            }
            std::vector<CTimetableEntry::DayLesson> indexed, walked;
            for (const CTimetableEntry& entry : m_data.m_arrEntries) {
                // The day asked about is the start of each entry in turn, so the changed plans
                // also ask about a start that has no day number.
                CTimetableEntry::GetDayLessons(m_data, entity, entry.m_dtStart, &index, indexed);
                CTimetableEntry::GetDayLessons(m_data, entity, entry.m_dtStart, nullptr, walked);
                EXPECT_TRUE(indexed == walked) << entity;
            }
        }
    }
}

TEST_F(PlanIndex, NearEntriesCoverEveryOverlap) {
    Draw(7);
    // This entry ends at 11:30, before its start at 12:00, so the index also has to cope with a
    // negative length.
    CTimetableEntry backwards(At(1, 12, 0), Minutes(-30));
    m_data.m_arrEntries.push_back(backwards);
    // A long entry widens the stretch of starts that may be near.
    CTimetableEntry excursion(At(2, 8, 0), Minutes(360));
    // It runs from 8:00 to 14:00, so a stretch beginning at 13:00 must still find it, though it
    // started five hours earlier and the drawn entries last 90 minutes at most.
    excursion.m_nActivity = 1;
    m_data.m_arrEntries.push_back(excursion);
    const CPlanIndex index(m_data);
    CPlanIndex::Positions near, nearRoom[2];
    int roomHits = 0;
    for (int day = 0; day < 3; ++day) {
        // Steps of 7 minutes share no factor with the quarter hours on which entries start, so the
        // edges of the stretch fall at every minute within a quarter hour, before, on and after
        // the edges of entries.
        for (int minute = 6 * 60; minute < 18 * 60; minute += 7) {
            const COleDateTime start = At(day, minute / 60, minute % 60);
            const COleDateTime end = start + Minutes(50);
            index.GetEntriesNear(start, end, near);
            for (int room : {9, 10}) index.GetRoomEntriesNear(room, start, end, nearRoom[room - 9]);
            for (std::size_t e = 0; e < m_data.m_arrEntries.size(); ++e) {
                const CTimetableEntry& entry = m_data.m_arrEntries[e];
                // Only one direction is checked: what overlaps must be listed, while the lists may
                // hold more. An entry that ends at 9:00 shares 0 minutes with a stretch from 9:00,
                // so nothing is asked of it.
                if (WholeMinutes(IntersectIntervals(entry.m_dtStart, entry.GetEndTime(), start, end).m_span) > 0) {
                    // The binary search needs the positions in ascending order, so a list out of
                    // order can fail here too.
                    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), e)) << day << " " << minute;
                    EXPECT_TRUE(CEntriesByStart::MayShareTime(entry, start, end)) << day << " " << minute;
                    for (int room : {9, 10}) {
                        if (entry.GetRoomRole(m_data, room) == 0) continue;
                        ++roomHits;
                        const CPlanIndex::Positions& list = nearRoom[room - 9];
                        EXPECT_TRUE(std::binary_search(list.begin(), list.end(), e)) << day << " " << minute;
                    }
                }
            }
        }
    }
    // The room checks run only for overlapping entries with a role for the room. Without this
    // count the test would pass even if the plan had none and no room list were ever checked.
    EXPECT_GT(roomHits, 0);
}

}  // namespace

namespace {

// Every answer of the index, over the plan's ids, days and entries, as text to compare.
std::vector<std::string> Answers(const CPlanIndex& index, const CScheduleData& data) {
    std::vector<std::string> out;
    auto list = [&out](const char* what, int key, const auto& positions) {
        std::string line = std::string(what) + " " + std::to_string(key) + ":";
        for (std::size_t p : positions) line += " " + std::to_string(p);
        out.push_back(line);
    };
    CPlanIndex::Positions scratch;
    // The ids from 0 to 42 take in all entities, activities and groups that Draw or the edits
    // below use, the member 42 that names no entity, and many ids nothing uses, whose lists should
    // be empty.
    for (int id = 0; id <= 42; ++id) {
        list("activities of", id, index.ActivitiesOf(id));
        list("listing member", id, index.ActivitiesListingMember(id));
        list("group", id, index.ActivitiesOfGroup(id));
        list("entries of activity", id, index.EntriesOfActivity(id));
        list("entries of activities of", id, index.EntriesOfActivitiesOf(id));
        list("naming", id, index.EntriesNaming(id));
        list("room role", id, index.EntriesWithRoomRole(id));
        index.GetEntriesInvolving(id, scratch);
        list("involving", id, scratch);
    }
    list("without activity", 0, index.EntriesWithoutActivity());
    for (int day = 0; day < 3; ++day) {
        for (int hour = 7; hour < 16; ++hour) {
            // These stretches test something only while they fall on the days that the plan's
            // entries lie on; elsewhere the lists could be empty on both sides and still agree.
            const COleDateTime start(2024, 3, 4 + day, hour, 0, 0);
            const COleDateTime end = start + COleDateTimeSpan(1.0 / 24.0);
            index.GetEntriesNear(start, end, scratch);
            list("near", day * 100 + hour, scratch);
            // Draw makes no room 11; the edits below book it and later add it. The key keeps room,
            // day and hour apart: room 10 on day 1 at 8 gives 100108.
            for (int room : {9, 10, 11}) {
                index.GetRoomEntriesNear(room, start, end, scratch);
                list("room near", room * 10000 + day * 100 + hour, scratch);
            }
        }
    }
    for (const CEntity& entity : data.m_arrEntities)
        for (const CTimetableEntry& entry : data.m_arrEntries)
            out.push_back(std::to_string(entity.m_nId) + " in " + std::to_string(entry.GetSerial()) + ": " +
                          std::to_string(index.TakesPartIn(entity, entry)) + std::to_string(index.TakesPartDuring(entity, entry)));
    return out;
}

}  // namespace

// A kept index answers as one built afresh after every kind of edit that reaches what it is
// built from, and is kept while nothing changes.
TEST_F(PlanIndex, KeptIndexAnswersAsAFreshOneAfterEveryEdit) {
    struct Edit {
        const char* what;
        std::function<void(CScheduleData&)> apply;
    };
    const COleDateTimeSpan day(1.0), hours(3.0 / 24.0);
    // The edits are applied in turn to one store and pile up, so a position means what stands
    // there after the earlier ones, and moving or removing an edit changes what the later ones
    // touch. The 40 entries become 41 and then 40 again. The new activity ids 16 and 17 are held
    // by no activity at that point.
    const Edit edits[] = {
        {"nothing", [](CScheduleData&) {}},
        {"an entry moved", [&](CScheduleData& d) { d.m_arrEntries[3].m_dtStart += day; }},
        {"an entry lengthened", [&](CScheduleData& d) { d.m_arrEntries[4].m_tsLength = d.m_arrEntries[4].m_tsLength + hours; }},
        {"an entry's length made invalid", [](CScheduleData& d) { d.m_arrEntries[5].m_tsLength.SetStatus(COleDateTimeSpan::invalid); }},
        {"an entry added", [](CScheduleData& d) { d.m_arrEntries.push_back(d.m_arrEntries[0]); }},
        {"an entry removed", [](CScheduleData& d) { d.m_arrEntries.erase(d.m_arrEntries.begin() + 2); }},
        {"two entries swapped", [](CScheduleData& d) { std::swap(d.m_arrEntries[0], d.m_arrEntries[1]); }},
        {"an entry's activity changed", [](CScheduleData& d) { d.m_arrEntries[6].m_nActivity = 17; }},
        {"an entry linked", [](CScheduleData& d) { d.m_arrEntries[7].m_bLinked = 1 - d.m_arrEntries[7].m_bLinked; }},
        {"a replacement added", [](CScheduleData& d) { d.m_arrEntries[8].m_arrReplacements.push_back(Replacement(5)); }},
        {"a room booked", [](CScheduleData& d) { d.m_arrEntries[9].m_arrRooms.push_back(11); }},
        {"a room pair on an entry", [](CScheduleData& d) {
             CRoomPair pair;
             pair.m_nRoom = 10;
             d.m_arrEntries[10].m_arrPairs.push_back(pair);
         }},
        {"a member added", [](CScheduleData& d) { d.m_arrActivities[1].m_arrMembers.push_back(8); }},
        {"a member removed", [](CScheduleData& d) { d.m_arrActivities[2].m_arrMembers.pop_back(); }},
        {"an activity's rooms changed", [](CScheduleData& d) { d.m_arrActivities[3].m_arrRooms = {11}; }},
        {"a room pair on an activity", [](CScheduleData& d) {
             CRoomPair pair;
             pair.m_nRoom = 9;
             d.m_arrActivities[4].m_arrPairs.push_back(pair);
         }},
        {"an activity's group changed", [](CScheduleData& d) { d.m_arrActivities[5].m_nGroup = 2; }},
        {"an activity renumbered", [](CScheduleData& d) { d.m_arrActivities[6].m_nId = 16; }},
        {"an activity removed", [](CScheduleData& d) { d.m_arrActivities.erase(d.m_arrActivities.begin()); }},
        {"an entity's default room", [](CScheduleData& d) { d.m_arrEntities[0].m_nDefaultPlace = 10; }},
        {"an entity's type", [](CScheduleData& d) { d.m_arrEntities[7].m_nType = 4; }},
        {"an entity added", [](CScheduleData& d) {
             // Earlier edits have booked room 11 on an entry and an activity while no entity had
             // that id. Now the entity appears without any entry or activity changing.
             CEntity room;
             room.m_nId = 11;
             room.m_nType = 4;
             d.m_arrEntities.push_back(room);
         }},
    };
    Draw(3);
    CPlanIndexCache cache;
    for (const Edit& edit : edits) {
        // Asking before the edit makes the cache hold an index of the plan as it stands, so a
        // stale answer afterwards is due to this one edit. The pointer is later compared only by
        // its address.
        const CPlanIndex* before = &cache.Get(m_data);
        const std::vector<std::string> answersBefore = Answers(*before, m_data);
        edit.apply(m_data);
        const CPlanIndex& kept = cache.Get(m_data);
        EXPECT_EQ(Answers(kept, m_data), Answers(CPlanIndex(m_data), m_data)) << edit.what;
        if (std::string(edit.what) == "nothing") EXPECT_EQ(&kept, before);
    }
    // Another store with the same plan has an index of its own, which edits of the first leave alone.
    cache.Get(m_data);
    CScheduleData copy;
    copy.SetServices({&m_host, &m_settings, nullptr, nullptr});
    copy.m_dtStartDate = copy.m_dtFirstWeekday = m_data.m_dtStartDate;
    copy.m_arrEntities = m_data.m_arrEntities;
    copy.m_arrActivities = m_data.m_arrActivities;
    copy.m_arrEntries = m_data.m_arrEntries;
    const CPlanIndex& other = cache.Get(copy);
    // Only the first store is emptied of activities and entities. An index of the copy that still
    // leaned on the first store's records would now answer differently from one built afresh from
    // the copy.
    m_data.m_arrActivities.clear();
    m_data.m_arrEntities.clear();
    EXPECT_EQ(Answers(other, copy), Answers(CPlanIndex(copy), copy));
}
