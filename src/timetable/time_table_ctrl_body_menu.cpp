// The grid body's context menu: the state commands of the selected items and the navigation
// between entities (the people of an item, back and forward, the next and previous entity).
#include <algorithm>

#include "controls/app_document.h"
#include "controls/icon_menu.h"
#include "model/merge_sort.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"
#include "timetable/time_table_ctrl.h"
#include "timetable/time_table_ctrl_body.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/time_table_messages.h"

namespace {

// Id 0 stands for no entity. Callers use this test before they dereference the result of
// FindEntity.
bool NamesEntity(const CScheduleData& data, int id) { return id != 0 && data.FindEntity(id) != data.m_arrEntities.end(); }

}  // namespace

// The popup is tracked inside ShowContextMenu, so the base class sees the click only after the
// menu has closed.
void CTimeTableCtrlBody::OnRButtonDown(UINT flags, CPoint point) {
    ShowContextMenu(point);
    CWnd::OnRButtonDown(flags, point);
}

// Leaves out the entity already shown and the back and forward targets, which have menu lines of
// their own. The search for duplicates lists a person once who is both a replacement and a member.
void CTimeTableCtrlBody::AddPopupMember(int entityId) {
    const CScheduleData* data = GetAppDocument();
    if (!data || entityId == data->m_nCurrentEntity || entityId == m_nBackTarget || entityId == m_nForwardTarget) return;
    if (std::find(m_arrPopupMembers.begin(), m_arrPopupMembers.end(), entityId) != m_arrPopupMembers.end()) return;
    m_arrPopupMembers.push_back(entityId);
}

void CTimeTableCtrlBody::SelectItemForMenu(CTimeTableCtrlView& pane, CPoint point) {
    // The menu is that of what the pointer is on: a lesson outside the selection becomes the
    // selection, as a click would make it; one inside it keeps the whole selection.
    if (m_nDragMode != kDragNone) return;
    // The index is found before the selection is cleared and used after it, so this relies on
    // ClearSelection leaving the order of m_arrItems alone.
    const int index = pane.ItemAt(point);
    if (index == CTimeTableCtrlView::kNone || pane.m_arrItems[index].m_bSelected) return;
    pane.ClearSelection();
    pane.SelectItem(index);
    Invalidate(FALSE);
    // Sent and not posted, so the page has handled the new selection before the menu is built from
    // it.
    if (CWnd* page = GetPage()) page->SendMessage(WM_TT_ITEM_CLICKED, m_nPaneIndex, 0);
}

