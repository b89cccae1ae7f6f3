/*
 * Builds a tick row for each room and staff member and turns the ticks back into the caller's
 * pairs. OnInitDialog notes the two ids of every row in m_checkRows, which OnOK reads together
 * with the ticks and passes to RebuildPairs. The list is rebuilt and not merged, so a pair without
 * a row here is gone after OK.
 */
#include "dialogs/association_dlg.h"

#include <algorithm>

#include "controls/option_tree_item_check_box.h"
#include "model/schedule_data.h"
#include "resource_ids.h"

CAssociationDlg::CAssociationDlg(const std::vector<int>* pRoomIds, const std::vector<int>* pEntityIds,
                                 std::vector<CRoomPair>* pPairs, CWnd* pParentWnd)
    : CRecordDialog(IDD_ASSOCIATION, pParentWnd), m_entityIds(pEntityIds), m_roomIds(pRoomIds), m_pairs(pPairs) {}

BOOL CAssociationDlg::OnInitDialog() {
    CRecordDialog::OnInitDialog();
    if (!CreateTree()) return FALSE;
    SetUpButtons();
    PrepareTree(150);
    CScheduleData& data = Document();
    for (int roomId : *m_roomIds) {
        const auto room = data.FindEntity(roomId);
        if (room == data.m_arrEntities.end()) continue;
        COptionTreeItem* group = AddGroup(nullptr, room->m_strName, CString());
        for (int entityId : *m_entityIds) {
            const auto entity = data.FindEntity(entityId);
            // Ids that are not in the document or not of a staff type get no row.
            if (entity == data.m_arrEntities.end() || !IsStaffEntityType(entity->m_nType)) continue;
            // CRoomPair takes the room first and the entity second, the reverse of CheckRow below.
            const bool paired =
                std::find(m_pairs->begin(), m_pairs->end(), CRoomPair{roomId, entityId}) != m_pairs->end();
            COptionTreeItemCheckBox* row = AddCheck(group, entity->m_strName, entity->m_strJob, paired);
            m_checkRows.push_back({entityId, roomId, row});
        }
    }
    FinishRows();
    return TRUE;
}

void CAssociationDlg::OnOK() {
    // Without a tree there are no check rows, and RebuildPairs would empty the caller's pairs;
    // cancelling leaves them alone.
    if (!m_tree.m_hWnd) return EndDialog(IDCANCEL);
    std::vector<CAssociationCheck> rows;
    for (const CheckRow& row : m_checkRows) rows.push_back({row.entity, row.room, IsTicked(row.item) != FALSE});
    RebuildPairs(rows, *m_pairs);
    CDialog::OnOK();
}
