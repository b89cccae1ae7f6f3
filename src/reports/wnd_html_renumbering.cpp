// The report page after a save renumbered the document's ids.
#include "model/id_renumbering.h"
#include "reports/wnd_html.h"

void CWndHTML::FollowRenumbering(const CIdRenumbering& ids) {
    // The report on show stays as it is; what it was built for follows the new ids.
    ids.m_entities.MapList(m_entityIds);
    UpdateBoard();
}
