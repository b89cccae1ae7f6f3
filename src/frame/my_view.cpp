/*
 * Runs a page whose side panel offers entries to apply to the plan. The panel's m_nMode steers the
 * rest: StartMode sets it, LayoutPanes shows the panel while it is not 0, RefreshPanel opens the
 * same mode again and OnClosePanel clears it. An opening command prepares the panel, tells the
 * main control the mode through kPanelMode, fills the list and lays out the panes last. The free
 * split functions hold the divider arithmetic, which CMyDisplay uses too.
 */
#include "frame/my_view.h"

#include <unordered_set>

#include "controls/app_document.h"
#include "frame/main_frame.h"
#include "frame/recheck_keeping_problems.h"
#include "frame/show_plan_problems.h"
#include "model/entities_as_read.h"
#include "model/entity.h"
#include "model/linked_entities.h"
#include "model/model_host.h"
#include "model/plan_check.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "platform/core/window_styles.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/icon.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_api.h"
#include "resource_ids.h"

namespace {
constexpr COLORREF kViewImagesMask = RGB(255, 0, 255);
// A COLORREF holds red in its lowest byte, then green, then blue, so 0x00FFFF is yellow and not
// cyan.
constexpr COLORREF kLinkedBack = 0x00FFFF;
}  // namespace

// The split is an offset in pixels from the 80 % point. With left 0, width 1000 and split -100, p
// is 800, side is 300 and the divider lies at 698. With split 150, side would be 50, which is
// under 100, so the split becomes 0 and the divider 798.
CPageSplit ComputePageSplit(int left, int width, int split) {
    const int p = static_cast<int>(width * 0.8);
    const int side = width - p - split - left;
    if (side < 100 || side > width / 2) split = 0;
    // Taking off 2 centres the gap on the split, since the side pane starts 4 pixels after the
    // divider: 798 to 802 around 800.
    return CPageSplit{left + split + p - 2, split};
}

void TrackPageSplit(CWnd& page, int x, int lineTop, int& split, int& lastLine) {
    CRect client;
    page.GetClientRect(&client);
    const int p = static_cast<int>(client.Width() * 0.8);
    CClientDC dc(&page);
    // Inverting the same strip twice restores its pixels, so the pass over lastLine takes the old
    // line away and the pass over x draws the new one.
    for (int line : {lastLine < 0 ? split + p : lastLine, x})
        dc.PatBlt(line - 1, client.top + lineTop, 2, client.Height() - lineTop, DSTINVERT);
    lastLine = x;
    // No limits are applied during the drag; EndPageSplit and ComputePageSplit apply them.
    split = x - p;
}

void EndPageSplit(CWnd& page, int x, int& split) {
    CRect client;
    page.GetClientRect(&client);
    const int w = client.Width();
    split = x - static_cast<int>(w * 0.8);
    // The side list gets w - x pixels. At w 1000, x 950 leaves 50 and x 450 leaves 550, so both
    // reset the split, while x 700 leaves 300 and keeps the offset -100.
    if (w - x < 100 || w - x > w / 2) {
        split = 0;
        page.Invalidate();
    }
}

BEGIN_MESSAGE_MAP(CMyView, CFramePage)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_COMMAND(ID_SHOW_PANEL_LIST, &CMyView::OnShowPanelList)
    ON_COMMAND(ID_SHOW_PANEL_ENTITIES, &CMyView::OnShowPanelEntities)
    ON_COMMAND(ID_SHOW_PANEL_ROOMS, &CMyView::OnShowPanelRoomsCommand)
    ON_COMMAND(ID_SHOW_PANEL_EXTRA_LIST, &CMyView::OnShowPanelExtraList)
    ON_UPDATE_COMMAND_UI(ID_SHOW_PANEL_LIST, &CMyView::OnUpdateShowPanelList)
    ON_UPDATE_COMMAND_UI(ID_SHOW_PANEL_ENTITIES, &CMyView::OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_APPLY_PANEL_SELECTION, &CMyView::OnApplyPanelSelection)
    ON_UPDATE_COMMAND_UI(ID_APPLY_PANEL_SELECTION, &CMyView::OnUpdateApplyPanelSelection)
    ON_MESSAGE(kApplySelection, &CMyView::OnApplySelectionMessage)
    ON_COMMAND(ID_SHOW_PROBLEMS, &CMyView::OnShowProblems)
    ON_MESSAGE(CWndPanel::kClosed, &CMyView::OnClosePanel)
END_MESSAGE_MAP()

CMyView::CMyView() = default;
CMyView::~CMyView() = default;

