// Room lists, room roles and their priority, the room check and the room/participant pairs.
#include "rules_fixture.h"

#include <functional>

#include "model/plan_index.h"

namespace {

// Gives each test two classes, two teachers and three rooms, but no activities or entries. Tests
// keep the number AddEntry returns and fetch the entry through it each time.
class Rooms : public RulesFixture {
protected:
    void SetUp() override {
        AddEntity(1, kEntityClass);  // classes
        AddEntity(2, kEntityClass);
        AddEntity(3, kEntityTeacher);  // teachers
        AddEntity(4, kEntityTeacher);
        AddEntity(50, kEntityRoom);  // rooms
        AddEntity(51, kEntityRoom);
        AddEntity(52, kEntityRoom);
    }
    std::vector<int> RoomsOf(std::size_t entry) {
        // The 99 is there to be removed: GetRooms has to replace the contents of the list it is
        // given, not append to them.
        std::vector<int> rooms{99};
        Entry(entry).GetRooms(m_data, rooms);
        return rooms;
    }
};

// Describes one entry of activity 10 and the role a room must get in it. The own rooms and pairs
// belong to the entry, the others to its activity. Role 0 is no claim; among the rest a lower
// number is a stronger claim.
struct RoleCase {
    const char* name;
    std::vector<int> activityRooms, ownRooms;
    std::vector<CRoomPair> activityPairs, ownPairs;
    std::vector<int> members;
    int room;
    int role;
};

// Role 1 is a room in the entry's own list, 2 a paired room or the single room of a one-teacher
// activity, 3 a room the activity names without settling who uses it, and 4 the class's default
// place, which counts in the rows where no room is named.
const RoleCase kRoles[] = {
    {"own pair", {}, {}, {}, {{50, 3}}, {1, 3}, 50, 2},
    {"own room", {51}, {50}, {}, {}, {1, 3}, 50, 1},
    {"own rooms hide the activity's", {51}, {50}, {}, {}, {1, 3}, 51, 0},
    {"activity pair", {50, 51}, {}, {{51, 3}}, {}, {1, 3}, 51, 2},
    {"the one room of a one-teacher activity", {50}, {}, {}, {}, {1, 3}, 50, 2},
    {"one room, two teachers", {50}, {}, {}, {}, {1, 3, 4}, 50, 3},
    {"two rooms, one teacher", {50, 51}, {}, {}, {}, {1, 3}, 50, 3},
    {"not named while the activity has rooms", {50}, {}, {}, {}, {1, 3}, 51, 0},
    {"the class's default room", {}, {}, {}, {}, {1, 3}, 52, 4},
    {"not the default room", {}, {}, {}, {}, {1, 3}, 51, 0},
    {"two default rooms", {}, {}, {}, {}, {1, 2, 3}, 52, 0},
};

TEST_F(Rooms, RoleOfARoomInAnEntry) {
    // The classes have different default places. With class 1 alone room 52 gets role 4; with both
    // classes there is no single default, and 52 gets 0.
    Entity(1).m_nDefaultPlace = 52;
    Entity(2).m_nDefaultPlace = 51;
    for (const RoleCase& c : kRoles) {
        // Without clearing, activity 10 would stand in the store once for each row so far.
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        AddActivity(10, c.members, c.activityRooms).m_arrPairs = c.activityPairs;
        const std::size_t entry = AddEntry(10, 1, 9, 0, 60);
        Entry(entry).m_arrRooms = c.ownRooms;
        Entry(entry).m_arrPairs = c.ownPairs;
        EXPECT_EQ(Entry(entry).GetRoomRole(m_data, c.room), c.role) << c.name;
        // A location text on the activity overrides its rooms: the same entry now gives role 0,
        // however the room was claimed before.
        Activity(10).m_strLocation = L"Gym hall";
        EXPECT_EQ(Entry(entry).GetRoomRole(m_data, c.room), 0) << c.name;
    }
}

TEST_F(Rooms, ALocationTextPassesTheRoomCheck) {
    AddActivity(10, {1, 3}, {50}).m_strLocation = L"Outside";
    AddActivity(20, {2, 4}, {50});
    const std::size_t entry = AddEntry(10, 1, 9, 0, 60);
    const std::size_t other = AddEntry(20, 1, 9, 0, 60);
    EXPECT_EQ(Entry(entry).CheckRooms(m_data), 0);
    EXPECT_EQ(Entry(other).CheckRooms(m_data), 0);  // the room is not claimed by the located one
    Activity(10).m_strLocation.Empty();
    EXPECT_EQ(Entry(entry).CheckRooms(m_data), 2);  // both claim it with role 2: taken for both
}

TEST_F(Rooms, OwnRoomsOfOverlappingEntriesTieAndAreTakenForBoth) {
    AddActivity(10, {1, 3});
    AddActivity(20, {2, 4});
    // The first entry runs from 9:00 to 10:00 and the second from 9:30 to 10:30. The third begins
    // at the minute the first ends, which is no overlap.
    const std::size_t a = AddEntry(10, 1, 9, 0, 60);
    const std::size_t b = AddEntry(20, 1, 9, 30, 60);
    const std::size_t apart = AddEntry(20, 1, 10, 0, 60);  // touches a only
    Entry(a).m_arrRooms = {50};
    Entry(b).m_arrRooms = {50};
    Entry(apart).m_arrRooms = {51};
    for (std::size_t i : {a, b}) {
        EXPECT_EQ(Entry(i).GetRoomRole(m_data, 50), 1);
        // On a tie each entry keeps its priority, yet the room also counts as taken for each.
        // Priority and being free are separate questions.
        EXPECT_EQ(Entry(i).GetBestRoomRoleElsewhere(m_data, 50), 1);
        EXPECT_TRUE(Entry(i).HasRoomPriority(m_data, 50));
        EXPECT_TRUE(Entry(i).IsRoomTakenElsewhere(m_data, 50));
        EXPECT_TRUE(Entity(50).TakesPartIn(m_data, Entry(i)));
        EXPECT_FALSE(Entity(50).IsRoomFreeFor(m_data, Entry(i)));
    }
    // The value 5 lies past the weakest role and means that no overlapping entry claims the room.
    EXPECT_EQ(Entry(a).GetBestRoomRoleElsewhere(m_data, 51), 5);
    EXPECT_FALSE(Entry(a).IsRoomTakenElsewhere(m_data, 51));
    EXPECT_TRUE(Entity(51).IsRoomFreeFor(m_data, Entry(a)));
    EXPECT_EQ(Entry(a).CheckRooms(m_data), 2);
    EXPECT_EQ(Entry(apart).CheckRooms(m_data), 3);  // free, and own rooms

    // A linked entry claims nothing.
    Entry(b).m_bLinked = 1;
    EXPECT_EQ(Entry(a).GetBestRoomRoleElsewhere(m_data, 50), 5);
    EXPECT_FALSE(Entry(a).IsRoomTakenElsewhere(m_data, 50));
    EXPECT_EQ(Entry(b).CheckRooms(m_data), 0);
}

TEST_F(Rooms, DefaultRoomsApplyOnlyWhenTheyGiveOne) {
    Entity(1).m_nDefaultPlace = 50;
    Entity(2).m_nDefaultPlace = 51;
    AddActivity(10, {1, 2, 3});
    const std::size_t entry = AddEntry(10, 1, 9, 0, 60);
    // Classes 1 and 2 point to different rooms, so there is no single default: the list stays
    // empty and neither room gets a role.
    EXPECT_TRUE(RoomsOf(entry).empty());
    EXPECT_EQ(Entry(entry).GetRoomRole(m_data, 50), 0);
    EXPECT_EQ(Entry(entry).GetRoomRole(m_data, 51), 0);

    Activity(10).m_arrMembers = {1, 3};
    EXPECT_EQ(RoomsOf(entry), std::vector<int>{50});
    EXPECT_EQ(Entry(entry).GetRoomRole(m_data, 50), 4);

    // A default room that a stronger claim takes is not given.
    AddActivity(20, {4}, {50});
    // One teacher and one room make role 2, which beats the default claim of role 4, so room 50
    // vanishes from the first entry's list.
    const std::size_t other = AddEntry(20, 1, 9, 0, 60);
    EXPECT_TRUE(RoomsOf(entry).empty());
    // A claim through a default room does not take a room named in an activity's room list.
    EXPECT_EQ(Entry(other).GetRoomRole(m_data, 50), 2);
    // A second teacher turns role 2 into 3, which still beats the default claim of role 4 in the
    // checks below.
    Activity(20).m_arrMembers = {4, 3};
    EXPECT_EQ(Entry(other).GetRoomRole(m_data, 50), 3);
    Activity(10).m_arrMembers = {1};
    EXPECT_FALSE(Entry(other).IsRoomTakenElsewhere(m_data, 50));
    EXPECT_TRUE(Entry(other).HasRoomPriority(m_data, 50));
    EXPECT_FALSE(Entry(entry).HasRoomPriority(m_data, 50));
    EXPECT_TRUE(Entity(50).IsRoomFreeFor(m_data, Entry(other)));  // only roles 1 and 2 block
    EXPECT_FALSE(Entity(50).TakesPartIn(m_data, Entry(entry)));
    EXPECT_TRUE(Entity(50).TakesPartIn(m_data, Entry(other)));
}

TEST_F(Rooms, RoomListsByAssociationAndAvailability) {
    AddActivity(10, {1, 3, 4}, {50, 51, 2});  // 2 is no room and is left out
    const std::size_t entry = AddEntry(10, 1, 9, 0, 60);
    Entry(entry).m_arrRooms = {52};
    // The entry's own room is added to the activity's rooms here, although own rooms hide the
    // activity's when a role is asked for.
    EXPECT_EQ(RoomsOf(entry), (std::vector<int>{50, 51, 52}));

    std::vector<int> rooms;
    Entry(entry).GetRoomsByAssociation(m_data, rooms);
    EXPECT_EQ(rooms, (std::vector<int>{50, 51, 52}));  // no pairs: all
    // Once a pair exists, the list narrows to paired rooms: 51 stays, 50 and 52 drop out.
    Activity(10).m_arrPairs = {{51, 3}};
    Entry(entry).GetRoomsByAssociation(m_data, rooms);
    EXPECT_EQ(rooms, std::vector<int>{51});
    Entry(entry).m_arrPairs = {{52, 4}, {50, 3}};  // own pairs win
    // The own pairs name 52 and 50. The activity's pair with 51 no longer counts, or the result
    // would be 3.
    EXPECT_EQ(Entry(entry).CountRoomsByAssociation(m_data), 2);

    Entity(51).m_arrAbsences.push_back(Absence(1, 9, 0, 60));
    Entry(entry).GetAvailableRooms(m_data, rooms);
    EXPECT_EQ(rooms, (std::vector<int>{50, 52}));

    std::vector<int> participants;
    // For rooms the return value is 0 although the list receives two ids, so it cannot be read as
    // the number found.
    EXPECT_EQ(Entry(entry).GetParticipantsByType(m_data, participants, kEntityRoom), 0);
    EXPECT_EQ(participants, (std::vector<int>{50, 52}));
}

TEST_F(Rooms, CheckRoomsComparesFreeRoomsWithPresentStaff) {
    AddActivity(10, {1, 3, 4}, {50, 51});
    const std::size_t entry = AddEntry(10, 1, 9, 0, 60);
    EXPECT_EQ(Entry(entry).CheckRooms(m_data), 0);
    AddActivity(20, {2}, {51});
    const std::size_t other = AddEntry(20, 1, 9, 0, 60);
    EXPECT_EQ(Entry(entry).CheckRooms(m_data), 1);  // one free room, two teachers
    Entity(4).m_arrAbsences.push_back(Absence(1, 9, 0, 60));
    EXPECT_EQ(Entry(entry).CheckRooms(m_data), 0);
    // Staff are counted where the entry is now, not at its unmoved start.
    Entry(entry).m_dtUnmovedStart = GetUnplacedDate();
    EXPECT_EQ(Entry(entry).CheckRooms(m_data), 0);
    Entry(entry).m_dtUnmovedStart = At(1, 9, 0);
    // Moving the other entry to day 2 gives room 51 back, so there are two rooms again for the two
    // teachers.
    Entry(other).m_dtStart = At(2, 9, 0);
    Entity(4).m_arrAbsences.clear();
    EXPECT_EQ(Entry(entry).CheckRooms(m_data), 0);
    // No activity has the id 99, and the check then gives 2, not the 0 of an entry whose rooms
    // suffice.
    Entry(entry).m_nActivity = 99;
    EXPECT_EQ(Entry(entry).CheckRooms(m_data), 2);
}

TEST_F(Rooms, PairsOfRoomsAndParticipants) {
    AddActivity(10, {1, 3, 4}, {50});
    const std::size_t entry = AddEntry(10, 1, 9, 0, 60);
    Activity(10).m_arrPairs = {{50, 3}};
    Entry(entry).AssociateRoom(m_data, 50, 4);  // one room: nothing to choose
    EXPECT_TRUE(Entry(entry).m_arrPairs.empty());
    EXPECT_TRUE(Entry(entry).IsRoomAssociatedWith(m_data, 4));

    Entry(entry).m_arrRooms = {51};
    EXPECT_EQ(Entry(entry).CountRooms(m_data), 2);
    EXPECT_FALSE(Entry(entry).IsRoomAssociatedWith(m_data, 4));
    // The first own pair brings the activity's pairs along: {50, 3} is copied into the entry
    // before {51, 4} is added. Without the copy teacher 3 would lose room 50, since own pairs
    // replace the activity's.
    Entry(entry).AssociateRoom(m_data, 51, 4);
    EXPECT_EQ(Entry(entry).m_arrPairs, (std::vector<CRoomPair>{{50, 3}, {51, 4}}));
    // Teacher 3 had room 50. The new pair takes the place of the old one instead of standing
    // beside it.
    Entry(entry).AssociateRoom(m_data, 51, 3);
    EXPECT_EQ(Entry(entry).m_arrPairs, (std::vector<CRoomPair>{{51, 3}, {51, 4}}));
    Entry(entry).AssociateRoom(m_data, 51, 99);
    EXPECT_EQ(Entry(entry).m_arrPairs.size(), 2u);
    EXPECT_TRUE(Entry(entry).HasAssociation(m_data, 4, 51));
    EXPECT_FALSE(Entry(entry).HasAssociation(m_data, 4, 50));

    std::vector<int> occupants;
    Entry(entry).GetRoomOccupants(m_data, 51, occupants);
    EXPECT_EQ(occupants, (std::vector<int>{3, 4}));
    Entity(4).m_arrAbsences.push_back(Absence(1, 9, 0, 60));
    Entry(entry).GetRoomOccupants(m_data, 51, occupants);
    EXPECT_EQ(occupants, std::vector<int>{3});

    // Own rooms without an own pair.
    Entry(entry).m_arrRooms = {51, 52};
    // Room 52 is in the entry's list but in no pair. Dropping it returns true; a second call finds
    // nothing to remove and returns false.
    EXPECT_EQ(Entry(entry).CountRoomsWithoutPair(), 1);
    EXPECT_TRUE(Entry(entry).DropRoomsWithoutPair());
    EXPECT_EQ(Entry(entry).m_arrRooms, std::vector<int>{51});
    EXPECT_FALSE(Entry(entry).DropRoomsWithoutPair());
    Entry(entry).m_arrPairs.clear();
    Entry(entry).m_arrRooms = {51, 52};
    EXPECT_TRUE(Entry(entry).DropRoomsWithoutPair());
    EXPECT_TRUE(Entry(entry).m_arrRooms.empty());
}

TEST_F(Rooms, CountsOfDefaultRoomsAndAvailableStaff) {
    Entity(1).m_nDefaultPlace = 50;
    AddActivity(10, {1, 2, 3, 4});
    const std::size_t entry = AddEntry(10, 1, 9, 0, 60);
    Entry(entry).m_arrReplacements = {Replacement(2)};
    EXPECT_EQ(Entry(entry).CountDefaultRooms(m_data), 1);
    // Class 1 gives 50, and class 2 gives 51 once as member and once as replacement. Repeats are
    // counted, so two different rooms make 3.
    Entity(2).m_nDefaultPlace = 51;
    EXPECT_EQ(Entry(entry).CountDefaultRooms(m_data), 3);  // members, then replacements

    EXPECT_EQ(Entry(entry).CountAvailableStaff(m_data), 2);
    // The absence runs from 9:30 to 10:30 and the entry from 9:00 to 10:00. A partial overlap is
    // enough to leave the teacher out.
    Entity(4).m_arrAbsences.push_back(Absence(1, 9, 30, 60));
    EXPECT_EQ(Entry(entry).CountAvailableStaff(m_data), 1);
    Entry(entry).m_dtStart = At(1, 6, 0);  // before the window
    EXPECT_EQ(Entry(entry).CountAvailableStaff(m_data), 0);
}

// The staff who take part in an entry and are there, over edits that reach each way of taking
// part: counted with and without an index of the store, against the count over every entity.
TEST_F(Rooms, AvailableStaffOfAnEntryOverEveryWayOfTakingPart) {
    struct Case {
        const char* name;
        std::function<void(std::size_t entry)> edit;
        int staff;
    };
    const Case cases[] = {
        {"the activity's members", [](std::size_t) {}, 2},
        {"a stand-in the entry names", [this](std::size_t e) { Entry(e).m_arrReplacements = {Replacement(5)}; }, 3},
        {"a staff member in the entry's own list", [this](std::size_t e) { Entry(e).m_arrRooms = {6}; }, 3},
        {"a member named again as stand-in", [this](std::size_t e) { Entry(e).m_arrReplacements = {Replacement(3)}; }, 2},
        {"a class as stand-in", [this](std::size_t e) { Entry(e).m_arrReplacements = {Replacement(2)}; }, 2},
        {"an id of no entity", [this](std::size_t e) { Entry(e).m_arrReplacements = {Replacement(77)}; }, 2},
        {"an absent member", [this](std::size_t) { Entity(4).m_arrAbsences.push_back(Absence(1, 9, 30, 60)); }, 1},
        {"an absent stand-in",
         [this](std::size_t e) {
             Entry(e).m_arrReplacements = {Replacement(5)};
             Entity(5).m_arrAbsences.push_back(Absence(1, 8, 0, 240));
         },
         2},
        {"a member replaced out by a linked entry",
         [this](std::size_t) {
             // A linked entry of the same activity and time that names teacher 3 as replacement
             // takes 3 out of this entry, which leaves teacher 4.
             const std::size_t linked = AddEntry(10, 1, 9, 0, 60);
             Entry(linked).m_bLinked = 1;
             Entry(linked).m_arrReplacements = {Replacement(3)};
         },
         1},
        {"an entry out of the staff's window", [this](std::size_t e) { Entry(e).m_dtStart = At(1, 6, 0); }, 0},
        {"an entry of no activity", [this](std::size_t e) { Entry(e).m_nActivity = 99; }, 0},
    };
    for (const Case& c : cases) {
        // The edits change entities as well as entries, so the stores are emptied and SetUp runs
        // again for each case.
        m_data.m_arrEntities.clear();
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        SetUp();
        AddEntity(5, kEntityTeacher);
        AddEntity(6, kEntityOtherStaff);
        AddActivity(10, {1, 3, 4});
        // Teacher 5 belongs to a second activity at the same hour and must not be counted for the
        // first unless an edit names 5 there.
        AddActivity(20, {2, 5});
        const std::size_t entry = AddEntry(10, 1, 9, 0, 60);
        AddEntry(20, 1, 9, 0, 60);
        c.edit(entry);
        const CTimetableEntry& e = Entry(entry);
        // This count asks each entity by itself and adds the condition as 0 or 1, so it does not
        // depend on how CountAvailableStaff finds its candidates.
        int everyEntity = 0;
        for (const CEntity& entity : m_data.m_arrEntities)
            everyEntity += IsStaffEntityType(entity.m_nType) && entity.TakesPartIn(m_data, e) &&
                           entity.IsAvailable(m_data, e.m_dtStart, e.GetEndTime()) &&
                           !entity.IsAbsent(e.m_dtStart, e.GetEndTime());
        // The index is built after the edit, so that it is made from the changed lists and any
        // entry the edit added.
        const CPlanIndex index(m_data);
        EXPECT_EQ(e.CountAvailableStaff(m_data), c.staff) << c.name;
        EXPECT_EQ(e.CountAvailableStaff(m_data, &index), c.staff) << c.name;
        EXPECT_EQ(everyEntity, c.staff) << c.name;
    }
}

TEST_F(Rooms, RoomConflictOfAnActivity) {
    AddActivity(10, {1, 3});
    AddActivity(20, {2, 4}, {50});
    const std::size_t entry = AddEntry(10, 1, 9, 0, 60);
    // Activity 20 has no entry yet, so the 2 comes from its room list alone.
    EXPECT_EQ(Activity(20).GetRoomConflict(m_data, 50), 2);  // in its own list
    EXPECT_EQ(Activity(10).GetRoomConflict(m_data, 50), 0);  // no other entry at that time
    const std::size_t other = AddEntry(20, 1, 9, 0, 60);
    EXPECT_EQ(Activity(10).GetRoomConflict(m_data, 50), 2);  // role 2 there
    // A second teacher weakens the claim of activity 20 from role 2 to 3, and the conflict falls
    // from 2 to 1.
    Activity(20).m_arrMembers = {2, 4, 3};
    EXPECT_EQ(Activity(10).GetRoomConflict(m_data, 50), 1);  // only role 3 there
    Entry(other).m_bLinked = 1;
    EXPECT_EQ(Activity(10).GetRoomConflict(m_data, 50), 0);
    Entry(other).m_bLinked = 0;
    // The entry's own list gives role 1, which beats the role 3 of the other entry and leaves no
    // conflict.
    Entry(entry).m_arrRooms = {50};  // its own claim is stronger
    EXPECT_EQ(Activity(10).GetRoomConflict(m_data, 50), 0);
}

}  // namespace
