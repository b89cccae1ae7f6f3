/*
 * Checks how the plan data adds, finds, moves, cuts and removes timetable entries, and what
 * becomes of replacements and absences when entries or the plan's start date change. The fixture
 * gives every test a fresh plan; a test adds what it needs, calls the operations on m_data and
 * compares the stored collections, often as text such as "08:00-09:00". Many tests run a table of
 * cases and clear the entries at the start of a round, while entities and activities stay from
 * round to round. Expected lists follow collection order, so an operation that stores its results
 * in another order fails here. Calls to the host are recorded and compared where an operation has
 * to announce its change.
 */
#include <gtest/gtest.h>

#include <string>

#include "document_text.h"
#include "edit_fixture.h"
#include "model/plan_index.h"
#include "model/time_values.h"

namespace {

// A plan of one person and one activity; a week template from 3 January 2000 unless a test
// makes it dated.
class EntryOps : public EditFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the lines below write into the plan it holds.
        EditFixture::SetUp();
        // Start date and first weekday are the same day here. MakeDated changes the start date
        // alone, and that difference is what the dated tests build on.
        m_data.m_dtStartDate = At(2000, 1, 3, 0, 0);
        m_data.m_dtFirstWeekday = At(2000, 1, 3, 0, 0);
        Entity(1, L"Ann");
        Activity(1, L"Art", {1});
    }
    // Entries already in the plan keep their dates, so tests that need lessons in September 2024
    // add them with such dates themselves.
    void MakeDated() { m_data.m_dtStartDate = At(2024, 9, 2, 0, 0); }

    // "hh:mm-hh:mm" of every entry in collection order.
    std::vector<std::string> Times() const {
        // The day is left out of the text, so two entries at the same hour on different days look
        // alike. Tests in which the day matters compare m_dtStart instead.
        std::vector<std::string> list;
        for (const CTimetableEntry& e : m_data.m_arrEntries)
            list.push_back((e.m_dtStart.Format(L"%H:%M") + L"-" + e.GetEndTime().Format(L"%H:%M")).ToUtf8());
        return list;
    }
};

// The day is the first one of the week template, so these times lie inside the plan as SetUp
// leaves it.
COleDateTime Mon(int hour, int minute) { return At(2000, 1, 3, hour, minute); }

// Single entries --------------------------------------------------------------------------------

TEST_F(EntryOps, AddEntryMarksEntriesOfADatedPlanAsChanges) {
    // The same value is added twice, first to the template and then to the dated plan, so the
    // different stored results come from the plan and not from the entry given.
    CTimetableEntry entry(At(2024, 9, 2, 8, 0), Minutes(60));
    entry.m_nActivity = 1;
    entry.m_nState = kStateFixed;
    m_data.AddEntry(entry, FALSE);
    EXPECT_EQ(m_data.m_arrEntries.back().m_nState, 0);  // week template: unchanged
    EXPECT_TRUE(m_host.m_calls.empty());

    MakeDated();
    m_data.AddEntry(entry, TRUE);
    // In the dated plan the new lesson gets state 4, and its original time becomes the unplaced
    // date: it is a change that has no earlier place in the plan.
    EXPECT_EQ(m_data.m_arrEntries.back().m_nState, 4);
    EXPECT_EQ(m_data.m_arrEntries.back().m_dtUnmovedStart, GetUnplacedDate());
    // The second argument goes with the announcement: the call with FALSE left the host's list
    // empty, the one with TRUE adds exactly one broadcast.
    EXPECT_EQ(m_host.m_calls, std::vector<std::string>{"broadcast 1"});
}

TEST_F(EntryOps, UpdateEntryCases) {
    struct Case {
        const char* name;
        COleDateTime start;
        int minutes;
        int state;
        const wchar_t* remark;
        int result;
        int storedState;
        const wchar_t* storedRemark;
    };
    // The stored entry is 08:00 for 60 minutes. A start of 08:02 counts as unmoved and 08:03 as
    // moved, while a single extra minute of length is already a change. An empty remark leaves the
    // old one, and state 4 leaves the stored state.
    const Case cases[] = {
        {"nothing moved", Mon(8, 2), 60, 1, L"", 0, 1, L"old"},
        {"moved", Mon(8, 3), 60, 0, L"new", 1, 0, L"new"},
        {"longer", Mon(8, 0), 61, 2, L"", 1, 2, L"old"},
        {"state 4 keeps the stored one", Mon(9, 0), 60, 4, L"", 1, 9, L"old"},
    };
    for (const Case& c : cases) {
        m_data.m_arrEntries.clear();
        // The reference is taken anew in every round, because clearing the collection ends the
        // life of the element the last one referred to.
        CTimetableEntry& entry = Entry(1, Mon(8, 0), 60);
        entry.m_nState = kStateRemark;
        entry.m_strRemark = L"old";
        EXPECT_EQ(m_data.UpdateEntry(&entry, 1, c.start, Minutes(c.minutes), c.state, c.remark), c.result) << c.name;
        // The new start is stored even when the result is 0: in the first case the entry ends up
        // at 08:02 although it counts as not moved.
        EXPECT_EQ(entry.m_dtStart, c.start) << c.name;
        EXPECT_EQ(entry.m_nState, c.storedState) << c.name;
        EXPECT_EQ(entry.m_strRemark, CString(c.storedRemark)) << c.name;
    }
    // An equal copy is not the stored element. UpdateEntry works on members of the collection, so
    // the copy and the null pointer both give 0, and the stored entry keeps the 09:00 of the last
    // case.
    CTimetableEntry outside = m_data.m_arrEntries[0];
    EXPECT_EQ(m_data.UpdateEntry(&outside, 1, Mon(12, 0), Minutes(60), 0, L""), 0);
    EXPECT_EQ(m_data.UpdateEntry(nullptr, 1, Mon(12, 0), Minutes(60), 0, L""), 0);
    EXPECT_EQ(m_data.m_arrEntries[0].m_dtStart, Mon(9, 0));
}

