// The problem report: plan-check problems, entity time, position rules and rooms.
#include "report_builders/problem_report.h"

#include "report_fixture.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

#include <algorithm>
#include <functional>

namespace {

class ProblemReportTest : public ReportFixture {
public:
    ProblemReportTest() {
        AddEntity(1, kEntityClass, L"7a <&>", 8, 14);
        AddEntity(2, kEntityTeacher, L"Ms Grey", 8, 14);
    }
    // Rows of the report's section tables as (first cell, second cell) texts.
    std::vector<std::vector<std::wstring>> Rows() {
        std::vector<std::vector<std::wstring>> rows;
        const auto page = Page(Options(10, {}));
        for (const CHtmlNode* table : TopTables(*page))
            for (const CHtmlNode* row : table->Rows()) rows.push_back(CellTexts(*row));
        return rows;
    }
    static std::wstring Text(UINT id) { return LoadResString(id).str(); }
};

TEST_F(ProblemReportTest, PlanWithoutFindingsHasNoSection) {
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ProblemReportTest, EntityWithoutTimeIsListedFromFiveMinutesDown) {
    struct Case {
        int minutes;
        bool listed;
    };
    for (const Case& c : {Case{4, true}, Case{5, true}, Case{6, false}}) {
        CEntity& entity = Entity(1);
        for (int d = 0; d < kMaxPlanDays; ++d) entity.m_tDayStart[d] = entity.m_tDayEnd[d] = Clock(8);
        entity.m_tDayEnd[0] = Clock(8, c.minutes);
        const auto rows = Rows();
        const std::vector<std::wstring> row{L"7a <&>", Text(IDS_REPORT_NO_TIME)};
        EXPECT_EQ(std::find(rows.begin(), rows.end(), row) != rows.end(), c.listed) << c.minutes;
    }
}

// OVERLAPS 2 with 10 hours available (two days of 5 hours): the limit is 20 hours, whether the
// planned time is one activity's or a group's (its activities' time over the two overlaps); a
// minute over the limit is listed, the limit itself not.
TEST_F(ProblemReportTest, OverplannedEntityShowsTheTimeOver) {
    struct Case {
        const char* name;
        std::vector<int> minutes;
        int group;
        const wchar_t* over;  // none: not listed
    };
    const Case cases[] = {
        {"one activity", {21 * 60}, 0, L"1:00"},
        {"one activity at the limit", {20 * 60}, 0, nullptr},
        {"one activity a minute over the limit", {20 * 60 + 1}, 0, L"0:01"},
        {"a group's activities", {24 * 60, 18 * 60}, 7, L"1:00"},
        {"a group's activities at the limit", {22 * 60, 18 * 60}, 7, nullptr},
        {"a group's activities a minute over the limit", {22 * 60 + 1, 18 * 60 + 1}, 7, L"0:01"},
    };
    CEntity& teacher = Entity(2);
    teacher.m_nOverlaps = 2;
    for (int d = 0; d < kMaxPlanDays; ++d) teacher.m_tDayEnd[d] = teacher.m_tDayStart[d] = Clock(8);
    teacher.m_tDayEnd[0] = teacher.m_tDayEnd[1] = Clock(13);
    AddGroup(7, L"Sets", RGB(1, 2, 3));
    for (const Case& c : cases) {
        m_data.m_arrActivities.clear();
        for (std::size_t a = 0; a < c.minutes.size(); ++a) {
            CActivity& activity = AddActivity(10 + static_cast<int>(a), L"Maths", {2});
            activity.m_tsDuration = Minutes(c.minutes[a]);
            activity.m_nGroup = c.group;
        }
        std::vector<std::wstring> listed;
        for (const auto& row : Rows())
            if (row.size() == 2 && row[0] == L"Ms Grey") listed.push_back(row[1]);
        std::vector<std::wstring> expected;
        if (c.over) {
            CString over;
            over.Format(LoadResString(IDS_REPORT_OVERPLANNED).GetString(), c.over);
            expected.push_back(over.str());
        }
        EXPECT_EQ(listed, expected) << c.name;
    }
}

TEST_F(ProblemReportTest, PositionRulesListTheEntriesThatBreakThem) {
    AddActivity(10, L"First", {1});
    AddActivity(11, L"Other", {1});
    AddEntry(11, 0, 8, 0, 60);
    AddEntry(11, 0, 12, 0, 60);
    AddEntry(10, 0, 10, 0, 60);  // in the middle of the day
    struct Case {
        int position;
        bool linked;  // linked while the class is away
        bool listed;
    };
    const Case cases[] = {{1, false, true}, {2, false, true}, {3, false, true},
                          {4, false, false}, {1, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        Activity(10).m_nPosition = c.position;
        Entity(1).m_arrAbsences.clear();
        m_data.m_arrEntries[2].SetState(c.linked ? 7 : 0);
        if (c.linked) {
            CAbsence absence;
            absence.m_dtStart = At(0, 10, 0);
            absence.m_tsLength = Minutes(60);
            Entity(1).m_arrAbsences.push_back(absence);
        }
        bool listed = false;
        for (const auto& row : Rows()) listed = listed || (row.size() == 2 && row[0].find(L"First") != std::wstring::npos);
        EXPECT_EQ(listed, c.listed) << c.position << (c.linked ? " linked" : "");
    }
}

// A lesson is measured against the class's other lessons of its own day only, whichever day the
// report looked at before.
TEST_F(ProblemReportTest, PositionRulesReadEachDayOnItsOwn) {
    AddActivity(10, L"First", {1}).m_nPosition = 1;
    AddActivity(11, L"Other", {1});
    AddEntry(11, 0, 8, 0, 60);
    AddEntry(10, 0, 10, 0, 60);  // after Other: breaks the rule
    AddEntry(10, 1, 8, 0, 60);   // first of its day
    AddEntry(11, 1, 12, 0, 60);
    int listed = 0;
    for (const auto& row : Rows()) listed += row.size() == 2 && row[0].find(L"First") != std::wstring::npos;
    EXPECT_EQ(listed, 1);
}

TEST_F(ProblemReportTest, ReportLeavesTheDocumentAlone) {
    AddActivity(10, L"Maths", {1, 2});
    AddEntry(10, 0, 6, 0, 60);  // before the day start: the plan check would erase it
    AddGroup(7, L"Unused", RGB(1, 2, 3));
    CProblem problem;
    problem.m_nKind = 13;
    problem.m_strText = L"kept";
    m_data.m_arrProblems.push_back(problem);
    const auto rows = Rows();
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(m_data.m_arrEntries.size(), 1u);
    EXPECT_EQ(m_data.m_arrGroups.size(), 1u);
    ASSERT_EQ(m_data.m_arrProblems.size(), 1u);
    EXPECT_EQ(m_data.m_arrProblems[0].m_strText, L"kept");
}

TEST_F(ProblemReportTest, RoomSectionsListEntriesWithoutARoom) {
    AddEntity(3, kEntityRoom, L"Room 1");
    AddActivity(10, L"Maths", {1, 2});
    AddEntry(10, 0, 9, 0, 60);
    const auto rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], std::vector<std::wstring>{Text(IDS_REPORT_NO_ROOM)});
    EXPECT_NE(rows.back()[0].find(L"Maths"), std::wstring::npos);
    // With a room the section is empty.
    Activity(10).m_arrRooms.push_back(3);
    EXPECT_TRUE(Rows().empty());
}

