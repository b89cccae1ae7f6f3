#pragma once
// The report page as the report wizard's host: the wizard's report is appended to the body the
// page is building, its filter is kept by the page between runs, and its settings come from the
// page and the application.
#include "platform/core/cstring.h"
#include "reports/report_wizard.h"

class CWndHTML;

class CPageWizardHost : public IReportWizardHost {
public:
    // feedPath: where the news feed goes (the application's setting while the wizard runs).
    CPageWizardHost(CWndHTML& page, CString& body, CString feedPath);

    void AppendReportHtml(const CString& html) override;
    CReportFilter& GetReportFilter() override;
    CReportOptions GetReportOptions() const override;
    CString GetFeedPath() const override;
    void SetReportKind(int kind) override;

private:
    CWndHTML& m_page;
    CString& m_body;
    CString m_feedPath;
};

// Runs the report wizard for the page's report kind 11 on the open document.
void RunPageReportWizard(CWndHTML& page, CString& body);
