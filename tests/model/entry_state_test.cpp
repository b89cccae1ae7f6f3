// States of timetable entries and who takes part in them.

#include "model/participation_rules.h"
#include "rules_fixture.h"

namespace {

// Pins down, on small hand-built timetables, which state an entry reports, who takes part in it,
// and when two activities or entries clash. Each fixture's SetUp fills m_data with entities and
// activities; a test then adds entries, edits fields in place and asks again, so later checks
// build on the edits above them and their order matters. Members, replacements and groups are
// stored as ids that are resolved through m_data. Ids such as 77 and 88, and activity 99, resolve
// to nothing and fix the answers for dangling references.
class EntryState : public RulesFixture {
protected:
    void SetUp() override {
        AddEntity(1, kEntityClass);  // a class
        AddEntity(2, kEntityTeacher);  // a teacher
        AddEntity(3, kEntityClass);  // another class
        AddActivity(10, {1, 2});
        AddActivity(20, {3}, {}, 5);  // grouped
    }
};

// One row of input for GetState and the answer it must give. In the second row the stored 9 wins
// although the state-3 flag is set and a teacher stands in; the third row changes only the stored
// value to 0, and the flag's 3 comes out.
struct StateCase {
    const char* name;
    int stored;
    int activity;
    bool linked, state3, state6;
    int replacementEntity;  // 0 none
    int movedMinutes;
    // Picks the start date of the plan. Dated 3 January 2000 it is a week template, where even a
    // shift of 30 minutes leaves the stored 1; under the 2024 date a shift of 3 minutes already
    // gives 4.
    bool weekTemplate;
    int expected;
};

// In the order the tests rank: each case is paired with the case just below it that differs
// only in what the higher rule looks at.
const StateCase kStates[] = {
    {"linked beats 9", 9, 10, true, false, false, 0, 0, false, 7},
    {"9 beats a staff replacement", 9, 10, false, true, false, 2, 0, false, 9},
    {"state-3 flag", 0, 10, false, true, false, 2, 0, false, 3},
    {"staff replacement", 0, 10, false, false, true, 2, 0, false, 5},
    {"type-0 replacement is no staff", 0, 10, false, false, false, 3, 0, false, 0},
    {"state-6 flag", 0, 10, false, false, true, 0, 10, false, 6},
    {"missing activity", 1, 99, false, false, false, 0, 10, false, 3},
    {"moved 3 minutes in a dated plan", 1, 10, false, false, false, 0, 3, false, 4},
    {"moved 2 minutes is not moved", 1, 10, false, false, false, 0, 2, false, 1},
    {"moved in a week template is not moved", 1, 10, false, false, false, 0, 30, true, 1},
    {"grouped STATUS 1", 1, 20, false, false, false, 0, 0, false, 8},
    {"grouped STATUS 4", 4, 20, false, false, false, 0, 0, false, 4},
    {"grouped STATUS 0", 0, 20, false, false, false, 0, 0, false, 0},
    {"ungrouped STATUS 1", 1, 10, false, false, false, 0, 0, false, 1},
    {"STATUS out of range reads 2", 12, 10, false, false, false, 0, 0, false, 2},
    {"STATUS out of range, grouped", -3, 20, false, false, false, 0, 0, false, 8},
};

TEST_F(EntryState, GetStateRanksTheTestsInOrder) {
    for (const StateCase& c : kStates) {
        m_data.m_dtStartDate = c.weekTemplate ? COleDateTime(2000, 1, 3, 0, 0, 0) : COleDateTime(2024, 3, 4, 0, 0, 0);
        // Each case starts without entries, so one left by the case before, linked or with
        // replacements, cannot affect the answer.
        m_data.m_arrEntries.clear();
        const std::size_t i = AddEntry(c.activity, 1, 9, 0, 60);
        CTimetableEntry& entry = Entry(i);
        entry.m_nState = c.stored;
        entry.m_bLinked = c.linked;
        entry.m_bState3 = c.state3;
        entry.m_bState6 = c.state6;
        if (c.replacementEntity) entry.m_arrReplacements.push_back(Replacement(c.replacementEntity));
        // The shift comes after the entry was added at 09:00, so that its start differs from where
        // it was placed. Shifting by 0 minutes leaves the start as it is.
        entry.m_dtStart = entry.m_dtStart + Minutes(c.movedMinutes);
        // The const getter has to be asked first. The writable one may store a settled state, as
        // with 12, which becomes 2, and the const getter would then no longer be tested on the
        // value out of range.
        const CTimetableEntry& constEntry = entry;
        EXPECT_EQ(constEntry.GetState(m_data), c.expected) << c.name;
        EXPECT_EQ(entry.GetState(m_data), c.expected) << c.name;
    }
}

// Only the getter of a writable entry settles a stored state out of range; the answer is the same.
TEST_F(EntryState, AStoredStateOutOfRangeIsSettledByTheWritableGetter) {
    const std::size_t i = AddEntry(10, 1, 9, 0, 60);
    Entry(i).m_nState = 12;

    const CTimetableEntry& constEntry = Entry(i);
    EXPECT_EQ(constEntry.GetState(m_data), 2);
    EXPECT_EQ(Entry(i).m_nState, 12);

    EXPECT_EQ(Entry(i).GetState(m_data), 2);
    EXPECT_EQ(Entry(i).m_nState, 2);
}

// The flag gives the answer 3 before the stored value is needed, so the writable getter has no
// reason to replace the 12. A caller therefore cannot rely on GetState having brought m_nState
// into range.
TEST_F(EntryState, AStoredStateOutOfRangeStaysWhenAHigherRuleAnswers) {
    const std::size_t i = AddEntry(10, 1, 9, 0, 60);
    Entry(i).m_nState = 12;
    Entry(i).m_bState3 = 1;
    EXPECT_EQ(Entry(i).GetState(m_data), 3);
    EXPECT_EQ(Entry(i).m_nState, 12);
}

// The probe belongs to activity 10, which is outside group 5, and only lends its time span of
// 09:00 to 10:00. Activities 20 and 21 are the group, and their entries count when they overlap
// that span. With no such entry the answer is 8, the same value a grouped entry with stored 1
// gives.
TEST_F(EntryState, GroupStateAtTakesTheLowestOverlappingStateOfTheGroup) {
    CActivityGroup group;
    group.m_nId = 5;
    AddActivity(21, {1}, {}, 5);
    const std::size_t probe = AddEntry(10, 1, 9, 0, 60);
    EXPECT_EQ(GetGroupStateAt(m_data, Entry(probe), group), 8);  // nothing of the group there

    const std::size_t a = AddEntry(20, 1, 9, 30, 60);  // stored 0 in a group: 0
    Entry(a).m_nState = kStateTentative;                              // grouped 1 reads 8
    const std::size_t b = AddEntry(21, 1, 8, 0, 60);    // touches 09:00 only: not overlapping
    Entry(b).m_nState = kStateFixed;
    EXPECT_EQ(GetGroupStateAt(m_data, Entry(probe), group), 8);

    // Entry b now runs from 08:00 to 09:06 and reaches into the probe's hour. Its state joins the
    // 8 of entry a, and the answer drops to 0.
    Entry(b).m_tsLength = Minutes(66);  // 6 minutes shared
    EXPECT_EQ(GetGroupStateAt(m_data, Entry(probe), group), 0);

    // Entry b is unchanged and still overlaps, yet the answer goes from 0 to 3: a state of 3
    // within the group outweighs the 0 that decided just before.
    Entry(a).m_bState3 = 1;
    EXPECT_EQ(GetGroupStateAt(m_data, Entry(probe), group), 3);
}

// Participation --------------------------------------------------------------------------------

class Participation : public RulesFixture {
protected:
    // The members cover each way of taking part or dropping out: a class, a present teacher, an
    // assistant, an absent teacher and a dangling id. The absence of 6 runs from 08:00 to 12:00 on
    // day 1 and so covers the whole entry from 09:00 to 10:00. Entity 3 stays outside, so that it
    // can come in only through a replacement record.
    void SetUp() override {
        AddEntity(1, kEntityClass);     // class
        AddEntity(2, kEntityTeacher);     // teacher, member
        AddEntity(3, kEntityOtherStaff);     // second teacher, not a member
        AddEntity(4, kEntityRoom);     // room
        AddEntity(5, kEntityAssistant);     // type-3 staff
        AddEntity(6, kEntityTeacher);     // teacher who is absent
        AddActivity(10, {1, 2, 5, 6, 77}, {4});  // 77 names no entity
        m_entry = AddEntry(10, 1, 9, 0, 60);
        Entity(6).m_arrAbsences.push_back(Absence(1, 8, 0, 240));
    }
    // An index and not a reference, because tests add further entries and the array may move its
    // elements. Entry(m_entry) is looked up again after such an addition.
    std::size_t m_entry = 0;
};

// Three sources decide together: the members of the activity, the replacement records of the entry
// itself, and linked entries of the same activity that replace a member out. The last source means
// that an edit to one entry can change who takes part in another.
TEST_F(Participation, TakesPartInFollowsMembersReplacementsAndReplacedOut) {
    const CTimetableEntry& entry = Entry(m_entry);
    EXPECT_TRUE(Entity(2).TakesPartIn(m_data, entry));
    EXPECT_FALSE(Entity(3).TakesPartIn(m_data, entry));
    Entry(m_entry).m_arrReplacements.push_back(Replacement(3));
    EXPECT_TRUE(Entity(3).TakesPartIn(m_data, Entry(m_entry)));

    // A linked entry of another activity does not replace the member out; one of this activity does.
    AddActivity(11, {2});
    const std::size_t other = AddEntry(11, 1, 9, 0, 60);
    Entry(other).m_bLinked = 1;
    Entry(other).m_arrReplacements.push_back(Replacement(2));
    EXPECT_TRUE(Entity(2).TakesPartIn(m_data, Entry(m_entry)));
    const std::size_t linked = AddEntry(10, 1, 9, 0, 60);
    Entry(linked).m_bLinked = 1;
    Entry(linked).m_arrReplacements.push_back(Replacement(2, true));  // extending: not replaced out
    EXPECT_TRUE(Entity(2).TakesPartIn(m_data, Entry(m_entry)));
    // The linked entry now holds two records for teacher 2, an extending and a plain one. The
    // plain one is enough to take the teacher out of the first entry, and IsEntityPresent follows.
    Entry(linked).m_arrReplacements.push_back(Replacement(2));
    EXPECT_FALSE(Entity(2).TakesPartIn(m_data, Entry(m_entry)));
    EXPECT_FALSE(Entry(m_entry).IsEntityPresent(m_data, 2));

    // Entity 3 still stands in the entry's replacement records, but with an activity that does not
    // exist the records count for nothing.
    Entry(m_entry).m_nActivity = 99;
    EXPECT_FALSE(Entity(3).TakesPartIn(m_data, Entry(m_entry)));
}

// Being present needs both taking part and not being absent. Teacher 6 is a member and fails on
// the absence alone, while 3 fails until a replacement record brings it in.
TEST_F(Participation, IsEntityPresent) {
    const CTimetableEntry& entry = Entry(m_entry);
    EXPECT_TRUE(entry.IsEntityPresent(m_data, 2));
    EXPECT_FALSE(entry.IsEntityPresent(m_data, 6));   // absent
    EXPECT_FALSE(entry.IsEntityPresent(m_data, 3));   // not a member
    EXPECT_FALSE(entry.IsEntityPresent(m_data, 77));  // no entity
    Entry(m_entry).m_arrReplacements.push_back(Replacement(3));
    EXPECT_TRUE(Entry(m_entry).IsEntityPresent(m_data, 3));
}

// Staff are listed as members first, in member order, and then as replacements in record order.
// Class 1 is skipped in both parts and 77 resolves to nobody. Duplicates stay: 6 appears once as a
// member and once through its record.
TEST_F(Participation, StaffListsAndAvailableStaff) {
    Entry(m_entry).m_arrReplacements = {Replacement(3), Replacement(1), Replacement(6, true)};
    std::vector<int> staff;
    Entry(m_entry).GetStaff(m_data, staff);
    EXPECT_EQ(staff, (std::vector<int>{2, 5, 6, 3, 6}));

    // 6 is absent: dropped as a member, but kept through its extending record.
    Entry(m_entry).GetAvailableStaff(m_data, staff);
    // While the extending record exists, both places of 6 are kept despite the absence, so the
    // list equals that of GetStaff.
    EXPECT_EQ(staff, (std::vector<int>{2, 5, 6, 3, 6}));
    Entry(m_entry).m_arrReplacements = {Replacement(3), Replacement(6)};
    Entry(m_entry).GetAvailableStaff(m_data, staff);
    // A plain record does not lift the absence, so 6 goes from both places and only 3 remains of
    // the replacements.
    EXPECT_EQ(staff, (std::vector<int>{2, 5, 3}));

    // A linked entry lists no staff at all, even with replacement records of its own. The vector
    // still held three ids, so GetStaff has to empty it first.
    Entry(m_entry).m_bLinked = 1;
    Entry(m_entry).GetStaff(m_data, staff);
    EXPECT_TRUE(staff.empty());
}

TEST_F(Participation, ParticipantsByType) {
    Entry(m_entry).m_arrReplacements = {Replacement(3)};
    struct Case {
        int kind;
        std::vector<int> ids;
        // The return value leaves rooms out. For kParticipantsAll the list has six ids, room 4
        // first, but the count is 5; for kEntityRoom one id is listed and the count is 0. Do not
        // use it as the length of the list.
        int count;
    };
    // Absence plays no part here: teacher 6 is listed although absent during the entry. The staff
    // selection takes teachers and other staff but not assistant 5.
    const Case cases[] = {
        {kEntityClass, {1}, 1},
        {kEntityTeacher, {2, 6}, 2},
        {kEntityOtherStaff, {3}, 1},
        {kParticipantsStaff, {2, 6, 3}, 3},
        {kEntityAssistant, {5}, 1},
        {kEntityRoom, {4}, 0},  // the room comes from the room list, not from members
        {kParticipantsAll, {4, 1, 2, 5, 6, 3}, 5},
        {kEntityEquipment, {}, 0},
    };
    for (const Case& c : cases) {
        // Starts with a foreign id to show that the list is replaced and not appended to.
        std::vector<int> ids{99};
        EXPECT_EQ(Entry(m_entry).GetParticipantsByType(m_data, ids, c.kind), c.count) << c.kind;
        EXPECT_EQ(ids, c.ids) << c.kind;
    }
}

// AddEntity files an entity by its kind, rooms into m_arrRooms and others into m_arrMembers, and
// ignores duplicates, 0 and unknown ids. RemoveEntity also clears the pairs that name the entity,
// in the activity and in its entries.
TEST_F(Participation, MembershipEdits) {
    CActivity& activity = Activity(10);
    activity.AddEntity(m_data, 2);  // already there
    activity.AddEntity(m_data, 0);
    activity.AddEntity(m_data, 88);  // no entity
    AddEntity(7, kEntityRoom);
    AddEntity(8, kEntityTeacher);
    Activity(10).AddEntity(m_data, 7);
    Activity(10).AddEntity(m_data, 8);
    EXPECT_EQ(Activity(10).m_arrMembers, (std::vector<int>{1, 2, 5, 6, 77, 8}));
    EXPECT_EQ(Activity(10).m_arrRooms, (std::vector<int>{4, 7}));

    // A pair holds the room first and the participant second. Removing room 4 drops {4, 2} and {4,
    // 8} here and {4, 2} in the entry, which leaves {7, 2} and {7, 8}.
    Activity(10).m_arrPairs = {{4, 2}, {7, 2}, {4, 8}};
    Entry(m_entry).m_arrPairs = {{4, 2}, {7, 8}};
    Entry(m_entry).m_arrRooms = {4};
    Activity(10).RemoveEntity(m_data, 4);
    EXPECT_EQ(Activity(10).m_arrRooms, (std::vector<int>{7}));
    EXPECT_EQ(Activity(10).m_arrPairs, (std::vector<CRoomPair>{{7, 2}}));
    EXPECT_EQ(Entry(m_entry).m_arrPairs, (std::vector<CRoomPair>{{7, 8}}));
    EXPECT_EQ(Entry(m_entry).m_arrRooms, (std::vector<int>{4}));  // own rooms are not touched

    // This time the id matches the second half of a pair: {7, 8} goes from the entry, while {7, 2}
    // of the activity does not name 8.
    Activity(10).RemoveEntity(m_data, 8);
    EXPECT_EQ(Activity(10).m_arrMembers, (std::vector<int>{1, 2, 5, 6, 77}));
    EXPECT_TRUE(Entry(m_entry).m_arrPairs.empty());

    // Not a member: nothing else changes either.
    Activity(10).m_arrPairs = {{7, 3}};
    Activity(10).RemoveEntity(m_data, 3);
    EXPECT_EQ(Activity(10).m_arrPairs.size(), 1u);
}

// The main member is the class if there is one, otherwise the last member that exists, otherwise
// 0. Of the six ids counted below, 3, 2 and 6 are staff; assistant 5 is not counted and 77 is
// passed over.
TEST_F(Participation, MainMemberCountsAndMeetingCode) {
    EXPECT_EQ(Activity(10).GetMainMemberId(m_data), 1);
    Activity(10).m_arrMembers = {2, 5, 77};
    EXPECT_EQ(Activity(10).GetMainMemberId(m_data), 5);  // the last that exists
    Activity(10).m_arrMembers = {77};
    EXPECT_EQ(Activity(10).GetMainMemberId(m_data), 0);

    Activity(10).m_arrMembers = {1, 3, 2, 5, 6, 77};
    EXPECT_EQ(Activity(10).CountType0Members(m_data), 1);
    EXPECT_EQ(Activity(10).CountStaffMembers(m_data), 3);

    struct Case {
        double minutes;
        int code;
    };
    // Only lengths of 15, 30 and 10 minutes have a code, and others give 0. The second case is 14
    // minutes and 59.7 seconds: it must still read as 15, so the length is rounded and not cut off
    // to 14.
    for (const Case& c : {Case{15, 1}, Case{14 + 59.7 / 60, 1}, Case{30, 2}, Case{10, 3}, Case{45, 0}, Case{0, 0}}) {
        Activity(10).m_tsMeeting = Minutes(c.minutes);
        EXPECT_EQ(Activity(10).GetMeetingLengthCode(), c.code) << c.minutes;
    }
}

// The activity carries the same colours and hatch as the variables passed in, so in the first two
// calls a changed result can only come from a staff member. The variables are carried from one
// call to the next.
TEST_F(Participation, DrawColoursTakeTheActivityThenPresentStaff) {
    const COLORREF bgDefault = RGB(1, 1, 1), fgDefault = RGB(2, 2, 2);
    Activity(10).m_crBackground = bgDefault;
    Activity(10).m_crForeground = fgDefault;
    Activity(10).m_nHatch = 6;
    Activity(10).m_arrMembers = {1, 6};  // the only staff member is absent
    Entity(6).m_crBackground = RGB(200, 0, 0);
    COLORREF bg = bgDefault, fg = fgDefault;
    int hatch = 6;
    Entry(m_entry).GetDrawColours(m_data, bg, fg, hatch);
    EXPECT_EQ(bg, bgDefault);
    EXPECT_EQ(fg, fgDefault);

    // The absent 6 comes before 2 in the list, so the search has to pass over absent staff and go
    // on instead of stopping at the first.
    Activity(10).m_arrMembers = {1, 6, 2};
    Entity(2).m_crBackground = RGB(0, 200, 0);
    Entity(2).m_nHatch = 3;
    Entry(m_entry).GetDrawColours(m_data, bg, fg, hatch);
    EXPECT_EQ(bg, RGB(0, 200, 0));
    EXPECT_EQ(hatch, 3);

    Activity(10).m_crForeground = RGB(9, 9, 9);
    Entry(m_entry).GetDrawColours(m_data, bg, fg, hatch);
    EXPECT_EQ(fg, RGB(9, 9, 9));
}

// The activity's own colour comes first, then that of a teacher among the members, then the system
// window colour. Foreground and background are resolved apart: the background set here leaves the
// foreground at the system text colour.
TEST_F(Participation, ActivityColourFallsBackToStaff) {
    Activity(10).m_arrMembers = {1, 5, 2};
    Entity(5).m_crBackground = RGB(1, 2, 3);  // type 3 is not asked
    EXPECT_EQ(Activity(10).GetBackgroundColour(m_data), GetSysColor(COLOR_WINDOW));
    Entity(2).m_crBackground = RGB(4, 5, 6);
    EXPECT_EQ(Activity(10).GetBackgroundColour(m_data), RGB(4, 5, 6));
    Activity(10).m_crBackground = RGB(7, 8, 9);
    EXPECT_EQ(Activity(10).GetBackgroundColour(m_data), RGB(7, 8, 9));
    EXPECT_EQ(Activity(10).GetForegroundColour(m_data), GetSysColor(COLOR_WINDOWTEXT));
}

// The question applies to staff only. An unavailable teacher counts as having no activity even
// while a member of activity 10.
TEST_F(Participation, HasNoActivity) {
    EXPECT_FALSE(Entity(2).HasNoActivity(m_data));
    EXPECT_TRUE(Entity(3).HasNoActivity(m_data));
    EXPECT_FALSE(Entity(1).HasNoActivity(m_data));  // not staff
    Entity(2).m_bUnavailable = 1;
    EXPECT_TRUE(Entity(2).HasNoActivity(m_data));
}

// Clash predicates -----------------------------------------------------------------------------

class Clashes : public RulesFixture {
protected:
    // The third argument of AddEntity limits how many overlapping activities the entity can take
    // part in. Left out it is 1, and 0 means no limit.
    void SetUp() override {
        AddEntity(1, kEntityClass);     // class
        AddEntity(2, kEntityTeacher);     // teacher, OVERLAPS 1
        AddEntity(3, kEntityTeacher, 0);  // teacher without a limit
        AddEntity(4, kEntityClass);     // second class
    }
};

struct PairCase {
    const char* name;
    std::vector<int> a, b;
    int groupA, groupB;
    // share and shareParticipant ignore limits but excuse a class shared within one group; limited
    // ignores the group; clash and entriesClash respect both. With members {3, 1} twice in group
    // 5, teacher 3 makes share true and class 1 makes limited true, yet nothing clashes, as 3 has
    // no limit and the group excuses 1.
    bool clash, share, limited, entriesClash, shareParticipant;
};

const PairCase kPairs[] = {
    {"shared class, ungrouped", {1}, {1}, 0, 0, true, true, true, true, true},
    {"shared class, one group", {1}, {1}, 5, 5, false, false, true, false, false},
    {"shared class, two groups", {1}, {1}, 5, 6, true, true, true, true, true},
    {"shared teacher, one group", {1, 2}, {4, 2}, 5, 5, true, true, true, true, true},
    {"unlimited teacher", {3}, {3}, 0, 0, false, true, false, false, true},
    {"unlimited teacher, one group", {3, 1}, {3, 1}, 5, 5, false, true, true, false, true},
    {"nothing shared", {1, 2}, {4, 3}, 0, 0, false, false, false, false, false},
};

TEST_F(Clashes, ActivityAndEntryPredicatesTable) {
    for (const PairCase& c : kPairs) {
        // Ids 10 and 20 are defined anew for each row, so the activities and entries of the row
        // before must go first.
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        AddActivity(10, c.a, {}, c.groupA);
        AddActivity(20, c.b, {}, c.groupB);
        const std::size_t x = AddEntry(10, 1, 9, 0, 60);
        const std::size_t y = AddEntry(20, 1, 9, 0, 60);
        const CActivity& a = Activity(10);
        const CActivity& b = Activity(20);
        EXPECT_EQ(ActivitiesClash(m_data, a, b, Entry(x)), c.clash) << c.name;
        EXPECT_EQ(ActivitiesShareMember(m_data, a, b), c.share) << c.name;
        EXPECT_EQ(ActivitiesShareLimitedMember(m_data, a, b), c.limited) << c.name;
        EXPECT_EQ(EntriesClash(m_data, Entry(x), Entry(y)), c.entriesClash) << c.name;
        EXPECT_EQ(EntriesShareParticipant(m_data, Entry(x), Entry(y)), c.shareParticipant) << c.name;
        // An activity clashes with itself in every row, even where its only member has no limit or
        // the group would excuse a shared class.
        EXPECT_TRUE(ActivitiesClash(m_data, a, a, Entry(x))) << c.name;
    }
}

TEST_F(Clashes, AMemberWithALargerLimitClashesOnlyWhenItIsFull) {
    AddEntity(5, kEntityTeacher, 2);
    AddActivity(10, {1, 5});
    AddActivity(20, {4, 5});
    AddActivity(30, {5});
    // A probe of activity 10 that is not stored, as the stretch limit of an entry asks.
    CTimetableEntry probe(At(1, 9, 0), Minutes(60));
    probe.m_nActivity = 10;
    AddEntry(20, 1, 9, 0, 60);
    const std::size_t second = AddEntry(30, 2, 9, 0, 60);  // another day
    EXPECT_FALSE(ActivitiesClash(m_data, Activity(10), Activity(20), probe));
    // Moved to 09:30 on day 1, this entry overlaps the probe too. Teacher 5 is then taken by
    // activities 20 and 30, which uses up the limit of 2 and leaves no room for the probe.
    Entry(second).m_dtStart = At(1, 9, 30);
    EXPECT_TRUE(ActivitiesClash(m_data, Activity(10), Activity(20), probe));
}

// The durations of 180 minutes keep both activities unfilled while they have no entries. 94
// exceeds 90 by only 4 minutes, so 90 stays; 120 exceeds it by 30 and is taken. The 300 minutes
// belong to group 6 and are not considered.
TEST_F(Clashes, MaxMeetingLengthOfAGroupSkipsFilledActivities) {
    CActivityGroup group;
    group.m_nId = 5;
    EXPECT_EQ(group.GetMaxMeetingLength(m_data).m_span, 0.0);
    CActivity& a = AddActivity(10, {1}, {}, 5);
    a.m_tsMeeting = Minutes(90);
    a.m_tsDuration = Minutes(180);
    CActivity& b = AddActivity(20, {4}, {}, 5);
    b.m_tsMeeting = Minutes(94);  // not longer by more than 5 minutes
    b.m_tsDuration = Minutes(180);
    AddActivity(30, {4}, {}, 6).m_tsMeeting = Minutes(300);
    EXPECT_EQ(WholeMinutes(group.GetMaxMeetingLength(m_data).m_span), 90);
    Activity(20).m_tsMeeting = Minutes(120);
    EXPECT_EQ(WholeMinutes(group.GetMaxMeetingLength(m_data).m_span), 120);
    AddEntry(20, 1, 9, 0, 180);  // activity 20 is now time-filled
    EXPECT_EQ(WholeMinutes(group.GetMaxMeetingLength(m_data).m_span), 90);
}

TEST_F(Clashes, EntriesClashAndShareParticipantEdges) {
    AddActivity(10, {1});
    AddActivity(20, {4});
    const std::size_t x = AddEntry(10, 1, 9, 0, 60);
    const std::size_t y = AddEntry(20, 1, 9, 0, 60);
    const std::size_t z = AddEntry(10, 2, 9, 0, 60);
    // The two entries lie on different days and still clash, so EntriesClash does not compare
    // times. A caller that cares about overlap has to test it separately.
    EXPECT_TRUE(EntriesClash(m_data, Entry(x), Entry(z)));  // same activity
    Entry(z).m_bLinked = 1;
    EXPECT_FALSE(EntriesClash(m_data, Entry(x), Entry(z)));

    EXPECT_FALSE(EntriesShareParticipant(m_data, Entry(x), Entry(y)));
    Entry(y).m_arrReplacements.push_back(Replacement(1));
    EXPECT_TRUE(EntriesShareParticipant(m_data, Entry(x), Entry(y)));

    // Replacement records in common.
    EXPECT_FALSE(EntriesShareReplacement(Entry(x), Entry(y)));
    Entry(x).m_arrReplacements.push_back(Replacement(2));
    EXPECT_FALSE(EntriesShareReplacement(Entry(x), Entry(y)));
    // Only the records of the two entries are compared, not their members, and an extending record
    // counts like a plain one.
    Entry(x).m_arrReplacements.push_back(Replacement(1, true));
    EXPECT_TRUE(EntriesShareReplacement(Entry(x), Entry(y)));

    Entry(y).m_nActivity = 99;
    EXPECT_FALSE(EntriesShareParticipant(m_data, Entry(x), Entry(y)));
}

// Ids 1 and 2 are members of both activities of group 5 but are listed once, and 77 is left out.
// The 42 put in beforehand shows that the list is replaced.
TEST_F(Clashes, GroupsAndCommonChimeSets) {
    AddActivity(10, {1, 2}, {}, 5).m_nChimeSet = 7;
    AddActivity(11, {2, 3, 77, 1}, {}, 5);  // 77 names no entity
    AddActivity(12, {4}, {}, 6);
    CActivityGroup group;
    group.m_nId = 5;
    std::vector<int> members{42};
    group.GetMembers(m_data, members);
    EXPECT_EQ(members, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(group.HasEntity(m_data, 3));
    EXPECT_FALSE(group.HasEntity(m_data, 4));
    EXPECT_FALSE(group.HasEntity(m_data, 0));

    EXPECT_EQ(group.GetCommonChimeSetId(m_data), 7);  // 11 has none and is passed over
    // A derived chime set counts like one set directly. 7 and 8 disagree, and disagreement is
    // reported as 0, the same value as for no chime set.
    Activity(11).m_nDerivedChimeSet = 8;
    EXPECT_EQ(group.GetCommonChimeSetId(m_data), 0);
    Activity(11).m_nDerivedChimeSet = 7;
    EXPECT_EQ(group.GetCommonChimeSetId(m_data), 7);

    // The entities' own chime sets, else the default; only type 0 counts.
    m_data.m_nDefaultChimeSet = 9;
    CChimeSet a, b;
    a.m_nId = 9;
    b.m_nId = 7;
    m_data.m_arrChimeSets.push_back(a);
    m_data.m_arrChimeSets.push_back(b);
    EXPECT_EQ(GetCommonChimeSetId(m_data, {1, 4, 2}), 9);
    // The default is filled in for each class before comparing: class 1 has no set of its own and
    // counts as 9, which differs from 7. Teachers alone give 0 and not the default.
    Entity(4).m_nChimeSet = 7;
    EXPECT_EQ(GetCommonChimeSetId(m_data, {1, 4}), 0);
    EXPECT_EQ(GetCommonChimeSetId(m_data, {2, 3}), 0);
    EXPECT_EQ(GetCommonChimeSetId(m_data, {4, 2}), 7);
}

TEST(EntryOrders, ByActivityAndByNameIgnoringCase) {
    CTimetableEntry x, y;
    x.m_nActivity = 1;
    y.m_nActivity = 2;
    EXPECT_TRUE(LessEntryByActivity(x, y));
    EXPECT_FALSE(LessEntryByActivity(y, x));
    struct Named {
        CString m_strName;
    };
    // The comparison needs nothing of the record but m_strName, so a local type will do. Names
    // that differ only in case are not less than each other, which a sort requires of equal names.
    EXPECT_TRUE(LessRecordByNameNoCase(Named{L"apple"}, Named{L"Banana"}));
    EXPECT_FALSE(LessRecordByNameNoCase(Named{L"APPLE"}, Named{L"apple"}));
}

}  // namespace
