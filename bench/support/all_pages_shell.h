#pragma once
// The main frame with every page the program has, for the benchmarks of the user's commands:
// its pages are brought forward as a click on their tab does.
#include <QApplication>

#include <memory>

#include "controls/main_tab_ctrl.h"
#include "dialogs/wnd_options.h"
#include "frame/main_frame.h"
#include "frame/wnd_contacts.h"
#include "planner/wnd_magnet.h"
#include "planner/wnd_tasks.h"
#include "reports/wnd_html.h"
#include "support/bench_frame.h"
#include "timetable/wnd_time_table.h"

struct CAllPagesShell : CBenchShell {
    CAllPagesShell(const char* programName, void (*fill)(CScheduleData&) = nullptr)
        : CBenchShell(RegisterPages(programName), fill) {}
    static const char* RegisterPages(const char* programName) {
        RegisterFramePage(kPageContacts, [] { return std::make_unique<CWndContacts>(); });
        RegisterFramePage(kPageTimeTable, [] { return std::make_unique<CWndTimeTable>(); });
        RegisterFramePage(kPageTasks, [] { return std::make_unique<CWndTasks>(); });
        RegisterFramePage(kPageReports, [] { return std::make_unique<CWndHTML>(); });
        RegisterFramePage(kPageOptions, [] { return std::make_unique<CWndOptions>(); });
        RegisterFramePage(kPageMagnet, [] { return std::make_unique<CWndMagnet>(); });
        return programName;
    }
    // The page forward, drawn.
    void Show(int pageId) {
        CFramePage* page = frame->FindPage(pageId);
        for (TabCtrlItem* item : frame->GetTabCtrl().GetItems())
            if (item->pageWnd == page->GetSafeHwnd()) frame->GetTabCtrl().SelectTab(item);
        QApplication::processEvents();
    }
    template <typename Page>
    Page& Get(int pageId) {
        return *static_cast<Page*>(frame->FindPage(pageId));
    }
};
