/*
 * Draws the time axis of a magnet pane and converts between times and horizontal positions. Day
 * columns are added and sorted, then LayoutColumns gives them the edges that conversions, hit
 * tests and painting read, so it must run again after the columns or the hour width change. A map
 * from day number to column index serves lookups by date and must follow the column order. Edges
 * are unscrolled; painting and the pointer test apply the scroll offset. Dragging an hour boundary
 * sets a new hour width through the owning control, and a right-click menu switches the captions.
 */
#include "planner/magnet_ctrl_title.h"

#include <algorithm>
#include <cmath>

#include "controls/app_document.h"
#include "controls/fill_gradient_rect.h"
#include "controls/icon_menu.h"
#include "model/lesson_hours.h"
#include "model/model_host.h"
#include "model/merge_sort.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "planner/magnet_ctrl.h"
#include "planner/magnet_messages.h"
#include "platform/ui/client_dc.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/icon.h"
#include "platform/ui/menu_cmd_ui.h"
#include "resource_ids.h"
#include "timetable/grid_scale.h"

BEGIN_MESSAGE_MAP(CMagnetCtrlTitle, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_MB_HIGHLIGHT, &CMagnetCtrlTitle::OnHighlight)
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_TIME_AXIS_HOURS, &CMagnetCtrlTitle::OnHourCaptions)
    ON_COMMAND(ID_TIME_AXIS_LESSONS, &CMagnetCtrlTitle::OnLessonCaptions)
    ON_UPDATE_COMMAND_UI(ID_TIME_AXIS_HOURS, &CMagnetCtrlTitle::OnUpdateHourCaptions)
    ON_UPDATE_COMMAND_UI(ID_TIME_AXIS_LESSONS, &CMagnetCtrlTitle::OnUpdateLessonCaptions)
END_MESSAGE_MAP()

namespace {

// The whole part of the date number, so times of one day share a key: 45000.25 and 45000.75 both
// give 45000.
long long DayKey(const COleDateTime& date) { return static_cast<long long>(std::floor(static_cast<double>(date))); }

// Whole minutes times the hour width over 60, in floating point, cut toward zero.
int TitleMinutesToPixels(int minutes, int hourWidth) {
    // For example, 45 minutes at an hour width of 50 are 37.5 and give 37.
    return static_cast<int>(minutes * static_cast<double>(hourWidth) / 60.0);
}

}  // namespace

// The window goes while the fonts and columns, which are members, still exist.
CMagnetCtrlTitle::~CMagnetCtrlTitle() { DestroyWindow(); }

int CMagnetCtrlTitle::OnCreate(LPCREATESTRUCT cs) {
    // Returning -1 makes Windows give up creating the window.
    if (CWnd::OnCreate(cs) == -1) return -1;
    const double s = GetGridScale();
    CreateGridFont(m_captionFont, ScaleGridPixels(22, s), 700, CLEARTYPE_QUALITY, L"Arial");
    CreateGridFont(m_hourFont, ScaleGridPixels(16, s), 400, CLEARTYPE_QUALITY);
    return 0;
}

// The title's parent is the pane and the pane's parent the control. The result is null when there
// is no pane or its parent is of another type, and callers must allow for that.
CMagnetCtrl* CMagnetCtrlTitle::GetControl() const {
    CWnd* pane = GetParent();
    return pane ? dynamic_cast<CMagnetCtrl*>(pane->GetParent()) : nullptr;
}

// Columns -------------------------------------------------------------------------------------------

void CMagnetCtrlTitle::AddDayColumn(const CString& caption, const COleDateTime& date, __time64_t start,
                                    __time64_t end) {
    m_arrColumns.emplace_back(caption, date, start, end);
    // The new column is the last one, so its index is the size less one. Keeping the map in step
    // here makes FindDayColumn work before any sort.
    m_dayIndex.emplace(DayKey(date), static_cast<int>(m_arrColumns.size()) - 1);
}

void CMagnetCtrlTitle::ClearDayColumns() {
    m_arrColumns.clear();
    m_dayIndex.clear();
    // The highlight is kept as indexes, which would point at columns that are gone.
    m_nHighlightColumn = m_nHighlightHour = -1;
}

