#include "solver_engine/solver_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "model/xml_document.h"
#include "platform/core/language_pack.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"
#include "solver_engine/exhaustive_search.h"
#include "solver_engine/placement_model.h"
#include "solver_engine/placement_tally.h"
#include "solver_engine/solver_costs.h"
#include "solver_engine/solver_work.h"
#include "solver_fixture.h"
#include "support/tight_plan.h"

namespace {

// Stops the run at its first improvement, as a user pressing Stop would.
class CStoppingSink : public CRecordingSink {
public:
    explicit CStoppingSink(CSolverControl& control) : m_control(control) {}
    void OnImproved(int over, long long value) override {
        CRecordingSink::OnImproved(over, value);
        m_control.m_bRunning.store(0);
    }
    CSolverControl& m_control;
};

CSolverParams RunParams(int mode, int population = 100, int duration = 50) {
    CSolverParams params;
    params.m_nMode = mode;
    params.m_nPopulation = population;
    params.m_nDuration = duration;
    params.m_arrSeedKey = {0x123, 0x234, 0x345, 0x456};
    return params;
}

}  // namespace

class SolverRunTest : public SolverFixture {
protected:
    void Run(const CSolverParams& params) { RunSolver(m_data, params, m_work, m_control, m_sink); }

    CSolverWork m_work;
    CSolverControl m_control;
    CRecordingSink m_sink;
};

TEST_F(SolverRunTest, ExhaustiveSearchPlacesAFewOpenEntriesWithoutCost) {
    PlantTimetable(3, 2, 8);
    ASSERT_EQ(CountUnplaced(), 8);
    Run(RunParams(0));
    EXPECT_EQ(CountUnplaced(), 0);
    EXPECT_EQ(m_data.CheckOverlapLimits(FALSE), 0);
    ASSERT_FALSE(m_sink.m_improvements.empty());
    EXPECT_EQ(m_sink.m_improvements.back().second, 0);
    EXPECT_EQ(m_sink.m_nEnded, 1);
    EXPECT_EQ(m_control.m_bRunning.load(), 0);
}

// Fully booked plans: four classes, four teachers and four rooms, each busy in every hour of a
// week of 30 hours, every lesson open. The exhaustive mode places them all without a hard fault
// and applies the placement as a complete one, not as what is left when the search fails.
TEST_F(SolverRunTest, ExhaustiveSearchPlacesFullyBookedPlansCompletely) {
    CTestStrings strings({{IDS_SOLVER_SEARCH_APPLIED, L"Applied at %s"}});
    for (const auto& [meetings, seed] : {std::pair(1, 1u), std::pair(3, 1u), std::pair(3, 3u)}) {
        SCOPED_TRACE(testing::Message() << meetings << " meetings, seed " << seed);
        GenerateTightPlan(m_data, 4, 5, 6, meetings, seed);
        m_work = CSolverWork();
        m_sink = CRecordingSink();
        // Every class, teacher and room has a lesson for each of the 30 hours.
        for (const CEntity& entity : m_data.m_arrEntities) {
            int hours = 0;
            for (const CTimetableEntry& entry : m_data.m_arrEntries) {
                const auto& members = m_data.FindActivity(entry.m_nActivity)->m_arrMembers;
                hours += std::count(members.begin(), members.end(), entity.m_nId);
            }
            EXPECT_EQ(hours, 30) << entity.m_nId;
        }
        ASSERT_EQ(CountUnplaced(), 120);
        Run(RunParams(0));
        EXPECT_EQ(CountUnplaced(), 0);
        EXPECT_EQ(CPlacementModel::CountHardFaults(m_data), 0);
        EXPECT_TRUE(std::any_of(m_sink.m_lines.begin(), m_sink.m_lines.end(),
                                [](const CString& line) { return line.Find(L"Applied at ") == 0; }));
    }
}

TEST_F(SolverRunTest, GeneticModesReachZeroOverlaps) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        m_work = CSolverWork();
        m_sink = CRecordingSink();
        PlantTimetable(3, 2, 12);
        Run(RunParams(mode, 200, 100));
        EXPECT_EQ(CountUnplaced(), 0);
        EXPECT_EQ(m_data.CheckOverlapLimits(FALSE), 0);
        EXPECT_EQ(m_sink.m_nEnded, 1);
    }
}

