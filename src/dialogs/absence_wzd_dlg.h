#pragma once
// CAbsenceWzdDlg: the host of the absence wizard. Its pages collect the plan days (day mode
// only), further entities, the details of the absence and two options; the command that runs
// it reads them from the pages and applies the absence. Finish reads every page as it shows.
#include "controls/wizard_dlg.h"

class CWizardPage;

class CAbsenceWzdDlg : public CWizardDlg {
public:
    explicit CAbsenceWzdDlg(CWnd* pParentWnd = nullptr);
    BOOL OnInitDialog() override;

    // Whose absence the wizard records: named in its caption and on its pages.
    CString m_strPerson;
    // Puts the person into the page's note with the text's %s; a page without a person keeps its note.
    static void NamePersonInNote(CWizardPage& page, UINT textId);

    // The layout of the days and entities pages: the title on top of the column right of the
    // side third, the page's list below it as high as the share num/den of the page's height,
    // the note under the list, and the page onto the placeholder.
    static void LayoutListPage(CWizardPage& page, int listId, int num, int den);
};
