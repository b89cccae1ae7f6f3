// What the user picks in a pane (items or time ranges) and the edits of the selected items:
// moving by whole hours, resizing, state changes. Only the pane's items change here; the page
// writes them into the document afterwards.
#include <algorithm>

#include "controls/app_document.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"
#include "timetable/time_table_ctrl_view.h"

namespace {


// Taking the document as const gives callers with a writable one a const_iterator as well; end()
// means that the id has no entity.
CEntityArray::const_iterator PaneEntity(const CScheduleData& data, int id) { return data.FindEntity(id); }

}  // namespace

// Selection --------------------------------------------------------------------------------------

void CTimeTableCtrlView::SelectItem(int index) {
    // An index outside the items, kNone included, returns before anything changes, so the earlier
    // selection stays.
    if (index < 0 || index >= static_cast<int>(m_arrItems.size())) return;
    m_nCurrentItem = index;
    m_arrItems[index].m_bSelected = 1;
    // Items and ranges are alternative selections, so picking an item drops the ranges. The copies
    // are rebuilt only after the flag is set, because they are made from the flagged items.
    m_arrSelectedRanges.clear();
    RebuildSelectionCopies();
    m_nSelectionMode = kSelectItems;
    m_nCurrentActivity = m_arrItems[index].m_nActivity;
    m_nCurrentGroup = m_arrItems[index].m_nGroup;
}

void CTimeTableCtrlView::SelectAll() {
    // With everything selected no single item is current, so ComputeLatestEnd keeps its default.
    m_nCurrentItem = kNone;
    for (CTimeTableItem& item : m_arrItems) item.m_bSelected = 1;
    RebuildSelectionCopies();
    m_nSelectionMode = kSelectItems;
    if (m_body.GetSafeHwnd()) m_body.Invalidate(FALSE);
}

CPoint CTimeTableCtrlView::GetSelectionOrigin() const {
    // The minima are taken separately: copies at (120, 40) and (60, 200) give (60, 40), a corner
    // that belongs to neither.
    CPoint origin(99999, 99999);
    for (const CTimeTableItem& copy : m_arrSelection) {
        origin.x = std::min(origin.x, copy.m_rect.left);
        origin.y = std::min(origin.y, copy.m_rect.top);
    }
    return origin;
}

int CTimeTableCtrlView::AllSelectedInvolveEntity() {
    RebuildSelectionCopies();
    const CScheduleData* data = GetAppDocument();
    if (!data || m_nEntity == 0) return 0;
    const auto entity = PaneEntity(*data, m_nEntity);
    if (entity == data->m_arrEntities.end()) return 0;
    // One copy whose activity is missing or lacks the entity decides the answer for the whole
    // selection.
    for (const CTimeTableItem& copy : m_arrSelection) {
        const auto activity = data->FindActivity(copy.m_nActivity);
        if (activity == data->m_arrActivities.end() || !activity->HasEntity(*entity)) return 0;
    }
    return 1;
}

// Tests only the times of the copies; neither their entries nor their activities are looked up.
int CTimeTableCtrlView::IsEntityAbsentForSelection() {
    RebuildSelectionCopies();
    const CScheduleData* data = GetAppDocument();
    if (!data || m_nEntity == 0) return 0;
    const auto entity = PaneEntity(*data, m_nEntity);
    if (entity == data->m_arrEntities.end()) return 0;
    for (const CTimeTableItem& copy : m_arrSelection)
        if (!entity->IsAbsent(copy.m_dtStart, copy.GetEndTime())) return 0;
    return 1;
}

int CTimeTableCtrlView::IsEntityReplacingForSelection() {
    RebuildSelectionCopies();
    CScheduleData* data = GetAppDocument();
    if (!data || m_nEntity == 0 || PaneEntity(*data, m_nEntity) == data->m_arrEntities.end()) return 0;
    // Done once ahead of the loop, not again for each copy.
    data->RebuildReplacementIndex();
    for (const CTimeTableItem& copy : m_arrSelection) {
        const auto entry = data->FindEntryBySerial(copy.m_nSource);
        // A copy whose entry is no longer in the plan is passed over and does not turn the answer
        // to 0, unlike a missing activity in AllSelectedInvolveEntity.
        if (entry == data->m_arrEntries.end()) continue;
        if (!data->IsEntityReplacingElsewhere(*entry, m_nEntity)) return 0;
    }
    return 1;
}

