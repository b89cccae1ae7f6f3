// The magnet board body's pictures: the full paint of the rows in view, and one row with the
// feedback of a drag. Both draw in content pixels; the device context's origin carries the
// pane's horizontal and the board's vertical scroll offsets.
#include <algorithm>
#include <cmath>

#include "controls/app_document.h"
#include "controls/fill_gradient_rect.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "planner/magnet_ctrl.h"
#include "planner/magnet_ctrl_body.h"
#include "planner/magnet_ctrl_view.h"
#include "platform/ui/client_dc.h"
#include "timetable/draw_arrow.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kOrange = RGB(255, 128, 64);
constexpr COLORREF kYellow = RGB(255, 255, 0);
// Height of the strip at the top of a row. Clash corners and ghosts start below it, so they all
// have to use this one value.
constexpr int kBand = CMagnetCtrlHeader::kBand;
constexpr COLORREF kClashRed = RGB(220, 0, 0);

// These values index m_brushes, which OnCreate loads in the same order. The current row has its
// own pair for background and available hours.
enum Brush { kBackground = 0, kAvailable = 1, kCurrentBackground = 2, kCurrentAvailable = 3, kAbsence = 4, kOpenPlace = 5 };

void FillDown(CDC* dc, const CRect& rect, COLORREF top, COLORREF bottom) {
    // Callers may pass bars with no width or with right before left, such as the part of a day
    // before hours that start at its left edge; these draw nothing.
    if (rect.Width() > 0 && rect.Height() > 0) FillGradientRect(dc, rect, top, bottom, 1);
}

COleDateTime AtHour(const COleDateTime& date, __time64_t timeOfDay) {
    // Joins the day's date with the local hour of a time and drops the minutes, so 8:30 becomes
    // 8:00. A negative hour is raised to 0 so that the date stays valid.
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), std::max(0, GetLocalHour(timeOfDay)), 0, 0);
}

}  // namespace

std::vector<CMagnetCtrlBody::ShownDay> CMagnetCtrlBody::GetShownDays(const CMagnetCtrl& control) const {
    std::vector<ShownDay> days;
    const CScheduleData* data = GetAppDocument();
    if (!data) return days;
    // The first pane's title decides which days count, whichever pane is painting. The cast is
    // needed because GetPane is called on a const control.
    const CMagnetCtrlTitle& first = const_cast<CMagnetCtrl&>(control).GetPane(0).GetTitle();
    for (int i = 0; i < CMagnetRow::kDaySlots; ++i) {
        const COleDateTime date = data->GetDayDate(i);
        // The slot number is kept because days without a column are left out: if only slots 0 and
        // 2 are shown, the second entry still has to read the row's hours at 2, not at 1.
        if (first.HasDay(date)) days.push_back({i, date});
    }
    return days;
}

// An empty rectangle means the magnet has no place on the board at present.
bool CMagnetCtrlBody::IsShown(const CMagnetItem& magnet) const { return !magnet.m_rect.IsRectEmpty(); }

