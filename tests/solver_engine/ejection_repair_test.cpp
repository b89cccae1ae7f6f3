// Completing a partial placement by ejection: an entry left out takes its place by putting out
// what stands in its way, and every placement it returns keeps the model's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "solver_engine/ejection_repair.h"
#include "solver_engine/placement_model.h"
#include "placement_repair_fixture.h"

using EjectionRepairTest = PlacementRepairFixture;

// A teacher's two lessons: the one left out can start only at 07:00, where the other stands, which
// moves to 08:00. With a link, the linked lesson that gives way moves with its partner to a
// start the link does not have yet, as the link has all the starts it may have. Whoever shows
// the run hears the two lessons placed at the start and the three at the end.
TEST_F(EjectionRepairTest, ALessonLeftOutPushesOthersToTheirOtherHours) {
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked);
        PlanASecondLessonOfATeacher(linked);
        CPlacementModel model(m_data);
        ASSERT_EQ(model.VariableCount(), 3);
        std::mt19937 random(1);
        const std::vector<int> start = SecondLessonLeftOut(model);
        std::vector<int> heard;
        const auto result = RepairByEjection(model, start, 1000, random, [] { return true; },
                                             [&](int placed) { heard.push_back(placed); });
        EXPECT_EQ(heard, (std::vector<int>{2, 3}));
        ExpectFitsTogether(model, result);
        EXPECT_EQ(result[2], OptionAt(model, 2, 7));
        EXPECT_EQ(result[1], OptionAt(model, 1, 8));
        if (linked) EXPECT_EQ(result[0], OptionAt(model, 0, 8));
    }
}

// A class's two lessons of one subject, in rooms of their own or in one room: the one left out
// finds its sister at 07:00 (in rooms of their own, its room is busy at 08:00). When the sister's
// room is free at 08:00 she moves there and one step places both, the one left out at her start
// even where it could have taken 08:00 itself; when it is not, the step changes nothing and loses
// nothing.
TEST_F(EjectionRepairTest, ALessonOfTheSameActivityMakesWayWhenItsRoomIsFreeElsewhere) {
    for (const auto& [oneRoom, sisterCanMove] : {std::pair{false, true}, {false, false}, {true, true}, {true, false}}) {
        SCOPED_TRACE(std::string(oneRoom ? "one room" : "rooms of their own") + (sisterCanMove ? ", free" : ", busy"));
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = At(0, 0);
        m_data.m_nDays = 1;
        AddEntity(1, kEntityClass);
        for (int id : {101, 102, 103}) AddEntity(id, kEntityTeacher);
        for (int id : {201, 202}) AddEntity(id, kEntityRoom);
        AddActivity(10, {1, 101}, 2);
        AddActivity(20, {102}, 1);
        AddActivity(21, {103}, 1);
        OpenEntry(10, {7, 8}).m_arrRooms = {201};
        OpenEntry(10, {7, 8}).m_arrRooms = {oneRoom ? 201 : 202};
        AddEntry(20, 0, 8).m_arrRooms = {202};
        if (!sisterCanMove) AddEntry(21, 0, 8).m_arrRooms = {201};
        CPlacementModel model(m_data);
        ASSERT_EQ(model.VariableCount(), 2);
        std::mt19937 random(1);
        const auto result = RepairByEjection(model, {OptionAt(model, 0, 7), -1}, 1, random, [] { return true; });
        if (sisterCanMove) {
            EXPECT_EQ(result, (std::vector<int>{OptionAt(model, 0, 8), OptionAt(model, 1, 7)}));
            ExpectFitsTogether(model, result);
        } else {
            EXPECT_EQ(result, (std::vector<int>{OptionAt(model, 0, 7), -1}));
        }
        // The model holds nothing placed afterwards.
        for (int v = 0; v < model.VariableCount(); ++v)
            EXPECT_TRUE(model.Fits(v, OptionAt(model, v, 7))) << "variable " << v;
    }
}

