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

// Two lessons of 1a exchange places: Maths cannot take French's hour at 09:00, where Ada teaches
// Art; the two lessons themselves never stand in each other's way.
TEST_F(PlacementRefusal, ASwapNamesWhoWouldBeDoubleBooked) {
    AddActivity(30, {1}).m_strName = L"French";
    const std::size_t maths = AddEntry(10, 0, 8, 0, 60);
    struct Case {
        const char* name;
        int frenchHour;
        bool refused;
    } cases[] = {{"French at 10:00", 10, false}, {"French at 09:00", 9, true}};
    for (const Case& c : cases) {
        const std::size_t french = AddEntry(30, 0, c.frenchHour, 0, 60);
        const CProblem why = DescribeSwapRefusal(m_data, Entry(maths), Entry(french));
        if (!c.refused) {
            EXPECT_TRUE(why.m_strText.IsEmpty()) << c.name << ": " << why.m_strText.ToUtf8();
        } else {
            CTimetableEntry at(Entry(french).m_dtStart, Minutes(60));
            at.m_nActivity = 10;
            EXPECT_EQ(why.m_strText, L"Maths|" + at.FormatWhenText(m_data, 0, 0) + L"|Ada|Art") << c.name;
            // Asked the other way round, the same obstacle is found.
            EXPECT_EQ(DescribeSwapRefusal(m_data, Entry(french), Entry(maths)).m_strText, why.m_strText) << c.name;
        }
        m_data.m_arrEntries.erase(m_data.m_arrEntries.begin() + static_cast<std::ptrdiff_t>(french));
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
