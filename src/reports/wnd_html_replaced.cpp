// The report page when another plan takes the place of the one shown.
#include "reports/wnd_html.h"

void CWndHTML::ForgetDocument() {
    CMyDisplay::ForgetDocument();
    // A report the page cannot build again (the wizard's, another page's) was built from the plan
    // closed: it goes, and print, copy and save with it. A report of the page's own kinds is built
    // again for the new plan once the pages are refreshed.
    if (m_builtKind == 0) {
        m_html.Empty();
        m_renderPending = false;
    }
    // The choices of people, days and the wizard's filter named the closed plan's records; the
    // plan files of the last balance are files of their own and stay offered.
    m_entityIds.clear();
    AllDays();
    m_selectionPath.Empty();
    std::vector<CString> planFiles = std::move(m_wizardFilter.planFiles);
    m_wizardFilter = CReportFilter();
    m_wizardFilter.planFiles = std::move(planFiles);
    m_storeCopy.Release();
}
