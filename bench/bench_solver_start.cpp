// The solver wizard's Start as the button runs it, on the school-like plan of the shared fixtures
// in the exhaustive mode: the preparation, the run on its worker, the end of the run on the page
// and the summary page it turns to, until no event is left. Argument: the lessons unplaced
// before Start (0: nothing to place; else that many, with every other entry fixed).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include "model/schedule_data.h"
#include "platform/core/language_pack.h"
#include "platform/core/string_source.h"
#include "platform/ui/win_app.h"
#include "resource_ids.h"
#include "solver/solver_wzd_dlg.h"
#include "support/large_template.h"
#include "support/planted_plan.h"

namespace {

void ProcessAllEvents() {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
}

void BM_WizardStart(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_solver_start";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    CLanguagePack pack;
    pack.Load(CString(std::string(VORN_BIN_DIR) + "/Locale/English.rc"));
    AfxSetResourcePack(&pack);
    SetStringSource(&pack);
    const int open = static_cast<int>(state.range(0));
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<CScheduleData>();
        LoadLargeTemplate(*data);
        if (open > 0) UnplaceLessonEntries(*data, open);
        data->m_nMode = 0;
        data->SaveUndo();
        auto wizard = std::make_unique<CSolverWzdDlg>(*data);
        wizard->Create(IDD_SOLVER_WIZARD, nullptr);
        wizard->ShowWindow(SW_SHOW);
        wizard->ShowPage(&wizard->m_solver);
        ProcessAllEvents();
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
    AfxSetResourcePack(nullptr);
    SetStringSource(nullptr);
}
BENCHMARK(BM_WizardStart)->Arg(0)->Arg(5)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
