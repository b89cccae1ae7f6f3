/*
 * Draws the time axis above a diary pane and converts between times and content x for the painting
 * code. Day columns are added first, and LayoutColumns must then set their edges before painting
 * or either mapping gives useful results. One hour width is shared by the layout, the mappings and
 * the hour cells. Dragging a cell border or switching the caption mode changes it, and the parent
 * pane is then told to lay itself out again through WM_DIARY_RELAYOUT. The caption mode is kept
 * both here and in the application's settings.
 */
#include "planner/diary_ctrl_title.h"

#include <algorithm>
#include <cmath>

#include "controls/app_document.h"
#include "controls/buffered_paint_dc.h"
#include "controls/fill_gradient_rect.h"
#include "controls/icon_menu.h"
#include "model/entity.h"
#include "model/lesson_hours.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "planner/diary_ctrl.h"
#include "planner/diary_messages.h"
#include "planner/diary_view.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/cmd_ui_state.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/win_app.h"
#include "platform/ui/icon.h"
#include "platform/ui/window_api.h"
#include "resource_ids.h"
#include "timetable/block_drawing.h"
#include "timetable/grid_scale.h"

BEGIN_MESSAGE_MAP(CDiaryCtrlTitle, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_COMMAND(ID_TIME_AXIS_HOURS, &CDiaryCtrlTitle::OnPlainHours)
    ON_COMMAND(ID_TIME_AXIS_LESSONS, &CDiaryCtrlTitle::OnLessonCaptions)
    ON_UPDATE_COMMAND_UI(ID_TIME_AXIS_HOURS, &CDiaryCtrlTitle::OnUpdatePlainHours)
    ON_UPDATE_COMMAND_UI(ID_TIME_AXIS_LESSONS, &CDiaryCtrlTitle::OnUpdateLessonCaptions)
END_MESSAGE_MAP()

namespace {

// Fractions are cut off: 45 minutes at 50 pixels an hour give 37, not 37.5.
int MinutesToPixels(int minutes, int hourWidth) { return static_cast<int>(minutes * static_cast<double>(hourWidth) / 60.0); }

// A column whose end lies before its start counts as empty, so widths cannot become negative.
int ColumnMinutes(const CDayColumn& column) { return std::max(0, WholeMinutes(column.GetEnd() - column.GetStart())); }

// The caption mode is the application's setting, shared with the magnet board.
int AppCaptionMode() {
    // Without a document the axis falls back to mode 0, plain hours.
    const CScheduleData* data = GetAppDocument();
    return data ? data->Settings().GetCaptionMode() : 0;
}

void SetAppCaptionMode(int mode) {
    if (CScheduleData* data = GetAppDocument()) data->Settings().SetCaptionMode(mode);
}

}  // namespace

// Destroys the window while this class's members still exist, since messages sent during
// destruction can still reach its handlers.
CDiaryCtrlTitle::~CDiaryCtrlTitle() { DestroyWindow(); }

CDiaryView* CDiaryCtrlTitle::GetPane() const { return dynamic_cast<CDiaryView*>(GetParent()); }

// Null while the parent is not a diary pane; callers have to check.
CDiaryCtrl* CDiaryCtrlTitle::GetControl() const {
    const CDiaryView* pane = GetPane();
    return pane ? pane->GetControl() : nullptr;
}

// The order matters: MeasureHourCaption reads both the hour font and the caption mode, so the
// width is taken last.
int CDiaryCtrlTitle::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    const double s = GetGridScale();
    CreateGridFont(m_captionFont, ScaleGridPixels(22, s), 700, CLEARTYPE_QUALITY, L"Arial");
    CreateGridFont(m_hourFont, ScaleGridPixels(16, s), 0, CLEARTYPE_QUALITY);
    m_nCaptionMode = AppCaptionMode();
    m_nHourWidth = MeasureHourCaption();
    return 0;
}

