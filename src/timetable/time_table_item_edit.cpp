// The edits the grid makes on an item while the user moves and stretches it, its grips and its
// texts.
#include <algorithm>

#include "model/time_values.h"
#include "timetable/slot_text.h"
#include "timetable/time_table_ctrl_header.h"
#include "timetable/time_table_item.h"

namespace {
COleDateTimeSpan Minutes(int minutes) { return COleDateTimeSpan(0, 0, minutes, 0); }
}  // namespace

// The start stays put: from 8:00 with a minimum of 10, an end of 8:05 is refused and the old
// length kept.
int CTimeTableItem::SetEndIfLongEnough(const COleDateTime& newEnd, int minimumMinutes) {
    const COleDateTimeSpan length = newEnd - m_dtStart;
    if (WholeMinutes(length) < minimumMinutes) return 0;
    m_tsLength = length;
    return 1;
}

void CTimeTableItem::SetEndTimeOfDay(__time64_t time) {
    if (m_dtStart.GetStatus() != COleDateTime::valid) return;
    // A negative hour or minute counts as 0. Midnight of the start's day is never after the start,
    // so the check below turns it down.
    const COleDateTime newEnd(m_dtStart.GetYear(), m_dtStart.GetMonth(), m_dtStart.GetDay(),
                              std::max(0, GetLocalHour(time)), std::max(0, GetLocalMinute(time)), 0);
    if (WholeMinutes(newEnd - m_dtStart) <= 10) return;
    m_tsLength = newEnd - m_dtStart;
}

void CTimeTableItem::SnapToHours(const CTimeTableCtrlHeader& hours) {
    m_dtStart = hours.SnapToHour(m_dtStart);
    // The end is measured from the snapped start. With marks on full hours, 8:20 for 80 minutes
    // becomes 8:00 to 9:20, then 9:00; the old end 9:40 would have given 10:00.
    const COleDateTime end = hours.SnapToHour(m_dtStart + m_tsLength);
    m_tsLength = end - m_dtStart;
    if (WholeMinutes(m_tsLength) < 60) m_tsLength = Minutes(60);
}

int CTimeTableItem::HitTestEdge(CPoint point) const {
    if (m_nState == kStateFixed || m_nState == kStateLinked) return 0;
    const CRect& r = m_rect;
    // For a rectangle from (100, 50) to (200, 100), the point (105, 70) gives 2, (150, 97) gives 1
    // and (150, 52) on the top edge gives 0.
    const CRect outer(r.left, r.top - 5, r.right, r.bottom + 5);
    const CRect inner(r.left + 9, r.top + 5, r.right - 2, r.bottom - 5);
    if (!outer.PtInRect(point) || inner.PtInRect(point)) return 0;
    if (point.x < r.left + 10 && m_nState != kStateSubstituted && m_nState != kStateRemark) return 2;
    if (point.x <= r.right - 7 && point.y > r.bottom - 5) return 1;
    return 0;
}

CString CTimeTableItem::FormatLength() const {
    CString text;
    text.Format(L"%s", FormatHoursMinutes(m_tsLength).GetString());
    return text;
}

CString CTimeTableItem::FormatSlot(const CScheduleData& data) const {
    return FormatSlotText(data, CItemTime(m_dtStart, COleDateTimeSpan(0.0), 0, 0));
}
