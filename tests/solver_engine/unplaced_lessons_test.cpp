// Why lessons a run left without a time have none: the member in the way at the most of the times
// such a lesson may take, the times no member is in the way, and the line the result page shows.
#include "solver_engine/unplaced_lessons.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/placement_refusal.h"
#include "resource_ids.h"
#include "solver_engine/solver_work.h"
#include "solver_fixture.h"
#include "support/plan_generator.h"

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

namespace {

// The account as the refusal lines give it, with no index: every time a lesson of the activity
// may take worded in full, each line's walk over the whole timetable included.
CUnplacedLessons AccountFromRefusalLines(const CScheduleData& data, const CUnplacedLessons& found,
                                         const COleDateTimeSpan& length, int (&kinds)[3]) {
    CUnplacedLessons account;
    account.m_nActivity = found.m_nActivity;
    account.m_nLessons = found.m_nLessons;
    CTimetableEntry probe(GetUnplacedDate(), length);
    probe.m_nActivity = found.m_nActivity;
    probe.BuildCandidateSlots(data);
    std::map<int, int> inTheWay;
    for (const CCandidateSlot& slot : probe.m_arrSlots) {
        const CProblem refusal =
            DescribePlacementRefusal(data, found.m_nActivity, CTimetableEntry(slot.m_dtStart, probe.m_tsLength), 0);
        ++account.m_nTimes;
        if (refusal.m_strText.IsEmpty()) {
            ++account.m_nFree;
            ++kinds[0];
        } else {
            ++inTheWay[refusal.m_nRecord];
            ++kinds[refusal.m_nRecord != 0 ? 1 : 2];
        }
    }
    for (const auto& [entity, times] : inTheWay)
        if (entity != 0 && times > account.m_nBlocked) {
            account.m_nBlocker = entity;
            account.m_nBlocked = times;
        }
    return account;
}

// The length of a lesson each activity has left: its first left entry's.
std::map<int, COleDateTimeSpan> LessonLengths(const CScheduleData& data, const CSolverWork& work) {
    std::map<int, COleDateTimeSpan> lengths;
    for (const CEntryBefore& before : work.m_arrBefore)
        if (const auto entry = data.FindEntryBySerial(before.m_nSerial); entry != data.m_arrEntries.end())
            lengths.emplace(entry->m_nActivity, entry->m_tsLength);
    return lengths;
}

// Compares the account, whole and taken one activity per step, with the refusal lines' one;
// gives how many times were free, refused by a member and refused by the last bell.
void ExpectAccountOfRefusalLines(const CScheduleData& data, const CSolverWork& work, int (&kinds)[3]) {
    const std::vector<CUnplacedLessons> found = FindUnplacedLessons(data, work, false);
    CUnplacedLessonsAccount stepped(data, work, false);
    int steps = 0;
    while (!stepped.Continue(std::chrono::steady_clock::now())) ++steps;
    const std::vector<CUnplacedLessons> inSteps = stepped.Take();
    ASSERT_EQ(inSteps.size(), found.size());
    EXPECT_EQ(steps + 1, static_cast<int>(found.size())) << "a step past its time looks at one activity";
    const std::map<int, COleDateTimeSpan> lengths = LessonLengths(data, work);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const CUnplacedLessons& f = found[i];
        const CUnplacedLessons old = AccountFromRefusalLines(data, f, lengths.at(f.m_nActivity), kinds);
        SCOPED_TRACE(::testing::Message() << "activity " << f.m_nActivity);
        for (const CUnplacedLessons* got : {&f, &inSteps[i]}) {
            EXPECT_EQ(got->m_nActivity, old.m_nActivity);
            EXPECT_EQ(got->m_nTimes, old.m_nTimes);
            EXPECT_EQ(got->m_nFree, old.m_nFree);
            EXPECT_EQ(got->m_nBlocker, old.m_nBlocker);
            EXPECT_EQ(got->m_nBlocked, old.m_nBlocked);
            EXPECT_EQ(std::wstring(DescribeUnplacedLessons(data, *got).GetString()),
                      std::wstring(DescribeUnplacedLessons(data, old).GetString()));
        }
    }
}

const std::map<UINT, std::wstring> kRefusalStrings = {{62400, L"%s|%s|%s busy with %s"},
                                                      {62401, L"%s|%s|%s busy"},
                                                      {62402, L"%s|%s|%s away"},
                                                      {63100, L"%s|%s|after %s"},
                                                      {IDS_SUMMARY_UNPLACED_BLOCKER, L"blocker %s %d %s"},
                                                      {IDS_SUMMARY_UNPLACED_MEMBERS, L"members %s %d %s %d %d"},
                                                      {IDS_SUMMARY_UNPLACED_FREE, L"free %s %d %d %d"},
                                                      {IDS_SUMMARY_UNPLACED_NO_TIME, L"none %s %d"}};

}  // namespace

