/*
 * Holds back a dated plan at the wizard's first page: one flag, read through CanPlace, swaps the
 * text, turns Next off, refuses the step forward and lets Cancel through unasked. The flag has to
 * be set before OnInitDialog, which picks the text only once.
 */
#include "solver/wzd_page_welcome.h"

#include "app/wizard_page_layout.h"
#include "controls/wizard_dlg.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

CWzdPageWelcome::CWzdPageWelcome(CWnd* pParentWnd, CScheduleData& data)
    : CWizardPage(pParentWnd, IDD_WZD_SOLVER_WELCOME), m_data(data) {}

BOOL CWzdPageWelcome::OnInitDialog() {
    CWizardPage::OnInitDialog();
    if (CWnd* title = GetDlgItem(kTitleId)) title->SetFont(&m_titleFont);
    // The placement works on a week template only: a dated plan hears why before any choice.
    if (!CanPlace()) SetDlgItemText(1282, LoadResString(IDS_SOLVER_WELCOME_DATED_PLAN));
    CWizardPageLayout::Of(GetOwner()).PlaceSideAndPage(this);
    return TRUE;
}

void CWzdPageWelcome::OnSetActive() {
    if (CanPlace() || !m_pWizard) return;
    if (CWnd* next = m_pWizard->GetDlgItem(ID_WIZNEXT)) next->EnableWindow(FALSE);
    if (CWnd* cancel = m_pWizard->GetDlgItem(IDCANCEL)) cancel->SetFocus();
}

// Returning -1 keeps the wizard on this page, even if Next is reached while its button is enabled.
int CWzdPageWelcome::OnWizardNext() { return CanPlace() ? 0 : -1; }

BOOL CWzdPageWelcome::OnQueryCancel() {
    if (!CanPlace()) return TRUE;  // nothing was begun
    // Only an explicit No keeps the wizard open.
    return m_data.Answerer().Ask(LoadResString(IDS_SOLVER_CONFIRM_CANCEL), LoadResString(IDS_ERROR_CAPTION),
                                 MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::No;
}
