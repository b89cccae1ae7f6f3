// The plan check judges every lesson on its own start and end, also where many lessons share a
// start, an end or a length: a lesson is not taken for another that begins with it.
#include <set>
#include <string>
#include <vector>

#include "model/plan_check.h"
#include "rules_fixture.h"

namespace {

enum : int { k1a = 1, kAda = 2, k1b = 3, k1c = 4, kMaths = 10, kArt = 20, kMusic = 30, kShort = 1, kLong = 2 };

class PlanCheckRepeatedTimes : public RulesFixture {
protected:
    void Check() {
        m_data.m_arrProblems.clear();
        CheckPlan(m_data, nullptr, IsSameDay(m_data.GetStartDate(), m_data.GetFirstWeekdayDate()));
    }
    // The records of the problems whose text starts with the prefix.
    std::multiset<int> RecordsOf(const std::string& prefix) const {
        std::multiset<int> records;
        for (const CProblem& problem : m_data.m_arrProblems)
            if (problem.m_strText.ToUtf8().rfind(prefix, 0) == 0) records.insert(problem.m_nRecord);
        return records;
    }
    CTestStrings m_strings{{{60373, L"away|%s|%s|%s"}, {63101, L"late|%s|%s|%s"}, {61677, L"dropped|%d"}}};
};

TEST_F(PlanCheckRepeatedTimes, LessonsThatStartTogetherAreEachJudgedOnTheirOwnEnd) {
    AddEntity(k1a, kEntityClass).m_strName = L"1a";
    AddEntity(kAda, kEntityTeacher).m_strName = L"Ada";
    for (int day = 0; day < 2; ++day)
        for (CEntity* entity : {&Entity(k1a), &Entity(kAda)}) {
            entity->m_tDayStart[day] = MakeTimeOfDay(8, 0);
            entity->m_tDayEnd[day] = MakeTimeOfDay(16, 0);
        }
    AddActivity(kMaths, {k1a, kAda});
    // The one that ends at 16:00 lies in both members' windows; the one that ends at 17:00 does
    // not. On the second day the longer one comes first.
    const struct {
        int day, minutes;
        bool away;
    } lessons[] = {{0, 60, false}, {0, 120, true}, {1, 120, true}, {1, 60, false}};
    for (const auto& lesson : lessons) AddEntry(kMaths, lesson.day, 15, 0, lesson.minutes);

    Check();
    for (std::size_t i = 0; i < std::size(lessons); ++i)
        EXPECT_EQ(Entry(i).m_bState6, lessons[i].away ? 1 : 0) << "lesson " << i;
    EXPECT_EQ(RecordsOf("away|"), (std::multiset<int>{k1a, k1a, kAda, kAda}));
}

TEST_F(PlanCheckRepeatedTimes, LessonsThatEndTogetherAreEachJudgedOnTheirOwnStart) {
    AddEntity(k1a, kEntityClass).m_strName = L"1a";
    Entity(k1a).m_tDayStart[0] = MakeTimeOfDay(8, 0);
    Entity(k1a).m_tDayEnd[0] = MakeTimeOfDay(16, 0);
    AddActivity(kMaths, {k1a});
    // Both end at 10:00; the one from 7:00 starts before the class's day.
    const struct {
        int hour, minutes;
        bool away;
    } lessons[] = {{9, 60, false}, {7, 180, true}, {9, 60, false}};
    for (const auto& lesson : lessons) AddEntry(kMaths, 0, lesson.hour, 0, lesson.minutes);

    Check();
    for (std::size_t i = 0; i < std::size(lessons); ++i)
        EXPECT_EQ(Entry(i).m_bState6, lessons[i].away ? 1 : 0) << "lesson " << i;
}

// A start that is not a valid date is never kept, whatever valid start of the same value came
// before or after it.
TEST_F(PlanCheckRepeatedTimes, AnInvalidStartIsDroppedBesideAValidOneOfTheSameValue) {
    AddEntity(k1a, kEntityClass);
    AddActivity(kMaths, {k1a});
    for (const bool invalidFirst : {false, true}) {
        SCOPED_TRACE(invalidFirst);
        m_data.m_arrEntries.clear();
        const std::size_t first = AddEntry(kMaths, 0, 9, 0, 60);
        const std::size_t second = AddEntry(kMaths, 0, 9, 0, 60);
        Entry(invalidFirst ? first : second).m_dtStart.SetStatus(COleDateTime::invalid);
        const std::uint64_t valid = Entry(invalidFirst ? second : first).GetSerial();

        Check();
        ASSERT_EQ(m_data.m_arrEntries.size(), 1u);
        EXPECT_EQ(m_data.m_arrEntries[0].GetSerial(), valid);
    }
}

TEST_F(PlanCheckRepeatedTimes, LessonsThatEndTogetherAreHeldToTheirOwnLastBell) {
    m_data.m_arrChimeSets = {Lessons(kShort, L"Short", 2), Lessons(kLong, L"Long", 4)};
    m_data.m_nDefaultChimeSet = kLong;
    AddEntity(k1b, kEntityClass).m_strName = L"1b";
    AddEntity(k1c, kEntityClass).m_strName = L"1c";
    Entity(k1b).m_nChimeSet = kShort;
    Entity(k1c).m_nChimeSet = kLong;
    AddActivity(kArt, {k1b}).m_strName = L"Art";
    AddActivity(kMusic, {k1c}).m_strName = L"Music";
    // Both end at 11:00: after the last bell of Short (10:00), before that of Long (12:00).
    AddEntry(kArt, 0, 9, 0, 120);
    AddEntry(kMusic, 0, 9, 0, 120);
    AddEntry(kMusic, 1, 9, 0, 120);
    AddEntry(kArt, 1, 9, 0, 120);

    Check();
    EXPECT_EQ(RecordsOf("late|"), (std::multiset<int>{k1b, k1b}));
}

TEST_F(PlanCheckRepeatedTimes, OfLessonsThatStartTogetherOnlyThoseRunningIntoTheNextDayAreDropped) {
    AddEntity(k1a, kEntityClass);
    AddActivity(kMaths, {k1a});
    // From 23:00, half an hour stays on the day and two hours run into the next.
    const std::size_t keptFirst = AddEntry(kMaths, 0, 23, 0, 30);
    AddEntry(kMaths, 0, 23, 0, 120);
    AddEntry(kMaths, 1, 23, 0, 120);
    const std::size_t keptLast = AddEntry(kMaths, 1, 23, 0, 30);
    const std::vector<std::uint64_t> kept = {Entry(keptFirst).GetSerial(), Entry(keptLast).GetSerial()};

    Check();
    std::vector<std::uint64_t> left;
    for (const CTimetableEntry& entry : m_data.m_arrEntries) left.push_back(entry.GetSerial());
    EXPECT_EQ(left, kept);
    EXPECT_EQ(RecordsOf("dropped|2").size(), 1u);
}

}  // namespace
