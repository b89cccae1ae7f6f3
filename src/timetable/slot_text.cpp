#include "timetable/slot_text.h"

#include <algorithm>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"
#include "timetable/hour_slot_captions.h"
#include "timetable/item_time.h"

CString FormatSlotText(const CScheduleData& data, const CItemTime& block) {
    const COleDateTime& start = block.m_dtStart;
    if (start.GetStatus() != COleDateTime::valid) return CString();
    const int day = data.GetDayIndex(start);
    const int dayStartHour = GetLocalHour(data.m_tDayStart);
    const COleDateTime slotZero(start.GetYear(), start.GetMonth(), start.GetDay(), std::max(0, dayStartHour), 0, 0);
    const int h = WholeHours(static_cast<double>(start - slotZero));
    if (h < 0 || h >= 12) return CString();
    // Counted from the plan's hour index, as the grid's hour column and the status bar count.
    CString text;
    text.Format(L"%s - %s", data.FormatDayTitle(day).GetString(), GetHourSlotText(h + data.m_nHourIndex).GetString());
    return text;
}

namespace {

CString FormatWithSlot(const CScheduleData& data, UINT formatId, const CString& title, const COleDateTime& start) {
    CString text;
    // The day and hour come first, so that a narrow list cuts the title and never the time.
    const CString slot = FormatSlotText(data, CItemTime(start, COleDateTimeSpan(0.0), 0, 0));
    text.Format(LoadResString(formatId), slot.GetString(), title.GetString());
    return text;
}

}  // namespace

CString FormatSwapPartnerText(const CScheduleData& data, const CString& title, const COleDateTime& start) {
    return FormatWithSlot(data, IDS_SWAP_PARTNER, title, start);
}

CString FormatFreeHourText(const CScheduleData& data, const CString& movedTitle, const COleDateTime& start) {
    return FormatWithSlot(data, IDS_SWAP_FREE_HOUR, movedTitle, start);
}
