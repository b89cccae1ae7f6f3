#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/entry_changes.h"
#include "model/plan_check.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"

void CScheduleData::SwapSnapshotWithPrior() {
    m_arrEntriesCopy.swap(m_priorUndo.m_arrEntries);
    m_arrActivitiesCopy.swap(m_priorUndo.m_arrActivities);
    m_arrGroupsCopy.swap(m_priorUndo.m_arrGroups);
    m_arrEntitiesCopy.swap(m_priorUndo.m_arrEntities);
    std::swap(m_arrKeysCopy, m_priorUndo.m_arrKeys);
    m_arrChimeSetsCopy.swap(m_priorUndo.m_arrChimeSets);
    std::swap(m_nCurrentEntityCopy, m_priorUndo.m_nCurrentEntity);
    std::swap(m_dtStartDateCopy, m_priorUndo.m_dtStartDate);
    std::swap(m_dtFirstWeekdayCopy, m_priorUndo.m_dtFirstWeekday);
    std::swap(m_nDaysCopy, m_priorUndo.m_nDays);
    std::swap(m_nHourIndexCopy, m_priorUndo.m_nHourIndex);
    std::swap(m_nTitleFormatCopy, m_priorUndo.m_nTitleFormat);
    std::swap(m_problemsCopy, m_priorUndo.m_problems);
}

namespace {

// Copies the entities into the snapshot without their item lists: those are derived from the
// timetable, and Undo builds them anew for the entries it brings back. The lists step aside
// while the records are copied, so nothing of them is copied.
void CopyEntitiesWithoutItems(CEntityArray& entities, CEntityArray& copy) {
    std::vector<std::vector<CEntityItem>> items(entities.size());
    for (std::size_t i = 0; i < entities.size(); ++i) items[i].swap(entities[i].m_arrItems);
    copy = entities;
    for (std::size_t i = 0; i < entities.size(); ++i) items[i].swap(entities[i].m_arrItems);
}

// Copies the entries into the snapshot under their own serials: an entry that Undo brings back
// unchanged is the same entry to the item lists, which name entries by serial.
void CopyEntriesKeepingSerials(const CTimetableEntryArray& entries, CTimetableEntryArray& copy) {
    copy = entries;
    for (std::size_t i = 0; i < entries.size(); ++i) copy[i].RestoreSerial(entries[i].GetSerial());
}

// Whether the two entity collections hold the same ids in the same order.
bool SameEntityIds(const CEntityArray& a, const CEntityArray& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const CEntity& x, const CEntity& y) { return x.m_nId == y.m_nId; });
}

// The entities whose item lists an entry gives items to: the members of its activity and the
// entities of its replacement records.
void AddEntitiesOfEntry(const CScheduleData& data, const CTimetableEntry& entry, std::vector<int>& ids) {
    const auto activity = data.FindActivity(entry.m_nActivity);
    if (activity != data.m_arrActivities.end())
        ids.insert(ids.end(), activity->m_arrMembers.begin(), activity->m_arrMembers.end());
    for (const CReplacement& replacement : entry.m_arrReplacements) {
        ids.push_back(replacement.m_nEntity);
        ids.push_back(replacement.m_nReplacing);
    }
}

