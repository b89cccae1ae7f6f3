/*
 * Fills the magnet board's rows, day columns and magnets from the document and keeps the entity
 * board beside it in step. Frame updates enter through Update or RefreshContent; a hidden page
 * mostly just marks itself dirty and is rebuilt when shown. A full build goes in a fixed order:
 * rows, days, Refresh for magnets, absences and layout, then the current row, which clearing the
 * rows has forgotten. m_source keeps what the last content refresh built, so the next one can
 * limit itself to the affected rows. Messages from the control carry no data here: their handlers
 * read the control's state.
 */
#include "planner/wnd_magnet.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/app_document.h"
#include "frame/main_frame.h"
#include "frame/page_report_request.h"
#include "frame/show_plan_problems.h"
#include "model/entities_as_read.h"
#include "model/model_host.h"
#include "model/page_content.h"
#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "planner/magnet_build.h"
#include "planner/magnet_messages.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/menu_cmd_ui.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/win_app.h"
#include "resource_ids.h"

namespace {

// The page's edit commands share the ids of the contacts page's add, edit and delete buttons.
constexpr UINT kNewActivity = ID_CONTACTS_ADD, kEditActivity = ID_CONTACTS_EDIT, kDeleteMagnets = ID_CONTACTS_DELETE;

// The educator is added in brackets only when there is one, so a class without one does not show
// an empty pair.
CString RowCaption(const CEntity& entity) {
    if (entity.m_strEducator.IsEmpty()) return entity.m_strName;
    CString caption;
    caption.Format(L"%s (%s)", entity.m_strName.GetString(), entity.m_strEducator.GetString());
    return caption;
}

}  // namespace

namespace {
// One set serves every page. As a local static it is built on first use, so the dialogs can be
// installed before any page exists; until then the functions are empty and callers must test them
// before calling.
CMagnetPageDialogs& Dialogs() {
    static CMagnetPageDialogs dialogs;
    return dialogs;
}
}  // namespace

void CWndMagnet::SetDialogs(CMagnetPageDialogs dialogs) { Dialogs() = std::move(dialogs); }
const CMagnetPageDialogs& CWndMagnet::GetDialogs() { return Dialogs(); }

BEGIN_MESSAGE_MAP(CWndMagnet, CMyDisplay)
    ON_WM_CREATE()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(CWndBoard::kChecksChanged, &CWndMagnet::OnBoardChecksChanged)
    ON_MESSAGE(WM_MB_MAGNETS_EDITED, &CWndMagnet::OnMagnetsEdited)
    ON_MESSAGE(WM_MB_ACTIVITY_DROPPED, &CWndMagnet::OnActivityDropped)
    ON_MESSAGE(WM_MB_GROUP_DROPPED, &CWndMagnet::OnGroupDropped)
    ON_MESSAGE(WM_MB_ROW_CHANGED, &CWndMagnet::OnCurrentRowChanged)
    ON_COMMAND(kNewActivity, &CWndMagnet::OnNewActivity)
    ON_COMMAND(kEditActivity, &CWndMagnet::OnEditActivity)
    ON_COMMAND(kDeleteMagnets, &CWndMagnet::OnDeleteMagnets)
    ON_UPDATE_COMMAND_UI(kNewActivity, &CWndMagnet::OnUpdateHasRow)
    ON_UPDATE_COMMAND_UI(kEditActivity, &CWndMagnet::OnUpdateEditActivity)
    ON_UPDATE_COMMAND_UI(kDeleteMagnets, &CWndMagnet::OnUpdateDeleteMagnets)
    ON_COMMAND(ID_SHOW_PANEL_LIST, &CWndMagnet::OnShowRowBoard)
    ON_UPDATE_COMMAND_UI(ID_SHOW_PANEL_LIST, &CWndMagnet::OnUpdateHasRow)
    ON_COMMAND(ID_MAGNET_SHOW_SELECTION_BOARD, &CWndMagnet::OnShowSelectionBoard)
    ON_COMMAND(ID_MAGNET_PAGE_REPORT, &CWndMagnet::OnPageReport)
    ON_COMMAND(ID_MAGNET_ROWS_REPORT, &CWndMagnet::OnRowsReport)
    ON_UPDATE_COMMAND_UI(ID_MAGNET_ROWS_REPORT, &CWndMagnet::OnUpdateRowsReport)
    ON_COMMAND(ID_SHOW_PROBLEMS, &CWndMagnet::OnProblemsReport)
    ON_COMMAND(ID_MAGNET_TOGGLE_MARKS, &CWndMagnet::OnToggleMarks)
    ON_UPDATE_COMMAND_UI(ID_MAGNET_TOGGLE_MARKS, &CWndMagnet::OnUpdateToggleMarks)
    ON_COMMAND(ID_MAGNET_TOGGLE_SPLIT, &CWndMagnet::OnToggleSplit)
    ON_COMMAND(ID_MAGNET_ZOOM_IN, &CWndMagnet::OnZoomIn)
    ON_COMMAND(ID_MAGNET_ZOOM_OUT, &CWndMagnet::OnZoomOut)
    ON_COMMAND(ID_MAGNET_ZOOM_FIT, &CWndMagnet::OnZoomFit)
    ON_UPDATE_COMMAND_UI(ID_MAGNET_ZOOM_FIT, &CWndMagnet::OnUpdateZoomFit)