void CTimeTableCtrlView::SetSelectedState(int state) {
    CScheduleData* data = GetAppDocument();
    for (CTimeTableItem& item : m_arrItems) {
        if (!item.m_bSelected) continue;
        // Only an item leaving the linked state needs the conflict check; without a document there
        // is nothing to check against and the state is set directly.
        if (item.m_nState != kStateLinked || !data) {
            item.m_nState = state;
            continue;
        }
        const auto entry = data->FindEntryBySerial(item.m_nSource);
        // The end iterator stands for no conflict, and a missing entry is treated the same way, so
        // such an item takes the state.
        const auto conflict =
            entry == data->m_arrEntries.end() ? data->m_arrEntities.cend() : data->FindConflictingEntity(*entry);
        if (conflict == data->m_arrEntities.cend()) {
            item.m_nState = state;
            continue;
        }
        CString text;
        text.Format(LoadResString(IDS_TT_LINKED_CONFLICT), conflict->m_strName.GetString());
        // The refused item stays linked and the loop goes on: three refused items bring three
        // messages, while the others still change.
        data->Answerer().Ask(text, LoadResString(IDS_ERROR_CAPTION), MessageButtons::Ok, MessageIcon::Stop);
    }
}

// Moving and resizing ---------------------------------------------------------------------------

void CTimeTableCtrlView::MoveSelection(const COleDateTime& from, const COleDateTime& to) {
    // The distance is kept positive and the direction separate. From Tuesday 10:00 to Monday 09:00
    // the distance is 25 hours and the direction -1, so each selected item starts 25 hours
    // earlier.
    const COleDateTimeSpan d = to > from ? to - from : from - to;
    if (WholeMinutes(d) < 60) {
        ClearSelection();
        return;
    }
    const int direction = CompareTimesApprox(from, to) == 1 ? -1 : 1;
    for (CTimeTableItem& item : m_arrItems) {
        if (!item.m_bSelected) continue;
        item.m_dtStart = direction > 0 ? item.m_dtStart + d : item.m_dtStart - d;
        if (m_bSnap) item.SnapToHours(m_header);
    }
}

void CTimeTableCtrlView::ResizeSelection(__time64_t oldTime, __time64_t newTime) {
    // Division drops part minutes toward zero: 90 seconds count as 1 minute, -90 seconds as -1.
    // The span is in days, so 90 minutes become 90 / 1440 = 0.0625.
    const long long minutes = (newTime - oldTime) / 60;
    const COleDateTimeSpan shift(static_cast<double>(minutes) / (24.0 * 60.0));
    for (CTimeTableItem& item : m_arrItems)
        if (item.m_bSelected) item.SetEndIfLongEnough(item.GetEndTime() + shift, 60);
}

void CTimeTableCtrlView::ComputeLatestEnd() {
    // Set first, so that each early return below leaves the end of the day as the limit.
    m_tLatestEnd = MakeTimeOfDay(23, 59);
    const CScheduleData* data = GetAppDocument();
    const CTimeTableItem* current = GetCurrentItem();
    if (!data || !current) return;
    const auto entry = data->FindEntryBySerial(current->m_nSource);
    if (entry == data->m_arrEntries.end()) return;
    // Starts from the end stored in the document, not from the item's end, which a resize in the
    // pane may already have moved.
    const COleDateTime latest = data->GetLatestEndTime(&*entry, entry->m_dtStart + entry->m_tsLength);
    if (latest.GetStatus() != COleDateTime::valid) return;
    m_tLatestEnd = MakeTimeOfDay(latest.GetHour(), latest.GetMinute());
}

__time64_t CTimeTableCtrlView::ClampToLatestEnd(__time64_t time) const {
    // ComputeLatestEnd must have run for the current item: the limit starts at 0, and a later time
    // would be cut back to that.
    return CompareTime64Approx(time, m_tLatestEnd) == 1 ? m_tLatestEnd : time;
}

void CTimeTableCtrlView::MoveGhosts(int dx, int dy) {
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&client);
    for (CTimeTableItem& copy : m_arrSelection) {
        const int w = copy.m_rect.Width(), h = copy.m_rect.Height();
        // The far edge is applied last and wins when a copy is larger than the pane. In a pane 300
        // wide, a copy 80 wide at 250 moved by 40 would reach 290 and is held at 300 - 80 = 220.
        // Each copy is held separately, so their distances can change at an edge.
        const int left = std::min(std::max(0, copy.m_rect.left + dx), client.right - w);
        const int top = std::min(std::max(0, copy.m_rect.top + dy), client.bottom - h);
        copy.m_rect = CRect(left, top, left + w, top + h);
    }
}

// Time ranges ------------------------------------------------------------------------------------

void CTimeTableCtrlView::AddRange(const COleDateTime& start, const COleDateTimeSpan& length) {
    m_nCurrentItem = kNone;
    m_nSelectionMode = kSelectRanges;
    m_arrSelectedRanges.emplace_back(start, length, 0, 0);
}

