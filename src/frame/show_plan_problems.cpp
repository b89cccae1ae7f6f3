/*
 * Runs a plan check and decides how its outcome is shown. With the message panel already up, no
 * check is run here and the report is requested at once; otherwise an empty problem list leads on
 * to the report or, failing that, to the message.
 */
#include "frame/show_plan_problems.h"

#include "frame/main_frame.h"
#include "frame/page_report_request.h"
#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/win_app.h"
#include "report_builders/problem_report.h"
#include "resource_ids.h"

void ShowPlanProblems(CScheduleData& data) {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (frame && frame->IsMessagePanelShown()) {
        RequestPageReport(data, 0);
        return;
    }
    if (frame) {
        // Every kind is listed for this check; the user's own Filter comes back afterwards.
        int& filter = frame->FilterSetting();
        // filter refers to the frame's own setting, so its value must be saved before 15
        // overwrites it.
        const int previous = filter;
        filter = 15;
        RecheckAndRefresh(data, TRUE);
        filter = previous;
    } else {
        RecheckAndRefresh(data, TRUE);
    }
    if (!data.m_arrProblems.empty()) return;
    if (ProblemReportListsAnything(data)) {
        RequestPageReport(data, 0);
        return;
    }
    data.Answerer().Ask(LoadResString(IDS_PLAN_HAS_NO_PROBLEMS), LoadCommandName(ID_SHOW_PROBLEMS), MessageButtons::Ok,
                        MessageIcon::Information);
}