// The new column has no edges yet; LayoutColumns assigns them from left to right in the order of
// adding.
void CDiaryCtrlTitle::AddDayColumn(const CString& caption, const COleDateTime& date, __time64_t start, __time64_t end) {
    m_arrColumns.emplace_back(caption, date, start, end);
}

void CDiaryCtrlTitle::SetReferenceTime(__time64_t time) {
    m_tReference = time;
    if (CDiaryView* pane = GetPane()) pane->SetHorizontalOffset(0);
    if (GetSafeHwnd()) Invalidate();
}

// The layout pass and the mappings (content x) -----------------------------------------------------------

void CDiaryCtrlTitle::LayoutColumns() {
    // The hour cells are never narrower than their captions.
    m_nHourWidth = std::max(m_nHourWidth, MeasureHourCaption());
    // The next column starts after the exact minutes, while m_nRight is rounded up to whole hours.
    // A day of 90 minutes at 40 pixels an hour gets a right edge of x + 80, and the next day
    // starts at x + 60.
    int x = 0;
    for (CDayColumn& column : m_arrColumns) {
        const int minutes = ColumnMinutes(column);
        column.m_nLeft = x;
        // The hour cells cover every started hour; the caption box only the minutes.
        column.m_nRight = x + (minutes + 59) / 60 * m_nHourWidth;
        x += MinutesToPixels(minutes, m_nHourWidth);
    }
}

// Adds up the same rounded widths as LayoutColumns, so the total equals the position after the
// last column. It needs the hour width but not the edges.
int CDiaryCtrlTitle::GetTotalWidth() const {
    int total = 0;
    for (const CDayColumn& column : m_arrColumns) total += MinutesToPixels(ColumnMinutes(column), m_nHourWidth);
    return total;
}

// Compares the day and ignores the time of day. The first match wins, and -1 means the day is not
// shown.
int CDiaryCtrlTitle::FindColumn(const COleDateTime& date) const {
    for (std::size_t i = 0; i < m_arrColumns.size(); ++i)
        if (IsSameDay(m_arrColumns[i].m_dtDate, date)) return static_cast<int>(i);
    return -1;
}

// Maps a span into the column of its start day and cuts it to that day's hours. For a column from
// 8:00 at x = 100 with 60 pixels an hour, 7:30 to 9:30 becomes 100..190. False means the day has
// no column, and left and right are then untouched. True does not promise a visible span: 6:00 to
// 7:00 gives left equal to right, and a span after closing time can give right below left, so
// callers compare the two.
bool CDiaryCtrlTitle::TimeSpanToX(const COleDateTime& start, const COleDateTimeSpan& length, int& left, int& right) const {
    const int index = FindColumn(start);
    if (index < 0) return false;
    const CDayColumn& column = m_arrColumns[index];
    const COleDateTime dayStart = column.GetStart(), dayEnd = column.GetEnd();
    COleDateTime a = start, b = start + length;
    if (CompareTimesApprox(a, dayStart) == -1) a = dayStart;
    if (CompareTimesApprox(b, dayEnd) == 1) b = dayEnd;
    left = column.m_nLeft + MinutesToPixels(std::max(0, WholeMinutes(a - dayStart)), m_nHourWidth);
    right = std::min(left + MinutesToPixels(std::max(0, WholeMinutes(b - a)), m_nHourWidth), column.m_nRight);
    return true;
}

// Finds the hour cell under a content x. At 60 pixels an hour, a point 130 pixels into a column
// lies in cell 2, so start is two hours after the column's. The length is a full hour even for a
// day's last, partly used cell. Where rounded-up cells overlap the next column, the earlier column
// wins. On false the outputs are unchanged.
bool CDiaryCtrlTitle::XToHour(int x, COleDateTime& start, COleDateTimeSpan& length) const {
    if (m_nHourWidth <= 0) return false;
    for (const CDayColumn& column : m_arrColumns) {
        if (x < column.m_nLeft || x >= column.m_nRight) continue;
        const int hour = (x - column.m_nLeft) / m_nHourWidth;
        start = column.GetStart() + COleDateTimeSpan(0, hour, 0, 0);
        length = COleDateTimeSpan(0, 1, 0, 0);
        return true;
    }
    return false;
}

