#pragma once
// CWzdPageSolver: the run page. Its start/stop button gives the one worker thread its own copy of
// the plan and starts it; the worker prepares and searches that copy alone and readies its result
// there, so the windows may paint, answer and read the plan meanwhile. The worker tells the page
// nothing but by posted messages and by values the page reads on a timer (the log lines it queues,
// the progress); when it has ended, the page joins it and exchanges the plan's entries for those
// of the copy. The page joins the worker before it goes.
#include <memory>
#include <mutex>
#include <vector>

#include "controls/wizard_page.h"
#include "platform/ui/button.h"
#include "platform/ui/list_box.h"
#include "platform/ui/progress_ctrl.h"
#include "platform/ui/win_thread.h"
#include "solver_engine/placement_tally.h"
#include "solver_engine/solver_run.h"
#include "solver_engine/solver_sink.h"
#include "solver_engine/solver_work.h"

class CScheduleData;

inline constexpr UINT WM_SOLVER_IMPROVED = WM_USER + 17;
inline constexpr UINT WM_SOLVER_PROGRESS = WM_USER + 18;
inline constexpr UINT WM_SOLVER_DONE = WM_USER + 19;

class CWzdPageSolver : public CWizardPage {
public:
    CWzdPageSolver(CWnd* pParentWnd, CScheduleData& data);
    ~CWzdPageSolver() override;

    BOOL OnInitDialog() override;
    void OnDestroyPage() override;
    BOOL OnKillActive() override;
    void OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;
    BOOL OnWizardFinish() override;

    bool IsRunning() const { return m_control.IsRunning(); }
    // What the last finished run did for the entries it was to place.
    const CPlacementTally& GetTally() const { return m_tally; }
    // A worker was started and has not been joined yet.
    bool HasWorker() const { return m_pThread != nullptr; }
    // Asks a running search to stop and waits for it, handling events meanwhile.
    void StopAndJoin();

    void OnStartStop();

    CButton m_button;
    CProgressCtrl m_progress;
    CListBox m_log;
    CSolverControl m_control;

protected:
    LRESULT OnSolverImproved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSolverProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnSolverDone(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    // The sink of the worker: lines are queued for the page, improvements posted to it.
    class CWorkerSink : public ISolverSink {
    public:
        explicit CWorkerSink(CWzdPageSolver& page) : m_page(page) {}
        void AddLogLine(const CString& line) override;
        void OnImproved(int over, long long value) override;

    private:
        CWzdPageSolver& m_page;
    };
    static UINT SolverThreadProc(LPVOID param);
    // Takes the ended run's placement from the worker's copy into the plan, once; a run stopped
    // while preparing leaves the plan as it was.
    void EndRun();
    void AddLine(const CString& line);
    // Moves the lines the worker queued into the log and shows the progress.
    void TakeWorkerReports();
    void Join();
    // The run's end on the page: the button and the wizard's buttons back, the result page.
    void ShowEnd();

    CScheduleData& m_data;
    CSolverParams m_params;
    CSolverWork m_work;
    // The worker's own copy of the plan, from Start until the run's end has been taken in.
    std::unique_ptr<CScheduleData> m_pOwn;
    CWorkerSink m_workerSink{*this};
    ISolverSink m_pageSink;
    std::unique_ptr<CWinThread> m_pThread;
    HWND m_hPage = nullptr;  // the page's handle as the worker posts to it
    std::mutex m_linesMutex;
    std::vector<CString> m_pendingLines;
    bool m_bStopRequested = false;
    CPlacementTally m_tally;
    // Written by the worker before it ends, read by the page once it has joined it: whether the
    // copy was prepared (else the plan keeps its entries) and the counts of its result.
    bool m_bPrepared = false;
    CPlacementTally m_workerTally;
};
