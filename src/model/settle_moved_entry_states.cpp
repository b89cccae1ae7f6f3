/*
 * Goes through the timetable once with a single set of lookups, testing the computed state but
 * overwriting the stored one, and only for moved entries.
 */
#include "model/settle_moved_entry_states.h"

#include "model/record_lookups.h"
#include "model/schedule_data.h"

void SettleMovedEntryStates(CScheduleData& data) {
    const CRecordLookups lookups(data);
    for (CTimetableEntry& entry : data.m_arrEntries) {
        const CActivity* activity = lookups.FindActivity(entry.m_nActivity);
        if (!activity) continue;
        if (entry.GetState(data, lookups) == kStateMoved)
            entry.m_nState = activity->m_nGroup != 0 ? kStateGrouped : kStateMovable;
    }
}
