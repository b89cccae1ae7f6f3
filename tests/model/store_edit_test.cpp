/*
 * Runs the editing operations of a schedule store and checks what they leave in its arrays: ids,
 * order, references between records, and notifications. A test fills the fixture's m_data through
 * helpers such as Entity, Activity, Entry, Group and Chimes, performs the edit, then looks records
 * up again by id, because an edit may sort the arrays. What the store tells its host is read from
 * the strings in m_host.m_calls. Most table-driven tests that edit the store reset it at the start
 * of each case, so that cases share no records. A few tests remove or complete records at their
 * end, since the fixture walks the store afterwards and expects it to be consistent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "edit_fixture.h"
#include "model/entities_as_read.h"
#include "model/record_orders.h"
#include "model/time_values.h"

namespace {

// Adds nothing to the fixture. It gives the tests their suite name and is the base of the two
// classes further down that need their own setup.
class StoreEdit : public EditFixture {};

// Ids -----------------------------------------------------------------------------------------

struct NextIdCase {
    // Given to an entity, an activity and a group alike, in this order.
    std::vector<int> ids;
    int next;
};

// Entities, activities and groups follow one id rule, so a case fills the three arrays with the
// same ids. {3, 7, 2} gives 7 + 1 = 8, and an empty array gives 1. With INT_MAX present, adding
// one would overflow, so the smallest unused id is taken: 1 is held, 2 is free.
TEST_F(StoreEdit, NextIdIsLargestPlusOneOrTheSmallestFreeAtTheTop) {
    const NextIdCase cases[] = {
        {{}, 1},
        {{3, 7, 2}, 8},
        {{INT_MAX, 1, 3}, 2},  // no room above the largest id
    };
    for (const NextIdCase& c : cases) {
        // A fresh store for each case, apart from m_data: ids of an earlier case cannot raise the
        // next result, and these bare records stay out of the fixture's own store.
        CScheduleData data;
        for (int id : c.ids) {
            CEntity e;
            e.m_nId = id;
            data.m_arrEntities.push_back(e);
            CActivity a;
            a.m_nId = id;
            data.m_arrActivities.push_back(a);
            CActivityGroup g;
            g.m_nId = id;
            data.m_arrGroups.push_back(g);
        }
        EXPECT_EQ(data.GetNextEntityId(), c.next) << c.ids.size();
        EXPECT_EQ(data.GetNextActivityId(), c.next);
        EXPECT_EQ(data.GetNextGroupId(), c.next);
    }
}

// Adding entities ------------------------------------------------------------------------------

TEST_F(StoreEdit, AddEntityTakesNextIdSortsAndBecomesCurrent) {
    // Ids 4 and 2 leave a gap on purpose: the new id must be 5, from the largest id, and not 3,
    // from the number of entities.
    Entity(4, L"Zoe");
    Entity(2, L"Room 1", kEntityRoom);
    CEntity added;
    added.m_nId = 2;  // ignored
    added.m_strName = L"Adam";
    added.m_nDefaultPlace = 2;
    const int id = m_data.AddEntity(added);

    EXPECT_EQ(id, 5);
    // Adam is placed first although he was added last: people sort by name, and the room follows
    // them whatever its name.
    EXPECT_EQ(EntityIds(), (std::vector<int>{5, 4, 2}));
    EXPECT_EQ(m_data.FindEntity(5)->m_nDefaultPlace, 2);  // the plan's room, as its dialog chose it
    EXPECT_EQ(m_data.m_nCurrentEntity, 5);
    // Comparing the whole list fixes the order of the two messages and also shows that nothing
    // else was sent. SetCurrentEntity sends the same "broadcast 2" when the current entity
    // changes.
    EXPECT_EQ(m_host.m_calls, (std::vector<std::string>{"broadcast 2", "broadcast 1"}));

    // A room is added but never current.
    CEntity room;
    room.m_strName = L"Hall";
    room.m_nType = kEntityRoom;
    EXPECT_EQ(m_data.AddEntity(room), 6);
    EXPECT_EQ(m_data.m_nCurrentEntity, 5);
}

// AppendEntity differs from AddEntity in that it neither sorts nor notifies. It keeps a default
// place or chime set only if the id resolves in this store: 9 names nothing here and becomes 0,
// while room 2 and chime set 1 exist and are kept.
TEST_F(StoreEdit, AppendEntityKeepsOrderAndDropsReferencesToOtherDocuments) {
    Entity(1, L"Zoe");
    Entity(2, L"Room", kEntityRoom);
    Chimes(1, L"Bells");
    CEntity foreign;
    foreign.m_strName = L"Adam";
    foreign.m_nDefaultPlace = 9;
    foreign.m_nChimeSet = 9;
    CEntity local = foreign;
    local.m_nDefaultPlace = 2;
    local.m_nChimeSet = 1;

    EXPECT_EQ(m_data.AppendEntity(foreign), 3);
    EXPECT_EQ(m_data.AppendEntity(local), 4);
    EXPECT_EQ(EntityIds(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(m_data.FindEntity(3)->m_nDefaultPlace, 0);
    EXPECT_EQ(m_data.FindEntity(3)->m_nChimeSet, 0);
    EXPECT_EQ(m_data.FindEntity(4)->m_nDefaultPlace, 2);
    EXPECT_EQ(m_data.FindEntity(4)->m_nChimeSet, 1);
    EXPECT_TRUE(m_host.m_calls.empty());
}

// The cases run one after another on the same store without a reset, so their order counts: the
// four refusals must leave entity 1 current before the last case moves to 2.
TEST_F(StoreEdit, SetCurrentEntityRefusesCurrentMissingAndRooms) {
    Entity(1, L"Ann");
    Entity(2, L"Bob");
    Entity(3, L"Room", kEntityRoom);
    m_data.m_nCurrentEntity = 1;
    struct Case {
        int id;
        BOOL result;
        int current;
    };
    const Case cases[] = {{1, FALSE, 1}, {9, FALSE, 1}, {3, FALSE, 1}, {0, FALSE, 1}, {2, TRUE, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(m_data.SetCurrentEntity(c.id), c.result) << c.id;
        EXPECT_EQ(m_data.m_nCurrentEntity, c.current) << c.id;
    }
    // One message for five calls: a refused change sends nothing, even when the refused id is the
    // current one.
    EXPECT_EQ(m_host.m_calls, std::vector<std::string>{"broadcast 2"});
}

// Changing entities ----------------------------------------------------------------------------

TEST_F(StoreEdit, ApplyEntityEditKeepsIdAndDayWindowsAndSorts) {
    Entity(1, L"Ann");
    Entity(2, L"Bob");
    // A copy, as a dialog would edit it. The store does not change until ApplyEntityEdit is
    // called.
    CEntity edited = m_data.m_arrEntities[0];
    edited.m_nId = 2;  // a dialog copy that lost its id must not duplicate another
    edited.m_strName = L"Zed";
    edited.m_strEmail = L"zed@example.org";
    // Empties the first day's window in the copy only. The stored window must survive the edit,
    // because ApplyEntityEdit does not take day windows over from the copy.
    edited.m_tDayEnd[0] = edited.m_tDayStart[0];
    // Read before the edit: afterwards the array is sorted again and index 0 holds Bob.
    const __time64_t storedEnd = m_data.m_arrEntities[0].m_tDayEnd[0];

    // The second argument refers to an element of the array that the call sorts. After the call
    // that position may hold another entity, so the checks below find the record by its id.
    m_data.ApplyEntityEdit(edited, m_data.m_arrEntities[0]);

    // Ann, now Zed, sorts behind Bob, so id 1 moves from the first place to the last.
    EXPECT_EQ(EntityIds(), (std::vector<int>{2, 1}));
    const auto zed = m_data.FindEntity(1);
    EXPECT_EQ(zed->m_strName, CString(L"Zed"));
    EXPECT_EQ(zed->m_strEmail, CString(L"zed@example.org"));
    EXPECT_EQ(zed->m_tDayEnd[0], storedEnd);
    EXPECT_TRUE(Called("refresh full"));
}

// The types are plain numbers here: 4 is the room type, 1 one of the types that count as people.
struct TypeChangeCase {
    const char* name;
    int from;
    int to;
};

// Changing the type must move the id between m_arrMembers and m_arrRooms of the activities that
// list it, and drop the pairs that name it. For a person becoming a room, members {1, 2} and rooms
// {3} turn into members {1} and rooms {3, 2}, and of the pairs {3, 2} and {3, 1} only {3, 1}
// stays.
TEST_F(StoreEdit, EntityChangingToOrFromRoomMovesBetweenLists) {
    const TypeChangeCase cases[] = {{"person becomes room", 1, 4}, {"room becomes person", 4, 1}};
    for (const TypeChangeCase& c : cases) {
        CScheduleData& d = m_data;
        d.ResetToNew(FALSE);
        Entity(1, L"Ann", kEntityClass);
        Entity(2, L"Changing", c.from);
        Entity(3, L"Hall", kEntityRoom);
        // One list of ids is passed, and the helper puts rooms into m_arrRooms and the rest into
        // the members. Entity 2 therefore starts on the side that its type in this case asks for.
        CActivity& activity = Activity(1, L"Art", {1, 2, 3});
        activity.m_arrPairs = {{3, 2}, {3, 1}};
        // A pair holds the room first and the member second, so entity 2 can be the first part
        // only while it is a room. Once it is a person, this pair has to go.
        if (c.from == 4) activity.m_arrPairs.push_back({2, 1});
        CTimetableEntry& entry = Entry(1, At(2000, 1, 3, 8, 0), 60);
        // Entries carry pairs of their own, so the same clean-up has to reach them as well as the
        // activity.
        entry.m_arrPairs = activity.m_arrPairs;
        // Only a room can be listed here. In the other direction the entry has no rooms of its
        // own, and the edit must not add any: the list is expected to stay empty.
        if (c.from == 4) entry.m_arrRooms = {2, 3};
        // A replacement names entity 2 by id and must outlive the change of type in both
        // directions.
        CReplacement replacement;
        replacement.m_nEntity = 2;
        entry.m_arrReplacements.push_back(replacement);

        CEntity edited = *d.FindEntity(2);
        edited.m_nType = c.to;
        d.ApplyEntityEdit(edited, *d.FindEntity(2));

        const CActivity& after = *d.FindActivity(1);
        const bool room = c.to == 4;
        EXPECT_EQ(after.m_arrMembers, room ? std::vector<int>({1}) : std::vector<int>({1, 2})) << c.name;
        EXPECT_EQ(after.m_arrRooms, room ? std::vector<int>({3, 2}) : std::vector<int>{3}) << c.name;
        EXPECT_EQ(after.m_arrPairs, std::vector<CRoomPair>({{3, 1}})) << c.name;
        EXPECT_EQ(d.m_arrEntries[0].m_arrPairs, std::vector<CRoomPair>({{3, 1}})) << c.name;
        EXPECT_EQ(d.m_arrEntries[0].m_arrRooms, room ? std::vector<int>() : std::vector<int>({3})) << c.name;
        EXPECT_EQ(d.m_arrEntries[0].m_arrReplacements.size(), 1u) << c.name;
        // The consistency check reports each fault as a string. Comparing with an empty list makes
        // a failure print the faults themselves.
        EXPECT_EQ(FindStoreFaults(d), std::vector<std::string>{}) << c.name;
    }
}

// Deleting entities ----------------------------------------------------------------------------

class CanDeleteEntity : public StoreEdit {
protected:
    // Rebuilds the store for one case. Without the activity, the entry still names activity 1,
    // which then does not exist; the last case needs exactly that state.
    void Build(bool withActivity) {
        m_data.ResetToNew(FALSE);
        Entity(1, L"Ann");
        Entity(2, L"Bob");
        Entity(3, L"Hall", kEntityRoom);
        if (withActivity) Activity(1, L"Art", {1});
        Entry(1, At(2000, 1, 3, 8, 0), 60);
    }
};

// An entity is refused if an activity lists it as member or room, or if an entry names it as a
// replacement or a room. In a store without activities the entries no longer count: the last case
// has the same setup as "replacement" and differs only in the missing activity, yet the answer
// turns to TRUE.
TEST_F(CanDeleteEntity, RefusesEntitiesThatActivitiesOrEntriesName) {
    struct Case {
        const char* name;
        bool withActivity;
        int entity;
        // Runs after Build, so the functions may use element 0 of the entries, and element 0 of
        // the activities where the case has one.
        std::function<void(CScheduleData&)> setup;
        BOOL expected;
    };
    const Case cases[] = {
        {"member", true, 1, [](CScheduleData&) {}, FALSE},
        {"unrelated", true, 2, [](CScheduleData&) {}, TRUE},
        {"room of an activity", true, 3, [](CScheduleData& d) { d.m_arrActivities[0].m_arrRooms = {3}; }, FALSE},
        {"replacement", true, 2,
         [](CScheduleData& d) { d.m_arrEntries[0].m_arrReplacements.push_back(CReplacement{2, 0, 0, 0, {}, {}}); },
         FALSE},
        {"entry room", true, 3, [](CScheduleData& d) { d.m_arrEntries[0].m_arrRooms = {3}; }, FALSE},
        {"no activities, named in a replacement", false, 2,
         [](CScheduleData& d) { d.m_arrEntries[0].m_arrReplacements.push_back(CReplacement{2, 0, 0, 0, {}, {}}); },
         TRUE},
    };
    for (const Case& c : cases) {
        Build(c.withActivity);
        c.setup(m_data);
        EXPECT_EQ(m_data.CanDeleteEntity(c.entity), c.expected) << c.name;
    }
    m_data.m_arrEntries.clear();  // the entry of the last case names no activity
}

// DeleteEntities judges the listed ids one by one: it skips the unknown 9, refuses 4 and 1, and
// still deletes 2 and 3. Afterwards no record may hold the id of a deleted entity.
TEST_F(StoreEdit, DeleteEntitiesLeavesNoReferenceBehind) {
    Entity(1, L"Ann");
    Entity(2, L"Bob");
    Entity(3, L"Hall", kEntityRoom);
    Entity(4, L"Cid");
    m_data.FindEntity(1)->m_nDefaultPlace = 3;
    m_data.m_nCurrentEntity = 2;
    // The pair names room 3 and entity 2, but the activity lists neither as room or member. A pair
    // alone does not block a deletion; it is removed with the entity.
    Activity(1, L"Art", {1}).m_arrPairs = {{3, 2}};
    CTimetableEntry& entry = Entry(1, At(2000, 1, 3, 8, 0), 60);
    // The first number is the entity that stands in, the second the one it replaces. Being
    // replaced does not protect entity 2, so only that number is cleared to 0, while standing in
    // does protect entity 4.
    entry.m_arrReplacements.push_back(CReplacement{1, 2, 0, 0, {}, {}});
    entry.m_arrReplacements.push_back(CReplacement{4, 0, 0, 0, {}, {}});
    // A key holds an activity, an entity and a text. The first belongs to entity 2 and goes with
    // it; the second belongs to entity 1 and stays.
    m_data.m_arrKeys = {{1, 2, L"K"}, {1, 1, L"L"}};

    m_data.DeleteEntities({2, 3, 4, 9, 1});  // 4 stands in and 1 is a member: refused
    EXPECT_EQ(EntityIds(), (std::vector<int>{1, 4}));
    EXPECT_EQ(m_data.FindEntity(1)->m_nDefaultPlace, 0);
    EXPECT_TRUE(m_data.FindActivity(1)->m_arrPairs.empty());
    EXPECT_EQ(m_data.m_arrEntries[0].m_arrReplacements[0].m_nReplacing, 0);
    ASSERT_EQ(m_data.m_arrKeys.size(), 1u);
    EXPECT_EQ(m_data.m_arrKeys[0].m_nEntity, 1);
    // The current entity was deleted, and no other takes its place: the value falls back to 0.
    EXPECT_EQ(m_data.m_nCurrentEntity, 0);
    EXPECT_TRUE(Called("refresh full"));
}

// With no activity in the store, standing in does not stop a deletion. The two replacements are
// then treated differently: the one whose own entity is deleted disappears, and the one that
// merely replaced that entity stays with m_nReplacing set to 0.
TEST_F(StoreEdit, WithoutActivitiesDeletedEntitiesLeaveTheReplacementsToo) {
    Entity(1, L"Ann");
    Entity(2, L"Bob");
    // An entry whose activity is gone, as a loaded file may hold.
    CTimetableEntry& entry = Entry(7, At(2000, 1, 3, 8, 0), 60);
    entry.m_arrReplacements.push_back(CReplacement{2, 1, 0, 0, {}, {}});
    entry.m_arrReplacements.push_back(CReplacement{1, 2, 0, 0, {}, {}});
    m_data.DeleteEntities({2});
    EXPECT_EQ(EntityIds(), std::vector<int>{1});
    ASSERT_EQ(m_data.m_arrEntries[0].m_arrReplacements.size(), 1u);
    EXPECT_EQ(m_data.m_arrEntries[0].m_arrReplacements[0].m_nEntity, 1);
    EXPECT_EQ(m_data.m_arrEntries[0].m_arrReplacements[0].m_nReplacing, 0);
    // Activity 7 does not exist, so the entry is removed before the fixture walks the store.
    m_data.m_arrEntries.clear();
}

// Bob starts with the same background as Ann and is not selected, so he shows that a reset stays
// within the given ids. Id 7 belongs to no entity and must be passed over.
TEST_F(StoreEdit, ResetsOfColoursAndWeekHoursTouchSelectedEntitiesOnly) {
    Entity(1, L"Ann").m_crBackground = RGB(1, 2, 3);
    Entity(2, L"Bob").m_crBackground = RGB(1, 2, 3);
    m_data.FindEntity(1)->m_crForeground = RGB(9, 9, 9);
    // Set before the reset, which uses the number of days to decide which windows are open.
    m_data.m_nDays = 6;
    // Index 10 lies beyond the 6 days of the plan. A changed value there shows that the reset also
    // covers the slots not in use.
    m_data.FindEntity(1)->m_tDayEnd[10] = MakeTimeOfDay(12, 0);

    m_data.ResetEntityColours({1, 7});
    m_data.ResetEntityWeekHours({1, 7});

    const CEntity& ann = *m_data.FindEntity(1);
    EXPECT_EQ(ann.m_crBackground, RGB(255, 255, 255));
    EXPECT_EQ(ann.m_crForeground, RGB(0, 0, 0));
    EXPECT_EQ(m_data.FindEntity(2)->m_crBackground, RGB(1, 2, 3));
    // With 6 days, k = 0 to 5 get the window 7:00 to 16:00. From k = 6 on, start and end are both
    // 7:00, which leaves an empty window.
    for (int k = 0; k < kMaxPlanDays; ++k) {
        EXPECT_EQ(ann.m_tDayStart[k], MakeTimeOfDay(7, 0)) << k;
        EXPECT_EQ(ann.m_tDayEnd[k], k < 6 ? MakeTimeOfDay(16, 0) : MakeTimeOfDay(7, 0)) << k;
    }
}

TEST_F(StoreEdit, EntityMembershipOfActivities) {
    Entity(1, L"Ann");
    Entity(2, L"Hall", kEntityRoom);
    Activity(1, L"Art", {1});
    Activity(2, L"Bio", {1});
    // The caller does not say that entity 2 is a room; its type sends it to m_arrRooms. With FALSE
    // as the last argument the host is not told.
    m_data.AddEntityToActivity(1, 2, FALSE);
    // Nothing is sent although TRUE was passed, because no activity was changed.
    m_data.AddEntityToActivity(9, 1, TRUE);  // no such activity
    EXPECT_EQ(m_data.FindActivity(1)->m_arrRooms, std::vector<int>{2});
    EXPECT_TRUE(m_host.m_calls.empty());
    // Adding the same room again must not list it twice, but with TRUE the refresh is still sent.
    m_data.AddEntityToActivity(1, 2, TRUE);
    EXPECT_EQ(m_data.FindActivity(1)->m_arrRooms, std::vector<int>{2});
    EXPECT_TRUE(Called("refresh full"));

    // An entity is in an entry by way of its activities. Ann is in Art and Bio but counts as
    // scheduled only once Bio gets an entry; the hall belongs to Art alone, which has none.
    EXPECT_TRUE(m_data.IsEntityInAnyActivity(1));
    EXPECT_FALSE(m_data.IsEntityInAnyEntry(1));
    Entry(2, At(2000, 1, 3, 8, 0), 60);
    EXPECT_TRUE(m_data.IsEntityInAnyEntry(1));
    EXPECT_FALSE(m_data.IsEntityInAnyEntry(2));

    // Only the listed entity leaves its activities; the hall keeps its place in Art.
    m_data.RemoveEntitiesFromActivities({1});
    EXPECT_FALSE(m_data.IsEntityInAnyActivity(1));
    EXPECT_TRUE(m_data.IsEntityInAnyActivity(2));
}

// Rooms for entities ---------------------------------------------------------------------------

class CreateRooms : public StoreEdit {
protected:
    // Fixes the message patterns by id, so that the expected texts are known. The name of a new
    // room comes from 60439 too: Ann gives "Room Ann".
    CTestStrings m_strings{{{60439, L"Room %s"},
                            {60440, L"%s has %s"},
                            {60441, L"%s exists"},
                            {60442, L"No room for %s"},
                            {60443, L"%d made, %d linked"}}};

    // Reduces the problems to kind and UTF-8 text, in stored order, so that one comparison covers
    // number, order and wording.
    std::vector<std::pair<int, std::string>> Problems() const {
        std::vector<std::pair<int, std::string>> list;
        for (const CProblem& p : m_data.m_arrProblems) list.emplace_back(p.m_nKind, p.m_strText.ToUtf8());
        return list;
    }
};

// Ann gets a new room under id 6 + 1 = 7. Bob already has a default room, which is kept, and no
// "Room Bob" is made. For Cid a room of the fitting name exists, so he is linked to 6 and no
// second one is created. Id 42 matches no entity and adds no message.
TEST_F(CreateRooms, MakesLinksAndReportsEachCase) {
    Entity(1, L"Ann");                                // gets a new room
    Entity(2, L"Bob").m_nDefaultPlace = 5;            // has a room already
    Entity(3, L"Cid");                                // its room exists already
    Entity(5, L"Lab", kEntityRoom);
    Entity(6, L"Room Cid", kEntityRoom);
    Activity(1, L"Art", {1});

    m_data.CreateRoomsForEntities({1, 2, 3, 42});

    EXPECT_TRUE(m_data.HasUndoSnapshot());
    const auto room = m_data.FindEntityByName(L"Room Ann", 4);
    // Has to stop the test on failure, as the next line dereferences the iterator.
    ASSERT_NE(room, m_data.m_arrEntities.end());
    EXPECT_EQ(room->m_nId, 7);
    EXPECT_EQ(m_data.FindEntity(1)->m_nDefaultPlace, 7);
    EXPECT_EQ(m_data.FindEntity(2)->m_nDefaultPlace, 5);
    EXPECT_EQ(m_data.FindEntity(3)->m_nDefaultPlace, 6);
    EXPECT_FALSE(m_data.HasEntityNamed(L"Room Bob", 4));
    // Published in panel order beside the plan check's row (kind 13), which stays listed:
    // kind 12 before kind 14.
    EXPECT_EQ(Problems(), (std::vector<std::pair<int, std::string>>{
                              {13, ""}, {12, "Room Cid exists"}, {14, "Bob has Lab"}, {14, "1 made, 2 linked"}}));
    // The new room is sorted in among the rooms by name: Lab, Room Ann, Room Cid. The people stay
    // ahead of them.
    EXPECT_EQ(EntityIds(), (std::vector<int>{1, 2, 3, 5, 7, 6}));
    EXPECT_TRUE(Called("message panel"));
    EXPECT_TRUE(Called("refresh full"));
}

// An empty selection must not even take an undo snapshot, or the user would get an undo step that
// changes nothing.
TEST_F(CreateRooms, EmptySelectionDoesNothing) {
    Entity(1, L"Ann");
    m_data.CreateRoomsForEntities({});
    EXPECT_FALSE(m_data.HasUndoSnapshot());
    EXPECT_TRUE(m_host.m_calls.empty());
}

// Entity 1 shares the name but is not a room, so neither lookup may count it. FindRoomByName
// ignores case and returns the first match in stored order, which is 2 rather than 3, or 0 if
// there is none.
TEST_F(StoreEdit, RoomLookups) {
    EXPECT_FALSE(m_data.HasRooms());
    Entity(1, L"Hall");
    EXPECT_FALSE(m_data.HasRooms());
    Entity(2, L"Hall", kEntityRoom);
    Entity(3, L"hall", kEntityRoom);
    EXPECT_TRUE(m_data.HasRooms());
    EXPECT_EQ(m_data.FindRoomByName(L"HALL"), 2);
    EXPECT_EQ(m_data.FindRoomByName(L"Gym"), 0);
}

// Chime sets -----------------------------------------------------------------------------------

TEST_F(StoreEdit, AddOrReplaceChimeSetAppendsNewNamesUnderTheNextId) {
    Chimes(4, L"Early");
    CChimeSet added;
    added.m_nId = 4;  // carried from elsewhere: ignored
    added.m_strName = L"Late";
    // The name decides between adding and replacing. "Late" is new, so the set is appended with 4
    // + 1 = 5, whatever id it carries.
    EXPECT_EQ(m_data.AddOrReplaceChimeSet(added), 5);
    EXPECT_EQ(m_data.m_arrChimeSets.size(), 2u);
    EXPECT_EQ(m_data.m_arrChimeSets[1].m_strName, CString(L"Late"));
    EXPECT_TRUE(Called("refresh full"));
}

// carriedId is the id inside the incoming set, resultId the one the stored set has after the call.
struct ReplaceCase {
    const char* name;
    int carriedId;
    int resultId;
};

// A set of the same name is replaced in place, and its id may change with it. 9 is free and taken
// over; 3 belongs to "Late", so the stored 2 remains; 0 is no id, so 2 remains as well. If 3 were
// accepted, two sets would share one id.
TEST_F(StoreEdit, ReplacedChimeSetTakesTheNewIdOnlyWhenNoOtherSetHoldsIt) {
    const ReplaceCase cases[] = {
        {"free id", 9, 9},
        {"own id", 2, 2},
        {"id of another set", 3, 2},
        {"no id", 0, 2},
    };
    for (const ReplaceCase& c : cases) {
        m_data.ResetToNew(FALSE);
        // One interval here against three in the replacement shows whether the content was really
        // exchanged.
        Chimes(2, L"Early").m_arrIntervals.resize(1);
        Chimes(3, L"Late");
        // Four places refer to set 2: an entity, an activity, the default and the current set.
        // When the id changes to 9, each must follow, or it would name a set that no longer
        // exists.
        Entity(1, L"Ann").m_nChimeSet = 2;
        Activity(1, L"Art", {1}).m_nChimeSet = 2;
        m_data.m_nDefaultChimeSet = 2;
        m_data.m_nCurrentChimeSet = 2;
        CChimeSet replacement;
        replacement.m_nId = c.carriedId;
        replacement.m_strName = L"Early";
        replacement.m_arrIntervals.resize(3);

        EXPECT_EQ(m_data.AddOrReplaceChimeSet(replacement), c.resultId) << c.name;
        ASSERT_EQ(m_data.m_arrChimeSets.size(), 2u) << c.name;
        EXPECT_EQ(m_data.m_arrChimeSets[0].m_nId, c.resultId) << c.name;
        EXPECT_EQ(m_data.m_arrChimeSets[0].m_arrIntervals.size(), 3u) << c.name;
        // References follow the set.
        EXPECT_EQ(m_data.FindEntity(1)->m_nChimeSet, c.resultId) << c.name;
        EXPECT_EQ(m_data.FindActivity(1)->m_nChimeSet, c.resultId) << c.name;
        EXPECT_EQ(m_data.m_nDefaultChimeSet, c.resultId) << c.name;
        EXPECT_EQ(m_data.m_nCurrentChimeSet, c.resultId) << c.name;
        EXPECT_EQ(FindStoreFaults(m_data), std::vector<std::string>{}) << c.name;
    }
}

TEST_F(StoreEdit, ApplyChimeSetEditSortsByName) {
    Chimes(1, L"Beta");
    Chimes(2, L"Gamma");
    CChimeSet edited = m_data.m_arrChimeSets[1];
    edited.m_strName = L"Alpha";
    edited.m_nId = 1;  // held by the other set: the edited set keeps its own
    // As with entities, the stored id wins over that of the copy, and the call sorts the array the
    // second argument refers to. Alpha therefore ends up first, still with id 2.
    m_data.ApplyChimeSetEdit(edited, m_data.m_arrChimeSets[1]);
    EXPECT_EQ(m_data.m_arrChimeSets[0].m_strName, CString(L"Alpha"));
    EXPECT_EQ(m_data.m_arrChimeSets[0].m_nId, 2);
    EXPECT_EQ(m_data.m_arrChimeSets[1].m_nId, 1);
    EXPECT_TRUE(Called("refresh full"));
}

// The only set cannot be deleted. Use by an activity counts only if the store has entities, which
// is the one difference between the second and the fourth case. An entityChimes of 0 adds an
// entity without a chime set, just so that the store has one.
TEST_F(StoreEdit, CanDeleteChimeSetCases) {
    struct Case {
        const char* name;
        int sets;
        int entityChimes;    // -1 no entity
        int activityChimes;  // -1 no activity
        BOOL expected;
    };
    const Case cases[] = {
        {"only set", 1, -1, -1, FALSE},
        {"no entities, used by an activity", 2, -1, 1, TRUE},
        {"used by an entity", 2, 1, -1, FALSE},
        {"used by an activity", 2, 0, 1, FALSE},
        {"unused", 2, 2, 2, TRUE},
    };
    for (const Case& c : cases) {
        m_data.ResetToNew(FALSE);
        for (int i = 1; i <= c.sets; ++i) Chimes(i, i == 1 ? L"One" : L"Two");
        if (c.entityChimes >= 0) Entity(1, L"Ann").m_nChimeSet = c.entityChimes;
        if (c.activityChimes >= 0) Activity(1, L"Art").m_nChimeSet = c.activityChimes;
        EXPECT_EQ(m_data.CanDeleteChimeSet(1), c.expected) << c.name;
    }
}

TEST_F(StoreEdit, DeletedChimeSetLeavesNoReferenceBehind) {
    Chimes(1, L"One");
    Chimes(2, L"Two");
    Chimes(3, L"Three");
    Activity(1, L"Art").m_nChimeSet = 2;  // allowed: the store has no entities
    m_data.m_nDefaultChimeSet = 2;
    m_data.m_nCurrentChimeSet = 2;
    // The ids are taken in the given order, and that decides which set survives: 2 goes, 9 is
    // unknown, 1 goes, and 3 is by then the only one left.
    m_data.DeleteChimeSets({2, 9, 1, 3});  // the last remaining set stays
    ASSERT_EQ(m_data.m_arrChimeSets.size(), 1u);
    EXPECT_EQ(m_data.m_arrChimeSets[0].m_nId, 3);
    EXPECT_EQ(m_data.FindActivity(1)->m_nChimeSet, 0);
    EXPECT_EQ(m_data.m_nDefaultChimeSet, 0);
    // Either no current set or an existing one is accepted. What must not happen is that the
    // deleted id 2 remains. The default set, in contrast, has to become 0.
    const int current = m_data.m_nCurrentChimeSet;
    EXPECT_TRUE(current == 0 || m_data.FindChimeSet(current) != m_data.m_arrChimeSets.end()) << current;
    EXPECT_TRUE(Called("refresh full"));
}

// Groups and activities ------------------------------------------------------------------------

TEST_F(StoreEdit, GroupDeletes) {
    Group(1, L"A");
    Group(2, L"B");
    Group(3, L"C");
    Group(4, L"D");
    // The last argument is the group. Group 1 is used once, group 2 twice, group 3 by nobody and
    // group 4 once, so each of the three deletions below has one group to remove and group 2
    // outlasts them.
    Activity(1, L"x", {}, 1);
    Activity(2, L"y", {}, 2);
    Activity(3, L"z", {}, 2);
    Activity(4, L"w", {}, 4);

    m_data.DeleteGroup(4);
    EXPECT_EQ(m_data.FindActivity(4)->m_nGroup, 0);
    m_data.DeleteUnusedGroups();  // group 3
    ASSERT_EQ(m_data.m_arrGroups.size(), 2u);
    // Removes the group but not its activity, which stays with group 0.
    m_data.DeleteSingleUseGroups();  // group 1
    ASSERT_EQ(m_data.m_arrGroups.size(), 1u);
    EXPECT_EQ(m_data.m_arrGroups[0].m_nId, 2);
    EXPECT_EQ(m_data.FindActivity(1)->m_nGroup, 0);
    EXPECT_EQ(m_data.FindActivity(2)->m_nGroup, 2);
}

TEST_F(StoreEdit, DeleteActivityTakesItsEntriesAndKeys) {
    Entity(1, L"Ann");
    Activity(1, L"Art", {1});
    Activity(2, L"Bio", {1});
    Entry(1, At(2000, 1, 3, 8, 0), 60);
    Entry(2, At(2000, 1, 3, 9, 0), 60);
    m_data.m_arrKeys = {{1, 1, L"A"}, {2, 1, L"B"}};
    // An unknown id must change nothing; the checks after the next call would show a wrongly
    // removed record of activity 2.
    m_data.DeleteActivity(9);
    m_data.DeleteActivity(1);
    EXPECT_EQ(ActivityIds(), std::vector<int>{2});
    ASSERT_EQ(m_data.m_arrEntries.size(), 1u);
    EXPECT_EQ(m_data.m_arrEntries[0].m_nActivity, 2);
    ASSERT_EQ(m_data.m_arrKeys.size(), 1u);
    EXPECT_EQ(m_data.m_arrKeys[0].m_nActivity, 2);
}

// The pairs have to go with the rooms, since each pair names one. Activity 2 and its entry use the
// same room and show that only the given activity is cleared.
TEST_F(StoreEdit, ClearActivityRoomsEmptiesActivityAndItsEntries) {
    Entity(1, L"Ann");
    Entity(2, L"Hall", kEntityRoom);
    Activity(1, L"Art", {1, 2}).m_arrPairs = {{2, 1}};
    Activity(2, L"Bio", {1, 2});
    Entry(1, At(2000, 1, 3, 8, 0), 60).m_arrRooms = {2};
    m_data.m_arrEntries[0].m_arrPairs = {{2, 1}};
    Entry(2, At(2000, 1, 3, 9, 0), 60).m_arrRooms = {2};
    m_data.ClearActivityRooms(1);
    EXPECT_TRUE(m_data.FindActivity(1)->m_arrRooms.empty());
    EXPECT_TRUE(m_data.FindActivity(1)->m_arrPairs.empty());
    EXPECT_TRUE(m_data.m_arrEntries[0].m_arrRooms.empty());
    EXPECT_TRUE(m_data.m_arrEntries[0].m_arrPairs.empty());
    EXPECT_EQ(m_data.FindActivity(2)->m_arrRooms, std::vector<int>{2});
    EXPECT_EQ(m_data.m_arrEntries[1].m_arrRooms, std::vector<int>{2});
}

// A stored activity matches if group and name are equal, including case, the group is not 0, the
// durations agree in their minutes past the full hour, and the entity in question is not yet a
// member. Members of type 0 must be the same on both sides; additional staff in the sought
// activity do not matter.
TEST_F(StoreEdit, FindMatchingActivity) {
    // 1 Ann (type 0), 2 Bob (type 0), 3 Tom (staff), 4 Eve (the importing entity).
    struct Case {
        const char* name;
        // p is the stored activity, a the one searched for. A case may change either side.
        std::function<void(CActivity& p, CActivity& a)> change;
        bool matches;
    };
    // For durations, 90 and 150 minutes both leave 30 past the hour and match, while 120 leaves 0.
    // Two cases cover type-0 members: {1, 2} against {1} fails on the count, {2} against {1} has
    // equal counts and fails on the id.
    const Case cases[] = {
        {"same", [](CActivity&, CActivity&) {}, true},
        {"durations 1:30 and 2:30", [](CActivity&, CActivity& a) { a.m_tsDuration = Minutes(150); }, true},
        {"durations 1:30 and 2:00", [](CActivity&, CActivity& a) { a.m_tsDuration = Minutes(120); }, false},
        {"no group", [](CActivity& p, CActivity& a) { a.m_nGroup = p.m_nGroup = 0; }, false},
        {"other group", [](CActivity&, CActivity& a) { a.m_nGroup = 2; }, false},
        {"other name", [](CActivity&, CActivity& a) { a.m_strName = L"art"; }, false},
        {"entity is a member already", [](CActivity& p, CActivity&) { p.m_arrMembers.push_back(4); }, false},
        {"type-0 counts differ", [](CActivity&, CActivity& a) { a.m_arrMembers.push_back(2); }, false},
        {"staff member it lacks", [](CActivity&, CActivity& a) { a.m_arrMembers.push_back(3); }, true},
        {"type-0 member it lacks", [](CActivity& p, CActivity& a) { a.m_arrMembers = {2}; p.m_arrMembers = {1}; }, false},
        {"member naming no entity", [](CActivity&, CActivity& a) { a.m_arrMembers.push_back(99); }, false},
    };
    for (const Case& c : cases) {
        m_data.ResetToNew(FALSE);
        Entity(1, L"Ann");
        Entity(2, L"Bob");
        Entity(3, L"Tom", kEntityTeacher);
        Entity(4, L"Eve");
        Group(1, L"G");
        Group(2, L"H");
        // A reference into the store, so that a change to p alters what the search finds.
        CActivity& p = Activity(1, L"Art", {1}, 1);
        p.m_tsDuration = Minutes(90);
        // Copied before the case makes its change, so the two sides differ only in what that case
        // sets. The id of 0 keeps the match from resting on ids.
        CActivity a = p;
        a.m_nId = 0;
        c.change(p, a);
        const auto found = m_data.FindMatchingActivity(a, 4);
        EXPECT_EQ(found != m_data.m_arrActivities.end(), c.matches) << c.name;
        m_data.m_arrActivities[0].m_arrMembers = {1};  // keep the store sound for the walk
    }
}

// Clean-ups -----------------------------------------------------------------------------------

TEST_F(StoreEdit, DeleteActivitiesWithoutMembersCountsRoomsAsNoMembers) {
    Entity(1, L"Ann");
    Entity(2, L"Hall", kEntityRoom);
    // The only id passed is a room, so the activity has no members and must go, together with its
    // entry and its key.
    Activity(1, L"Rooms only", {2});
    Activity(2, L"Art", {1});
    Entry(1, At(2000, 1, 3, 8, 0), 60);
    m_data.m_arrKeys = {{1, 1, L"A"}};
    m_data.DeleteActivitiesWithoutMembers();
    EXPECT_EQ(ActivityIds(), std::vector<int>{2});
    EXPECT_TRUE(m_data.m_arrEntries.empty());
    EXPECT_TRUE(m_data.m_arrKeys.empty());
}

// Art has no entry and is removed. Its key would otherwise name an activity that no longer exists.
TEST_F(StoreEdit, DeleteActivitiesWithoutEntriesTakesTheirKeys) {
    Entity(1, L"Ann");
    Activity(1, L"Art", {1});
    Activity(2, L"Bio", {1});
    Entry(2, At(2000, 1, 3, 8, 0), 60);
    m_data.m_arrKeys = {{1, 1, L"A"}, {2, 1, L"B"}};
    m_data.DeleteActivitiesWithoutEntries();
    EXPECT_EQ(ActivityIds(), std::vector<int>{2});
    ASSERT_EQ(m_data.m_arrKeys.size(), 1u);
    EXPECT_EQ(m_data.m_arrKeys[0].m_nActivity, 2);
}

// Standing in for someone or being the room of an entry does not save an entity here, although
// CanDeleteEntity would refuse it for the same reason. The references in entries, keys and default
// places are therefore cleared along with it.
TEST_F(StoreEdit, DeleteEntitiesWithoutActivitiesClearsWhatNamedThem) {
    Entity(1, L"Ann");
    Entity(2, L"Sub", kEntityTeacher);  // only stands in
    Entity(3, L"Hall", kEntityRoom);
    Activity(1, L"Art", {1});
    m_data.FindEntity(1)->m_nDefaultPlace = 3;
    CTimetableEntry& entry = Entry(1, At(2000, 1, 3, 8, 0), 60);
    entry.m_arrReplacements.push_back(CReplacement{2, 1, 0, 0, {}, {}});
    entry.m_arrRooms = {3};
    m_data.m_arrKeys = {{1, 2, L"K"}};
    m_data.DeleteEntitiesWithoutActivities();
    EXPECT_EQ(EntityIds(), std::vector<int>{1});
    EXPECT_TRUE(m_data.m_arrEntries[0].m_arrReplacements.empty());
    EXPECT_TRUE(m_data.m_arrEntries[0].m_arrRooms.empty());
    EXPECT_TRUE(m_data.m_arrKeys.empty());
    EXPECT_EQ(m_data.FindEntity(1)->m_nDefaultPlace, 0);
}

// Bob belongs only to Bio, which has no entry. As a member he could not be deleted, so he is first
// taken out of the activity, which itself remains without members. The hall stays because Art,
// which has an entry, uses it.
TEST_F(StoreEdit, DeleteEntitiesWithoutEntriesRemovesThemFromActivitiesFirst) {
    Entity(1, L"Ann");
    Entity(2, L"Bob");
    Entity(3, L"Hall", kEntityRoom);
    Activity(1, L"Art", {1, 3});
    Activity(2, L"Bio", {2}).m_arrPairs = {{3, 2}};
    Entry(1, At(2000, 1, 3, 8, 0), 60);
    m_data.DeleteEntitiesWithoutEntries();
    EXPECT_EQ(EntityIds(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(m_data.FindActivity(2)->m_arrMembers.empty());
    EXPECT_TRUE(m_data.FindActivity(2)->m_arrPairs.empty());
    EXPECT_TRUE(Called("refresh full"));
}

// All of them go with one plan check; an entity that only stands in, or sits only in activities
// without entries, goes too, and what named it forgets it.
TEST_F(StoreEdit, DeleteEntitiesWithoutEntriesChecksOnceForAll) {
    Entity(1, L"Ann");
    Entity(2, L"Bob");
    Entity(3, L"Cid");
    Entity(4, L"Hall", kEntityRoom);
    Entity(5, L"Lab", kEntityRoom);
    Activity(1, L"Art", {1}).m_arrRooms = {4};
    Activity(2, L"Bio", {2, 3}).m_arrRooms = {5};
    m_data.FindEntity(1)->m_nDefaultPlace = 5;
    CTimetableEntry& entry = Entry(1, At(2000, 1, 3, 8, 0), 60);
    // Cid stands in within an entry, but his only activity has none, so he is deleted and the
    // replacement goes with him.
    entry.m_arrReplacements.push_back(CReplacement{3, 1, 0, 0, {}, {}});
    // Counts the refreshes recorded so far, anew at each call, so the numbers below are running
    // totals.
    auto checks = [&] { return std::count(m_host.m_calls.begin(), m_host.m_calls.end(), "refresh full"); };
    m_data.DeleteEntitiesWithoutEntries();
    EXPECT_EQ(EntityIds(), (std::vector<int>{1, 4}));
    // Entities 2, 3 and 5 were deleted, yet only one refresh was sent.
    EXPECT_EQ(checks(), 1);
    EXPECT_TRUE(m_data.FindActivity(2)->m_arrMembers.empty());
    EXPECT_TRUE(m_data.FindActivity(2)->m_arrRooms.empty());
    EXPECT_TRUE(m_data.m_arrEntries[0].m_arrReplacements.empty());
    EXPECT_EQ(m_data.FindEntity(1)->m_nDefaultPlace, 0);
    // Nothing to delete: no check.
    m_data.DeleteEntitiesWithoutEntries();
    EXPECT_EQ(checks(), 1);
}

// Orders ----------------------------------------------------------------------------------------

TEST_F(StoreEdit, EntityOrderCountsStaffTypesAsOne) {
    // Type and name, with ids given by position. Types 1 and 2 are mixed and sorted by name as one
    // block: A (2), C (1), b (2). C stands before b because capitals sort ahead of small letters.
    const std::pair<int, const wchar_t*> records[] = {{4, L"A"}, {2, L"b"}, {1, L"C"}, {0, L"Z"}, {2, L"A"}};
    CEntityArray entities;
    int id = 1;
    for (const auto& r : records) {
        CEntity e;
        e.m_nId = id++;
        e.m_nType = r.first;
        e.m_strName = r.second;
        entities.push_back(e);
    }
    entities.StableSort(CompareEntities());
    std::vector<int> ids;
    for (const CEntity& e : entities) ids.push_back(e.m_nId);
    EXPECT_EQ(ids, (std::vector<int>{4, 5, 3, 2, 1}));  // Z; A C b (staff); A (room)
}

// Lists show names with numbers as people read them; the store keeps the order of its file.
TEST_F(StoreEdit, EntitiesAsReadPutNumbersInOrderAndLeaveTheStoreAlone) {
    int id = 1;
    // Sorted as plain text, 10a, 12e and 13z would come before 5a. The list for display compares
    // the numbers by value.
    for (const wchar_t* name : {L"13z", L"10a", L"5a", L"12e", L"9e", L"6a"}) Entity(id++, name, 0);
    Entity(id++, L"Room 12", kEntityRoom);
    Entity(id++, L"Room 9", kEntityRoom);
    Entity(id++, L"Zoe", kEntityOtherStaff);
    Entity(id++, L"Amir", kEntityTeacher);
    std::vector<std::wstring> listed;
    for (const CEntity& e : EntitiesAsRead(m_data)) listed.push_back(e.m_strName.str());
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"5a", L"6a", L"9e", L"10a", L"12e", L"13z", L"Amir", L"Zoe", L"Room 9",
                                                 L"Room 12"}));
    // 13z was entered first and must still be first in the store: the sorted list is separate from
    // the stored order.
    EXPECT_EQ(m_data.m_arrEntities.front().m_strName, CString(L"13z"));
}

// Activities without a group come first and those of a missing group last; in between, the group's
// name decides, then its id, then the activity's name. Groups 2 and 3 are both called Alpha:
// without the id their activities would mix as 2:a, 3:a, 2:c, 3:z.
TEST_F(StoreEdit, ActivityOrderIsStrictWithMissingAndNamesakeGroups) {
    Group(1, L"Beta");
    Group(2, L"Alpha");
    Group(3, L"Alpha");  // two groups of one name
    struct Rec {
        int group;
        const wchar_t* name;
    };
    // group 9 does not exist
    const Rec records[] = {{9, L"m"}, {1, L"b"}, {3, L"a"}, {0, L"z"}, {2, L"c"}, {9, L"a"}, {2, L"a"},
                           {0, L"a"}, {3, L"z"}, {1, L"a"}};
    int id = 1;
    // Gives each record the same empty level, so that a difference in level cannot decide the
    // order.
    for (const Rec& r : records) Activity(id++, r.name, {}, r.group).m_strLevel = L"";
    const CompareActivities less(m_data);
    // Irreflexive and transitive on every triple: the standard sort needs a strict weak order.
    const auto& all = m_data.m_arrActivities;
    for (const CActivity& a : all) {
        EXPECT_FALSE(less(a, a));
        for (const CActivity& b : all)
            for (const CActivity& c : all) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
                // Being equivalent, with neither less than the other, must be transitive too. If a
                // ties with b and b with c, but a does not tie with c, the result of a sort is
                // undefined.
                const bool ab = !less(a, b) && !less(b, a), bc = !less(b, c) && !less(c, b);
                if (ab && bc) {
                    EXPECT_TRUE(!less(a, c) && !less(c, a));
                }
            }
    }
    m_data.m_arrActivities.StableSort(less);
    // Done after the sort, so that the comparison still met group 9 as missing.
    m_data.m_arrGroups.clear();
    Group(1, L"Beta");
    Group(2, L"Alpha");
    Group(3, L"Alpha");
    Group(9, L"Missing");  // keeps the walk of the fixture sound
    std::vector<std::wstring> order;
    for (const CActivity& a : m_data.m_arrActivities)
        order.push_back(std::to_wstring(a.m_nGroup) + L":" + a.m_strName.str());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"0:a", L"0:z", L"2:a", L"2:c", L"3:a", L"3:z", L"1:a", L"1:b",
                                                L"9:a", L"9:m"}));
}

// Lookups and lists ---------------------------------------------------------------------------

TEST_F(StoreEdit, NameLookupsByType) {
    // One name in three types: each lookup must return the entity of its own type and pass over
    // the other two.
    Entity(1, L"Sam", kEntityClass);
    Entity(2, L"Sam", kEntityOtherStaff);
    Entity(3, L"Sam", kEntityRoom);
    Chimes(1, L"Bells");
    struct Case {
        const char* name;
        // The iterators are taken when the table is built, so no entity may be added or removed
        // before the loop has finished.
        CEntityArray::iterator found;
        int id;  // 0: the end
    };
    const Case cases[] = {
        {"room", m_data.FindKind4EntityByName(L"Sam"), 3},
        {"type 0", m_data.FindKind0EntityByName(L"Sam"), 1},
        {"staff", m_data.FindKind1Or2EntityByName(L"Sam"), 2},
        {"case matters", m_data.FindKind0EntityByName(L"sam"), 0},
        {"empty name", m_data.FindKind0EntityByName(L""), 0},
    };
    for (const Case& c : cases) {
        if (c.id == 0) {
            EXPECT_EQ(c.found, m_data.m_arrEntities.end()) << c.name;
        } else {
            EXPECT_EQ(c.found->m_nId, c.id) << c.name;
        }
    }
    EXPECT_EQ(m_data.FindChimeSetByName(L"Bells"), m_data.m_arrChimeSets.begin());
    EXPECT_EQ(m_data.FindChimeSetByName(L"bells"), m_data.m_arrChimeSets.end());
}

// The name is compared without regard to case and must match; the code then picks among the
// namesakes, also without regard to case. "y2" selects entity 2, an unknown code falls back to the
// last namesake, 3, and a known code with another name finds nothing.
TEST_F(StoreEdit, FindEntityIdByNameAndCode) {
    Entity(1, L"Sam").m_strCode = L"X1";
    Entity(2, L"sam").m_strCode = L"Y2";
    Entity(3, L"SAM").m_strCode = L"Z3";
    EXPECT_EQ(m_data.FindEntityIdByNameAndCode(L"Sam", L"y2"), 2);
    EXPECT_EQ(m_data.FindEntityIdByNameAndCode(L"Sam", L"none"), 3);  // the last by name
    EXPECT_EQ(m_data.FindEntityIdByNameAndCode(L"Pat", L"X1"), 0);
    Entity(4, L"").m_strCode = L"E4";
    EXPECT_EQ(m_data.FindEntityIdByNameAndCode(L"", L"E4"), 0);  // an empty name finds nothing
}

// The functions differ in what they do with the list passed in. CollectKind4Names and
// CollectChimeNames add to it, while the others called here replace its content, which is why
// names can be reused without clearing.
TEST_F(StoreEdit, NameLists) {
    Entity(1, L"Hall", kEntityRoom).m_arrAbsences.resize(2);
    Entity(2, L"hall", kEntityRoom);
    Entity(3, L"Tom", kEntityTeacher).m_strCompany = L"Acme";
    Entity(4, L"Tim", kEntityOtherStaff).m_strCompany = L"ACME";
    Entity(5, L"Ted", kEntityTeacher).m_strCompany = L"Gone";
    // Marked unavailable, so the company "Gone" is left out of the list. "School" is missing there
    // too, as its entity is not staff.
    m_data.FindEntity(5)->m_bUnavailable = 1;
    Entity(6, L"Ann", kEntityClass).m_strCompany = L"School";
    // Only the first of two absences is filled in. The empty category of the second is not listed,
    // but its empty fund is.
    m_data.FindEntity(1)->m_arrAbsences[0].m_strCategory = L"Ill";
    m_data.FindEntity(1)->m_arrAbsences[0].m_strFund = L"F1";
    Chimes(1, L"Bells");
    Chimes(2, L"Late");
    Activity(1, L"Art");
    Activity(2, L"ART");
    Activity(3, L"Bio");
    m_settings.GetWordList(WordList::Categories) = {L"Ill", L"Trip"};
    m_settings.GetWordList(WordList::Funders) = {L"F1", L"Board"};

    std::vector<CString> names = {L"HALL"};
    // The flag decides whether case matters. With FALSE, "HALL" already covers both rooms and
    // nothing is added; with TRUE, "Hall" and "hall" count as new names.
    m_data.CollectKind4Names(names, FALSE);
    EXPECT_EQ(names, std::vector<CString>{L"HALL"});
    m_data.CollectKind4Names(names, TRUE);
    EXPECT_EQ(names, (std::vector<CString>{L"HALL", L"Hall", L"hall"}));

    names = {L"Bells"};
    m_data.CollectChimeNames(names);
    EXPECT_EQ(names, (std::vector<CString>{L"Bells", L"Late"}));

    m_data.GetActivityNames(names);
    EXPECT_EQ(names, (std::vector<CString>{L"Art", L"Bio"}));

    m_data.CollectAbsenceCategories(names);
    EXPECT_EQ(names, (std::vector<CString>{L"Ill", L"Trip"}));

    m_data.CollectCompanies(names);
    EXPECT_EQ(names, std::vector<CString>{L"Acme"});

    // The second absence has no fund: the list holds one empty item.
    m_data.CollectFunds(names);
    EXPECT_EQ(names, (std::vector<CString>{L"F1", L"", L"Board"}));

    // The third argument is added at the end unless the list already has it in some spelling:
    // "TRIP" is covered by "Trip", "Leave" is new, and an empty text adds nothing.
    BuildAbsenceCategoryList(names, m_settings, L"TRIP");
    EXPECT_EQ(names, (std::vector<CString>{L"Ill", L"Trip"}));
    BuildAbsenceCategoryList(names, m_settings, L"Leave");
    EXPECT_EQ(names, (std::vector<CString>{L"Ill", L"Trip", L"Leave"}));
    BuildAbsenceCategoryList(names, m_settings, L"");
    EXPECT_EQ(names, (std::vector<CString>{L"Ill", L"Trip"}));
}

TEST_F(StoreEdit, EntityHasActivityLikeUsesTheLastListedWordInTheText) {
    Entity(1, L"Ann");
    Entity(2, L"Bob");
    Activity(1, L"Maths A", {1});
    Activity(2, L"Art", {2});
    // The empty word must be skipped. It is contained in any text, so "Physics" would otherwise
    // find a word and could match.
    m_settings.GetWordList(WordList::Activities) = {L"Art", L"", L"Maths"};
    struct Case {
        int entity;
        const wchar_t* text;
        bool expected;
    };
    // A listed word found in the text is looked for among the entity's activities; without one,
    // the text itself is used. "Art and Maths" contains two words and Maths decides, which gives
    // true for Ann with "Maths A" and false for Bob with "Art".
    const Case cases[] = {
        {1, L"Maths B", true},      // word Maths
        {1, L"Art and Maths", true},
        {2, L"Art and Maths", false},  // the last word found is Maths
        {2, L"Art class", true},
        {1, L"Maths A", true},
        {1, L"Physics", false},     // the text itself
        {9, L"Maths", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_data.EntityHasActivityLike(c.entity, c.text), c.expected) << CString(c.text).ToUtf8();
}

TEST_F(StoreEdit, CountReportFlags) {
    EXPECT_EQ(m_data.CountReportFlags(), CScheduleData::kReportSwitches);
    std::fill(std::begin(m_data.m_bReportSwitches), std::end(m_data.m_bReportSwitches), 0);
    // A value of 2 still counts as one: switches that are not zero are counted, their values are
    // not added up.
    m_data.m_bReportSwitches[3] = 2;
    EXPECT_EQ(m_data.CountReportFlags(), 1);
}

}  // namespace