// The entities (ids, ascending) given items by an entry that one plan holds and the other lacks
// or holds with other values. The entries of the two plans name each other by serial.
std::vector<int> EntitiesOfChangedEntries(const CScheduleData& data, const CTimetableEntryArray& now,
                                          const CTimetableEntryArray& before) {
    std::vector<int> ids;
    ForEachChangedEntry(now, before, [&](const CTimetableEntry& a, const CTimetableEntry* b) {
        AddEntitiesOfEntry(data, a, ids);
        if (b) AddEntitiesOfEntry(data, *b, ids);
    });
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace

void CScheduleData::RebuildItemsAfterUndo(const CPlanIndex* index) {
    if (!m_bUndoOfEntries || !SameEntityIds(m_arrEntities, m_arrEntitiesCopy)) {
        RebuildEntityItems(1, index);
        return;
    }
    // Every entity takes its item lists back from the plan swapped out, and those whose entries
    // differ build theirs anew.
    for (std::size_t i = 0; i < m_arrEntities.size(); ++i)
        m_arrEntities[i].m_arrItems.swap(m_arrEntitiesCopy[i].m_arrItems);
    const std::vector<int> changed = EntitiesOfChangedEntries(*this, m_arrEntries, m_arrEntriesCopy);
    if (!changed.empty()) RebuildEntityItemsOf(changed);
}

void CScheduleData::SaveUndoOfEntries() {
    SaveUndo();
    m_bUndoOfEntries = true;
}

void CScheduleData::SaveUndo() {
    // The level being replaced moves aside whole (no copy), in case this action is refused.
    SwapSnapshotWithPrior();
    m_priorUndo.m_bHeld = m_bHasUndo;
    m_bUndoOfEntries = false;
    CopyEntriesKeepingSerials(m_arrEntries, m_arrEntriesCopy);
    m_arrActivitiesCopy = m_arrActivities;
    m_arrGroupsCopy = m_arrGroups;
    CopyEntitiesWithoutItems(m_arrEntities, m_arrEntitiesCopy);
    m_arrKeysCopy = m_arrKeys;
    m_arrChimeSetsCopy = m_arrChimeSets;
    m_nCurrentEntityCopy = m_nCurrentEntity;
    m_dtStartDateCopy = m_dtStartDate;
    m_dtFirstWeekdayCopy = m_dtFirstWeekday;
    m_nDaysCopy = m_nDays;
    m_nHourIndexCopy = m_nHourIndex;
    m_nTitleFormatCopy = m_nTitleFormat;
    m_problemsCopy = HoldsCheckedProblems() ? m_checkedProblems : CCheckedProblems();
    m_bHasUndo = true;
    // The edit that follows changes the plan in place.
    NotePlanChanged();
}

void CScheduleData::DiscardUndo() {
    m_arrEntriesCopy.clear();
    m_arrActivitiesCopy.clear();
    m_arrGroupsCopy.clear();
    m_arrEntitiesCopy.clear();
    m_arrKeysCopy.clear();
    m_arrChimeSetsCopy.clear();
    m_bHasUndo = false;
    m_bUndoOfEntries = false;
    m_problemsCopy = CCheckedProblems();
    m_priorUndo = CPriorUndo();
}

bool CScheduleData::CanUndo() const {
    return m_bHasUndo && (!m_arrEntriesCopy.empty() || !m_arrActivitiesCopy.empty() || !m_arrEntitiesCopy.empty());
}

void CScheduleData::Undo(BOOL refresh) {
    // Without a snapshot there is nothing to go back to; swapping would empty the document.
    if (!m_bHasUndo) return;

    // The check's result for the plan going out goes with it into the snapshot, when it is known.
    CCheckedProblems outgoing;
    if (HoldsCheckedProblems()) outgoing = std::move(m_checkedProblems);

    // Whole collections change places, so the document is never left half swapped and the
    // snapshot becomes the redo of this undo.
    m_arrEntries.swap(m_arrEntriesCopy);
    m_arrActivities.swap(m_arrActivitiesCopy);
    m_arrGroups.swap(m_arrGroupsCopy);
    m_arrEntities.swap(m_arrEntitiesCopy);
    std::swap(m_arrKeys, m_arrKeysCopy);
    m_arrChimeSets.swap(m_arrChimeSetsCopy);
    std::swap(m_dtStartDate, m_dtStartDateCopy);
    std::swap(m_dtFirstWeekday, m_dtFirstWeekdayCopy);
    std::swap(m_nDays, m_nDaysCopy);
    std::swap(m_nHourIndex, m_nHourIndexCopy);
    std::swap(m_nTitleFormat, m_nTitleFormatCopy);
    // The snapshot keeps no derived chime sets: they follow from the plan coming back.
    DeriveChimeSets();
    NotePlanChanged();
    // The plan coming back is the one the snapshot's problems were found for.
    m_checkedProblems = std::exchange(m_problemsCopy, std::move(outgoing));
    if (m_checkedProblems.m_bHeld) m_nCheckedGeneration = m_nPlanGeneration;
    const bool checkAgain = refresh && !CheckedProblemsStillHold();
    // One index of the swapped-in plan serves the item lists and the check.
    std::optional<CPlanIndex> index;
    if (checkAgain) index.emplace(*this);
    RebuildItemsAfterUndo(index ? &*index : nullptr);

    const int previous = m_nCurrentEntity;
    std::swap(m_nCurrentEntity, m_nCurrentEntityCopy);
    m_nCurrentChimeSet = GetEntityChimeSetId(m_nCurrentEntity);

    if (refresh) {
        if (checkAgain) {
            RecheckProblems(*this, TRUE, &*index);
        } else {
            m_arrProblems = m_checkedProblems.m_arrProblems;
            PublishProblems();
        }
        RefreshAllPages(*this);
        Host().RefreshPages(PageRefresh::AfterUndo);
    }
    else if (m_nCurrentEntity != previous)
        NotifyAllViews(kUpdateCurrentEntity);
}

bool CScheduleData::CheckedProblemsStillHold() const {
    return HoldsCheckedProblems() && IsSameDay(GetStartDate(), GetFirstWeekdayDate()) &&
           m_checkedProblems.m_settings == CCheckSettings::Of(*this);
}

void CScheduleData::NoteProblemsChecked(std::vector<CProblem> found) {
    SortProblemsForPanel(found);
    m_checkedProblems.m_bHeld = true;
    m_checkedProblems.m_arrProblems = std::move(found);
    m_checkedProblems.m_settings = CCheckSettings::Of(*this);
    m_nCheckedGeneration = m_nPlanGeneration;
}

void CScheduleData::RestorePreviousUndo() {
    SwapSnapshotWithPrior();
    // What the earlier level differs in is not known.
    m_bUndoOfEntries = false;
    m_bHasUndo = m_priorUndo.m_bHeld;
    m_priorUndo = CPriorUndo();
}

void CScheduleData::RollBackEdit() {
    PublishProblems();
    Undo(FALSE);
    RestorePreviousUndo();
}
