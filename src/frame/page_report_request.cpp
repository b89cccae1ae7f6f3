/*
 * Stores the request in the document before broadcasting, because the broadcast itself carries
 * only the update kind.
 */
#include "frame/page_report_request.h"

#include "model/schedule_data.h"

void RequestPageReport(CScheduleData& data, int viewType) {
    data.m_nViewType = viewType;
    data.Host().BroadcastUpdate(kUpdateReport);
}

void RequestPageReport(CScheduleData& data, int viewType, const std::vector<int>& entityIds) {
    data.m_arrReportIds = entityIds;
    RequestPageReport(data, viewType);
}