TEST_F(EntryOps, EntriesByValueAreFoundByActivityStartAndLength) {
    Activity(2, L"Bio", {1});
    Entry(1, Mon(8, 0), 60).m_strRemark = L"a";
    Entry(2, Mon(8, 0), 60).m_strRemark = L"b";
    Entry(1, Mon(8, 0), 45).m_strRemark = L"c";
    Entry(1, Mon(8, 0), 60).m_strRemark = L"d";
    // Of the four entries, "a" and "d" match this value in activity, start and length; "b" differs
    // in the activity and "c" in the length.
    CTimetableEntry given(Mon(8, 0), Minutes(60));
    given.m_nActivity = 1;

    CTimetableEntry nearly = given;
    nearly.m_dtStart = Mon(8, 1);  // within 3 minutes, but not the same value
    m_data.RemoveEntry(nearly);
    EXPECT_EQ(m_data.m_arrEntries.size(), 4u);

    // One call removes one entry, the first match in collection order. The equal entry "d" stays.
    m_data.RemoveEntry(given);
    std::vector<std::string> remarks;
    for (const CTimetableEntry& e : m_data.m_arrEntries) remarks.push_back(e.m_strRemark.ToUtf8());
    EXPECT_EQ(remarks, (std::vector<std::string>{"b", "c", "d"}));
    // Length plays no part in this lookup: "c" with its 45 minutes is found because it now comes
    // before "d". The start has to be exact, so 08:01 finds nothing.
    EXPECT_EQ(m_data.FindEntryAt(1, Mon(8, 0))->m_strRemark, CString(L"c"));
    EXPECT_EQ(m_data.FindEntryAt(1, Mon(8, 1)), m_data.m_arrEntries.end());
}

TEST_F(EntryOps, SameDateRuleForStatuses) {
    // Activity and length are equal in all the values below, which leaves the status of the start
    // as the only thing that can decide a match.
    CTimetableEntry nullStart(Mon(8, 0), Minutes(60));
    nullStart.m_nActivity = 1;
    nullStart.m_dtStart.SetStatus(COleDateTime::null);
    CTimetableEntry invalidStart = nullStart;
    invalidStart.m_dtStart.SetStatus(COleDateTime::invalid);
    m_data.m_arrEntries.push_back(nullStart);
    m_data.m_arrEntries.push_back(invalidStart);

    CTimetableEntry otherNull = nullStart;
    otherNull.m_dtStart.m_dt = 5.0;  // two null values are the same whatever their numbers
    m_data.RemoveEntry(otherNull);
    ASSERT_EQ(m_data.m_arrEntries.size(), 1u);
    m_data.RemoveEntry(invalidStart);  // two invalid values never are
    EXPECT_EQ(m_data.m_arrEntries.size(), 1u);
}

TEST_F(EntryOps, RemovalsByEntityActivityAndAddress) {
    Entity(2, L"Bob");
    Activity(2, L"Bio", {1});
    // The reference is used before the next entry is added, as growing the collection may move its
    // elements. Later lines go through the index for the same reason.
    CTimetableEntry& first = Entry(1, Mon(8, 0), 60);
    // Both records name entity 2, but just one of them has m_bExtending set, so the two removals
    // below can be told apart.
    first.m_arrReplacements = {CReplacement{2, 1, 0, 0, {}, {}}, CReplacement{2, 0, 0, 1, {}, {}}};
    Entry(2, Mon(9, 0), 60);
    Entry(1, Mon(10, 0), 60);

    // Removing an entity from a single entry spares its extending record, which is why one of the
    // two is left.
    m_data.RemoveEntityFromEntry(2, m_data.m_arrEntries[0]);
    ASSERT_EQ(m_data.m_arrEntries[0].m_arrReplacements.size(), 1u);
    EXPECT_EQ(m_data.m_arrEntries[0].m_arrReplacements[0].m_bExtending, 1);
    EXPECT_TRUE(m_data.HasReplacements());
    // The removal over the whole plan takes the extending record as well.
    m_data.RemoveEntityReplacements({2});
    EXPECT_FALSE(m_data.HasReplacements());

    // The copy has the same values as a stored entry but another address. These two methods
    // compare addresses, unlike RemoveEntry, so nothing is removed or found.
    CTimetableEntry copy = m_data.m_arrEntries[1];
    m_data.RemoveEntryByPointer(&copy);  // not an element
    EXPECT_EQ(m_data.m_arrEntries.size(), 3u);
    EXPECT_EQ(m_data.FindEntryByPointer(&copy), m_data.m_arrEntries.end());
    EXPECT_EQ(m_data.FindEntryByPointer(&m_data.m_arrEntries[1]), m_data.m_arrEntries.begin() + 1);
    m_data.RemoveEntryByPointer(&m_data.m_arrEntries[1]);
    EXPECT_EQ(Times(), (std::vector<std::string>{"08:00-09:00", "10:00-11:00"}));

    m_data.RemoveActivityEntries(1);
    EXPECT_TRUE(m_data.m_arrEntries.empty());
}

TEST_F(EntryOps, OverlapLookupsNeedMoreThanFiveMinutes) {
    Entry(1, Mon(8, 0), 60);
    struct Case {
        int activity;
        COleDateTime start;
        int minutes;
        bool found;
    };
    // The stored lesson runs from 08:00 to 09:00. A start at 08:54 shares six minutes and counts;
    // 07:00 for 66 minutes ends at 08:06 and shares six as well. The last case covers the same
    // hour but belongs to another activity.
    const Case cases[] = {
        {1, Mon(8, 55), 60, false},  // five minutes shared
        {1, Mon(8, 54), 60, true},
        {1, Mon(7, 0), 66, true},
        {2, Mon(8, 0), 60, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_data.ActivityHasOverlappingEntry(c.activity, c.start, Minutes(c.minutes)), c.found)
            << c.start.Format(L"%H:%M").ToUtf8();
        // This lookup takes an end where the one above takes a length. Both have to agree, as they
        // apply the same five-minute rule.
        EXPECT_EQ(m_data.FindOverlappingEntry(c.activity, c.start, c.start + Minutes(c.minutes)) !=
                      m_data.m_arrEntries.end(),
                  c.found);
    }
}

// Intervals and blocks ------------------------------------------------------------------------