// The wizard's shape: the worker prepares and searches its own copy of the plan (made without
// the slot options) and readies the result there while the plan stays as it was, and the plan
// then takes the copy's entries. The plan ends as a run on the plan itself leaves it, entry for
// entry with the same serials, item lists and groups, in every mode with the same seed, with
// nothing to place too, and in a second run on what the first left (whose entries hold options).
TEST_F(SolverRunTest, RunOnItsOwnCopyLeavesThePlanAsARunOnThePlanItself) {
    const auto starts = [](const CScheduleData& data) {
        std::vector<std::tuple<std::uint64_t, double, double, int>> found;
        for (const CTimetableEntry& entry : data.m_arrEntries)
            found.emplace_back(entry.GetSerial(), entry.m_dtStart.m_dt, entry.m_dtUnmovedStart.m_dt, entry.m_nState);
        return found;
    };
    const auto items = [](const CScheduleData& data) {
        std::vector<std::tuple<int, std::uint64_t, double, double>> found;
        for (const CEntity& entity : data.m_arrEntities)
            for (const CEntityItem& item : entity.m_arrItems)
                found.emplace_back(entity.m_nId, item.m_nEntry, item.m_dtStart.m_dt, item.m_dtEnd.m_dt);
        return found;
    };
    // The whole document as saved: whatever else a run changes comes back from the copy too.
    const auto saved = [](CScheduleData& data) {
        CXmlDocument doc;
        data.WriteXml(doc);
        return doc.GetDoc().str();
    };
    const auto groups = [](const CScheduleData& data) {
        std::vector<std::pair<int, double>> found;
        for (const CActivityGroup& group : data.m_arrGroups) found.emplace_back(group.m_nId, group.m_tsLength.m_span);
        return found;
    };
    for (const auto& [mode, open] : {std::pair(0, 12), std::pair(1, 12), std::pair(2, 12), std::pair(0, 0)}) {
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        PlantTimetable(3, 2, open);
        // A group no activity is in goes with the preparation.
        CActivityGroup unused;
        unused.m_nId = 77;
        m_data.m_arrGroups.push_back(unused);
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", open " << open << ", run " << run);
            const CSolverParams params = RunParams(mode);
            CScheduleData reference;
            reference.CopyPlanFrom(m_data);
            CSolverWork referenceWork;
            CSolverControl referenceControl;
            CRecordingSink referenceSink;
            RunSolver(reference, params, referenceWork, referenceControl, referenceSink);

            const auto before = starts(m_data);
            m_work = CSolverWork();
            m_sink = CRecordingSink();
            m_control.m_bRunning.store(1);
            CScheduleData own;
            CopyPlanForRun(own, m_data);
            std::thread worker([&] {
                ASSERT_TRUE(PrepareSolverRun(own, params, m_work, m_control, m_sink));
                SearchSolverRun(own, params, m_work, m_control, m_sink);
                FinishSolverRun(own, m_work);
            });
            worker.join();
            EXPECT_EQ(starts(m_data), before) << "the plan is left alone until the run's end";
            EXPECT_EQ(m_sink.m_nEnded, 0);
            TakeSolverRun(m_data, own, m_control, m_sink);

            if (open > 0 && run == 1) {
                EXPECT_LT(CountUnplaced(), open);
            }
            EXPECT_EQ(starts(m_data), starts(reference));
            EXPECT_EQ(items(m_data), items(reference));
            EXPECT_EQ(groups(m_data), groups(reference));
            EXPECT_TRUE(saved(m_data) == saved(reference)) << "the saved plans differ";
            EXPECT_EQ(m_data.m_arrEntries.size(), reference.m_arrEntries.size());
            for (std::size_t p = 0; p < m_data.m_arrEntries.size() && p < reference.m_arrEntries.size(); ++p)
                EXPECT_EQ(m_data.m_arrEntries[p].m_arrSlots.size(), reference.m_arrEntries[p].m_arrSlots.size()) << p;
            EXPECT_EQ(m_sink.m_lines.size(), referenceSink.m_lines.size());
            EXPECT_EQ(m_sink.m_improvements, referenceSink.m_improvements);
            EXPECT_EQ(m_sink.m_nEnded, 1);
            EXPECT_EQ(m_control.m_bRunning.load(), 0);
        }
    }
}