int CDiaryCtrlTitle::MeasureHourCaption() {
    CClientDC dc(GetSafeHwnd() ? this : nullptr);
    CFont* old = m_hourFont.GetSafeHandle() ? dc.SelectObject(&m_hourFont) : nullptr;
    // The samples hold one digit more than the longest caption, which leaves some margin. Mode 1
    // allows for five characters, the length OnPaint cuts captions to.
    const int width = dc.GetTextExtent(m_nCaptionMode == 1 ? CString(L"99:991") : CString(L"991")).cx;
    if (old) dc.SelectObject(old);
    return width;
}

// Painting ---------------------------------------------------------------------------------------------------

BOOL CDiaryCtrlTitle::OnEraseBkgnd(CDC*) { return TRUE; }

void CDiaryCtrlTitle::OnPaint() {
    // Painting is buffered and fills the whole client area itself, which is why OnEraseBkgnd has
    // nothing to do.
    CBufferedPaintDC dc(this);
    const CRect& client = dc.Client();
    const double s = GetGridScale();
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    const int strip = GetSystemMetrics(SM_CYHSCROLL);
    const CRect bottomStrip(client.left, client.bottom - strip, client.right, client.bottom);
    dc.FillSolidRect(&bottomStrip, GetSysColor(COLOR_BTNSHADOW));
    const CDiaryView* pane = GetPane();
    const int h = pane ? pane->GetHorizontalOffset() : 0;
    dc.SetBkMode(TRANSPARENT);
    // From here on drawing is in content x, so tests against the visible range run from h to h +
    // client.Width(). The background and the strip had to be filled before this shift, as their
    // rectangles are in client coordinates.
    dc.SetViewportOrg(-h, 0);
    CScheduleData* data = GetAppDocument();
    if (data && data->GetChimeSetCount() == 1) {
        // With one chime set, that set is the one the captions come from.
        data->m_nCurrentChimeSet = data->m_arrChimeSets.front().m_nId;
    }
    const int chimeSet = data ? data->GetCurrentChimeSetId() : 0;
    const int hourTop = client.bottom - ScaleGridPixels(32, s);
    for (const CDayColumn& column : m_arrColumns) {
        // The caption box uses the exact minutes, not m_nRight, so it ends where the next day
        // begins.
        const int width = MinutesToPixels(ColumnMinutes(column), m_nHourWidth);
        const int x = column.m_nLeft;
        // Columns out of view are skipped.
        if (column.m_nRight < h || x > h + client.Width()) continue;
        // Cutting the box to the view keeps the day's caption readable while its column is partly
        // scrolled away.
        const CRect box(std::max(x + 2, h), client.top + 2, std::min(x + width - 2, h + static_cast<int>(client.right)),
                        ScaleGridPixels(25, s) - 2);
        if (box.Width() > 0 && box.Height() > 0) {
            FillGradientRect(&dc, box, RGB(0xF5, 0xFA, 0xFE), RGB(0xD7, 0xE7, 0xFB), 1);
            dc.Draw3dRect(&box, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            CFont* old = dc.SelectObject(&m_captionFont);
            dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
            // The box is the part of the column in view.
            column.DrawCaption(&dc, box, DT_VCENTER);
            dc.SelectObject(old);
        }
        CFont* old = dc.SelectObject(&m_hourFont);
        const COleDateTime dayEnd = column.GetEnd();
        int cellX = x;
        // Runs once for each started hour: 8:00 to 16:30 gives nine cells, the same number
        // LayoutColumns reserves. Skipping a cell out of view still advances both the time and
        // cellX.
        for (COleDateTime t = column.GetStart(); CompareTimesApprox(t, dayEnd) == -1;
             t += COleDateTimeSpan(0, 1, 0, 0), cellX += m_nHourWidth) {
            if (cellX + m_nHourWidth < h || cellX > h + client.Width()) continue;
            const CRect cell(cellX, hourTop, cellX + m_nHourWidth, client.bottom - strip);
            dc.Draw3dRect(&cell, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNFACE));
            // Without a document the cells keep their frames but have no captions.
            if (!data) continue;
            __time64_t t64 = 0;
            if (!t.GetAsTime64(t64)) continue;
            CString caption = GetLessonCaption(*data, m_nCaptionMode, chimeSet, GetHourSlot(*data, t64));
            if (caption.GetLength() > 5) caption = caption.Left(5);
            CRect text = cell;
            dc.DrawText(caption, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        }
        dc.SelectObject(old);
    }
    // The current entity's own commitments in the bottom strip.
    const CDiaryCtrl* control = GetControl();
    if (!control || !data) return;
    for (const CDiaryTimeRecord& record : control->m_arrCurrentTimes) {
        int l = 0, r = 0;
        if (!TimeSpanToX(record.m_dtStart, record.m_tsLength, l, r) || r < h || l > h + client.Width()) continue;
        CBlockLook look{record.m_crBackground, record.m_crHatch, record.m_nHatch};
        int state = record.m_nState;
        // A group clash is shown in the group's colour instead of the record's, with the frame of
        // the grouped state. If the group cannot be found, the record's background stands in.
        if (record.m_bGroupClash) {
            const auto group = data->FindGroup(record.m_nGroup);
            const COLORREF colour = group == data->m_arrGroups.end() ? record.m_crBackground : group->m_crBackground;
            look = CBlockLook{colour, colour, 6};
            state = kStateGrouped;
        }
        CPen pen(PS_SOLID, 3, GetStateFrameColour(*data, state));
        CPen* oldPen = dc.SelectObject(&pen);
        CBlockShape shape;
        shape.outline = CRect(l + 2, bottomStrip.top + 2, r - 2, bottomStrip.bottom - 2);
        shape.corner = shape.hatchCorner = shape.gradientCorner = CSize(8, 8);
        shape.gradient = shape.outline;
        DrawBlock(&dc, shape, look);
        dc.SelectObject(oldPen);
    }
}

// Hour-width drag ---------------------------------------------------------------------------------------------

void CDiaryCtrlTitle::InvertDragBar(int x) {
    // Inverting the same bar twice restores the pixels, so one routine both draws and erases it.
    // Here x is a client coordinate, without the scroll offset.
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CRect bar(x - 1, client.bottom - ScaleGridPixels(32, GetGridScale()), x + 1, client.bottom);
    dc.InvertRect(&bar);
}

void CDiaryCtrlTitle::OnMouseMove(UINT flags, CPoint point) {
    const CDiaryView* pane = GetPane();
    const int h = pane ? pane->GetHorizontalOffset() : 0;
    if (m_bWidthDrag) {
        // Takes the previous bar away before drawing the new one; -1 means none has been drawn in
        // this drag.
        if (m_nLastX >= 0) InvertDragBar(m_nLastX);
        InvertDragBar(point.x);
        m_nLastX = point.x;
    } else if (m_nHourWidth > 0) {
        // The offset turns the pointer into content x, and the remainder is its distance from the
        // cell border on its left. With cells of 40 pixels, remainders 0 to 2 and 38 to 39 count
        // as on the border.
        const int c = (point.x + h) % m_nHourWidth;
        m_nPointerState = c <= 2 || c > m_nHourWidth - 3 ? 2 : 0;
        ::SetCursor(::LoadCursor(nullptr, m_nPointerState == 2 ? IDC_SIZEWE : IDC_ARROW));
    }
    CWnd::OnMouseMove(flags, point);
}

void CDiaryCtrlTitle::OnLButtonDown(UINT flags, CPoint point) {
    // Relies on the last OnMouseMove to have found the pointer on a border. The capture keeps
    // moves and the release coming here even when the pointer leaves the window.
    if (m_nPointerState == 2) {
        m_bWidthDrag = 1;
        m_nDragStartX = point.x;
        m_nLastX = -1;
        SetCapture();
    }
    CWnd::OnLButtonDown(flags, point);
}

void CDiaryCtrlTitle::OnLButtonUp(UINT flags, CPoint point) {
    if (m_bWidthDrag) {
        m_bWidthDrag = 0;
        if (GetCapture() == this) ReleaseCapture();
        // The distance dragged is added to the width of one hour, whichever border was taken. With
        // a width of 40, a drag from 200 to 215 gives 55; a drag to the left stops at the
        // caption's width.
        m_nHourWidth = std::max(m_nHourWidth + (point.x - m_nDragStartX), MeasureHourCaption());
        m_nLastX = -1;
        // The pane has to follow because its content is placed with this title's mappings.
        if (CWnd* pane = GetParent()) pane->SendMessage(WM_DIARY_RELAYOUT, 0, 0);
    }
    CWnd::OnLButtonUp(flags, point);
}

// Caption modes ------------------------------------------------------------------------------------------------

void CDiaryCtrlTitle::OnRButtonDown(UINT, CPoint point) {
    CIconMenu menu;
    menu.CreatePopupMenu();
    // Both items start out checked; the update handlers called by UpdateCommandUI below leave the
    // mark on the mode in force.
    menu.AppendMenu(MF_STRING | MF_CHECKED, ID_TIME_AXIS_HOURS, LoadResString(IDS_DIARY_PLAIN_HOURS));
    menu.AppendMenu(MF_STRING | MF_CHECKED, ID_TIME_AXIS_LESSONS, LoadResString(IDS_DIARY_LESSON_CAPTIONS));
    menu.LoadToolBarImages(IDR_TIME_AXIS_MENU);
    menu.ConvertToOwnerDraw(&menu);
    menu.UpdateCommandUI(&menu, this);
    // TrackPopupMenu expects screen coordinates, while the mouse message brings client ones.
    ClientToScreen(&point);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CDiaryCtrlTitle::OnUpdatePlainHours(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
    // Reads the shared setting and not m_nCaptionMode, so a change made elsewhere shows in the
    // menu.
    cmdUI->SetCheck(AppCaptionMode() == 0);
}

void CDiaryCtrlTitle::OnUpdateLessonCaptions(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(AppCaptionMode() == 1);
}

void CDiaryCtrlTitle::OnLessonCaptions() {
    if (!GetParent()) return;
    // The member and the shared setting change together, before the relayout, so measuring during
    // the layout already sees the new mode.
    SetAppCaptionMode(m_nCaptionMode = 1);
    GetParent()->SendMessage(WM_DIARY_RELAYOUT, 0, 0);
    if (CScheduleData* data = GetAppDocument()) {
        // Other views use the same setting, so they are told as well.
        data->NotifyAllViews(kUpdateDisplay);
        data->NotifyAllViews(kUpdateRecords);
    }
    Invalidate();
}

void CDiaryCtrlTitle::OnPlainHours() {
    if (!GetParent()) return;
    // Has to be read before the next line overwrites it.
    const int was = AppCaptionMode();
    SetAppCaptionMode(m_nCaptionMode = 0);
    // LayoutColumns can widen the hours but not narrow them, so leaving the wider lesson captions
    // needs this reset. Choosing plain hours again while they are already shown keeps a width the
    // user has dragged.
    if (was == 1) m_nHourWidth = MeasureHourCaption();
    GetParent()->SendMessage(WM_DIARY_RELAYOUT, 0, 0);
    if (CScheduleData* data = GetAppDocument()) {
        data->NotifyAllViews(kUpdateDisplay);
        data->NotifyAllViews(kUpdateRecords);
    }
    Invalidate();
}