TEST_F(EntryOps, ClearActivityIntervalCases) {
    struct Case {
        const char* name;
        COleDateTime start;
        int minutes;
        std::vector<std::string> after;
    };
    // Lessons stand at 08:00-12:00 and 13:00-14:00. Cutting 09:00-10:00 shortens the first to
    // 08:00-09:00 and appends the rest, 10:00-12:00, behind the other lesson, hence the order. In
    // the fourth case 08:02 plus 238 minutes is 12:00, and the two minutes left at the front do
    // not survive as an entry. Removing a whole entry does not end the walk, as the fifth case
    // shows.
    const Case cases[] = {
        {"middle splits", Mon(9, 0), 60, {"08:00-09:00", "13:00-14:00", "10:00-12:00"}},
        {"beginning", Mon(7, 0), 120, {"09:00-12:00", "13:00-14:00"}},
        {"end", Mon(11, 0), 120, {"08:00-11:00", "13:00-14:00"}},
        {"whole entry, edge within 3 minutes", Mon(8, 2), 238, {"13:00-14:00"}},
        {"both entries inside", Mon(8, 0), 360, {}},
        {"nothing there", Mon(15, 0), 60, {"08:00-12:00", "13:00-14:00"}},
        // The first cut ends the walk: the second entry is left although it overlaps.
        {"stops after the first cut", Mon(11, 0), 150, {"08:00-11:00", "13:00-14:00"}},
    };
    for (const Case& c : cases) {
        m_data.m_arrEntries.clear();
        CTimetableEntry& entry = Entry(1, Mon(8, 0), 240);
        entry.m_nState = kStateTentative;
        entry.m_bState6 = 1;
        Entry(1, Mon(13, 0), 60);
        m_data.ClearActivityInterval(1, c.start, Minutes(c.minutes));
        EXPECT_EQ(Times(), c.after) << c.name;
    }
}

TEST_F(EntryOps, ClearActivityIntervalRestShowsTheStateOfTheCutEntry) {
    // The split-off rest starts unmoved at its own start and shows the state the cut entry
    // showed: a moved entry of a dated plan stays moved.
    MakeDated();
    const COleDateTime day = At(2024, 9, 2, 0, 0);
    // The hour is turned into a fraction of a day, the unit of the time span: 6 hours would be
    // 0.25.
    auto at = [&](int hour) { return day + COleDateTimeSpan(hour / 24.0); };
    struct Case {
        const char* name;
        int storedState;
        int flag6;
        bool moved;
        int shown;
    };
    // Three sources of the shown state: the flag wins over the stored 1 and shows 6; without it
    // the stored 1 shows; and a lesson at 08:00 whose original time is 07:00 shows 4 although 2 is
    // stored.
    const Case cases[] = {
        {"state-6 flag", 1, 1, false, 6},
        {"stored state", 1, 0, false, 1},
        {"moved in a dated plan", 2, 0, true, 4},
    };
    for (const Case& c : cases) {
        m_data.m_arrEntries.clear();
        CTimetableEntry& entry = Entry(1, at(8), 240);
        entry.m_nState = c.storedState;
        entry.m_bState6 = c.flag6;
        if (c.moved) entry.m_dtUnmovedStart = at(7);
        // Confirms the starting point, so that a later mismatch is due to the cut and not to how
        // the case was set up.
        ASSERT_EQ(entry.GetState(m_data), c.shown) << c.name;
        m_data.ClearActivityInterval(1, at(9), Minutes(60));
        // Cutting 09:00-10:00 out of 08:00-12:00 has to leave two entries, and the lines below
        // read the second one by index.
        ASSERT_EQ(m_data.m_arrEntries.size(), 2u) << c.name;
        const CTimetableEntry& rest = m_data.m_arrEntries[1];
        EXPECT_EQ(rest.m_dtStart, at(10)) << c.name;
        // The rest does not inherit the original time of 07:00. Its start and original time are
        // equal, so the 4 expected in the moved case cannot come from comparing them and has to be
        // carried over by the cut.
        EXPECT_EQ(rest.m_dtUnmovedStart, at(10)) << c.name;
        EXPECT_EQ(rest.GetState(m_data), c.shown) << c.name;
        EXPECT_EQ(m_data.m_arrEntries[0].GetState(m_data), c.shown) << c.name;
    }
}

TEST_F(EntryOps, MoveGroupEntriesCases) {
    Group(1, L"G");
    // Entries know only their activity; the activity's group number is what ties them to the block
    // being moved.
    m_data.FindActivity(1)->m_nGroup = 1;
    Activity(2, L"Other", {1});
    struct Case {
        const char* name;
        int entryStart;  // minutes after 08:00
        int entryLength;
        COleDateTime newStart;
        int newLength;
        const char* after;
        int result;
    };
    // The old block is 08:00-10:00. An entry inside it keeps its distance from the block's start:
    // 08:30 becomes 09:30 when the block goes to 09:00. An entry that ended with the block follows
    // the new end, so 09:00-10:00 grows to 11:00 when the block lasts 180 minutes. In the last
    // case the new end is 09:00, before the entry's start at 09:30, so it is left alone and the
    // result is 0.
    const Case cases[] = {
        {"moved within the block", 30, 60, Mon(9, 0), 120, "09:30-10:30", 1},
        {"ends with the block, block longer", 60, 60, Mon(8, 0), 180, "09:00-11:00", 1},
        {"ends with the block, block shorter", 0, 120, Mon(8, 0), 60, "08:00-09:00", 1},
        {"same place", 0, 60, Mon(8, 0), 120, "08:00-09:00", 0},
        {"would start past the new end", 90, 30, Mon(8, 0), 60, "09:30-10:00", 0},
    };
    for (const Case& c : cases) {
        m_data.m_arrEntries.clear();
        Entry(1, Mon(8, 0) + Minutes(c.entryStart), c.entryLength);
        // This lesson lies within the old block too, so only its activity can keep it from being
        // moved or resized.
        Entry(2, Mon(8, 0), 60);  // not of the group
        EXPECT_EQ(m_data.MoveGroupEntries(1, Mon(8, 0), Mon(10, 0), c.newStart, Minutes(c.newLength)), c.result)
            << c.name;
        EXPECT_EQ(Times(), (std::vector<std::string>{c.after, "08:00-09:00"})) << c.name;
    }
}

TEST_F(EntryOps, RemoveGroupEntriesInRange) {
    Group(1, L"G");
    m_data.FindActivity(1)->m_nGroup = 1;
    Activity(2, L"Other", {1});
    Entry(1, Mon(8, 2), 60);    // inside within 3 minutes
    Entry(1, Mon(9, 30), 60);   // ends after the range
    Entry(2, Mon(8, 0), 60);    // other activity
    Entry(7, Mon(8, 0), 60);    // its activity is gone
    // A lesson has to lie wholly in the range to go: the one from 09:30 starts inside it but ends
    // at 10:30, so it stays.
    m_data.RemoveGroupEntriesInRange(1, Mon(8, 0), Mon(10, 0));
    EXPECT_EQ(Times(), (std::vector<std::string>{"09:30-10:30", "08:00-09:00"}));
}

