// The timetable page when another document takes the place of the one shown.
#include "timetable/time_table_ctrl_view.h"
#include "timetable/wnd_time_table.h"

void CWndTimeTable::ForgetDocument() {
    CMyView::ForgetDocument();
    // The second pane and its folder tabs name records of the document before.
    if (m_wndTimeTable.IsSplit()) m_wndTimeTable.ToggleSplit();
    m_wndTimeTable.m_nSecondPaneEntity = 0;
    m_wndTimeTable.GetFolderTabs().MapTabData([](int) { return 0; });
    for (int p = 0; p < 2; ++p) {
        CTimeTableCtrlView& pane = m_wndTimeTable.GetPane(p);
        pane.ClearItems();
        pane.m_nEntity = 0;
        pane.m_nChimeSet = 0;
        pane.m_nCurrentActivity = 0;
        pane.m_nCurrentGroup = 0;
        if (pane.GetBody().GetSafeHwnd()) pane.GetBody().Invalidate(FALSE);
    }
    // A hidden page fills itself from the new document when it is shown.
    m_bPendingRefresh = 1;
}