void CMagnetCtrlTitle::SortDayColumns() {
    StableMergeSort(m_arrColumns, &CDayColumn::LessByDate);
    // Sorting moves the columns to new indexes, so the map is rebuilt straight after. The edges
    // are not worked out again here; that takes a LayoutColumns.
    RebuildDayIndex();
}

void CMagnetCtrlTitle::RebuildDayIndex() {
    m_dayIndex.clear();
    for (std::size_t i = 0; i < m_arrColumns.size(); ++i) m_dayIndex.emplace(DayKey(m_arrColumns[i].m_dtDate), static_cast<int>(i));
}

void CMagnetCtrlTitle::LayoutColumns(int hourWidth) {
    m_nHourWidth = hourWidth;
    int x = 0;
    for (CDayColumn& column : m_arrColumns) {
        // Refreshes the bounds that TimeSpanToX clips against, and does so for the columns skipped
        // below as well.
        column.CacheBounds();
        const int minutes = column.GetMinutes();
        // A day of five minutes or less takes no room on the axis; OnPaint passes over it by the
        // same test.
        if (minutes <= 5) continue;
        column.m_nLeft = x;
        // The hour cells run from the start in whole hours while before the end.
        const int cells = (minutes + 59) / 60;
        // The right edge covers whole hour cells, while the next column starts after the exact
        // minutes. A day of 90 minutes at a width of 60 has 2 cells, so its right edge is x + 120
        // and the next left edge x + 90.
        column.m_nRight = x + cells * hourWidth;
        x += TitleMinutesToPixels(minutes, hourWidth);
    }
}

int CMagnetCtrlTitle::GetTotalWidth() const {
    int total = 0;
    // Each column is cut to whole pixels before it is added: two days of 45 minutes at a width of
    // 50 give 37 + 37 = 74, not 75.
    for (const CDayColumn& column : m_arrColumns) total += column.GetMinutes() * m_nHourWidth / 60;
    return total;
}

int CMagnetCtrlTitle::GetTotalHours() const {
    int total = 0;
    // Odd minutes are dropped day by day, so two days of 90 minutes count as 2 hours, not 3.
    for (const CDayColumn& column : m_arrColumns) total += column.GetMinutes() / 60;
    return total;
}

// Conversions ---------------------------------------------------------------------------------------

int CMagnetCtrlTitle::FindDayColumn(const COleDateTime& date) const {
    // An invalid date is turned away before a key is made from it; a valid day without a column
    // gives -1 too.
    if (date.GetStatus() != COleDateTime::valid) return -1;
    const auto found = m_dayIndex.find(DayKey(date));
    return found == m_dayIndex.end() ? -1 : found->second;
}

// On false, left and right keep the values the caller gave them.
bool CMagnetCtrlTitle::GetDayXRange(const COleDateTime& date, int& left, int& right) const {
    const int index = FindDayColumn(date);
    if (index < 0) return false;
    left = m_arrColumns[index].m_nLeft;
    right = m_arrColumns[index].m_nRight;
    return true;
}