void CMagnetCtrlBody::PaintRowBackground(CDC* dc, const CMagnetRow& row, const std::vector<ShownDay>& days,
                                         bool current, int left, int right) {
    const CMagnetCtrlTitle* title = GetTitle();
    CBrush* background = m_brushes[current ? kCurrentBackground : kBackground].GetBrush();
    CBrush* available = m_brushes[current ? kCurrentAvailable : kAvailable].GetBrush();
    // The background is filled only between the available hours: pattern fills cost by area.
    int x = left;
    // Sweeps from left to right, with x as the first pixel not yet filled. For a view from 0 to
    // 500 with hours at 100 to 200 and 300 to 400, the background covers 0 to 100, 200 to 300 and
    // 400 to 500. The days must therefore come in the order of their columns. With no days at all,
    // the whole row gets the background.
    for (const ShownDay& day : days) {
        // Equal start and end mean no available hours, so the day stays part of the background.
        if (CompareTime64Approx(row.m_tDayStart[day.index], row.m_tDayEnd[day.index]) == 0) continue;
        const COleDateTime from = AtHour(day.date, row.m_tDayStart[day.index]);
        int l = 0, r = 0;
        if (!title->TimeSpanToX(from, AtHour(day.date, row.m_tDayEnd[day.index]) - from, l, r) || r <= l) continue;
        if (r <= left || l >= right) continue;
        // The right end is never less than x, so hours that begin before the filled part give an
        // empty gap rather than a reversed one.
        const CRect gap(x, row.m_rect.top, std::max(x, l), row.m_rect.bottom);
        if (gap.Width() > 0) dc->FillRect(&gap, background);
        const CRect hours(std::max(l, left), row.m_rect.top, std::min(r, right), row.m_rect.bottom);
        dc->FillRect(&hours, available);
        x = std::max(x, hours.right);
    }
    const CRect rest(x, row.m_rect.top, right, row.m_rect.bottom);
    if (rest.Width() > 0) dc->FillRect(&rest, background);
    // Shared by absences and open places. A block without a position, or outside the view, is
    // skipped.
    const auto fill = [&](const CItemTime& block, Brush brush) {
        int l = 0, r = 0;
        if (!title->TimeSpanToX(block.m_dtStart, block.m_tsDuration, l, r) || r <= l || r <= left || l >= right) return;
        const CRect rect(l, row.m_rect.top, r, row.m_rect.bottom);
        dc->FillRect(&rect, m_brushes[brush].GetBrush());
    };
    // Painted after the hours because they lie over them; an open place in turn covers an absence
    // at the same time.
    for (const CItemTime& absence : row.m_arrAbsences) fill(absence, kAbsence);
    for (const CItemTime& place : row.m_arrOpenPlaces) fill(place, kOpenPlace);
}

void CMagnetCtrlBody::PaintHourGrid(CDC* dc, int left, int right, int top, int bottom, int hourWidth) {
    // Guards the division below. The first line is found by rounding down: with a width of 20 and
    // left at 50, lines start at 39 and go on at 59, 79 and so on, so the grid stays fixed to the
    // content while scrolling.
    if (hourWidth <= 0) return;
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* old = dc->SelectObject(&pen);
    // The lines lie one pixel left of every hour boundary, counted from content x 0.
    for (int x = (std::max(0, left) / hourWidth) * hourWidth - 1; x <= right; x += hourWidth) {
        dc->MoveTo(x, top);
        dc->LineTo(x, bottom);
    }
    // The old pen goes back before the local one is destroyed, as a selected GDI object must not
    // be deleted.
    dc->SelectObject(old);
}

void CMagnetCtrlBody::PaintColumnFrames(CDC* dc, int top, int bottom) {
    for (const CDayColumn& column : GetTitle()->GetColumns()) {
        // A column of five minutes or less gets no frame.
        if (column.GetMinutes() <= 5) continue;
        // Starting one pixel early makes neighbours share a line: a column ending at 240 has its
        // right edge drawn at 239, and one starting at 240 has its left edge there too.
        const CRect frame(column.m_nLeft - 1, top, column.m_nRight, bottom);
        dc->Draw3dRect(&frame, kBlack, kBlack);
    }
}

void CMagnetCtrlBody::PaintBand(CDC* dc, const CMagnetRow& row, int left, int right, bool green) {
    const CRect band(left, row.m_rect.top, right, row.m_rect.top + kBand);
    if (green)
        FillDown(dc, band, RGB(0, 255, 0), RGB(0, 128, 0));
    else
        dc->FillSolidRect(&band, GetSysColor(COLOR_WINDOW));
    dc->Draw3dRect(&band, kBlack, kBlack);
}