TEST_F(EntryOps, GetLatestEndTime) {
    Entity(2, L"Bob");
    Activity(2, L"Bio", {1});   // shares Ann: clashes
    Activity(3, L"Chem", {2});  // no shared member
    CTimetableEntry* x = &Entry(1, Mon(8, 0), 60);
    // With nothing in the way, a lesson can be stretched to 23:59 of its own day.
    EXPECT_EQ(m_data.GetLatestEndTime(x, Mon(9, 0)), Mon(23, 59));
    // An entry of two minutes starts "at" its own end, yet never limits itself.
    x->m_tsLength = Minutes(2);
    EXPECT_EQ(m_data.GetLatestEndTime(x, Mon(8, 2)), Mon(23, 59));
    x->m_tsLength = Minutes(60);

    Entry(3, Mon(10, 0), 60);
    Entry(2, Mon(13, 0), 60);
    Entry(2, Mon(11, 0), 60).m_bLinked = 1;     // linked: passed over
    Entry(2, At(2000, 1, 4, 10, 0), 60);        // another day
    // Entries were added since the pointer was taken, and that may have moved the elements, so the
    // address is fetched again.
    x = &m_data.m_arrEntries[0];
    // The lesson at 10:00 shares nobody with activity 1 and the one at 11:00 is linked, which
    // leaves 13:00 as the first start that limits the stretch.
    EXPECT_EQ(m_data.GetLatestEndTime(x, Mon(9, 0)), Mon(13, 0));

    // Entries that share a standing-in entity limit the stretch as well.
    m_data.m_arrEntries[0].m_arrReplacements = {CReplacement{2, 0, 0, 1, {}, {}}};
    m_data.m_arrEntries[1].m_arrReplacements = {CReplacement{2, 0, 0, 1, {}, {}}};
    // Bob now stands in for both lessons, so the one at 10:00 clashes although the members of the
    // two activities differ.
    EXPECT_EQ(m_data.GetLatestEndTime(&m_data.m_arrEntries[0], Mon(9, 0)), Mon(10, 0));

    // The method needs the address of a stored entry. A copy gets the end of the day, even though
    // the lesson it was copied from is limited to 10:00.
    CTimetableEntry copy = m_data.m_arrEntries[0];
    EXPECT_EQ(m_data.GetLatestEndTime(&copy, Mon(9, 0)), Mon(23, 59));
}

TEST_F(EntryOps, GetLatestEndTimeStepsBackWhenTheOwnLessonStartsLater) {
    // Lessons every hour from 07:00 (early) or from 07:30 (late); the limiting entry is at 13:00.
    auto hourly = [&](int id, const wchar_t* name, int minute) {
        CChimeSet& chimes = Chimes(id, name);
        for (int hour = 7; hour < 16; ++hour) chimes.m_arrIntervals.push_back({MakeTimeOfDay(hour, minute), L""});
    };
    hourly(1, L"Early", 0);
    hourly(2, L"Late", 30);
    Activity(2, L"Bio", {1});
    struct Case {
        int own;
        int other;
        COleDateTime latest;
    };
    // The limiting lesson starts at 13:00, the seventh start of "Early"; the seventh of "Late" is
    // 13:30. Only when the stretched activity uses "Late" and the other "Early" does the limit
    // fall back to 12:00, the Early start before. The 0 in the last pair is the number of neither
    // set, and 13:00 stays.
    const Case cases[] = {{2, 1, Mon(12, 0)}, {1, 2, Mon(13, 0)}, {1, 1, Mon(13, 0)}, {2, 0, Mon(13, 0)}};
    for (const Case& c : cases) {
        m_data.m_arrEntries.clear();
        m_data.FindActivity(1)->m_nChimeSet = c.own;
        m_data.FindActivity(2)->m_nChimeSet = c.other;
        Entry(1, Mon(8, 0), 60);
        Entry(2, Mon(13, 0), 60);
        EXPECT_EQ(m_data.GetLatestEndTime(&m_data.m_arrEntries[0], Mon(9, 0)), c.latest) << c.own << "/" << c.other;
    }
}

// The index only narrows the walk: every entry stretched from several ends gets the same limit.
// Among the entries: two clashing ones three minutes apart (the first met in collection order
// wins), one of no length, a linked one, one on another day and one without a valid start.
TEST_F(EntryOps, GetLatestEndTimeGivesTheSameWithAnIndex) {
    Entity(2, L"Bob");
    Activity(2, L"Bio", {1});
    Activity(3, L"Chem", {2});
    Activity(4, L"Drama", {1, 2});
    Entry(1, Mon(8, 0), 60);
    Entry(2, Mon(11, 2), 60);
    Entry(4, Mon(11, 0), 60);
    Entry(2, Mon(10, 0), 0);
    Entry(3, Mon(9, 0), 120);
    Entry(4, Mon(14, 0), 60).m_bLinked = 1;
    Entry(2, At(2000, 1, 4, 10, 0), 60);
    Entry(2, Mon(15, 0), 60).m_dtStart.SetStatus(COleDateTime::invalid);
    // Ann stands in for this lesson, so it clashes with her activities through the replacement and
    // not through its members. An index built from members alone would miss it.
    Entry(3, Mon(16, 0), 30).m_arrReplacements = {CReplacement{1, 0, 0, 1, {}, {}}};
    // Built after the last change to the entries, and nothing is edited while it is in use, so
    // plan and index describe the same state.
    const CPlanIndex index(m_data);
    // 10:58 and 11:01 lie within three minutes of the clashing starts at 11:00 and 11:02, where
    // the tolerance and the order of the walk can change the answer.
    const COleDateTime ends[] = {Mon(8, 30), Mon(9, 0), Mon(10, 58), Mon(11, 1), Mon(12, 0), Mon(23, 59)};
    int limited = 0;
    for (const CTimetableEntry& entry : m_data.m_arrEntries) {
        for (const COleDateTime& end : ends) {
            const COleDateTime plain = m_data.GetLatestEndTime(&entry, end);
            EXPECT_EQ(m_data.GetLatestEndTime(&entry, end, &index), plain)
                << entry.m_nActivity << " " << entry.m_dtStart.Format(L"%H:%M").ToUtf8() << " to "
                << end.Format(L"%H:%M").ToUtf8();
            if (plain != Mon(23, 59)) ++limited;
        }
    }
    // Without a single limited result the comparison would hold even if both ways ignored clashes
    // altogether.
    EXPECT_GT(limited, 0);
}

