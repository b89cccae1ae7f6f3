/*
 * Creates the board's windows and holds its rows, day columns, current row and the magnets picked
 * up for a drag. A reload runs in a fixed order: Clear and ClearDayColumns, AddRow,
 * SetRowSchedule, then AddDay, which reads the hours just set, and last SortAndLayout. Rows are
 * looked up by entity id through m_rowIndex, which stores positions in m_arrRows and so must
 * change along with it. The current row is kept as an id, so it outlives sorting, while the drag
 * items are copies of that row's selected magnets.
 */
#include "planner/magnet_ctrl.h"

#include <algorithm>

#include "controls/app_document.h"
#include "frame/wnd_board.h"
#include "model/entity.h"
#include "model/merge_sort.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "planner/magnet_messages.h"
#include "platform/ui/icon.h"
#include "platform/ui/window_class.h"
#include "platform/ui/system_metrics.h"
#include "resource_ids.h"
#include "timetable/grid_scale.h"
#include "timetable/scroll_position.h"

BEGIN_MESSAGE_MAP(CMagnetCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_MESSAGE(WM_MB_RELAYOUT, &CMagnetCtrl::OnResetScroll)
    ON_MESSAGE(CWndBoard::kDragBegin, &CMagnetCtrl::OnBoardDragBegin)
    ON_MESSAGE(CWndBoard::kDragOver, &CMagnetCtrl::OnBoardDragMove)
    ON_MESSAGE(CWndBoard::kDrop, &CMagnetCtrl::OnBoardDrop)
    ON_MESSAGE(CWndBoard::kDragEnd, &CMagnetCtrl::OnBoardDragCancel)
    ON_MESSAGE(WM_MB_SWAP_PREVIEW_SHOW, &CMagnetCtrl::OnShowSwapPreview)
    ON_MESSAGE(WM_MB_SWAP_PREVIEW_HIDE, &CMagnetCtrl::OnHideSwapPreview)
    ON_MESSAGE(WM_MB_SWAP_CANDIDATE, &CMagnetCtrl::OnSetSwapCandidate)
END_MESSAGE_MAP()

namespace {

constexpr int kVerticalScrollBarId = 100;
constexpr int kHeaderId = 102;
constexpr int kFirstPaneId = 103;
constexpr int kSecondPaneId = 104;
constexpr int kBoardMinHeaderWidth = 80;

// The local hour of a stored time of day as a time of day on 1 January 2000.
__time64_t HourOf(__time64_t t) { return MakeTimeOfDay(std::max(0, GetLocalHour(t)), 0); }

// Without a document the day starts at 8; a negative hour from GetLocalHour counts as midnight.
int DefaultDayStartHour() {
    const CScheduleData* data = GetAppDocument();
    return data ? std::max(0, GetLocalHour(data->m_tDayStart)) : 8;
}

}  // namespace

CMagnetCtrl::CMagnetCtrl() { Clear(); }

// Destroys the window while the panes, the header and the rows still exist, since handlers of this
// class may run during destruction; the base destructor runs only after the members are gone.
CMagnetCtrl::~CMagnetCtrl() { DestroyWindow(); }

BOOL CMagnetCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, L"", style, rect, parent, id);
}

CWnd* CMagnetCtrl::GetPage() const {
    CWnd* owner = GetOwner();
    return owner ? owner : GetParent();
}

int CMagnetCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // The child windows all start with empty rectangles and take up no space until a layout sizes
    // them.
    m_scrollBar.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kVerticalScrollBarId);
    m_scrollBar.ShowScrollBar(TRUE);
    m_scrollBar.EnableScrollBar(ESB_ENABLE_BOTH);
    m_header.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kHeaderId);
    m_firstPane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kFirstPaneId);
    // Created without WS_VISIBLE because the board starts unsplit.
    m_secondPane.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 0, 0), this, kSecondPaneId);
    // Placeholder columns until the page's first reload.
    const CScheduleData* data = GetAppDocument();
    const __time64_t start = MakeTimeOfDay(8, 0) + 1, end = MakeTimeOfDay(16, 0) + 1;
    // Six columns, 1 to 6 January 2000, with empty titles when there is no document.
    COleDateTime date(2000, 1, 1, 1, 1, 1);
    for (int i = 0; i < 6; ++i, date += COleDateTimeSpan(1.0))
        AddDayColumn(data ? data->FormatDayTitle(i) : CString(), date, start, end);
    // Images are 16 pixels wide, and magenta is the colour that becomes transparent.
    m_images.Create(IDB_PANEL_IMAGES, 16, 1, RGB(255, 0, 255));
    const double s = GetGridScale();
    m_nGripHeight = ScaleGridPixels(18, s);
    m_nHeaderWidth = ScaleGridPixels(kBoardMinHeaderWidth, s);
    m_nTitleHeight = ScaleGridPixels(40, s);
    CreateGridFont(m_font, ScaleGridPixels(13, s), 400, CLEARTYPE_QUALITY);
    m_hSplitterCursor = ::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDCUR_SPLIT_VERT));
    return 0;
}

