// File > Open of one plan again and again, in the program in the process on Qt's offscreen
// platform: the program started on a small plan, then the large template four times over opened
// six times, each open timed from the command to the painted window. The counters give the first
// open, the median of the later ones and their ratio (a later open should cost no more than the
// first), and the page faults of the first and the last open. One iteration per run, so that the first open is the program's first, as its user meets
// it (what a load leaves for the next stays for the rest of the run).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/scheduler_app.h"
#include "frame/main_frame.h"
#include "model/schedule_data.h"
#include "platform/ui/scripted_answerer.h"
#include "support/large_template.h"
#include "support/program_application.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOpens = 6;

// The pages the process has touched for the first time so far.
long FreshPages() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_OpenSamePlanAgain(benchmark::State& state) {
    EnsureProgramApplication("bench_open_again");
    const fs::path folder = fs::temp_directory_path() / ("vorn-bench-open-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    const fs::path small = folder / "small.xml";
    fs::copy_file(fs::path(VORN_SHARED_DIR) / "fixtures/documents/small-template.xml", small);
    const CString plan((folder / "plan.xml").c_str());
    {
        CScheduleData data;
        LoadLargeTemplateTimes(data, 4);
        data.RefreshFileStatus(plan);
        if (!data.Save(FALSE)) state.SkipWithError("the plan was not written");
    }
    CScriptedAnswerer answerer;
    std::vector<double> ms;
    std::vector<long> fresh;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<CSchedulerApp>();
        app->SetCommandLineArgs({CString(small.c_str())});
        if (!app->InitInstance()) state.SkipWithError("start-up ended");
        CMainFrame* frame = app->GetMainFrame();
        frame->UpdateWindow();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < kOpens; ++i) {
            const long before = FreshPages();
            const auto start = std::chrono::steady_clock::now();
            if (!app->OpenDocumentFile(plan)) state.SkipWithError("the plan did not open");
            frame->UpdateWindow();
            QApplication::processEvents();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            fresh.push_back(FreshPages() - before);
        }
        state.PauseTiming();
        CloseProgram(app);
        state.ResumeTiming();
    }
    fs::remove_all(folder);
    if (ms.size() < 2) return;
    std::vector<double> later(ms.begin() + 1, ms.end());
    std::sort(later.begin(), later.end());
    const double median = later[later.size() / 2];
    state.counters["first_ms"] = ms.front();
    state.counters["later_ms"] = median;
    state.counters["later_per_first"] = median / ms.front();
    // Where the time goes: the faults of fresh pages of the first and of the last open.
    state.counters["first_faults"] = static_cast<double>(fresh.front());
    state.counters["last_faults"] = static_cast<double>(fresh.back());
}
BENCHMARK(BM_OpenSamePlanAgain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

VORN_PROGRAM_BENCH_MAIN()
