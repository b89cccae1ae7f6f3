// The plan check judges every lesson on its own start and end, also where many lessons share a
// start, an end or a length: a lesson is not taken for another that begins with it.
#include <set>
#include <string>
#include <vector>

#include "model/plan_check.h"
#include "rules_fixture.h"

namespace {

enum : int { kClass1a = 1, kTeacherAda = 2, kClass1b = 3, kClass1c = 4 };
enum : int { kMathsLessons = 10, kArtLessons = 20, kMusicLessons = 30 };
enum : int { kShortBells = 1, kLongBells = 2 };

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
    AddEntity(kClass1a, kEntityClass).m_strName = L"1a";
    AddEntity(kTeacherAda, kEntityTeacher).m_strName = L"Ada";
    for (int day = 0; day < 2; ++day)
        for (CEntity* entity : {&Entity(kClass1a), &Entity(kTeacherAda)}) {
            entity->m_tDayStart[day] = MakeTimeOfDay(8, 0);
            entity->m_tDayEnd[day] = MakeTimeOfDay(16, 0);
        }
    AddActivity(kMathsLessons, {kClass1a, kTeacherAda});
    // The one that ends at 16:00 lies in both members' windows; the one that ends at 17:00 does
    // not. On the second day the longer one comes first.
    const struct {
        int day, minutes;
        bool away;
    } lessons[] = {{0, 60, false}, {0, 120, true}, {1, 120, true}, {1, 60, false}};
    for (const auto& lesson : lessons) AddEntry(kMathsLessons, lesson.day, 15, 0, lesson.minutes);

    Check();
    for (std::size_t i = 0; i < std::size(lessons); ++i)
        EXPECT_EQ(Entry(i).m_bState6, lessons[i].away ? 1 : 0) << "lesson " << i;
    EXPECT_EQ(RecordsOf("away|"), (std::multiset<int>{kClass1a, kClass1a, kTeacherAda, kTeacherAda}));
}

TEST_F(PlanCheckRepeatedTimes, LessonsThatEndTogetherAreEachJudgedOnTheirOwnStart) {
    AddEntity(kClass1a, kEntityClass).m_strName = L"1a";
    Entity(kClass1a).m_tDayStart[0] = MakeTimeOfDay(8, 0);
    Entity(kClass1a).m_tDayEnd[0] = MakeTimeOfDay(16, 0);
    AddActivity(kMathsLessons, {kClass1a});
    // Both end at 10:00; the one from 7:00 starts before the class's day.
    const struct {
        int hour, minutes;
        bool away;
    } lessons[] = {{9, 60, false}, {7, 180, true}, {9, 60, false}};
    for (const auto& lesson : lessons) AddEntry(kMathsLessons, 0, lesson.hour, 0, lesson.minutes);

    Check();
    for (std::size_t i = 0; i < std::size(lessons); ++i)
        EXPECT_EQ(Entry(i).m_bState6, lessons[i].away ? 1 : 0) << "lesson " << i;
}

// A start that is not a valid date is never kept, whatever valid start of the same value came
// before or after it.
TEST_F(PlanCheckRepeatedTimes, AnInvalidStartIsDroppedBesideAValidOneOfTheSameValue) {
    AddEntity(kClass1a, kEntityClass);
    AddActivity(kMathsLessons, {kClass1a});
    for (const bool invalidFirst : {false, true}) {
        SCOPED_TRACE(invalidFirst);
        m_data.m_arrEntries.clear();
        const std::size_t first = AddEntry(kMathsLessons, 0, 9, 0, 60);
        const std::size_t second = AddEntry(kMathsLessons, 0, 9, 0, 60);
        Entry(invalidFirst ? first : second).m_dtStart.SetStatus(COleDateTime::invalid);
        const std::uint64_t valid = Entry(invalidFirst ? second : first).GetSerial();

        Check();
        ASSERT_EQ(m_data.m_arrEntries.size(), 1u);
        EXPECT_EQ(m_data.m_arrEntries[0].GetSerial(), valid);
    }
}

