/*
 * Exercises the schedule store by filling its public collections by hand, calling a lookup,
 * calculation or edit, and comparing the outcome. A fixture connects the store to a recording
 * host, in-memory settings and a scripted answerer, so a test can change a setting or read back
 * the notifications without any user interface. The Find functions return iterators into the live
 * collections, and end() stands for "not found". Ids and serials start above 0, because 0 means
 * "none" throughout. Colour text conversion and a store with no services installed are tested
 * outside the fixture.
 */
#include "model/schedule_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/html_color.h"
#include "model/time_values.h"
#include "model_test_support.h"

namespace {

// Fields not passed in keep the defaults of CEntity, so a test that depends on another one, such
// as m_nOverlaps or m_nChimeSet, sets it afterwards. The default type 0 is the same as
// kEntityClass.
CEntity Entity(int id, const wchar_t* name, int type = 0) {
    CEntity entity;
    entity.m_nId = id;
    entity.m_strName = name;
    entity.m_nType = type;
    return entity;
}

// The member list holds entity ids, not positions, so {1} refers to the entity whose m_nId is 1.
// No such entity has to exist for the activity to be built.
CActivity Activity(int id, const wchar_t* name, std::vector<int> members = {}) {
    CActivity activity;
    activity.m_nId = id;
    activity.m_strName = name;
    activity.m_arrMembers = std::move(members);
    return activity;
}

class ScheduleData : public ::testing::Test {
protected:
    // The store receives pointers to the fixture's own members. They are declared before m_data,
    // so they are destroyed after it and outlive it; keep that order. The fourth service stays
    // null.
    void SetUp() override { m_data.SetServices({&m_host, &m_settings, &m_answerer, nullptr}); }