int CMyView::OnCreate(LPCREATESTRUCT cs) {
    if (CFramePage::OnCreate(cs) == -1) return -1;
    // Returning -1 makes the creation of the page fail, as it does when the base class refuses.
    if (!m_wndPanel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kPanelId)) return -1;
    m_wndPanel.SetOwner(this);
    m_wndPanel.m_bShowPinButton = 1;
    // The panel stays hidden until a mode is opened and LayoutPanes shows it.
    m_wndPanel.ShowWindow(SW_HIDE);
    CBitmap strip;
    // A failure here costs only the row images; the page is still created.
    if (m_imlImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 23, 1) && strip.LoadBitmap(IDB_PANEL_IMAGES))
        m_imlImages.Add(&strip, kViewImagesMask);
    m_wndPanel.m_wndList.SetImageList(&m_imlImages, LVSIL_SMALL);
    m_hSplitCursor = AfxGetApp() ? AfxGetApp()->LoadCursor(IDCUR_SPLIT_VERT) : nullptr;
    return 0;
}

void CMyView::OnSize(UINT, int, int) { LayoutPanes(); }

void CMyView::LayoutPanes() {
    CWnd* main = GetMainWnd();
    // Without a main window nothing is moved and m_nSplit keeps its value.
    if (!main || !main->GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    const CPageSplit split = ComputePageSplit(client.left, client.Width(), m_nSplit);
    // Writing the result back makes a reset last. Split 90 is valid at width 1000, where side is
    // 110, but at width 800 side is 70, so the split becomes 0 and stays 0 when the window grows.
    m_nSplit = split.split;
    const int sx = split.divider;
    if (m_wndPanel.m_nMode != 0) {
        main->MoveWindow(client.left, client.top, sx - client.left, client.Height());
        m_wndPanel.MoveWindow(sx + 4, client.top, client.right - (sx + 4), client.Height());
        // The single column fills the panel, replacing the width given to StartMode.
        m_wndPanel.m_wndList.SetColumnWidth(0, client.right - (sx + 4));
        m_wndPanel.ShowWindow(SW_SHOW);
    } else {
        main->MoveWindow(client.left, client.top, client.Width(), client.Height());
        m_wndPanel.ShowWindow(SW_HIDE);
    }
    // The hook runs after the panes have moved, so an override sees their new places.
    OnLayoutDone();
    main->Invalidate(TRUE);
}

// Split dragging ---------------------------------------------------------------------------------

void CMyView::OnLButtonDown(UINT, CPoint point) {
    if (m_bDragging) return;
    if (m_hSplitCursor) ::SetCursor(m_hSplitCursor);
    m_ptDragStart = point;
    m_bDragging = 1;
    // A negative value means that this drag has no last line yet.
    m_nLastLine = -1;
    // The capture keeps moves and the button-up coming to the page when the pointer leaves it.
    SetCapture();
}

void CMyView::OnMouseMove(UINT, CPoint point) {
    if (m_hSplitCursor) ::SetCursor(m_hSplitCursor);
    if (m_bDragging) TrackPageSplit(*this, point.x, 0, m_nSplit, m_nLastLine);
}

void CMyView::OnLButtonUp(UINT, CPoint point) {
    if (!m_bDragging) return;
    m_bDragging = 0;
    // The final offset must be set before LayoutPanes reads it below.
    EndPageSplit(*this, point.x, m_nSplit);
    m_nLastLine = -1;
    // The capture is released only if the page still holds it, as another window may have taken it
    // meanwhile.
    if (GetCapture() == this) ReleaseCapture();
    LayoutPanes();
}

// Panel modes ------------------------------------------------------------------------------------

void CMyView::StartMode(int mode, UINT dragImage, int menuFlags, UINT columnTitle, int width) {
    // The mode must not be 0 by the time the caller reaches LayoutPanes, or the panel would be
    // hidden. Clearing comes before the callers insert groups and rows, so opening a mode again
    // does not add to the old content.
    m_wndPanel.m_nMode = mode;
    m_wndPanel.m_wndList.m_nDragImageId = dragImage;
    m_wndPanel.Clear();
    m_wndPanel.m_wndList.RemoveAllGroups();
    m_wndPanel.m_wndList.m_bDragEnabled = 1;
    m_wndPanel.m_wndList.m_nMenuOptions = menuFlags;
    m_wndPanel.InsertColumn(0, LoadResString(columnTitle), width);
}

void CMyView::OnShowPanelList() {
    StartMode(1, 193, 0, IDS_PANEL_ACTIVITIES, 105);
    if (CWnd* main = GetMainWnd()) main->SendMessage(kPanelMode, 1, 0);
    FillPanelList();
    LayoutPanes();
}

void CMyView::OnShowPanelEntities() {
    CScheduleData* data = GetAppDocument();
    StartMode(2, 292, 5, IDS_PANEL_PEOPLE, 195);
    m_wndPanel.m_wndList.EnableGroupView(TRUE);
    const UINT groups[] = {IDS_CONTACTS_CLASSES, IDS_CONTACTS_STAFF, IDS_CONTACTS_ASSISTANTS, IDS_CONTACTS_EQUIPMENT};
    // Group ids are the array positions plus 1, and the choice of group below relies on this
    // order: staff, at position 1, is group 2.
    for (int g = 0; g < 4; ++g) m_wndPanel.InsertGroup(LoadResString(groups[g]), g + 1);
    if (CWnd* main = GetMainWnd()) main->SendMessage(kPanelMode, 2, 0);
    // Without a document the panel still opens, with its groups but no rows.
    if (data) {
        // The linked ids are gathered once before the loop, so each entity costs a single lookup.
        // The index is a temporary that lives only for this statement.
        const std::unordered_set<int> linkedToCurrent = LinkedEntities(*data, CPlanIndex(*data), data->m_nCurrentEntity);
        for (const CEntity& entity : EntitiesAsRead(*data)) {
            // Rooms have a mode of their own, and the current entity is not offered to itself.
            if (entity.m_bUnavailable || entity.m_nType == kEntityRoom || entity.m_nId == data->m_nCurrentEntity) continue;
            if (entity.m_nType == kEntityEquipment && !m_bIncludeType5) continue;
            // Group 1 takes every type that is not staff, assistant or equipment.
            const int group = IsStaffEntityType(entity.m_nType) ? 2 : entity.m_nType == kEntityAssistant ? 3 : entity.m_nType == kEntityEquipment ? 4 : 1;
            const bool linked = linkedToCurrent.count(entity.m_nId) != 0;
            m_wndPanel.AddItem(6 + entity.m_nType, entity.m_strName, CString(), linked ? kLinkedBack : GetSysColor(COLOR_WINDOW),
                               linked ? 5 : 1, group, entity.m_nId);
        }
    }
    m_wndPanel.Fill();
    LayoutPanes();
}

void CMyView::OnShowPanelRooms() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    bool anyRoom = false;
    for (const CEntity& entity : data->m_arrEntities) anyRoom = anyRoom || entity.m_nType == kEntityRoom;
    // Leaving before StartMode keeps the panel as it was. Unavailable rooms count here although
    // the loop below skips them, so the list can open empty.
    if (!anyRoom) return;
    StartMode(3, 293, 5, IDS_PANEL_ROOMS, 195);
    m_wndPanel.m_wndList.EnableGroupView(TRUE);
    m_wndPanel.InsertGroup(LoadResString(IDS_PANEL_ROOMS_OTHER), 1);
    m_wndPanel.InsertGroup(LoadResString(IDS_PANEL_ROOMS_DEFAULT), 2);
    if (CWnd* main = GetMainWnd()) main->SendMessage(kPanelMode, 3, 0);
    const std::unordered_set<int> linkedToCurrent = LinkedEntities(*data, CPlanIndex(*data), data->m_nCurrentEntity);
    std::unordered_set<int> defaultRooms;
    // A room belongs to group 2 as soon as one entity names it as its default place; the set
    // absorbs repeated places.
    for (const CEntity& entity : data->m_arrEntities) defaultRooms.insert(entity.m_nDefaultPlace);
    for (const CEntity& room : EntitiesAsRead(*data)) {
        if (room.m_nType != kEntityRoom || room.m_bUnavailable) continue;
        const bool isDefault = defaultRooms.count(room.m_nId) != 0;
        const bool linked = linkedToCurrent.count(room.m_nId) != 0;
        m_wndPanel.AddItem(6 + room.m_nType, room.m_strName, CString(), linked ? kLinkedBack : GetSysColor(COLOR_WINDOW),
                           linked ? 5 : 1, isDefault ? 2 : 1, room.m_nId);
    }
    m_wndPanel.Fill();
    LayoutPanes();
}

