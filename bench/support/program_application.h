#pragma once
// The benchmarks that run the program itself in the process: its application object and main
// frame with every page, on Qt's offscreen platform unless another platform is asked for. The Qt
// application is made once per benchmark program and closed by the program's entry
// (VORN_PROGRAM_BENCH_MAIN) before the statics of Qt and of the program go at exit; the program's
// object is started and closed for each measurement.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/scheduler_app.h"
#include "frame/main_frame.h"
#include "program_pages.h"

// The offscreen platform's own screen is 800 x 600, which leaves a main window of 604 x 604; on
// the screen of the desktop journeys (1280 x 1024) the program opens it at 960 x 768.
enum ProgramScreen { kOffscreenScreen, kDesktopScreen };

// Makes the Qt application, named name, on that screen, unless there is one.
inline void EnsureProgramApplication(const char* name, ProgramScreen screen = kOffscreenScreen) {
    if (QApplication::instance()) return;
    // The frame has the program's pages, which every check and save refreshes.
    RegisterProgramPages();
    namespace fs = std::filesystem;
    fs::path config;
    if (screen == kDesktopScreen) {
        config = fs::temp_directory_path() / ("vorn-bench-screen-" + std::to_string(::getpid()) + ".json");
        std::ofstream(config) << R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 0);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    new QApplication(argc, argv);
    if (!config.empty()) fs::remove(config);  // read as the platform started
}

// Lets go of the Qt application, the widgets that wait for deletion first.
inline void CloseProgramApplication() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete QCoreApplication::instance();
}

// The entry of a benchmark program that runs the program: the benchmarks, then the Qt application
// closed while what it uses still exists.
#define VORN_PROGRAM_BENCH_MAIN()                                          \
    int main(int argc, char** argv) {                                      \
        ::benchmark::Initialize(&argc, argv);                              \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        ::benchmark::RunSpecifiedBenchmarks();                             \
        ::benchmark::Shutdown();                                           \
        CloseProgramApplication();                                         \
        return 0;                                                          \
    }

// Closes the program as its user does, its windows first, and lets go of it.
inline void CloseProgram(std::unique_ptr<CSchedulerApp>& app) {
    if (CMainFrame* frame = app->GetMainFrame()) frame->DestroyWindow();
    QApplication::processEvents();
    app->ExitInstance();
    app.reset();
}