// Clips the span to the hours of its day and turns the rest into pixels. With a day from 8:00, a
// left edge of 0 and a width of 60, a span of 45 minutes from 9:30 runs from 90 to 135. It returns
// false and writes nothing when the start's day has no column.
bool CMagnetCtrlTitle::TimeSpanToX(const COleDateTime& start, const COleDateTimeSpan& span, int& left,
                                   int& right) const {
    const int index = FindDayColumn(start);
    if (index < 0) return false;
    const CDayColumn& column = m_arrColumns[index];
    // Day numbers of dates from 1900 on are linear, so the clipping is plain arithmetic on the
    // column's cached bounds; the calendar road serves older dates and invalid spans.
    const double st = static_cast<double>(start);
    const double en = st + span.m_span;
    double a = 0.0, b = 0.0, s = column.m_dStart;
    if (st >= 0.0 && en >= 0.0 && span.GetStatus() == COleDateTimeSpan::valid) {
        // A start before the column's, or less than three whole minutes after it, is put on the
        // column's start: with a day from 8:00, 7:30 and 8:02 both become 8:00, while 8:10 stays.
        a = st > s && WholeMinutes(st - s) >= 3 ? st : s;
        // The closing time is taken on the day the span ends, which need not be the day it starts.
        const double e = std::floor(en) + column.m_dEndOfDay;
        // The span's own end holds only if it lies at least three whole minutes before closing.
        // With closing at 16:00, 15:50 stays, while 15:59 and 17:00 both become 16:00.
        b = e > en && WholeMinutes(e - en) >= 3 ? en : e;
    } else {
        const COleDateTime end = start + span;
        const COleDateTime cs = column.GetStart();
        const COleDateTime ca = CompareTimesApprox(start, cs) == 1 ? start : cs;
        // The same closing time built from calendar fields, for dates whose numbers cannot simply
        // be added.
        const COleDateTime ce(end.GetYear(), end.GetMonth(), end.GetDay(), column.GetEnd().GetHour(),
                              column.GetEnd().GetMinute(), 0);
        const COleDateTime cb = CompareTimesApprox(ce, end) == 1 ? end : ce;
        s = static_cast<double>(cs);
        a = static_cast<double>(ca);
        b = static_cast<double>(cb);
        // An invalid bound makes the span zero wide instead of computing with a meaningless
        // number.
        if (ca.GetStatus() != COleDateTime::valid || cb.GetStatus() != COleDateTime::valid) b = a;
    }
    left = column.m_nLeft;
    const int before = WholeMinutes(a - s);
    if (before > 0) left += TitleMinutesToPixels(before, m_nHourWidth);
    // The last limit is the column's edge, which also holds in a span that ends on a later day.
    right = std::min(left + TitleMinutesToPixels(WholeMinutes(b - a), m_nHourWidth), column.m_nRight);
    return true;
}

// The pointer leads into the column list and does not outlast adding, sorting or clearing columns.
const CDayColumn* CMagnetCtrlTitle::ColumnAt(int x) const {
    const int index = ColumnIndexAt(x);
    return index < 0 ? nullptr : &m_arrColumns[index];
}

COleDateTime CMagnetCtrlTitle::XToTime(int x) const {
    const CDayColumn* column = ColumnAt(x);
    // A position outside the columns gives the end of the last day, and an axis without columns
    // gives an invalid time, so callers must check the status. The width test keeps the division
    // below from dividing by zero.
    if (!column || m_nHourWidth <= 0) {
        if (m_arrColumns.empty()) {
            COleDateTime none;
            none.SetStatus(COleDateTime::invalid);
            return none;
        }
        return m_arrColumns.back().GetEnd();
    }
    const double w = m_nHourWidth;
    // Whole hours first, then the remaining pixels as minutes. At a width of 60, 150 pixels into a
    // day that starts at 8:00 give h = 2 and m = 30, which is 10:30.
    const int h = static_cast<int>((x - column->m_nLeft) / w);
    const int m = static_cast<int>((x - h * w - column->m_nLeft) * 60.0 / w);
    const COleDateTime& d = column->m_dtDate;
    return COleDateTime(d.GetYear(), d.GetMonth(), d.GetDay(), 0, 0, 0) +
           COleDateTimeSpan(0, std::max(0, GetLocalHour(column->m_tStart)) + h, m, 0);
}

__time64_t CMagnetCtrlTitle::XToTimeOfDay(int x) const {
    const CDayColumn* column = ColumnAt(x);
    if (!column || m_nHourWidth <= 0) {
        // -1 stands for no time at all, since there is no column to take one from. Outside the
        // columns of a filled axis the last day's closing hour is returned, on the full hour.
        if (m_arrColumns.empty()) return -1;
        return MakeTimeOfDay(std::max(0, GetLocalHour(m_arrColumns.back().m_tEnd)), 0);
    }
    const COleDateTime t = XToTime(x);
    return MakeTimeOfDay(t.GetHour(), t.GetMinute());
}

