#include "reports/report_wizard.h"

#include <algorithm>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "report_builders/event_reports.h"
#include "report_builders/multi_document_report.h"
#include "report_builders/news_feed.h"
#include "report_builders/report_event_filter.h"
#include "report_builders/report_event_orders.h"
#include "report_builders/report_notice.h"
#include "report_builders/report_options.h"
#include "platform/core/load_res_string.h"
#include "reports/report_wizard_dlg.h"
#include "resource_ids.h"

namespace {

// Why a report of the ticked events has none: a week template has no events at all; in a dated
// plan no day was ticked, or none of the days ticked has any.
CString NoEventsNotice(const CScheduleData& data, const CReportOptions& options, const CReplacementWzd& wizard) {
    if (data.HasDefaultStartDate()) return ReportNotice(options, IDS_EVENTS_NEED_DATED_PLAN);
    const std::vector<int>& days = wizard.m_days.m_dayFlags;
    const bool anyDay = std::find(days.begin(), days.end(), 1) != days.end();
    return ReportNotice(options, anyDay ? IDS_REPORT_NO_EVENTS : IDS_REPORT_NO_EVENT_DAYS);
}

// What the export did with the feed file, for the page that follows it.
CString FeedNotice(const CReportOptions& options, FeedExportResult result, const CString& path, std::size_t events,
                   const CString& reason) {
    CString text;
    switch (result) {
    case FeedExportResult::Written: text.Format(IDS_REPORT_FEED_WRITTEN, static_cast<int>(events), path.GetString()); break;
    case FeedExportResult::NothingToExport: text = LoadResString(IDS_REPORT_FEED_NOTHING); break;
    case FeedExportResult::NoPath: text = LoadResString(IDS_REPORT_FEED_NO_PATH); break;
    case FeedExportResult::WriteFailed:
        text.Format(IDS_REPORT_FEED_FAILED, path.GetString());
        if (!reason.IsEmpty()) text += L" " + reason;
        break;
    }
    return ReportNotice(options, text);
}

void AppendChosenReport(CScheduleData& data, IReportWizardHost& host, CReplacementWzd& wizard) {
    const CReportOptions options = host.GetReportOptions();
    CString html;
    const int choice = wizard.m_select.m_nChoice;
    if ((choice == 0 || choice == 1) && wizard.m_events.empty()) {
        host.AppendReportHtml(NoEventsNotice(data, options, wizard));
        return;
    }
    switch (choice) {
    case 0:
        SortEventsByEntity(wizard.m_events);
        BuildEntityEventReport(data, options, wizard.m_events, html);
        break;
    case 1:
        SortEventsByDay(data, wizard.m_events);
        BuildDayEventReport(data, options, wizard.m_events, html);
        break;
    case 2: {
        SortEventsForFeed(wizard.m_events);
        CString reason;
        const FeedExportResult result = ExportNewsFeed(data, host.GetFeedPath(), wizard.m_events, &reason);
        html = FeedNotice(options, result, host.GetFeedPath(), wizard.m_events.size(), reason);
        break;
    }
    case 3: {
        // The window runs from the first day's start to the last day's end, so a single day
        // (from and to on the same day) is reported too.
        const COleDateTime& from = wizard.m_days.m_dtFrom;
        const COleDateTime& to = wizard.m_days.m_dtTo;
        if (from.GetStatus() != COleDateTime::valid) return;
        if (CompareDates(from, to) == 1) {
            // A window that ends before it starts holds nothing: the page says so instead of
            // staying blank.
            CString text;
            text.Format(IDS_REPORT_BALANCE_TO_BEFORE_FROM, to.Format(L"%d/%m/%Y").GetString(),
                        from.Format(L"%d/%m/%Y").GetString());
            host.AppendReportHtml(ReportNotice(options, text));
            return;
        }
        const COleDateTime first(from.GetYear(), from.GetMonth(), from.GetDay(), 0, 0, 0);
        const COleDateTime last(to.GetYear(), to.GetMonth(), to.GetDay(), 23, 59, 0);
        BuildMultiDocumentReport(data, options, host.GetReportFilter(), first, last, wizard.m_paths, html);
        break;
    }
    default: return;
    }
    host.AppendReportHtml(html);
}

}  // namespace

void ConcludeReportWizard(CScheduleData& data, IReportWizardHost& host, CReplacementWzd& wizard, bool finished) {
    if (finished) {
        CReportFilter& filter = host.GetReportFilter();
        filter.allCategories = wizard.m_filter.m_bAllCategories;
        filter.allFunds = wizard.m_filter.m_bAllFunds;
        filter.allCompanies = wizard.m_filter.m_bAllCompanies;
        filter.allEntities = wizard.m_filter.m_bAllEntities;
        filter.filterOn = wizard.m_filter.m_bFilterOn;
        if (wizard.m_select.m_nChoice == 3) filter.planFiles = wizard.m_paths;
        AppendChosenReport(data, host, wizard);
    }
    host.SetReportKind(1);
}

void RunReportWizard(CScheduleData& data, IReportWizardHost& host, CWnd* owner) {
    CReplacementWzd wizard(data, host.GetReportFilter(), owner);
    wizard.m_select.m_feedPath = host.GetFeedPath();
    const bool finished = wizard.DoModal() == ID_WIZFINISH;
    ConcludeReportWizard(data, host, wizard, finished);
}
