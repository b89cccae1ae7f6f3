// Clashes of an entity's entries, its item list, the overlap limit and the position rule.
#include <algorithm>

#include "model/activity.h"
#include "model/entity.h"
#include "model/entity_item.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_clash.h"
#include "model/time_values.h"
#include "model/timetable_entry.h"

// Copies the entry's values as they are now. Of these, RefreshItemTimes later renews only the
// start and end; order, state and weight stay as copied until the list is rebuilt.
CEntityItem::CEntityItem(const CTimetableEntry& entry, int position, int group, int chimeSet, int kind, int member)
    : m_nPosition(position),
      m_nKind(kind),
      m_nOrder(entry.m_nWorkOrder),
      m_bMember(member),
      m_nGroup(group),
      m_nActivity(entry.m_nActivity),
      m_nChimeSet(chimeSet),
      m_nState(entry.m_nState),
      m_nEntry(entry.GetSerial()),
      m_dtStart(entry.m_dtStart),
      m_dtEnd(entry.GetEndTime()),
      m_dWeight(entry.m_dWorkWeight) {}

namespace {

// The entity's items as the overlap rules read them: a sorted copy, at the entries' current
// times when asked. The copy keeps the rules free of writes, so the solver's worker may ask
// while the pages read the lists.
std::vector<CEntityItem> SortedItems(const CScheduleData& data, const CEntity& entity, bool refresh) {
    // An entity marked unavailable keeps its stored times even when a refresh is asked for, as in
    // RefreshItemTimes and HasItemOverlapping.
    std::vector<CEntityItem> items = entity.m_arrItems;
    if (refresh && !entity.m_bUnavailable) {
        for (CEntityItem& item : items) {
            const auto entry = data.FindEntryBySerial(item.m_nEntry);
            // An item whose entry is no longer in the store keeps the times it had.
            if (entry == data.m_arrEntries.end()) continue;
            item.m_dtStart = entry->m_dtStart;
            item.m_dtEnd = entry->GetEndTime();
        }
    }
    // Sorting comes after the refresh, because new times can change the order and CountItemClashes
    // relies on it.
    SortEntityItems(items);
    return items;
}

// How many items of p's day clash with item p, p included; items of another activity in p's
// group are not tested for a type-0 entity.
int CountItemClashes(const CScheduleData& data, const CEntity& entity, const std::vector<CEntityItem>& items,
                     std::size_t p) {
    // Looks only at items after p, so a clashing pair is counted once, at its earlier item. With
    // three items that all clash with each other, the counts are 3, 2 and 1.
    int count = 1;
    const CEntityItem& first = items[p];
    // The walk ends at the first item of another day, which is right only while items of one day
    // lie next to each other in the sorted list.
    for (std::size_t q = p + 1; q < items.size() && IsSameDay(items[q].m_dtStart, first.m_dtStart); ++q) {
        const CEntityItem& other = items[q];
        // Group 0 means no group, so two ungrouped activities are still tested against each other.
        // Items of the same activity are tested even within a group.
        if (entity.m_nType == kEntityClass && first.m_nGroup != 0 && other.m_nGroup == first.m_nGroup &&
            other.m_nActivity != first.m_nActivity)
            continue;
        if (ItemsClashInTime(data, other, first)) ++count;
    }
    return count;
}

int ActivityChimeSet(const CActivity& activity) {
    return activity.m_nChimeSet ? activity.m_nChimeSet : activity.m_nDerivedChimeSet;
}

}  // namespace

// Counts the stored entries that clash in time with the given entry and in which this entity takes
// part; linked entries are left out. The index only narrows the entries looked at, and both paths
// run the same test, so the count must not depend on whether an index is passed.
int CEntity::CountClashingEntries(const CScheduleData& data, int chimeSetId, const CTimetableEntry& entry,
                                  const CPlanIndex* index) const {
    if (m_bUnavailable) return 0;
    int count = 0;
    const auto test = [&](const CTimetableEntry& stored) {
        if (stored.m_bLinked || !EntriesClashInTime(data, stored, chimeSetId, entry)) return;
        if (TakesPartIn(data, stored, index)) ++count;
    };
    if (!index) {
        for (const CTimetableEntry& stored : data.m_arrEntries) test(stored);
        return count;
    }
    // Snapping to lessons never leaves the calendar day, so the day's entries hold every clash.
    const COleDateTime& s = entry.m_dtStart;
    const COleDateTime day(s.GetYear(), s.GetMonth(), s.GetDay(), 0, 0, 0);
    CPlanIndex::Positions near;
    // The range reaches ten minutes past midnight on both sides, from 23:50 of the day before to
    // 00:10 of the day after, so entries right at the day's edges are not missed. Entries taken in
    // needlessly are dropped by the test.
    index->GetEntriesNear(day - COleDateTimeSpan(0, 0, 10, 0), day + COleDateTimeSpan(1, 0, 10, 0), near);
    for (std::size_t position : near) test(data.m_arrEntries[position]);
    return count;
}

