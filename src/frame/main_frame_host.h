#pragma once
// The document store's host: the main frame (the application's main window) and its pages.
// Every call finds the main window anew, so the store may outlive the frame; without a main
// window the calls do nothing.
#include "model/model_host.h"

class CMainFrame;
class CStatusBarProgress;

class CMainFrameHost : public IModelHost {
public:
    void BroadcastUpdate(int kind) override;
    void RefreshPages(PageRefresh kind) override;
    void FollowRenumbering(const CIdRenumbering& ids) override;
    void RefreshAllPages(const CPageContent& content) override;
    void SetStatusText(const CString& text) override;
    IProgress& ShowProgress(const CString& label) override;
    void HideProgress() override;
    void FillMessagePanel() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void RestartAutoSaveTimer() override;

    static CMainFrame* Frame();

private:
    // The status bar's progress control as the store drives it. A check steps it once per
    // record, thousands of times in a few milliseconds: the steps are counted here and the
    // control is told the position only when it has moved by a 256th of the range (or reached
    // an end), which the bar's width cannot show any finer.
    class CBarProgress : public IProgress {
    public:
        void Attach(CStatusBarProgress* bar);
        void SetRange(int low, int high) override;
        void SetPos(int pos) override;
        void SetStep(int step) override;
        void StepIt() override;

    private:
        CStatusBarProgress* m_pBar = nullptr;
        int m_nLow = 0, m_nHigh = 100, m_nStep = 10;
        int m_nPos = 0;    // the position stepped to
        int m_nShown = 0;  // the position the control was last told
    };
    CBarProgress m_progress;
    IProgress m_noProgress;
};
