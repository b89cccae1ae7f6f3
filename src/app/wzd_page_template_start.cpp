/*
 * Asks for the start date of a plan and hands it to the host wizard when it lies whole weeks from
 * a reference weekday. The calendar control and the date member are exchanged through
 * DoDataExchange, so finishing first pulls the user's pick into the member.
 */
#include "app/wzd_page_template_start.h"

#include "app/wizard_page_layout.h"
#include "controls/new_project_wzd.h"
#include "model/schedule_data.h"
#include "controls/app_document.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_box.h"
#include "resource_ids.h"

namespace {

constexpr UINT kCalendarId = 1065;
constexpr double kHalfSecond = 5.787037037037037e-6;

}  // namespace

CWzdPageTemplateStart::CWzdPageTemplateStart(CWnd* pParentWnd)
    : CWizardPage(pParentWnd, IDD_WZD_TEMPLATE_START), date(COleDateTime::GetCurrentTime()) {}

CNewProjectWzd* CWzdPageTemplateStart::Host() const { return dynamic_cast<CNewProjectWzd*>(GetOwner()); }

void CWzdPageTemplateStart::DoDataExchange(CDataExchange* pDX) {
    CWizardPage::DoDataExchange(pDX);
    DDX_MonthCalCtrl(pDX, kCalendarId, date);
}

BOOL CWzdPageTemplateStart::OnInitDialog() {
    CWizardPage::OnInitDialog();
    if (CWnd* title = GetDlgItem(kTitleId)) title->SetFont(&m_titleFont);
    if (CWnd* calendar = GetDlgItem(kCalendarId)) calendar->SetFont(&m_textFont);
    const CWizardPageLayout layout = CWizardPageLayout::Of(Host());
    const int t = layout.H() / 10, x = layout.X(), width = layout.R() - layout.X();
    MoveControl(this, kTitleId, x, layout.top + 10, width, t);
    MoveControl(this, kCalendarId, x, layout.top + t + 15, width, layout.H() - t - 25);
    layout.PlaceSideAndPage(this);
    return TRUE;
}

BOOL CWzdPageTemplateStart::OnWizardFinish() {
    UpdateData(TRUE);
    // The time of day is dropped, since the member starts as the current moment and a fraction
    // would spoil the count of whole days.
    date = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
    CScheduleData* data = GetAppDocument();
    CNewProjectWzd* host = Host();
    // The host's first weekday wins if it is set, then the open document's, and last Saturday, 1
    // January 2000.
    const COleDateTime reference = host && host->firstWeekday.m_dt != 0.0 ? host->firstWeekday
                                   : data                                   ? data->GetFirstWeekdayDate()
                                                                            : COleDateTime(2000, 1, 1, 0, 0, 0);
    const double span = date.m_dt - reference.m_dt;
    // The cast truncates towards zero, so half a second is added away from zero first: a span of
    // 6.999999 counts as 7, not 6. Negative spans work alike, and -14 % 7 is 0 too.
    const long long n = static_cast<long long>(span + (span >= 0 ? kHalfSecond : -kHalfSecond));
    if (n % 7 == 0) {
        if (host) host->startDate = date;
        return TRUE;
    }
    // Only a plan made from a template is held back by a misfit; otherwise the page lets the
    // wizard finish without setting the start date.
    if (host && host->choice == 2) {
        // The plan's weeks need not start on the day the calendar's rows start on: name it.
        CString text;
        // GetDayOfWeek counts from 1 for Sunday, so the weekday strings need consecutive ids
        // starting there; Saturday, 7, is Sunday's id plus 6.
        const CString weekday = LoadResString(IDS_WEEKDAY_SUNDAY + reference.GetDayOfWeek() - 1);
        text.Format(LoadResString(IDS_WZD_START_NOT_FIRST_WEEKDAY), weekday.GetString(), weekday.GetString());
        MessageBox(text, LoadResString(IDS_NEW_PLAN_CAPTION), MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    return TRUE;
}
