// A lesson after the last bell of its bell schedule: no placement takes it, a refusal says so,
// and the plan check lists one that an older file holds.
#include <algorithm>

#include "model/placement_refusal.h"
#include "model/plan_check.h"
#include "rules_fixture.h"

namespace {

class AfterLastBell : public RulesFixture {
protected:
    void SetUp() override {
        AddEntity(1, kEntityClass).m_strName = L"1a";
        AddEntity(2, kEntityTeacher).m_strName = L"Ada";
        AddActivity(10, {1, 2}).m_strName = L"Maths";
        AddActivity(20, {}).m_strName = L"Choir";
        // Two lessons, 08:00 and 08:45, and the pair that closes the day at 09:30, as the
        // bell-schedule dialog stores them: hour slots 0 and 1 from the day start 07:00.
        CChimeSet set;
        set.m_nId = 1;
        set.m_strName = L"Standard";
        for (const int minutes : {8 * 60, 8 * 60 + 45, 9 * 60 + 30})
            set.m_arrIntervals.push_back({MakeTimeOfDay(minutes / 60, minutes % 60), CString()});
        m_data.m_arrChimeSets = {set};
        m_data.m_nDefaultChimeSet = 1;
    }
    CTimetableEntry Lesson(int activity, int hour, int minutes) const {
        CTimetableEntry entry(At(0, hour, 0), Minutes(minutes));
        entry.m_nActivity = activity;
        return entry;
    }
    CTestStrings m_strings{{{63100, L"%s|%s|after %s"}, {63101, L"%s|%s|stored after %s"}}};
};

TEST_F(AfterLastBell, NoLessonIsPlacedAfterTheLastBell) {
    struct Case {
        const char* what;
        int activity, hour, minutes;
        bool placed;
    } cases[] = {
        {"the last lesson", 10, 8, 60, true},
        {"the hour after it", 10, 9, 60, false},
        {"two hours over the bound", 10, 8, 120, false},
        {"an activity without members", 20, 9, 60, false},
        {"an activity without members before the bound", 20, 7, 60, true},
    };
    for (const Case& c : cases) {
        const CTimetableEntry at = Lesson(c.activity, c.hour, c.minutes);
        EXPECT_EQ(m_data.CanPlaceEntry(c.activity, 0, at) != 0, c.placed) << c.what;
        const CProblem why = DescribePlacementRefusal(m_data, c.activity, at, 0);
        if (c.placed) {
            EXPECT_TRUE(why.m_strText.IsEmpty()) << c.what;
            continue;
        }
        const CString lesson = Activity(c.activity).GetDisplayName();
        EXPECT_EQ(why.m_strText, lesson + L"|" + at.FormatWhenText(m_data, 0, 0) + L"|after Standard") << c.what;
    }
    // Without a bell schedule nothing bounds the day.
    m_data.m_arrChimeSets.clear();
    EXPECT_NE(m_data.CanPlaceEntry(10, 0, Lesson(10, 14, 60)), 0);
}

TEST_F(AfterLastBell, ThePlanCheckListsALessonAfterTheLastBell) {
    const std::size_t late = AddEntry(10, 0, 9, 0, 60);
    AddEntry(10, 1, 8, 0, 60);  // the last lesson of another day: no problem
    CheckTimetableEntries(m_data, nullptr, true);
    std::vector<CString> lines;
    for (const CProblem& problem : m_data.m_arrProblems)
        if (problem.m_strText.Find(L"stored after") >= 0) lines.push_back(problem.m_strText);
    ASSERT_EQ(lines.size(), 1u);
    const CString expected = L"|" + Entry(late).FormatWhenText(m_data, 0, 0) + L"|stored after Standard";
    EXPECT_EQ(lines[0].Right(expected.GetLength()), expected) << lines[0].ToUtf8();
    EXPECT_EQ(m_data.m_arrEntries.size(), 2u) << "the lesson stays in the plan";
}

}  // namespace