// Which room sections the report shows, over the room lists, pairs and stand-ins that lead into
// each: the section headers in the order shown.
TEST_F(ProblemReportTest, RoomSectionsOverRoomsPairsAndStandIns) {
    struct Case {
        const char* name;
        std::vector<int> members, rooms;
        std::vector<CRoomPair> pairs;
        std::vector<int> standIns;
        std::vector<UINT> sections;
    };
    const Case cases[] = {
        {"no room for one teacher", {1, 2}, {}, {}, {}, {IDS_REPORT_STAFF_OVER_PAIRS, IDS_REPORT_NO_ROOM}},
        {"one room for two teachers, no pairs", {1, 2, 4}, {3}, {}, {}, {IDS_REPORT_NO_PAIRS}},
        {"one room for two teachers, paired", {1, 2, 4}, {3}, {{3, 2}}, {}, {IDS_REPORT_FEWER_ROOMS}},
        {"one teacher and a stand-in", {1, 2}, {3}, {}, {4}, {IDS_REPORT_STAFF_OVER_PAIRS, IDS_REPORT_STAFF_NO_PAIRS}},
        {"a paired room for each teacher", {1, 2, 4}, {3, 5}, {{3, 2}, {5, 4}}, {}, {}},
        // Only the staff present at the lesson count: one who comes later in the day does not.
        {"one room, two teachers paired, one not there", {1, 2, 6}, {3}, {{3, 2}}, {}, {}},
        {"one teacher and a stand-in not there", {1, 2}, {3}, {}, {6}, {}},
    };
    AddEntity(3, kEntityRoom, L"Room 1");
    AddEntity(4, kEntityTeacher, L"Mr Brown");
    AddEntity(5, kEntityRoom, L"Room 2");
    AddEntity(6, kEntityTeacher, L"Ms Late", 12, 14);
    std::vector<std::wstring> headers;
    for (UINT id : {IDS_REPORT_FEWER_ROOMS, IDS_REPORT_NO_PAIRS, IDS_REPORT_STAFF_OVER_PAIRS, IDS_REPORT_STAFF_NO_PAIRS,
                    IDS_REPORT_NO_ROOM})
        headers.push_back(Text(id));
    for (const Case& c : cases) {
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        AddActivity(10, L"Maths", c.members, c.rooms).m_arrPairs = c.pairs;
        const std::size_t entry = AddEntry(10, 0, 9, 0, 60);
        for (int id : c.standIns) {
            CReplacement standIn;
            standIn.m_nEntity = id;
            m_data.m_arrEntries[entry].m_arrReplacements.push_back(standIn);
        }
        std::vector<std::wstring> shown, expected;
        for (const auto& row : Rows())
            if (row.size() == 1 && std::find(headers.begin(), headers.end(), row[0]) != headers.end()) shown.push_back(row[0]);
        for (UINT id : c.sections) expected.push_back(Text(id));
        EXPECT_EQ(shown, expected) << c.name;
    }
}

