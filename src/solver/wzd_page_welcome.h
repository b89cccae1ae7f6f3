#pragma once
// CWzdPageWelcome: the solver wizard's first page; its Cancel question decides every Cancel.
// On a dated plan it says that the placement needs a week template, and goes no further.
#include "controls/wizard_page.h"

class CScheduleData;

class CWzdPageWelcome : public CWizardPage {
public:
    CWzdPageWelcome(CWnd* pParentWnd, CScheduleData& data);

    BOOL OnInitDialog() override;
    // On a dated plan the page says why the wizard cannot go on, and Next stays off.
    void OnSetActive() override;
    int OnWizardNext() override;
    BOOL OnQueryCancel() override;

    // Set by the solver command for a dated plan, where the placement does not run.
    bool m_bDatedPlan = false;

private:
    bool CanPlace() const { return !m_bDatedPlan; }

    CScheduleData& m_data;
};