// A stop leaves the placement the run stored as its best, not the individual evaluated last.
TEST_F(SolverRunTest, StoppedGeneticRunAppliesTheStoredBest) {
    PlantTimetable(3, 2, 12);
    CStoppingSink sink(m_control);
    RunSolver(m_data, RunParams(1, 200, 100), m_work, m_control, sink);
    ASSERT_EQ(sink.m_improvements.size(), 1u);
    EXPECT_EQ(CountUnplaced(), 0);
    EXPECT_EQ(m_data.CheckOverlapLimits(FALSE), sink.m_improvements.front().first);
    EXPECT_EQ(sink.m_nEnded, 1);
}

// The wizard's shape: the search runs on a worker thread and the user's Stop clears the flag.
TEST_F(SolverRunTest, WorkerThreadStopsOnTheRunningFlag) {
    PlantTimetable(6, 5, 150);
    // The first 300 evaluations make the first population; 3,000 are several generations.
    const CSolverParams params = RunParams(1, 100, 1000);
    m_control.m_bRunning.store(1);
    PrepareSolverRun(m_data, params, m_work, m_control, m_sink);
    std::thread worker([&] { RunSolverSearch(m_data, params, m_work, m_control, m_sink); });
    while (m_control.m_nEvaluations.load() < 3000 && m_control.IsRunning()) std::this_thread::yield();
    m_control.m_bRunning.store(0);
    worker.join();
    EXPECT_EQ(m_sink.m_nEnded, 1);
    ASSERT_FALSE(m_sink.m_improvements.empty());
    // The stored best, its clashes moved to free hours; what fits nowhere stays unplaced.
    EXPECT_LT(CountUnplaced(), 150);
    EXPECT_EQ(m_data.CheckOverlapLimits(FALSE), 0);
}

// Every lesson of the planted timetable may move and a few are open: the placed ones cost
// nothing where they are, so both genetic modes place the open ones around them and move none.
TEST_F(SolverRunTest, GeneticModesLeavePlacedLessonsWhereNothingCostsLess) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        m_work = CSolverWork();
        PlantTimetable(3, 2, 6);
        std::vector<std::pair<std::uint64_t, double>> placed;
        for (CTimetableEntry& entry : m_data.m_arrEntries) {
            entry.m_nState = kStateMovable;
            if (!IsUnplacedDate(entry.m_dtStart)) placed.emplace_back(entry.GetSerial(), entry.m_dtStart.m_dt);
        }
        Run(RunParams(mode));
        EXPECT_EQ(CountUnplaced(), 0);
        EXPECT_EQ(m_data.CheckOverlapLimits(FALSE), 0);
        for (const auto& [serial, start] : placed) {
            const auto entry = m_data.FindEntryBySerial(serial);
            ASSERT_NE(entry, m_data.m_arrEntries.end());
            EXPECT_EQ(CompareTimesApprox(entry->m_dtStart, COleDateTime(start)), 0);
        }
    }
}

// Every lesson may move. A teacher who allows no idle hour has four lessons with an hour free
// between each two: moving them together lowers the cost. The classes' own lessons cost nothing
// wherever they stand, so neither mode moves them, however many individuals moved some.
TEST_F(SolverRunTest, GeneticModesMoveAPlacedLessonOnlyWhereThatLowersTheCost) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        m_work = CSolverWork();
        m_data.m_nDays = 2;
        std::vector<std::pair<std::uint64_t, COleDateTime>> free;  // the lessons that cost nothing
        for (int c = 1; c <= 4; ++c) {
            AddEntity(c, kEntityClass);
            AddEntity(100 + c, 1).m_nAllowedWindows = 0;
            AddActivity(10 + c, {c, 100 + c}, 4);
            AddActivity(20 + c, {c}, 4);
            for (int i = 0; i < 4; ++i) {
                AddEntry(10 + c, 0, kFirstHour + 2 * i, 60, 2);
                const CTimetableEntry& own = AddEntry(20 + c, 1, kFirstHour + 1 + 2 * i, 60, 2);
                free.emplace_back(own.GetSerial(), own.m_dtStart);
            }
        }
        const auto cost = [&] {
            m_data.RebuildEntityItems(0);
            RefreshEntityItems(m_data);
            return CostEntityHours(m_data, 1.0);
        };
        const double before = cost();
        ASSERT_GT(before, 0.0);
        Run(RunParams(mode, 100, 5));
        EXPECT_LT(cost(), before);
        EXPECT_EQ(CPlacementModel::CountHardFaults(m_data), 0);
        for (const auto& [serial, start] : free) {
            const auto entry = m_data.FindEntryBySerial(serial);
            ASSERT_NE(entry, m_data.m_arrEntries.end());
            EXPECT_EQ(CompareTimesApprox(entry->m_dtStart, start), 0)
                << entry->m_nActivity << ": " << start.Format(L"%d %H:%M").ToUtf8() << " -> "
                << entry->m_dtStart.Format(L"%d %H:%M").ToUtf8();
        }
    }
}