// Unplaced entries --------------------------------------------------------------------------

TEST_F(EntryOps, CreateUnplacedEntriesCases) {
    struct Case {
        const char* name;
        int duration;
        int meeting;
        std::vector<int> placed;
        std::vector<int> created;
    };
    // All values are minutes. The time still to place is divided by the meeting length, and the
    // last entry also takes what is left over: 300 by 120 gives two entries, 120 and 180. With 120
    // already placed, 300 leaves 180, three entries of 60. A length of zero or less cannot divide,
    // so everything goes into one entry.
    const Case cases[] = {
        {"rest goes to the last", 300, 120, {}, {120, 180}},
        {"shorter than one meeting", 60, 120, {}, {60}},
        {"placed time counts", 300, 60, {120}, {60, 60, 60}},
        {"over-placed is skipped", 60, 60, {61}, {}},
        {"within five seconds is not over-placed", 60, 60, {60}, {}},
        {"no meeting length", 300, 0, {}, {300}},
        {"negative meeting length", 300, -60, {}, {300}},
        {"over-planned leaves nothing", 60, 60, {45, 45}, {}},
    };
    for (const Case& c : cases) {
        m_data.m_arrEntries.clear();
        CActivity& activity = *m_data.FindActivity(1);
        activity.m_tsDuration = Minutes(c.duration);
        activity.m_tsMeeting = Minutes(c.meeting);
        for (int minutes : c.placed) Entry(1, Mon(8, 0), minutes);
        // The result tells that the plan is a week template, not that entries were made: it is
        // true for the cases that create none.
        EXPECT_TRUE(m_data.CreateUnplacedEntries()) << c.name;
        std::vector<int> created;
        for (const CTimetableEntry& e : m_data.m_arrEntries) {
            // The placed lessons of the case stand in the same collection and must not be counted
            // as created.
            if (!IsUnplacedDate(e.m_dtStart)) continue;
            created.push_back(WholeMinutes(e.m_tsLength.m_span));
            EXPECT_EQ(e.m_nState, 4) << c.name;
            EXPECT_EQ(e.m_dtUnmovedStart, GetUnplacedDate()) << c.name;
        }
        EXPECT_EQ(created, c.created) << c.name;
    }
}

TEST_F(EntryOps, CreateUnplacedEntriesDoesNothingInADatedPlan) {
    // A template would get two entries of 60 minutes from these values, so the empty collection
    // below is due to the dated plan.
    m_data.FindActivity(1)->m_tsDuration = Minutes(120);
    m_data.FindActivity(1)->m_tsMeeting = Minutes(60);
    MakeDated();
    EXPECT_FALSE(m_data.CreateUnplacedEntries());
    EXPECT_TRUE(m_data.m_arrEntries.empty());
}

TEST_F(EntryOps, UnplacedEntriesOutsideTheSolverSelection) {
    Entity(2, L"Bob");
    Activity(2, L"Bio", {2});
    struct Case {
        int kind;
        std::vector<int> ids;
        std::vector<int> kept;  // activities of the remaining entries, in order
    };
    // The ids are activities for kind 1 and entities for kind 2; with kind 0 nothing is removed.
    // Under kind 1 even the placed lesson of activity 1 goes, because it has state 4. Under kind 2
    // activity 2 loses its unplaced entry but keeps the fixed one at 09:00.
    const Case cases[] = {
        {1, {2}, {2, 2}},        // the state-4 entries of activity 1 go
        {2, {1}, {1, 2, 1}},     // activity 2 has no listed entity
        {0, {}, {1, 2, 1, 2}},
    };
    for (const Case& c : cases) {
        m_data.m_arrEntries.clear();
        Entry(1, Mon(8, 0), 60).m_nState = kStateMoved;  // placed, but state 4
        Entry(2, Mon(9, 0), 60).m_nState = kStateFixed;
        Entry(1, GetUnplacedDate(), 60).m_nState = kStateMoved;
        Entry(2, GetUnplacedDate(), 60).m_nState = kStateMoved;
        m_data.m_nSolverSelection = c.kind;
        m_data.m_arrSolverIds = c.ids;
        m_data.RemoveUnplacedEntriesOutsideSelection();
        std::vector<int> kept;
        for (const CTimetableEntry& e : m_data.m_arrEntries) kept.push_back(e.m_nActivity);
        EXPECT_EQ(kept, c.kept) << c.kind;
    }
    // Here the date decides and not the state: the lesson at 08:00 has state 4 but a place, so it
    // stays. The last case left all four entries for this call.
    m_data.RemoveUnplacedEntries();
    EXPECT_EQ(Times(), (std::vector<std::string>{"08:00-09:00", "09:00-10:00"}));
}

// Entities, replacements, absences ------------------------------------------------------------

TEST_F(EntryOps, RemoveEntriesOfEntity) {
    Entity(2, L"Bob");
    Activity(2, L"Bio", {2});
    Entry(1, Mon(8, 0), 60);
    Entry(2, Mon(9, 0), 60);
    Entry(7, Mon(10, 0), 60);  // activity gone
    // No entity has the number 0, yet one entry goes: the lesson whose activity no longer exists
    // is dropped whatever the list names.
    m_data.RemoveEntriesOfEntities({0});
    EXPECT_EQ(m_data.m_arrEntries.size(), 2u);
    m_data.RemoveEntriesOfEntities({2});
    EXPECT_EQ(Times(), std::vector<std::string>{"08:00-09:00"});
    EXPECT_TRUE(Called("refresh full"));
}

// One round of AddAbsence: an absence the entity already has, the one to add, and the expected
// result and list. A result of 0 means that nothing was changed.
struct AbsenceEditCase {
    const char* name;
    int existingStart, existingEnd;  // hours on 2 September 2024
    int newStart, newEnd;
    BOOL split;
    int result;
    std::vector<std::string> after;
};

std::vector<std::string> AbsenceTimes(const CEntity& entity) {
    std::vector<std::string> list;
    for (const CAbsence& a : entity.m_arrAbsences)
        list.push_back((a.m_dtStart.Format(L"%H:%M") + L"-" + (a.m_dtStart + a.m_tsLength).Format(L"%H:%M")).ToUtf8());
    return list;
}

