/*
 * Ties each page id of the main frame to a function that builds its window. Registering creates no
 * page: a window is made when its function is called, and each call hands a new one to the caller.
 */
#include "program_pages.h"

#include <memory>

#include "dialogs/wnd_options.h"
#include "frame/frame_page.h"
#include "frame/wnd_contacts.h"
#include "planner/wnd_magnet.h"
#include "planner/wnd_tasks.h"
#include "reports/wnd_html.h"
#include "timetable/wnd_time_table.h"

void RegisterProgramPages() {
    RegisterFramePage(kPageContacts, [] { return std::make_unique<CWndContacts>(); });
    RegisterFramePage(kPageTimeTable, [] { return std::make_unique<CWndTimeTable>(); });
    RegisterFramePage(kPageTasks, [] { return std::make_unique<CWndTasks>(); });
    RegisterFramePage(kPageReports, [] { return std::make_unique<CWndHTML>(); });
    RegisterFramePage(kPageOptions, [] { return std::make_unique<CWndOptions>(); });
    RegisterFramePage(kPageMagnet, [] { return std::make_unique<CWndMagnet>(); });
}