// Two open entries of one class with a single free hour between them: no complete placement
// exists, so one takes the hour and the other stays unplaced, in the plan; the log says so.
TEST_F(SolverRunTest, ExhaustiveSearchWithoutCompletePlacementPlacesWhatFits) {
    CTestStrings strings({{IDS_SOLVER_SEARCH_PARTIAL, L"%d placed, %d left"}});
    PlantTimetable(2, 1, 1);
    int activity = 0;
    for (const CTimetableEntry& entry : m_data.m_arrEntries)
        if (IsUnplacedDate(entry.m_dtStart)) activity = entry.m_nActivity;
    AddOpenEntry(activity);
    const std::size_t entries = m_data.m_arrEntries.size();
    Run(RunParams(0));
    EXPECT_EQ(m_data.m_arrEntries.size(), entries);
    EXPECT_EQ(CountUnplaced(), 1);
    EXPECT_EQ(m_data.CheckOverlapLimits(FALSE), 0);
    EXPECT_NE(std::find(m_sink.m_lines.begin(), m_sink.m_lines.end(), CString(L"1 placed, 1 left")), m_sink.m_lines.end());
    EXPECT_EQ(m_sink.m_nEnded, 1);
}

// An activity of ten hours for the nine hours of a class's only day, with its entries made by the
// run: nine are placed, in either mode, and the one left over is not left behind in the plan,
// where the plan check would report it as a lesson it removed.
TEST_F(SolverRunTest, EntriesTheRunMadeAndCouldNotPlaceAreNotLeftInThePlan) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        m_data.ResetToNew(FALSE);
        // A week template: the run makes the missing entries.
        m_data.m_dtStartDate = m_data.m_dtFirstWeekday = COleDateTime(2000, 1, 3, 0, 0, 0);
        m_data.m_nDays = 1;
        m_work = CSolverWork();
        m_sink = CRecordingSink();
        AddEntity(1, kEntityClass);
        AddActivity(10, {1}, 10);
        m_data.m_arrSolverIds = {10};
        m_data.m_nSolverSelection = 1;
        Run(RunParams(mode, 100, 5));
        EXPECT_EQ(m_data.m_arrEntries.size(), 9u);
        EXPECT_EQ(CountUnplaced(), 0);
        EXPECT_EQ(m_data.CheckOverlapLimits(FALSE), 0);
    }
}

// Ten lessons for the nine hours of a class's only day: no leaf of the search is feasible, and
// the search ends (by its limits or by running out of choices) instead of walking all 9! orders;
// nine of the lessons are placed.
TEST_F(SolverRunTest, InfeasibleExhaustiveSearchEndsByItsLimits) {
    m_data.m_nDays = 1;
    AddEntity(1, kEntityClass);
    for (int i = 0; i < 10; ++i) {
        AddActivity(10 + i, {1}, 1);
        AddOpenEntry(10 + i);
    }
    const CSolverParams params = RunParams(0, 100, 5);
    m_control.m_bRunning.store(1);
    PrepareSolverRun(m_data, params, m_work, m_control, m_sink);
    CExhaustiveSearch search(m_data, m_work, m_control, m_sink, params.m_nDuration);
    EXPECT_FALSE(search.SolverBranchAndBound());
    EXPECT_LE(search.m_nNodes, CExhaustiveSearch::kNodesPerLimit * params.m_nDuration + 1);
    RunSolverSearch(m_data, params, m_work, m_control, m_sink);
    EXPECT_EQ(CountUnplaced(), 1);
    EXPECT_EQ(m_data.CheckOverlapLimits(FALSE), 0);
    EXPECT_EQ(m_sink.m_nEnded, 1);
}

