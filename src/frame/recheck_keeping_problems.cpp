/*
 * Checks the plan again with FALSE for clear, so listed problems stay, and borrows the Filter
 * setting meanwhile.
 */
#include "frame/recheck_keeping_problems.h"

#include "frame/frame_application.h"
#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "platform/ui/win_app.h"

void RecheckKeepingProblems(CScheduleData& data, bool refreshPages) {
    const auto recheck = [refreshPages](CScheduleData& d, BOOL clear) {
        if (refreshPages)
            RecheckAndRefresh(d, clear);
        else
            RecheckProblems(d, clear);
    };
    auto* app = dynamic_cast<IFrameApplication*>(AfxGetApp());
    if (data.m_arrProblems.empty() || !app) {
        recheck(data, FALSE);
        return;
    }
    int& filter = app->FilterSetting();
    const int previous = filter;
    filter = 15;
    recheck(data, FALSE);
    filter = previous;
}
