#pragma once
// CWzdPageSummery: the solver wizard's last page: what the run left and whether Finish keeps it.
#include "controls/wizard_page.h"

class CScheduleData;
class CWzdPageSolver;

class CWzdPageSummery : public CWizardPage {
public:
    // The run page, when given, tells how many lessons the run placed.
    CWzdPageSummery(CWnd* pParentWnd, CScheduleData& data, const CWzdPageSolver* run = nullptr);

    BOOL OnInitDialog() override;
    void OnSetActive() override;
    BOOL OnWizardFinish() override;

    int m_bApply = 0;

private:
    CScheduleData& m_data;
    const CWzdPageSolver* m_pRun;
};