// A stop before the run stored any placement leaves every entry where it was, in every mode. A
// stop that comes before the search's model is built ends the run there: nothing is searched.
TEST_F(SolverRunTest, RunStoppedAtOnceRestoresTheEntries) {
    // The log's lines as the user reads them.
    CLanguagePack pack;
    ASSERT_TRUE(pack.Load(CString(std::string(VORN_BIN_DIR) + "/Locale/English.rc")).ok);
    CLanguagePack::SetCurrent(&pack);
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        m_work = CSolverWork();
        m_sink = CRecordingSink();
        m_control.m_nEvaluations.store(0);
        PlantTimetable(3, 2, 12);
        const CSolverParams params = RunParams(mode);
        m_control.m_bRunning.store(1);
        PrepareSolverRun(m_data, params, m_work, m_control, m_sink);
        m_control.m_bRunning.store(0);
        RunSolverSearch(m_data, params, m_work, m_control, m_sink);
        EXPECT_EQ(CountUnplaced(), 12);
        EXPECT_EQ(m_sink.m_nEnded, 1);
        EXPECT_EQ(m_control.m_nEvaluations.load(), 0);
        for (const UINT started : {IDS_SOLVER_SEARCH_STARTED, IDS_SOLVER_GENETIC_STARTED})
            EXPECT_EQ(std::count(m_sink.m_lines.begin(), m_sink.m_lines.end(), LoadResString(started)), 0);
    }
    CLanguagePack::SetCurrent(nullptr);
}

// The model's build asks whether the run goes on as it takes in each entry and ends at the first
// no, asking nothing more; asked at no point, or told yes throughout, it builds the whole model.
TEST_F(SolverRunTest, PlacementModelBuildEndsAtAStopRequest) {
    PlantTimetable(3, 2, 12);
    const CSolverParams params = RunParams(0);
    m_control.m_bRunning.store(1);
    PrepareSolverRun(m_data, params, m_work, m_control, m_sink);
    const int open = CPlacementModel(m_data).VariableCount();
    ASSERT_GT(open, 0);
    for (const int stopAt : {1, 2, 12, 13, 30}) {
        SCOPED_TRACE(stopAt);
        int asked = 0;
        const CPlacementModel model(m_data, true, [&] { return ++asked < stopAt; });
        EXPECT_TRUE(model.Stopped());
        EXPECT_EQ(asked, stopAt);
    }
    int asked = 0;
    const CPlacementModel model(m_data, true, [&] { return ++asked > 0; });
    EXPECT_FALSE(model.Stopped());
    EXPECT_GT(asked, 30);
    EXPECT_EQ(model.VariableCount(), open);
}

// An entry that no hour suits is neither erased nor moved; the log names how many there are.
TEST_F(SolverRunTest, EntriesWithoutPossibleTimeAreKeptAndReported) {
    CTestStrings strings({{IDS_SOLVER_ENTRY_WITHOUT_TIME, L"%d entry without time"},
                          {IDS_SOLVER_ENTRIES_WITHOUT_TIME, L"%d entries without time"}});
    PlantTimetable(2, 1, 0);
    AddOpenEntry(ActivityId(0, 0));
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        m_sink = CRecordingSink();
        m_work = CSolverWork();
        Run(RunParams(mode));
        EXPECT_EQ(CountUnplaced(), 1);
        EXPECT_NE(std::find(m_sink.m_lines.begin(), m_sink.m_lines.end(), CString(L"1 entry without time")),
                  m_sink.m_lines.end());
        EXPECT_EQ(m_sink.m_nEnded, 1);
    }
}

