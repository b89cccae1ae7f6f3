// The tasks page after a save renumbered the document's ids.
#include <algorithm>
#include <functional>

#include "model/id_renumbering.h"
#include "planner/wnd_tasks.h"

void CWndTasks::FollowRenumbering(const CIdRenumbering& ids) {
    ids.m_activities.MapList(m_wndDiary.m_arrCollapsed);
    std::sort(m_wndDiary.m_arrCollapsed.begin(), m_wndDiary.m_arrCollapsed.end(), std::greater<int>());
    m_nPendingActivity = ids.m_activities(m_nPendingActivity);
    // The rows name the old ids: the diary and the side list are filled afresh, not brought in
    // step (a hidden page does so when it is shown).
    m_bRefillFully = 1;
    Update(kUpdateRecords);
}