TEST_F(EntryOps, AddAbsenceCases) {
    // An existing absence gives way to the new one where they overlap: 10-12 met by 8-11 keeps
    // only 11-12. If the new one lies inside the old, the old has to be cut in two, which happens
    // only with split set; otherwise the call is refused.
    const AbsenceEditCase cases[] = {
        {"inside, split", 8, 12, 10, 11, TRUE, 1, {"08:00-10:00", "10:00-11:00", "11:00-12:00"}},
        {"inside, no split", 8, 12, 10, 11, FALSE, 0, {"08:00-12:00"}},
        {"covers", 9, 10, 8, 12, TRUE, 1, {"08:00-12:00"}},
        {"covers the start", 10, 12, 8, 11, TRUE, 1, {"08:00-11:00", "11:00-12:00"}},
        {"covers the end", 8, 10, 9, 12, TRUE, 1, {"08:00-09:00", "09:00-12:00"}},
        {"apart", 8, 9, 10, 11, FALSE, 1, {"08:00-09:00", "10:00-11:00"}},
    };
    for (const AbsenceEditCase& c : cases) {
        CEntity entity;
        CAbsence existing;
        existing.m_dtStart = At(2024, 9, 2, c.existingStart, 0);
        existing.m_tsLength = Minutes((c.existingEnd - c.existingStart) * 60);
        // Flag and reason are set so that the check below can tell a remainder of this absence
        // from the added one, which has neither.
        existing.m_bWholeDay = 1;
        existing.m_strReason = L"why";
        entity.m_arrAbsences.push_back(existing);
        CAbsence added;
        added.m_dtStart = At(2024, 9, 2, c.newStart, 0);
        added.m_tsLength = Minutes((c.newEnd - c.newStart) * 60);
        EXPECT_EQ(entity.AddAbsence(added, c.split), c.result) << c.name;
        EXPECT_EQ(AbsenceTimes(entity), c.after) << c.name;
        const CAbsence& last = entity.m_arrAbsences.back();
        // Three pieces arise only from the split, and the last is then the rest of the old
        // absence. It keeps the reason but not the whole-day flag, since it covers just a part of
        // the old time.
        if (c.after.size() == 3) {
            EXPECT_EQ(last.m_strReason, CString(L"why")) << c.name;
            EXPECT_EQ(last.m_bWholeDay, 0) << c.name;
        }
    }
    // An entity marked unavailable takes no absences at all, not even when splitting is allowed.
    CEntity unavailable;
    unavailable.m_bUnavailable = 1;
    EXPECT_EQ(unavailable.AddAbsence(CAbsence(), TRUE), 0);
    EXPECT_TRUE(unavailable.m_arrAbsences.empty());
}

TEST_F(EntryOps, CancelEntriesOfAbsentEntities) {
    // 1 Ann (type 0); 2 Tom and 3 Tim (staff); 4 Cid (type 0).
    Entity(2, L"Tom", kEntityTeacher);
    Entity(3, L"Tim", kEntityOtherStaff);
    Entity(4, L"Cid", kEntityClass);
    Entity(5, L"Hall", kEntityRoom);
    struct Case {
        const char* name;
        std::vector<int> members;
        std::vector<int> absent;
        std::vector<int> listed;
        int linked;
    };
    // A lesson is cancelled by setting m_bLinked. If it has type-0 members, they decide: it goes
    // when all of them are absent, whatever staff is there. If it has staff only, all of the staff
    // must be absent. At least one of its people has to be listed, but not all: the third case
    // lists 2 and not 3.
    const Case cases[] = {
        {"only type-0 member absent, staff present", {1, 2}, {1}, {1}, 1},
        {"one of two type-0 members present", {1, 4, 2}, {1}, {1}, 0},
        {"staff only, all absent", {2, 3}, {2, 3}, {2}, 1},
        {"staff only, one present", {2, 3}, {2}, {2}, 0},
        {"absent but not listed", {1}, {1}, {4}, 0},
    };
    for (const Case& c : cases) {
        m_data.m_arrEntries.clear();
        CActivity& activity = *m_data.FindActivity(1);
        activity.m_arrMembers = c.members;
        // The entities outlive the round, so an absence from the case before would otherwise count
        // in this one.
        for (CEntity& e : m_data.m_arrEntities) e.m_arrAbsences.clear();
        for (int id : c.absent) {
            CAbsence absence;
            absence.m_dtStart = Mon(7, 0);
            // 600 minutes from 07:00 reach to 17:00, so the absence covers the whole lesson at
            // 08:00.
            absence.m_tsLength = Minutes(600);
            m_data.FindEntity(id)->m_arrAbsences.push_back(absence);
        }
        Entry(1, Mon(8, 0), 60);
        Entry(1, Mon(18, 0), 60);  // outside the range
        m_data.CancelEntriesOfAbsentEntities(Mon(7, 0), Mon(17, 0), c.listed);
        EXPECT_EQ(m_data.m_arrEntries[0].m_bLinked, c.linked) << c.name;
        EXPECT_EQ(m_data.m_arrEntries[1].m_bLinked, 0) << c.name;
    }
    // Listed through the entry's own room: its people decide.
    m_data.FindActivity(1)->m_arrMembers = {1};
    m_data.m_arrEntries[0].m_arrRooms = {5};
    m_data.CancelEntriesOfAbsentEntities(Mon(7, 0), Mon(17, 0), {5});
    EXPECT_EQ(m_data.m_arrEntries[0].m_bLinked, 1);
    EXPECT_TRUE(m_data.HasAbsences());
    // A room of the activity is not one of its people: listing it involves no entry.
    m_data.FindActivity(1)->m_arrRooms = {5};
    m_data.m_arrEntries[0].m_arrRooms.clear();
    m_data.m_arrEntries[0].m_bLinked = 0;
    m_data.CancelEntriesOfAbsentEntities(Mon(7, 0), Mon(17, 0), {5});
    EXPECT_EQ(m_data.m_arrEntries[0].m_bLinked, 0);
}

// The plan period -------------------------------------------------------------------------------