// A class's two lessons of a subject that may have one lesson a day: the one left out can start
// only at 08:00 of the first day, and the other stands that day at 07:00, in no one's way but in
// the way of the day's limit. It goes out for the limit and takes the second day.
TEST_F(EjectionRepairTest, ALessonLeftOutPutsOutAnotherOfItsActivityForTheLimitOfADay) {
    m_data.ResetToNew(FALSE);
    m_data.m_dtStartDate = At(0, 0);
    m_data.m_nDays = 2;
    m_data.m_nSolverOption = 1;  // the activities' limits a day count
    AddEntity(1, kEntityClass);
    AddEntity(101, kEntityTeacher);
    AddActivity(10, {1, 101}, 2).m_nDispersion = 1;
    OpenEntry(10, {7}).m_arrSlots.push_back({At(1, 7), 0.0});
    OpenEntry(10, {8});
    CPlacementModel model(m_data);
    ASSERT_EQ(model.VariableCount(), 2);
    const auto& options = model.GetVariable(0).m_arrOptions;
    const auto secondDay = std::find_if(options.begin(), options.end(), [&](const auto& option) {
        return CompareTimesApprox(option.m_dtStart, At(1, 7)) == 0;
    });
    ASSERT_NE(secondDay, options.end());
    // With the other at 07:00 the day has its one lesson.
    model.Place(0, OptionAt(model, 0, 7));
    ASSERT_FALSE(model.Fits(1, OptionAt(model, 1, 8)));
    model.Unplace(0, OptionAt(model, 0, 7));
    std::mt19937 random(1);
    const auto result = RepairByEjection(model, {OptionAt(model, 0, 7), -1}, 100, random, [] { return true; });
    EXPECT_EQ(result, (std::vector<int>{static_cast<int>(secondDay - options.begin()), OptionAt(model, 1, 8)}));
    ExpectFitsTogether(model, result);
}

// A teacher with three lessons and two hours: one lesson always stays out, so the walk places no
// more after its first steps and starts again from its best placement, every step when its steps
// are few. What it returns places two lessons that fit together, the model holds nothing
// afterwards, and whoever shows the run hears only the start and the first gain.
TEST_F(EjectionRepairTest, AWalkThatPlacesNoMoreStartsAgainFromItsBest) {
    for (long long steps : {8LL, 1000LL}) {
        SCOPED_TRACE(steps);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = At(0, 0);
        m_data.m_nDays = 1;
        AddEntity(101, kEntityTeacher);
        for (int id : {1, 2, 3}) {
            AddEntity(id, kEntityClass);
            AddActivity(10 + id, {id, 101}, 1);
            OpenEntry(10 + id, {7, 8});
        }
        CPlacementModel model(m_data);
        ASSERT_EQ(model.VariableCount(), 3);
        std::mt19937 random(1);
        std::vector<int> heard;
        const auto result = RepairByEjection(model, {OptionAt(model, 0, 7), -1, -1}, steps, random, [] { return true; },
                                             [&](int placed) { heard.push_back(placed); });
        EXPECT_EQ(heard, (std::vector<int>{1, 2}));
        EXPECT_EQ(std::count(result.begin(), result.end(), -1), 1);
        std::vector<int> hours;
        for (int v = 0; v < 3; ++v) {
            const int o = result[static_cast<std::size_t>(v)];
            if (o < 0) continue;
            EXPECT_TRUE(model.Fits(v, o)) << "variable " << v;
            model.Place(v, o);
            hours.push_back(model.GetVariable(v).m_arrOptions[static_cast<std::size_t>(o)].m_dtStart.GetHour());
        }
        std::sort(hours.begin(), hours.end());
        EXPECT_EQ(hours, (std::vector<int>{7, 8}));
        for (int v = 0; v < 3; ++v)
            if (result[static_cast<std::size_t>(v)] >= 0) model.Unplace(v, result[static_cast<std::size_t>(v)]);
        for (int v = 0; v < 3; ++v) EXPECT_TRUE(model.Fits(v, OptionAt(model, v, 7))) << "variable " << v;
    }
}

