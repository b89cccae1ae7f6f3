/*
 * Tests the plan in three steps, each of which can end the command. Only a plan that passes all of
 * them reaches RunSolverWizard.
 */
#include "solver/solver_command.h"

#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"
#include "solver/solver_wizard_launch.h"
#include "solver/solver_wzd_dlg.h"

void RunSolverCommand(CScheduleData& data, CWnd* owner) {
    if (!data.HasDefaultStartDate()) {
        CSolverWzdDlg wizard(data, owner);
        // The flag must be set before DoModal, which returns only once the wizard has closed. This
        // path bypasses RunSolverWizard, so there is no snapshot to roll back.
        wizard.m_welcome.m_bDatedPlan = true;
        wizard.DoModal();
        return;
    }
    // A plan without activities has neither lessons to move nor hours to place.
    if (data.m_arrActivities.empty() && data.m_arrEntries.empty()) {
        data.Answerer().Ask(LoadResString(IDS_SOLVER_PLAN_HAS_NO_ACTIVITIES), LoadResString(IDS_ERROR_CAPTION),
                            MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (!data.CheckData()) {
        data.PublishProblems();
        return;
    }
    RunSolverWizard(data, owner);
}