void CMyView::OnShowPanelRoomsCommand() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    // The question is asked here and not in OnShowPanelRooms, which RefreshPanel also calls.
    if (!data->HasRooms()) {
        data->Answerer().Ask(LoadResString(IDS_TT_NO_ROOMS), LoadResString(IDS_ERROR_CAPTION), MessageButtons::Ok,
                             MessageIcon::Warning);
        return;
    }
    OnShowPanelRooms();
}

void CMyView::OnUpdateShowPanelList(CCmdUI* cmdUI) {
    const CScheduleData* data = GetAppDocument();
    cmdUI->Enable(data && data->FindCurrentEntity() != data->m_arrEntities.end());
}

void CMyView::OnUpdateApplyPanelSelection(CCmdUI* cmdUI) {
    const CScheduleData* data = GetAppDocument();
    cmdUI->Enable(data && !data->m_arrEntities.empty() && m_wndPanel.IsWindowVisible() &&
                  m_wndPanel.m_wndList.GetSelectedCount() > 0);
}

void CMyView::OnShowPanelExtraList() {
    StartMode(4, 193, 0, IDS_PANEL_GROUPS, 105);
    if (CWnd* main = GetMainWnd()) main->SendMessage(kPanelMode, 4, 0);
    FillPanelExtraList();
    LayoutPanes();
}

