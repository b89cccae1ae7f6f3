// The solver wizard's Start as the button runs it, on the school-like plan of the shared fixtures
// in the exhaustive mode: the preparation, the run on its worker, the end of the run on the page
// and the summary page it turns to, until no event is left. Argument: the lessons unplaced
// before Start (0: nothing to place; else that many, with every other entry fixed).
//
// And how long the window goes unanswered during a run: on plans of one, two and four times the
// school with every lesson to be made and placed, the longest single piece of work of the main
// thread (Start itself, or the handling of one event: a timer step, a message of the worker, a
// paint) from Start to the summary page, and the time from the search's end to that page.
// Argument: the run's limit (the plan's own is 100).
//
// And how soon Stop ends such a run, which finds no complete placement, on the same three plans:
// pressed during the tree search, or while the worker makes the best partial placement after it
// (the repair of the deepest placement, the greedy descents), the time from the press to the
// summary page.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/schedule_data.h"
#include "platform/core/language_pack.h"
#include "platform/core/string_source.h"
#include "platform/ui/win_app.h"
#include "resource_ids.h"
#include "solver/solver_wzd_dlg.h"
#include "solver_engine/solver_sink.h"
#include "support/growth.h"
#include "support/large_template.h"
#include "support/planted_plan.h"

namespace {

using Clock = std::chrono::steady_clock;

// The application, timing each event it handles on the main thread from its start to its end.
class CTimedApplication : public QApplication {
public:
    CTimedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override {
        if (m_nDepth++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --m_nDepth;
            return handled;
        }
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        const bool handled = QApplication::notify(receiver, event);
        m_longest = std::max(m_longest, Clock::now() - start);
        m_longestCpu = std::max(m_longestCpu, ThreadCpuMilliseconds() - cpuStart);
        --m_nDepth;
        return handled;
    }
    Clock::duration m_longest{};
    double m_longestCpu = 0.0;  // milliseconds of the main thread's processor time

private:
    int m_nDepth = 0;
};

CTimedApplication& Application() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_solver_start";
    static char* argv[] = {name, nullptr};
    static CTimedApplication app(argc, argv);
    return app;
}

void ProcessAllEvents() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
}

// The program's English texts for the wizard's pages, for as long as it lives.
class CEnglishTexts {
public:
    CEnglishTexts() {
        m_pack.Load(CString(std::string(VORN_BIN_DIR) + "/Locale/English.rc"));
        AfxSetResourcePack(&m_pack);
        SetStringSource(&m_pack);
    }
    ~CEnglishTexts() {
        AfxSetResourcePack(nullptr);
        SetStringSource(nullptr);
    }
    CEnglishTexts(const CEnglishTexts&) = delete;
    CEnglishTexts& operator=(const CEnglishTexts&) = delete;

private:
    CLanguagePack m_pack;
};

// The plans of one, two and four times the school, set for a run that makes and places every
// lesson of the week template from nothing, as a school starts a year, with the run's limit.
void LoadPlansFromNothing(CScheduleData (&plans)[3], int limit = 5) {
    for (std::size_t i = 0; i < 3; ++i) {
        LoadLargeTemplateTimes(plans[i], kGrowthTimes[i]);
        plans[i].m_arrEntries.clear();
        plans[i].m_nSolverSelection = 3;
        plans[i].m_nMode = 0;
        plans[i].m_nDuration = limit;
    }
}

// The wizard on the plan, its run page shown, with the undo snapshot the wizard's launch takes.
std::unique_ptr<CSolverWzdDlg> OpenRunPage(CScheduleData& data) {
    data.SaveUndo();
    auto wizard = std::make_unique<CSolverWzdDlg>(data);
    wizard->Create(IDD_SOLVER_WIZARD, nullptr);
    wizard->ShowWindow(SW_SHOW);
    wizard->ShowPage(&wizard->m_solver);
    ProcessAllEvents();
    return wizard;
}