COleDateTimeSpan CMagnetCtrlTitle::WidthToSpan(const COleDateTime& start, int width) const {
    int left = 0, right = 0;
    // The empty span serves to find the x of the start; a start on a day without a column gives a
    // zero span.
    if (!TimeSpanToX(start, COleDateTimeSpan(0.0), left, right)) return COleDateTimeSpan(0.0);
    // The width is measured by converting its far end back to a time, so it follows the columns: a
    // width that leaves them all ends at the last day's end.
    return COleDateTimeSpan(0, 0, WholeMinutes(XToTime(left + width) - start), 0);
}

int CMagnetCtrlTitle::ColumnIndexAt(int x) const {
    // Both edges belong to a column and the first match wins, so a pixel shared by two columns
    // goes to the earlier one.
    for (std::size_t i = 0; i < m_arrColumns.size(); ++i)
        if (m_arrColumns[i].m_nLeft <= x && x <= m_arrColumns[i].m_nRight) return static_cast<int>(i);
    return -1;
}

int CMagnetCtrlTitle::HourIndexAt(int x) const {
    const CDayColumn* column = ColumnAt(x);
    if (!column || m_nHourWidth <= 0) return -1;
    // Counted from the column's own left edge: at a width of 60, 59 pixels in is cell 0 and 60 is
    // cell 1. PaintColumn counts its cells the same way, which is what lets the highlight match.
    return static_cast<int>((x - column->m_nLeft) / static_cast<double>(m_nHourWidth));
}

bool CMagnetCtrlTitle::IsAtHourBoundary(int x) const {
    const int w = m_nHourWidth;
    if (w == 0) return false;
    // The remainder is taken from the start of the axis, so x must include the scroll offset. At a
    // width of 50 the remainders 0 to 2 and 48 to 49 count as the boundary.
    const int c = x % w;
    return c < 3 || c > w - 3;
}

int CMagnetCtrlTitle::GetCaptionMode() {
    const CScheduleData* data = GetAppDocument();
    return data ? data->Settings().GetCaptionMode() : 0;
}

int CMagnetCtrlTitle::MeasureCaptionWidth() {
    // Before the window exists the text is measured on a DC that belongs to no window.
    CClientDC dc(GetSafeHwnd() ? this : nullptr);
    CFont* old = m_hourFont.GetSafeHandle() ? dc.SelectObject(&m_hourFont) : nullptr;
    // The sample follows the caption mode in force, so a new mode must be stored before this is
    // called.
    const int width = dc.GetTextExtent(GetCaptionMode() == 1 ? CString(L"99:991") : CString(L"991")).cx;
    // The old font goes back before the DC is released, since m_hourFont must not stay selected in
    // it.
    if (old) dc.SelectObject(old);
    return width;
}

// Painting ------------------------------------------------------------------------------------------

BOOL CMagnetCtrlTitle::OnEraseBkgnd(CDC*) { return TRUE; }

void CMagnetCtrlTitle::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_arrColumns.empty()) {
        // The background is filled here, in both branches, because OnEraseBkgnd leaves it undrawn.
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        return;
    }
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    dc.SetBkMode(TRANSPARENT);
    const double s = GetGridScale();
    const int y1 = client.top + ScaleGridPixels(25, s);
    // The hour cells take the lowest 18 scaled pixels; OnMouseMove uses the same height for its
    // drag marker.
    const int y2 = client.bottom - ScaleGridPixels(18, s);
    for (std::size_t i = 0; i < m_arrColumns.size(); ++i) {
        const CDayColumn& column = m_arrColumns[i];
        if (column.GetMinutes() <= 5) continue;
        // Only the columns in view are drawn.
        if (column.m_nRight - m_nScrollOffset < client.left || column.m_nLeft - m_nScrollOffset > client.right) continue;
        PaintColumn(&dc, column, static_cast<int>(i), client, y1, y2);
    }
}

