// The magnet board page after a save renumbered the document's ids.
#include "model/id_renumbering.h"
#include "planner/wnd_magnet.h"

void CWndMagnet::FollowRenumbering(const CIdRenumbering& ids) {
    // The rows, the magnets and the board name the old ids: all are built again, and the user
    // stays in the row they were in.
    const int current = ids.m_entities(m_ctrl.GetCurrentRowId());
    m_ctrl.Clear();
    RebuildRowsAndDays();
    Refresh();
    RestoreCurrentRow(current);
    UpdateBoard();
    m_bDirty = 0;
}
