#include "options_engine/activity_import.h"
#include "options_engine/activity_name_index.h"

#include <algorithm>

#include "import_fixture.h"
#include "options_engine/import_text_source.h"

namespace {

// The first name in table order that contains a text, found through pieces of the names; and
// the activities of exactly one name.
TEST(ActivityNameIndex, FindsTheFirstNameThatContainsTheText) {
    const std::vector<CString> names = {L"Art", L"Maths advanced", L"Maths", L"PE", L"Deep", L"Maths"};
    CActivityNameIndex index;
    for (std::size_t i = 0; i < names.size(); ++i) index.Add(i, names[i]);
    const auto nameAt = [&](std::size_t position) -> const CString& { return names[position]; };
    struct Case {
        const wchar_t* text;
        std::size_t first;
    };
    const Case cases[] = {
        {L"Maths", 1}, {L"th", 1},      {L"e", 1},        {L"E", 3},          {L"Art", 0},  {L"rt", 0},
        {L"eep", 4},   {L"ee", 4},      {L"x", CActivityNameIndex::npos}, {L"Mathsx", CActivityNameIndex::npos},
        {L"ths adv", 1}, {L"sM", CActivityNameIndex::npos}, {L"", CActivityNameIndex::npos},
    };
    for (const Case& c : cases) EXPECT_EQ(index.FirstContaining(c.text, nameAt), c.first) << c.text;
    EXPECT_EQ(index.Named(L"Maths"), (std::vector<std::size_t>{2, 5}));
    EXPECT_TRUE(index.Named(L"maths").empty());
}

class ActivityImportTest : public ImportFixture {
public:
    ActivityImportTest() {
        AddEntity(1, kEntityTeacher, L"Ada");
        AddEntity(2, kEntityOtherStaff, L"Bo");
        AddEntity(3, kEntityClass, L"7a").m_nDefaultPlace = 5;
        AddEntity(4, kEntityClass, L"7b");
        AddEntity(5, kEntityRoom, L"Lab");
        AddEntity(6, kEntityRoom, L"Hall");
        CActivity& similar = AddActivity(10, L"M\u00FCsic advanced", {1});
        similar.m_crBackground = RGB(1, 2, 3);
        similar.m_nHatch = 2;
    }

