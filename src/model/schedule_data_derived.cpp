// Time figures of activities and groups, and the derived work lists of the store: entity items,
// activity weights, entity weights and free slots.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "model/candidate_rules.h"
#include "model/merge_sort.h"
#include "model/plan_index.h"
#include "model/time_clash.h"
#include "model/schedule_data.h"
#include "model/time_clash.h"
#include "model/time_values.h"

namespace {

constexpr UINT kMissingActivityText = 60427;
constexpr UINT kMissingGroupText = 60426;

// Shared test of the time figures: an entry that is faulty, has a member away or is linked adds no
// time to its activity or group.
bool TakesPlace(const CScheduleData& data, const CTimetableEntry& entry) {
    const int state = entry.GetState(data);
    return state != kStateFaulty && state != kStateMemberAway && state != kStateLinked;
}

// The summed lengths of the activity's entries that take place (states other than 3, 6, 7).
COleDateTimeSpan TakingPlaceLength(const CScheduleData& data, int activityId) {
    COleDateTimeSpan sum(0.0);
    for (const CTimetableEntry& entry : data.m_arrEntries)
        if (entry.m_nActivity == activityId && TakesPlace(data, entry)) sum += entry.m_tsLength;
    return sum;
}

// The positions of the group's activities, ascending.
CPlanIndex::Positions GroupActivities(const CScheduleData& data, int groupId, const CPlanIndex* index) {
    // The positions subscript m_arrActivities, so an index passed in must have been built from the
    // collections as they are now.
    if (index) {
        const CPlanIndex::Range ofGroup = index->ActivitiesOfGroup(groupId);
        return CPlanIndex::Positions(ofGroup.begin(), ofGroup.end());
    }
    CPlanIndex::Positions positions;
    for (std::size_t a = 0; a < data.m_arrActivities.size(); ++a)
        if (data.m_arrActivities[a].m_nGroup == groupId) positions.push_back(a);
    return positions;
}

// Only the local hour and minute of timeOfDay are used; its own date is dropped and the seconds
// become 0.
COleDateTime DateAt(const COleDateTime& date, __time64_t timeOfDay) {
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), GetLocalHour(timeOfDay),
                        GetLocalMinute(timeOfDay), 0);
}

// A working copy of an entry's time, so that merging can stretch it without changing m_arrEntries.
struct TempEntry {
    COleDateTime start;
    COleDateTimeSpan length;
    COleDateTime End() const { return start + length; }
};

}  // namespace

// Placed time may fall short by 5 minutes: an activity of 90 minutes is complete from 85 placed
// minutes on. An unknown activity counts as incomplete.
int CScheduleData::IsActivityComplete(int activityId) const {
    const auto activity = FindActivity(activityId);
    if (activity == m_arrActivities.end()) return 0;
    return WholeMinutes(TakingPlaceLength(*this, activityId).m_span) >= WholeMinutes(activity->m_tsDuration.m_span) - 5
               ? 1
               : 0;
}

// The placed time stands in brackets before the activity's own duration text; an unknown id gives
// the message text instead.
CString CScheduleData::FormatActivityTime(int activityId) const {
    CString text;
    const auto activity = FindActivity(activityId);
    if (activity == m_arrActivities.end()) {
        text.LoadString(kMissingActivityText);
        return text;
    }
    text.Format(L" (%s)%s", FormatHoursMinutes(TakingPlaceLength(*this, activityId)), activity->FormatDuration());
    return text;
}

