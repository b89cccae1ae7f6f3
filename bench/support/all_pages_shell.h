#pragma once
// The main frame with every page the program has, for the benchmarks of the user's commands:
// its pages are brought forward as a click on their tab does.
#include <QApplication>

#include "frame/main_frame.h"
#include "program_pages.h"
#include "support/bench_frame.h"

struct CAllPagesShell : CBenchShell {
    CAllPagesShell(const char* programName, void (*fill)(CScheduleData&) = nullptr)
        : CBenchShell(RegisterPages(programName), fill) {}
    static const char* RegisterPages(const char* programName) {
        RegisterProgramPages();
        return programName;
    }
    // The page forward, drawn.
    void Show(int pageId) {
        SelectPage(pageId);
        QApplication::processEvents();
    }
    template <typename Page>
    Page& Get(int pageId) {
        return *static_cast<Page*>(frame->FindPage(pageId));
    }
};