    CRecordingHost m_host;
    CMemoryAppSettings m_settings;
    CScriptedMessageAnswerer m_answerer;
    CScheduleData m_data;
};

// An entity with id 0 really is in the collection here, yet looking up 0 must give end(). This
// lets 0 serve as "no entity" in fields such as m_nCurrentEntity.
TEST_F(ScheduleData, FindEntityNeverMatchesIdZero) {
    m_data.m_arrEntities.push_back(Entity(0, L"Zero"));
    m_data.m_arrEntities.push_back(Entity(4, L"Four"));
    EXPECT_EQ(m_data.FindEntity(0), m_data.m_arrEntities.end());
    EXPECT_EQ(m_data.FindEntity(4)->m_strName, CString(L"Four"));
    EXPECT_EQ(m_data.FindEntity(5), m_data.m_arrEntities.end());
}

// The collections are public vectors that callers change without telling the store. A lookup that
// remembers positions must therefore notice each kind of change made here.
TEST_F(ScheduleData, LookupsByIdFollowEditsOfTheCollections) {
    m_data.m_arrActivities.push_back(Activity(1, L"Art"));
    m_data.m_arrActivities.push_back(Activity(2, L"Biology"));
    m_data.m_arrGroups.push_back(CActivityGroup());
    m_data.m_arrGroups.back().m_nId = 7;
    CChimeSet chimes;
    chimes.m_nId = 3;
    m_data.m_arrChimeSets.push_back(chimes);

    EXPECT_EQ(m_data.FindActivity(2)->m_strName, CString(L"Biology"));
    EXPECT_EQ(m_data.FindGroup(7), m_data.m_arrGroups.begin());
    EXPECT_EQ(m_data.FindChimeSet(3), m_data.m_arrChimeSets.begin());
    EXPECT_EQ(m_data.FindGroup(0), m_data.m_arrGroups.end());

    // Erasing Art moves Biology from index 1 to index 0, so a position remembered from the earlier
    // FindActivity(2) is now stale.
    m_data.m_arrActivities.erase(m_data.m_arrActivities.begin());
    EXPECT_EQ(m_data.FindActivity(1), m_data.m_arrActivities.end());
    EXPECT_EQ(m_data.FindActivity(2), m_data.m_arrActivities.begin());
    // The size and the addresses stay the same in this edit, so comparing sizes would not reveal
    // it. The id itself has to be checked again.
    m_data.m_arrActivities[0].m_nId = 1;  // renumbered in place
    EXPECT_EQ(m_data.FindActivity(2), m_data.m_arrActivities.end());
    EXPECT_EQ(m_data.FindActivity(1), m_data.m_arrActivities.begin());
}

// A serial belongs to the entry and not to its position. When the first entry is erased, the
// second moves into its place and takes its serial along.
TEST_F(ScheduleData, EntriesAreFoundBySerial) {
    m_data.m_arrEntries.push_back(CTimetableEntry());
    m_data.m_arrEntries.push_back(CTimetableEntry());
    const std::uint64_t second = m_data.m_arrEntries[1].GetSerial();
    m_data.m_arrEntries.erase(m_data.m_arrEntries.begin());
    EXPECT_EQ(m_data.FindEntryBySerial(second), m_data.m_arrEntries.begin());
    EXPECT_EQ(m_data.FindEntryBySerial(0), m_data.m_arrEntries.end());
}

// Name and type must both match, and case counts: "smith" does not find "Smith". The plain numbers
// are entity types, 1 for kEntityTeacher and 2 for kEntityOtherStaff, so the two entities called
// Smith stay distinct.
TEST_F(ScheduleData, FindEntityByNameIsExactAndTyped) {
    m_data.m_arrEntities.push_back(Entity(1, L"Smith", kEntityTeacher));
    m_data.m_arrEntities.push_back(Entity(2, L"Smith", kEntityOtherStaff));
    EXPECT_EQ(m_data.FindEntityByName(L"Smith", 2)->m_nId, 2);
    EXPECT_EQ(m_data.FindEntityByName(L"smith", 1), m_data.m_arrEntities.end());
    EXPECT_TRUE(m_data.HasEntityNamed(L"Smith", 1));
    EXPECT_FALSE(m_data.HasEntityNamed(L"Smith", 0));
}

TEST_F(ScheduleData, NextAndPreviousEntityStopAtTheEnds) {
    for (int id = 1; id <= 3; ++id) m_data.m_arrEntities.push_back(Entity(id, L"E"));
    struct Case {
        int current;
        int next, previous;  // 0: the end
    };
    // With ids 1 to 3 in order, current 3 has no next and 2 as previous; there is no wrapping
    // round. Current 0 and current 9 match no entity, so both directions give the end instead of
    // the first or last entity.
    const Case cases[] = {{1, 2, 0}, {2, 3, 1}, {3, 0, 2}, {0, 0, 0}, {9, 0, 0}};
    for (const auto& c : cases) {
        m_data.m_nCurrentEntity = c.current;
        const auto next = m_data.GetNextEntity();
        const auto previous = m_data.GetPreviousEntity();
        // The end is turned into 0 before comparing, which is unambiguous because the ids used
        // here start at 1. It also avoids dereferencing end().
        EXPECT_EQ(next == m_data.m_arrEntities.end() ? 0 : next->m_nId, c.next) << c.current;
        EXPECT_EQ(previous == m_data.m_arrEntities.end() ? 0 : previous->m_nId, c.previous) << c.current;
    }
}

// A hit has a name containing the searched one regardless of case, has the current entity among
// its members, and is not the searched activity itself. Searching "Maths" for entity 1 gives 4
// ("MATHS") and then 5 ("Applied Maths"). Activity 3 would match by name but belongs to entity 2.
TEST_F(ScheduleData, FindSimilarActivityOfTheCurrentEntity) {
    m_data.m_arrEntities.push_back(Entity(1, L"Class 1"));
    m_data.m_arrActivities.push_back(Activity(1, L"Maths", {1}));
    m_data.m_arrActivities.push_back(Activity(2, L"Physics", {1}));
    m_data.m_arrActivities.push_back(Activity(3, L"Maths advanced", {2}));  // not the current entity's
    m_data.m_arrActivities.push_back(Activity(4, L"MATHS", {1}));
    m_data.m_arrActivities.push_back(Activity(5, L"Applied Maths", {1}));
    const CActivity maths = m_data.m_arrActivities[0];

    m_data.m_nCurrentEntity = 1;
    auto found = m_data.FindSimilarActivity(maths, m_data.m_arrActivities.begin());
    ASSERT_NE(found, m_data.m_arrActivities.end());
    EXPECT_EQ(found->m_nId, 4);
    // The second argument is where the search begins. Passing found + 1 continues after the last
    // hit; passing found would return the same activity again.
    found = m_data.FindSimilarActivity(maths, found + 1);
    ASSERT_NE(found, m_data.m_arrActivities.end());
    EXPECT_EQ(found->m_nId, 5);
    EXPECT_EQ(m_data.FindSimilarActivity(maths, found + 1), m_data.m_arrActivities.end());

    // With no current entity there is nobody whose activities could be searched, so even the names
    // that matched before give no hit.
    m_data.m_nCurrentEntity = 0;
    EXPECT_EQ(m_data.FindSimilarActivity(maths, m_data.m_arrActivities.begin()), m_data.m_arrActivities.end());
}

// GetStartDate depends on whether entities exist: without any it answers the date from the
// settings, and with one it answers the stored date. The stored date itself is untouched by this,
// as the second GetStartDate shows.
TEST_F(ScheduleData, StartDateFallsBackToTheDefaultPlanDateWithoutEntities) {
    m_settings.m_dtDefaultPlanDate = COleDateTime(2000, 1, 3, 0, 0, 0);
    m_data.SetStartDate(COleDateTime(2024, 9, 2, 0, 0, 0));
    EXPECT_EQ(m_data.GetStartDate(), COleDateTime(2000, 1, 3, 0, 0, 0));
    EXPECT_EQ(m_data.GetDayDate(1), COleDateTime(2024, 9, 3, 0, 0, 0));  // the stored date always
    EXPECT_TRUE(m_data.HasDefaultStartDate());  // whatever the start date
    m_data.m_arrEntities.push_back(Entity(1, L"A"));
    EXPECT_EQ(m_data.GetStartDate(), COleDateTime(2024, 9, 2, 0, 0, 0));
    EXPECT_FALSE(m_data.HasDefaultStartDate());
    // The configured default is 3 January 2000, yet 31 January 2000 counts as a default start date
    // as well. The check is thus wider than equality with the setting.
    m_data.SetStartDate(COleDateTime(2000, 1, 31, 0, 0, 0));
    EXPECT_TRUE(m_data.HasDefaultStartDate());
    COleDateTime invalid(2000, 1, 1, 0, 0, 0);
    // SetStatus changes the status and leaves the date value in place, so a date in January 2000
    // can still be marked invalid. Such a date is not taken for a default.
    invalid.SetStatus(COleDateTime::invalid);
    m_data.SetStartDate(invalid);
    EXPECT_FALSE(m_data.HasDefaultStartDate());
}

// A day begins three minutes after midnight, not at midnight. With a start of 2 September, 3
// September 00:02 still has index 0 and 00:03 has index 1. The same margin applies at the start,
// so 2 September 00:01 gives -1.
TEST_F(ScheduleData, DayIndexCountsWholeDaysAfterTheStart) {
    // Without an entity GetStartDate would answer the default plan date instead of the date set on
    // the next line.
    m_data.m_arrEntities.push_back(Entity(1, L"A"));
    m_data.SetStartDate(COleDateTime(2024, 9, 2, 0, 0, 0));
    struct Case {
        COleDateTime t;
        int day;
        const char* what;
    };
    const Case cases[] = {
        {COleDateTime(2024, 9, 2, 8, 0, 0), 0, "morning of day 0"},
        {COleDateTime(2024, 9, 3, 8, 0, 0), 1, "morning of day 1"},
        {COleDateTime(2024, 9, 3, 0, 0, 0), 0, "midnight of day 1"},
        {COleDateTime(2024, 9, 3, 0, 2, 0), 0, "2 minutes after midnight of day 1"},
        {COleDateTime(2024, 9, 3, 0, 3, 0), 1, "3 minutes after midnight of day 1"},
        {COleDateTime(2024, 9, 2, 0, 1, 0), -1, "within 3 minutes of the start"},
        {COleDateTime(2024, 9, 1, 12, 0, 0), -1, "before the start"},
        {COleDateTime(2025, 9, 2, 12, 0, 0), 365, "a year on"},
    };
    for (const auto& c : cases) EXPECT_EQ(m_data.GetDayIndex(c.t), c.day) << c.what;
}

// The hours run from 06:00 inclusive to 18:00 exclusive, and the days are counted from the start
// date for m_nDays days. Two days from 2 September cover the 2nd and 3rd, so 08:00 on the 4th is
// outside although the hour fits.
TEST_F(ScheduleData, PlanDaytimeIsSixToSeventeenWithinThePeriod) {
    m_data.m_arrEntities.push_back(Entity(1, L"A"));
    // The start carries a time of 10:00 on purpose. 06:00 on the same date is still expected
    // inside, so the period goes by calendar date and not by the moment of the start.
    m_data.SetStartDate(COleDateTime(2024, 9, 2, 10, 0, 0));
    m_data.m_nDays = 2;
    struct Case {
        COleDateTime t;
        bool inside;
    };
    const Case cases[] = {
        {COleDateTime(2024, 9, 2, 6, 0, 0), true},    {COleDateTime(2024, 9, 2, 5, 59, 0), false},
        {COleDateTime(2024, 9, 3, 17, 59, 0), true},  {COleDateTime(2024, 9, 3, 18, 0, 0), false},
        {COleDateTime(2024, 9, 4, 8, 0, 0), false},   {COleDateTime(2024, 9, 1, 8, 0, 0), false},
    };
    for (const auto& c : cases) EXPECT_EQ(m_data.IsInPlanDaytime(c.t), c.inside) << c.t.Format(L"%d/%m %H:%M").ToUtf8();
    // This value would be inside the period if it were valid, so the status alone must cause the
    // refusal.
    COleDateTime invalid = COleDateTime(2024, 9, 2, 8, 0, 0);
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(m_data.IsInPlanDaytime(invalid));
}

TEST_F(ScheduleData, DayTitlesStepThroughTheWeek) {
    // Supplies the weekday names under seven consecutive string ids, Sunday first. Day 7 comes
    // round to the same name as day 0.
    CTestStrings strings({{60642, L"Sun"}, {60643, L"Mon"}, {60644, L"Tue"}, {60645, L"Wed"}, {60646, L"Thu"},
                          {60647, L"Fri"}, {60648, L"Sat"}});
    m_data.m_arrEntities.push_back(Entity(1, L"A"));
    // 2 January 2000 was a Sunday, and so was the start date 1 September 2024, so weekday and date
    // agree in the titles that follow.
    m_data.m_dtFirstWeekday = COleDateTime(2000, 1, 2, 0, 0, 0);
    m_data.SetStartDate(COleDateTime(2024, 9, 1, 0, 0, 0));
    EXPECT_EQ(m_data.FormatDayTitle(0), CString(L"Sun"));
    EXPECT_EQ(m_data.FormatDayTitle(6), CString(L"Sat"));
    EXPECT_EQ(m_data.FormatDayTitle(7), CString(L"Sun"));
    // Format 0 gives the weekday, 1 the weekday and date, 2 the date alone, and the unlisted value
    // 3 an empty title. Day 1 is 2 September, one day after the start.
    m_data.m_nTitleFormat = 1;
    EXPECT_EQ(m_data.FormatDayTitle(1), CString(L"Mon 02/09/2024"));
    m_data.m_nTitleFormat = 2;
    EXPECT_EQ(m_data.FormatDayTitle(1), CString(L"02/09/2024"));
    m_data.m_nTitleFormat = 3;
    EXPECT_EQ(m_data.FormatDayTitle(1), CString());
    // 1 January 2000 (and any other date) starts the week on Saturday.
    m_data.m_nTitleFormat = 0;
    // The start date is still a Sunday, but day 0 is now titled Sat. The weekday name follows
    // m_dtFirstWeekday, while the printed date follows the start date.
    m_data.m_dtFirstWeekday = COleDateTime(2000, 1, 1, 0, 0, 0);
    EXPECT_EQ(m_data.FormatDayTitle(0), CString(L"Sat"));
    m_data.m_dtFirstWeekday = COleDateTime(2000, 1, 3, 0, 0, 0);
    EXPECT_EQ(m_data.FormatDayTitle(0), CString(L"Mon"));
}

// Plan day 2 is 23 December plus two days, the 25th. There are no entities, so GetStartDate would
// answer the fallback date; the holiday test has to count from the stored date, as GetDayDate
// does.
TEST_F(ScheduleData, PlanDayHolidaysComeFromTheSettings) {
    m_data.SetStartDate(COleDateTime(2024, 12, 23, 0, 0, 0));
    m_settings.m_holidays.push_back(COleDateTime(2024, 12, 25, 0, 0, 0));
    EXPECT_FALSE(IsPlanDayHoliday(m_data, 1));
    EXPECT_TRUE(IsPlanDayHoliday(m_data, 2));
    EXPECT_FALSE(IsPlanDayHoliday(m_data, 3));
}

// Both orderings ignore case and put ids without an entity last, those in ascending order. The
// first sorts by type before name: class 3, then teachers 2, 4 and 1, then room 5. By name alone
// the room "ALPHA" joins the other two.
TEST_F(ScheduleData, EntityIdOrdersByTypeAndName) {
    m_data.m_arrEntities.push_back(Entity(1, L"beta", kEntityTeacher));
    m_data.m_arrEntities.push_back(Entity(2, L"Alpha", kEntityTeacher));
    m_data.m_arrEntities.push_back(Entity(3, L"Zeta", kEntityClass));
    m_data.m_arrEntities.push_back(Entity(4, L"Alpha", kEntityTeacher));  // same type and name as 2
    m_data.m_arrEntities.push_back(Entity(5, L"ALPHA", kEntityRoom));

    std::vector<int> ids = {9, 1, 5, 4, 0, 3, 2};  // 9 and 0 name no entity
    // std::sort does not keep equal elements in their original order, and 4 stands before 2 in the
    // input. The expected 2, 4 therefore needs the comparison itself to settle ties between
    // entities of equal type and name.
    std::sort(ids.begin(), ids.end(), LessEntityByTypeName(m_data));
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 4, 1, 5, 0, 9}));

    std::sort(ids.begin(), ids.end(), LessEntityByName(m_data));
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 5, 1, 3, 0, 9}));

    const LessEntityByName less(m_data);
    // std::sort requires that nothing is less than itself, and its behaviour is undefined
    // otherwise. The loop includes 0 and 9, which take the path for ids without an entity.
    for (int id : ids) EXPECT_FALSE(less(id, id)) << id;
}

