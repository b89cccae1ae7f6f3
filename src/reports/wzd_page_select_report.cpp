/*
 * Stores the chosen report as a number that the later pages read through a pointer, and holds the
 * wizard on this page when the news feed has no path.
 */
#include "reports/wzd_page_select_report.h"

#include "app/wizard_page_layout.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/data_exchange.h"
#include "resource_ids.h"

namespace {
constexpr UINT kFirstChoiceId = 1048;
}

CWzdPageSelectReport::CWzdPageSelectReport(const CScheduleData& data, CWnd* pParentWnd)
    : CWizardPage(pParentWnd, IDD_WZD_SELECT_REPORT), m_data(data) {}

void CWzdPageSelectReport::DoDataExchange(CDataExchange* pDX) {
    CWizardPage::DoDataExchange(pDX);
    // The radio group is exchanged as a zero-based index, counted from the button with the first
    // id.
    DDX_Radio(pDX, kFirstChoiceId, m_nChoice);
}

BOOL CWzdPageSelectReport::OnInitDialog() {
    CWizardPage::OnInitDialog();
    if (CWnd* title = GetDlgItem(kTitleId)) title->SetFont(&m_titleFont);
    UpdateData(FALSE);
    CWizardPageLayout::Of(GetOwner()).PlaceSideAndPage(this);
    return TRUE;
}

int CWzdPageSelectReport::OnWizardNext() {
    UpdateData(TRUE);
    if (m_nChoice == 2 && m_feedPath.IsEmpty()) {
        m_data.Answerer().Ask(LoadResString(IDS_FEED_NO_PATH), LoadResString(IDS_ERROR_CAPTION), MessageButtons::Ok,
                              MessageIcon::Stop);
        // A result of -1 keeps the wizard on this page; 0 lets it go on.
        return -1;
    }
    return 0;
}
