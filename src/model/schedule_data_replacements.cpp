// The index of where entities stand in for others.
#include "model/schedule_data.h"
#include "model/time_values.h"

// Keeps a flat list of who stands in for others, in which activity and when, and answers from it
// whether an entity is replacing someone in a different activity at an overlapping time. The list
// reflects the entries as of the last rebuild, so rebuild it after changing them.
void CScheduleData::RebuildReplacementIndex() {
    m_arrReplacementIndex.clear();
    for (const CTimetableEntry& entry : m_arrEntries) {
        if (entry.m_bLinked) continue;
        for (const CReplacement& replacement : entry.m_arrReplacements) {
            if (replacement.m_bExtending) continue;
            m_arrReplacementIndex.push_back({replacement.m_nEntity, entry.m_nActivity, entry.m_dtStart, entry.m_tsLength});
        }
    }
}

bool CScheduleData::IsEntityReplacingElsewhere(const CTimetableEntry& entry, int entityId) const {
    const COleDateTime end = entry.GetEndTime();
    for (const CReplacementIndexRecord& record : m_arrReplacementIndex)
        if (record.m_nEntity == entityId && record.StandsInDuring(entry, end)) return true;
    return false;
}

bool CReplacementIndexRecord::StandsInDuring(const CTimetableEntry& entry, const COleDateTime& end) const {
    // Records of the entry's own activity are passed over, so its own replacements do not count
    // against it.
    return m_nActivity != entry.m_nActivity && IntervalsOverlap(m_dtStart, m_dtStart + m_tsLength, entry.m_dtStart, end);
}