// The account looks each member up in an index of the plan where the refusal lines walk the whole
// timetable: over plans that put every kind of member in the way, both give the same counts and
// lines. Two days; class 1 and teachers 101 (limit 1), 102 (no limit) and 103 (limit 2) take part
// in activity 10, class 2 and teacher 101 in activity 11; each has two lessons left.
TEST_F(UnplacedLessonsTest, TheAccountEqualsTheRefusalLinesOfEveryTime) {
    const CTestStrings strings(kRefusalStrings);
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"nobody busy", [] {}},
        {"the teacher busy all of the first day",
         [this] {
             AddActivity(20, {101}, kHours);
             for (int h = 0; h < kHours; ++h) AddEntry(20, 0, kFirstHour + h);
         }},
        {"the class busy in the morning, the teacher in the afternoon",
         [this] {
             AddActivity(20, {101}, 4);
             AddActivity(30, {1}, 4);
             for (int h = 0; h < 4; ++h) {
                 AddEntry(30, 1, kFirstHour + h);
                 AddEntry(20, 1, kFirstHour + kHours - 1 - h);
             }
         }},
        {"the class's lessons of its own group do not count",
         [this] {
             m_data.FindActivity(10)->m_nGroup = 5;
             AddActivity(40, {1}, 3, 5);
             AddActivity(41, {1}, 2);
             for (int h = 0; h < 3; ++h) AddEntry(40, 0, kFirstHour + h);
             for (int h = 3; h < 5; ++h) AddEntry(41, 0, kFirstHour + h);
         }},
        {"linked lessons do not count",
         [this] {
             AddActivity(20, {101, 2}, 3);
             for (int h = 0; h < 3; ++h) AddEntry(20, 0, kFirstHour + h).m_bLinked = 1;
             AddEntry(20, 1, kFirstHour + 4);
         }},
        {"a teacher without a limit is never in the way, one with a limit of two at the second lesson",
         [this] {
             AddActivity(50, {102}, 4);
             AddActivity(51, {103}, 4);
             AddActivity(52, {103}, 2);
             for (int h = 0; h < 4; ++h) {
                 AddEntry(50, 0, kFirstHour + h);
                 AddEntry(51, 0, kFirstHour + h);
             }
             for (int h = 2; h < 4; ++h) AddEntry(52, 0, kFirstHour + h);
         }},
        {"a stand-in named by another lesson is busy then",
         [this] {
             AddActivity(60, {2}, 3);
             for (int h = 0; h < 3; ++h) {
                 CReplacement record;
                 record.m_nEntity = 101;
                 AddEntry(60, 1, kFirstHour + 2 + h).m_arrReplacements.push_back(record);
             }
         }},
        {"members absent, one not in the store",
         [this] {
             CAbsence absence;
             absence.m_nEntity = 2;
             absence.m_dtStart = At(0, kFirstHour + 1);
             absence.m_tsLength = Minutes(180);
             m_data.FindEntity(2)->m_arrAbsences.push_back(absence);
             absence.m_nEntity = 103;
             absence.m_dtStart = At(1, kFirstHour + 5);
             m_data.FindEntity(103)->m_arrAbsences.push_back(absence);
             m_data.FindActivity(11)->m_arrMembers.insert(m_data.FindActivity(11)->m_arrMembers.begin(), 999);
         }},
        {"the lessons of another length run past the day's end",
         [this] {
             for (CTimetableEntry& entry : m_data.m_arrEntries) entry.m_tsLength = Minutes(90);
             AddActivity(20, {101}, 2);
             AddEntry(20, 0, kFirstHour + kHours - 2, 90);
         }},
    };
    int kinds[3] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_data.m_arrEntities.clear();
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        m_work = CSolverWork();
        m_data.m_nDays = 2;
        AddEntity(1, kEntityClass);
        AddEntity(2, kEntityClass);
        AddEntity(101, kEntityTeacher);
        AddEntity(102, kEntityTeacher, 0);
        AddEntity(103, kEntityTeacher, 2);
        AddActivity(10, {1, 101, 102, 103}, 2);
        AddActivity(11, {2, 101}, 2);
        for (int activity : {10, 10, 11, 11}) {
            const CTimetableEntry& open = AddOpenEntry(activity);
            m_work.m_arrBefore.push_back({open.GetSerial(), open.m_dtStart, open.m_dtUnmovedStart});
        }
        c.edit();
        m_data.RebuildEntityItems(0);
        ExpectAccountOfRefusalLines(m_data, m_work, kinds);
    }
    EXPECT_GT(kinds[0], 0) << "free times";
    EXPECT_GT(kinds[1], 0) << "members in the way";
}

// The same over generated plans of school size, a week template and a dated plan, with bell
// schedules, absences, stand-ins, linked lessons and groups, one lesson in forty left.
TEST_F(UnplacedLessonsTest, TheAccountEqualsTheRefusalLinesOnGeneratedPlans) {
    const CTestStrings strings(kRefusalStrings);
    int kinds[3] = {};
    for (const bool dated : {false, true}) {
        SCOPED_TRACE(dated ? "dated" : "week template");
        PlanOptions options = SchoolPlanOptions();
        options.dated = dated;
        CScheduleData data;
        GeneratePlan(data, options);
        data.RebuildEntityItems(0);
        CSolverWork work;
        for (std::size_t i = 0; i < data.m_arrEntries.size(); i += 40) {
            CTimetableEntry& entry = data.m_arrEntries[i];
            entry.m_dtStart = GetUnplacedDate();
            work.m_arrBefore.push_back({entry.GetSerial(), entry.m_dtStart, entry.m_dtUnmovedStart});
        }
        ExpectAccountOfRefusalLines(data, work, kinds);
    }
    EXPECT_GT(kinds[0], 0) << "free times";
    EXPECT_GT(kinds[1], 0) << "members in the way";
    EXPECT_GT(kinds[2], 0) << "times after the last bell";
}