// Builds the menu anew for each click: state commands for the selection, then members and
// navigation, then the commands of a single lesson. The order of the steps matters, as the
// selection is settled first and the later parts read it.
void CTimeTableCtrlBody::ShowContextMenu(CPoint point) {
    if (CTimeTableCtrl* control = GetControl()) control->SendNotifyMessage(WM_TT_ACTIVATE_PANE, m_nPaneIndex, 0);
    CTimeTableCtrlView* pane = GetPane();
    CScheduleData* data = GetAppDocument();
    if (!pane || !data) return;
    SelectItemForMenu(*pane, point);
    CIconMenu menu;
    menu.CreatePopupMenu();
    bool separator = false;
    // The state commands act on selected items, so they are missing for a range selection or none,
    // and while items are being moved.
    if (pane->m_nSelectionMode == CTimeTableCtrlView::kSelectItems && m_nDragMode != kDragMove) {
        // The check flag is only a starting value; UpdateStateCommand sets the real tick when the
        // command update runs below.
        menu.AppendMenu(MF_STRING | MF_CHECKED, ID_SET_STATE_0, LoadResString(IDS_TT_STATE_0));
        menu.AppendMenu(MF_STRING | MF_CHECKED, ID_SET_STATE_1, LoadResString(IDS_TT_STATE_1));
        menu.AppendMenu(MF_STRING | MF_CHECKED, ID_SET_STATE_2, LoadResString(IDS_TT_STATE_2));
        // States 7 and 9 are offered only when the shown entity takes part in all selected items
        // and is absent from them or replacing someone there.
        if (pane->AllSelectedInvolveEntity() &&
            (pane->IsEntityAbsentForSelection() || pane->IsEntityReplacingForSelection())) {
            menu.AppendMenu(MF_STRING | MF_CHECKED, ID_SET_STATE_7, LoadResString(IDS_TT_STATE_7));
            menu.AppendMenu(MF_STRING | MF_CHECKED, ID_SET_STATE_9, LoadResString(IDS_TT_STATE_9));
        }
        separator = true;
    }
    // SelectItemForMenu may just have changed the selection, so the copies are rebuilt before
    // their number is tested.
    pane->RebuildSelectionCopies();
    const CTimeTableItem* under = nullptr;
    // With two or more items selected, under stays null, which leaves out the members and
    // navigation here and the lesson commands further down.
    if (pane->m_arrSelection.size() < 2) {
        const int index = pane->ItemAt(point);
        under = index == CTimeTableCtrlView::kNone ? nullptr : &pane->m_arrItems[index];
        if (under) {
            m_arrPopupMembers.clear();
            // A group item has no single entry to ask, so its people are gathered from every
            // activity that belongs to the group.
            if (under->m_bGroupItem) {
                if (data->FindGroup(under->m_nGroup) != data->m_arrGroups.end())
                    for (const CActivity& activity : data->m_arrActivities)
                        if (activity.m_nGroup == under->m_nGroup)
                            for (const int id : activity.m_arrMembers) AddPopupMember(id);
            } else {
                const auto entry = data->FindEntryBySerial(under->m_nSource);
                if (entry != data->m_arrEntries.end()) {
                    for (const CReplacement& replacement : entry->m_arrReplacements) AddPopupMember(replacement.m_nEntity);
                    const auto activity = data->FindActivity(entry->m_nActivity);
                    if (activity != data->m_arrActivities.end())
                        for (const int id : activity->m_arrMembers) AddPopupMember(id);
                }
            }
            // Has to come before the sort: the comparison and the loop that appends the names
            // dereference FindEntity without a test.
            std::erase_if(m_arrPopupMembers, [data](int id) { return !NamesEntity(*data, id); });
            // Sorts by entity type and then by name. The sorted list is kept as a member, because
            // a command id means a position in it.
            StableMergeSort(m_arrPopupMembers, [data](int a, int b) {
                const CEntity& x = *data->FindEntity(a);
                const CEntity& y = *data->FindEntity(b);
                if (x.m_nType != y.m_nType) return x.m_nType < y.m_nType;
                return x.m_strName.Compare(y.m_strName) < 0;
            });
            if (separator && !m_arrPopupMembers.empty()) menu.AppendMenu(MF_SEPARATOR);
            // The command id carries the position: the third name has k = 2 and gets
            // ID_NAVIGATE_MEMBER + 2, from which OnNavigateToMember gets 2 back. The list must not
            // change while the menu is open.
            for (std::size_t k = 0; k < m_arrPopupMembers.size(); ++k)
                menu.AppendMenu(MF_STRING | MF_CHECKED, ID_NAVIGATE_MEMBER + static_cast<UINT>(k),
                                data->FindEntity(m_arrPopupMembers[k])->m_strName);
            separator = true;
        }
        if (separator) menu.AppendMenu(MF_SEPARATOR);
        // A target of 0, or one whose entity is no longer in the document, gets no line.
        if (NamesEntity(*data, m_nForwardTarget))
            menu.AppendMenu(MF_STRING | MF_CHECKED, ID_NAVIGATE_FORWARD, data->FindEntity(m_nForwardTarget)->m_strName);
        if (NamesEntity(*data, m_nBackTarget))
            menu.AppendMenu(MF_STRING | MF_CHECKED, ID_NAVIGATE_BACK, data->FindEntity(m_nBackTarget)->m_strName);
        menu.AppendMenu(MF_STRING | MF_CHECKED, ID_PREVIOUS_ENTITY, LoadResString(IDS_PREVIOUS_ENTITY));
        menu.AppendMenu(MF_STRING | MF_CHECKED, ID_NEXT_ENTITY, LoadResString(IDS_NEXT_ENTITY));
    }
    // These commands need one lesson with an entry of its own, so group items and multiple
    // selections are passed over.
    if (under && !under->m_bGroupItem) {
        const auto entry = data->FindEntryBySerial(under->m_nSource);
        if (entry != data->m_arrEntries.end()) {
            const bool rooms = data->HasRooms();
            const bool replaced = !entry->m_arrReplacements.empty();
            if (rooms || replaced || !entry->m_arrRooms.empty()) menu.AppendMenu(MF_SEPARATOR);
            if (rooms) menu.AppendMenu(MF_STRING, ID_ENTRY_ASSOCIATIONS, LoadResString(IDS_TT_ASSOCIATIONS));
            if (replaced) menu.AppendMenu(MF_STRING, ID_ENTRY_PEOPLE, LoadResString(IDS_TT_ENTRY_PEOPLE));
        }
    }
    menu.LoadToolBarImages(IDR_NAVIGATE_MENU);
    menu.ConvertToOwnerDraw(&menu);
    // Runs the update handlers with this window as target. It has to follow the last append and
    // precede the tracking, or lines would show without their enabled and checked state.
    menu.UpdateCommandUI(&menu, this);
    // Hit tests above use client coordinates, but TrackPopupMenu wants screen coordinates, so a
    // copy is converted.
    CPoint screen = point;
    ClientToScreen(&screen);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

// State commands ---------------------------------------------------------------------------------

void CTimeTableCtrlBody::ApplyState(int state, LPARAM remark) {
    // The items change first and the page is told afterwards, so it finds the new state when it
    // handles the message. The remark value travels as lParam and is 1 only for kStateRemark.
    CTimeTableCtrlView* pane = GetPane();
    if (!pane || !pane->GetSafeHwnd()) return;
    pane->SetSelectedState(state);
    if (CWnd* page = GetPage()) page->SendNotifyMessage(WM_TT_ITEMS_CHANGED, m_nPaneIndex, remark);
    Invalidate(FALSE);
}

void CTimeTableCtrlBody::OnSetState0() { ApplyState(kStateFixed, 0); }
void CTimeTableCtrlBody::OnSetState1() { ApplyState(kStateTentative, 0); }
void CTimeTableCtrlBody::OnSetState2() { ApplyState(kStateMovable, 0); }
void CTimeTableCtrlBody::OnSetState7() { ApplyState(kStateLinked, 0); }
void CTimeTableCtrlBody::OnSetState9() { ApplyState(kStateRemark, 1); }

// Works out enabling and ticking from fresh copies of the selected items. On an empty selection
// all_of is true and anyIn is false, so only kStateRemark, which asks for exactly one item, is
// disabled.
void CTimeTableCtrlBody::UpdateStateCommand(CCmdUI* cmdUI, int state) {
    CTimeTableCtrlView* pane = GetPane();
    if (!pane) return;
    pane->RebuildSelectionCopies();
    const auto& selected = pane->m_arrSelection;
    const bool anyGroup = std::any_of(selected.begin(), selected.end(), [](const CTimeTableItem& i) { return i.m_bGroupItem; });
    // The tick needs every item in the state. With two fixed lessons and one tentative one,
    // neither command is ticked, yet both can be chosen.
    const bool allInState =
        std::all_of(selected.begin(), selected.end(), [state](const CTimeTableItem& i) { return i.m_nState == state; });
    const auto anyIn = [&selected](std::initializer_list<int> states) {
        return std::any_of(selected.begin(), selected.end(), [states](const CTimeTableItem& i) {
            return std::find(states.begin(), states.end(), i.m_nState) != states.end();
        });
    };
    bool enable = true, check = allInState;
    switch (state) {
    // A group item does not block kStateLinked, whereas the states handled by the default branch
    // refuse any selection that contains one.
    case kStateLinked: enable = !anyIn({kStateSubstituted}); break;
    case kStateRemark: enable = selected.size() == 1 && !anyIn({kStateSubstituted}); break;
    default:
        enable = !anyIn({kStateFaulty, kStateSubstituted, kStateMemberAway}) && !anyGroup;
        check = allInState && !anyGroup;
        break;
    }
    cmdUI->Enable(enable);
    cmdUI->SetCheck(check ? 1 : 0);
}

void CTimeTableCtrlBody::OnUpdateSetState0(CCmdUI* cmdUI) { UpdateStateCommand(cmdUI, kStateFixed); }
void CTimeTableCtrlBody::OnUpdateSetState1(CCmdUI* cmdUI) { UpdateStateCommand(cmdUI, kStateTentative); }
void CTimeTableCtrlBody::OnUpdateSetState2(CCmdUI* cmdUI) { UpdateStateCommand(cmdUI, kStateMovable); }
void CTimeTableCtrlBody::OnUpdateSetState7(CCmdUI* cmdUI) { UpdateStateCommand(cmdUI, kStateLinked); }
void CTimeTableCtrlBody::OnUpdateSetState9(CCmdUI* cmdUI) { UpdateStateCommand(cmdUI, kStateRemark); }
void CTimeTableCtrlBody::OnUpdateAlwaysEnabled(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

// Entity navigation ------------------------------------------------------------------------------

namespace {
// On the page's own thread SendNotifyMessage runs the handler before it returns. Callers therefore
// read m_nCurrentEntity and set the back and forward targets before they call this.
void RequestEntity(CWnd* page, int id) {
    if (page) page->SendNotifyMessage(WM_TT_NAVIGATE, static_cast<WPARAM>(id), 0);
}
}  // namespace

void CTimeTableCtrlBody::OnNavigateToMember(UINT id) {
    const CScheduleData* data = GetAppDocument();
    const std::size_t k = id - ID_NAVIGATE_MEMBER;
    // A position beyond the list gives 0, which NamesEntity refuses below, so a stale command id
    // leads nowhere.
    const int target = k < m_arrPopupMembers.size() ? m_arrPopupMembers[k] : 0;
    // Cleared only after the target has been read; the next menu fills the list again.
    m_arrPopupMembers.clear();
    if (!data || !NamesEntity(*data, target)) return;
    // A jump to a member starts a new path: the entity being left becomes the way back, and the
    // old way forward is dropped.
    m_nBackTarget = data->m_nCurrentEntity;
    m_nForwardTarget = 0;
    RequestEntity(GetPage(), target);
}

// The history is one step deep. With entity 5 shown and 3 as back target, this asks for 3, makes 5
// the forward target and empties the back target; going forward then reverses that.
void CTimeTableCtrlBody::OnNavigateBack() {
    const CScheduleData* data = GetAppDocument();
    if (!data) return;
    const int target = m_nBackTarget;
    m_nForwardTarget = data->m_nCurrentEntity;
    m_nBackTarget = 0;
    RequestEntity(GetPage(), target);
}

// Mirror image of OnNavigateBack: the entity being left becomes the back target and the forward
// target is used up.
void CTimeTableCtrlBody::OnNavigateForward() {
    const CScheduleData* data = GetAppDocument();
    if (!data) return;
    const int target = m_nForwardTarget;
    m_nBackTarget = data->m_nCurrentEntity;
    m_nForwardTarget = 0;
    RequestEntity(GetPage(), target);
}

// Back after next or previous returns to the entity that was left.
void CTimeTableCtrlBody::NavigateToNeighbour(bool next) {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    const auto neighbour = next ? data->GetNextEntity() : data->GetPreviousEntity();
    // The end iterator means there is no neighbour in that direction. Leaving here keeps the back
    // and forward targets as they were.
    if (neighbour == data->m_arrEntities.end()) return;
    m_nBackTarget = data->m_nCurrentEntity;
    m_nForwardTarget = 0;
    RequestEntity(GetPage(), neighbour->m_nId);
}

void CTimeTableCtrlBody::OnNextEntity() { NavigateToNeighbour(true); }
void CTimeTableCtrlBody::OnPreviousEntity() { NavigateToNeighbour(false); }

// Uses the same test as NavigateToNeighbour, so the command is greyed exactly when choosing it
// would do nothing. A missing document disables it too.
void CTimeTableCtrlBody::OnUpdateNextEntity(CCmdUI* cmdUI) {
    CScheduleData* data = GetAppDocument();
    cmdUI->Enable(data && data->GetNextEntity() != data->m_arrEntities.end());
}

void CTimeTableCtrlBody::OnUpdatePreviousEntity(CCmdUI* cmdUI) {
    CScheduleData* data = GetAppDocument();
    cmdUI->Enable(data && data->GetPreviousEntity() != data->m_arrEntities.end());
}

// The message names no lesson. The right-click has already put the lesson under the pointer into
// the selection, through SelectItemForMenu.
void CTimeTableCtrlBody::OnEntryPeople() {
    if (CWnd* page = GetPage()) page->SendNotifyMessage(WM_TT_ENTRY_PEOPLE, 0, 0);
}

void CTimeTableCtrlBody::OnAssociations() {
    if (CWnd* page = GetPage()) page->SendNotifyMessage(WM_TT_ASSOCIATIONS, 0, 0);
}
