// The timetable page's side panel: the lists that follow the grid's selection (activities that
// fit the selected time, people and rooms that may join the selected lessons, the people of the
// current lesson, the activity groups with their time accounts) and applying the panel's choice.
#include "controls/app_document.h"
#include "model/plan_check.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"
#include "timetable/time_table_messages.h"
#include "timetable/timetable_panel_apply.h"
#include "timetable/timetable_panel_lists.h"
#include "timetable/wnd_time_table.h"

// Shows lists in the side panel for the grid's selection and carries the panel's choice back to
// the document. The Fill methods get a finished CPanelList from a List function, start the mode
// through ShowPageMode where one is needed, and end in ShowPanelList. The OnShow handlers answer
// commands and tell the user when a list can't be shown, while RefreshPanelMode refills a mode
// that is already open. ConfirmPanelSelection has to run before ApplyPanelSelection, which reads
// the answer it leaves in m_panelPlacing.
void CWndTimeTable::ShowPanelList(const CPanelList& list) {
    CWndPanel& panel = GetPanel();
    panel.m_wndList.EnableGroupView(TRUE);
    for (const CPanelListGroup& group : list.m_arrGroups) panel.InsertGroup(LoadResString(group.m_nTitle), group.m_nId);
    // Appends without clearing, so rows already in the array stay; FillPanelExtraList empties it
    // beforehand.
    for (const CPanelItem& item : list.m_arrItems) panel.m_arrItems.push_back(item);
    panel.Fill();
}

// Opens a mode of the page's own: the base's start with the list's column, menu flags and drag
// image, then the list.
void CWndTimeTable::ShowPageMode(int mode, UINT dragImage, const CPanelList& list) {
    // Negative menu flags in the list are passed on as 0. The list itself was built before this
    // call, so it reflects the selection as it stood before the mode started.
    StartMode(mode, dragImage, list.m_nMenuFlags < 0 ? 0 : list.m_nMenuFlags, list.m_nColumnTitle, list.m_nColumnWidth);
    // SendMessage returns only after the grid has handled the mode change, so that is done before
    // the list is filled.
    m_wndTimeTable.SendMessage(kPanelMode, static_cast<WPARAM>(mode), 0);
    ShowPanelList(list);
    LayoutPanes();
}

void CWndTimeTable::FillPanelList() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    GetPanel().m_wndList.RemoveAllGroups();
    ShowPanelList(ListEntityActivities(*data));
}

// Follows the active pane's entity, whereas the lists of modes 1 to 3 are built from pane 0.
void CWndTimeTable::FillPanelExtraList() {
    CScheduleData* data = GetAppDocument();
    const CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    if (!data || !pane) return;
    GetPanel().m_arrItems.clear();
    GetPanel().m_wndList.RemoveAllGroups();
    ShowPanelList(ListGroupTimes(*data, pane->m_nEntity));
}

// With no document or no selection there is no time to fit activities into, so the command for the
// plain list takes over.
void CWndTimeTable::FillPlaceableActivities() {
    CScheduleData* data = GetAppDocument();
    if (!data || !HasSelection()) {
        OnShowPanelList();
        return;
    }
    ShowPageMode(1, 193, ListPlaceableActivities(*data, m_wndTimeTable.GetPane(0)));
}

void CWndTimeTable::FillJoinableEntities() {
    CScheduleData* data = GetAppDocument();
    if (!data || !HasSelection()) {
        OnShowPanelEntities();
        return;
    }
    ShowPageMode(2, 292, ListJoinableEntities(*data, m_wndTimeTable.GetPane(0)));
}

void CWndTimeTable::FillFreeRooms() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    if (!HasSelection()) {
        OnShowPanelRooms();
        return;
    }
    // OnShowFreeRooms makes the same check before calling; this one also covers the refill from
    // RefreshPanelMode, which comes here directly.
    if (!data->HasRooms()) {
        data->Answerer().Ask(LoadResString(IDS_TT_NO_ROOMS), LoadResString(IDS_ERROR_CAPTION), MessageButtons::Ok,
                             MessageIcon::Warning);
        return;
    }
    ShowPageMode(3, 293, ListFreeRooms(*data, m_wndTimeTable.GetPane(0)));
}

// Does not go through ShowPageMode: the menu flags are fixed at 0, the grid gets no kPanelMode
// message and dragging from the list is switched off.
void CWndTimeTable::RebuildList() {
    CScheduleData* data = GetAppDocument();
    CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    if (!data || !pane) return;
    // Done before the current item is read for the list.
    pane->RebuildSelectionCopies();
    const CPanelList list = ListEntryPeople(*data, pane->GetCurrentItem());
    StartMode(5, 292, 0, list.m_nColumnTitle, list.m_nColumnWidth);
    GetPanel().m_wndList.m_bDragEnabled = 0;
    // Set before ShowPanelList, whose last step fills the panel.
    GetPanel().SetCurrentEntry(list.m_nCurrentEntry);
    ShowPanelList(list);
    LayoutPanes();
}

