// Building the report of the page's kind and showing it in the browser.
#include <utility>

#include "controls/app_document.h"
#include "model/schedule_data.h"
#include "platform/ui/wait_cursor.h"
#include "report_builders/report_options.h"
#include "report_builders/report_page.h"
#include "reports/wnd_html.h"

CReportOptions CWndHTML::BuildOptions() const {
    CReportOptions options;
    options.m_reportKind = m_reportKind;
    options.m_entityIds = m_entityIds;
    options.m_dayIndexes = m_dayIndexes;
    options.m_useColours = m_useColours;
    options.m_detailChoice = m_detailChoice;
    options.m_background = m_background;
    options.m_title = ReportTitle();
    if (const CScheduleData* data = Document()) {
        const IAppSettings& settings = data->Settings();
        options.m_fontName = settings.GetReportFontName();
        options.m_fontSize = settings.GetReportFontSize();
        options.m_activityTotals = settings.GetActivityTotals();
        options.m_minColumnWidth = settings.GetMinColumnWidth();
        options.m_separatePages = settings.GetSeparatePages();
    }
    return options;
}

void CWndHTML::Render() {
    const CScheduleData* data = Document();
    if (!m_ready || !data) return;
    const bool wasPending = std::exchange(m_renderPending, false);
    CString page;
    {
        CWaitCursor wait;
        if (m_reportKind == 11) {
            // The report wizard appends its report to the body when it finishes. Cancelled (it
            // appends nothing), it leaves the page as it was: the report on show and its kind.
            page = OpenReportPage(m_background, ReportTitle());
            const int opened = page.GetLength();
            if (s_reportWizard) s_reportWizard(*this, page);
            if (page.GetLength() == opened) {
                m_reportKind = m_kindBeforeWizard;
                m_renderPending = wasPending;
                return;
            }
            page += kReportPageEnd;
            // The wizard's report is not one the page can build again by itself.
            m_builtKind = 0;
        } else {
            m_builtKind = m_reportKind;
            page = BuildReportPage(*data, BuildOptions(), m_storeCopy);
        }
        m_zoom = 1.0;
    }
    ShowPage(page);
}

void CWndHTML::ShowReportBody(const CString& body) {
    if (!m_ready) return;
    m_builtKind = 0;
    CString page = OpenReportPage(m_background, ReportTitle());
    page += body;
    page += kReportPageEnd;
    m_zoom = 1.0;
    ShowPage(page);
}

void CWndHTML::ShowPage(const CString& page) {
    // The text is kept first: while the browser loads it (the engine may still be starting),
    // print, copy and zoom wait for it, and save writes it. Without a document in the browser
    // the text is still kept for save.
    m_html = page;
    m_showingPage = true;
    m_browser.WriteHtml(page);
    m_showingPage = false;
}
