#include "solver/wzd_page_summery.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "app/wizard_page_layout.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/button.h"
#include "resource_ids.h"
#include "solver/wzd_page_solver.h"

namespace {

constexpr UINT kTitleId = 1281, kResultId = 1021, kApplyId = 1023;
constexpr int kMaxAppliedOverLimits = 50;

// Whether the placed entries differ from those of the wizard's snapshot: an entry moved, placed
// or taken out. Entries of one activity stand for each other, and entries the run made and left
// unplaced are no change; without a snapshot nothing shows that nothing changed.
bool EntriesChangedSinceSnapshot(const CScheduleData& data) {
    const CTimetableEntryArray* before = data.GetUndoEntries();
    if (!before) return true;
    using Place = std::tuple<int, long long, int>;  // activity, start and length in whole minutes
    const auto places = [](const CTimetableEntryArray& entries) {
        std::vector<Place> found;
        for (const CTimetableEntry& entry : entries) {
            if (entry.m_dtStart.GetStatus() != COleDateTime::valid || IsUnplacedDate(entry.m_dtStart)) continue;
            found.emplace_back(entry.m_nActivity, std::llround(entry.m_dtStart.m_dt * 1440.0),
                               WholeMinutes(entry.m_tsLength));
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    return places(*before) != places(data.m_arrEntries);
}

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
    const bool changed = EntriesChangedSinceSnapshot(m_data);
    if (m_data.m_nMode != 0) {
        const int over = m_data.CheckOverlapLimits(TRUE);
        if (over == 0) {
            m_bApply = 1;
            text = LoadResString(IDS_SUMMARY_WITHIN_LIMITS);
        } else {
            m_bApply = over < kMaxAppliedOverLimits ? 1 : 0;
            text.Format(IDS_SUMMARY_OVER_LIMITS, over);
        }
        if (box) box->ShowWindow(over > 0 ? SW_SHOW : SW_HIDE);
        if (!changed) text += L"\n" + LoadResString(IDS_SUMMARY_UNCHANGED);
    } else {
        m_bApply = 0;
        text = LoadResString(changed ? IDS_SUMMARY_CHANGED : IDS_SUMMARY_UNCHANGED);
        if (box) box->ShowWindow(SW_HIDE);
    }
    if (box) box->SetCheck(m_bApply ? BST_CHECKED : BST_UNCHECKED);
    if (m_pRun) {
        const CPlacementTally& tally = m_pRun->GetTally();
        if (tally.m_nPlaced + tally.m_nUnplaced > 0) {
            CString placed;
            placed.Format(IDS_SUMMARY_PLACED, tally.m_nPlaced, tally.m_nUnplaced);
            text += L"\n" + placed;
        }
    }
    SetDlgItemText(kResultId, text);
}

BOOL CWzdPageSummery::OnWizardFinish() {
    if (auto* box = static_cast<CButton*>(GetDlgItem(kApplyId))) m_bApply = box->GetCheck() == BST_CHECKED;
    return TRUE;
}
