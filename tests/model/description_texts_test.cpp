/*
 * Checks the texts built for activities, timetable entries and entities by comparing them with
 * expected strings, nearly always whole ones. Simple texts come as tables of lambdas that
 * ExpectCases runs, each on a plan of its own. Longer tips are put together from shared markup
 * pieces, and tests that need an absence or changed pairs edit the plan of their own fixture
 * first. Plain texts must show record texts as written, and markup texts must escape them, which
 * is why the plan holds names such as Lee <i> and Hall & Co. The numbers passed to Activity,
 * Entity and Entry pick records of the fixture's plan.
 */
#include "model/description_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "description_fixture.h"
#include "model/schedule_data.h"

namespace {

// Image tags as the builders write them behind a name. In the expected texts 6 follows classes, 7
// follows Smith, 8 follows Lee, 10 follows rooms, and 17 comes after the 6 of a class that an
// entry added.
const wchar_t* const kIcon6 = L"<ilst index=6 width=16 height=16>";
const wchar_t* const kIcon7 = L"<ilst index=7 width=16 height=16>";
const wchar_t* const kIcon8 = L"<ilst index=8 width=16 height=16>";
const wchar_t* const kIcon10 = L"<ilst index=10 width=16 height=16>";
const wchar_t* const kIcon17 = L"<ilst index=17 width=16 height=16>";

// Turns both sides of a comparison into UTF-8, so a failure prints readable text. Wide literals
// and std::wstring convert to CString on the way in.
std::string AsUtf8(const CString& text) { return text.ToUtf8(); }

// The plan is a second base class, so test bodies use m_data, Activity() or Entry() directly.
// Googletest makes a new object for each test, so edits made in one test do not reach another.
class DescriptionTexts : public ::testing::Test, public DescriptionFixture {};


struct DescriptionCase {
    const char* name;
    // Takes the fixture by reference that is not const, so a case can change the plan before it
    // builds its text.
    std::function<CString(DescriptionFixture&)> build;
    const wchar_t* expected;
};

// Every text of one template family, each from a fresh fixture plan (a case may edit it).
void ExpectCases(const std::vector<DescriptionCase>& cases) {
    for (const DescriptionCase& c : cases) {
        // A plan shared by the cases would carry edits along: one case sets the members of
        // activity 10 to {2}, and a later one expects "Art: Class 1A" from the same activity.
        DescriptionFixture f;
        // A failed expectation does not end the loop, so the other cases still run, and the name
        // tells which one failed.
        EXPECT_EQ(AsUtf8(c.build(f)), AsUtf8(c.expected)) << c.name;
    }
}

// An ampersand that comes from escaping must not be escaped again: a<b>c gives a&lt;b&gt;c, while
// a name that already reads &lt; gives &amp;lt;.
TEST(HtmlLiteEscaping, RecordTextsCannotAddMarkup) {
    struct Case {
        const wchar_t* text;
        const wchar_t* escaped;
    } const kCases[] = {
        {L"Art", L"Art"},
        {L"a<b>c", L"a&lt;b&gt;c"},
        {L"R&D", L"R&amp;D"},
        {L"&lt;", L"&amp;lt;"},                   // an entity in a name stays text
        {L"two\r\nlines\tand tab", L"two  lines and tab"},  // no breaks or tab stops
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(AsUtf8(EscapeHtmlLiteText(c.text)), AsUtf8(c.escaped)) << AsUtf8(c.text);
        // Only texts without breaks or tabs can make the round trip. Each of these characters
        // becomes one blank, so "two\r\nlines" turns into "two", two blanks and "lines", and
        // nothing in the result tells where a break was.
        if (CString(c.text).FindOneOf(L"\r\n\t") < 0) {
            EXPECT_EQ(AsUtf8(UnescapeHtmlLiteText(EscapeHtmlLiteText(c.text))), AsUtf8(c.text));
        }
    }
}

// None of these texts is markup, so Lee <i> and Hall & Co appear unescaped. The last argument of
// the members line and of the title is the entity to leave out, and 0 leaves out nobody: with 2,
// Smith is missing from the line for Music.
TEST_F(DescriptionTexts, PlainActivityTexts) {
    ExpectCases({
        {"with members: type-0 members only", [](DescriptionFixture& f) { return FormatActivityWithMembers(f.m_data, f.Activity(12)); },
         L"Math (Class 1A)"},
        {"with members: none of type 0 gives the name", [](DescriptionFixture& f) {
             // Smith, entity 2, is not of type 0, so no name is left for the brackets, and the
             // result is "Art" rather than "Art ()".
             f.Activity(10).m_arrMembers = {2};
             return FormatActivityWithMembers(f.m_data, f.Activity(10));
         }, L"Art"},
        {"members line leaves out the entity", [](DescriptionFixture& f) { return FormatActivityMembersLine(f.m_data, f.Activity(11), 2); },
         L"Music: Lee <i>, Class 1B"},
        {"members line of an activity without other members", [](DescriptionFixture& f) { return FormatActivityMembersLine(f.m_data, f.Activity(10), 2); },
         L"Art: Class 1A"},
        {"title with group and location", [](DescriptionFixture& f) { return FormatActivityTitle(f.m_data, f.Activity(11), 0); },
         L"Year 1 - Music: Lee <i>, Class 1B, Smith, room Hall & Co"},
        {"title without group, trailing colon trimmed", [](DescriptionFixture& f) {
             // The one member left is also the entity to leave out, so nothing follows the colon,
             // and the colon goes as well.
             f.Activity(10).m_arrMembers = {1};
             return FormatActivityTitle(f.m_data, f.Activity(10), 1);
         }, L"Art"},
        {"title of a missing group", [](DescriptionFixture& f) {
             // Group 9 has no record, so the title starts with the activity's name and has no
             // prefix like the "Year 1 - " of activity 11. Entity 3 is left out, which drops Lee
             // from the names.
             f.Activity(12).m_nGroup = 9;
             return FormatActivityTitle(f.m_data, f.Activity(12), 3);
         }, L"Math: Class 1A, Smith"},
        {"supervisor: the one staff member", [](DescriptionFixture& f) { return GetActivitySupervisorText(f.m_data, f.Activity(10), nullptr); },
         L"Smith"},
        {"supervisor: two staff members give none", [](DescriptionFixture& f) { return GetActivitySupervisorText(f.m_data, f.Activity(12), nullptr); },
         L""},
        {"supervisor: the activity's own", [](DescriptionFixture& f) { return GetActivitySupervisorText(f.m_data, f.Activity(11), nullptr); },
         L"Ms <X>"},
        {"remark: the type-0 members", [](DescriptionFixture& f) { return GetActivityRemarkText(f.m_data, f.Activity(12)); },
         L"Class 1A"},
        {"remark: the activity's own", [](DescriptionFixture& f) { return GetActivityRemarkText(f.m_data, f.Activity(11)); },
         L"Bring a <b>flute</b>"},
        {"join skips missing ids and other types", [](DescriptionFixture& f) { return f.m_data.JoinMemberNames({1, 99, 2, 6}); },
         L"Class 1A, Class 1B"},
        {"full code of a class", [](DescriptionFixture& f) { return f.Entity(1).GetFullCode(); }, L"Sci/1A"},
        {"full code of another type", [](DescriptionFixture& f) { return f.Entity(2).GetFullCode(); }, L"SM"},
    });
}

// The type asked for is not matched one to one: asking for 1 also gives the people of type 2, but
// asking for 2 gives only those.
TEST_F(DescriptionTexts, MembersOfType) {
    struct Case {
        int activity;
        int type;
        const wchar_t* expected;
    } const kCases[] = {
        {12, 1, L"Smith, Lee <i>"},  // type 1 takes type 2 as well
        {12, 2, L"Lee <i>"},
        {12, 0, L"Class 1A"},
        {11, 4, L""},
        {99, 0, L""},  // no such activity
    };
    for (const Case& c : kCases) {
        CActivityWeight record;
        // The weight record serves only to name the activity, which is looked up in the plan. With
        // 99 the lookup finds nothing and the text is empty.
        record.m_nActivity = c.activity;
        EXPECT_EQ(AsUtf8(FormatActivityMembersOfType(m_data, record, c.type)), AsUtf8(c.expected))
            << c.activity << " type " << c.type;
    }
}

TEST_F(DescriptionTexts, FormatActivityWithMembersSortsTheNamesButNotTheMemberList) {
    // Entity 6 is Class 1B and stands before entity 1, Class 1A, so list order would give the
    // names the other way round. Entities 3 and 2 are staff and do not show up in the brackets.
    Activity(11).m_arrMembers = {6, 3, 1, 2};
    EXPECT_EQ(AsUtf8(FormatActivityWithMembers(m_data, Activity(11))), AsUtf8(L"Music (Class 1A, Class 1B)"));
    // The sorting has to work on the names or on a copy. A formatter that reordered the members
    // would change the plan just by showing it.
    EXPECT_EQ(Activity(11).m_arrMembers, (std::vector<int>{6, 3, 1, 2}));
}

// The layout number picks the lines under the name: 0 the supervisor, 1 the remark, 3 both, and an
// unknown number none. With an entry, layouts 0 and 2 add its rooms or location if the flag allows
// it. Activity 12 has two staff members and so no supervisor, and that line is left out rather
// than left empty. In the plain form a break reads as " - " after the blank that follows the name,
// hence the two blanks in "Art II  - Smith".
TEST_F(DescriptionTexts, ActivityHtmlAndItsPlainForms) {
    ExpectCases({
        {"layout 0, no entry", [](DescriptionFixture& f) { return BuildActivityHtml(f.m_data, f.Activity(10), nullptr, true, 0, 0); },
         L"<b>Art II</b> <br>Smith"},
        {"layout 3 escapes supervisor and remark", [](DescriptionFixture& f) { return BuildActivityHtml(f.m_data, f.Activity(11), nullptr, true, 0, 3); },
         L"<b>Music</b> <br>Ms &lt;X&gt;<br>Bring a &lt;b&gt;flute&lt;/b&gt;"},
        {"layout 1: remark", [](DescriptionFixture& f) { return BuildActivityHtml(f.m_data, f.Activity(11), nullptr, true, 0, 1); },
         L"<b>Music</b> <br>Bring a &lt;b&gt;flute&lt;/b&gt;"},
        {"layout 4 without a supervisor", [](DescriptionFixture& f) { return BuildActivityHtml(f.m_data, f.Activity(12), nullptr, true, 0, 4); },
         L"<b>Math</b> <br>Class 1A"},
        {"an unknown layout: the name alone", [](DescriptionFixture& f) { return BuildActivityHtml(f.m_data, f.Activity(10), nullptr, true, 0, 7); },
         L"<b>Art II</b> "},
        {"layout 0 with an entry: its room's name, not the address", [](DescriptionFixture& f) { return BuildActivityHtml(f.m_data, f.Activity(10), f.Entry(0), true, 0, 0); },
         L"<b>Art II</b> <br>Smith<br>Room 5"},
        {"layout 0 with an entry, rooms not shown", [](DescriptionFixture& f) { return BuildActivityHtml(f.m_data, f.Activity(10), f.Entry(0), false, 0, 0); },
         L"<b>Art II</b> <br>Smith"},
        {"layout 2 with the location of an entry", [](DescriptionFixture& f) { return BuildActivityHtml(f.m_data, f.Activity(11), f.Entry(2), true, 3, 2); },
         L"<b>Music</b> <br>Bring a &lt;b&gt;flute&lt;/b&gt;<br>at Hall &amp; Co"},
        {"plain: name, blank, dash, supervisor", [](DescriptionFixture& f) { return FormatActivityPlainText(f.m_data, f.Activity(10), 0); },
         L"Art II  - Smith"},
        {"plain texts show record texts as written", [](DescriptionFixture& f) { return FormatActivityPlainText(f.m_data, f.Activity(11), 3); },
         L"Music  - Ms <X> - Bring a <b>flute</b>"},
        {"plain with an entry", [](DescriptionFixture& f) { return FormatActivityEntryPlainText(f.m_data, f.Activity(10), 0, f.Entry(0), 0); },
         L"Art II  - Smith - Room 5"},
    });
}

// The last argument of FormatRoomsText is the entity whose rooms are wanted, and 0 asks for the
// whole entry. Only with several rooms does it matter: Lee, entity 3, gets the paired Room 6,
// while Class 1A, entity 1, has no pair and gets both rooms in one line.
TEST_F(DescriptionTexts, RoomsText) {
    ExpectCases({
        {"one room: its name", [](DescriptionFixture& f) { return f.Entry(0)->FormatRoomsText(f.m_data, 0); }, L"Room 5"},
        {"a location wins over rooms", [](DescriptionFixture& f) {
             // The activity is given a room as well, to show that the location still decides the
             // text.
             f.Activity(11).m_arrRooms = {5};
             return f.Entry(2)->FormatRoomsText(f.m_data, 0);
         }, L"at Hall & Co"},
        {"two rooms, no entity: a line per room with occupants", [](DescriptionFixture& f) { return f.Entry(1)->FormatRoomsText(f.m_data, 0); },
         L"Room 5: Smith<br>Room 6: Lee <i><br>"},
        {"two rooms and an entity: the rooms paired with it", [](DescriptionFixture& f) { return f.Entry(1)->FormatRoomsText(f.m_data, 3); },
         L"Room 6"},
        {"two rooms and an entity without a pair: every room", [](DescriptionFixture& f) { return f.Entry(1)->FormatRoomsText(f.m_data, 1); },
         L"Room 5, Room 6"},
        {"markup form escapes the occupants", [](DescriptionFixture& f) { return BuildEntryRoomsText(f.m_data, *f.Entry(1), 0, true); },
         L"Room 5: Smith<br>Room 6: Lee &lt;i&gt;<br>"},
    });
}

// A tip is a heading followed by columns in a fixed order: classes, staff, rooms. The strings are
// compared whole, so a change of a single tag or blank in the builder needs the same change in the
// pieces below.
TEST_F(DescriptionTexts, TimetableEntryTips) {
    const std::wstring head = L"<td><center><h2>";
    const std::wstring headEnd = L"</h2></center><br><hr color=green></td><right><table><tr>";
    const std::wstring tail = L"</tr></table></right>";
    // One column is a cell with a table of its own, and the names in it are parted by <br>.
    auto column = [](const std::wstring& lines) { return L"<td><table><tr><td>" + lines + L"</td></tr></table></td>"; };
    // Room headers of the pairs table have a blank before and after the name, which the names in
    // plain columns do not have.
    auto pairsHeader = [](const wchar_t* room) {
        return L"<td> " + std::wstring(room) + L" " + kIcon10 + L"<br><hr color=blue></td>";
    };

    // Without an entry the rooms come from the activity itself and form the third column.
    const std::wstring artTip = head + L"Art II <ilst index=2 width=16 height=16>" + headEnd +
                                column(std::wstring(L"Class 1A") + kIcon6) + column(std::wstring(L"Smith") + kIcon7) +
                                column(std::wstring(L"Room 5") + kIcon10) + tail;
    // With namedHeader false the heading is the fixed word Activity, without name or icon. The
    // location takes the place of the room column and is a bare cell, not a table. Smith and Lee
    // share the staff column though their types differ, each with the icon of their own type.
    const std::wstring musicTip = head + L"Activity" + headEnd + column(std::wstring(L"Class 1B") + kIcon6) +
                                  column(std::wstring(L"Smith") + kIcon7 + L"<br>Lee &lt;i&gt;" + kIcon8) +
                                  L"<td>Hall &amp; Co" + kIcon10 + L"</td>" + tail;
    // The first row holds the rooms and the second the people, in the same order, so each person
    // stands under their room.
    const std::wstring pairs = L"<td><table><tr>" + pairsHeader(L"Room 5") + pairsHeader(L"Room 6") + L"</tr><tr><td>Smith " +
                               kIcon7 + L"</td><td>Lee &lt;i&gt; " + kIcon8 + L"</td></tr></table></td>";
    // Both staff members have a room here, so the pairs table replaces the staff column as well as
    // the room column.
    const std::wstring mathTip = head + L"Math <ilst index=2 width=16 height=16>" + headEnd +
                                 column(std::wstring(L"Class 1A") + kIcon6) + pairs + tail;
    // Entry 3 adds Class 1B, which is no member of the activity. It is listed after the member and
    // carries a second icon to tell it apart.
    const std::wstring mathWithGuestTip = head + L"Math <ilst index=2 width=16 height=16>" + headEnd +
                                          column(std::wstring(L"Class 1A") + kIcon6 + L"<br>Class 1B" + kIcon6 + kIcon17) +
                                          pairs + tail;

    struct Case {
        const char* name;
        int activity;
        bool namedHeader;
        int entry;  // -1 none
        std::wstring expected;
    } const kCases[] = {
        {"activity with rooms, no entry", 10, true, -1, artTip},
        {"activity with a location, string header", 11, false, -1, musicTip},
        {"entry with room pairs", 12, true, 1, mathTip},
        {"entry with an added class that is no member", 12, true, 3, mathWithGuestTip},
    };
    // The cases only read the plan, so they can share the fixture of the test.
    for (const Case& c : kCases) {
        const CTimetableEntry* entry = c.entry < 0 ? nullptr : Entry(c.entry);
        EXPECT_EQ(AsUtf8(BuildTimetableEntryTip(m_data, Activity(c.activity), c.namedHeader, entry, true)),
                  AsUtf8(CString(c.expected)))
            << c.name;
    }
}

// The builders differ when there is nobody to list: the kind column still returns its table with
// one empty cell, while the staff and room pair builders return an empty string, so the tip gets
// no column at all.
TEST_F(DescriptionTexts, ColumnsThatListNobody) {
    // Every entity of the list is of another kind: an empty cell.
    EXPECT_EQ(AsUtf8(BuildEntityKindColumn(m_data, Activity(10), {4, 5}, 0, nullptr, false)),
              "<table><tr><td></td></tr></table>");
    // Every participant has a free paired room: no staff column.
    EXPECT_EQ(AsUtf8(BuildStaffColumn(m_data, Activity(12), Activity(12).m_arrPairs, Entry(1), true)), "");
    // Pairs naming rooms or people that do not exist add no cells.
    EXPECT_EQ(AsUtf8(BuildRoomPairsColumn(m_data, Activity(12), {4, 99}, {{4, 98}, {99, 2}}, nullptr, false)), "");
}

TEST_F(DescriptionTexts, StaffColumnListsParticipantsWithoutAPair) {
    // Now only Smith, entity 2, has a pair. Lee is left over and is therefore listed in the staff
    // column, with Room 6 behind the name.
    Activity(12).m_arrPairs = {{4, 2}};
    const CString column = BuildStaffColumn(m_data, Activity(12), Activity(12).m_arrPairs, Entry(1), true);
    EXPECT_EQ(AsUtf8(column), AsUtf8(std::wstring(L"<table><tr><td>Staff<ilst index=12 width=16 height=16><br><hr color=red><br>"
                                              L"Lee &lt;i&gt; ") + kIcon8 + L"Room 6 " + kIcon10 + L"</td></tr></table>"));
}

}  // namespace

