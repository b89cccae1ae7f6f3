// The check menu of the report page's "Choose people and days" list, on plans of one, two and four
// times the school-like plan of the shared fixtures, on Qt's offscreen platform: from the command
// to the page's selection rebuilt and the list drawn again. Argument: the command (check the
// first group, every class, from none ticked; the second group, the staff; clear every check mark,
// from both groups ticked; check those linked with the current class).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "frame/wnd_board.h"
#include "model/schedule_data.h"
#include "platform/ui_web/html_view.h"
#include "reports/wnd_html.h"
#include "support/bench_frame.h"
#include "support/growth.h"
#include "support/large_template.h"

namespace {

// One main frame with the report page, made once; the plan of each size is copied into its
// document in turn. The browser engine is prepared before the Qt application exists.
struct Shell : CBenchShell {
    Shell() : CBenchShell(Prepare()) {}
    static const char* Prepare() {
        CHtmlView::PrepareEngine();
        RegisterFramePage(kPageReports, [] { return std::make_unique<CWndHTML>(); });
        return "bench_report_board";
    }
    CWndHTML& Page() { return *static_cast<CWndHTML*>(frame->FindPage(kPageReports)); }
};

Shell& TheShell() {
    static Shell* shell = new Shell;
    return *shell;
}

void BM_BoardCheckCommandGrowth(benchmark::State& state) {
    Shell& shell = TheShell();
    CWndHTML& page = shell.Page();
    CWndBoard& board = page.GetBoard();
    const auto command = static_cast<UINT>(state.range(0));
    static std::unique_ptr<CScheduleData> plans[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (plans[i]) continue;
        plans[i] = std::make_unique<CScheduleData>();
        LoadLargeTemplateTimes(*plans[i], kGrowthTimes[i]);
        plans[i]->RebuildEntityItems(0);
        for (const CEntity& entity : plans[i]->m_arrEntities)
            if (entity.m_nType == kEntityClass && entity.m_strName == L"10a") plans[i]->m_nCurrentEntity = entity.m_nId;
    }
    std::vector<double> ms[3], cpu[3];
    std::size_t rows[3] = {};
    for (auto _ : state) {
        for (std::size_t i = 0; i < 3; ++i) {
            state.PauseTiming();
            shell.app.data.CopyPlanFrom(*plans[i]);
            shell.app.data.m_nCurrentEntity = plans[i]->m_nCurrentEntity;
            page.m_entityIds.clear();
            page.FillBoardByKind();
            if (command == CWndBoard::kUncheckAll) {
                board.SendMessage(WM_COMMAND, CWndBoard::kCheckFirstGroup, 0);
                board.SendMessage(WM_COMMAND, CWndBoard::kCheckSecondGroup, 0);
            }
            QApplication::processEvents();
            rows[i] = static_cast<std::size_t>(board.m_list.GetItemCount());
            state.ResumeTiming();

            const double cpuStart = ThreadCpuMilliseconds();
            const auto start = std::chrono::steady_clock::now();
            board.SendMessage(WM_COMMAND, command, 0);
            QApplication::processEvents();
            ms[i].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpu[i].push_back(ThreadCpuMilliseconds() - cpuStart);
        }
    }
    CountGrowth(state, "", ms);
    CountGrowth(state, "cpu_", cpu);
    state.counters["rows_4x"] = static_cast<double>(rows[2]);
    state.counters["ticked_4x"] = static_cast<double>(page.m_entityIds.size());
}
BENCHMARK(BM_BoardCheckCommandGrowth)
    ->ArgName("command")
    ->Arg(CWndBoard::kCheckFirstGroup)
    ->Arg(CWndBoard::kCheckSecondGroup)
    ->Arg(CWndBoard::kUncheckAll)
    ->Arg(CWndBoard::kCheckLinked)
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

}  // namespace

VORN_BENCH_SHELL_MAIN()
