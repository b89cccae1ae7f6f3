// Commands on the shared large template (1,500 entities, 20,000 entries) as its user waits for
// them: the program's own application object and main frame with every page, on Qt's offscreen
// platform with a screen of the desktop's size, from the input to the windows painted again.
// Ctrl+S, the first of a session and the later ones, and the first visit of a page.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/scheduler_app.h"
#include "controls/main_tab_ctrl.h"
#include "frame/frame_page.h"
#include "frame/main_frame.h"
#include "platform/ui/scripted_answerer.h"
#include "resource_ids.h"
#include "support/program_application.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder with the program's settings and the plan it saves.
struct Scratch {
    fs::path folder = fs::temp_directory_path() / ("vorn-bench-save-" + std::to_string(::getpid()));
    fs::path plan = folder / "large.xml";
    Scratch() {
        fs::create_directories(folder);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~Scratch() { fs::remove_all(folder); }
    // The plan as the shared fixtures have it, its backup gone.
    void FreshPlan() const {
        fs::remove(folder / "large.bak");
        fs::remove(plan);
        fs::copy_file(fs::path(VORN_SHARED_DIR) / "fixtures/documents/large-template.xml", plan);
        // The shared file is read-only; its copy is the planner's own.
        fs::permissions(plan, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
};

// The program started on the plan, its window painted and its pending work done.
std::unique_ptr<CSchedulerApp> Start(const Scratch& scratch) {
    auto app = std::make_unique<CSchedulerApp>();
    app->SetCommandLineArgs({CString(scratch.plan.c_str())});
    if (!app->InitInstance()) return nullptr;
    app->GetMainFrame()->UpdateWindow();
    QApplication::processEvents();
    return app;
}

// Ctrl+S: the frame's command, then the repaints the event loop does after it.
void SaveCommand(CSchedulerApp& app) {
    app.GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    QApplication::processEvents();
}

// Ctrl+S: the backup copy of the file, the writing of the new one with what the program
// remembers of it, and the refresh and paint of the pages. Argument 0: the first save of a
// session, in a program started afresh on a fresh copy of the plan for each save; 1: a later save
// of the same program.
void BM_SaveCommandLargeTemplate(benchmark::State& state) {
    EnsureProgramApplication("bench_program_commands", kDesktopScreen);
    CScriptedAnswerer answerer;
    Scratch scratch;
    const bool later = state.range(0) != 0;
    std::unique_ptr<CSchedulerApp> app;
    if (later) {
        scratch.FreshPlan();
        app = Start(scratch);
        if (app) SaveCommand(*app);
    }
    for (auto _ : state) {
        if (!later) {
            state.PauseTiming();
            if (app) CloseProgram(app);
            scratch.FreshPlan();
            app = Start(scratch);
            state.ResumeTiming();
        }
        if (!app) {
            state.SkipWithError("the program did not start");
            break;
        }
        SaveCommand(*app);
    }
    if (app) CloseProgram(app);
}
BENCHMARK(BM_SaveCommandLargeTemplate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(8);

// A click on a page's tab in a program that has not shown the page yet: the page's rows built,
// its windows laid out, their pictures made and painted. A program started afresh for each.
// Arguments: the page; 1 for a main window maximised on the screen, 0 for the size it opens at.
void BM_PageFirstVisitLargeTemplate(benchmark::State& state) {
    EnsureProgramApplication("bench_program_commands", kDesktopScreen);
    CScriptedAnswerer answerer;
    Scratch scratch;
    scratch.FreshPlan();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CSchedulerApp> app = Start(scratch);
        if (!app) {
            state.SkipWithError("the program did not start");
            break;
        }
        CMainFrame& frame = *app->GetMainFrame();
        if (state.range(1) != 0) {
            frame.ShowWindow(SW_SHOWMAXIMIZED);
            frame.UpdateWindow();
            QApplication::processEvents();
        }
        const HWND page = frame.FindPage(static_cast<int>(state.range(0)))->GetSafeHwnd();
        state.ResumeTiming();
        for (TabCtrlItem* item : frame.GetTabCtrl().GetItems())
            if (item->pageWnd == page) frame.GetTabCtrl().SelectTab(item);
        QApplication::processEvents();
        state.PauseTiming();
        CRect client;
        CWnd::FromHandle(page)->GetClientRect(&client);
        state.counters["page width"] = client.Width();
        state.counters["page height"] = client.Height();
        CloseProgram(app);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageFirstVisitLargeTemplate)
    ->ArgNames({"page", "maximised"})
    ->ArgsProduct({{kPageMagnet, kPageTimeTable, kPageTasks}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace

VORN_PROGRAM_BENCH_MAIN()