// Time the entity spends in the group's lessons, with parallel lessons counted once: entries are
// sorted by start, overlapping ones merged into one stretch, and the lengths of the stretches
// added. Entries at 9:00-10:00, 9:30-10:30 and 11:00-12:00 give 90 + 60 = 150 minutes. An unknown
// entity gives zero.
COleDateTimeSpan CScheduleData::GetPlacedGroupTime(int groupId, int entityId, const CPlanIndex* index) const {
    const auto entity = FindEntity(entityId);
    if (entity == m_arrEntities.end()) return COleDateTimeSpan(0.0);
    // The group's entries that take place with the entity, in collection order.
    CPlanIndex::Positions positions;
    if (index) {
        for (std::size_t a : index->ActivitiesOfGroup(groupId)) {
            const auto& entries = index->EntriesOfActivity(m_arrActivities[a].m_nId);
            positions.insert(positions.end(), entries.begin(), entries.end());
        }
        // The index delivers entries activity by activity. Sorting the positions restores
        // collection order, so the merge sort below meets the entries in the same order with and
        // without an index.
        std::sort(positions.begin(), positions.end());
    } else {
        // Without an index each entry is a candidate, and the group test in the loop below does
        // the selection.
        for (std::size_t e = 0; e < m_arrEntries.size(); ++e) positions.push_back(e);
    }
    std::vector<TempEntry> entries;
    for (std::size_t e : positions) {
        const CTimetableEntry& entry = m_arrEntries[e];
        const auto activity = FindActivity(entry.m_nActivity);
        if (activity == m_arrActivities.end() || activity->m_nGroup != groupId) continue;
        if (IsUnplacedDate(entry.m_dtStart) || !TakesPlace(*this, entry)) continue;
        // A room takes part through the entry itself; anyone else through the activity, or as a
        // participant of this single entry.
        const bool takesPart = entity->m_nType == kEntityRoom
                                   ? entry.HasRoomPriority(*this, entityId, index)
                                   : activity->HasEntityId(*this, entityId) || entry.HasParticipant(entityId);
        if (takesPart) entries.push_back(TempEntry{entry.m_dtStart, entry.m_tsLength});
    }
    if (entries.empty()) return COleDateTimeSpan(0.0);
    // Starts within 3 minutes: the longer first; otherwise the earlier first.
    StableMergeSort(entries, [](const TempEntry& a, const TempEntry& b) {
        // Near-equality is not transitive: 9:00 matches 9:02 and 9:02 matches 9:04, but 9:00 does
        // not match 9:04. This is therefore no strict weak ordering, which std::sort and
        // std::stable_sort demand, so do not swap one of them in for StableMergeSort.
        if (CompareTimesApprox(a.start, b.start) == 0)
            return WholeMinutes(a.length.m_span) > WholeMinutes(b.length.m_span);
        return CompareTimesApprox(a.start, b.start) == -1;
    });
    COleDateTimeSpan sum(0.0);
    TempEntry current = entries.front();
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const TempEntry& next = entries[i];
        // A gap closes the current stretch: its length goes into the sum and the next entry opens
        // a new one.
        if (!IntervalsOverlap(current.start, current.End(), next.start, next.End())) {
            sum += current.length;
            current = next;
            continue;
        }
        // An overlapping entry is merged into the current one; a stretch under an hour is not made.
        if (CompareTimesApprox(next.End(), current.End()) == 1) {
            const COleDateTimeSpan stretched = next.End() - current.start;
            // Entries at 9:00-9:30 and 9:20-9:50 would make 50 minutes, so the 30 of the first one
            // stay, and later entries are compared with an end of 9:30.
            if (WholeMinutes(stretched.m_span) >= 60) current.length = stretched;
        }
    }
    // No gap follows the last stretch, so the loop has not added it yet.
    sum += current.length;
    return sum;
}

// Picks the group's activities that have the entity and leaves the sum to GetRequiredGroupTimeOf.
// Id 0 or an unknown entity gives zero.
COleDateTimeSpan CScheduleData::GetRequiredGroupTime(int groupId, int entityId, const CPlanIndex* index) const {
    // The group's activities that have the entity, in collection order. The plan check asks
    // this of every entity and group: the list keeps its room on the thread.
    thread_local CPlanIndex::Positions own;
    // The list still holds the positions of the previous call on this thread. For the same reason
    // nothing called from here may call this method again: the nested call would empty the list in
    // use.
    own.clear();
    const auto entity = FindEntity(entityId);
    if (entityId == 0 || entity == m_arrEntities.end()) return COleDateTimeSpan(0.0);
    const auto keep = [&](std::size_t a) {
        if (m_arrActivities[a].HasEntity(*entity)) own.push_back(a);
    };
    if (index) {
        // The entity's own activities are fewer than a large group's.
        for (std::size_t a : index->ActivitiesOf(entityId))
            if (m_arrActivities[a].m_nGroup == groupId) own.push_back(a);
    } else {
        for (std::size_t a : GroupActivities(*this, groupId, nullptr)) keep(a);
    }
    return GetRequiredGroupTimeOf(own);
}