// Lessons that the plan check drops (outside the plan's hours) are gone from every section: the
// report lists what it lists for the plan without them, wherever they stood among the others.
TEST_F(ProblemReportTest, LessonsTheCheckDropsAreGoneFromEverySection) {
    struct Lesson {
        int activity, day, hour;
    };
    struct Case {
        const char* name;
        std::vector<Lesson> kept, dropped;  // dropped lessons start before the day start (07:00)
    };
    // Maths (7a, Ms Grey) has no room; Art (7a) must be the first lesson of 7a's day; Drama is 7b's.
    const Case cases[] = {
        {"a room's section, dropped before", {{10, 1, 9}}, {{10, 0, 6}}},
        {"a room's section, dropped after", {{10, 0, 9}}, {{10, 2, 5}}},
        {"a room's section, kept between dropped", {{10, 1, 10}, {10, 2, 11}}, {{10, 0, 6}, {10, 1, 6}, {10, 3, 5}}},
        {"a position rule, another class's lesson dropped", {{10, 0, 8}, {11, 0, 10}}, {{12, 0, 6}}},
        {"a position rule kept, its class's lesson dropped", {{11, 0, 10}}, {{10, 0, 6}}},
    };
    AddEntity(3, kEntityRoom, L"Room 1");
    AddEntity(4, kEntityClass, L"7b");
    AddActivity(10, L"Maths", {1, 2});
    AddActivity(11, L"Art", {1}, {3}).m_nPosition = 1;
    AddActivity(12, L"Drama", {4}, {3});
    const auto lessonRows = [&] {
        std::vector<std::vector<std::wstring>> rows;
        for (const auto& row : Rows())
            for (const wchar_t* name : {L"Maths", L"Art", L"Drama"})
                if (!row.empty() && row[0].find(name) != std::wstring::npos) rows.push_back(row);
        return rows;
    };
    for (const Case& c : cases) {
        m_data.m_arrEntries.clear();
        for (const Lesson& l : c.kept) AddEntry(l.activity, l.day, l.hour, 0, 60);
        const auto expected = lessonRows();
        m_data.m_arrEntries.clear();
        for (const std::vector<Lesson>* lessons : {&c.dropped, &c.kept})
            for (const Lesson& l : *lessons) AddEntry(l.activity, l.day, l.hour, 0, 60);
        EXPECT_EQ(lessonRows(), expected) << c.name;
    }
}

// The report reads the plan, never the people's lists of lessons that the plan keeps besides
// (which may be out of date): it is the same whether those lists are empty, made with or without
// the stand-ins, or left over from another plan.
TEST_F(ProblemReportTest, SameWhateverListsOfLessonsThePlanKeeps) {
    AddEntity(3, kEntityRoom, L"Room 1");
    AddEntity(4, kEntityTeacher, L"Mr Brown");
    AddActivity(10, L"Maths", {1, 2});
    AddActivity(11, L"Art", {1, 4}, {3}).m_nPosition = 2;
    AddEntry(10, 0, 9, 0, 60);
    AddEntry(11, 0, 9, 30, 60);  // 7a twice at once
    CReplacement standIn;
    standIn.m_nEntity = 4;
    m_data.m_arrEntries[AddEntry(10, 1, 8, 0, 60)].m_arrReplacements.push_back(standIn);
    Entity(2).m_nOverlaps = 1;
    for (CEntity& entity : m_data.m_arrEntities) entity.m_arrItems.clear();
    const auto expected = Rows();
    ASSERT_FALSE(expected.empty());
    const struct {
        const char* name;
        std::function<void()> lists;
    } cases[] = {
        {"made without stand-ins", [&] { m_data.RebuildEntityItems(0); }},
        {"made with stand-ins", [&] { m_data.RebuildEntityItems(1); }},
        {"left over from other lessons", [&] {
             for (CTimetableEntry& entry : m_data.m_arrEntries) entry.m_dtStart += COleDateTimeSpan(0, 2, 0, 0);
             m_data.RebuildEntityItems(1);
             const auto lists = [&] {
                 std::vector<std::vector<CEntityItem>> kept;
                 for (const CEntity& entity : m_data.m_arrEntities) kept.push_back(entity.m_arrItems);
                 return kept;
             }();
             for (CTimetableEntry& entry : m_data.m_arrEntries) entry.m_dtStart -= COleDateTimeSpan(0, 2, 0, 0);
             for (std::size_t i = 0; i < lists.size(); ++i) m_data.m_arrEntities[i].m_arrItems = lists[i];
         }},
    };
    for (const auto& c : cases) {
        for (CEntity& entity : m_data.m_arrEntities) entity.m_arrItems.clear();
        c.lists();
        EXPECT_EQ(Rows(), expected) << c.name;
    }
}

}  // namespace
