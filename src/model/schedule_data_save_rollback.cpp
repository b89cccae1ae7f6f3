// What a save puts back when it ends without writing the file.
#include <algorithm>
#include <iterator>
#include <utility>

#include "model/schedule_data.h"

// Takes aside what a save may change and puts it back on request. A save that renumbers reorders
// and removes records, so whole collections are copied; otherwise only the entries' states and the
// entities' day starts are kept, by position. The undo levels are moved, not copied, so the store
// is without them as soon as this is constructed. Restore swaps everything back and is meant to
// run once: a second call would swap the save's records in again. The store is held by reference
// and must outlive this object.
CScheduleData::CSaveRollback::CSaveRollback(CScheduleData& data, bool renumbers)
    : m_data(data),
      m_bRecords(renumbers),
      m_nCurrentEntity(data.m_nCurrentEntity),
      m_nCurrentChimeSet(data.m_nCurrentChimeSet),
      m_nDefaultChimeSet(data.m_nDefaultChimeSet),
      m_bHasUndo(data.m_bHasUndo) {
    if (m_bRecords) {
        m_arrEntities = data.m_arrEntities;
        m_arrActivities = data.m_arrActivities;
        m_arrChimeSets = data.m_arrChimeSets;
        m_arrKeys = data.m_arrKeys;
        m_arrEntries = data.m_arrEntries;
        m_arrGroups = data.m_arrGroups;
        m_arrProblems = data.m_arrProblems;
        m_arrReportIds = data.m_arrReportIds;
        m_arrSolverIds = data.m_arrSolverIds;
        m_arrUnderPlanned = data.m_arrUnderPlanned;
        m_arrActivityWeights = data.m_arrActivityWeights;
        m_arrEntityWeights = data.m_arrEntityWeights;
        m_arrFreeSlots = data.m_arrFreeSlots;
        // The copies get serials of their own; the originals' go back with them.
        m_arrEntrySerials.reserve(m_arrEntries.size());
        // Read from the originals, in the same order as the copies, so that position i means the
        // same entry in both lists.
        for (const CTimetableEntry& entry : data.m_arrEntries) m_arrEntrySerials.push_back(entry.GetSerial());
    } else {
        m_arrEntryStates.reserve(data.m_arrEntries.size());
        for (const CTimetableEntry& entry : data.m_arrEntries) m_arrEntryStates.push_back(entry.m_nState);
        // One array of day starts for each entity, matched by position alone.
        m_arrDayStarts.resize(data.m_arrEntities.size());
        for (std::size_t i = 0; i < m_arrDayStarts.size(); ++i)
            std::copy(std::begin(data.m_arrEntities[i].m_tDayStart), std::end(data.m_arrEntities[i].m_tDayStart),
                      m_arrDayStarts[i].begin());
    }
    // The undo levels move aside whole; the save drops them.
    m_arrEntitiesCopy.swap(data.m_arrEntitiesCopy);
    m_arrActivitiesCopy.swap(data.m_arrActivitiesCopy);
    m_arrChimeSetsCopy.swap(data.m_arrChimeSetsCopy);
    std::swap(m_arrKeysCopy, data.m_arrKeysCopy);
    m_arrEntriesCopy.swap(data.m_arrEntriesCopy);
    m_arrGroupsCopy.swap(data.m_arrGroupsCopy);
    std::swap(m_priorUndo, data.m_priorUndo);
}

void CScheduleData::CSaveRollback::Restore() {
    m_data.NotePlanChanged();
    if (m_bRecords) {
        // Swapping avoids a second copy; the renumbered records end up in this object and go when
        // it does.
        m_data.m_arrEntities.swap(m_arrEntities);
        m_data.m_arrActivities.swap(m_arrActivities);
        m_data.m_arrChimeSets.swap(m_arrChimeSets);
        std::swap(m_data.m_arrKeys, m_arrKeys);
        m_data.m_arrEntries.swap(m_arrEntries);
        // The entries now in the store are the copies, so each takes over the serial of the
        // original it was made from.
        for (std::size_t i = 0; i < m_arrEntrySerials.size() && i < m_data.m_arrEntries.size(); ++i)
            m_data.m_arrEntries[i].RestoreSerial(m_arrEntrySerials[i]);
        // Comes after the serials are back, so that no index built before them stays in use.
        m_data.m_arrEntries.InvalidateIndex();
        m_data.m_arrGroups.swap(m_arrGroups);
        m_data.m_arrProblems.swap(m_arrProblems);
        m_data.m_arrReportIds.swap(m_arrReportIds);
        m_data.m_arrSolverIds.swap(m_arrSolverIds);
        m_data.m_arrUnderPlanned.swap(m_arrUnderPlanned);
        m_data.m_arrActivityWeights.swap(m_arrActivityWeights);
        m_data.m_arrEntityWeights.swap(m_arrEntityWeights);
        m_data.m_arrFreeSlots.swap(m_arrFreeSlots);
    } else {
        // Nothing was added or removed: the records are where they were.
        for (std::size_t i = 0; i < m_arrEntryStates.size() && i < m_data.m_arrEntries.size(); ++i)
            m_data.m_arrEntries[i].m_nState = m_arrEntryStates[i];
        // Checking both sizes keeps the positions inside both lists.
        for (std::size_t i = 0; i < m_arrDayStarts.size() && i < m_data.m_arrEntities.size(); ++i)
            std::copy(m_arrDayStarts[i].begin(), m_arrDayStarts[i].end(), std::begin(m_data.m_arrEntities[i].m_tDayStart));
    }
    // These three ids were noted in both cases. After a renumbering they match the old numbers,
    // which the records have just got back.
    m_data.m_nCurrentEntity = m_nCurrentEntity;
    m_data.m_nCurrentChimeSet = m_nCurrentChimeSet;
    m_data.m_nDefaultChimeSet = m_nDefaultChimeSet;
    m_data.m_arrEntitiesCopy.swap(m_arrEntitiesCopy);
    m_data.m_arrActivitiesCopy.swap(m_arrActivitiesCopy);
    m_data.m_arrChimeSetsCopy.swap(m_arrChimeSetsCopy);
    std::swap(m_data.m_arrKeysCopy, m_arrKeysCopy);
    m_data.m_arrEntriesCopy.swap(m_arrEntriesCopy);
    m_data.m_arrGroupsCopy.swap(m_arrGroupsCopy);
    m_data.m_bHasUndo = m_bHasUndo;
    std::swap(m_data.m_priorUndo, m_priorUndo);
}