// Returns the serial number of the first item, in sorted order, whose clash count is above the
// entity's limit, or 0 if there is none. A limit of 0 switches the rule off. With a limit of 2,
// three items at the same time report the first of them, since it counts 3.
std::uint64_t CEntity::FindOverlapViolation(const CScheduleData& data, bool refresh) const {
    if (m_bUnavailable || m_arrItems.empty() || m_nOverlaps == 0) return 0;
    const std::vector<CEntityItem> items = SortedItems(data, *this, refresh);
    for (std::size_t p = 0; p < items.size(); ++p) {
        if (CountItemClashes(data, *this, items, p) > m_nOverlaps) return items[p].m_nEntry;
    }
    return 0;
}

// Adds a cost for each item above the limit: weight times item weight times length in minutes
// times the number of clashes too many. With weight 1, item weight 2, a 45-minute item, a count of
// 4 and a limit of 2, the item adds 1 * 2 * 45 * 2 = 180. Times are always refreshed here, unlike
// in FindOverlapViolation, where the caller chooses.
double CEntity::GetOverlapCost(const CScheduleData& data, double weight) const {
    if (m_bUnavailable || m_arrItems.empty() || m_nOverlaps == 0) return 0.0;
    const std::vector<CEntityItem> items = SortedItems(data, *this, true);
    double cost = 0.0;
    for (std::size_t p = 0; p < items.size(); ++p) {
        const int count = CountItemClashes(data, *this, items, p);
        if (count <= m_nOverlaps) continue;
        const CEntityItem& item = items[p];
        cost += weight * item.m_dWeight * WholeMinutes((item.m_dtEnd - item.m_dtStart).m_span) *
                static_cast<double>(count - m_nOverlaps);
    }
    return cost;
}

void CEntity::AddEntityItem(const CScheduleData& data, const CTimetableEntry& entry, const CActivity& activity) {
    // Works out the two facts about the activity that the longer overload takes as arguments, so a
    // caller that already knows them can call that one directly.
    AddEntityItem(data, entry, activity, activity.CountType0Members(data) > 1, activity.HasEntityId(data, m_nId) ? 1 : 0);
}

void CEntity::AddEntityItem(const CScheduleData& data, const CTimetableEntry& entry, const CActivity& activity,
                            bool severalClasses, int member) {
    // The first matching case wins: a linked entry stays kind 3 even while the entity is absent,
    // and absence hides that several type-0 members take part.
    int kind = 0;
    if (entry.IsLinkedState(data))
        kind = 3;
    else if (IsAbsent(entry.m_dtStart, entry.GetEndTime()))
        kind = 4;
    else if (severalClasses)
        kind = 1;
    m_arrItems.emplace_back(entry, activity.m_nPosition, activity.m_nGroup, ActivityChimeSet(activity), kind, member);
}

// Throws the list away and builds it from the store, so changes made directly to items are lost.
// Entries whose activity cannot be found get no item.
void CEntity::RebuildItems(const CScheduleData& data) {
    m_arrItems.clear();
    auto add = [&](const CTimetableEntry& entry, bool takesPart) {
        const auto activity = data.FindActivity(entry.m_nActivity);
        if (activity != data.m_arrActivities.end() && takesPart) AddEntityItem(data, entry, *activity);
    };
    // A room's part in an entry depends on the room roles of that entry, so all entries are tested
    // for it.
    if (m_nType == kEntityRoom) {
        for (const CTimetableEntry& entry : data.m_arrEntries) add(entry, TakesPartIn(data, entry));
    } else {
        // Anybody but a room takes part only in the entries of its activities and those that
        // name it.
        const CPlanIndex index(data);
        CPlanIndex::Positions positions;
        index.GetEntriesInvolving(m_nId, positions);
        for (std::size_t e : positions) {
            const CTimetableEntry& entry = data.m_arrEntries[e];
            add(entry, index.TakesPartIn(*this, entry));
        }
    }
    // Items were added in the order of the entries, while readers of the list expect it sorted.
    SortEntityItems(*this);
}

// Renews times in place and does not sort, so after entries have moved the list may be out of
// order. The overlap rules sort a copy of their own for this reason.
void CEntity::RefreshItemTimes(const CScheduleData& data) {
    if (m_bUnavailable) return;
    for (CEntityItem& item : m_arrItems) {
        const auto entry = data.FindEntryBySerial(item.m_nEntry);
        if (entry == data.m_arrEntries.end()) continue;
        item.m_dtStart = entry->m_dtStart;
        item.m_dtEnd = entry->GetEndTime();
    }
}