END_MESSAGE_MAP()

CWndMagnet::CWndMagnet() = default;

// The body runs before the members are destroyed, so the control's window goes while the page that
// is its parent is still whole.
CWndMagnet::~CWndMagnet() { m_ctrl.DestroyWindow(); }

int CWndMagnet::OnCreate(LPCREATESTRUCT cs) {
    if (CMyDisplay::OnCreate(cs) == -1) return -1;
    // The control starts with an empty rectangle and gets its size from a later layout. Returning
    // -1 makes the creation of the page's window fail.
    if (!m_ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kControlId)) return -1;
    GetBoard().m_dropTarget = &m_ctrl;
    GetBoard().m_pinned = 0;
    UpdateBoard();
    GetBoard().m_mode = 0;
    return 0;
}

// Without a document the dirty flag stays set, so the next show tries again.
void CWndMagnet::OnShowWindow(BOOL show, UINT status) {
    CMyDisplay::OnShowWindow(show, status);
    const CScheduleData* data = GetAppDocument();
    // An empty document is shown too: the board must not keep the rows of the one before.
    if (data && m_bDirty) {
        // WM_SHOWWINDOW arrives before the window turns visible, so the kind must be one that
        // Update accepts on a hidden page. With another kind Update would only mark the page dirty
        // and the next line would clear that mark with nothing built.
        Update(kUpdateNewDocument);
        m_bDirty = 0;
    }
}

// Update and refresh ---------------------------------------------------------------------------------

void CWndMagnet::Update(int kind) {
    // Two kinds get through on a hidden page; the rest are put off, and however many arrive, one
    // rebuild on the next show covers them.
    if (!IsWindowVisible() && kind != kUpdateShowContacts && kind != kUpdateNewDocument) {
        m_bDirty = 1;
        return;
    }
    m_bDirty = 0;
    // Read before the rows are cleared, since a rebuild forgets it.
    const int current = m_ctrl.GetCurrentRowId();
    const bool rebuilt = kind == kUpdateRecords || kind == kUpdateNewDocument;
    // Kinds without a branch here keep the rows and days as they are and only have their magnets
    // built again by Refresh.
    if (kind == kUpdateMaximized) {
        m_ctrl.ScrollToTop();
    } else if (kind == kUpdateCurrentEntity) {
        UpdateBoard();
    } else if (rebuilt) {
        RebuildRowsAndDays();
    }
    Refresh();
    // The current row comes back before the entity board is refilled, because FillBoard lists
    // nothing without one.
    RestoreCurrentRow(current);
    // An open board lists the rows and days as they now are.
    if (rebuilt) RefillBoard();
}

void CWndMagnet::RestoreCurrentRow(int entityId) {
    // A rebuild forgets the current row; the user keeps working in the row they were in. The
    // rebuilt board repaints the row with its next paint.
    if (entityId != 0 && m_ctrl.GetCurrentRowId() != entityId && m_ctrl.FindRow(entityId) != CMagnetCtrl::kNone)
        m_ctrl.SelectRow(entityId, false);
}