void CMagnetCtrlTitle::PaintColumn(CDC* dc, const CDayColumn& column, int index, const CRect& client, int y1,
                                   int y2) {
    const int x0 = column.m_nLeft - m_nScrollOffset;
    // The caption band spans the exact minutes, not the hour cells rounded up that m_nRight
    // covers.
    const int width = TitleMinutesToPixels(column.GetMinutes(), m_nHourWidth);
    const bool highlighted = index == m_nHighlightColumn;
    const CRect band(std::max(x0 + 2, 0), client.top + 2, std::min(x0 + width - 2, static_cast<int>(client.right)), y1 - 2);
    if (band.Width() > 0)
        FillGradientRect(dc, band, highlighted ? RGB(245, 250, 245) : RGB(235, 235, 235),
                         highlighted ? RGB(215, 231, 251) : RGB(210, 210, 210), 1);
    dc->SelectObject(&m_captionFont);
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    // The band is the part of the column in view.
    if (band.Width() > 0) column.DrawCaption(dc, CRect(band.left, band.top - 3, band.right, band.bottom));
    dc->SelectObject(&m_hourFont);
    const CScheduleData* data = GetAppDocument();
    const int mode = GetCaptionMode();
    int x = x0;
    int hour = 0;
    // Time, x and hour advance together, also past cells that are out of view, so hour stays the
    // cell's number from the start of the day.
    for (__time64_t t = column.m_tStart; t < column.m_tEnd; t += 3600, x += m_nHourWidth, ++hour) {
        if (x + m_nHourWidth < client.left || x > client.right) continue;
        const CRect cell(x + 1, y2, x + m_nHourWidth, client.bottom);
        if (index == m_nHighlightColumn && hour == m_nHighlightHour) dc->FillSolidRect(&cell, RGB(255, 255, 128));
        dc->Draw3dRect(&cell, GetSysColor(COLOR_WINDOW), RGB(128, 128, 128));
        // Without a document the cells are still drawn, just without captions.
        if (!data) continue;
        CString caption = GetLessonCaption(*data, mode, 0, GetHourSlot(*data, t));
        // Five characters are enough for a time such as 10:45; longer captions are cut.
        if (caption.GetLength() > 5) caption = caption.Left(5);
        CRect text = cell;
        dc->DrawText(caption, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
}

// Hour-width drag and highlight ------------------------------------------------------------------------

void CMagnetCtrlTitle::OnLButtonDown(UINT flags, CPoint point) {
    m_bClicked = 1;
    // OnMouseMove sets state 2 over an hour boundary, so a press there starts a width drag. The
    // capture keeps the moves and the release coming when the pointer leaves the title.
    if (m_nPointerState == 2) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        m_bWidthDrag = 1;
        m_nPressX = point.x;
        SetCapture();
    }
    CWnd::OnLButtonDown(flags, point);
}

void CMagnetCtrlTitle::OnMouseMove(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (m_bWidthDrag) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        CClientDC dc(this);
        const int top = client.bottom - ScaleGridPixels(18, GetGridScale());
        const CRect old(m_nLastX - 1, top, m_nLastX + 1, client.bottom);
        const CRect now(point.x - 1, top, point.x + 1, client.bottom);
        // Inverting a strip a second time restores its pixels, which is how the marker of the
        // previous move is taken off before the new one is drawn.
        dc.InvertRect(&old);
        // The pointer's x is a window position, while boundaries lie on the unscrolled axis.
        dc.InvertRect(&now);
    } else if (IsAtHourBoundary(point.x + m_nScrollOffset)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        m_nPointerState = 2;
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        m_nPointerState = 0;
    }
    // Kept after the marker is drawn, since the next move needs this position to remove it.
    m_nLastX = point.x;
    m_nLastY = point.y;
    CWnd::OnMouseMove(flags, point);
}

void CMagnetCtrlTitle::OnLButtonUp(UINT flags, CPoint point) {
    if (m_bWidthDrag) {
        ReleaseCapture();
        CMagnetCtrl* control = GetControl();
        // The distance dragged is added to the width of one hour, whichever boundary was held: a
        // width of 60, pressed at 200 and released at 215, becomes 75.
        const int width = m_nHourWidth + (point.x - m_nPressX);
        if (control) {
            control->SetHourWidth(width);
            control->RelayoutPanes();
        } else {
            // Without a control the title lays itself out, and the width is held to at least 1 so
            // that it can divide.
            LayoutColumns(std::max(width, 1));
        }
        Invalidate();
    }
    m_bWidthDrag = 0;
    CWnd::OnLButtonUp(flags, point);
}

