#pragma once
// The benchmarks that run the program itself in the process: its application object and main
// frame with every page, on Qt's offscreen platform unless another platform is asked for. The Qt
// application is made once per benchmark program; the program's object is started and closed
// for each measurement.
#include <QApplication>

#include <cstdlib>
#include <memory>

#include "app/scheduler_app.h"
#include "frame/main_frame.h"
#include "program_pages.h"

// Makes the Qt application, named name, unless there is one.
inline void EnsureProgramApplication(const char* name) {
    if (QApplication::instance()) return;
    // The frame has the program's pages, which every check and save refreshes.
    RegisterProgramPages();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    static QApplication app(argc, argv);
}

// Closes the program as its user does, its windows first, and lets go of it.
inline void CloseProgram(std::unique_ptr<CSchedulerApp>& app) {
    if (CMainFrame* frame = app->GetMainFrame()) frame->DestroyWindow();
    QApplication::processEvents();
    app->ExitInstance();
    app.reset();
}