TEST_F(EntryOps, ShiftEntriesByDaysDropsAbsencesOutsideThePeriod) {
    // Ten days from 3 January end with the 12th, so the absence on that day is just inside, while
    // the one of 31 December lies before the start.
    m_data.m_nDuration = 10;
    Entry(1, Mon(8, 0), 60);
    CAbsence inside, before;
    inside.m_dtStart = At(2000, 1, 12, 8, 0);
    inside.m_tsLength = Minutes(60);
    before.m_dtStart = At(1999, 12, 31, 8, 0);
    before.m_tsLength = Minutes(60);
    m_data.FindEntity(1)->m_arrAbsences = {inside, before};
    m_data.ShiftEntriesByDays(2);
    EXPECT_EQ(m_data.m_arrEntries[0].m_dtStart, At(2000, 1, 5, 8, 0));
    // The original time moves with the start. Left behind, it would differ from the start by two
    // days.
    EXPECT_EQ(m_data.m_arrEntries[0].m_dtUnmovedStart, At(2000, 1, 5, 8, 0));
    ASSERT_EQ(m_data.FindEntity(1)->m_arrAbsences.size(), 1u);
    // This operation moves lessons only: the absence that stays keeps its date.
    EXPECT_EQ(m_data.FindEntity(1)->m_arrAbsences[0].m_dtStart, At(2000, 1, 12, 8, 0));
    EXPECT_TRUE(Called("refresh full"));
}

// A plan longer than the solver's period keeps the absences of all its days.
TEST_F(EntryOps, ShiftEntriesByDaysKeepsAbsencesWithinThePlansDays) {
    // The longer of the two values sets the limit. By the ten days alone the absence of 20
    // February would go; by the 60 days of the plan it stays.
    m_data.m_nDuration = 10;
    m_data.m_nDays = 60;
    CAbsence late;
    late.m_dtStart = At(2000, 2, 20, 8, 0);  // day 48 of the plan
    late.m_tsLength = Minutes(60);
    m_data.FindEntity(1)->m_arrAbsences = {late};
    m_data.ShiftEntriesByDays(1);
    EXPECT_EQ(m_data.FindEntity(1)->m_arrAbsences.size(), 1u);
}

