// Start-up of the program in the process, on Qt's offscreen platform, with the large plan
// (1,500 entities, 20,000 entries), or one of two or four times its size, named on the command
// line: from the application object to the first painted main window. The whole start is
// measured, and each of its parts in one more start (settings, language pack, frame, document
// load, plan check with the pages, first paint). Beside them the same first check alone, without
// the window: in a third start at the same point, on the program's own document with the
// window's host taken away (check_alone_in_place_ms), and as before in a store of its own loaded
// after the start (check_alone_ms), which runs on a freshly read plan with the check's code
// already run once. The counters also give the peak resident memory in megabytes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

#include "app/scheduler_app.h"
#include "frame/main_frame.h"
#include "model/model_host.h"
#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "platform/core/language_pack.h"
#include "platform/ui/scripted_answerer.h"
#include "support/plan_generator.h"
#include "support/program_application.h"

namespace fs = std::filesystem;

namespace {

// The large plan, or a plan of a multiple of its size, written once to a scratch file, with a
// settings folder of its own; scale 0 is a copy of the shared fixtures' large template.
struct Scratch {
    fs::path folder;
    CString plan;
    explicit Scratch(int scale)
        : folder(fs::temp_directory_path() /
                 ("vorn-bench-startup-" + std::to_string(::getpid()) + "-" + std::to_string(scale))) {
        fs::create_directories(folder);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        plan = CString((folder / "large.xml").c_str());
        if (scale == 0) {
            fs::copy_file(fs::path(VORN_SHARED_DIR) / "fixtures/documents/large-template.xml", folder / "large.xml");
            return;
        }
        CScheduleData data;
        PlanOptions options = LargePlanOptions();
        options.entities *= scale;
        options.activities *= scale;
        options.entries *= scale;
        GeneratePlan(data, options);
        data.RefreshFileStatus(plan);
        data.Save(FALSE);
    }
    ~Scratch() { fs::remove_all(folder); }
};

Scratch& TheScratch(int scale = 1) {
    static std::map<int, std::unique_ptr<Scratch>> scratches;
    std::unique_ptr<Scratch>& scratch = scratches[scale];
    if (!scratch) scratch = std::make_unique<Scratch>(scale);
    setenv("XDG_CONFIG_HOME", scratch->folder.c_str(), 1);
    return *scratch;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void FirstPaint(CMainFrame* frame) {
    frame->UpdateWindow();
    QApplication::processEvents();
}

// The argument is the plan's size as a multiple of the large plan.
void BM_StartUpToFirstPaintLargePlan(benchmark::State& state) {
    EnsureProgramApplication("bench_startup");
    Scratch& scratch = TheScratch(static_cast<int>(state.range(0)));
    CScriptedAnswerer answerer;
    for (auto _ : state) {
        auto app = std::make_unique<CSchedulerApp>();
        app->SetCommandLineArgs({scratch.plan});
        if (!app->InitInstance()) state.SkipWithError("start-up ended");
        FirstPaint(app->GetMainFrame());
        state.PauseTiming();
        CloseProgram(app);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_StartUpToFirstPaintLargePlan)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

// The milliseconds each step of a start took, added up over the starts.
struct StartSteps {
    double settings = 0, pack = 0, frame = 0, load = 0;
};

// The program up to its document read, before the plan check: the frame shown, the plan loaded.
std::unique_ptr<CSchedulerApp> StartToLoadedPlan(const CString& plan, StartSteps& steps) {
    using Clock = std::chrono::steady_clock;
    auto app = std::make_unique<CSchedulerApp>();
    auto lap = [t = Clock::now()](double& total) mutable {
        const auto now = Clock::now();
        total += std::chrono::duration<double, std::milli>(now - t).count();
        t = now;
    };
    app->SetRegistryKey(L"VornScheduler");
    app->LoadSettings();
    lap(steps.settings);
    app->LoadLanguageDll();
    AfxSetResourcePack(app->GetLanguagePack());
    lap(steps.pack);
    auto* frame = new CMainFrame(*app);
    app->m_pMainWnd = frame;
    frame->LoadFrame(128, WS_OVERLAPPEDWINDOW);
    frame->ShowWindow(SW_SHOW);
    lap(steps.frame);
    app->GetDocument().Load(plan, TRUE);
    app->GetDocument().RebuildEntityItems(0);
    lap(steps.load);
    return app;
}

// The first check of a started program's document with the window's host taken away: no
// progress bar, no message panel, no pages; then the host back, and what the check found shown.
double CheckAloneInPlace(CSchedulerApp& app) {
    CScheduleData& data = app.GetDocument();
    IModelHost* host = &data.Host();
    ModelServices bare;
    bare.settings = &data.Settings();
    bare.answerer = &data.Answerer();
    bare.clipboard = &data.Clipboard();
    data.SetServices(bare);
    const auto t = std::chrono::steady_clock::now();
    RecheckProblems(data, TRUE);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    bare.host = host;
    data.SetServices(bare);
    data.PublishProblems();
    RefreshAllPages(data);
    return ms;
}

// The same steps one by one, each timed: where the start's time goes.
void BM_StartUpPartsLargePlan(benchmark::State& state) {
    EnsureProgramApplication("bench_startup");
    Scratch& scratch = TheScratch(static_cast<int>(state.range(0)));
    CScriptedAnswerer answerer;
    using Clock = std::chrono::steady_clock;
    StartSteps steps, untimed;
    double check = 0, paint = 0, checkAlone = 0, checkInPlace = 0;
    auto ms = [](Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); };
    for (auto _ : state) {
        auto app = StartToLoadedPlan(scratch.plan, steps);
        auto t = Clock::now();
        RecheckAndRefresh(app->GetDocument(), TRUE);
        check += ms(t);
        t = Clock::now();
        FirstPaint(app->GetMainFrame());
        paint += ms(t);
        state.PauseTiming();
        {
            // With the program's language pack still in place, so that the problems read the same.
            CScheduleData alone;
            alone.Load(scratch.plan, TRUE);
            alone.RebuildEntityItems(0);
            t = Clock::now();
            RecheckProblems(alone, TRUE);
            checkAlone += ms(t);
        }
        CloseProgram(app);
        auto other = StartToLoadedPlan(scratch.plan, untimed);
        checkInPlace += CheckAloneInPlace(*other);
        CloseProgram(other);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["settings_ms"] = steps.settings / n;
    state.counters["pack_ms"] = steps.pack / n;
    state.counters["frame_ms"] = steps.frame / n;
    state.counters["load_ms"] = steps.load / n;
    state.counters["plan_check_ms"] = check / n;
    state.counters["check_alone_ms"] = checkAlone / n;
    state.counters["check_alone_in_place_ms"] = checkInPlace / n;
    state.counters["first_paint_ms"] = paint / n;
    state.counters["peak_MB"] = PeakMegabytes();
}
// Argument 0: the shared large template (31 problems), as the program opens it.
BENCHMARK(BM_StartUpPartsLargePlan)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

VORN_PROGRAM_BENCH_MAIN()
