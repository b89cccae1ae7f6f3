// The timetable page after a save renumbered the document's ids.
#include "model/id_renumbering.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/wnd_time_table.h"

void CWndTimeTable::FollowRenumbering(const CIdRenumbering& ids) {
    m_wndTimeTable.m_nSecondPaneEntity = ids.m_entities(m_wndTimeTable.m_nSecondPaneEntity);
    m_wndTimeTable.GetFolderTabs().MapTabData([&ids](int entity) { return ids.m_entities(entity); });
    for (int p = 0; p < 2; ++p) {
        CTimeTableCtrlView& pane = m_wndTimeTable.GetPane(p);
        pane.m_nEntity = ids.m_entities(pane.m_nEntity);
        pane.m_nChimeSet = ids.m_chimeSets(pane.m_nChimeSet);
        pane.m_nCurrentActivity = ids.m_activities(pane.m_nCurrentActivity);
        pane.m_nCurrentGroup = ids.m_groups(pane.m_nCurrentGroup);
        // The items name the old ids: they are built again from the document below.
        pane.ClearItems();
    }
    // The panes and the side list are filled again from the document (a hidden page does so
    // when it is shown).
    Update(kUpdateRecords);
}
