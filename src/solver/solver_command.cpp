#include "solver/solver_command.h"

#include "model/schedule_data.h"
#include "solver/solver_wizard_launch.h"
#include "solver/solver_wzd_dlg.h"

void RunSolverCommand(CScheduleData& data, CWnd* owner) {
    if (!data.HasDefaultStartDate()) {
        CSolverWzdDlg wizard(data, owner);
        wizard.m_welcome.m_bDatedPlan = true;
        wizard.DoModal();
        return;
    }
    if (!data.CheckData()) {
        data.PublishProblems();
        return;
    }
    RunSolverWizard(data, owner);
}