// Only the first range found on that day is changed. Unlike AddRange, this leaves the selection
// mode and the current item alone.
void CTimeTableCtrlView::ExtendRangeTo(const COleDateTime& time, const COleDateTimeSpan& length) {
    for (CItemTime& range : m_arrSelectedRanges) {
        if (IsSameDay(range.m_dtStart, time)) {
            ExtendRange(range, time, length);
            return;
        }
    }
    m_arrSelectedRanges.emplace_back(time, length, 0, 0);
}

// For a range 10:00 to 11:00 and a length of one hour, time 12:00 gives 10:00 to 13:00, and time
// 08:00 gives 08:00 to 11:00, where the length plays no part. Time 10:00 changes nothing and
// returns 0. A range 10:00 to 13:00 shrinks to 12:00 for time 11:00.
int ExtendRange(CItemTime& range, COleDateTime time, const COleDateTimeSpan& length) {
    const COleDateTime& start = range.m_dtStart;
    if (time.GetStatus() != COleDateTime::valid || start.GetStatus() != COleDateTime::valid) return 0;
    // A time on another day is carried over to the range's day by hour and minute, so a range
    // never spreads to a second day through its start.
    if (!IsSameDay(time, start))
        time = COleDateTime(start.GetYear(), start.GetMonth(), start.GetDay(), time.GetHour(), time.GetMinute(), 0);
    if (time < start) {
        // The end must be read before the start moves, since GetEndTime depends on the start; the
        // local start is a reference and changes with it.
        const COleDateTime end = range.GetEndTime();
        range.m_dtStart = time;
        range.m_tsDuration = end - time;
        return 1;
    }
    const COleDateTime end = time + length;
    const COleDateTime current = range.GetEndTime();
    // The ends are compared exactly, without tolerance, so even a rounding difference counts as a
    // change.
    if (end.GetStatus() == current.GetStatus() && static_cast<double>(end) == static_cast<double>(current)) return 0;
    range.m_tsDuration = end - start;
    return 1;
}

void CTimeTableCtrlView::SelectionToRanges() {
    m_arrSelectedRanges.clear();
    // Must come before the flags are cleared below, or there would be no copies to turn into
    // ranges.
    RebuildSelectionCopies();
    for (const CTimeTableItem& copy : m_arrSelection) m_arrSelectedRanges.emplace_back(copy.m_dtStart, copy.m_tsLength, 0, 0);
    m_arrSelection.clear();
    // The lessons are ranges now: none of them stays flagged for a command on selected lessons.
    for (CTimeTableItem& item : m_arrItems) item.m_bSelected = 0;
    m_nCurrentItem = kNone;
    m_nSelectionMode = kSelectRanges;
    if (m_body.GetSafeHwnd()) m_body.Invalidate(FALSE);
}

void CTimeTableCtrlView::RangesToSelection() {
    // Old flags go first, so that the ranges alone decide. An item is selected when it overlaps at
    // least one range; a lesson that ends at 11:00 is not picked by a range that starts then.
    for (CTimeTableItem& item : m_arrItems) item.m_bSelected = 0;
    for (const CItemTime& range : m_arrSelectedRanges)
        for (CTimeTableItem& item : m_arrItems)
            if (!item.m_bSelected &&
                IntervalsOverlap(item.m_dtStart, item.GetEndTime(), range.m_dtStart, range.GetEndTime()))
                item.m_bSelected = 1;
    // The ranges are dropped only after the loops have read them, and the copies then follow the
    // new flags.
    m_arrSelectedRanges.clear();
    RebuildSelectionCopies();
    m_nSelectionMode = kSelectItems;
    if (m_body.GetSafeHwnd()) m_body.Invalidate(FALSE);
}

// Freed intervals --------------------------------------------------------------------------------

void CTimeTableCtrlView::AddFreedInterval(const COleDateTime& start, const COleDateTimeSpan& length,
                                          std::uint64_t source) {
    // The interval added first wins and keeps its source; the two are not merged. With 10:00 to
    // 11:00 stored, 10:30 to 11:30 is ignored, while 10:55 to 11:55 shares only 5 minutes and is
    // added.
    const COleDateTime end = start + length;
    for (const CFreedInterval& freed : m_arrFreedIntervals)
        if (IntervalsOverlap(freed.m_dtStart, freed.m_dtStart + freed.m_tsLength, start, end)) return;
    // The rectangle is not set here; the interval needs the next layout pass before it has a place
    // in the pane.
    CFreedInterval freed;
    freed.m_dtStart = start;
    freed.m_tsLength = length;
    freed.m_nSource = source;
    m_arrFreedIntervals.push_back(freed);
}