// Tries the cheap way first, building only the affected rows. If that is refused, rows and days
// are taken from the content and everything is built anew.
void CWndMagnet::RefreshContent(const CPageContent& content) {
    if (!IsWindowVisible()) {
        m_bDirty = 1;
        return;
    }
    m_bDirty = 0;
    const CScheduleData* data = GetAppDocument();
    if (!data) return;
    const int current = m_ctrl.GetCurrentRowId();
    if (!RefreshChangedRows(*data, content)) {
        // The rows and days the plan check worked out.
        m_ctrl.Clear();
        for (const CPageMagnetRow& row : content.m_arrMagnetRows) {
            m_ctrl.AddRow(row.m_nEntity, row.m_strCaption, row.m_nType);
            const auto entity = data->FindEntity(row.m_nEntity);
            // A row whose entity is not in the document stays on the board with the zero working
            // hours it was created with.
            if (entity != data->m_arrEntities.end()) m_ctrl.SetRowSchedule(row.m_nEntity, *entity);
        }
        m_ctrl.ClearDayColumns();
        // The position in the list serves as the plan day's index, so the content must hold the
        // days in plan order, starting with day 0.
        for (std::size_t i = 0; i < content.m_arrMagnetDays.size(); ++i)
            m_ctrl.AddDay(content.m_arrMagnetDays[i].m_strCaption, content.m_arrMagnetDays[i].m_dtDate, static_cast<int>(i));
        Refresh();
        // Must follow Refresh, which makes the source forget what it held. Without entries nothing
        // is taken, so the source stays as Refresh left it.
        if (!data->m_arrEntries.empty()) m_source.Take(*data, m_bMarks != 0, content);
        RestoreCurrentRow(current);
        // An open board lists the rows and days as they now are.
        RefillBoard();
        return;
    }
    RestoreCurrentRow(current);
}

// Copies the affected rows, builds and lays out their magnets in place, then repaints those whose
// looks differ from the copy. The row pointers go into the control's own rows, so no row may be
// added or removed before the last use of them.
bool CWndMagnet::RefreshChangedRows(const CScheduleData& data, const CPageContent& content) {
    std::vector<int> ids;
    // Nothing has been touched yet at this point, so the caller can still do a full build.
    if (!m_source.FindRowsToBuild(data, m_bMarks != 0, content, m_ctrl.GetRows(), ids)) return false;
    // A rebuild forgets the current row's selection and swap marks: that row is built again too.
    const int current = m_ctrl.GetCurrentRowId();
    // FindRow guards against a current row that is not on the board, for which GetRow would have
    // no row to give; the search keeps an id from being listed twice.
    if (m_ctrl.FindRow(current) != CMagnetCtrl::kNone && std::find(ids.begin(), ids.end(), current) == ids.end())
        ids.push_back(current);
    std::vector<CMagnetRow*> rows;
    std::vector<CMagnetRow> before;
    for (const int id : ids) {
        rows.push_back(m_ctrl.GetRow(id));
        before.push_back(*rows.back());
    }
    BuildMagnetsOf(data, rows, m_bMarks != 0);
    std::vector<int> changed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Layout comes before the comparison because LooksLike compares rectangles, which fresh
        // magnets get only here.
        m_ctrl.LayoutMagnets(*rows[i]);
        if (!rows[i]->LooksLike(before[i])) changed.push_back(rows[i]->m_nEntityId);
    }
    m_ctrl.ResetDragState();
    m_ctrl.InvalidateRows(changed);
    // Taken last, so that the next call compares with the state now on the board.
    m_source.Take(data, m_bMarks != 0, content);
    return true;
}

// Shows every class and every plan day, so a choice made in the check lists of the selection board
// does not outlast it.
void CWndMagnet::RebuildRowsAndDays() {
    const CScheduleData* data = GetAppDocument();
    if (!data) return;
    m_ctrl.Clear();
    for (const CEntity& entity : data->m_arrEntities) {
        if (entity.m_nType != kEntityClass) continue;
        m_ctrl.AddRow(entity.m_nId, RowCaption(entity), entity.m_nType);
        m_ctrl.SetRowSchedule(entity.m_nId, entity);
    }
    m_ctrl.ClearDayColumns();
    for (int i = 0; i < data->m_nDays; ++i) m_ctrl.AddDay(data->FormatDayTitle(i), data->GetDayDate(i), i);
}

// Builds the magnets and absences of the rows already there; which rows and days are shown is not
// changed. The layout comes last, as it needs the finished lists.
void CWndMagnet::Refresh() {
    // This build does not go through a page content, so the source must not offer its older state
    // as a base for a partial refresh.
    m_source.Forget();
    const CScheduleData* data = GetAppDocument();
    if (!data) return;
    CWaitCursor wait;
    BuildMagnets(*data, m_ctrl.GetRows(), m_bMarks != 0);
    BuildAbsenceBlocks(*data, m_ctrl.GetRows());
    m_ctrl.SortAndLayout();
}

// The entity board ---------------------------------------------------------------------------------------

void CWndMagnet::ResetBoard(int checkBoxes) {
    CWndBoard& board = GetBoard();
    board.m_groups.clear();
    board.m_items.clear();
    board.m_pinned = 0;
    board.m_checkBoxes = checkBoxes;
}