// A teacher with two hours and more lessons than that: those beyond two stay out whatever the walk
// does. With a few left out the walk takes every step it is given, as the last lessons of a
// school may come late in a long walk; with many it goes back to its best far sooner and ends
// when eight returns in a row place no more, long before its steps are spent. Either way it
// keeps a placement of two.
TEST_F(EjectionRepairTest, AWalkThatLeavesManyOutEndsWhenItsReturnsPlaceNoMore) {
    struct Case {
        int lessons;
        long long steps;
        bool spendsAll;
    };
    for (const Case& c : {Case{3, 200000, true}, Case{252, 2000000, true}, Case{1002, 10000000, false}}) {
        SCOPED_TRACE(c.lessons);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = At(0, 0);
        m_data.m_nDays = 1;
        AddEntity(100000, kEntityTeacher);
        for (int id = 1; id <= c.lessons; ++id) {
            AddEntity(id, kEntityClass);
            AddActivity(id, {id, 100000}, 1);
            OpenEntry(id, {7, 8});
        }
        CPlacementModel model(m_data);
        ASSERT_EQ(model.VariableCount(), c.lessons);
        std::vector<int> start(static_cast<std::size_t>(c.lessons), -1);
        start[0] = OptionAt(model, 0, 7);
        std::mt19937 random(1);
        long long asked = 0;
        const auto result = RepairByEjection(model, start, c.steps, random, [&] {
            ++asked;
            return true;
        });
        EXPECT_EQ(std::count(result.begin(), result.end(), -1), c.lessons - 2);
        if (c.spendsAll)
            EXPECT_EQ(asked, c.steps);
        else
            EXPECT_LT(asked, c.steps / 8);
    }
}

// Many lessons of one teacher that stay out beside four short chains of lessons of other
// teachers: a chain places one lesson more when its last lesson pushes the one before it to its
// earlier hour, and that one the first to an hour that is free, which the walk seldom does before
// it goes back to its best. Walks that still place more after going back go on as long after
// their last gain as a walk that can gain nothing goes on in all: the count of returns that place
// nothing starts again with each gain.
TEST_F(EjectionRepairTest, AWalkThatStillPlacesMoreAfterItsReturnsGoesOn) {
    m_data.ResetToNew(FALSE);
    m_data.m_dtStartDate = At(0, 0);
    m_data.m_nDays = 1;
    constexpr int kOut = 4000, kChains = 4;
    AddEntity(100000, kEntityTeacher);
    for (int id = 1; id <= kOut; ++id) {
        AddEntity(id, kEntityClass);
        AddActivity(id, {id, 100000}, 1);
        OpenEntry(id, {22, 23});
    }
    for (int c = 0; c < kChains; ++c) {
        AddEntity(200000 + c, kEntityTeacher);
        for (int i = 0; i < 3; ++i) {
            const int id = 10000 + 3 * c + i;
            AddEntity(id, kEntityClass);
            AddActivity(id, {id, 200000 + c}, 1);
            OpenEntry(id, i < 2 ? std::vector<int>{i, i + 1} : std::vector<int>{2});
        }
    }
    CPlacementModel model(m_data);
    ASSERT_EQ(model.VariableCount(), kOut + 3 * kChains);
    // The steps a walk takes, and the step at which it heard each gain (the first at its start).
    const auto walk = [&](bool chainsDone) {
        std::vector<int> start(static_cast<std::size_t>(model.VariableCount()), -1);
        start[0] = OptionAt(model, 0, 22);
        start[1] = OptionAt(model, 1, 23);
        for (int c = 0; c < kChains; ++c)
            for (int i = 0; i < (chainsDone ? 3 : 2); ++i) {
                const int v = kOut + 3 * c + i;
                start[static_cast<std::size_t>(v)] = OptionAt(model, v, chainsDone ? i : i + 1);
            }
        std::mt19937 random(1);
        long long asked = 0;
        std::vector<long long> gains;
        const auto result = RepairByEjection(model, start, 100000000, random, [&] {
            ++asked;
            return true;
        }, [&](int) { gains.push_back(asked); });
        EXPECT_EQ(std::count(result.begin(), result.end(), -1), kOut - 2);
        return std::pair{asked, gains};
    };
    const auto [stuck, none] = walk(true);
    EXPECT_EQ(none.size(), 1u);
    const auto [asked, gains] = walk(false);
    ASSERT_EQ(gains.size(), 1u + kChains);
    // A gain came after the walk went back to its best at least once.
    long long longestWait = 0;
    for (std::size_t i = 1; i < gains.size(); ++i) longestWait = std::max(longestWait, gains[i] - gains[i - 1]);
    EXPECT_GT(longestWait, stuck / 8);
    EXPECT_GE(asked - gains.back(), stuck - stuck / 16);
}

