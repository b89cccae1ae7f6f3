/*
 * Runs one swap chooser dialog for both the timetable pane and the magnet board. RunSwapChooser
 * turns the candidates and free slots into the dialog's rows and returns the outcome as a
 * CSwapChoice. The two hooks pass their own window as the receiver and differ only in the parent
 * they give the dialog.
 */
#include <vector>

#include "dialogs/install_record_dialogs.h"
#include "dialogs/swap_chooser_dlg.h"
#include "planner/magnet_ctrl.h"
#include "timetable/time_table_ctrl_view.h"

namespace {

// The swap chooser dialog; the receiver previews the highlighted choice.
CSwapChoice RunSwapChooser(CWnd& receiver, CWnd* parent, const std::vector<CSwapCandidate>& candidates,
                           const std::vector<CSwapFreeSlot>& freeSlots, const CString& refusal) {
    // The dialog is given the addresses of both lists, so they have to live until it has closed.
    std::vector<CSwapRecord> targets;
    // The entry number travels as the row's value: a candidate with entry 7 gives a row with value
    // 7.
    for (const CSwapCandidate& candidate : candidates)
        targets.push_back({candidate.m_strTitle, static_cast<DWORD_PTR>(candidate.m_nEntry)});
    std::vector<CFreeTimeRecord> times;
    for (const CSwapFreeSlot& slot : freeSlots) times.push_back({slot.m_strText, slot.m_dtStart});
    CSwapChooserDlg dialog(&targets, &times, &receiver, parent);
    dialog.m_strRefusal = refusal;
    CSwapChoice choice;
    // The fields below are filled after a cancel too, so a caller has to test m_bOk before using
    // them.
    choice.m_bOk = dialog.DoModal() == IDOK ? 1 : 0;
    choice.m_bCandidate = dialog.m_choseSwap;
    choice.m_nEntry = dialog.m_chosenValue;
    choice.m_dtFreeTime = dialog.m_chosenTime;
    return choice;
}

}  // namespace

void InstallSwapChooser() {
    // Over the timetable pane; the magnet board's chooser has no parent window.
    CTimeTableCtrlView::s_swapChooser = [](CWnd& pane, const std::vector<CSwapCandidate>& candidates,
                                           const std::vector<CSwapFreeSlot>& freeSlots, const CString& refusal) {
        return RunSwapChooser(pane, &pane, candidates, freeSlots, refusal);
    };
    CMagnetCtrl::s_swapChooser = [](CWnd& board, const std::vector<CSwapCandidate>& candidates,
                                    const std::vector<CSwapFreeSlot>& freeSlots, const CString& refusal) {
        return RunSwapChooser(board, nullptr, candidates, freeSlots, refusal);
    };
}
