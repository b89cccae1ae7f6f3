// The lines that say why a lesson cannot take a time, and why a room cannot join a task.
#include "model/join_refusal.h"
#include "model/placement_refusal.h"
#include "rules_fixture.h"

namespace {

class PlacementRefusal : public RulesFixture {
protected:
    void SetUp() override {
        AddEntity(1, kEntityClass).m_strName = L"1a";
        AddEntity(2, kEntityTeacher).m_strName = L"Ada";
        AddEntity(3, kEntityClass).m_strName = L"1b";
        AddEntity(5, kEntityRoom).m_strName = L"Lab";
        AddActivity(10, {1, 2}).m_strName = L"Maths";
        AddActivity(20, {3, 2}).m_strName = L"Art";
        AddActivity(40, {3}, {5}).m_strName = L"Chemistry";
        AddEntry(20, 0, 9, 0, 60);  // Ada teaches Art at 09:00 on day 0
    }
    CTimetableEntry At10(int day, int hour) {
        CTimetableEntry entry(At(day, hour, 0), Minutes(60));
        entry.m_nActivity = 10;
        return entry;
    }
    // The fields of each text, one by one.
    CTestStrings m_strings{{{62400, L"%s|%s|%s|%s"}, {62401, L"%s|%s|%s"}, {62402, L"%s|%s|%s away"},
                            {62403, L"%s|%s|clash %s"}}};
};

TEST_F(PlacementRefusal, NamesTheLessonTheTimeAndWhoStandsInTheWay) {
    Entity(1).m_arrAbsences.push_back(Absence(1, 10, 0, 60));
    struct Case {
        const char* name;
        int day, hour;
        const wchar_t* who;  // the text after the lesson and the time; null: no refusal
        int record;
    } cases[] = {
        {"free hour", 0, 10, nullptr, 0},
        {"teacher in Art", 0, 9, L"Ada|Art", 2},
        {"class absent", 1, 10, L"1a away", 1},
    };
    for (const Case& c : cases) {
        const CTimetableEntry at = At10(c.day, c.hour);
        const CProblem problem = DescribePlacementRefusal(m_data, 10, at, 0);
        if (!c.who) {
            EXPECT_TRUE(problem.m_strText.IsEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(problem.m_strText, L"Maths|" + at.FormatWhenText(m_data, 0, 0) + L"|" + c.who) << c.name;
        EXPECT_EQ(problem.m_nKind, 13) << c.name;
        EXPECT_EQ(problem.m_nRecord, c.record) << c.name;
    }
}

// After an edit the overlap check refused, the line names the edited lesson and the one it
// meets; entities over the limit before the edit are not named again.
TEST_F(PlacementRefusal, AnEditOverTheLimitNamesTheEditedLesson) {
    const std::size_t moved = AddEntry(10, 0, 9, 0, 60);
    const std::uint64_t serial = Entry(moved).GetSerial();
    ASSERT_GT(m_data.CheckOverlapLimits(TRUE), 0);
    const CString when = Entry(moved).FormatWhenText(m_data, 0, 0);
    std::vector<CProblem> lines = DescribeOverLimitRefusal(m_data, {}, {serial});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].m_strText, L"Maths|" + when + L"|Ada|Art");
    EXPECT_EQ(lines[0].m_nRecord, 2);
    EXPECT_TRUE(DescribeOverLimitRefusal(m_data, {2}, {serial}).empty()) << "Ada was over the limit before";
}

TEST_F(PlacementRefusal, ARoomIsRefusedForALocationOrForTakingTheRoom) {
    EXPECT_EQ(JoinRefusalText(m_data, Activity(10), Entity(5), 1), 1u) << "free room: the generic text";
    EXPECT_EQ(JoinRefusalText(m_data, Activity(10), Entity(2), 1), 1u) << "not a room";
    Activity(10).m_strLocation = L"Field";
    EXPECT_EQ(JoinRefusalText(m_data, Activity(10), Entity(5), 1), 62404u) << "Location set";
    Activity(10).m_strLocation.Empty();
    Entry(AddEntry(40, 2, 11, 0, 60)).m_arrRooms = {5};
    AddEntry(10, 2, 11, 0, 60);
    EXPECT_EQ(JoinRefusalText(m_data, Activity(10), Entity(5), 1), 62405u) << "Chemistry has the Lab then";
}

}  // namespace