// The required time is that of the busiest member. Durations are summed for each member other than
// a class, and the largest sum wins. With activities of 90 and 45 minutes, a teacher in both and a
// second one only in the latter, the result is 135 minutes. The positions in own must fit
// m_arrActivities; an empty list gives zero.
COleDateTimeSpan CScheduleData::GetRequiredGroupTimeOf(const std::vector<std::size_t>& own) const {
    // The members of the activities with the summed durations of those that list them (each
    // activity once), in the order first met.
    struct Member {
        int id;
        COleDateTimeSpan listed;
        std::size_t last;  // the last of own whose duration is in listed
    };
    thread_local std::vector<Member> members;
    members.clear();
    for (std::size_t k = 0; k < own.size(); ++k) {
        const CActivity& activity = m_arrActivities[own[k]];
        for (int id : activity.m_arrMembers) {
            auto member = std::find_if(members.begin(), members.end(), [id](const Member& m) { return m.id == id; });
            // The start value own.size() is one that k never reaches, so the first activity of a
            // new member is not mistaken for one already counted.
            if (member == members.end()) member = members.insert(members.end(), Member{id, COleDateTimeSpan(0.0), own.size()});
            // A member listed twice in one activity gets its duration once.
            if (member->last == k) continue;
            member->last = k;
            member->listed += activity.m_tsDuration;
        }
    }
    COleDateTimeSpan best(0.0);
    int bestMinutes = WholeMinutes(best.m_span);
    for (const Member& listed : members) {
        const int id = listed.id;
        const auto member = FindEntity(id);
        // Ids without an entity are passed over too, so a leftover member id cannot set the
        // result.
        if (member == m_arrEntities.end() || member->m_nType == kEntityClass) continue;
        // The activities that have the member: for anything but a room those that list it.
        COleDateTimeSpan sum(0.0);
        if (id != 0 && member->m_nType != kEntityRoom) {
            sum = listed.listed;
        } else if (id != 0) {
            for (std::size_t a : own) {
                const CActivity& activity = m_arrActivities[a];
                if (activity.HasEntity(*member)) sum += activity.m_tsDuration;
            }
        }
        // The sum is shared out over the member's parallel places: 180 minutes with 2 overlaps
        // count as 90. Dividing by 1440 turns minutes into days, the unit of COleDateTimeSpan: 90
        // / 1440 = 0.0625.
        if (member->m_nOverlaps > 1)
            sum = COleDateTimeSpan(static_cast<double>(WholeMinutes(sum.m_span) / member->m_nOverlaps) / 1440.0);
        const int minutes = WholeMinutes(sum.m_span);
        // The strict comparison in whole minutes keeps the first member met when two are equal.
        if (minutes > bestMinutes) {
            best = sum;
            bestMinutes = minutes;
        }
    }
    return best;
}

// Both figures are for the current entity, placed time in brackets and required time after it.
// Without a valid current entity both are zero.
CString CScheduleData::FormatGroupTime(int groupId, const CPlanIndex* index) const {
    CString text;
    if (FindGroup(groupId) == m_arrGroups.end()) {
        text.LoadString(kMissingGroupText);
        return text;
    }
    text.Format(L"(%s)%s", FormatHoursMinutes(GetPlacedGroupTime(groupId, m_nCurrentEntity, index)),
                FormatHoursMinutes(GetRequiredGroupTime(groupId, m_nCurrentEntity, index)));
    return text;
}

// Starts from the entity's own day windows and widens them to take in its entries marked
// m_bState6. Both arrays need room for kMaxPlanDays values; for an unknown entity they are left
// untouched, so the caller must have filled them beforehand if it reads them regardless.
void CScheduleData::DeriveEntityWeekHours(int entityId, __time64_t starts[kMaxPlanDays],
                                          __time64_t ends[kMaxPlanDays]) const {
    const auto entity = FindEntity(entityId);
    if (entity == m_arrEntities.end()) return;
    std::copy(std::begin(entity->m_tDayStart), std::end(entity->m_tDayStart), starts);
    std::copy(std::begin(entity->m_tDayEnd), std::end(entity->m_tDayEnd), ends);
    for (const CTimetableEntry& entry : m_arrEntries) {
        if (!entry.m_bState6) continue;
        const auto activity = FindActivity(entry.m_nActivity);
        if (activity == m_arrActivities.end() || !activity->HasEntityId(*this, entityId)) continue;
        const int d = GetDayIndex(entry.m_dtStart);
        if (d < 0 || d >= kMaxPlanDays) continue;  // no day window to widen
        const COleDateTime end = entry.GetEndTime();
        const __time64_t entryStart = TimeOfDayOrThrow(entry.m_dtStart.GetHour(), entry.m_dtStart.GetMinute());
        const __time64_t entryEnd = TimeOfDayOrThrow(end.GetHour(), end.GetMinute());
        // Equal bounds mean a day without a window. Its old bound must not survive: with 8:00 to
        // 8:00 and an entry at 10:00-11:00 the day becomes 10:00-11:00, not 8:00-11:00.
        if (starts[d] == ends[d]) {
            starts[d] = entryStart;
            ends[d] = entryEnd;
            continue;
        }
        // The bounds are put on the entry's date so that only the time of day decides. A window of
        // 8:00-13:00 and an entry at 12:30-14:00 give 8:00-14:00; a difference within the
        // tolerance of the comparison leaves the bound alone.
        if (CompareTimesApprox(DateAt(entry.m_dtStart, starts[d]), entry.m_dtStart) == 1) starts[d] = entryStart;
        if (CompareTimesApprox(end, DateAt(entry.m_dtStart, ends[d])) == 1) ends[d] = entryEnd;
    }
}