TEST_F(PlanCheckRepeatedTimes, LessonsThatEndTogetherAreHeldToTheirOwnLastBell) {
    m_data.m_arrChimeSets = {Lessons(kShortBells, L"Short", 2), Lessons(kLongBells, L"Long", 4)};
    m_data.m_nDefaultChimeSet = kLongBells;
    AddEntity(kClass1b, kEntityClass).m_strName = L"1b";
    AddEntity(kClass1c, kEntityClass).m_strName = L"1c";
    Entity(kClass1b).m_nChimeSet = kShortBells;
    Entity(kClass1c).m_nChimeSet = kLongBells;
    AddActivity(kArtLessons, {kClass1b}).m_strName = L"Art";
    AddActivity(kMusicLessons, {kClass1c}).m_strName = L"Music";
    // Both end at 11:00: after the last bell of Short (10:00), before that of Long (12:00).
    AddEntry(kArtLessons, 0, 9, 0, 120);
    AddEntry(kMusicLessons, 0, 9, 0, 120);
    AddEntry(kMusicLessons, 1, 9, 0, 120);
    AddEntry(kArtLessons, 1, 9, 0, 120);

    Check();
    EXPECT_EQ(RecordsOf("late|"), (std::multiset<int>{kClass1b, kClass1b}));
}

TEST_F(PlanCheckRepeatedTimes, OfLessonsThatStartTogetherOnlyThoseRunningIntoTheNextDayAreDropped) {
    AddEntity(kClass1a, kEntityClass);
    AddActivity(kMathsLessons, {kClass1a});
    // From 23:00, half an hour stays on the day and two hours run into the next.
    const std::size_t keptFirst = AddEntry(kMathsLessons, 0, 23, 0, 30);
    AddEntry(kMathsLessons, 0, 23, 0, 120);
    AddEntry(kMathsLessons, 1, 23, 0, 120);
    const std::size_t keptLast = AddEntry(kMathsLessons, 1, 23, 0, 30);
    const std::vector<std::uint64_t> kept = {Entry(keptFirst).GetSerial(), Entry(keptLast).GetSerial()};

    Check();
    std::vector<std::uint64_t> left;
    for (const CTimetableEntry& entry : m_data.m_arrEntries) left.push_back(entry.GetSerial());
    EXPECT_EQ(left, kept);
    EXPECT_EQ(RecordsOf("dropped|2").size(), 1u);
}

// Many lessons that share a start and differ in their length or end are each judged on both:
// however many there are and in whatever order, none takes the answer of another lesson from the
// same start.
TEST_F(PlanCheckRepeatedTimes, ManyLessonsFromOneStartAreEachJudgedOnTheirOwnEnd) {
    // A spread order of the numbers 1..count, so that answers of both kinds alternate.
    const auto spread = [](int count) {
        std::vector<int> numbers;
        for (int i = 0; i < count; ++i) numbers.push_back(1 + (i * 37) % count);
        return numbers;
    };
    {
        SCOPED_TRACE("from 23:00: kept only while they end on the day");
        AddEntity(kClass1a, kEntityClass);
        AddActivity(kMathsLessons, {kClass1a});
        std::vector<std::uint64_t> kept;
        for (int minutes : spread(1000)) {
            // Five minutes or less lie in the plan for no more than five minutes; 60 ends at midnight.
            if (minutes <= 5 || minutes == 60) continue;
            const std::size_t at = AddEntry(kMathsLessons, 0, 23, 0, minutes);
            if (minutes < 60) kept.push_back(Entry(at).GetSerial());
        }
        Check();
        std::vector<std::uint64_t> left;
        for (const CTimetableEntry& entry : m_data.m_arrEntries) left.push_back(entry.GetSerial());
        EXPECT_EQ(left, kept);
    }
    {
        SCOPED_TRACE("from 15:00: away once they end after the class's day at 16:00");
        m_data.m_arrEntries.clear();
        Entity(kClass1a).m_tDayStart[0] = MakeTimeOfDay(8, 0);
        Entity(kClass1a).m_tDayEnd[0] = MakeTimeOfDay(16, 0);
        std::vector<int> lengths;
        for (int minutes : spread(539)) {
            if (minutes <= 5) continue;
            AddEntry(kMathsLessons, 0, 15, 0, minutes);
            lengths.push_back(minutes);
        }
        Check();
        ASSERT_EQ(m_data.m_arrEntries.size(), lengths.size());
        int wrong = 0;
        for (std::size_t i = 0; i < lengths.size(); ++i)
            wrong += Entry(i).m_bState6 != (lengths[i] > 60 ? 1 : 0) ? 1 : 0;
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
