#include "solver/wzd_page_summery.h"

#include <algorithm>
#include <cmath>

#include "app/wizard_page_layout.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/button.h"
#include "resource_ids.h"
#include "solver/wzd_page_solver.h"
#include "solver_engine/placement_tally.h"
#include "solver_engine/solver_log.h"
#include "solver_engine/unplaced_lessons.h"

namespace {

constexpr UINT kResultId = 1021, kApplyId = 1023;
constexpr int kMaxAppliedOverLimits = 50;
// The filter page's scope that adds every activity's missing entries and places them.
constexpr int kSelectAllActivities = 3;
// The activities with lessons left without a time that the page names one by one.
constexpr std::size_t kUnplacedLines = 10;

}  // namespace

CWzdPageSummery::CWzdPageSummery(CWnd* pParentWnd, CScheduleData& data, const CWzdPageSolver* run)
    : CWizardPage(pParentWnd, IDD_WZD_SOLVER_SUMMARY), m_data(data), m_pRun(run) {}

BOOL CWzdPageSummery::OnInitDialog() {
    CWizardPage::OnInitDialog();
    if (CWnd* title = GetDlgItem(kTitleId)) title->SetFont(&m_titleFont);
    CWizardPageLayout::Of(GetOwner()).PlaceSideAndPage(this);
    return TRUE;
}

void CWzdPageSummery::OnSetActive() {
    auto* box = static_cast<CButton*>(GetDlgItem(kApplyId));
    CString text;
    // Against the plan before the wizard, which Undo brings back, whatever runs came between:
    // the placed lessons that now stand elsewhere, and whether the placed entries differ at all
    // (an entry moved, placed or taken out). Entries of one activity stand for each other, and
    // entries the run made and left unplaced are no change; without a snapshot nothing shows
    // that nothing changed.
    const CTimetableEntryArray* before = m_data.GetUndoEntries();
    const int moved = before ? CountPlacedLessonsMoved(*before, m_data.m_arrEntries) : 0;
    const bool changed = !before || moved > 0 || CountPlacedLessonsMoved(m_data.m_arrEntries, *before) > 0;
    const auto addLine = [&text](const CString& line) {
        if (line.IsEmpty()) return;
        if (!text.IsEmpty()) text += L"\r\n";
        text += line;
    };
    if (m_data.m_nMode != 0) {
        const int over = m_data.CheckOverlapLimits(TRUE);
        if (over == 0) {
            m_bApply = 1;
            text = LoadResString(IDS_SUMMARY_WITHIN_LIMITS);
        } else {
            m_bApply = over < kMaxAppliedOverLimits ? 1 : 0;
            text = FormatCountLine(over, IDS_SUMMARY_OVER_LIMIT_ONE, IDS_SUMMARY_OVER_LIMITS, over);
        }
        if (box) box->ShowWindow(over > 0 ? SW_SHOW : SW_HIDE);
        if (m_pRun) addLine(DescribeHardFaults(m_data, m_pRun->GetTally().m_faults));
        if (!changed) addLine(LoadResString(IDS_SUMMARY_UNCHANGED));
    } else {
        m_bApply = 0;
        text = LoadResString(changed ? IDS_SUMMARY_CHANGED : IDS_SUMMARY_UNCHANGED);
        if (box) box->ShowWindow(SW_HIDE);
        if (m_pRun) addLine(DescribeHardFaults(m_data, m_pRun->GetTally().m_faults));
    }
    if (box) box->SetCheck(m_bApply ? BST_CHECKED : BST_UNCHECKED);
    if (m_pRun) {
        const CPlacementTally& tally = m_pRun->GetTally();
        if (tally.m_nPlaced + tally.m_nUnplaced > 0)
            addLine(FormatLogLine(IDS_SUMMARY_PLACED, tally.m_nPlaced, tally.m_nUnplaced));
        if (moved > 0) addLine(FormatCountLine(moved, IDS_SUMMARY_MOVED_ONE, IDS_SUMMARY_MOVED, moved));
        // The lessons left without a time, each activity with what keeps it out.
        const std::size_t shown = std::min(tally.m_arrUnplaced.size(), kUnplacedLines);
        for (std::size_t i = 0; i < shown; ++i) addLine(DescribeUnplacedLessons(m_data, tally.m_arrUnplaced[i]));
        if (tally.m_arrUnplaced.size() > shown)
            addLine(FormatLogLine(IDS_SUMMARY_UNPLACED_MORE, static_cast<int>(tally.m_arrUnplaced.size() - shown)));
        // Activity time without entries waits for the scope that adds them.
        if (m_data.m_nSolverSelection != kSelectAllActivities && tally.m_nWaitingActivities > 0) {
            CString hours;
            hours.Format(L"%g", std::round(tally.m_nWaitingMinutes / 6.0) / 10.0);
            addLine(FormatCountLine(tally.m_nWaitingActivities, IDS_SUMMARY_WAITING_ONE, IDS_SUMMARY_WAITING,
                                    tally.m_nWaitingActivities, hours.GetString(),
                                    LoadResString(IDS_FILTER_KIND_ALL).GetString()));
        }
    }
    SetDlgItemText(kResultId, text);
}

BOOL CWzdPageSummery::OnWizardFinish() {
    if (auto* box = static_cast<CButton*>(GetDlgItem(kApplyId))) m_bApply = box->GetCheck() == BST_CHECKED;
    return TRUE;
}