namespace {

// Appends the items of the entities that chosen picks (their lists emptied before): for each
// activity in collection order, its entries (entriesOf: their positions in collection order,
// empty when none of its members is picked) for each picked member, then with mode 1 or 2
// the stand-ins of replacement records. Every activity's chime set is derived first.
template <class Chosen, class EntriesOf>
void AddEntityItemsOf(CScheduleData& data, int mode, const Chosen& chosen, const EntriesOf& entriesOf) {
    data.DeriveChimeSets();
    for (CActivity& activity : data.m_arrActivities) {
        const auto entries = entriesOf(activity.m_nId);
        if (entries.empty()) continue;
        const bool severalClasses = activity.CountType0Members(data) > 1;
        for (int id : activity.m_arrMembers) {
            if (!chosen(id)) continue;
            const auto entity = data.FindEntity(id);
            if (entity == data.m_arrEntities.end()) continue;
            const int member = activity.HasEntityId(data, entity->m_nId) ? 1 : 0;
            for (std::size_t e : entries) {
                const CTimetableEntry& entry = data.m_arrEntries[e];
                if (!entry.m_bLinked) entity->AddEntityItem(data, entry, activity, severalClasses, member);
            }
        }
    }
    if (mode == 1 || mode == 2) {
        for (const CTimetableEntry& entry : data.m_arrEntries) {
            if (entry.m_bLinked || entry.m_arrReplacements.empty()) continue;
            const auto activity = data.FindActivity(entry.m_nActivity);
            if (activity == data.m_arrActivities.end()) continue;
            for (const CReplacement& replacement : entry.m_arrReplacements) {
                if (!chosen(replacement.m_nEntity)) continue;
                const auto entity = data.FindEntity(replacement.m_nEntity);
                if (entity == data.m_arrEntities.end()) continue;
                if (mode == 1) {
                    // Only the first record that names the entity decides.
                    const auto first = std::find_if(entry.m_arrReplacements.begin(), entry.m_arrReplacements.end(),
                                                    [&](const CReplacement& r) { return r.m_nEntity == replacement.m_nEntity; });
                    // When the first record is an extending one, none of the entity's records on
                    // this entry adds an item; otherwise each of them does, even a later extending
                    // one. Mode 2 skips this test.
                    if (first->m_bExtending) continue;
                }
                entity->AddEntityItem(data, entry, *activity);
            }
        }
    }
}

}  // namespace

// Overwrites m_nCurrentChimeSet as well. The activities must come first, since the current
// entity's set may rest on theirs.
void CScheduleData::DeriveChimeSets() {
    for (CActivity& activity : m_arrActivities) activity.DeriveChimeSet(*this);
    // The current entity's chime set follows from its record or its activities, as those do.
    m_nCurrentChimeSet = GetEntityChimeSetId(m_nCurrentEntity);
}

// Empties the item lists, refills them and sorts them. An index passed in must match the present
// entries, because its positions subscript m_arrEntries.
void CScheduleData::RebuildEntityItems(int mode, const CPlanIndex* index) {
    for (CEntity& entity : m_arrEntities) entity.m_arrItems.clear();
    std::optional<CPlanIndex> own;
    // The optional keeps an index built here alive until the method ends, as the lambda below
    // reads through the pointer.
    if (index == nullptr) index = &own.emplace(*this);
    AddEntityItemsOf(
        *this, mode, [](int) { return true; },
        [&](int activityId) { return index->EntriesOfActivity(activityId); });
    for (CEntity& entity : m_arrEntities) SortEntityItems(entity);
}