// Lists what can be dragged for the current row: groups in board group 0, single activities in
// board group 1, matching the order of the two AddGroup calls.
void CWndMagnet::FillBoard() {
    ResetBoard(0);
    CWndBoard& board = GetBoard();
    const CScheduleData* data = GetAppDocument();
    const CMagnetRow* row = m_ctrl.GetCurrentRow();
    if (!data) return;
    // Without a current row the board lists nothing rather than another row's activities.
    if (!row) {
        board.Populate(LoadResString(IDS_MAGNET_BOARD_ACTIVITIES));
        return;
    }
    board.AddGroup(LoadResString(IDS_STATS_GROUPED));
    board.AddGroup(LoadResString(IDS_STATS_UNGROUPED));
    for (const CActivityGroup& group : data->m_arrGroups)
        if (group.HasEntity(*data, row->m_nEntityId)) board.AddItem(0, 5, group.m_strName, group.m_nId, 0);
    const auto entity = data->FindEntity(row->m_nEntityId);
    for (const CActivity& activity : data->m_arrActivities) {
        // Members of a group are covered by the group's own item. If the row's entity has left the
        // document, no single activity is listed.
        if (activity.m_nGroup != 0 || entity == data->m_arrEntities.end() || !activity.HasEntity(*entity)) continue;
        CString text = activity.GetDisplayName();
        if (!data->IsActivityComplete(activity.m_nId))
            text.Format(L"%s %s", activity.GetDisplayName().GetString(), data->FormatActivityTime(activity.m_nId).GetString());
        board.AddItem(1, 2, text, activity.m_nId, 0);
    }
    board.Populate(LoadResString(IDS_MAGNET_BOARD_ACTIVITIES));
}

// The ticks start from what the board shows now. The order of the groups matters:
// OnBoardChecksChanged reads classes from group 0 and days from group 1.
void CWndMagnet::FillBoardByKind() {
    ResetBoard(1);
    CWndBoard& board = GetBoard();
    const CScheduleData* data = GetAppDocument();
    if (!data) return;
    board.AddGroup(LoadResString(IDS_GROUP_CLASSES));
    board.AddGroup(LoadResString(IDS_MAGNET_BOARD_DAYS));
    for (const CEntity& entity : EntitiesAsRead(*data))
        if (entity.m_nType == kEntityClass)
            board.AddItem(0, entity.m_nType + 6, entity.m_strName, entity.m_nId, m_ctrl.FindRow(entity.m_nId) != CMagnetCtrl::kNone);
    for (int i = 0; i < data->m_nDays; ++i) {
        const COleDateTime date = data->GetDayDate(i);
        // The day index travels in the item id: day 3 becomes 9003, which OnBoardChecksChanged
        // turns back into 3. The tick is read from the first pane alone.
        board.AddItem(1, 2, data->FormatDayTitle(i), kDayItemBase + i, m_ctrl.GetPane(0).GetTitle().HasDay(date));
    }
    SortDayColumns();
    board.Populate(LoadResString(IDS_MAGNET_BOARD_SHOWN));
}

void CWndMagnet::SortDayColumns() {
    // A pane may have no window, in which case it is passed over.
    for (int pane = 0; pane < 2; ++pane)
        if (m_ctrl.GetPane(pane).GetSafeHwnd()) m_ctrl.GetPane(pane).SortDayColumns();
}

// Replaces the board's rows and columns with the ticked ones, then has Refresh fill them, since
// new rows come without magnets.
LRESULT CWndMagnet::OnBoardChecksChanged(WPARAM, LPARAM) {
    const CScheduleData* data = GetAppDocument();
    if (!data) return 0;
    std::vector<int> rows, days;
    GetBoard().GetCheckedIds(0, rows);
    m_ctrl.Clear();
    for (const int id : rows) {
        const auto entity = data->FindEntity(id);
        // An id the document no longer knows gives no row.
        if (id == 0 || entity == data->m_arrEntities.end()) continue;
        m_ctrl.AddRow(id, entity->m_strName, entity->m_nType);
        m_ctrl.SetRowSchedule(id, *entity);
    }
    GetBoard().GetCheckedIds(1, days);
    m_ctrl.ClearDayColumns();
    for (const int id : days) {
        const int index = id - kDayItemBase;
        m_ctrl.AddDay(data->FormatDayTitle(index), data->GetDayDate(index), index);
    }
    SortDayColumns();
    Refresh();
    return 0;
}

