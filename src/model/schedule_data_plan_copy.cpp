// The copy of a plan that a solver run's worker searches on its own.
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "model/schedule_data.h"

// Makes this object a second holder of the other's plan by assigning it field by field, so a plan
// field added to the class keeps its old value here unless it gets a line too. Settings are passed
// on by address, not duplicated, so they must outlive the copy's use of them; the other three
// services are null.
void CScheduleData::CopyPlanFrom(const CScheduleData& other) {
    SetServices({nullptr, &other.Settings(), nullptr, nullptr});
    m_nSolverOption = other.m_nSolverOption;
    m_nSolverSelection = other.m_nSolverSelection;
    std::copy(std::begin(other.m_bReportSwitches), std::end(other.m_bReportSwitches), std::begin(m_bReportSwitches));
    m_arrSelectedDays = other.m_arrSelectedDays;
    std::copy(std::begin(other.m_crSlotColours), std::end(other.m_crSlotColours), std::begin(m_crSlotColours));
    std::copy(std::begin(other.m_nSlotBrushes), std::end(other.m_nSlotBrushes), std::begin(m_nSlotBrushes));
    std::copy(std::begin(other.m_nStateSlots), std::end(other.m_nStateSlots), std::begin(m_nStateSlots));
    m_nPopulation = other.m_nPopulation;
    m_nDuration = other.m_nDuration;
    m_nMode = other.m_nMode;
    m_nDispersion = other.m_nDispersion;
    m_nHourIndex = other.m_nHourIndex;
    // Records name each other by id, not by pointer, so references hold within the copy without
    // any remapping.
    m_arrEntities = other.m_arrEntities;
    m_arrActivities = other.m_arrActivities;
    m_arrChimeSets = other.m_arrChimeSets;
    m_arrKeys = other.m_arrKeys;
    // Replaces the whole list, giving both sides the same length and order, which the pairing by
    // position below relies on.
    m_arrEntries = other.m_arrEntries;
    // A copied entry gets a serial of its own; the copy takes back the original's, by which
    // the item lists and a solver run's work lists name it.
    for (std::size_t i = 0; i < m_arrEntries.size(); ++i)
        m_arrEntries[i].RestoreSerial(other.m_arrEntries[i].GetSerial());
    // The serials were changed inside the records, unseen by the collection, so its index is
    // discarded after the last one.
    m_arrEntries.InvalidateIndex();
    m_arrGroups = other.m_arrGroups;
    m_arrSolverIds = other.m_arrSolverIds;
    m_arrUnderPlanned = other.m_arrUnderPlanned;
    // An id, so it selects the matching entity in the copy.
    m_nCurrentEntity = other.m_nCurrentEntity;
    m_nCurrentChimeSet = other.m_nCurrentChimeSet;
    m_nDefaultChimeSet = other.m_nDefaultChimeSet;
    m_arrActivityWeights = other.m_arrActivityWeights;
    m_arrEntityWeights = other.m_arrEntityWeights;
    m_arrFreeSlots = other.m_arrFreeSlots;
    m_nDays = other.m_nDays;
    m_nTitleFormat = other.m_nTitleFormat;
    // Entry times are full dates; with m_nDays at 6, the plan spans this date and the next five.
    m_dtStartDate = other.m_dtStartDate;
    m_tDayStart = other.m_tDayStart;
    m_dwSolverWord = other.m_dwSolverWord;
    m_nViewType = other.m_nViewType;
    m_arrReportIds = other.m_arrReportIds;
    m_dtFirstWeekday = other.m_dtFirstWeekday;
    m_arrReplacementIndex = other.m_arrReplacementIndex;
    m_bUntitled = other.m_bUntitled;
}
