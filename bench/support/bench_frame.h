#pragma once
// The main frame of the window benchmarks over the large generated plan (or the plan that fill
// puts in), made once per program on Qt's offscreen platform with the English pack. Its application object holds the document and
// answers the frame's file steps without touching any file.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "controls/app_document.h"
#include "frame/frame_application.h"
#include "controls/main_tab_ctrl.h"
#include "frame/main_frame.h"
#include "frame/main_frame_host.h"
#include "model/schedule_data.h"
#include "platform/core/language_pack.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_api.h"
#include "resource_ids.h"
#include "support/plan_generator.h"

class CBenchApplication : public CWinApp, public IFrameApplication {
public:
    CScheduleData data;
    int filter = 15;
    CScheduleData& GetDocument() override { return data; }
    BOOL CanSaveDocument() const override { return TRUE; }
    BOOL SaveDocumentSteps(BOOL) override { return TRUE; }
    BOOL ReloadDocument() override { return TRUE; }
    int GetTabStyle() const override { return 0; }
    int GetExplorerBarStyle() const override { return 3; }
    int& FilterSetting() override { return filter; }
};

// The pages the benchmark needs are registered before it is made; it lives until the program
// closes it (VORN_BENCH_SHELL_MAIN): its windows must not outlive the toolkit.
struct CBenchShell {
    CLanguagePack pack;
    CBenchApplication app;
    CMainFrameHost host;
    CMemoryAppSettings settings;
    CMainFrame* frame = nullptr;
    explicit CBenchShell(const char* programName, void (*fill)(CScheduleData&) = nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static std::string name = programName;
        static char* argv[] = {name.data(), nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        pack.Load(CString(std::string(VORN_BIN_DIR) + "/Locale/English.rc"));
        AfxSetResourcePack(&pack);
        SetStringSource(&pack);
        if (fill)
            fill(app.data);
        else
            GeneratePlan(app.data, LargePlanOptions());
        app.data.SetServices(ModelServices{&host, &settings, nullptr, nullptr});
        SetAppDocument(&app.data);
        frame = new CMainFrame(app);
        app.m_pMainWnd = frame;
        frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
        frame->MoveWindow(0, 0, 1280, 800);
        frame->ShowWindow(SW_SHOW);
        QApplication::processEvents();
        s_open = this;
    }
    // Brings the page forward as a click on its tab does.
    void SelectPage(int pageId) {
        CFramePage* page = frame->FindPage(pageId);
        for (TabCtrlItem* item : frame->GetTabCtrl().GetItems())
            if (item->pageWnd == page->GetSafeHwnd()) frame->GetTabCtrl().SelectTab(item);
    }
    // Destroys the frame, then the Qt application, before the program's exit: the toolkit's own
    // statics are destroyed at exit, before any static object made after them, and an
    // application ended after them crashes.
    static void Close() {
        if (s_open && s_open->frame && ::IsWindow(s_open->frame->m_hWnd)) s_open->frame->DestroyWindow();
        s_open = nullptr;
        // The destroyed windows' widgets, the browser engine's among them, go before the toolkit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete QCoreApplication::instance();
    }
    inline static CBenchShell* s_open = nullptr;
};

// The entry of a benchmark program over the shell: the benchmarks, then the shell closed.
#define VORN_BENCH_SHELL_MAIN()                                       \
    int main(int argc, char** argv) {                                 \
        ::benchmark::Initialize(&argc, argv);                         \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        ::benchmark::RunSpecifiedBenchmarks();                        \
        ::benchmark::Shutdown();                                      \
        CBenchShell::Close();                                         \
        return 0;                                                     \
    }