// With the activities of class 1 selected, the open entries of class 2 keep their place (and
// their existence), whatever their state.
TEST_F(SolverRunTest, NothingOutsideTheSelectionChanges) {
    PlantTimetable(2, 2, 6);
    std::vector<std::pair<std::uint64_t, double>> outside;
    for (const CTimetableEntry& entry : m_data.m_arrEntries) {
        const int c = (entry.m_nActivity - 1000) / 100;
        if (c == 0 && IsUnplacedDate(entry.m_dtStart) &&
            std::find(m_data.m_arrSolverIds.begin(), m_data.m_arrSolverIds.end(), entry.m_nActivity) ==
                m_data.m_arrSolverIds.end())
            m_data.m_arrSolverIds.push_back(entry.m_nActivity);
    }
    for (const CTimetableEntry& entry : m_data.m_arrEntries)
        if ((entry.m_nActivity - 1000) / 100 == 1) outside.emplace_back(entry.GetSerial(), entry.m_dtStart.m_dt);
    ASSERT_FALSE(m_data.m_arrSolverIds.empty());
    m_data.m_nSolverSelection = 1;
    Run(RunParams(1, 100, 50));
    for (const auto& [serial, start] : outside) {
        const auto entry = m_data.FindEntryBySerial(serial);
        ASSERT_NE(entry, m_data.m_arrEntries.end());
        EXPECT_EQ(entry->m_dtStart.m_dt, start);
    }
    for (const CTimetableEntry& entry : m_data.m_arrEntries) {
        const bool inside = (entry.m_nActivity - 1000) / 100 == 0;
        EXPECT_TRUE(!inside || !IsUnplacedDate(entry.m_dtStart));
    }
}

// A moved entry that the run does not move keeps the start it was moved from.
TEST_F(SolverRunTest, UnmovedEntriesKeepTheirHistory) {
    PlantTimetable(3, 2, 3);
    CTimetableEntry& moved = m_data.m_arrEntries[1];
    moved.m_nState = kStateMovable;
    const COleDateTime history = At(1, 15);
    moved.m_dtUnmovedStart = history;
    const std::uint64_t serial = moved.GetSerial();
    const COleDateTime start = moved.m_dtStart;
    Run(RunParams(0));
    const auto entry = m_data.FindEntryBySerial(serial);
    ASSERT_NE(entry, m_data.m_arrEntries.end());
    EXPECT_EQ(entry->m_dtStart, start);
    EXPECT_EQ(entry->m_dtUnmovedStart, history);
    EXPECT_EQ(CountUnplaced(), 0);
}

struct ClampCase {
    int population, duration;
    int wantPopulation, wantDuration;
};
static const ClampCase kClamp[] = {
    {250, 100, 250, 100},
    {0, 0, 100, 5},       // a document may hold anything
    {99, 3, 100, 5},
    {5000, 5000, 1000, 1000},
    {-7, -1, 100, 5},
};
TEST_F(SolverRunTest, ParametersAreHeldToTheirRanges) {
    for (const ClampCase& c : kClamp) {
        m_data.m_nPopulation = c.population;
        m_data.m_nDuration = c.duration;
        const CSolverParams params = CSolverParams::FromStore(m_data);
        EXPECT_EQ(params.m_nPopulation, c.wantPopulation) << c.population;
        EXPECT_EQ(params.m_nDuration, c.wantDuration) << c.duration;
    }
}

// From the current placement the run moves a placed lesson only where that lowers the cost: in
// the plan of teachers' gaps exactly one lesson a class. The tally counts the lessons placed and
// no broken rule.
TEST_F(SolverRunTest, FromTheCurrentPlacementOnlyMovesThatLowerTheCostAreMade) {
    constexpr int kClasses = 3;
    const auto own = PlanTeacherGaps(kClasses);
    const CTimetableEntryArray before = m_data.m_arrEntries;
    Run(RunParams(2, 100, 10));
    EXPECT_EQ(CountPlacedLessonsMoved(before, m_data.m_arrEntries), kClasses);
    const CPlacementTally tally = TallyPlacement(m_data, m_work);
    EXPECT_EQ(tally.m_nPlaced, kClasses);
    EXPECT_EQ(tally.m_nUnplaced, 0);
    EXPECT_EQ(tally.m_faults.Total(), 0);
    EXPECT_EQ(tally.m_nWaitingActivities, 0);
    for (const auto& [serial, start] : own) {
        const auto entry = m_data.FindEntryBySerial(serial);
        ASSERT_NE(entry, m_data.m_arrEntries.end());
        EXPECT_EQ(CompareTimesApprox(entry->m_dtStart, start), 0) << entry->m_nActivity;
    }
}
