/*
 * Converts between times and vertical positions for a timetable pane and paints the matching hour
 * column. The day start, hour height and scroll offset are shared by the conversions, the painting
 * and the pointer handling, and a change to them ends in GeometryChanged, which calls the
 * listener. A resize runs from OnMouseMove, which notes a row boundary under the pointer, through
 * OnLButtonDown, which starts the drag, to OnLButtonUp, which sets the new height and has the pane
 * lay itself out again. The popup menu stores a display mode in the document's settings, and
 * OnPaint reads it back.
 */
#include "timetable/time_table_ctrl_header.h"

#include <algorithm>
#include <cstdlib>

#include "controls/app_document.h"
#include "controls/buffered_paint_dc.h"
#include "controls/icon_menu.h"
#include "model/lesson_hours.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/icon.h"
#include "platform/ui/menu_cmd_ui.h"
#include "platform/ui/window_api.h"
#include "resource_ids.h"
#include "timetable/grid_scale.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/time_table_messages.h"

// The command entries serve the popup menu of OnRButtonDown. It is tracked with this window as
// owner, so its commands arrive here.
BEGIN_MESSAGE_MAP(CTimeTableCtrlHeader, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_TT_HIGHLIGHT, &CTimeTableCtrlHeader::OnTrackPointer)
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_TIME_AXIS_HOURS, &CTimeTableCtrlHeader::OnAxisHours)
    ON_COMMAND(ID_TIME_AXIS_LESSONS, &CTimeTableCtrlHeader::OnAxisLessons)
    ON_COMMAND(ID_TIME_AXIS_LESSONS_AND_HOURS, &CTimeTableCtrlHeader::OnAxisLessonsAndHours)
    ON_UPDATE_COMMAND_UI(ID_TIME_AXIS_HOURS, &CTimeTableCtrlHeader::OnUpdateAxisHours)
    ON_UPDATE_COMMAND_UI(ID_TIME_AXIS_LESSONS, &CTimeTableCtrlHeader::OnUpdateAxisLessons)
    ON_UPDATE_COMMAND_UI(ID_TIME_AXIS_LESSONS_AND_HOURS, &CTimeTableCtrlHeader::OnUpdateAxisLessonsAndHours)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// A COLORREF holds blue in its high byte, so this is a light blue with red 0x33, green 0x99 and
// blue 0xFF.
constexpr COLORREF kHighlight = 0xFF9933;
constexpr int kMinutesPerDay = 24 * 60;

// Minutes of the day of a 64-bit time of day (local clock).
int ClockMinutes(__time64_t t) { return std::max(0, GetLocalHour(t)) * 60 + std::max(0, GetLocalMinute(t)); }

// A span made from a double counts in days, so 60 minutes become 1/24.
COleDateTimeSpan Minutes(long long minutes) { return COleDateTimeSpan(static_cast<double>(minutes) / kMinutesPerDay); }

// The day of a date at a number of minutes after midnight.
COleDateTime DayAtMinutes(const COleDateTime& day, int minutes) {
    // An invalid date is handed back as it is, so its status still tells the caller.
    if (day.GetStatus() != COleDateTime::valid) return day;
    // The minutes are added as a span rather than passed as a clock time, so 1440 gives the next
    // midnight, which SnapToHour relies on.
    return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0) + Minutes(minutes);
}

}  // namespace

CTimeTableCtrlHeader::CTimeTableCtrlHeader() : m_tDayStart(MakeTimeOfDay(7, 0)) {}

// The window is destroyed here, while the fonts and the listener still exist, and not later in the
// base class.
CTimeTableCtrlHeader::~CTimeTableCtrlHeader() { DestroyWindow(); }

// The scale must be read first, because the hour height and the three fonts are sized by it.
// Returning -1 stops the creation of the window.
int CTimeTableCtrlHeader::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_dScale = GetGridScale();
    m_nHourHeight = ScaleGridPixels(36, m_dScale);
    CreateGridFont(m_hourFont, ScaleGridPixels(26, m_dScale), 0, 5);
    CreateGridFont(m_minuteFont, ScaleGridPixels(14, m_dScale), 0, 5);
    CreateGridFont(m_captionFont, ScaleGridPixels(14, m_dScale), FW_BOLD, 4);
    return 0;
}

