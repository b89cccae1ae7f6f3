// Why lessons a run left without a time have none: the member in the way at the most of the times
// such a lesson may take, the times no member is in the way, and the line the result page shows.
#include "solver_engine/unplaced_lessons.h"

#include <gtest/gtest.h>

#include <string>

#include "resource_ids.h"
#include "solver_engine/solver_work.h"
#include "solver_fixture.h"

namespace {

class UnplacedLessonsTest : public SolverFixture {
protected:
    // One day of nine hours; activity 10 joins class 1 and teacher 101 and has one open entry that
    // the run was to place; activity 20 keeps teacher 101 busy for `teacherHours` from 07:00 and
    // activity 30 class 1 for `classHours` from 16:00 back.
    void Plan(int teacherHours, int classHours) {
        m_data.m_nDays = 1;
        AddEntity(1, kEntityClass);
        AddEntity(101, kEntityTeacher);
        AddEntity(102, kEntityTeacher);
        AddActivity(10, {1, 101}, 1);
        AddActivity(20, {101}, teacherHours);
        AddActivity(30, {1}, classHours);
        for (int h = 0; h < teacherHours; ++h) AddEntry(20, 0, kFirstHour + h);
        for (int h = 0; h < classHours; ++h) AddEntry(30, 0, kFirstHour + kHours - 1 - h);
        const CTimetableEntry& open = AddOpenEntry(10);
        m_work.m_arrBefore.push_back({open.GetSerial(), open.m_dtStart, open.m_dtUnmovedStart});
    }

    CSolverWork m_work;
};

}  // namespace

TEST_F(UnplacedLessonsTest, NamesTheMemberInTheWayAtTheMostTimesAndTheTimesNobodyIs) {
    struct Case {
        const char* name;
        int teacherHours, classHours;
        int blocker, blocked, free;
        const wchar_t* line;
    };
    const Case cases[] = {
        {"the teacher all day", kHours, 0, 101, kHours, 0, L"blocker A10 1 E101"},
        // The class comes first among the members where both are busy.
        {"the teacher most of the day, the class the rest", 5, 4, 101, 5, 0, L"members A10 1 E101 5 9"},
        {"the class at the end of a day the teacher fills", kHours, 2, 101, 7, 0, L"members A10 1 E101 7 9"},
        {"an hour nobody is busy", 5, 3, 101, 5, 1, L"free A10 1 1 9"},
    };
    const CTestStrings strings({{IDS_SUMMARY_UNPLACED_BLOCKER, L"blocker %s %d %s"},
                                {IDS_SUMMARY_UNPLACED_MEMBERS, L"members %s %d %s %d %d"},
                                {IDS_SUMMARY_UNPLACED_FREE, L"free %s %d %d %d"},
                                {IDS_SUMMARY_UNPLACED_NO_TIME, L"none %s %d"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_data.m_arrEntities.clear();
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        m_work = CSolverWork();
        Plan(c.teacherHours, c.classHours);
        m_data.FindActivity(10)->m_strName = L"A10";
        m_data.RebuildEntityItems(0);
        const auto found = FindUnplacedLessons(m_data, m_work, false);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].m_nActivity, 10);
        EXPECT_EQ(found[0].m_nLessons, 1);
        EXPECT_EQ(found[0].m_nTimes, kHours);
        EXPECT_EQ(found[0].m_nBlocker, c.blocker);
        EXPECT_EQ(found[0].m_nBlocked, c.blocked);
        EXPECT_EQ(found[0].m_nFree, c.free);
        EXPECT_EQ(std::wstring(DescribeUnplacedLessons(m_data, found[0]).GetString()), std::wstring(c.line));
    }
}

// A placed lesson is no longer without a time; activity time that no entry holds counts only when
// the run was to add the missing entries, in lessons of the activity's meeting length.
TEST_F(UnplacedLessonsTest, CountsOnlyLessonsStillWithoutATime) {
    Plan(0, 0);
    AddActivity(40, {102}, 2);
    m_data.RebuildEntityItems(0);
    EXPECT_EQ(FindUnplacedLessons(m_data, m_work, false).size(), 1u);
    const auto withMissing = FindUnplacedLessons(m_data, m_work, true);
    ASSERT_EQ(withMissing.size(), 2u);
    EXPECT_EQ(withMissing[1].m_nActivity, 40);
    EXPECT_EQ(withMissing[1].m_nLessons, 2);
    EXPECT_EQ(withMissing[1].m_nFree, kHours);
    m_data.FindEntryBySerial(m_work.m_arrBefore[0].m_nSerial)->m_dtStart = At(0, kFirstHour);
    const auto afterPlacing = FindUnplacedLessons(m_data, m_work, true);
    ASSERT_EQ(afterPlacing.size(), 1u);
    EXPECT_EQ(afterPlacing[0].m_nActivity, 40);
}