// A hall with room for three lessons, full at one hour, and one or two teachers each with a
// lesson at the other hour that may move to 09:00. The lesson left out, in the hall with those
// teachers, puts out their lessons rather than the hall's three, whichever hour it weighs first,
// also when a lesson of another of its teachers that cannot move stands beside the hall's at that
// hour (it weighs less than the teachers' lessons); those lessons then take 09:00.
TEST_F(EjectionRepairTest, ALessonLeftOutPutsOutTheFewestWhicheverHourItWeighsFirst) {
    struct Case {
        const char* name;
        int hall;    // the hour the hall is full
        int movers;  // teachers with a lesson at the other hour
        bool fixed;  // teacher 109 has a lesson beside the hall's
    };
    const Case cases[] = {
        {"hall at 07:00", 7, 1, false},
        {"hall at 08:00", 8, 1, false},
        {"hall at 08:00 beside a lighter lesson", 8, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int other = c.hall == 7 ? 8 : 7;
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = At(0, 0);
        m_data.m_nDays = 1;
        AddEntity(301, kEntityRoom, 3);
        std::vector<int> members{301};
        std::vector<int> starts, expected;  // the hour of each lesson before and after
        for (int id : {11, 12, 13}) {
            AddActivity(id, {301}, 1);
            OpenEntry(id, {c.hall});
            starts.push_back(c.hall);
            expected.push_back(c.hall);
        }
        for (int t = 101; t < 101 + c.movers; ++t) {
            AddEntity(t, kEntityTeacher);
            AddActivity(t, {t}, 1);
            OpenEntry(t, {other, 9});
            members.push_back(t);
            starts.push_back(other);
            expected.push_back(9);
        }
        if (c.fixed) {
            AddEntity(109, kEntityTeacher);
            AddActivity(109, {109}, 1);
            OpenEntry(109, {c.hall});
            members.push_back(109);
            starts.push_back(c.hall);
            expected.push_back(c.hall);
        }
        AddActivity(30, members, 1);
        OpenEntry(30, {7, 8});
        expected.push_back(other);
        CPlacementModel model(m_data);
        const int count = model.VariableCount();
        ASSERT_EQ(count, static_cast<int>(expected.size()));
        std::vector<int> result(static_cast<std::size_t>(count), -1);
        for (int v = 0; v + 1 < count; ++v)
            result[static_cast<std::size_t>(v)] = OptionAt(model, v, starts[static_cast<std::size_t>(v)]);
        std::mt19937 random(1);
        result = RepairByEjection(model, result, 64, random, [] { return true; });
        for (int v = 0; v < count; ++v)
            EXPECT_EQ(result[static_cast<std::size_t>(v)], OptionAt(model, v, expected[static_cast<std::size_t>(v)]))
                << "variable " << v;
        ExpectFitsTogether(model, result);
    }
}

// Compound moves on what the walk's best placement leaves out (no walk steps: only they run).
// A lesson of teacher 101 that can only start at 07:00, where another of his lessons stands: that
// one moves to 08:00, where the lesson in its room moves on to 09:00. A linked group (activities
// 10-12, one lesson each) with its start at 07:00 whose third lesson cannot join there, as its
// teacher has a kept lesson then: the group moves to 08:00, and the lesson of teacher 101 there
// takes 07:00. Two lessons of one subject that can both start at 07:00, where one of them stands
// (their class and teacher may take two lessons at once):
// it moves to 08:00 for the other, which can start only then. A linked group of two lessons each
// (activities 10 and 11, every lesson in a room of its own) at 08:00 and 09:00, with a third
// activity's one lesson (12) left out that can start only at 07:00: the group's lessons of one
// start must move to 07:00 with it. Those of 08:00 find a lesson there that holds both their
// rooms and has no other hour, so that try is taken back; those of 09:00, the link's last start,
// move to their first hour. Where the last lesson pushed has nowhere to go, everything stays as
// it was. A lesson of teacher 104 that can only start at 09:00, where a lesson of a linked group
// (activities 10-12, whose third activity is kept at 07:00, 08:00 and 09:00) stands: that one
// may move to 08:00, the group's start, where a two-hour lesson of the group that starts at
// 07:00 holds its teacher; that one moves on to 09:00, where it joins the group again.
TEST_F(EjectionRepairTest, ACompoundMovePlacesWhatTheWalkLeftOutOrChangesNothing) {
    enum Plan { kChain, kGroup, kSisters, kLastStart, kThroughAStart };
    struct Case {
        const char* name;
        Plan plan;
        bool lastCanMove;
        std::vector<int> startHours;  // per variable, -1 left out
        std::vector<int> endHours;
    };
    const Case cases[] = {
        {"chain of three", kChain, true, {-1, 7, 8}, {7, 8, 9}},
        {"chain blocked", kChain, false, {-1, 7, 8}, {-1, 7, 8}},
        {"group moves along", kGroup, true, {8, 7, 7, -1}, {7, 8, 8, 8}},
        {"group blocked", kGroup, false, {8, 7, 7, -1}, {8, 7, 7, -1}},
        {"sister makes way", kSisters, true, {-1, 7}, {7, 8}},
        {"sister blocked", kSisters, false, {-1, 7}, {-1, 7}},
        {"group of the last start moves", kLastStart, true, {8, 9, 8, 9, -1, 7}, {8, 7, 8, 7, 7, 7}},
        {"no start of the group can move", kLastStart, false, {8, 9, 8, 9, -1, 7}, {8, 9, 8, 9, -1, 7}},
        {"a linked lesson running through the start", kThroughAStart, true, {-1, 9, 7}, {9, 8, 9}},
        {"the linked lesson running through it blocked", kThroughAStart, false, {-1, 9, 7}, {-1, 9, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = At(0, 0);
        m_data.m_nDays = 1;
        for (int id : {1, 2, 3, 4, 5}) AddEntity(id, kEntityClass);
        for (int id : {101, 102, 103}) AddEntity(id, kEntityTeacher);
        AddEntity(201, kEntityRoom);
        if (c.plan == kSisters) {
            // Class and teacher may take two lessons at once: only the subject's one start stands
            // in the way.
            m_data.FindEntity(1)->m_nOverlaps = 2;
            m_data.FindEntity(101)->m_nOverlaps = 2;
            AddActivity(20, {1, 101}, 2);
            AddActivity(21, {2, 101}, 1);
            AddActivity(22, {3, 101}, 1);
            OpenEntry(20, {7});
            OpenEntry(20, {7, 8});
            if (!c.lastCanMove) {  // teacher 101 kept twice at 08:00
                AddEntry(21, 0, 8);
                AddEntry(22, 0, 8);
            }
        } else if (c.plan == kLastStart) {
            AddEntity(104, kEntityTeacher);
            for (int id : {202, 203, 204, 205}) AddEntity(id, kEntityRoom);
            AddActivity(10, {1, 101}, 2, 7);
            AddActivity(11, {2, 102}, 2, 7);
            AddActivity(12, {3, 103}, 1, 7);
            AddActivity(20, {4, 104, 202, 204}, 1);
            AddActivity(30, {5, 203}, 1);
            OpenEntry(10, {7, 8, 9}).m_arrRooms = {202};
            OpenEntry(10, {7, 8, 9}).m_arrRooms = {203};
            OpenEntry(11, {7, 8, 9}).m_arrRooms = {204};
            OpenEntry(11, {7, 8, 9}).m_arrRooms = {205};
            OpenEntry(12, {7});
            OpenEntry(20, {7});
            // Room 203 kept at 07:00: the lessons of 09:00 cannot move there either.
            if (!c.lastCanMove) AddEntry(30, 0, 7);
        } else if (c.plan == kThroughAStart) {
            AddEntity(104, kEntityTeacher);
            AddActivity(20, {1, 104}, 1);
            AddActivity(10, {1, 102}, 1, 7);
            AddActivity(11, {2, 102}, 2, 7);
            AddActivity(12, {3, 103}, 3, 7);
            AddActivity(30, {4, 102}, 1);
            OpenEntry(20, {9});
            OpenEntry(10, {8, 9});
            CTimetableEntry& twoHours = AddOpenEntry(11, 120);
            for (int h : {7, 9}) twoHours.m_arrSlots.push_back({At(0, h), 0.0});
            for (int h : {7, 8, 9}) AddEntry(12, 0, h);
            // Teacher 102 kept at 10:00: the two-hour lesson cannot take 09:00.
            if (!c.lastCanMove) AddEntry(30, 0, 10);
        } else if (c.plan == kChain) {
            AddActivity(20, {1, 101}, 1);
            AddActivity(21, {2, 101, 201}, 1);
            AddActivity(22, {3, 102, 201}, 1);
            AddActivity(23, {4, 102}, 1);
            OpenEntry(20, {7});
            OpenEntry(21, {7, 8});
            OpenEntry(22, {8, 9});
            // Teacher 102 kept at 09:00: the lesson pushed last has no other hour.
            if (!c.lastCanMove) AddEntry(23, 0, 9);
        } else {
            AddActivity(20, {4, 101}, 1);
            AddActivity(10, {1, 101}, 1, 7);
            AddActivity(11, {2, 102}, 1, 7);
            AddActivity(12, {3, 103}, 1, 7);
            AddActivity(30, {5, 103}, 1);
            OpenEntry(20, c.lastCanMove ? std::vector<int>{7, 8} : std::vector<int>{8});
            OpenEntry(10, {7, 8});
            OpenEntry(11, {7, 8});
            OpenEntry(12, {7, 8});
            AddEntry(30, 0, 7);  // teacher 103 kept at 07:00
        }
        CPlacementModel model(m_data);
        ASSERT_EQ(model.VariableCount(), static_cast<int>(c.startHours.size()));
        std::vector<int> start;
        for (int v = 0; v < model.VariableCount(); ++v)
            start.push_back(c.startHours[static_cast<std::size_t>(v)] < 0
                                ? -1
                                : OptionAt(model, v, c.startHours[static_cast<std::size_t>(v)]));
        std::mt19937 random(1);
        std::vector<int> heard;
        const auto result = RepairByEjection(model, start, 0, random, [] { return true; },
                                             [&](int placed) { heard.push_back(placed); }, true);
        std::vector<int> hours;
        for (int v = 0; v < model.VariableCount(); ++v) {
            const int o = result[static_cast<std::size_t>(v)];
            hours.push_back(o < 0 ? -1
                                  : model.GetVariable(v).m_arrOptions[static_cast<std::size_t>(o)].m_dtStart.GetHour());
            // Every lesson placed fits beside those placed before it, in a model that holds nothing
            // placed after the repair.
            if (o < 0) continue;
            EXPECT_TRUE(model.Fits(v, o)) << "variable " << v;
            model.Place(v, o);
        }
        EXPECT_EQ(hours, c.endHours);
        // Whoever shows the run hears what the start places, then what the result places.
        const auto placedIn = [](const std::vector<int>& options) {
            return static_cast<int>(std::count_if(options.begin(), options.end(), [](int o) { return o >= 0; }));
        };
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), placedIn(start));
        EXPECT_EQ(heard.back(), placedIn(result));
        for (int v = 0; v < model.VariableCount(); ++v)
            if (result[static_cast<std::size_t>(v)] >= 0) model.Unplace(v, result[static_cast<std::size_t>(v)]);
    }
}

// A lesson whose class and room a second lesson holds at its only hour, and its teacher a third:
// the walk puts each of the two out once and places all three.
TEST_F(EjectionRepairTest, ALessonInTheWayOfTwoOfItsParticipantsIsPutOutOnce) {
    m_data.ResetToNew(FALSE);
    m_data.m_dtStartDate = At(0, 0);
    m_data.m_nDays = 1;
    for (int id : {1, 3}) AddEntity(id, kEntityClass);
    for (int id : {101, 102}) AddEntity(id, kEntityTeacher);
    AddEntity(201, kEntityRoom);
    AddActivity(10, {1, 101, 201}, 1);
    AddActivity(11, {1, 102, 201}, 1);
    AddActivity(12, {3, 101}, 1);
    OpenEntry(10, {7});
    OpenEntry(11, {7, 8});
    OpenEntry(12, {7, 8});
    CPlacementModel model(m_data);
    ASSERT_EQ(model.VariableCount(), 3);
    std::mt19937 random(1);
    const auto result =
        RepairByEjection(model, {-1, OptionAt(model, 1, 7), OptionAt(model, 2, 7)}, 1000, random, [] { return true; });
    EXPECT_EQ(result, (std::vector<int>{OptionAt(model, 0, 7), OptionAt(model, 1, 8), OptionAt(model, 2, 8)}));
    ExpectFitsTogether(model, result);
}