// Without a current row on the board there are no activities to offer, so the entity board falls
// back to mode 0.
void CWndMagnet::OnShowRowBoard() {
    if (m_ctrl.FindRow(m_ctrl.GetCurrentRowId()) == CMagnetCtrl::kNone) {
        UpdateBoard();
        GetBoard().m_mode = 0;
        LayoutPanes();
        return;
    }
    GetBoard().m_mode = 1;
    GetBoard().m_dragEnabled = 1;
    FillBoard();
    LayoutPanes();
}

// Dragging is switched off because these items are there to be ticked; OnShowRowBoard switches it
// on again.
void CWndMagnet::OnShowSelectionBoard() {
    GetBoard().m_mode = 3;
    GetBoard().m_dragEnabled = 0;
    FillBoardByKind();
    LayoutPanes();
}

// Only mode 1 depends on the current row; in the other modes the entity board is left alone.
LRESULT CWndMagnet::OnCurrentRowChanged(WPARAM, LPARAM) {
    if (IsWindowVisible() && GetBoard().m_mode == 1) OnShowRowBoard();
    return 0;
}

// Reports, marks, split and zoom -------------------------------------------------------------------------

void CWndMagnet::OnPageReport() {
    CScheduleData* data = GetAppDocument();
    if (data) RequestPageReport(*data, 3);
}

// The type is read from the document and not from the row, so a row whose entity has been deleted
// is left out.
std::vector<int> CWndMagnet::ClassRowIds(const CScheduleData& data) const {
    std::vector<int> ids;
    for (const CMagnetRow& row : m_ctrl.GetRows()) {
        const auto entity = data.FindEntity(row.m_nEntityId);
        if (entity != data.m_arrEntities.end() && entity->m_nType == kEntityClass) ids.push_back(row.m_nEntityId);
    }
    return ids;
}

void CWndMagnet::OnUpdateRowsReport(CCmdUI* cmdUI) {
    const CScheduleData* data = GetAppDocument();
    cmdUI->Enable(data && !ClassRowIds(*data).empty());
}

void CWndMagnet::OnRowsReport() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    // The stored ids are dropped even when no class row is left, in which case no report is
    // requested.
    data->m_arrReportIds.clear();
    const std::vector<int> ids = ClassRowIds(*data);
    if (!ids.empty()) RequestPageReport(*data, 4, ids);
}

void CWndMagnet::OnProblemsReport() {
    if (CScheduleData* data = GetAppDocument()) ShowPlanProblems(*data);
}

void CWndMagnet::OnToggleMarks() {
    m_bMarks = !m_bMarks;
    // The marks are worked out while the magnets are built, so a repaint alone would not show the
    // change.
    Refresh();
}

void CWndMagnet::OnToggleSplit() { m_ctrl.ToggleSplit(); }
void CWndMagnet::OnZoomIn() { m_ctrl.ZoomIn(); }
void CWndMagnet::OnZoomOut() { m_ctrl.ZoomOut(); }
void CWndMagnet::OnZoomFit() { m_ctrl.ZoomToFit(); }

// The marks are shown or hidden: the command carries their state as its check mark.
void CWndMagnet::OnUpdateToggleMarks(CCmdUI* cmdUI) { cmdUI->SetCheck(m_bMarks); }

// An empty board has nothing to fit.
void CWndMagnet::OnUpdateZoomFit(CCmdUI* cmdUI) { cmdUI->Enable(!m_ctrl.GetRows().empty()); }

void CWndMagnet::OnUpdateHasRow(CCmdUI* cmdUI) { cmdUI->Enable(m_ctrl.GetCurrentRow() != nullptr); }

void CWndMagnet::OnUpdateEditActivity(CCmdUI* cmdUI) {
    // Exactly one dragged magnet, found in the current row, gives an index; with two dragged items
    // the result is kNone and the command is greyed.
    const int dragged = m_ctrl.GetCurrentRow() && m_ctrl.m_arrDragItems.size() == 1 ? m_ctrl.FindDraggedInRow() : CMagnetCtrl::kNone;
    // The test for kNone must stay first: it keeps the missing row and the invalid index from
    // being used further on.
    cmdUI->Enable(dragged != CMagnetCtrl::kNone && !m_ctrl.GetCurrentRow()->m_arrMagnets[dragged].m_bGroupItem &&
                  Dialogs().editActivity != nullptr);
}

void CWndMagnet::OnUpdateDeleteMagnets(CCmdUI* cmdUI) {
    const CScheduleData* data = GetAppDocument();
    // OnDeleteMagnets also does nothing without a default start date, so the command is greyed for
    // the same reason.
    cmdUI->Enable(data && data->HasDefaultStartDate() && !m_ctrl.m_arrDragItems.empty());
}