// Formatting writes two upper-case digits per channel, red first, so 5 becomes "05". A COLORREF
// keeps red in its lowest byte, so parsing has to reverse the pairs before reading them as one
// number.
TEST(HtmlColor, FormatsAndParsesHashTriplets) {
    EXPECT_EQ(FormatHtmlColor(RGB(0, 0, 0)), CString(L"#000000"));
    EXPECT_EQ(FormatHtmlColor(RGB(255, 8, 16)), CString(L"#FF0810"));
    EXPECT_EQ(FormatHtmlColor(RGB(5, 160, 255)), CString(L"#05A0FF"));
    struct Case {
        const wchar_t* text;
        COLORREF expected;
    };
    const COLORREF fallback = RGB(1, 2, 3);
    // Only a missing # or a wrong length gives the fallback; bad digits do not. "#-12345" splits
    // into "-1", "23" and "45", is reversed to "4523-1", and reads as 0x4523 up to the minus sign.
    // "#1234 5" reverses to " 53412", which stops at once and gives 0.
    const Case cases[] = {
        {L"#FF0810", RGB(255, 8, 16)}, {L"#ff0810", RGB(255, 8, 16)}, {L"FF0810", fallback},
        {L"#FF081", fallback},         {L"#FF08100", fallback},       {L"", fallback},
        {L"#FF08G0", 0},  // "0xG008FF" reads as the number 0
        // The first character that is no hexadecimal digit ends the number, as the C library
        // reads "0x" and the blue, green and red pairs.
        {L"#-12345", 0x4523}, {L"#12 345", 0x45}, {L"#1234 5", 0}, {L"#12+345", 0x45}, {L"#1234\uFF215", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseHtmlColor(c.text, fallback), c.expected) << CString(c.text).ToUtf8();
}

TEST_F(ScheduleData, ActivityColoursByNameBroadcastOnlyWhenSomethingMatched) {
    m_data.m_arrActivities.push_back(Activity(1, L"Maths"));
    m_data.m_arrActivities.push_back(Activity(2, L"Art"));
    const CActivity before = m_data.m_arrActivities[1];

    // No name contains "Physics", so no view is told to redraw and the hatch keeps its initial
    // value 6.
    m_data.SetActivityColoursByName(L"Physics", TRUE, RGB(1, 1, 1), TRUE, RGB(2, 2, 2), TRUE, 3);
    EXPECT_TRUE(m_host.m_calls.empty());
    EXPECT_EQ(m_data.m_arrActivities[0].m_nHatch, 6);

    // The text may occur anywhere in the name: "ath" finds "Maths" but not "Art". Each flag
    // decides whether the value after it is applied, so the FALSE here leaves the foreground as it
    // was while background and hatch change.
    m_data.SetActivityColoursByName(L"ath", TRUE, RGB(1, 1, 1), FALSE, RGB(2, 2, 2), TRUE, 3);
    EXPECT_EQ(m_host.m_calls, (std::vector<std::string>{"broadcast 1"}));
    EXPECT_EQ(m_data.m_arrActivities[0].m_crBackground, RGB(1, 1, 1));
    EXPECT_EQ(m_data.m_arrActivities[0].m_crForeground, before.m_crForeground);
    EXPECT_EQ(m_data.m_arrActivities[0].m_nHatch, 3);
    EXPECT_EQ(m_data.m_arrActivities[1].m_crBackground, before.m_crBackground);
}

// Clearing reaches into both collections: absences sit on entities, replacements and links on
// entries. A linked entry loses its flag and returns to state 2, while m_bState6 is independent of
// this and survives.
TEST_F(ScheduleData, ClearAbsencesAndReplacementsUndoesLinks) {
    CEntity entity = Entity(1, L"A");
    entity.m_arrAbsences.resize(2);
    m_data.m_arrEntities.push_back(entity);
    CTimetableEntry entry;
    entry.m_arrReplacements.resize(1);
    entry.m_bLinked = 1;
    entry.m_nState = kStateLinked;
    entry.m_bState6 = 1;
    m_data.m_arrEntries.push_back(entry);

    m_data.ClearAbsencesAndReplacements();
    EXPECT_TRUE(m_data.m_arrEntities[0].m_arrAbsences.empty());
    EXPECT_TRUE(m_data.m_arrEntries[0].m_arrReplacements.empty());
    EXPECT_FALSE(m_data.m_arrEntries[0].m_bLinked);
    EXPECT_EQ(m_data.m_arrEntries[0].m_nState, 2);
    EXPECT_TRUE(m_data.m_arrEntries[0].m_bState6);
}

// Spans are fractions of a day, so 1.0 / 24 is one hour. The total for activity 4 is 60 + 30 = 90
// minutes, without the linked two hours. An activity with no entries totals zero.
TEST_F(ScheduleData, ActivityTotalDurationLeavesLinkedEntriesOut) {
    const COleDateTime start(2024, 9, 2, 8, 0, 0);
    m_data.m_arrEntries.push_back(CTimetableEntry(start, COleDateTimeSpan(1.0 / 24)));
    m_data.m_arrEntries.push_back(CTimetableEntry(start, COleDateTimeSpan(0.5 / 24)));
    m_data.m_arrEntries.push_back(CTimetableEntry(start, COleDateTimeSpan(2.0 / 24)));
    m_data.m_arrEntries[0].m_nActivity = m_data.m_arrEntries[1].m_nActivity = m_data.m_arrEntries[2].m_nActivity = 4;
    m_data.m_arrEntries[2].m_bLinked = 1;
    EXPECT_EQ(WholeMinutes(m_data.GetActivityTotalDuration(4).m_span), 90);
    EXPECT_EQ(WholeMinutes(m_data.GetActivityTotalDuration(5).m_span), 0);
}

// An entry counts when it is movable, not linked, not replaced and has a candidate slot. Nine are
// added and the last four each break one of these conditions, leaving 5.
TEST_F(ScheduleData, SolverCountsTakeUnreplacedEntriesWithCandidateSlots) {
    m_data.m_dtStartDate = COleDateTime(2000, 1, 3, 0, 0, 0);
    m_data.m_arrEntities.push_back(Entity(1, L"Limited", kEntityTeacher));
    m_data.m_arrEntities.push_back(Entity(2, L"Unlimited", kEntityTeacher));
    m_data.m_arrEntities.push_back(Entity(3, L"Substitute", kEntityTeacher));
    // Here 0 means no limit on overlaps, so entries sharing entity 2 do not clash.
    m_data.m_arrEntities[1].m_nOverlaps = 0;
    m_data.m_arrActivities.push_back(Activity(1, L"Art", {1}));
    m_data.m_arrActivities.push_back(Activity(2, L"Biology", {1}));
    m_data.m_arrActivities.push_back(Activity(3, L"Chemistry", {2}));
    m_data.m_arrActivities.push_back(Activity(4, L"Drama", {2}));

    const COleDateTime start(2000, 1, 3, 8, 0, 0);
    // The returned reference points into m_arrEntries and may dangle after the next push_back.
    // Finish with one entry before adding another, as is done with the replaced one below.
    auto add = [&](int activity) -> CTimetableEntry& {
        m_data.m_arrEntries.push_back(CTimetableEntry(start, COleDateTimeSpan(1.0 / 24)));
        CTimetableEntry& entry = m_data.m_arrEntries.back();
        entry.m_nActivity = activity;
        entry.m_nState = kStateMovable;
        entry.m_arrSlots.push_back(CCandidateSlot{start, 0.0});
        return entry;
    };
    add(1);
    add(1);  // the same activity
    add(2);  // shares the limited member
    add(3);
    add(4);  // shares only the member without a limit
    add(1).m_nState = kStateFixed;
    add(1).m_bLinked = 1;
    CTimetableEntry& replaced = add(1);
    replaced.m_arrReplacements.push_back(CReplacement{});
    // m_nState is still movable at this point; it is the replacement naming entity 3 that takes
    // the entry out of the count.
    replaced.m_arrReplacements.back().m_nEntity = 3;  // state 5
    add(1).m_arrSlots.clear();

    EXPECT_EQ(m_data.CountEntriesToPlace(), 5);
    EXPECT_DOUBLE_EQ(m_data.GetClashRatio(0), 0.0);
    // The first three entries clash with each other, through the same activity or the limited
    // entity 1, which makes 3 pairs. Divided by the argument 2 this gives 1.5. The argument 0 is
    // expected to give 0 and not a division by zero.
    EXPECT_DOUBLE_EQ(m_data.GetClashRatio(2), 1.5);
    EXPECT_FALSE(m_data.HasEntryInStateOne());

    // Within one group a shared member is no clash; the same activity still is.
    m_data.m_arrActivities[0].m_nGroup = m_data.m_arrActivities[1].m_nGroup = 5;
    // Activities 1 and 2 now share group 5, so only the pair formed by the two entries of activity
    // 1 remains: 1 / 1 = 1.0.
    EXPECT_DOUBLE_EQ(m_data.GetClashRatio(1), 1.0);
    m_data.m_arrEntries[3].m_nState = kStateTentative;
    EXPECT_TRUE(m_data.HasEntryInStateOne());
}

// A class uses its own chime set or else the default. A teacher's set is worked out from the
// activities the teacher is a member of. An id without an entity gives 0.
TEST_F(ScheduleData, EntityChimeSetId) {
    CChimeSet a, b;
    a.m_nId = 1;
    b.m_nId = 2;
    m_data.m_arrChimeSets.push_back(a);
    m_data.m_nDefaultChimeSet = 2;
    CEntity pupil = Entity(1, L"Class", kEntityClass);
    CEntity teacher = Entity(2, L"Teacher", kEntityTeacher);
    m_data.m_arrEntities.push_back(pupil);
    m_data.m_arrEntities.push_back(teacher);
    // With a single set in the store that one is the answer, even though the default id 2 does not
    // exist yet.
    EXPECT_EQ(m_data.GetEntityChimeSetId(2), 1);  // the only chime set
    m_data.m_arrChimeSets.push_back(b);

    EXPECT_EQ(m_data.GetEntityChimeSetId(1), 2);  // type 0 without its own: the default
    m_data.m_arrEntities[0].m_nChimeSet = 1;
    EXPECT_EQ(m_data.GetEntityChimeSetId(1), 1);
    EXPECT_EQ(m_data.GetEntityChimeSetId(9), 0);

    // The three activities cover a set of their own, a derived set and none at all. The first two
    // agree on 1 and the third has no say, so the teacher gets 1.
    CActivity first = Activity(1, L"A", {2});
    first.m_nChimeSet = 1;
    CActivity second = Activity(2, L"B", {2});
    second.m_nDerivedChimeSet = 1;
    CActivity unset = Activity(3, L"C", {2});
    m_data.m_arrActivities.push_back(first);
    m_data.m_arrActivities.push_back(second);
    m_data.m_arrActivities.push_back(unset);
    m_data.m_arrActivities[1].m_nDerivedChimeSet = 1;
    EXPECT_EQ(m_data.GetEntityChimeSetId(2), 1);
    // The activities now stand for sets 1 and 2. Disagreement gives 0, not the default set 2.
    m_data.m_arrActivities[1].m_nChimeSet = 2;
    EXPECT_EQ(m_data.GetEntityChimeSetId(2), 0);  // two activities differ
}

// Reset empties the collections and restores document settings, but m_nPopulation and m_nViewType
// keep their values. Not everything named after the solver is kept: m_nSolverSelection goes back
// to 0.
TEST_F(ScheduleData, ResetToNewEmptiesTheDocumentAndKeepsTheSolverSettings) {
    CPinnedTimeZone zone("Europe/Berlin");
    m_settings.m_dtDefaultPlanDate = COleDateTime(2000, 1, 3, 0, 0, 0);
    m_data.m_arrEntities.push_back(Entity(1, L"A"));
    m_data.m_arrActivities.push_back(Activity(1, L"A", {1}));
    m_data.m_arrKeys.push_back(CActivityKey{1, 1, L"K"});
    m_data.m_arrEntries.push_back(CTimetableEntry());
    m_data.m_arrProblems.push_back(CProblem());
    m_data.m_nCurrentEntity = 1;
    m_data.m_nDays = 10;
    m_data.m_nTitleFormat = 2;
    m_data.m_nPopulation = 99;
    m_data.m_nViewType = 3;
    m_data.m_nSolverSelection = 2;
    // Takes a snapshot so that the later check shows the reset discarding it. Otherwise an undo
    // could bring back the previous document.
    m_data.SaveUndo();

    m_data.ResetToNew(FALSE);
    EXPECT_TRUE(m_data.m_arrEntities.empty());
    EXPECT_TRUE(m_data.m_arrActivities.empty());
    EXPECT_TRUE(m_data.m_arrKeys.empty());
    EXPECT_TRUE(m_data.m_arrKeysCopy.empty());
    EXPECT_TRUE(m_data.m_arrEntries.empty());
    EXPECT_TRUE(m_data.m_arrProblems.empty());
    EXPECT_FALSE(m_data.HasUndoSnapshot());
    EXPECT_EQ(m_data.m_nCurrentEntity, 0);
    EXPECT_EQ(m_data.m_nDays, 6);
    EXPECT_EQ(m_data.m_nTitleFormat, 0);
    EXPECT_EQ(m_data.m_nSolverSelection, 0);
    EXPECT_EQ(m_data.m_dtStartDate, COleDateTime(2000, 1, 3, 0, 0, 0));
    EXPECT_EQ(m_data.m_dtFirstWeekday, COleDateTime(2000, 1, 3, 0, 0, 0));
    EXPECT_EQ(m_data.m_tDayStart, MakeTimeOfDay(7, 0));
    // Index 9 of these tables differs between a reset store and a freshly constructed one, which
    // has colour 0 and state slot 9 there. The two sets of defaults are not interchangeable.
    EXPECT_EQ(m_data.m_crSlotColours[9], RGB(128, 255, 255));
    EXPECT_EQ(m_data.m_nSlotBrushes[9], 5);
    EXPECT_EQ(m_data.m_nStateSlots[9], 5);
    EXPECT_EQ(m_data.m_nPopulation, 99);
    EXPECT_EQ(m_data.m_nViewType, 3);
    EXPECT_TRUE(m_host.m_calls.empty());

    // The argument controls only whether the host is told. The earlier call with FALSE left the
    // record empty, so this single entry comes from here.
    m_data.ResetToNew(TRUE);
    EXPECT_EQ(m_host.m_calls, (std::vector<std::string>{"refresh reset"}));
}

// Checks the values set by construction alone, before any reset. m_nPopulation matters most here,
// because ResetToNew leaves it unchanged and 250 can come only from construction.
TEST(ScheduleDataDefaults, ANewStoreHoldsTheDefaultsOfANewDocument) {
    CScheduleData data;
    EXPECT_EQ(data.m_nDays, 6);
    EXPECT_EQ(data.m_nPopulation, 250);
    EXPECT_EQ(data.m_nDuration, 100);
    EXPECT_EQ(data.m_nDispersion, 2);
    EXPECT_EQ(data.m_nSolverOption, 1);
    EXPECT_EQ(data.m_bReportSwitches[20], 1);
    EXPECT_EQ(data.m_crSlotColours[8], RGB(128, 0, 255));
    EXPECT_EQ(data.m_crSlotColours[9], 0u);
    EXPECT_EQ(data.m_nStateSlots[9], 9);
    // A value of 0.0 is 30 December 1899, the zero point of COleDateTime. The default plan date
    // comes from the settings and arrives only with ResetToNew.
    EXPECT_EQ(data.m_dtStartDate.m_dt, 0.0);
    // Without services installed the store still works: nothing to refresh, nothing asked.
    data.NotifyAllViews(kUpdateRecords);
    data.ResetToNew(TRUE);
    // Without an answerer the reply is Cancel, so code that asks before acting sees a refusal and
    // not a consent. The clipboard likewise reports that it has no text.
    EXPECT_EQ(data.Answerer().Ask(L"?", L"", MessageButtons::YesNoCancel, MessageIcon::Question), MessageAnswer::Cancel);
    CString text;
    EXPECT_FALSE(data.Clipboard().GetText(text));
}

}  // namespace
