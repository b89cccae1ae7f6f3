// The tasks page when another document takes the place of the one shown.
#include "planner/wnd_tasks.h"

void CWndTasks::ForgetDocument() {
    CMyView::ForgetDocument();
    // The rows, their flags and the collapsed activities name records of the document before.
    m_wndDiary.Clear();
    m_wndDiary.ClearCollapsed();
    m_wndDiary.m_nSelectionKind = CDiaryCtrl::kSelectNothing;
    if (m_wndDiary.GetSafeHwnd()) m_wndDiary.Relayout();
    m_nPendingActivity = 0;
    // The new document is filled in whole, by a hidden page when it is shown.
    m_bRefillFully = 1;
    m_bDirty = 1;
}