// A request for a mode other than the open one is ignored, so a refresh doesn't bring up a list
// the user isn't looking at. Modes 1 to 3 can still drop back to their plain lists here if the
// selection has gone.
void CWndTimeTable::RefreshPanelMode(int mode) {
    if (GetPanel().m_nMode != mode) return;
    switch (mode) {
    case 1: FillPlaceableActivities(); break;
    case 2: FillJoinableEntities(); break;
    case 3: FillFreeRooms(); break;
    case 4: OnShowPanelExtraList(); break;
    case 5: RebuildList(); break;
    default: break;
    }
}

void CWndTimeTable::OnShowPlaceableActivities() {
    // Only selected time ranges in pane 0 can be matched with activities; selected items lead to
    // the plain list instead.
    if (m_wndTimeTable.GetPane(0).m_nSelectionMode != CTimeTableCtrlView::kSelectRanges)
        OnShowPanelList();
    else
        FillPlaceableActivities();
    SayWhenTheListIsEmpty(IDS_NOTHING_FITS_ACTIVITIES);
}

void CWndTimeTable::OnShowJoinableEntities() {
    FillJoinableEntities();
    SayWhenTheListIsEmpty(IDS_NOTHING_FITS_PEOPLE);
}

void CWndTimeTable::OnShowFreeRooms() {
    // Without rooms the list would stay shut without a word, with a selection or without.
    CScheduleData* data = GetAppDocument();
    if (data && !data->HasRooms()) {
        data->Answerer().Ask(LoadResString(IDS_TT_NO_ROOMS), LoadResString(IDS_ERROR_CAPTION), MessageButtons::Ok,
                             MessageIcon::Warning);
        return;
    }
    FillFreeRooms();
}

void CWndTimeTable::OnShowEntryPeople() {
    CScheduleData* data = GetAppDocument();
    const CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    if (!data) return;
    // The people listed belong to a current lesson, so items must be selected. The wording of the
    // message depends on whether the grid is split.
    if (!pane || pane->m_nSelectionMode != CTimeTableCtrlView::kSelectItems) {
        const UINT text = m_wndTimeTable.IsSplit() ? IDS_TT_PEOPLE_NEED_ITEM_SPLIT : IDS_TT_PEOPLE_NEED_ITEM;
        data->Answerer().Ask(LoadResString(text), LoadResString(IDS_ERROR_CAPTION), MessageButtons::Ok,
                             MessageIcon::Warning);
        return;
    }
    RebuildList();
}

LRESULT CWndTimeTable::OnEntryPeopleRequest(WPARAM, LPARAM) {
    OnShowEntryPeople();
    return 0;
}

LRESULT CWndTimeTable::OnClosePanelRequest(WPARAM, LPARAM) {
    ClosePanelUnlessPinned();
    return 0;
}

void CWndTimeTable::OnUpdateShowPanelMode(CCmdUI* cmdUI) { cmdUI->Enable(GetAppDocument() != nullptr); }

// Applying the panel's choice ----------------------------------------------------------------------

BOOL CWndTimeTable::CanApplyPanelSelection(int mode, const std::vector<int>& ids) {
    CScheduleData* data = GetAppDocument();
    // The leading :: picks the free function; the bare name would find this member. A missing
    // document gives FALSE.
    return data && ::CanApplyPanelSelection(*data, m_wndTimeTable.GetPane(0), mode, ids);
}

BOOL CWndTimeTable::ConfirmPanelSelection(int mode) {
    CScheduleData* data = GetAppDocument();
    if (!data) return FALSE;
    // The answer is stored even when it is Cancel; the return value is what tells the caller to
    // stop.
    m_panelPlacing = AskPanelSelectionPlacing(*data, mode);
    return m_panelPlacing != MessageAnswer::Cancel;
}

void CWndTimeTable::ApplyPanelSelection(int mode, const std::vector<int>& ids) {
    if (CScheduleData* data = GetAppDocument())
        ::ApplyPanelSelection(*data, m_wndTimeTable.GetPane(0), mode, ids, m_panelPlacing);
}

// A drop acts on the active pane, unlike ApplyPanelSelection, which works on pane 0. The id comes
// from the drag recorded in the pane's body.
void CWndTimeTable::ApplyDroppedEntity() {
    CScheduleData* data = GetAppDocument();
    CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    if (!data || !pane) return;
    ::ApplyDroppedEntity(*data, *pane, pane->GetBody().m_nDraggedId);
}
