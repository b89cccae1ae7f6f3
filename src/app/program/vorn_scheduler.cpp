// The program: the one application object, built before the program's entry, and the entry.
// Pages of the main frame register here as their subsystems come, and the dialogs that pages
// below the dialogs open are installed here.
#include <csignal>

#include "app/scheduler_app.h"
#include "dialogs/install_record_dialogs.h"
#include "platform/core/freed_memory.h"
#include "platform/ui_web/html_view.h"
#include "program_pages.h"

CSchedulerApp theApp;

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();
    // A write beyond the file-size limit fails (EFBIG) and is reported; it never ends the program
    // with the open plan.
    std::signal(SIGXFSZ, SIG_IGN);
    // The report page's browser engine must be prepared before the Qt application exists.
    CHtmlView::PrepareEngine();
    InstallRecordDialogs();
    RegisterProgramPages();
    return AfxWinMain(argc, argv);
}
