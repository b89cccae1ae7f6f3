/*
 * Carries the store's calls to the main frame, looked up anew through Frame(), while the wait
 * cursor goes to the application object and needs no frame. ShowProgress ties m_progress to the
 * status bar's control and hands it out. Steps then run through it until HideProgress cuts the
 * tie.
 */
#include "frame/main_frame_host.h"

#include <algorithm>
#include <cstdlib>

#include "frame/main_frame.h"
#include "platform/ui/win_app.h"

// Null as well while the frame is still being built, since a window handle alone is not enough:
// IsCreated() must hold too.
CMainFrame* CMainFrameHost::Frame() {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame && frame->GetSafeHwnd() && frame->IsCreated() ? frame : nullptr;
}

void CMainFrameHost::BroadcastUpdate(int kind) {
    if (CMainFrame* frame = Frame()) frame->BroadcastUpdate(kind);
}

void CMainFrameHost::RefreshPages(PageRefresh kind) {
    if (CMainFrame* frame = Frame()) frame->RefreshPages(kind);
}

void CMainFrameHost::FollowRenumbering(const CIdRenumbering& ids) {
    if (CMainFrame* frame = Frame()) frame->FollowRenumbering(ids);
}

void CMainFrameHost::RefreshAllPages(const CPageContent& content) {
    if (CMainFrame* frame = Frame()) frame->RefreshAllPages(content);
}

void CMainFrameHost::SetStatusText(const CString& text) {
    if (CMainFrame* frame = Frame()) frame->ShowStatusText(text);
}

IProgress& CMainFrameHost::ShowProgress(const CString& label) {
    CMainFrame* frame = Frame();
    if (!frame) return m_noProgress;
    CProgressStatusBar& bar = frame->GetStatusBar();
    bar.SetLabelText(label);
    bar.ShowProgress(TRUE);
    m_progress.Attach(&bar.Progress());
    return m_progress;
}

void CMainFrameHost::HideProgress() {
    // Detached even when no frame is found, so that a late step meets a null pointer and not a
    // control that is gone.
    m_progress.Attach(nullptr);
    if (CMainFrame* frame = Frame()) frame->GetStatusBar().ShowProgress(FALSE);
}

void CMainFrameHost::BeginWaitCursor() {
    if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(1);
}

void CMainFrameHost::EndWaitCursor() {
    if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(-1);
}

void CMainFrameHost::RestartAutoSaveTimer() {
    if (CMainFrame* frame = Frame()) frame->SetAutoSaveTimer();
}

void CMainFrameHost::CBarProgress::Attach(CStatusBarProgress* bar) {
    m_pBar = bar;
    if (!m_pBar) return;
    m_pBar->GetRange(m_nLow, m_nHigh);
    m_nPos = m_nShown = m_pBar->GetPos();
}

void CMainFrameHost::CBarProgress::SetRange(int low, int high) {
    if (!m_pBar) return;
    m_pBar->SetRange(low, high);
    m_nLow = low;
    m_nHigh = high;
    // Read back from the control, which may have moved the position to fit the new range.
    m_nPos = m_nShown = m_pBar->GetPos();
}

void CMainFrameHost::CBarProgress::SetPos(int pos) {
    if (!m_pBar) return;
    m_pBar->SetPos(pos);
    m_nPos = m_nShown = m_pBar->GetPos();
}

void CMainFrameHost::CBarProgress::SetStep(int step) {
    if (!m_pBar) return;
    m_pBar->SetStep(step);
    m_nStep = step;
}

void CMainFrameHost::CBarProgress::StepIt() {
    if (!m_pBar) return;
    const int low = std::min(m_nLow, m_nHigh), high = std::max(m_nLow, m_nHigh);
    const long long next = static_cast<long long>(m_nPos) + m_nStep;
    // With range 0 to 100, position 95 and step 10, next is 105: the control first catches up to
    // 95, then steps itself.
    if (next < low || next > high) {
        // Past an end the control wraps round; it does that itself.
        if (m_nShown != m_nPos) m_pBar->SetPos(m_nPos);
        m_pBar->StepIt();
        m_nPos = m_nShown = m_pBar->GetPos();
        return;
    }
    m_nPos = static_cast<int>(next);
    const long long moved = std::llabs(static_cast<long long>(m_nPos) - m_nShown);
    // With range 0 to 10000 and step 1, 39 steps give 9984 and stay unshown; the 40th gives 10240
    // and is shown. Ranges up to 256 show every nonzero step.
    if (moved * 256 >= static_cast<long long>(high) - low || m_nPos == low || m_nPos == high) {
        m_pBar->SetPos(m_nPos);
        m_nShown = m_nPos;
    }
}

void CMainFrameHost::FillMessagePanel() {
    if (CMainFrame* frame = Frame()) frame->FillMessagePanel();
}