void CMyView::RefreshPanel() {
    CWaitCursor wait;
    // The pin is saved and restored around the reopening, so a refresh leaves the user's choice as
    // it was.
    const int pinned = m_wndPanel.m_bPinned;
    switch (m_wndPanel.m_nMode) {
    case 1: OnShowPanelList(); break;
    case 2: OnShowPanelEntities(); break;
    case 3: OnShowPanelRooms(); break;
    case 4: OnShowPanelExtraList(); break;
    default: break;
    }
    m_wndPanel.m_bPinned = pinned;
    // This covers the paths that have not laid out the panes: a closed panel, and the rooms mode
    // when it returns early.
    LayoutPanes();
}

void CMyView::ForgetDocument() {
    m_wndPanel.SetCurrentEntry(0);
    // Closing clears the mode, while a pinned panel keeps its mode, which RefreshPanel needs to
    // fill it again.
    if (!m_wndPanel.m_bPinned) OnClosePanel(0, 0);
    m_wndPanel.m_arrItems.clear();
    m_wndPanel.m_wndList.m_itemColors.clear();
    // The window test lets this run when the list control has no window.
    if (m_wndPanel.m_wndList.GetSafeHwnd()) m_wndPanel.m_wndList.DeleteAllItems();
}

LRESULT CMyView::OnClosePanel(WPARAM, LPARAM) {
    // The main control hears of mode 0 before the panel's own state is cleared.
    if (CWnd* main = GetMainWnd()) main->SendMessage(kPanelMode, 0, 0);
    m_wndPanel.m_bPinned = 0;
    m_wndPanel.m_wndList.m_bDragEnabled = 0;
    m_wndPanel.m_nMode = 0;
    LayoutPanes();
    return 0;
}

// Applying the panel's choice ------------------------------------------------------------------

void CMyView::OnApplyPanelSelection() {
    CScheduleData* data = GetAppDocument();
    // These tests repeat those of OnUpdateApplyPanelSelection because kApplySelection gets here
    // without passing the command's enabled state.
    if (!data || data->m_arrEntities.empty() || !m_wndPanel.IsWindowVisible() ||
        m_wndPanel.m_wndList.GetSelectedCount() == 0)
        return;
    // Ids and mode are taken once, so the check, the confirmation and the apply all work on the
    // same choice even if the panel changes in between.
    const std::vector<int> ids = m_wndPanel.GetSelectedIds();
    const int mode = m_wndPanel.m_nMode;
    // A refused or cancelled apply changes nothing and keeps the user's previous undo level.
    if (!CanApplyPanelSelection(mode, ids)) {
        data->PublishProblems();
        return;
    }
    if (!ConfirmPanelSelection(mode)) return;
    // The snapshot must come directly before the change, so that undo returns to the plan as it
    // was before the apply.
    data->SaveUndo();
    ApplyPanelSelection(mode, ids);
    // The choices refused stay listed through the check, whatever the Filter setting is.
    RecheckKeepingProblems(*data);
}

LRESULT CMyView::OnApplySelectionMessage(WPARAM, LPARAM) {
    OnApplyPanelSelection();
    return 0;
}

void CMyView::OnShowProblems() {
    if (CScheduleData* data = GetAppDocument()) ShowPlanProblems(*data);
}

void CMyView::SayWhenTheListIsEmpty(UINT text) {
    CScheduleData* data = GetAppDocument();
    // Nothing is said without a document, before the list has a window, or when it holds rows.
    if (!data || !m_wndPanel.m_wndList.GetSafeHwnd() || m_wndPanel.m_wndList.GetItemCount() > 0) return;
    data->Answerer().Ask(LoadResString(text), LoadResString(IDS_APP_CAPTION), MessageButtons::Ok, MessageIcon::Information);
}
