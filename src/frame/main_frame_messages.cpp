// The message panel: the plan check's problems, filtered by when they happen.
#include "frame/main_frame.h"

#include "frame/frame_application.h"
#include "model/schedule_data.h"

namespace {

// Today 1, later 2, earlier 4, by the calendar day of the problem.
int WhenKind(const COleDateTime& date, const COleDateTime& today) {
    // The date as a double counts days with the time as its fraction, so the cast drops the time:
    // 45000.1 and 45000.9 are the same day.
    const auto day = [](const COleDateTime& t) { return static_cast<long long>(static_cast<double>(t)); };
    if (day(date) == day(today)) return 1;
    return day(date) > day(today) ? 2 : 4;
}

}  // namespace

int& CMainFrame::FilterSetting() { return m_app.FilterSetting(); }

void CMainFrame::FillMessagePanel() {
    CMyListCtrl& list = m_wndMessagePanel.m_wndList;
    if (!m_wndMessagePanel.GetSafeHwnd()) return;
    list.m_itemColors.clear();
    list.DeleteAllItems();
    const BOOL wasShown = m_bPanelShown;
    // Hidden until rows are found, so that the layout for an empty problem list gives the panel no
    // room.
    m_bPanelShown = FALSE;
    if (!m_bCreated) return;
    const CScheduleData& data = m_app.GetDocument();
    if (data.m_arrProblems.empty()) {
        RecalcLayout();
        return;
    }
    // With the default start date the problems are listed without sorting them by day, and the
    // filter setting is not consulted.
    if (data.HasDefaultStartDate()) {
        list.m_nMenuOptions = 0;
        for (const CProblem& problem : data.m_arrProblems)
            list.InsertGroupItem(-1, problem.m_strText, problem.m_nKind, static_cast<DWORD_PTR>(problem.m_nRecord));
        m_wndMessagePanel.RepaintHeader();
    } else {
        m_wndMessagePanel.m_arrItems.clear();
        m_wndMessagePanel.m_arrItems.reserve(data.m_arrProblems.size());
        list.m_nMenuOptions = 15;
        const int filter = m_app.FilterSetting();
        // Taken once, so that midnight passing during the loop cannot judge rows by different
        // days.
        const COleDateTime today = COleDateTime::GetCurrentTime();
        int count = 0;
        for (const CProblem& problem : data.m_arrProblems) {
            const int kind = WhenKind(problem.m_dtDate, today);
            // The kinds are bits: filter 5 counts today (1) and earlier (4) but not later (2).
            if (kind & filter) ++count;
            // Problems outside the filter are added too, each with its kind; the filter itself
            // reaches the list as its display mode, set before Fill.
            m_wndMessagePanel.AddItem(problem.m_nKind, problem.m_strText, CString(), GetSysColor(COLOR_WINDOW), kind, -1,
                                      problem.m_nRecord);
        }
        if (count == 0) {
            m_wndMessagePanel.m_arrItems.clear();
            return;
        }
        list.m_nDisplayMode = filter;
        m_wndMessagePanel.Fill();
    }
    m_bPanelShown = TRUE;
    // A panel that stays shown keeps its place: laying the frame out again would only repaint it.
    if (!wasShown) RecalcLayout();
}