// Moving the plan takes Ann's absences along, so that Bob's stand-in record keeps the absence it
// answers; the counts asked beforehand are what the move, or the removal of the lessons outside
// the new plan, then deletes.
TEST_F(EntryOps, ShiftPlanByDaysMovesTheAbsencesAndTheCountsNameWhatGoes) {
    struct Case {
        const char* name;
        int planDays;
        COleDateTime lesson;  // Ann's, Bob standing in for her
        std::vector<COleDateTime> absences;  // Ann's, two hours each
        int days;
        CStartDateMoveCounts counts;
    };
    // From Monday 2 September 2024; absences are kept over 10 days, or the plan's days if more.
    const Case cases[] = {
        {"a week later", 5, At(2024, 9, 3, 8, 0), {At(2024, 9, 3, 8, 0)}, 7, {1, 0, 1, 1}},
        {"a week earlier", 5, At(2024, 9, 3, 8, 0), {At(2024, 9, 3, 8, 0)}, -7, {1, 0, 1, 1}},
        {"absences outside the period go", 5, At(2024, 9, 3, 8, 0),
         {At(2024, 9, 3, 8, 0), At(2024, 8, 30, 8, 0), At(2024, 9, 12, 8, 0)}, 7, {1, 2, 1, 1}},
        {"a lesson in both plans stays", 14, At(2024, 9, 10, 8, 0), {At(2024, 9, 10, 8, 0)}, 7, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the starting state. It is called twice in a round, because the move and the
        // removal both change the plan and are to be tried on the same lessons and absences.
        const auto build = [&] {
            MakeDated();
            m_data.m_nDuration = 10;
            m_data.m_nDays = c.planDays;
            m_data.m_arrEntries.clear();
            // Bob stays in the plan from one build to the next and must not be added again. Ann is
            // looked up only afterwards, as adding an entity may move the others.
            if (m_data.FindEntity(2) == m_data.m_arrEntities.end()) Entity(2, L"Bob", kEntityTeacher);
            Entry(1, c.lesson, 60).m_arrReplacements = {CReplacement{2, 1, 0, 0, {}, {}}};
            auto ann = m_data.FindEntity(1);
            ann->m_arrAbsences.clear();
            for (const COleDateTime& start : c.absences) {
                CAbsence absence;
                absence.m_dtStart = start;
                absence.m_tsLength = Minutes(120);
                ann->m_arrAbsences.push_back(absence);
            }
        };
        const COleDateTime newStart = At(2024, 9, 2, 0, 0) + COleDateTimeSpan(c.days, 0, 0, 0);

        build();
        // Asked while the plan still has its old start date, since the counts compare the old
        // position with the new one.
        EXPECT_EQ(m_data.CountStartDateMove(newStart, c.days, m_data.m_nDays), c.counts);
        // The start date is set by the caller first; ShiftPlanByDays then brings lessons and
        // absences along and drops what falls outside the period counted from the new date.
        m_data.m_dtStartDate = newStart;
        m_data.ShiftPlanByDays(c.days);
        const CEntity& ann = *m_data.FindEntity(1);
        EXPECT_EQ(ann.m_arrAbsences.size(), c.absences.size() - c.counts.absencesOutside);
        ASSERT_EQ(m_data.m_arrEntries.size(), 1u);
        const CTimetableEntry& moved = m_data.m_arrEntries[0];
        EXPECT_EQ(moved.m_dtStart, c.lesson + COleDateTimeSpan(c.days, 0, 0, 0));
        EXPECT_EQ(ann.m_arrAbsences.front().m_dtStart, c.absences.front() + COleDateTimeSpan(c.days, 0, 0, 0));
        // Ann's two hours moved together with her lesson of one hour, so she is absent for all of
        // it.
        EXPECT_TRUE(ann.IsAbsent(moved.m_dtStart, moved.GetEndTime())) << "the stand-in still answers an absence";

        // The other choice: the start date changes but no lesson moves, so a lesson on the old
        // dates may now lie outside the plan.
        build();
        m_data.m_dtStartDate = newStart;
        m_data.RemoveEntriesOutsidePlan();
        EXPECT_EQ(m_data.m_arrEntries.size(), 1u - c.counts.lessonsOutside);
        EXPECT_EQ(m_data.FindEntity(1)->m_arrAbsences.size(), c.absences.size()) << "absences stay on their dates";
    }
}

// A move of the week takes the days of the plan along and nothing else: an entry's start and
// original time and an absence's start keep the unplaced mark, and an empty or invalid date,
// whichever way and however far the week moves. Saved, the unplaced original stays "0".
TEST_F(EntryOps, AWeekMoveKeepsTheMeaningOfDatesThatAreNoDayOfThePlan) {
    COleDateTime empty, invalid;
    empty.SetStatus(COleDateTime::null);
    invalid.SetStatus(COleDateTime::invalid);
    struct Value {
        const char* name;
        COleDateTime date;
        bool moves;
    };
    const Value values[] = {
        {"a day of the plan", At(2024, 9, 3, 8, 0), true},
        {"the unplaced mark", GetUnplacedDate(), false},
        {"empty", empty, false},
        {"invalid", invalid, false},
    };
    enum class Field { Start, Original, Absence };
    const std::pair<Field, const char*> fields[] = {
        {Field::Start, "entry start"}, {Field::Original, "entry original"}, {Field::Absence, "absence start"}};
    // One field at a time gets the special date while the other two keep ordinary days, which
    // shows that one unusual date does not stop the rest from moving.
    for (const auto& [field, fieldName] : fields)
        for (const Value& v : values)
            for (int days : {-7, -14, 7, 371}) {
                SCOPED_TRACE(std::string(fieldName) + ", " + v.name + ", " + std::to_string(days) + " days");
                MakeDated();
                m_data.m_nDays = 400;
                m_data.m_arrEntries.clear();
                CTimetableEntry& entry = Entry(1, At(2024, 9, 4, 8, 0), 60);
                entry.m_dtUnmovedStart = At(2024, 9, 5, 8, 0);
                CAbsence absence;
                absence.m_dtStart = At(2024, 9, 6, 8, 0);
                absence.m_tsLength = Minutes(60);
                // Refers either into the stored entry or to the local absence. That is why the
                // absence is handed to the entity only after the value has been written.
                COleDateTime& date =
                    field == Field::Start ? entry.m_dtStart : field == Field::Original ? entry.m_dtUnmovedStart : absence.m_dtStart;
                date = v.date;
                m_data.FindEntity(1)->m_arrAbsences = {absence};
                // Copied before the move, since entry refers to the stored element and would show
                // the new dates afterwards.
                const std::vector<COleDateTime> before = {entry.m_dtStart, entry.m_dtUnmovedStart, absence.m_dtStart};

                const COleDateTimeSpan shift(static_cast<double>(days));
                m_data.m_dtStartDate += shift;
                m_data.ShiftPlanByDays(days);
                const CTimetableEntry& moved = m_data.m_arrEntries[0];
                const auto& absences = m_data.FindEntity(1)->m_arrAbsences;
                // The order matches Field, so index i stands for the field with that number. If
                // the absence is gone, an empty date fills its place and keeps the indexes right.
                const COleDateTime after[] = {moved.m_dtStart, moved.m_dtUnmovedStart,
                                              absences.empty() ? empty : absences[0].m_dtStart};
                for (int i = 0; i < 3; ++i) {
                    if (i == static_cast<int>(field) && !v.moves) {
                        // An absence without a day is no absence of the plan period and goes.
                        if (field == Field::Absence) {
                            EXPECT_TRUE(absences.empty());
                            continue;
                        }
                        // The status is compared first because empty and invalid dates carry no
                        // usable time; only the unplaced mark is a valid date whose value can be
                        // checked as well.
                        EXPECT_EQ(after[i].GetStatus(), before[i].GetStatus()) << i;
                        if (before[i].GetStatus() == COleDateTime::valid) {
                            EXPECT_EQ(after[i], before[i]) << i;
                        }
                    } else {
                        EXPECT_EQ(after[i], before[i] + shift) << i;
                    }
                }
                if (field == Field::Original && v.date == GetUnplacedDate()) {
                    EXPECT_NE(DocumentText(m_data).find(L"ORIGINAL=\"0\""), std::wstring::npos);
                }
            }
}

TEST_F(EntryOps, RemoveEntriesOutsidePlan) {
    m_data.m_nDays = 5;  // 3 to 7 January
    m_data.m_tDayStart = MakeTimeOfDay(7, 30);
    struct Case {
        const char* name;
        COleDateTime start;
        int minutes;
        bool kept;
    };
    // The plan runs from 07:30 on 3 January to 23:00 on the 7th. The three-minute tolerance lets
    // 07:28 pass but not 07:20, and at the other end 22:00 plus 64 minutes is 23:04, four minutes
    // too late.
    const Case cases[] = {
        {"inside", Mon(8, 0), 60, true},
        {"at the day start, within 3 minutes", At(2000, 1, 4, 7, 28), 60, true},
        {"before the day start", At(2000, 1, 4, 7, 20), 60, false},
        {"before the plan", At(2000, 1, 2, 8, 0), 60, false},
        {"last day until 23:00", At(2000, 1, 7, 22, 0), 60, true},
        {"last day past 23:00", At(2000, 1, 7, 22, 0), 64, false},
        {"after the plan", At(2000, 1, 8, 8, 0), 60, false},
    };
    for (const Case& c : cases) {
        m_data.m_arrEntries.clear();
        Entry(1, c.start, c.minutes);
        m_data.RemoveEntriesOutsidePlan();
        EXPECT_EQ(m_data.m_arrEntries.size(), c.kept ? 1u : 0u) << c.name;
    }
}

TEST_F(EntryOps, ResetForNewStartDateMovesThePlanToTheFirstWeekday) {
    MakeDated();  // Monday 2 September 2024
    m_data.m_dtFirstWeekday = At(2000, 1, 3, 0, 0);
    Entry(1, At(2024, 9, 3, 8, 0), 60).m_arrReplacements = {CReplacement{1, 0, 0, 1, {}, {}}};
    m_data.m_arrEntries[0].m_bLinked = 1;
    CAbsence absence;
    absence.m_dtStart = At(2024, 9, 3, 8, 0);
    m_data.FindEntity(1)->m_arrAbsences = {absence};

    // Unlike ShiftPlanByDays, this call sets the start date itself, taking it from
    // m_dtFirstWeekday.
    m_data.ResetForNewStartDate();

    EXPECT_EQ(m_data.m_dtStartDate, At(2000, 1, 3, 0, 0));
    // The lesson was on the second day of the dated plan, Tuesday 3 September, and is on the
    // second day of the template, Tuesday 4 January. Its time of day is kept.
    EXPECT_EQ(m_data.m_arrEntries[0].m_dtStart, At(2000, 1, 4, 8, 0));
    // Replacements and absences belong to real dates, so neither is carried over into the week
    // template.
    EXPECT_TRUE(m_data.m_arrEntries[0].m_arrReplacements.empty());
    EXPECT_FALSE(m_data.HasAbsences());
}

}  // namespace