// Rebuilds the lists of the given entities as mode 1 does and leaves the item lists of the others
// alone. The ids must be in ascending order, since binary_search looks them up; a repeated id does
// no harm.
void CScheduleData::RebuildEntityItemsOf(const std::vector<int>& ids) {
    const auto chosen = [&](int id) { return std::binary_search(ids.begin(), ids.end(), id); };
    for (CEntity& entity : m_arrEntities)
        if (chosen(entity.m_nId)) entity.m_arrItems.clear();
    // The entry positions of the activities with a chosen member only: one walk of the entries.
    std::unordered_map<int, std::vector<std::uint32_t>> entriesOf;
    // The bare subscript creates an empty list. Its key marks the activity as wanted, which the
    // walk over the entries then tests with find.
    for (const CActivity& activity : m_arrActivities)
        if (std::any_of(activity.m_arrMembers.begin(), activity.m_arrMembers.end(), chosen)) entriesOf[activity.m_nId];
    for (std::size_t e = 0; e < m_arrEntries.size(); ++e) {
        const auto found = entriesOf.find(m_arrEntries[e].m_nActivity);
        if (found != entriesOf.end()) found->second.push_back(static_cast<std::uint32_t>(e));
    }
    // The ranges point into the vectors of entriesOf, so the map must not change from here until
    // the items are added.
    AddEntityItemsOf(*this, 1, chosen, [&](int activityId) {
        const auto found = entriesOf.find(activityId);
        return found == entriesOf.end()
                   ? CPlanIndex::Range()
                   : CPlanIndex::Range(found->second.data(), found->second.data() + found->second.size());
    });
    for (CEntity& entity : m_arrEntities)
        if (chosen(entity.m_nId)) SortEntityItems(entity);
}

// Lists the activities that still lack time, with their remaining time, candidate slots and
// weight. It has to run before BuildEntityWeights and BuildFreeSlotList, which read
// m_arrActivityWeights and would otherwise work with old or absent weights.
void CScheduleData::BuildActivityWeights() {
    m_arrActivityWeights.clear();
    // One index serves the whole loop; that holds because the loop changes only the weight list,
    // not the activities or entries.
    const CPlanIndex index(*this);
    for (const CActivity& activity : m_arrActivities) {
        if (activity.IsTimeFilled(*this, &index)) continue;
        CActivityWeight record;
        record.m_nActivity = activity.m_nId;
        record.m_tsRemaining = activity.GetRemainingTime(*this, &index);
        activity.CountCandidateDays(*this, record.m_nSlots, record.m_nDays, &index);
        record.m_dWeight = ComputeActivityWeight(*this, record.m_arrSlots, activity, &index);
        // An activity of weight zero gets no record, so the two later lists find no weight for it.
        if (record.m_dWeight > 0) m_arrActivityWeights.push_back(std::move(record));
    }
    // The stable sort leaves activities of equal weight in collection order.
    std::stable_sort(m_arrActivityWeights.begin(), m_arrActivityWeights.end(), GreaterLeadingValue<CActivityWeight>);
}

// An entity's weight is the sum over its activities' records in m_arrActivityWeights: records of
// 2.5 and 1.5 give 4. Entities without a matching record are left out.
void CScheduleData::BuildEntityWeights() {
    m_arrEntityWeights.clear();
    const CPlanIndex index(*this);
    // Records of the weight list by activity, so an entity's sum is taken in list order.
    std::unordered_map<int, std::vector<std::size_t>> recordsOf;
    for (std::size_t r = 0; r < m_arrActivityWeights.size(); ++r) recordsOf[m_arrActivityWeights[r].m_nActivity].push_back(r);
    std::vector<std::size_t> records;
    for (const CEntity& entity : m_arrEntities) {
        // The range test relies on the numeric order of the type constants; a type inserted
        // between teacher and assistant would be weighed too.
        if (entity.m_nType < kEntityTeacher || entity.m_nType > kEntityAssistant || entity.m_bUnavailable) continue;
        records.clear();
        for (std::size_t a : index.ActivitiesOf(entity.m_nId)) {
            const auto hit = recordsOf.find(m_arrActivities[a].m_nId);
            if (hit != recordsOf.end()) records.insert(records.end(), hit->second.begin(), hit->second.end());
        }
        // The result of adding doubles depends on the order of the terms. Index order would follow
        // the activities, so the positions are sorted back into list order.
        std::sort(records.begin(), records.end());
        double sum = 0.0;
        for (std::size_t r : records) sum += m_arrActivityWeights[r].m_dWeight;
        // BuildActivityWeights admits only weights above zero, so an exact zero means that no
        // record matched.
        if (sum == 0.0) continue;
        CEntityWeight record;
        record.m_dWeight = sum;
        record.m_nType = entity.m_nType;
        record.m_nEntity = entity.m_nId;
        record.m_strName = entity.m_strName;
        record.m_strTypeName = entity.GetTypeName();
        m_arrEntityWeights.push_back(std::move(record));
    }
    std::stable_sort(m_arrEntityWeights.begin(), m_arrEntityWeights.end(), GreaterLeadingValue<CEntityWeight>);
}

