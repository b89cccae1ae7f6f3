// The layers of the timetable body's picture, in the order they are painted.
#include "controls/app_document.h"
#include "controls/fill_gradient_rect.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "timetable/draw_arrow.h"
#include "timetable/time_table_ctrl.h"
#include "timetable/time_table_ctrl_body.h"
#include "timetable/time_table_ctrl_title.h"
#include "timetable/time_table_ctrl_view.h"

namespace {

// Paints the grid body as numbered layers, each covering parts of the ones before, so their order
// decides what stays visible. Vertical positions come from m_pHeader, which maps times to y, and
// horizontal ones from m_pTitle, which knows the day columns; both must be set. The drag state
// kept by the mouse code, above all m_bDragging, m_nDragMode and m_nPanelMode, selects which
// layers appear and in what colours. DayTimeRect and WorkingTimeRect supply the rectangles, and
// empty ones are skipped.
constexpr COLORREF kPaintMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kDarkGreen = RGB(0, 128, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kOrange = RGB(255, 128, 64);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr int kStripWidth = 7;

// A horizontal gradient over the rectangle (left colour to right colour).
void FillAcross(CDC* dc, const CRect& rect, COLORREF left, COLORREF right) {
    if (rect.IsRectEmpty()) return;
    FillGradientRect(dc, rect, left, right, 0);
}

}  // namespace

// The header gives top and bottom from the time, the title gives left and right from the day of
// start. The block keeps to that one day's width.
CRect CTimeTableCtrlBody::DayTimeRect(const COleDateTime& start, const COleDateTimeSpan& length) const {
    CRect rect = m_pHeader->GetTimeRect(start, length);
    int left = 0, right = 0;
    m_pTitle->GetDayExtent(m_nPaneIndex, start, left, right);
    rect.left = left;
    rect.right = right;
    return rect;
}

// The offset of 8 is half of a 16 pixel image. For a rectangle from 100 to 140 the middle is 120
// and the image starts at 112.
void CTimeTableCtrlBody::DrawCentredImage(CDC* dc, int image, const CRect& rect) {
    m_images.Draw(dc, image, CPoint((rect.left + rect.right) / 2 - 8, (rect.top + rect.bottom) / 2 - 8),
                  ILD_TRANSPARENT);
}

// 1. Outside the working time. The working time of layer 2 covers the rest, so only what lies
// outside it is filled here.
void CTimeTableCtrlBody::PaintBackground(CDC* dc, const CRect& client) {
    CRgn outside;
    outside.CreateRectRgnIndirect(&client);
    // Starts from the whole client area and cuts out each day's working rectangle, so one fill
    // covers the rest without painting over the days first. An empty working range cuts out
    // nothing, and that day is filled as outside time.
    for (const CTimeTableDayColumn& column : m_pTitle->GetColumns()) {
        const CRect rect = WorkingTimeRect(column);
        if (rect.IsRectEmpty()) continue;
        CRgn working;
        working.CreateRectRgnIndirect(&rect);
        outside.CombineRgn(&outside, &working, RGN_DIFF);
    }
    dc->FillRgn(&outside, m_outsideBrush.GetBrush());
}

// Layers 1 and 2 both use this rectangle, so the area cut out of the background is exactly the
// area filled as working time. Changing it for one of them alone would leave gaps or overlaps.
CRect CTimeTableCtrlBody::WorkingTimeRect(const CTimeTableDayColumn& column) const {
    const int x = m_pTitle->GetColumnLeft(column);
    const COleDateTime& start = column.m_dtRangeStart[m_nPaneIndex];
    CRect rect = m_pHeader->GetTimeRect(start, column.m_dtRangeEnd[m_nPaneIndex] - start);
    rect.left = x;
    rect.right = x + column.GetEffectiveWidth();
    return rect;
}

// 2. The working time of every day, as an absence on a day the entity is away.
void CTimeTableCtrlBody::PaintWorkingTime(CDC* dc, const CTimeTableCtrlView& pane) {
    for (const CTimeTableDayColumn& column : m_pTitle->GetColumns()) {
        const CRect rect = WorkingTimeRect(column);
        if (rect.IsRectEmpty()) continue;
        // The absence brush replaces the working brush here, either for the whole pane or for a
        // single day; shorter absences are laid on top by the next layer.
        const bool away = pane.m_bUnavailable || pane.IsWholeDayAbsent(column.m_dtRangeStart[m_nPaneIndex]);
        dc->FillRect(&rect, away ? m_absenceBrush.GetBrush() : m_workingBrush.GetBrush());
    }
}

// 3. Part-day absences.
void CTimeTableCtrlBody::PaintAbsences(CDC* dc, const CTimeTableCtrlView& pane) {
    // An unavailable pane already has its working time filled with the absence brush in layer 2.
    if (pane.m_bUnavailable) return;
    for (const CItemTime& absence : pane.m_arrAbsences) {
        // Only absences with tag 0 are drawn here.
        if (absence.m_nTag != 0) continue;
        const CRect rect = DayTimeRect(absence.m_dtStart, absence.m_tsDuration);
        if (!rect.IsRectEmpty()) dc->FillRect(&rect, m_absenceBrush.GetBrush());
    }
}

// 4. Freed intervals, then the pinned and selected ranges as blocks across their days.
void CTimeTableCtrlBody::PaintFreedAndPinned(CDC* dc, CTimeTableCtrlView& pane) {
    for (const CFreedInterval& interval : pane.m_arrFreedIntervals)
        if (!interval.m_rect.IsRectEmpty()) dc->FillRect(&interval.m_rect, m_freedBrush.GetBrush());
    // Freed intervals stay visible during a drag, while the pinned and selected ranges are hidden
    // until it ends.
    if (m_bDragging) return;
    auto fillBlocks = [&](const std::vector<CItemTime>& blocks, COLORREF colour) {
        for (const CItemTime& block : blocks) {
            CRect rect = DayTimeRect(block.m_dtStart, block.m_tsDuration);
            // The block reaches a strip's width past the right edge of its day. Its left end is
            // covered later by the day strip, which is why layer 7 repeats the ranges as bars.
            rect.right += kStripWidth;
            if (rect.Height() > 0) dc->FillSolidRect(&rect, colour);
        }
    };
    if (const std::vector<CItemTime>* pinned = GetPinnedRanges()) fillBlocks(*pinned, kPaintMagenta);
    if (pane.m_nSelectionMode == CTimeTableCtrlView::kSelectRanges && m_nDragMode != kDragMove)
        fillBlocks(pane.m_arrSelectedRanges, kBlue);
}

// 5. A line at every hour.
void CTimeTableCtrlBody::PaintHourLines(CDC* dc, const CRect& client) {
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* old = dc->SelectObject(&pen);
    // At least 1, as a step of zero would never leave the loop below.
    const int step = std::max(1, m_pHeader->GetHourHeight());
    // Lines are counted from the scrolled top of the grid. With an offset of 90 and hours 60
    // pixels high, y runs through -90, -30, 30 and 90, and those above the client area are
    // skipped.
    for (int y = -m_pHeader->GetVerticalOffset(); y <= client.bottom + m_nVerticalOffset; y += step) {
        if (y < client.top) continue;
        dc->MoveTo(client.left - m_nHorizontalOffset, y);
        dc->LineTo(client.right + m_nHorizontalOffset, y);
    }
    // The old pen goes back before the local pen is destroyed, since a GDI object must not be
    // deleted while it is selected into a device context.
    dc->SelectObject(old);
}

// 6. The strip at the left of every day: green where a dragged activity fits, orange to yellow
// where it does not.
void CTimeTableCtrlBody::PaintDayStrips(CDC* dc, const CTimeTableCtrlView& pane, const CRect& client) {
    const auto& columns = m_pTitle->GetColumns();
    // Without a drag both colours are the window colour, so the gradient gives a plain strip.
    COLORREF from = GetSysColor(COLOR_WINDOW), to = from;
    if (m_bDragging) {
        // Dragging in from panel mode 2 marks the whole strip orange to yellow, so no green is
        // shown for it.
        const bool entityDrag = m_nPanelMode == 2 && m_nDragMode == kDragExternal;
        from = entityDrag ? kOrange : kDarkGreen;
        to = entityDrag ? kYellow : kGreen;
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const CTimeTableDayColumn& column = columns[c];
        const COleDateTime& rangeStart = column.m_dtRangeStart[m_nPaneIndex];
        int left = 0, right = 0;
        m_pTitle->GetDayExtent(m_nPaneIndex, rangeStart, left, right);
        const CRect strip(left, client.top, left + kStripWidth, client.bottom);
        FillAcross(dc, strip, from, to);
        if (m_bDragging) {
            // The green fill is narrowed from both ends. With a range from 08:00 to 18:00, a free
            // start of one hour and a free end of two, green remains from 09:00 to 16:00. The
            // blocked times of the day are then painted over that.
            const int freeTop = m_pHeader->TimeToY(rangeStart + column.m_tsFreeStart[m_nPaneIndex]);
            const int freeBottom =
                m_pHeader->TimeToY(column.m_dtRangeEnd[m_nPaneIndex] - column.m_tsFreeEnd[m_nPaneIndex]);
            FillAcross(dc, CRect(strip.left, strip.top, strip.right, freeTop), kOrange, kYellow);
            FillAcross(dc, CRect(strip.left, freeBottom, strip.right, strip.bottom), kOrange, kYellow);
            for (const CItemTime& blocked : pane.m_arrBlockedTimes) {
                // Blocked times are matched by column index rather than by date, so m_nDayIndex
                // has to follow the order of the title's columns.
                if (blocked.m_nDayIndex != static_cast<int>(c)) continue;
                FillAcross(dc,
                           CRect(strip.left, m_pHeader->TimeToY(blocked.m_dtStart), strip.right,
                                 m_pHeader->TimeToY(blocked.GetEndTime())),
                           kOrange, kYellow);
            }
        }
        // The frame comes last, because the fills above cover the full width of the strip.
        dc->Draw3dRect(&strip, RGB(0, 0, 0), RGB(0, 0, 0));
    }
}

// 7. The pinned and selected ranges again, as bars on the day strips.
void CTimeTableCtrlBody::PaintRangeBars(CDC* dc, const CTimeTableCtrlView& pane) {
    if (m_bDragging) return;
    auto bars = [&](const std::vector<CItemTime>& blocks, COLORREF colour) {
        for (const CItemTime& block : blocks) {
            const CRect rect = DayTimeRect(block.m_dtStart, block.m_tsDuration);
            // Five pixels wide, which fits inside the frame of the 7 pixel strip. For a strip
            // starting at 50, the frame takes 50 and 56 and the bar 51 to 55.
            const CRect bar(rect.left + 1, rect.top, rect.left + 6, rect.bottom);
            if (bar.Height() > 0) dc->FillSolidRect(&bar, colour);
        }
    };
    if (const std::vector<CItemTime>* pinned = GetPinnedRanges()) bars(*pinned, kPaintMagenta);
    if (pane.m_nSelectionMode == CTimeTableCtrlView::kSelectRanges && m_nDragMode != kDragMove) bars(pane.m_arrSelectedRanges, kBlue);
}

// 8. Clash bars: the entries that clash with the dragged or current activity; green where the
// current item itself lies.
void CTimeTableCtrlBody::PaintClashBlocks(CDC* dc, const CTimeTableCtrlView& pane) {
    const bool during = m_bDragging || (m_nDragMode == kDragExternal && m_nPanelMode != 2);
    const CTimeTableItem* current = pane.GetCurrentItem();
    // Bars need a running drag and also something to compare with: panel mode 1 or 4, or a current
    // item in the pane.
    if (!during || !(m_nPanelMode == 1 || m_nPanelMode == 4 || current)) return;
    for (const CItemTime& block : pane.m_arrClashBlocks) {
        const CRect rect = DayTimeRect(block.m_dtStart, block.m_tsDuration);
        const CRect bar(rect.left + 1, rect.top, rect.left + 6, rect.bottom);
        const bool own = current && IntervalsOverlap(current->m_dtStart, current->GetEndTime(), block.m_dtStart,
                                                     block.GetEndTime());
        FillAcross(dc, bar, own ? kDarkGreen : RGB(196, 0, 0), own ? kGreen : RGB(255, 0, 0));
    }
}

// In a drag from outside, the panel mode decides what m_nDraggedId is compared with. An id of 12
// in mode 4 highlights group items of group 12, but not a single entry whose activity is 12. In a
// move inside the grid, the items sharing the current item's group or activity light up, and a
// move with Shift or Ctrl highlights none.
bool CTimeTableCtrlBody::IsHighlighted(const CTimeTableCtrlView& pane, const CTimeTableItem& item) const {
    if (m_nDragMode == kDragExternal) {
        if (m_nPanelMode == 1 && !item.m_bGroupItem) return m_nDraggedId == item.m_nActivity;
        if (m_nPanelMode == 4 && item.m_bGroupItem) return m_nDraggedId == item.m_nGroup;
        return false;
    }
    const CTimeTableItem* current = pane.GetCurrentItem();
    if (m_nDragMode != kDragMove || m_bModifier || !current) return false;
    return current->m_bGroupItem ? current->m_nGroup == item.m_nGroup : current->m_nActivity == item.m_nActivity;
}

// 9. The items, with the highlights, swap marks and drop images of a drag.
void CTimeTableCtrlBody::PaintItems(CDC* dc, CTimeTableCtrlView& pane, const CRect& area) {
    const CScheduleData* data = GetAppDocument();
    const CPoint point = GetCurrentPoint();
    for (CTimeTableItem& item : pane.m_arrItems) {
        // Items being moved are left out here and appear as the ghosts of layer 13.
        if (item.m_bSelected && m_nDragMode == kDragMove) continue;
        // Only items in the area to repaint are drawn (a hover repaints two items).
        const CRect reach(item.m_rect.left, item.m_rect.top, item.m_rect.right + 2, item.m_rect.bottom);
        CRect visible;
        if (!visible.IntersectRect(&reach, &area) || !dc->RectVisible(&reach)) continue;
        BOOL highlight = FALSE;
        int image = -1;
        if (m_bDragging) {
            const bool entityOverEntry =
                m_nDragMode == kDragExternal && (m_nPanelMode == 2 || m_nPanelMode == 3) && !item.m_bGroupItem;
            if (entityOverEntry) {
                if (data) image = EntityDropImage(*data, item);
            } else {
                highlight = IsHighlighted(pane, item);
                // Marks 17 to 19 double as image numbers. Another value is reset to 0 while
                // painting, so this layer changes the items and needs a pane that is not const.
                if (m_bMarks && m_nBlinkPhase == 1 && !item.m_bSelected && item.m_nState != kStateLinked) {
                    if (item.m_nSwapMark >= 17 && item.m_nSwapMark <= 19)
                        image = item.m_nSwapMark;
                    else
                        item.m_nSwapMark = 0;
                }
            }
        }
        pane.PaintItem(dc, item, m_bRoomMarks, highlight, point);
        // Drawn in one blink phase only, which makes the image flash.
        if (image >= 0 && m_nBlinkPhase == 1) DrawCentredImage(dc, image, item.m_rect);
    }
}

// Picks the image for dropping the dragged entity on an item: 4 where the drop is refused, 3 where
// it is accepted, and 15 or 17 for cases in between. The first matching test wins, so the order of
// the tests is part of the rule.
int CTimeTableCtrlBody::EntityDropImage(const CScheduleData& data, const CTimeTableItem& item) const {
    if (item.m_nState == kStateLinked) return 4;
    const auto entryIt = data.FindEntryBySerial(item.m_nSource);
    const auto entity = data.FindEntity(m_nDraggedId);
    const bool hasEntity = entity != data.m_arrEntities.end();
    if (m_nPanelMode == 2) {
        // Classes are judged by the item's activity alone, before the entry is needed, so an item
        // without an entry gets an answer too.
        if (hasEntity && entity->m_nType == kEntityClass) return data.CanAddEntityToActivity(item.m_nActivity, m_nDraggedId) ? 3 : 4;
        if (entryIt == data.m_arrEntries.end()) return hasEntity ? 4 : 3;
        const CTimetableEntry& entry = *entryIt;
        // Comes before the tests for taking the entry, so an entity that already takes part is
        // refused even if it could take the entry otherwise.
        if (hasEntity && entity->TakesPartIn(data, entry)) return 4;
        if (!hasEntity) return 3;
        // With a default start date the answer depends on the activity and not on the entry's
        // time.
        if (data.HasDefaultStartDate()) return data.CanAddEntityToActivity(entry.m_nActivity, m_nDraggedId) ? 3 : 4;
        if (entity->CanTakeEntry(data, entry)) return 3;
        // An entity that cannot take the entry but is free during it gets 17 instead of a refusal.
        return entity->IsFreeAt(data, entry.m_dtStart, entry.GetEndTime()) ? 17 : 4;
    }
    // Rooms.
    if (entryIt == data.m_arrEntries.end() || !hasEntity) return 3;
    const CTimetableEntry& entry = *entryIt;
    const auto activity = data.FindActivity(entry.m_nActivity);
    // Any one of these reasons is enough for a refusal. An entity already listed with the
    // activity, among its rooms or its members according to type, is refused, and so is each drop
    // on an activity with its own location text.
    bool refused = item.m_bHoliday || entry.IsLinkedState(data) || entry.HasRoom(m_nDraggedId);
    if (activity != data.m_arrActivities.end()) {
        const std::vector<int>& list = entity->m_nType == kEntityRoom ? activity->m_arrRooms : activity->m_arrMembers;
        refused = refused || std::find(list.begin(), list.end(), m_nDraggedId) != list.end() ||
                  !activity->m_strLocation.IsEmpty();
    }
    if (refused) return 4;
    // Reached only when nothing refuses the drop; the role the entity has elsewhere merely changes
    // the image. A role outside 1 to 4 gives the plain 3.
    const int role = entry.GetBestRoomRoleElsewhere(data, m_nDraggedId);
    if (role == 3 || role == 4) return 17;
    if (role == 1 || role == 2) return 15;
    return 3;
}

// 10. The arrows of a swap preview.
void CTimeTableCtrlBody::PaintSwapPreview(CDC* dc, const CTimeTableCtrlView& pane) {
    if (!pane.m_bSwapPreview) return;
    CPoint target, choice, source;
    BOOL hasTarget = FALSE, hasSource = FALSE;
    pane.GetSwapArrowPoints(target, hasTarget, choice, source, hasSource);
    // With both ends known the arrows close a triangle: target to choice, choice to source and
    // source back to target. If only one end is known, a single arrow is drawn.
    if (hasTarget) DrawArrow(dc, target.x, target.y, choice.x, choice.y, kBlue);
    if (hasSource) DrawArrow(dc, choice.x, choice.y, source.x, source.y, kDarkGreen);
    if (hasTarget && hasSource) DrawArrow(dc, source.x, source.y, target.x, target.y, RGB(255, 0, 0));
}

// 11. The current time, ten minutes of the grid high.
void CTimeTableCtrlBody::PaintCurrentTime(CDC* dc) {
    const CTimeTableCtrl* control = GetControl();
    const CScheduleData* data = GetAppDocument();
    // Without a control, a document or the clock flag nothing is drawn, and the time now must also
    // fall in the plan's daytime.
    if (!control || !data || !control->GetClockFlag()) return;
    const COleDateTime now = control->GetNow();
    if (!data->IsInPlanDaytime(now)) return;
    const CRect rect = DayTimeRect(now, COleDateTimeSpan(0, 0, 10, 0));
    if (rect.IsRectEmpty()) return;
    FillAcross(dc, rect, kPaintMagenta, kYellow);
    DrawCentredImage(dc, 21, rect);
}

// 13. The ghosts of the items being moved.
void CTimeTableCtrlBody::PaintGhosts(CDC* dc, CTimeTableCtrlView& pane) {
    // A swap preview shows its arrows instead of ghosts. The press point goes along with the
    // current one because the ghosts themselves are shifted only on release.
    if (m_nDragMode != kDragMove || pane.m_bSwapPreview) return;
    pane.PaintGhosts(dc, m_workingBrush.GetBrush(), &m_font, GetCurrentPoint(), CPoint(m_nPressX, m_nPressY));
}