// Reload interface ------------------------------------------------------------------------------------

void CMagnetCtrl::Clear() {
    m_arrRows.clear();
    m_rowIndex.clear();
    ResetDragState();
}

// Leaves m_nDragMode, m_bDragActive and m_bPressPending alone; the entity board's drag handlers
// reset those on drop or cancel.
void CMagnetCtrl::ResetDragState() {
    m_arrDragItems.clear();
    m_arrClashBlocks.clear();
    m_arrBlockedTimes.clear();
    m_pPressPane = nullptr;
    m_nExternalDragId = 0;
    m_nCurrentRowId = m_nCurrentRowTop = m_nCurrentRowBottom = 0;
    m_nPressInt = m_bPressed = 0;
    m_bHeaderEdgeDrag = 0;
    m_nExternalDragKind = 0;
    m_nBlinkPhase = 0;
    m_ptDragAnchor = CPoint(0, 0);
    m_ptPress = CPoint(0, 0);
    m_nSwapTarget = m_nThirdMagnet = m_nDraggedMagnet = kNone;
}

void CMagnetCtrl::AddRow(int entityId, const CString& caption, int entityType) {
    m_arrRows.emplace_back(entityId, caption, entityType);
    // For a duplicate id emplace keeps the existing entry, so lookups go on finding the first row.
    m_rowIndex.emplace(entityId, static_cast<int>(m_arrRows.size()) - 1);
}

// Needs the row added first; an unknown id is ignored.
void CMagnetCtrl::SetRowSchedule(int entityId, const CEntity& entity) {
    CMagnetRow* row = GetRow(entityId);
    if (!row) return;
    for (int i = 0; i < CMagnetRow::kDaySlots; ++i) {
        row->m_tDayEnd[i] = entity.m_tDayEnd[i];
        row->m_tDayStart[i] = entity.m_tDayStart[i];
    }
}

void CMagnetCtrl::AddDay(const CString& caption, const COleDateTime& date, int i) {
    if (i < 0 || i >= CMagnetRow::kDaySlots) return;
    // The two limits start at opposite extremes so that rows can pull them apart. With a default
    // start of 8:00, rows working 7:00 to 15:00 and 9:00 to 18:30 give 7:00 and 18:00, as HourOf
    // drops minutes; the start is then raised to 8:00 and the column spans 8:00 to 18:00.
    __time64_t earliest = MakeTimeOfDay(23, 0), latest = MakeTimeOfDay(0, 0);
    const __time64_t dayStart = MakeTimeOfDay(DefaultDayStartHour(), 0);
    if (m_arrRows.empty()) {
        earliest = dayStart;
        latest = earliest + 32400;
    }
    for (const CMagnetRow& row : m_arrRows) {
        const __time64_t end = HourOf(row.m_tDayEnd[i]), start = HourOf(row.m_tDayStart[i]);
        if (CompareTime64Approx(end, latest) == 1) latest = end;
        if (CompareTime64Approx(start, earliest) == -1) earliest = start;
    }
    if (dayStart > earliest) earliest = dayStart;
    // A time of day the clock cannot make adds no column.
    if (earliest < 0 || latest < 0 || dayStart < 0) return;
    AddDayColumn(caption, date, earliest, latest);
}

// Both panes must hold the same columns: a drop in either pane is turned into a time by the first
// pane's title alone.
void CMagnetCtrl::AddDayColumn(const CString& caption, const COleDateTime& date, __time64_t start, __time64_t end) {
    m_firstPane.AddDayColumn(caption, date, start, end);
    m_secondPane.AddDayColumn(caption, date, start, end);
}

void CMagnetCtrl::ClearDayColumns() {
    m_firstPane.GetTitle().ClearDayColumns();
    m_secondPane.GetTitle().ClearDayColumns();
}

// The order matters: the sort moves rows, so the index is rebuilt at once, and the titles' columns
// are sorted before LayoutBoard places magnets by them. The stable sort keeps rows of equal id in
// the order they were added.
void CMagnetCtrl::SortAndLayout() {
    StableMergeSort(m_arrRows, &CMagnetRow::LessById);
    RebuildRowIndex();
    m_firstPane.GetTitle().SortDayColumns();
    m_secondPane.GetTitle().SortDayColumns();
    LayoutBoard();
    m_firstPane.SortDayColumns();
    m_secondPane.SortDayColumns();
    UpdateVerticalScroll();
}

void CMagnetCtrl::RebuildRowIndex() {
    m_rowIndex.clear();
    for (std::size_t i = 0; i < m_arrRows.size(); ++i) m_rowIndex.emplace(m_arrRows[i].m_nEntityId, static_cast<int>(i));
}

// Rows ------------------------------------------------------------------------------------------------

int CMagnetCtrl::FindRow(int entityId) const {
    const auto found = m_rowIndex.find(entityId);
    return found == m_rowIndex.end() ? kNone : found->second;
}

// The pointer is good only until rows are added, sorted or cleared, as it points into the vector.
CMagnetRow* CMagnetCtrl::GetRow(int entityId) {
    const int index = FindRow(entityId);
    return index == kNone ? nullptr : &m_arrRows[index];
}

