/*
 * Gives the wizard's driver access to the page's own state. The host holds references, so page and
 * body must outlive it; it lives only for one modal run.
 */
#include "reports/report_wizard_host.h"

#include "controls/app_document.h"
#include "model/schedule_data.h"
#include "report_builders/report_options.h"
#include "reports/wnd_html.h"

CPageWizardHost::CPageWizardHost(CWndHTML& page, CString& body, CString feedPath)
    : m_page(page), m_body(body), m_feedPath(feedPath) {}

void CPageWizardHost::AppendReportHtml(const CString& html) { m_body += html; }
CReportFilter& CPageWizardHost::GetReportFilter() { return m_page.m_wizardFilter; }
CReportOptions CPageWizardHost::GetReportOptions() const { return m_page.BuildOptions(); }
CString CPageWizardHost::GetFeedPath() const { return m_feedPath; }
// The driver sets 1 here even after a cancel, replacing the wizard's own kind 11.
void CPageWizardHost::SetReportKind(int kind) { m_page.m_reportKind = kind; }

void RunPageReportWizard(CWndHTML& page, CString& body) {
    CScheduleData* data = GetAppDocument();
    // Without a document neither the body nor the report kind changes.
    if (!data) return;
    // The wizard is modal: the setting cannot change while it runs.
    CPageWizardHost host(page, body, data->Settings().GetFeedPath());
    RunReportWizard(*data, host, &page);
}