void BM_WizardStart(benchmark::State& state) {
    Application();
    const CEnglishTexts texts;
    const int open = static_cast<int>(state.range(0));
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<CScheduleData>();
        LoadLargeTemplate(*data);
        if (open > 0) UnplaceLessonEntries(*data, open);
        data->m_nMode = 0;
        auto wizard = OpenRunPage(*data);
        state.ResumeTiming();

        wizard->m_solver.OnStartStop();
        while (wizard->GetActivePage() != &wizard->m_summary)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ProcessAllEvents();

        state.PauseTiming();
        placed = wizard->m_solver.GetTally().m_nPlaced;
        wizard->DestroyWindow();
        wizard.reset();
        ProcessAllEvents();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["placed"] = placed;
}
BENCHMARK(BM_WizardStart)->Arg(0)->Arg(5)->Iterations(5)->Unit(benchmark::kMillisecond);

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_WizardLongestMainThreadStep(benchmark::State& state) {
    CTimedApplication& app = Application();
    const CEnglishTexts texts;
    CScheduleData plans[3];
    LoadPlansFromNothing(plans, static_cast<int>(state.range(0)));
    // The run goes to its own end, as one the user leaves alone: the search by its limits, then
    // the partial placement and the account of the lessons left. The search's end is the last
    // time it asked whether to go on; the worker begins to ready its result after the partial
    // placement.
    static std::atomic<Clock::rep> searchEnd{0}, resultStart{0};
    CSolverControl::s_onCheck = [](SolverStage stage, CSolverControl&) {
        const Clock::rep now = Clock::now().time_since_epoch().count();
        if (stage == SolverStage::Search) searchEnd.store(now);
        Clock::rep none = 0;
        if (stage == SolverStage::Merge) resultStart.compare_exchange_strong(none, now);
    };
    // The clock's figure holds the waits for a core on a busy machine; the processor time's not.
    std::vector<double> longest[3], longestCpu[3], afterSearch[3], workerAfterSearch[3];
    for (auto _ : state) {
        for (std::size_t i = 0; i < 3; ++i) {
            auto data = std::make_unique<CScheduleData>();
            data->CopyPlanFrom(plans[i]);
            auto wizard = OpenRunPage(*data);

            app.m_longest = {};
            app.m_longestCpu = 0.0;
            searchEnd.store(0);
            resultStart.store(0);
            const Clock::time_point start = Clock::now();
            const double cpuStart = ThreadCpuMilliseconds();
            wizard->m_solver.OnStartStop();
            app.m_longest = std::max(app.m_longest, Clock::now() - start);
            app.m_longestCpu = std::max(app.m_longestCpu, ThreadCpuMilliseconds() - cpuStart);
            while (wizard->GetActivePage() != &wizard->m_summary)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const Clock::time_point shown = Clock::now();
            longest[i].push_back(Milliseconds(app.m_longest));
            longestCpu[i].push_back(app.m_longestCpu);
            const Clock::time_point ended{Clock::duration(searchEnd.load())};
            afterSearch[i].push_back(Milliseconds(shown - ended));
            workerAfterSearch[i].push_back(Milliseconds(Clock::time_point(Clock::duration(resultStart.load())) - ended));

            wizard->DestroyWindow();
            wizard.reset();
            ProcessAllEvents();
        }
    }
    CSolverControl::s_onCheck = nullptr;
    for (std::size_t i = 0; i < 3; ++i) {
        std::sort(longest[i].begin(), longest[i].end());
        std::sort(longestCpu[i].begin(), longestCpu[i].end());
        std::sort(afterSearch[i].begin(), afterSearch[i].end());
        std::sort(workerAfterSearch[i].begin(), workerAfterSearch[i].end());
        const std::string size = std::to_string(kGrowthTimes[i]) + "x";
        state.counters["longest_ms_" + size] = longest[i][longest[i].size() / 2];
        state.counters["longest_cpu_ms_" + size] = longestCpu[i][longestCpu[i].size() / 2];
        state.counters["result_after_search_ms_" + size] = afterSearch[i][afterSearch[i].size() / 2];
        // Of that the partial placement on the worker, before it readies the result.
        state.counters["partial_after_search_ms_" + size] = workerAfterSearch[i][workerAfterSearch[i].size() / 2];
    }
}
BENCHMARK(BM_WizardLongestMainThreadStep)->Arg(5)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

// Stop is pressed this long after the worker first asks in the stage whether to go on: well
// within the tree search, and within the first greedy descent of the partial placement, which
// alone takes seconds on the plan of four times the school.
constexpr auto kStopAfter = std::chrono::milliseconds(500);

// Argument: the stage of the stop, 0 the tree search, 1 the partial placement after it. The run
// is left to itself until then: on these plans the search ends by its own limit and makes the
// partial placement that the walk over complete placements starts from.
void BM_WizardStop(benchmark::State& state) {
    Application();
    const CEnglishTexts texts;
    static SolverStage stopIn;
    stopIn = state.range(0) == 0 ? SolverStage::Search : SolverStage::Partial;
    CScheduleData plans[3];
    LoadPlansFromNothing(plans);
    // The worker notes when the stage began and when it began to ready the run's result.
    static std::atomic<Clock::rep> stageStart{0}, resultStart{0};
    CSolverControl::s_onCheck = [](SolverStage stage, CSolverControl&) {
        const Clock::rep now = Clock::now().time_since_epoch().count();
        Clock::rep none = 0;
        if (stage == stopIn) stageStart.compare_exchange_strong(none, now);
        if (stage == SolverStage::Merge) resultStart.compare_exchange_strong(none, now);
    };
    const auto at = [](const std::atomic<Clock::rep>& t) { return Clock::time_point(Clock::duration(t.load())); };
    std::vector<double> toEnd[3], toResult[3];
    int placed[3] = {};
    int missed = 0;  // stops that came after the stage had ended
    for (auto _ : state) {
        for (std::size_t i = 0; i < 3; ++i) {
            auto data = std::make_unique<CScheduleData>();
            data->CopyPlanFrom(plans[i]);
            auto wizard = OpenRunPage(*data);
            stageStart.store(0);
            resultStart.store(0);
            wizard->m_solver.OnStartStop();
            Clock::time_point stopped{};
            while (wizard->GetActivePage() != &wizard->m_summary) {
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
                if (stopped != Clock::time_point{} || stageStart.load() == 0 ||
                    Clock::now() - at(stageStart) < kStopAfter)
                    continue;
                stopped = Clock::now();
                wizard->m_solver.OnStartStop();
            }
            const Clock::time_point shown = Clock::now();
            if (stopped == Clock::time_point{} || at(resultStart) < stopped) {
                ++missed;
            } else {
                toEnd[i].push_back(Milliseconds(shown - stopped));
                toResult[i].push_back(Milliseconds(at(resultStart) - stopped));
            }
            placed[i] = wizard->m_solver.GetTally().m_nPlaced;
            wizard->DestroyWindow();
            wizard.reset();
            ProcessAllEvents();
        }
    }
    CSolverControl::s_onCheck = nullptr;
    // From the press to the summary page, and to the worker's readying of the result.
    CountGrowth(state, "stop_to_summary_", toEnd);
    CountGrowth(state, "stop_to_worker_result_", toResult);
    for (std::size_t i = 0; i < 3; ++i) state.counters["placed_" + std::to_string(kGrowthTimes[i]) + "x"] = placed[i];
    state.counters["missed"] = missed;
}
BENCHMARK(BM_WizardStop)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