// The owner is asked before the parent. The result is null when neither is a pane, so callers have
// to test it.
CTimeTableCtrlView* CTimeTableCtrlHeader::GetPane() const {
    CWnd* owner = GetOwner();
    return dynamic_cast<CTimeTableCtrlView*>(owner ? owner : GetParent());
}

// Without a pane the answer is 0, which makes OnPaint draw plain hours and keeps the menu closed.
int CTimeTableCtrlHeader::GetPaneChimeSet() const {
    const CTimeTableCtrlView* pane = GetPane();
    return pane ? pane->m_nChimeSet : 0;
}

// Tells the listener but repaints nothing; a caller that changes what is visible has to invalidate
// as well.
void CTimeTableCtrlHeader::GeometryChanged() {
    if (m_geometryListener) m_geometryListener();
}

// Geometry -----------------------------------------------------------------------------------

int CTimeTableCtrlHeader::GetContentHeight() const {
    // The rows run to midnight, so the scroll bar and the wheel reach evening entries.
    return (kMinutesPerDay - ClockMinutes(m_tDayStart)) * m_nHourHeight / 60;
}

// Measured from the day start on the time's own day, so the date does not matter. With a start of
// 7:00, 36 pixels an hour and an offset of 20, 9:30 is 150 minutes, hence 90 - 20 = 70. Earlier
// times come out above the grid.
int CTimeTableCtrlHeader::TimeToY(const COleDateTime& t) const {
    const int minutes = WholeMinutes(t - DayAtMinutes(t, ClockMinutes(m_tDayStart)));
    // The product is taken before the division and in 64 bits, which keeps the part of an hour and
    // avoids overflow.
    return -m_nVerticalOffset + static_cast<int>(static_cast<long long>(minutes) * m_nHourHeight / 60);
}

// Before the window exists left and right are 0, and just top and bottom can be used. The height
// comes from the length alone: 45 minutes at 36 pixels an hour are 27.
CRect CTimeTableCtrlHeader::GetTimeRect(const COleDateTime& start, const COleDateTimeSpan& length) const {
    CRect client(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&client);
    const int top = TimeToY(start);
    const int bottom = top + static_cast<int>(static_cast<long long>(WholeMinutes(length)) * m_nHourHeight / 60);
    return CRect(client.left, top, client.right, bottom);
}

void CTimeTableCtrlHeader::YToHourTime(COleDateTime& date, COleDateTimeSpan& length, int y) const {
    // The division drops the part of the hour. With y 100, an offset of 20 and 36 pixels an hour,
    // 120 / 36 gives 3, so a 7:00 start leads to 10:00. It rounds toward zero, so a y less than
    // one row above the grid still gives the first hour.
    const int hours = (y + m_nVerticalOffset) / m_nHourHeight;
    date = DayAtMinutes(date, ClockMinutes(m_tDayStart)) + Minutes(hours * 60LL);
    // An invalid length is left alone; a zero length, as DragTipText passes, becomes one hour.
    if (length.GetStatus() == COleDateTimeSpan::valid && WholeMinutes(length) < 60) length = Minutes(60);
}

__time64_t CTimeTableCtrlHeader::YToTime(int y) const {
    // Unlike YToHourTime this keeps the minutes: 90 pixels at 36 an hour are 150 minutes, so a
    // 7:00 start gives 9:30.
    const long long minutes = static_cast<long long>((y + m_nVerticalOffset) * 60.0 / m_nHourHeight);
    return m_tDayStart + minutes * 60;
}

// With marks at full hours, 9:20 becomes 9:00 and 9:40 becomes 10:00, while 9:30 is 30 minutes
// from both and stays as it is.
COleDateTime CTimeTableCtrlHeader::SnapToHour(const COleDateTime& t) const {
    if (t.GetStatus() != COleDateTime::valid) return t;
    // One second is taken off so that midnight is not a mark, even if the repeated additions end
    // slightly below it. With a 7:00 start the last mark is 23:00, and 23:40 stays unchanged.
    const COleDateTime dayEnd = DayAtMinutes(t, kMinutesPerDay) - COleDateTimeSpan(0, 0, 0, 1);
    for (COleDateTime mark = DayAtMinutes(t, ClockMinutes(m_tDayStart)); mark < dayEnd; mark += Minutes(60)) {
        const int distance = std::abs(WholeMinutes(t - mark));
        if (distance == 0) return t;
        if (distance < 30) return mark;
    }
    return t;
}