// SendMessage returns only after the pane has handled the repaint. Panes without a window are
// skipped, and so is the second one while the board is not split.
void CMagnetCtrl::RepaintRow(int entityId) {
    if (m_firstPane.GetSafeHwnd()) m_firstPane.SendMessage(WM_MB_REPAINT_ROW, static_cast<WPARAM>(entityId), 0);
    if (m_bSplit && m_secondPane.GetSafeHwnd())
        m_secondPane.SendMessage(WM_MB_REPAINT_ROW, static_cast<WPARAM>(entityId), 0);
}

// An unknown id changes nothing. Selecting the row that is already current still clears its
// magnets' selection, so a magnet has to be selected after this call, not before.
void CMagnetCtrl::SelectRow(int entityId, bool paintNow) {
    const int previous = FindRow(m_nCurrentRowId);
    const int next = FindRow(entityId);
    if (next == kNone) return;
    // Copied from the last layout, so the board must have been laid out before a row is selected.
    m_nCurrentRowTop = m_arrRows[next].m_rect.top;
    m_nCurrentRowBottom = m_arrRows[next].m_rect.bottom;
    const int oldId = m_nCurrentRowId;
    m_nCurrentRowId = entityId;
    if (!paintNow) {
        if (previous != kNone) m_arrRows[previous].ClearSelection();
        InvalidateRows(previous != kNone ? std::vector<int>{oldId, entityId} : std::vector<int>{entityId});
    } else {
        RepaintRow(entityId);
        if (previous != kNone) {
            m_arrRows[previous].ClearSelection();
            RepaintRow(oldId);
            RepaintRow(entityId);
        }
    }
    if (m_header.GetSafeHwnd()) m_header.Invalidate();
    // Sent last, when the new row is already current; a board without a window tells nobody.
    if (CWnd* page = GetSafeHwnd() ? GetPage() : nullptr) page->SendMessage(WM_MB_ROW_CHANGED, 0, 0);
}

int CMagnetCtrl::GetRowPitch() const { return m_header.GetRowHeight() + CMagnetCtrlHeader::kBand; }

// With a pitch of 50 and an offset of 120, y 40 is content 160 and falls to index 3. The rectangle
// test then rejects points in the gap between rows. Negative content is refused first because
// division truncates towards zero and would yield row 0.
int CMagnetCtrl::RowAtY(int y) const {
    const int pitch = GetRowPitch();
    const int content = y + m_nVerticalOffset;
    if (pitch <= 0 || content < 0) return kNone;
    const int index = content / pitch;
    if (index >= static_cast<int>(m_arrRows.size())) return kNone;
    const CRect& r = m_arrRows[index].m_rect;
    return content >= r.top && content < r.bottom ? index : kNone;
}

// With a pitch of 50 and ten rows, 120 to 260 gives first 2 and last 6, so rows 2 to 5. Clamping
// last to at least first keeps the range from reversing; a range below all rows comes out empty.
void CMagnetCtrl::GetRowsInRange(int top, int bottom, int& first, int& last) const {
    const int pitch = GetRowPitch();
    const int count = static_cast<int>(m_arrRows.size());
    if (pitch <= 0 || bottom < 0) {
        first = last = 0;
        return;
    }
    first = std::clamp(top / pitch, 0, count);
    last = std::clamp(bottom / pitch + 1, first, count);
}

// Selection -------------------------------------------------------------------------------------------

void CMagnetCtrl::SelectSingle(CMagnetItem& magnet) {
    // Flagged before copying, so that the drag item is marked selected too. Other selected magnets
    // stay selected unless the caller clears them. The magnet must not be an element of
    // m_arrDragItems, which is emptied before the copy.
    magnet.m_bSelected = 1;
    m_arrDragItems.clear();
    m_arrDragItems.push_back(magnet);
}

// Takes the items in the row's order; with no current row the drag list ends up empty.
void CMagnetCtrl::CopySelectionToDrag() {
    m_arrDragItems.clear();
    if (const CMagnetRow* row = GetRow(m_nCurrentRowId))
        for (const CMagnetItem& magnet : row->m_arrMagnets)
            if (magnet.m_bSelected) m_arrDragItems.push_back(magnet);
}

void CMagnetCtrl::ClearSelection() {
    m_arrDragItems.clear();
    if (CMagnetRow* row = GetRow(m_nCurrentRowId)) row->ClearSelection();
}

// Drag items are copies and carry no position, so the magnet is found again by its entry; the
// first match wins.
int CMagnetCtrl::FindDraggedInRow() const {
    const int index = FindRow(m_nCurrentRowId);
    if (index == kNone || m_arrDragItems.empty()) return kNone;
    const auto& magnets = m_arrRows[index].m_arrMagnets;
    for (std::size_t i = 0; i < magnets.size(); ++i)
        if (magnets[i].m_nEntry == m_arrDragItems.front().m_nEntry) return static_cast<int>(i);
    return kNone;
}