// A wParam of 0 clears the highlight. Otherwise lParam is an x on the unscrolled axis, and an x
// outside the columns leaves column and hour at -1, so nothing is highlighted.
LRESULT CMagnetCtrlTitle::OnHighlight(WPARAM wParam, LPARAM lParam) {
    if (wParam == 0) {
        m_nHighlightColumn = m_nHighlightHour = -1;
    } else {
        const int x = static_cast<int>(lParam);
        m_nHighlightColumn = ColumnIndexAt(x);
        m_nHighlightHour = m_nHighlightColumn < 0 ? -1 : HourIndexAt(x);
    }
    Invalidate();
    return 0;
}

// Caption menu ---------------------------------------------------------------------------------------

void CMagnetCtrlTitle::OnRButtonDown(UINT flags, CPoint point) {
    const CScheduleData* data = GetAppDocument();
    // The choice of captions is offered only while the document has no more than one chime set.
    if (data && data->GetChimeSetCount() <= 1) {
        CIconMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING | MF_CHECKED, ID_TIME_AXIS_HOURS, LoadResString(IDS_MAGNET_HOUR_CAPTIONS));
        menu.AppendMenu(MF_STRING | MF_CHECKED, ID_TIME_AXIS_LESSONS, LoadResString(IDS_MAGNET_LESSON_CAPTIONS));
        menu.LoadToolBarImages(IDR_TIME_AXIS_MENU);
        menu.ConvertToOwnerDraw(&menu);
        // Both items are added with a check mark; this call runs the two update handlers, which
        // leave it on the mode in force. It must come after the items are added.
        menu.UpdateCommandUI(&menu, this);
        CPoint screen = point;
        // The click comes in client coordinates, but the menu is placed in screen coordinates.
        ClientToScreen(&screen);
        menu.TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
        menu.DestroyMenu();
    }
    CWnd::OnRButtonDown(flags, point);
}

void CMagnetCtrlTitle::OnHourCaptions() {
    CScheduleData* data = GetAppDocument();
    if (!data || !::IsWindow(GetParent() ? GetParent()->GetSafeHwnd() : nullptr)) return;
    // Read before it is overwritten: the hour width is measured anew only when the mode really
    // changes from lessons to hours.
    const int before = data->Settings().GetCaptionMode();
    data->Settings().SetCaptionMode(0);
    // Every page that shows hour captions is refreshed at once, with the frame's title and
    // status text.
    data->Host().RefreshPages(PageRefresh::Full);
    if (before == 1) {
        if (CMagnetCtrl* control = GetControl()) {
            // The measuring reads the mode stored above, so it uses the shorter sample for hours.
            control->SetHourWidth(MeasureCaptionWidth());
            control->RelayoutPanes();
        }
    }
    data->Host().BroadcastUpdate(kUpdateRecords);
}

void CMagnetCtrlTitle::OnLessonCaptions() {
    CScheduleData* data = GetAppDocument();
    if (!data || !::IsWindow(GetParent() ? GetParent()->GetSafeHwnd() : nullptr)) return;
    // Stored before the two broadcasts, so that whoever redraws on them already reads the new
    // mode.
    data->Settings().SetCaptionMode(1);
    data->Host().BroadcastUpdate(kUpdateDisplay);
    data->Host().BroadcastUpdate(kUpdateRecords);
}

void CMagnetCtrlTitle::OnUpdateHourCaptions(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
    // Without a document the mode reads as 0, so the hours item is the one checked.
    cmdUI->SetCheck(GetCaptionMode() == 0 ? 1 : 0);
}

void CMagnetCtrlTitle::OnUpdateLessonCaptions(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(GetCaptionMode() == 1 ? 1 : 0);
}
