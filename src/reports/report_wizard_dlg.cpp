/*
 * Wires the pages together: the later ones receive the address of the first page's choice, and the
 * last also those of the result lists and earlier pages, so all must live equally long.
 */
#include "reports/report_wizard_dlg.h"

#include "report_builders/report_event_filter.h"
#include "resource_ids.h"

CReplacementWzd::CReplacementWzd(CScheduleData& data, CReportFilter& lists, CWnd* pParentWnd)
    : CWizardDlg(IDD_REPORT_WIZARD, pParentWnd),
      m_select(data, nullptr),
      m_days(&m_select.m_nChoice, data, nullptr),
      m_filter(&m_select.m_nChoice, data, lists, nullptr),
      m_eventsPage(&m_select.m_nChoice, data, &m_events, &m_paths, &m_filter, &m_days, nullptr) {
    m_pages = {&m_select, &m_days, &m_filter, &m_eventsPage};
    m_eventsPage.m_offeredPaths = lists.planFiles;
    m_nPlaceholderID = 1280;
}
