// The magnet board page when another document takes the place of the one shown.
#include "planner/wnd_magnet.h"

void CWndMagnet::ForgetDocument() {
    CMyDisplay::ForgetDocument();
    // The rows, their magnets, the dragged ones and the day columns are of the document before.
    m_ctrl.Clear();
    m_ctrl.ClearDayColumns();
    m_source.Forget();
    if (m_ctrl.GetSafeHwnd()) {
        m_ctrl.SortAndLayout();
        m_ctrl.Invalidate(FALSE);
    }
    // A hidden page builds the new document's board when it is shown.
    m_bDirty = 1;
}