void CMagnetCtrlBody::PaintConflictMark(CDC* dc, const CMagnetItem& magnet) {
    // Entries shown inside this magnet clash with it: a red corner marks the clash without
    // hiding the title.
    if (!magnet.ShowsClash()) return;
    const CRect& r = magnet.m_rect;
    // A third of the magnet's width, at most 10 pixels: 18 wide gives 6, 60 wide gives 10. Narrow
    // magnets thus keep most of their face.
    const int size = std::min(10, std::max(0, static_cast<int>(r.Width()) / 3));
    const POINT corner[3] = {{r.right - 2 - size, r.top + kBand}, {r.right - 2, r.top + kBand}, {r.right - 2, r.top + kBand + size}};
    CBrush red(kClashRed);
    CPen outline(PS_SOLID, 1, kClashRed);
    CBrush* oldBrush = dc->SelectObject(&red);
    CPen* oldPen = dc->SelectObject(&outline);
    dc->Polygon(corner, 3);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// Reports the background as erased without drawing. OnPaint fills the whole area itself, and
// erasing first would make it flicker.
BOOL CMagnetCtrlBody::OnEraseBkgnd(CDC*) { return TRUE; }

void CMagnetCtrlBody::OnPaint() {
    CPaintDC dc(this);
    CMagnetCtrlView* pane = GetPane();
    CMagnetCtrl* control = GetControl();
    if (!pane || !pane->GetSafeHwnd() || !control) return;
    CRect client;
    GetClientRect(&client);
    const int h = pane->GetHorizontalOffset(), v = control->GetVerticalOffset();
    const int saved = dc.SaveDC();
    dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    // From here on content coordinates are used: with a horizontal offset of 200, content x 250
    // appears at client x 50.
    dc.SetViewportOrg(-h, -v);
    // The client area in content pixels.
    const CRect view(client.left + h, client.top + v, client.right + h, client.bottom + v);
    auto& rows = control->GetRows();
    // Only the rows that meet what is to be painted: the others would be clipped away.
    CRect box;
    // Limits the rows to the invalid part of the window. This box is still in client pixels, so
    // the vertical offset is added for the row search.
    box.IntersectRect(&client, &dc.m_ps.rcPaint);
    int first = 0, last = 0;
    // The range is half open: last is one past the final row, and equal values mean no row.
    control->GetRowsInRange(box.top + v, box.bottom + v, first, last);
    const std::vector<ShownDay> days = GetShownDays(*control);
    for (int i = first; i < last; ++i)
        PaintRowBackground(&dc, rows[i], days, rows[i].m_nEntityId == control->GetCurrentRowId(), view.left, view.right);
    // Below the last row.
    const CRect below(view.left, last > first ? rows[last - 1].m_rect.bottom : view.top, view.right, view.bottom);
    // With no rows in range this fills the whole view. Otherwise it may run across rows further
    // down that were not picked, but those lie outside the paint region and are clipped.
    if (below.Height() > 0) dc.FillRect(&below, m_brushes[kBackground].GetBrush());
    // Drawn over the backgrounds but before the bands, whose solid fill hides the grid lines in
    // the strip at the top of each row.
    PaintHourGrid(&dc, view.left, view.right, view.top, view.bottom, control->GetHourWidth());
    int bottom = view.top;
    for (int i = first; i < last; ++i) {
        PaintBand(&dc, rows[i], view.left, view.right, false);
        bottom = rows[i].m_rect.bottom;
    }
    PaintColumnFrames(&dc, view.top, view.bottom);
    // Turned off while a drag is active, when PaintRow draws the marking in its own way.
    const bool marks = !control->m_bDragActive;
    for (int i = first; i < last; ++i) {
        for (const CMagnetItem& magnet : rows[i].m_arrMagnets) {
            if (!IsShown(magnet) || magnet.m_rect.right < view.left || magnet.m_rect.left > view.right) continue;
            magnet.Draw(&dc, 0, marks, true);
            PaintConflictMark(&dc, magnet);
        }
    }
    // The band outlines are drawn a second time because column frames and magnets may have covered
    // them.
    for (int i = first; i < last; ++i) {
        const CRect band(view.left, rows[i].m_rect.top, view.right, rows[i].m_rect.top + kBand);
        dc.Draw3dRect(&band, kBlack, kBlack);
    }
    // Closes the last painted row at its lower edge.
    if (last > first) {
        dc.MoveTo(view.left, bottom);
        dc.LineTo(view.right, bottom);
    }
    // Comes last so that the arrows lie on top of the magnets.
    PaintSwapPreview(&dc, *control);
    // Also puts the previous font back before the device context goes away.
    dc.RestoreDC(saved);
}

void CMagnetCtrlBody::PaintSwapPreview(CDC* dc, const CMagnetCtrl& control) {
    if (!control.m_bSwapPreview) return;
    CPoint t, p, d;
    // The three arrows form a closed ring. Two of them are shifted by 10 pixels, one up and one
    // down, so that they do not lie on each other when the points are at the same height.
    if (!control.GetSwapPreviewPoints(t, p, d)) return;
    DrawArrow(dc, t.x, t.y, p.x, p.y, RGB(0, 0, 255));
    DrawArrow(dc, p.x, p.y - 10, d.x, d.y - 10, RGB(0, 128, 0));
    DrawArrow(dc, d.x, d.y + 10, t.x, t.y + 10, RGB(255, 0, 0));
}

// One row, with the drag feedback ----------------------------------------------------------------------

void CMagnetCtrlBody::PaintRow(int entityId) {
    CMagnetCtrl* control = GetControl();
    CMagnetCtrlView* pane = GetPane();
    if (!control || !pane || !GetSafeHwnd()) return;
    CMagnetRow* row = control->GetRow(entityId);
    if (!row) return;
    CRect client;
    GetClientRect(&client);
    const int h = pane->GetHorizontalOffset(), v = control->GetVerticalOffset();
    // Client pixels, used for the visibility test and the clip; the drawing below uses the row's
    // content rectangle.
    const int top = row->m_rect.top - v, bottom = row->m_rect.bottom - v;
    if (bottom <= client.top || top >= client.bottom) return;

    // Draws at once, outside WM_PAINT, so the feedback can keep up with the pointer.
    CClientDC dc(this);
    const int saved = dc.SaveDC();
    // Must come before SetViewportOrg: the clip rectangle is read in the coordinates then in
    // force, and afterwards these client values would be shifted by the scroll offsets.
    dc.IntersectClipRect(client.left, top, client.right, bottom - 1);
    dc.SetViewportOrg(-h, -v);
    dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    const int left = client.left + h, right = client.right + h;
    const bool current = entityId == control->GetCurrentRowId();
    const CRect rect(left, row->m_rect.top, right, row->m_rect.bottom);
    const std::vector<ShownDay> days = GetShownDays(*control);
    PaintRowBackground(&dc, *row, days, current, left, right);
    dc.Draw3dRect(&rect, kBlack, kBlack);
    PaintHourGrid(&dc, left, right, row->m_rect.top, row->m_rect.bottom, control->GetHourWidth());
    // One dragged magnet, or an activity or group from the entity board, shows where it may go.
    const bool moving = control->m_nDragMode == CMagnetCtrl::kDragMove;
    // Also true for a drag from outside, which is active but no move. A move of several magnets
    // gets the plain band, since the swap marks and clash bars are about a single one.
    const bool green = control->m_bDragActive && (!moving || control->m_arrDragItems.size() <= 1);
    PaintBand(&dc, *row, left, right, green);
    // The blocked and clash times belong to the current row only.
    if (green && current) PaintDragBand(&dc, *control, *row, days);
    PaintColumnFrames(&dc, row->m_rect.top, row->m_rect.bottom);
    PaintRowMagnets(&dc, *control, *row);
    const CRect band(left, row->m_rect.top, right, row->m_rect.top + kBand);
    dc.Draw3dRect(&band, kBlack, kBlack);
    // Ghosts come last, so they cover the magnets they pass over.
    if (control->m_bDragActive && moving) PaintGhosts(&dc, *control, *row);
    dc.RestoreDC(saved);
}

void CMagnetCtrlBody::PaintDragBand(CDC* dc, const CMagnetCtrl& control, const CMagnetRow& row,
                                    const std::vector<ShownDay>& days) {
    const CMagnetCtrlTitle* title = GetTitle();
    const int top = row.m_rect.top, bottom = row.m_rect.top + kBand;
    const auto bar = [&](int l, int r, COLORREF from, COLORREF to) { FillDown(dc, CRect(l, top, r, bottom), from, to); };
    // The bars go on in layers, and later ones win: first the times outside the available hours,
    // then blocked times, then clashes.
    for (const ShownDay& day : days) {
        if (CompareTime64Approx(row.m_tDayStart[day.index], row.m_tDayEnd[day.index]) != -1) continue;
        int dayLeft = 0, dayRight = 0, l = 0, r = 0;
        if (!title->GetDayXRange(day.date, dayLeft, dayRight)) continue;
        const COleDateTime from = AtHour(day.date, row.m_tDayStart[day.index]);
        if (!title->TimeSpanToX(from, AtHour(day.date, row.m_tDayEnd[day.index]) - from, l, r)) continue;
        // Marks what is left of the day on both sides of the hours. For a day from 0 to 480 with
        // hours from 160 to 360, the bars are 0 to 160 and 360 to 480.
        bar(dayLeft, l, kOrange, kYellow);
        bar(r, dayRight, kOrange, kYellow);
    }
    for (const CItemTime& block : control.m_arrBlockedTimes) {
        int l = 0, r = 0;
        if (title->TimeSpanToX(block.m_dtStart, block.m_tsDuration, l, r)) bar(l, r, kOrange, kYellow);
    }
    const int dragged = control.m_nDragMode == CMagnetCtrl::kDragMove ? control.FindDraggedInRow() : CMagnetCtrl::kNone;
    // Stays null for a drag from outside, where each clash is then painted red.
    const CMagnetItem* own = dragged == CMagnetCtrl::kNone ? nullptr : &row.m_arrMagnets[dragged];
    for (const CItemTime& block : control.m_arrClashBlocks) {
        int l = 0, r = 0;
        if (!title->TimeSpanToX(block.m_dtStart, block.m_tsDuration, l, r)) continue;
        // A clash block that overlaps the place the dragged magnet still holds is shown green
        // instead of red.
        const bool mine = own && IntervalsOverlap(own->m_dtEntryStart, own->GetEntryEnd(), block.m_dtStart, block.GetEndTime());
        if (mine)
            bar(l, r, RGB(0, 255, 0), RGB(0, 196, 0));
        else
            bar(l, r, RGB(255, 0, 0), RGB(196, 0, 0));
    }
}

bool CMagnetCtrlBody::IsHighlighted(const CMagnetCtrl& control, const CMagnetItem& magnet) const {
    // For a drag from outside, kind 1 compares activities among single magnets and kind 2 compares
    // groups among group magnets.
    if (control.m_nDragMode == CMagnetCtrl::kDragExternal) {
        if (control.m_nExternalDragKind == 1) return !magnet.m_bGroupItem && magnet.m_nActivity == control.m_nExternalDragId;
        if (control.m_nExternalDragKind == 2) return magnet.m_bGroupItem && magnet.m_nGroup == control.m_nExternalDragId;
        return false;
    }
    if (control.m_nDragMode != CMagnetCtrl::kDragMove || control.m_arrDragItems.size() != 1) return false;
    const CMagnetItem& dragged = control.m_arrDragItems.front();
    // A dragged group magnet also lights up the single magnets of its group, since only the group
    // number is compared.
    return dragged.m_bGroupItem ? magnet.m_nGroup == dragged.m_nGroup : magnet.m_nActivity == dragged.m_nActivity;
}

void CMagnetCtrlBody::PaintRowMagnets(CDC* dc, CMagnetCtrl& control, CMagnetRow& row) {
    const bool active = control.m_bDragActive != 0;
    const bool moving = active && control.m_nDragMode == CMagnetCtrl::kDragMove;
    for (CMagnetItem& magnet : row.m_arrMagnets) {
        if (!IsShown(magnet)) continue;
        // Moved magnets are drawn as ghosts at the pointer.
        if (!control.m_bSwapPreview && magnet.m_bSelected && moving) continue;
        // Covers the idle board and a resize, which does not set m_bDragActive. Swap marks are not
        // shown then.
        if (!active) {
            magnet.Draw(dc, 0, true, control.m_nDragMode == CMagnetCtrl::kDragNone);
            PaintConflictMark(dc, magnet);
            continue;
        }
        const bool selection = !(control.m_bPressed && control.m_nDragMode == CMagnetCtrl::kDragMove);
        magnet.Draw(dc, 0, IsHighlighted(control, magnet), selection);
        PaintConflictMark(dc, magnet);
        // The mark shows only in one phase of the blink timer, which makes it flash. Selected and
        // linked magnets get none.
        if (magnet.m_nSwapMark != 0 && control.m_nBlinkPhase && !magnet.m_bSelected && magnet.m_nState != kStateLinked) {
            if (magnet.m_nSwapMark >= 17 && magnet.m_nSwapMark <= 19) {
                const CRect& r = magnet.m_rect;
                // The mark is itself the image index. Taking off 8 centres a 16 pixel picture:
                // between 100 and 160 it starts at 122.
                m_images.Draw(dc, magnet.m_nSwapMark, CPoint((r.left + r.right) / 2 - 8, (r.top + r.bottom) / 2 - 8),
                              ILD_TRANSPARENT);
            } else {
                // A mark outside 17 to 19 has no picture, so it is dropped here; this is why the
                // row is not const.
                magnet.m_nSwapMark = 0;
            }
        }
    }
}

void CMagnetCtrlBody::PaintGhosts(CDC* dc, const CMagnetCtrl& control, const CMagnetRow& row) {
    const CMagnetCtrlView* pane = GetPane();
    // The drag point is at the pane's left edge, client x 0, where no ghost is drawn.
    if (control.m_ptDrag.x == pane->GetHorizontalOffset()) return;
    int startX = 0, unused = 0;
    if (!GetTitle()->TimeSpanToX(control.m_dtDragStart, COleDateTimeSpan(0, 0, 5, 0), startX, unused)) return;
    // The same distance that DropMovedMagnets turns into time, so the ghosts show the travel the
    // drop will use, before it is set to whole hours.
    const int move = control.m_ptDrag.x - startX;
    const double hourWidth = control.GetHourWidth();
    for (const CMagnetItem& magnet : row.m_arrMagnets) {
        if (!magnet.m_bSelected || !IsShown(magnet)) continue;
        // The span converts to days, so 0.0625 becomes 1.5 hours.
        const double hours = static_cast<double>(magnet.m_tsEntryLength) * 24.0;
        // The small bias makes up for cutting to whole pixels: at 40 pixels an hour, a length
        // stored as slightly under 2 hours would otherwise give 79 instead of 80. It takes the
        // sign of the length.
        const int width = static_cast<int>(hourWidth * (hours + (hours < 0 ? -kHalfSecondBias : kHalfSecondBias) * 24.0));
        const int left = magnet.m_rect.left + move;
        // Only x follows the pointer. The height is that of the row, from below the band to 3
        // pixels above the lower edge.
        magnet.DrawInRect(dc, CRect(left, row.m_rect.top + kBand, left + width, row.m_rect.bottom - 3));
    }
}