// For each class and day the window is walked in steps of an hour. An hour in which the class is
// neither absent nor busy becomes a record, with the number of open activities that could go there
// and their summed weight. The hour is recorded even if no activity fits.
void CScheduleData::BuildFreeSlotList(IProgress* progress) {
    const COleDateTimeSpan hour(0, 1, 0, 0);
    if (progress) {
        // The range counts classes because the loop below steps once for each class.
        const auto type0 = std::count_if(m_arrEntities.begin(), m_arrEntities.end(),
                                         [](const CEntity& e) { return e.m_nType == kEntityClass; });
        progress->SetRange(0, static_cast<int>(type0));
        progress->SetStep(1);
        progress->SetPos(0);
    }
    m_arrFreeSlots.clear();
    const CPlanIndex index(*this);
    std::unordered_map<int, double> weightOf;  // summed in list order
    for (const CActivityWeight& record : m_arrActivityWeights) weightOf[record.m_nActivity] += record.m_dWeight;
    // The day number subscripts the day windows, so it is capped at kMaxPlanDays whatever m_nDays
    // holds.
    const int days = std::min(m_nDays, kMaxPlanDays);
    for (const CEntity& entity : m_arrEntities) {
        if (entity.m_nType != kEntityClass) continue;
        if (progress) progress->StepIt();
        // The activities that could use a free hour of the entity.
        std::vector<const CActivity*> open;
        // Collected once for the class instead of for each hour. The pointers lead into
        // m_arrActivities, which must not grow or shrink during the walk.
        for (std::size_t a : index.ActivitiesOf(entity.m_nId))
            if (!m_arrActivities[a].IsTimeFilled(*this, &index)) open.push_back(&m_arrActivities[a]);
        for (int d = 0; d < days; ++d) {
            if (CompareTime64Approx(entity.m_tDayStart[d], entity.m_tDayEnd[d]) == 0) continue;
            const COleDateTime date = GetDayDate(d);
            const COleDateTime windowStart = DateAt(date, entity.m_tDayStart[d]);
            const COleDateTime lastStart = DateAt(date, entity.m_tDayEnd[d]) - hour;
            COleDateTime t = windowStart;
            // Starts keep the raster of the window, not the full hour: a window from 7:45 is tried
            // at 7:45, 8:45, 9:45 and so on. An invalid time ends the day.
            for (int i = 0; i < 24 && t.GetStatus() == COleDateTime::valid && CompareTimesApprox(t, lastStart) == -1;
                 ++i, t += hour) {
                // A trial entry that is only used for the questions below and is not stored in the
                // timetable.
                CTimetableEntry slot(t, hour);
                if (entity.IsAbsent(t, t + hour)) continue;
                if (index.TakesPartDuring(entity, slot)) continue;
                CFreeSlot record;
                record.m_nEntity = entity.m_nId;
                record.m_dtStart = t;
                for (const CActivity* activity : open) {
                    // Each activity is tried by itself, so a count of 3 means three alternatives
                    // for the hour, not three lessons that fit together.
                    if (CanPlaceEntry(activity->m_nId, 0, slot, &index) != 1) continue;
                    ++record.m_nActivities;
                    const auto weight = weightOf.find(activity->m_nId);
                    // An activity without a weight record still counts in m_nActivities but adds
                    // no weight.
                    if (weight != weightOf.end()) record.m_dWeight += weight->second;
                }
                m_arrFreeSlots.push_back(record);
            }
        }
    }
    // Slots that compare equal stay in the order of the walk: by class, then day, then hour.
    std::stable_sort(m_arrFreeSlots.begin(), m_arrFreeSlots.end(), LessLeadingValue<CFreeSlot>);
}