    const CActivity* Named(const wchar_t* name) const {
        for (const CActivity& activity : m_data.m_arrActivities)
            if (activity.m_strName == name) return &activity;
        return nullptr;
    }
};

// Groups, merges, rooms, members, colours and the problem records of one import, read from a
// Windows-1252 file whose last line has no line feed.
TEST_F(ActivityImportTest, LinesBuildActivitiesGroupsAndProblems) {
    const std::wstring text =
        L"Name,Group,Hours,Staff,Room,Classes\n"
        L"A,x,2,Ada,Lab,7a\n"      // group A; Lab is 7a's own room, so not listed
        L"B,x,2,Ada,Hall,7b\n"     // the group becomes A/B
        L"A,x,2,Bo,Lab,7a\n"       // merges into the first A
        L"C,,3,Ada\n"              // short line; ends the group
        L"D,x,1,Nobody,,7a\n"      // no staff member: reported
        L"E,x,two,Ada\n"           // hours that cannot be read: reported
        L",x,2,Ada\n"              // no name: reported
        L"F,x,0\n"                 // ends the group, without a word
        L"M\u00FCsic,,1,Bo";
    CImportOptions options = Columns({1, 2, 3, 4, 5, 6});
    options.m_nSkip = 1;
    options.m_bCheck = 1;
    options.m_bFromFile = 1;
    options.m_strPath = WriteFile(text, FileEncoding::Windows1252);
    const auto source = MakeImportTextSource(options, m_clipboard);
    ASSERT_EQ(ImportActivities(m_data, options, *source, [] { return RGB(200, 210, 220); }), 4);

    const CActivity* a = Named(L"A");
    const CActivity* b = Named(L"B");
    const CActivity* c = Named(L"C");
    const CActivity* music = Named(L"M\u00FCsic");
    ASSERT_TRUE(a && b && c && music);
    std::vector<int> members = a->m_arrMembers;
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(a->m_arrRooms.empty());
    EXPECT_EQ(b->m_arrRooms, std::vector<int>{6});
    EXPECT_EQ(a->m_tsDuration, COleDateTimeSpan(0, 2, 0, 0));
    EXPECT_EQ(a->m_crBackground, RGB(200, 210, 220));
    ASSERT_NE(a->m_nGroup, 0);
    EXPECT_EQ(b->m_nGroup, a->m_nGroup);
    EXPECT_EQ(m_data.FindGroup(a->m_nGroup)->m_strName, L"A/B");
    EXPECT_EQ(c->m_nGroup, 0);
    EXPECT_EQ(m_data.m_arrGroups.size(), 1u) << "the group of D alone is deleted";
    EXPECT_EQ(music->m_crBackground, RGB(1, 2, 3));
    EXPECT_EQ(music->m_nHatch, 2);

    EXPECT_EQ(ProblemTexts(12), (std::vector<std::wstring>{
                                    L"Line 6: no staff member is called \"Nobody\"; the line was skipped.",
                                    L"Line 7: the hours \"two\" cannot be read; the line was skipped."}));
    EXPECT_EQ(ProblemTexts(13),
              (std::vector<std::wstring>{
                  L"Line 5 has no field 5 (Room), field 6 (Members); \"C\" was imported without them.",
                  L"Line 8 has no name and was skipped.",
                  L"Line 10 has no field 5 (Room), field 6 (Members); \"M\u00FCsic\" was imported without them."}));
    const auto summaries = ProblemTexts(14);
    EXPECT_NE(std::find(summaries.begin(), summaries.end(), L"4 activities imported."), summaries.end());
    EXPECT_EQ(m_host.m_calls.back(), "broadcast 1");

    m_data.Undo(FALSE);
    EXPECT_EQ(m_data.m_arrActivities.size(), 1u) << "one Undo removes the whole import";
}

// Lines that would make an activity other than the one meant are skipped and named: a class or a
// room that does not exist, a repeated line, a line too short for the needed columns. The room
// alone is left out of an activity that is imported all the same.
TEST_F(ActivityImportTest, LinesThatWouldLoseAPartAreNamed) {
    const std::wstring text =
        L"Physik;x;2;Ada;;12z\n"      // no such class
        L"Mathematik;;4;Ada;;7a\n"
        L"Chemie;;2;Ada;R999;7b\n"   // no such room: imported without it
        L"Mathematik;;4;Ada;;7a\n"    // repeated
        L"Mathematik;7b\n"            // too short
        L"Kunst;;2;Bo;;7a;7b;\n";     // a trailing separator is an empty field, no class
    CImportOptions options = Columns({1, 2, 3, 4, 5, 6}, 2);
    m_clipboard.SetText(text.c_str());
    CClipboardTextSource source(m_clipboard);
    ASSERT_EQ(ImportActivities(m_data, options, source, nullptr), 3);
    EXPECT_EQ(Named(L"Physik"), nullptr);
    ASSERT_NE(Named(L"Chemie"), nullptr);
    EXPECT_TRUE(Named(L"Chemie")->m_arrRooms.empty());
    EXPECT_EQ(Named(L"Kunst")->m_arrMembers, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ProblemTexts(12), (std::vector<std::wstring>{
                                    L"Line 1: no class is called \"12z\"; the line was skipped.",
                                    L"Line 4 repeats line 2; it was skipped.",
                                    L"Line 5 has no field 3 (Hours), field 4 (Staff member); the line was skipped."}));
    EXPECT_EQ(ProblemTexts(13), std::vector<std::wstring>{
                                    L"Line 3: no room is called \"R999\"; \"Chemie\" was imported without it."});
}

// A second import of the same lines adds every activity again, as the import always adds, and
// names each line that repeats an activity the plan already had; a line that differs in its
// hours or its classes repeats nothing.
TEST_F(ActivityImportTest, ASecondImportNamesTheLinesThatRepeatActivities) {
    const std::wstring first =
        L"A;x;2;Ada;;7a\n"
        L"A;x;2;Bo;;7a\n"  // merges: A of 7a with Ada and Bo
        L"Chemie;;2;Ada;;7b\n";
    const std::wstring second =
        L"A;x;2;Bo;;7a\n"       // repeats the merged A
        L"Chemie;;3;Ada;;7b\n"  // other hours
        L"Chemie;;2;Ada;;7a\n"  // another class
        L"Chemie;;2;Ada;;7b\n"     // repeats Chemie
        L"Chemie;;2;Bo;;7b\n"      // Bo takes no part in the plan's Chemie
        L"Physik;;2;Ada;;7b\n"     // new
        L"Physik;;2;Ada;Hall;7b\n";  // like the line before, which the plan did not have before the import
    CImportOptions options = Columns({1, 2, 3, 4, 5, 6}, 2);
    for (const std::wstring& text : {first, second}) {
        m_clipboard.SetText(text.c_str());
        CClipboardTextSource source(m_clipboard);
        ImportActivities(m_data, options, source, nullptr);
    }
    std::size_t named = 0;
    for (const CActivity& activity : m_data.m_arrActivities) named += activity.m_strName == L"Chemie" ? 1 : 0;
    EXPECT_EQ(named, 5u) << "every line of the second import is imported";
    EXPECT_EQ(ProblemTexts(13),
              (std::vector<std::wstring>{
                  L"Line 1 repeats the activity \"A\" of Bo that the plan already has; it was added as another "
                  L"activity of that name.",
                  L"Line 4 repeats the activity \"Chemie\" of Ada that the plan already has; it was added as another "
                  L"activity of that name."}));
}

// Only the activities the plan had before the import are repeated: lines alike within one import
// repeat nothing, also where the first of them is the first activity the import adds (to a plan
// with activities or without); a line like an activity the plan had is named.
TEST_F(ActivityImportTest, OnlyThePlansActivitiesFromBeforeTheImportAreRepeated) {
    struct Case {
        const char* what;
        bool planEmpty;
        const wchar_t* before;  // imported first, into the plan
        const wchar_t* lines;
        std::vector<std::wstring> named;
    };
    const std::wstring repeatsPhysik = L"repeats the activity \"Physik\" of Ada that the plan already has; it was "
                                       L"added as another activity of that name.";
    const Case cases[] = {
        {"alike lines, the first the import's first activity", false, L"",
         L"Physik;;2;Ada;;7b\nPhysik;;2;Ada;Hall;7b\n", {}},
        {"alike lines into a plan without activities", true, L"", L"Physik;;2;Ada;;7b\nPhysik;;2;Ada;Hall;7b\n", {}},
        {"a line like the plan's, first", false, L"Physik;;2;Ada;;7b\n", L"Physik;;2;Ada;Hall;7b\n",
         {L"Line 1 " + repeatsPhysik}},
        {"a line like the plan's after a new one", false, L"Physik;;2;Ada;;7b\n",
         L"Chemie;;2;Ada;;7b\nPhysik;;2;Ada;Hall;7b\n", {L"Line 2 " + repeatsPhysik}},
    };
    const CImportOptions options = Columns({1, 2, 3, 4, 5, 6}, 2);
    const CActivityArray fixture = m_data.m_arrActivities;
    for (const Case& c : cases) {
        m_data.m_arrActivities = fixture;
        if (c.planEmpty) m_data.m_arrActivities.clear();
        for (const wchar_t* text : {c.before, c.lines}) {
            if (!*text) continue;
            m_data.m_arrProblems.clear();
            m_clipboard.SetText(text);
            CClipboardTextSource source(m_clipboard);
            ImportActivities(m_data, options, source, nullptr);
        }
        EXPECT_EQ(ProblemTexts(13), c.named) << c.what;
    }
}

// New activities spread over the week as the plan's new activities do, and the summary says
// how many activities still have lessons to place and which scope of the solver places them.
TEST_F(ActivityImportTest, NewActivitiesSpreadAndTheSummaryPointsToTheirPlacing) {
    m_data.m_nDispersion = 3;
    CTimetableEntry placed(COleDateTime(2000, 1, 3, 8, 0, 0), COleDateTimeSpan(0, 2, 0, 0));
    placed.m_nActivity = 10;
    m_data.m_arrEntries.push_back(placed);  // the activity of the fixture has all its time
    m_clipboard.SetText(L"Mathematik,4,Ada,7a\nDeutsch,3,Bo,7b\n");
    CClipboardTextSource source(m_clipboard);
    ASSERT_EQ(ImportActivities(m_data, Columns({1, 0, 2, 3, 0, 4}), source, nullptr), 2);
    EXPECT_EQ(Named(L"Mathematik")->m_nDispersion, 3);
    EXPECT_EQ(Named(L"Deutsch")->m_nDispersion, 3);
    const auto summaries = ProblemTexts(14);
    ASSERT_GE(summaries.size(), 2u);
    EXPECT_EQ(summaries[0], L"2 activities imported.");
    EXPECT_EQ(summaries[1], L"2 activities have lessons left to place: Place lessons with \"Place every "
                            L"activity's missing entries\" places them.");
}

}  // namespace
