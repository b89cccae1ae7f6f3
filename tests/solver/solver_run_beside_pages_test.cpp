// A solver run beside a real main frame with its plan pages: while the worker searches, the
// pages are switched, refreshed from the plan and painted again and again, as a user looking
// around the program would have them. The run, once its search ends, waits to ready its result
// until it is stopped, so that it goes on through the looking around at any speed of the
// machine. The worker searches a copy of the plan of its own, so the
// ThreadSanitizer build (tools/tsan-tests.sh) finds no race; the run's placement reaches the plan
// and the pages when it ends.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../frame/frame_fixture.h"
#include "../solver_engine/solver_fixture.h"
#include "controls/app_document.h"
#include "controls/main_tab_ctrl.h"
#include "frame/frame_page.h"
#include "frame/main_frame.h"
#include "frame/main_frame_host.h"
#include "frame/wnd_contacts.h"
#include "model/plan_check.h"
#include "model/update_kind.h"
#include "planner/wnd_magnet.h"
#include "planner/wnd_tasks.h"
#include "platform/core/language_pack.h"
#include "platform/ui/test_support.h"
#include "platform/ui/win_app.h"
#include "resource_ids.h"
#include "solver/solver_wzd_dlg.h"
#include "timetable/wnd_time_table.h"

namespace {

constexpr int kPlanPages[] = {kPageContacts, kPageTimeTable, kPageTasks, kPageMagnet};

class SolverBesidePagesTest : public SolverFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pack.Load(CString(std::string(VORN_BIN_DIR) + "/Locale/English.rc")).ok);
        AfxSetResourcePack(&m_pack);
        RegisterFramePage(kPageContacts, [] { return std::make_unique<CWndContacts>(); });
        RegisterFramePage(kPageTimeTable, [] { return std::make_unique<CWndTimeTable>(); });
        RegisterFramePage(kPageTasks, [] { return std::make_unique<CWndTasks>(); });
        RegisterFramePage(kPageMagnet, [] { return std::make_unique<CWndMagnet>(); });
        PlantTimetable(4, 3, kPlanted);
        // Class 1 is busy every hour: more of its lessons never fit, so every run searches to its limit.
        AddActivity(999, {1}, kNeverFit);
        for (int i = 0; i < kNeverFit; ++i) AddOpenEntry(999);
        m_app.data.CopyPlanFrom(m_data);
        m_app.data.SetServices({&m_frameHost, &m_settings, nullptr, nullptr});
        m_app.data.m_nCurrentEntity = 1;
        SetAppDocument(&m_app.data);
        m_frame = new CMainFrame(m_app);
        m_app.m_pMainWnd = m_frame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_frame->MoveWindow(0, 0, 1100, 700);
        m_frame->ShowWindow(SW_SHOW);
        RefreshAllPages(m_app.data);
        vorn_test::ProcessEvents();
    }
    void TearDown() override {
        if (m_wizard && m_wizard->GetSafeHwnd()) {
            m_wizard->m_solver.StopAndJoin();
            m_wizard->DestroyWindow();
        }
        m_wizard.reset();
        CSolverControl::s_onCheck = nullptr;  // the worker is joined: nothing asks any more
        if (m_app.m_pMainWnd) m_frame->DestroyWindow();
        vorn_test::ProcessEvents();
        for (int page : kPlanPages) RegisterFramePage(page, {});
        SetAppDocument(nullptr);
        AfxSetResourcePack(nullptr);
    }

    // What a user looking around does: every plan page shown in turn, refreshed from the plan
    // and painted.
    void LookAround() {
        for (TabCtrlItem* item : m_frame->GetTabCtrl().GetItems()) {
            m_frame->GetTabCtrl().SelectTab(item);
            m_app.data.NotifyAllViews(kUpdateRecords);
            m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            vorn_test::ProcessEvents();
        }
    }

    int CountUnplacedInPlan() const {
        int n = 0;
        for (const CTimetableEntry& entry : m_app.data.m_arrEntries) n += IsUnplacedDate(entry.m_dtStart);
        return n;
    }

    static constexpr int kPlanted = 30, kNeverFit = 3, kOpen = kPlanted + kNeverFit;
    CLanguagePack m_pack;
    CRecordingApplication m_app;
    CMainFrameHost m_frameHost;
    CMainFrame* m_frame = nullptr;
    std::unique_ptr<CSolverWzdDlg> m_wizard;
};

TEST_F(SolverBesidePagesTest, PagesPaintAndRefreshWhileARunGoesOn) {
    CSolverControl::s_onCheck = [](SolverStage stage, CSolverControl& control) {
        if (stage != SolverStage::Merge) return;
        while (control.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        m_app.data.m_nMode = mode;
        m_app.data.m_nPopulation = 100;
        m_app.data.m_nDuration = 1000;
        m_app.data.SaveUndo();
        m_wizard = std::make_unique<CSolverWzdDlg>(m_app.data, m_frame);
        ASSERT_TRUE(m_wizard->Create(IDD_SOLVER_WIZARD, m_frame));
        m_wizard->ShowWindow(SW_SHOW);
        m_wizard->ShowPage(&m_wizard->m_solver);
        vorn_test::ProcessEvents();

        ASSERT_EQ(CountUnplacedInPlan(), kOpen);
        m_wizard->m_solver.OnStartStop();
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(m_wizard->m_solver.IsRunning());
            LookAround();
        }
        m_wizard->m_solver.OnStartStop();  // Stop
        vorn_test::ProcessEventsUntil([this] { return m_wizard->GetActivePage() == &m_wizard->m_summary; });
        ASSERT_EQ(m_wizard->GetActivePage(), &m_wizard->m_summary);
        EXPECT_FALSE(m_wizard->m_solver.HasWorker());
        // The placement the run chose is in the plan, and the pages show it.
        EXPECT_LT(CountUnplacedInPlan(), kOpen);
        LookAround();

        // Cancel takes the run back whole (the plan check that follows it in the program would
        // drop the open lessons of this dated plan, which the next mode needs).
        m_wizard->DestroyWindow();
        m_wizard.reset();
        m_app.data.Undo(FALSE);
        m_app.data.RestorePreviousUndo();
        ASSERT_EQ(CountUnplacedInPlan(), kOpen);
    }
}

}  // namespace