// State ----------------------------------------------------------------------------------------

void CTimeTableCtrlHeader::SetDayStart(__time64_t dayStart) {
    // The listener is called even when the start is the same as before.
    m_tDayStart = dayStart;
    GeometryChanged();
}

void CTimeTableCtrlHeader::SetVerticalOffset(int offset) {
    // An unchanged offset returns early, so the listener is not run for a scroll that moves
    // nothing.
    if (offset == m_nVerticalOffset) return;
    m_nVerticalOffset = offset;
    GeometryChanged();
}

// Painting -------------------------------------------------------------------------------------

void CTimeTableCtrlHeader::OnPaint() {
    CBufferedPaintDC dc(this);
    const CRect& client = dc.Client();
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const int px = m_nHourHeight;
    const int y0 = client.top - m_nVerticalOffset;
    // The highlight is filled before the rows are drawn, so lines and captions stay on top of it.
    if (m_nHighlightedRow >= 0) {
        const int top = m_nHighlightedRow * px - m_nVerticalOffset;
        dc.FillSolidRect(CRect(client.left, top, client.right, top + px), kHighlight);
    }
    const CScheduleData* data = GetAppDocument();
    const int chimeSet = GetPaneChimeSet();
    const int mode = data ? data->Settings().GetTimeAxisMode() : 0;
    // Lesson times need a document, a non-zero mode and a chime set in the pane. The lesson part
    // of the loop dereferences data without another test and depends on this flag.
    const bool lessons = data && mode != 0 && chimeSet != 0;
    const bool rightToLeft = LoadResString(IDS_RTL_LAYOUT) == L"Y";
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    // The previous pen and font are kept and selected again at the end, because the local pen is
    // destroyed before the device context.
    CPen* oldPen = dc.SelectObject(&shadow);
    CFont* oldFont = dc.SelectObject(&m_hourFont);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    const int startMinutes = ClockMinutes(m_tDayStart);
    // The last row starts before midnight: with a 7:00 start m runs from 0 to 16, the hours 7 to
    // 23.
    for (int m = 0; startMinutes + m * 60 < kMinutesPerDay; ++m) {
        const int y = y0 + m * px;
        if (y > client.bottom) break;
        // The 5 extra pixels belong to the caption, which is drawn that much lower than its row
        // and may still show when the row itself is out of sight.
        if (y + px + 5 < client.top) continue;
        CRect box(client.left + 2, y + 5, client.right - 2, y + 5 + px);
        if (!lessons) {
            dc.MoveTo(client.left, y);
            dc.LineTo(client.right, y);
            CString caption;
            if (data)
                caption = GetLessonCaption(*data, 0, 0, m);
            else
                caption.Format(L"%02d", m);
            dc.SelectObject(&m_hourFont);
            dc.DrawText(caption, &box, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
            continue;
        }
        const CString start = GetLessonCaption(*data, 1, chimeSet, m);
        // The caption is cut by position, so 08:45 gives 08 and 45. One shorter than five
        // characters leaves the minutes empty.
        const CString hour = start.Left(2);
        const CString minute = start.GetLength() >= 5 ? start.Mid(3, 2) : CString();
        dc.MoveTo(client.left + 3, y);
        dc.LineTo(client.right - 3, y);
        const int half = y + ScaleGridPixels(18, m_dScale);
        const int middle = (client.right - client.left) / 2;
        // The half line lies on the side of the hour figures. In a column 60 pixels wide it runs
        // from 3 to 27, or from 33 to 57 when mirrored.
        if (rightToLeft) {
            dc.MoveTo(middle + client.left + 3, half);
            dc.LineTo(client.right - 3, half);
        } else {
            dc.MoveTo(client.left + 3, half);
            dc.LineTo(client.right - middle - 3, half);
        }
        dc.SelectObject(&m_hourFont);
        dc.DrawText(hour, &box, (rightToLeft ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_END_ELLIPSIS);
        CRect minuteBox = box;
        minuteBox.top -= 3;
        if (rightToLeft) minuteBox.right -= ScaleGridPixels(25, m_dScale);
        const UINT minuteAlign = rightToLeft ? DT_LEFT : DT_RIGHT;
        dc.SelectObject(&m_minuteFont);
        dc.DrawText(minute, &minuteBox, minuteAlign | DT_SINGLELINE | DT_END_ELLIPSIS);
        // Mode 2 adds the plain hour caption below the minutes. Its blue text colour is put back
        // afterwards, or the hour figures of the next row would take it over.
        if (mode == 2) {
            CRect captionBox = minuteBox;
            captionBox.OffsetRect(0, ScaleGridPixels(18, m_dScale));
            dc.SelectObject(&m_captionFont);
            dc.SetTextColor(0xFF0000);
            dc.DrawText(GetLessonCaption(*data, 0, 0, m), &captionBox, minuteAlign | DT_SINGLELINE | DT_END_ELLIPSIS);
            dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        }
    }
    // The line that follows the pointer while an hour boundary is dragged.
    if (m_nTrackingLine >= 0) dc.InvertRect(TrackingBand(m_nTrackingLine));
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
}

void CTimeTableCtrlHeader::InvalidateRow(int row) {
    // A row of -1 means none, so OnTrackPointer can pass the old and the new row without testing
    // them.
    if (row < 0 || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const int top = row * m_nHourHeight - m_nVerticalOffset;
    // The area reaches 5 pixels into the next row, because the captions hang that far below their
    // own.
    const CRect area(client.left, top, client.right, top + m_nHourHeight + 5);
    InvalidateRect(&area, FALSE);
}

LRESULT CTimeTableCtrlHeader::OnTrackPointer(WPARAM wParam, LPARAM lParam) {
    // A clear (wParam 0) never sets a highlight.
    const int row = wParam == 0 ? -1 : (static_cast<int>(lParam) + m_nVerticalOffset) / m_nHourHeight;
    // While the pointer stays in one row nothing is repainted. On a change the old row is
    // invalidated before the member is overwritten, then the new one.
    if (row != m_nHighlightedRow) {
        InvalidateRow(m_nHighlightedRow);
        m_nHighlightedRow = row;
        InvalidateRow(row);
    }
    return 0;
}

// Time-axis menu ---------------------------------------------------------------------------------

void CTimeTableCtrlHeader::OnRButtonDown(UINT flags, CPoint point) {
    CWnd::OnRButtonDown(flags, point);
    // A pane without a chime set shows plain hours in each mode, so there is nothing to choose.
    if (GetPaneChimeSet() == 0) return;
    CIconMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | MF_CHECKED, ID_TIME_AXIS_HOURS, LoadResString(IDS_TIME_AXIS_HOURS));
    menu.AppendMenu(MF_STRING | MF_CHECKED, ID_TIME_AXIS_LESSONS, LoadResString(IDS_TIME_AXIS_LESSONS));
    menu.AppendMenu(MF_STRING | MF_CHECKED, ID_TIME_AXIS_LESSONS_AND_HOURS,
                    LoadResString(IDS_TIME_AXIS_LESSONS_AND_HOURS));
    menu.LoadToolBarImages(IDR_TIME_AXIS_MENU);
    menu.ConvertToOwnerDraw(&menu);
    // The items are added with check marks; this call runs the update handlers, which leave the
    // mark on the current mode. It has to come before the menu is shown.
    menu.UpdateCommandUI(&menu, this);
    ClientToScreen(&point);
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

// The mode is 0 for hours, 1 for lesson times and 2 for both. It is kept in the document's
// settings, not in this window, so other panes follow it too.
void CTimeTableCtrlHeader::SetTimeAxisMode(int mode) {
    const CTimeTableCtrlView* pane = GetPane();
    CScheduleData* data = GetAppDocument();
    if (!pane || !::IsWindow(pane->GetSafeHwnd()) || !data) return;
    data->Settings().SetTimeAxisMode(mode);
    // Every page that shows times repaints through the frame's broadcast.
    data->Host().BroadcastUpdate(kUpdateDisplay);
}

void CTimeTableCtrlHeader::OnAxisHours() { SetTimeAxisMode(0); }
void CTimeTableCtrlHeader::OnAxisLessons() { SetTimeAxisMode(1); }
void CTimeTableCtrlHeader::OnAxisLessonsAndHours() { SetTimeAxisMode(2); }

void CTimeTableCtrlHeader::UpdateAxisCheck(CCmdUI* cmdUI, int mode) {
    const CScheduleData* data = GetAppDocument();
    cmdUI->Enable(TRUE);
    // Without a document no mode is checked.
    cmdUI->SetCheck(data && data->Settings().GetTimeAxisMode() == mode ? 1 : 0);
}

void CTimeTableCtrlHeader::OnUpdateAxisHours(CCmdUI* cmdUI) { UpdateAxisCheck(cmdUI, 0); }
void CTimeTableCtrlHeader::OnUpdateAxisLessons(CCmdUI* cmdUI) { UpdateAxisCheck(cmdUI, 1); }
void CTimeTableCtrlHeader::OnUpdateAxisLessonsAndHours(CCmdUI* cmdUI) { UpdateAxisCheck(cmdUI, 2); }

// Resizing the hour height -------------------------------------------------------------------------

CRect CTimeTableCtrlHeader::TrackingBand(int y) const {
    CRect client;
    GetClientRect(&client);
    // One pixel high; OnPaint inverts this band and OnMouseMove invalidates it, so both must use
    // the same rectangle.
    return CRect(client.left, y, client.right, y + 1);
}

void CTimeTableCtrlHeader::OnMouseMove(UINT flags, CPoint point) {
    const HCURSOR sizeCursor = ::LoadCursor(nullptr, IDC_SIZENS);
    if (!m_bResizing) {
        const int c = point.y + m_nVerticalOffset;
        // The second modulo keeps the result between 0 and the hour height less 1 for a negative
        // position too: -1 at 36 pixels gives 35.
        const int within = ((c % m_nHourHeight) + m_nHourHeight) % m_nHourHeight;
        // At 36 pixels an hour the distances 0, 1 and 35 count as a boundary, three pixels in all.
        if (within < 2 || within > m_nHourHeight - 2) {
            ::SetCursor(sizeCursor);
            // Kept as a content position, and -1 when no boundary is near. OnLButtonDown starts a
            // resize by it and OnLButtonUp measures from it.
            m_nGrabPosition = c;
        } else {
            m_nGrabPosition = -1;
        }
    } else {
        ::SetCursor(sizeCursor);
        // The old line is invalidated before its position is replaced; otherwise its inverted
        // pixels would stay on the screen.
        if (m_nTrackingLine >= 0) {
            const CRect old = TrackingBand(m_nTrackingLine);
            InvalidateRect(&old, FALSE);
        }
        m_nTrackingLine = point.y;
        const CRect band = TrackingBand(point.y);
        InvalidateRect(&band, FALSE);
    }
    CWnd::OnMouseMove(flags, point);
}

void CTimeTableCtrlHeader::OnLButtonDown(UINT flags, CPoint point) {
    if (m_nGrabPosition != -1) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        m_bResizing = 1;
        // The capture keeps moves and the release coming when the pointer leaves the column.
        SetCapture();
    }
    // Windows sends wheel messages to the window with the focus, so a click here lets the wheel
    // scroll the pane.
    SetFocus();
    CWnd::OnLButtonDown(flags, point);
}

void CTimeTableCtrlHeader::OnLButtonUp(UINT flags, CPoint point) {
    if (m_bResizing) {
        ReleaseCapture();
        m_bResizing = 0;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // The least height is 36 pixels at 96 dots per inch and 54 at 144.
        const int minimum = static_cast<int>(dc.GetDeviceCaps(LOGPIXELSY) * 0.375);
        // The dragged distance, taken in content positions, is added to the height of one hour:
        // grabbed at 36 and released at 48, an hour of 36 pixels becomes 48.
        m_nHourHeight = std::max(minimum, m_nHourHeight + point.y + m_nVerticalOffset - m_nGrabPosition);
        // Cleared before the repaint, so the line is not drawn again.
        m_nTrackingLine = -1;
        GeometryChanged();
        Invalidate(TRUE);
        // Sent after the new height is set and the listener has run, so the pane lays out with the
        // new geometry.
        if (CTimeTableCtrlView* pane = GetPane()) pane->SendMessage(WM_TT_RELAYOUT, 0, 0);
    }
    CWnd::OnLButtonUp(flags, point);
}

BOOL CTimeTableCtrlHeader::OnMouseWheel(UINT, short delta, CPoint) {
    CTimeTableCtrlView* pane = GetPane();
    // The pane does the scrolling; without one the message counts as not handled.
    return pane ? pane->ScrollByWheel(delta) : FALSE;
}