bool CEntity::HasItemOverlapping(const CScheduleData& data, const CTimetableEntry& entry) const {
    const COleDateTime start = entry.m_dtStart;
    const COleDateTime end = entry.GetEndTime();
    for (const CEntityItem& item : m_arrItems) {
        COleDateTime itemStart = item.m_dtStart;
        COleDateTime itemEnd = item.m_dtEnd;
        // Asks the store for the current times instead of trusting the copies in the item, which
        // may be older than the last move. The item's own times serve when its entry is gone.
        if (!m_bUnavailable) {
            const auto stored = data.FindEntryBySerial(item.m_nEntry);
            if (stored != data.m_arrEntries.end()) {
                itemStart = stored->m_dtStart;
                itemEnd = stored->GetEndTime();
            }
        }
        if (IntervalsOverlap(itemStart, itemEnd, start, end)) return true;
    }
    return false;
}

// Treats the slot as one hour long and asks whether the hours next to it are available. For a slot
// at 10:00 these are 9:00 to 10:00 and 11:00 to 12:00. Rule 1 wants the slot at the start of an
// available stretch, 2 at its end, 3 at either edge and 4 inside; other values set no condition.
bool CEntity::MatchesPosition(const CScheduleData& data, const COleDateTime& slotStart, int rule) const {
    const COleDateTimeSpan hour(0, 1, 0, 0);
    // These are lambdas so that an hour is looked up only when the rule needs it.
    auto availableBefore = [&] { return IsAvailable(data, slotStart - hour, slotStart); };
    auto availableAfter = [&] { return IsAvailable(data, slotStart + hour, slotStart + hour + hour); };
    switch (rule) {
    case 1: return !availableBefore();
    case 2: return !availableAfter();
    case 3: return !availableBefore() || !availableAfter();
    case 4: return availableBefore() && availableAfter();
    default: return true;
    }
}

// All type-0 members must accept the slot; one refusal is enough to reject it. Members of other
// types and ids without an entity are passed over, so an activity with no type-0 member fits
// everywhere.
bool CActivity::FitsType0Members(const CScheduleData& data, const COleDateTime& slotStart) const {
    for (int id : m_arrMembers) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end() || entity->m_nType != kEntityClass) continue;
        if (!entity->MatchesPosition(data, slotStart, m_nPosition)) return false;
    }
    return true;
}

void CTimetableEntry::GetDayLessons(const CScheduleData& data, int entityId, const COleDateTime& day,
                                    const CPlanIndex* index, std::vector<DayLesson>& lessons) {
    // The caller's list is reused, so what it held from an earlier call has to go first.
    lessons.clear();
    const auto add = [&](const CTimetableEntry& other) {
        if (other.IsLinkedState(data) || !IsSameDay(other.m_dtStart, day)) return;
        const auto activity = data.FindActivity(other.m_nActivity);
        if (activity == data.m_arrActivities.end() || !activity->HasEntityId(data, entityId)) return;
        lessons.push_back({other.m_nActivity, activity->m_nGroup, other.m_dtStart, other.GetEndTime()});
    };
    // With an index only the entries of the entity's activities that may be on that day are
    // looked at, in collection order.
    if (!index) {
        for (const CTimetableEntry& other : data.m_arrEntries) add(other);
        return;
    }
    // The index gives entries that may be on the day, so each one still goes through the full
    // test, exactly as without an index.
    for (std::size_t position : index->EntriesOfActivitiesOfOnDay(entityId, day)) add(data.m_arrEntries[position]);
}

// Finds how far the day's other lessons reach from this entry on both sides. For an entry from
// 10:00 to 10:45, with others from 8:00 to 8:45 and from 11:00 to 11:45, the start distance is two
// hours and the end distance one hour. A side without lessons stays at zero.
CTimetableEntry::DayDistances CTimetableEntry::GetMaxDistances(const std::vector<DayLesson>& lessons,
                                                               int groupId) const {
    DayDistances best{COleDateTimeSpan(0.0), COleDateTimeSpan(0.0)};
    bool foundStart = false, foundEnd = false;
    const COleDateTime end = GetEndTime();
    // The first distance is taken whatever its value, even a negative one, which a plain
    // comparison with the initial zero would drop.
    const auto keep = [](COleDateTimeSpan& kept, bool& found, const COleDateTimeSpan& d) {
        if (!found || d > kept) kept = d;
        found = true;
    };
    for (const DayLesson& other : lessons) {
        // Lessons of the entry's own activity do not count, which also leaves out the entry itself
        // if it is in the list. Group 0 is no group and excludes nothing.
        if (other.activityId == m_nActivity || (groupId != 0 && other.groupId == groupId)) continue;
        // A lesson at about the same start counts on both sides.
        const int order = CompareTimesApprox(m_dtStart, other.start);
        if (order != -1) keep(best.start, foundStart, m_dtStart - other.start);
        if (order != 1) keep(best.end, foundEnd, other.end - end);
    }
    return best;
}