namespace {

// The two texts treat length differently. The span shows a second caption as soon as an entry is
// longer than 60 minutes: 61 minutes from 08 end at 09:01 and give "08 - 09". The when text still
// counts these as one hour. For two hours from 09 the span names the end, 11, but the hour
// captions of the when text name the last hour, 10.
TEST_F(DescriptionTexts, LessonAndWhenTexts) {
    struct Case {
        const char* name;
        int entry;
        int extraMinutes;  // added to the entry's length
        bool lessons;      // a Lessons setting with lessons
        // Chooses between hour captions (0) and lesson captions (1) for the when text. The rows
        // with 1 all have a Lessons setting.
        int mode;
        const wchar_t* lessonSpan;
        const wchar_t* when;
    } const kCases[] = {
        {"one hour, no lessons", 0, 0, false, 0, L"08", L"Monday at 08"},
        {"61 minutes: two captions", 0, 1, false, 0, L"08 - 09", L"Monday at 08"},
        {"two hours, no lessons", 1, 0, false, 0, L"09 - 11", L"Tuesday, 09-10"},
        {"two hours, lessons, hour captions", 1, 0, true, 0, L"09 - 11", L"Tuesday, 09 - 10"},
        {"two hours, lessons, lesson captions", 1, 0, true, 1, L"09 - 11", L"Tuesday, 09:00 to 11:00"},
        {"one hour, lessons, hour caption", 0, 0, true, 0, L"08", L"Monday, 08"},
        {"one hour, lessons, lesson caption", 0, 0, true, 1, L"08", L"Monday, lesson 08:00"},
    };
    for (const Case& c : kCases) {
        // Rows lengthen an entry, so each needs a new plan, or the extra minute of the second row
        // would still be there in later rows for entry 0.
        DescriptionFixture f;
        f.m_data.m_nHourIndex = 7;  // hour slot 0 is the 07:00 hour
        // The list changes the when text only: the span of entry 1 stays "09 - 11" with and
        // without it.
        if (c.lessons) f.m_settings.GetWordList(WordList::Lessons) = {L"1", L"2", L"!Break", L"3"};
        // A reference, so the length set below is the one the two format calls see.
        CTimetableEntry& entry = f.m_data.m_arrEntries[c.entry];
        entry.m_tsLength = entry.m_tsLength + COleDateTimeSpan(0, 0, c.extraMinutes, 0);
        EXPECT_EQ(AsUtf8(entry.FormatLessonSpan(f.m_data, 60)), AsUtf8(c.lessonSpan)) << c.name;
        EXPECT_EQ(AsUtf8(entry.FormatWhenText(f.m_data, c.mode, 0)), AsUtf8(c.when)) << c.name;
    }
}

// The title joins two texts checked above: the activity with its type-0 members, and the when
// text.
TEST_F(DescriptionTexts, EntryTitle) {
    m_data.m_nHourIndex = 7;
    EXPECT_EQ(AsUtf8(m_data.m_arrEntries[0].FormatTitle(m_data, 0, 0)), "Art (Class 1A), Monday at 08");
}

TEST_F(DescriptionTexts, SupervisorOfAnEntryCountsOnlyPresentStaff) {
    CAbsence absence;
    absence.m_dtStart = Entry(1)->m_dtStart;
    // Three hours from the start of the entry, which lasts two, so the absence covers all of it.
    absence.m_tsLength = COleDateTimeSpan(0, 3, 0, 0);
    Entity(3).m_arrAbsences.push_back(absence);
    // Lee is away during the Tuesday entry: Smith is the one staff member left.
    EXPECT_EQ(AsUtf8(GetActivitySupervisorText(m_data, Activity(12), Entry(1))), "Smith");
    // Entry 3 lies outside the absence, and without an entry there is no time to compare with.
    // Both times Smith and Lee count, and two staff members give no supervisor.
    EXPECT_EQ(AsUtf8(GetActivitySupervisorText(m_data, Activity(12), Entry(3))), "");
    EXPECT_EQ(AsUtf8(GetActivitySupervisorText(m_data, Activity(12), nullptr)), "");
}

// The 2 passed to the builder is a kind of column and not an entity type: it lists Smith as well
// as Lee, whereas type 2 alone would give only Lee.
TEST_F(DescriptionTexts, KindColumnMarksWhoCannotTakePart) {
    CAbsence absence;
    absence.m_dtStart = Entry(1)->m_dtStart;
    absence.m_tsLength = COleDateTimeSpan(0, 3, 0, 0);
    Entity(3).m_arrAbsences.push_back(absence);
    const std::wstring lee = std::wstring(L"Lee &lt;i&gt;") + kIcon8;
    // Comes after the person's own icon and does not replace it.
    const std::wstring absentMark = L"<ilst index=15 width=16 height=16>";
    // The state flag marks the absent person; without it, or without an entry, nobody is marked.
    EXPECT_EQ(AsUtf8(BuildEntityKindColumn(m_data, Activity(12), {2, 3}, 2, Entry(1), true)),
              AsUtf8(L"<table><tr><td>Smith" + std::wstring(kIcon7) + L"<br>" + lee + absentMark + L"</td></tr></table>"));
    EXPECT_EQ(AsUtf8(BuildEntityKindColumn(m_data, Activity(12), {2, 3}, 2, Entry(1), false)),
              AsUtf8(L"<table><tr><td>Smith" + std::wstring(kIcon7) + L"<br>" + lee + L"</td></tr></table>"));
    // Lee is present during entry 3, so the flag finds nobody to mark.
    EXPECT_EQ(AsUtf8(BuildEntityKindColumn(m_data, Activity(12), {2, 3}, 2, Entry(3), true)),
              AsUtf8(L"<table><tr><td>Smith" + std::wstring(kIcon7) + L"<br>" + lee + L"</td></tr></table>"));
}

TEST_F(DescriptionTexts, EntityInfoTips) {
    // The new class has markup characters in both name and teacher, so the tip shows whether each
    // of the two is escaped.
    AddEntity(8, L"Class <2C>", kEntityClass).m_strEducator = L"Mr & Mrs <Day>";
    // Shared by both tips, since neither entity has entries. The 54:00 available hours are 9 hours
    // for each of the 6 working days on average.
    const std::wstring figures =
        L"<tr><td>6</td><td align=\"right\">working days</td></tr>"
        L"<tr><td>0</td><td align=\"right\">days with entries</td></tr>"
        L"<tr><td>54:00</td><td align=\"right\">available per week</td></tr>"
        L"<tr><td>0:00</td><td align=\"right\">first to last</td></tr>"
        L"</table><br><right><h2>Time by kind</h2></right><br><hr color=blue><br><table border=1 bgcolor=white>";
    const std::wstring equipment =
        L"<center><h2>Details of R&amp;D <ilst index=11 width=16 height=16></h2></center><br><hr color=green><br>"
        L"<table border=1 bgcolor=white>" + figures +
        L"<tr><center><td>Without classes</td><td>In groups</td><td>With classes</td></center><td>Time</td></tr>"
        L"<tr><td><center>0:00</center></td><td><center>0:00</center></td><td><center>0:00</center></td><td>planned</td></tr>"
        L"<tr><td><center>0:00</center></td><td><center>0:00</center></td><td><center>0:00</center></td><td>placed</td></tr>"
        L"</table>";
    // A class has two columns of times where the equipment above has three, and a block with its
    // teacher follows the table.
    const std::wstring newClass =
        L"<center><h2>Details of Class &lt;2C&gt; <ilst index=6 width=16 height=16></h2></center><br><hr color=green><br>"
        L"<table border=1 bgcolor=white>" + figures +
        L"<tr><center><td>In groups</td><td>Single</td></center><td>Time</td></tr>"
        L"<tr><td><center>0:00</center></td><td><center>0:00</center></td><td>planned</td></tr>"
        L"<tr><td><center>0:00</center></td><td><center>0:00</center></td><td>placed</td></tr>"
        L"</table><br><right><h2>Class teacher</h2><br><hr color=red><br>"
        L"<h1>Mr &amp; Mrs &lt;Day&gt; <ilst index=7 width=16 height=16></h1></right>";
    EXPECT_EQ(AsUtf8(Entity(7).BuildInfoTip(m_data)), AsUtf8(CString(equipment)));
    EXPECT_EQ(AsUtf8(Entity(8).BuildInfoTip(m_data)), AsUtf8(CString(newClass)));
}

TEST(DescriptionTextsDated, EntityInfoTipShowsAbsencesAndTheirLoss) {
    DescriptionFixture f;
    // Puts the plan on real dates, so the absence on 3 September falls on its second day.
    f.m_data.SetStartDate(COleDateTime(2024, 9, 2, 0, 0, 0));
    CAbsence absence;
    absence.m_dtStart = COleDateTime(2024, 9, 3, 9, 0, 0);
    absence.m_tsLength = COleDateTimeSpan(0, 2, 0, 0);
    f.Entity(7).m_arrAbsences.push_back(absence);
    const CString tip = f.Entity(7).BuildInfoTip(f.m_data);
    // Find returns -1 when the text is not there. Only the rows that depend on the absence are
    // checked, so other figures of the tip may change without failing this test.
    EXPECT_NE(tip.Find(L"<tr><td>2:00</td><td align=\"right\">absences</td></tr>"), -1) << AsUtf8(tip);
    EXPECT_NE(tip.Find(L"<td>lost</td></tr></table>"), -1) << AsUtf8(tip);
    EXPECT_EQ(tip.Find(L"merged"), -1) << AsUtf8(tip);
}

}  // namespace
