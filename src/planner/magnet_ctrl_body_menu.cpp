// The magnet body's context menu: the state commands of the selected magnets.
#include <algorithm>

#include "controls/icon_menu.h"
#include "planner/magnet_ctrl.h"
#include "planner/magnet_ctrl_body.h"
#include "planner/magnet_messages.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

void CMagnetCtrlBody::SelectMagnetForMenu(CPoint point) {
    // The menu is that of what the pointer is on: a magnet outside the selection becomes the
    // selection, as a click would make it (its row current); one inside it keeps the selection.
    CMagnetCtrl* control = GetControl();
    CMagnetCtrlView* pane = GetPane();
    // No change of selection during a press or drag, whose state refers to the magnets selected
    // now.
    if (!control || !pane || control->m_bPressed || control->m_nDragMode != CMagnetCtrl::kDragNone || control->m_bDragActive)
        return;
    const int rowIndex = RowAt(point);
    if (rowIndex == CMagnetCtrl::kNone) return;
    const int entityId = control->GetRows()[rowIndex].m_nEntityId;
    const int offset = pane->GetHorizontalOffset();
    // The hit test comes before SelectRow, so a right-click beside the magnets leaves the current
    // row as it was.
    const int index = control->GetRows()[rowIndex].ItemAt(point.x, point.y + control->GetVerticalOffset(), offset);
    if (index < 0) return;
    if (entityId != control->GetCurrentRowId()) control->SelectRow(entityId);
    CMagnetRow* row = control->GetCurrentRow();
    // The row is fetched again after SelectRow, so both its identity and the index found earlier
    // are checked before use.
    if (!row || control->GetCurrentRowId() != entityId || index >= static_cast<int>(row->m_arrMagnets.size())) return;
    // A selected magnet is left alone only if drag items exist too: the menu opens and sets its
    // commands by them, so otherwise they are rebuilt below.
    if (row->m_arrMagnets[index].m_bSelected && !control->m_arrDragItems.empty()) return;
    control->ClearSelection();
    row->m_arrMagnets[index].m_bSelected = 1;
    control->CopySelectionToDrag();
    control->RepaintCurrentRow();
}

void CMagnetCtrlBody::OnRButtonDown(UINT flags, CPoint point) {
    SelectMagnetForMenu(point);
    const CMagnetCtrl* control = GetControl();
    // Drag items from an earlier selection are enough: a right-click on an empty place still opens
    // the menu for them.
    if (control && !control->m_arrDragItems.empty()) {
        CIconMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING | MF_CHECKED, ID_SET_STATE_0, LoadResString(IDS_MAGNET_STATE_0));
        menu.AppendMenu(MF_STRING | MF_CHECKED, ID_SET_STATE_1, LoadResString(IDS_MAGNET_STATE_1));
        menu.AppendMenu(MF_STRING | MF_CHECKED, ID_SET_STATE_2, LoadResString(IDS_MAGNET_STATE_2));
        menu.LoadToolBarImages(IDR_NAVIGATE_MENU);
        menu.ConvertToOwnerDraw(&menu);
        // Replaces the check marks given above, which are only a start: UpdateStateCommand decides
        // on enabling and checking for each command.
        menu.UpdateCommandUI(&menu, this);
        CPoint screen = point;
        // TrackPopupMenu expects screen coordinates, while the mouse message gives client ones.
        ClientToScreen(&screen);
        menu.TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
    CWnd::OnRButtonDown(flags, point);
}

void CMagnetCtrlBody::ApplyState(int state) {
    CMagnetCtrl* control = GetControl();
    CMagnetRow* row = control ? control->GetCurrentRow() : nullptr;
    if (!row) return;
    // Changes the row's own magnets, not the drag item copies. Groups and locked states are not
    // tested here; UpdateStateCommand disables the commands for them.
    for (CMagnetItem& magnet : row->m_arrMagnets)
        if (magnet.m_bSelected) magnet.m_nState = state;
    // SendMessage returns only after the page has handled the edit, so the repaint is asked for
    // afterwards.
    if (CWnd* page = control->GetPage()) page->SendMessage(WM_MB_MAGNETS_EDITED, 0, 0);
    Invalidate(FALSE);
}

void CMagnetCtrlBody::OnSetState0() { ApplyState(kStateFixed); }
void CMagnetCtrlBody::OnSetState1() { ApplyState(kStateTentative); }
void CMagnetCtrlBody::OnSetState2() { ApplyState(kStateMovable); }

// Disabled as soon as one drag item is a group magnet or has the state 3, 5 or 6; checked when
// every drag item has the command's state.
void CMagnetCtrlBody::UpdateStateCommand(CCmdUI* cmdUI, int state) {
    const CMagnetCtrl* control = GetControl();
    if (!control) return;
    const auto& items = control->m_arrDragItems;
    const bool anyGroup = std::any_of(items.begin(), items.end(), [](const CMagnetItem& i) { return i.m_bGroupItem; });
    const bool locked = std::any_of(items.begin(), items.end(), [](const CMagnetItem& i) {
        return i.m_nState == kStateFaulty || i.m_nState == kStateSubstituted || i.m_nState == kStateMemberAway;
    });
    // With one fixed and one tentative magnet, no command is checked but all three stay enabled.
    // An empty list would count as all in the state, but OnRButtonDown opens no menu then.
    const bool allInState =
        std::all_of(items.begin(), items.end(), [state](const CMagnetItem& i) { return i.m_nState == state; });
    cmdUI->Enable(!locked && !anyGroup);
    cmdUI->SetCheck(allInState && !anyGroup ? 1 : 0);
}

void CMagnetCtrlBody::OnUpdateSetState0(CCmdUI* cmdUI) { UpdateStateCommand(cmdUI, kStateFixed); }
void CMagnetCtrlBody::OnUpdateSetState1(CCmdUI* cmdUI) { UpdateStateCommand(cmdUI, kStateTentative); }
void CMagnetCtrlBody::OnUpdateSetState2(CCmdUI* cmdUI) { UpdateStateCommand(cmdUI, kStateMovable); }
