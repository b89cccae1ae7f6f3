/*
 * Finds the stored entry behind the clash block on which a lesson was dropped and has the refusal
 * worded from it, or falls back on the general placement rules when none matches.
 */
#include "timetable/refused_move.h"

#include "model/placement_refusal.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "timetable/item_time.h"
#include "timetable/time_table_item.h"

CProblem DescribeRefusedMove(const CScheduleData& data, const CTimeTableItem& moved, const COleDateTime& start,
                             const CItemTime& block) {
    CTimetableEntry at(start, moved.m_tsLength);
    at.m_nActivity = moved.m_nActivity;
    // A clash block carries the activity of its entry in its day index.
    for (const CTimetableEntry& stored : data.m_arrEntries) {
        // The moved lesson's own entry cannot be what it clashed with, and clash blocks are not
        // made from linked entries.
        if (stored.m_nActivity != block.m_nDayIndex || stored.GetSerial() == moved.m_nSource ||
            stored.IsLinkedState(data))
            continue;
        // An activity may have several entries; the first in document order that overlaps the
        // block is taken.
        if (IntervalsOverlap(stored.m_dtStart, stored.GetEndTime(), block.m_dtStart, block.GetEndTime()))
            return DescribeClashRefusal(data, moved.m_nActivity, at, stored);
    }
    return DescribePlacementRefusal(data, moved.m_nActivity, at, moved.m_nSource);
}
