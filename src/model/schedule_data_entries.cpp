// Timetable entry operations: adding, changing, moving and removing entries, the unplaced
// entries of a solver run, shifting the plan to a new start date and linking entries whose
// people are absent.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "model/participation_rules.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"

namespace {

// COleDateTimeSpan counts in days, so a minute is 1/1440 of a day, and Minutes(60) gives 1/24, one
// hour.
constexpr double kMinuteDays = 1.0 / 1440.0;

// Two dates are the same when their statuses are equal and, for valid ones, their values; two
// null values are the same, two invalid ones are not.
bool SameDate(const COleDateTime& a, const COleDateTime& b) {
    if (a.GetStatus() != b.GetStatus()) return false;
    // The values are compared exactly, unlike in Later and Earlier. A date that arithmetic has
    // brought a fraction of a second away from the stored one does not match.
    if (a.GetStatus() == COleDateTime::valid) return a.m_dt == b.m_dt;
    return a.GetStatus() == COleDateTime::null;
}

// Follows the same rule as SameDate, for lengths: equal statuses, then exact values, with two null
// spans the same and two invalid ones different.
bool SameSpan(const COleDateTimeSpan& a, const COleDateTimeSpan& b) {
    if (a.GetStatus() != b.GetStatus()) return false;
    if (a.GetStatus() == COleDateTimeSpan::valid) return a.m_span == b.m_span;
    return a.GetStatus() == COleDateTimeSpan::null;
}

// Activity, start and length decide whether two entries are the same. State, remark, rooms and
// replacements are not looked at, so two entries that differ just in those cannot be told apart
// here, and the searches built on this test take the first in collection order.
bool SameEntry(const CTimetableEntry& stored, const CTimetableEntry& given) {
    return stored.m_nActivity == given.m_nActivity && SameDate(stored.m_dtStart, given.m_dtStart) &&
           SameSpan(stored.m_tsLength, given.m_tsLength);
}

// Times that CompareTimesApprox reports as equal are neither later nor earlier. A negated test
// such as !Earlier(E, e) therefore includes the equal case and reads "e is at or before E".
bool Later(const COleDateTime& a, const COleDateTime& b) { return CompareTimesApprox(a, b) == 1; }
bool Earlier(const COleDateTime& a, const COleDateTime& b) { return CompareTimesApprox(a, b) == -1; }

COleDateTimeSpan Minutes(int minutes) { return COleDateTimeSpan(minutes * kMinuteDays); }

// Whether the entry is one of the group's within the range, as a group's block takes it off the
// timetable: an entry whose activity is gone goes with any group.
bool InGroupRange(const CScheduleData& data, const CTimetableEntry& entry, int groupId, const COleDateTime& rangeStart,
                  const COleDateTime& rangeEnd) {
    // The entry has to lie wholly inside the range, touching ends included. With a range of 08:00
    // to 10:00, an entry from 09:00 to 10:00 belongs to it and one from 09:30 to 10:30 does not.
    if (Earlier(entry.m_dtStart, rangeStart) || Later(entry.GetEndTime(), rangeEnd)) return false;
    const auto activity = data.FindActivity(entry.m_nActivity);
    return activity == data.m_arrActivities.end() || activity->m_nGroup == groupId;
}

// The walk that clears an interval of an activity's timetable: the positions of the entries
// wholly inside it met before the first entry it covers in part, and that entry's position (or
// none).
struct IntervalWalk {
    // Positions in ascending order. They hold just until an entry is added to or erased from the
    // collection.
    std::vector<std::size_t> inside;
    // The largest size_t value stands for "none", so the test cut < entries.size() is enough to
    // tell whether an entry was cut.
    std::size_t cut = static_cast<std::size_t>(-1);
};

// The walk follows collection order, not time. For 10:00 to 12:00 and entries stored as
// 10:00-11:00, 11:30-12:30, 11:00-11:30, it yields position 0 as inside and position 1 as the cut,
// and ends before it looks at the third.
IntervalWalk WalkInterval(const CTimetableEntryArray& entries, int activityId, const COleDateTime& S,
                          const COleDateTime& E) {
    IntervalWalk walk;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CTimetableEntry& entry = entries[i];
        if (entry.m_nActivity != activityId) continue;
        const COleDateTime s = entry.m_dtStart;
        const COleDateTime e = entry.GetEndTime();
        if (!IntervalsOverlap(s, e, S, E)) continue;
        // Wholly inside means that the entry ends at or before E and starts at or after S. An
        // overlapping entry that fails this sticks out on at least one side and becomes the cut.
        if (!Earlier(E, e) && !Earlier(s, S)) {
            walk.inside.push_back(i);
            continue;
        }
        walk.cut = i;
        break;
    }
    return walk;
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Single entries ------------------------------------------------------------------------------

void CScheduleData::AddEntry(CTimetableEntry entry, BOOL notify) {
    // Without the default start date the entry goes in as moved, with the unplaced mark as its
    // unmoved start. This overwrites the state and unmoved start the caller set on it.
    if (!HasDefaultStartDate()) {
        entry.m_nState = kStateMoved;
        entry.m_dtUnmovedStart = GetUnplacedDate();
    }
    // Adding an entry can relocate the collection's elements, so entry pointers and iterators
    // obtained earlier must not be used afterwards.
    m_arrEntries.push_back(std::move(entry));
    if (notify) NotifyAllViews(kUpdateRecords);
}

namespace {

// The position of an address within the collection; its size when it is not an element.
// Compared with std::less: an address from outside the collection has no order with it.
std::size_t IndexOfEntry(const CTimetableEntryArray& entries, const CTimetableEntry* entry) {
    const std::less<const CTimetableEntry*> less;
    if (entry == nullptr || entries.empty()) return entries.size();
    const CTimetableEntry* first = &entries.front();
    if (less(entry, first) || less(&entries.back(), entry)) return entries.size();
    const auto index = static_cast<std::size_t>(entry - first);
    // Lying between the first and last element does not make an address the start of an element,
    // so it is compared once more with the element at the computed position.
    return &entries[index] == entry ? index : entries.size();
}

}  // namespace

// Gives end() for a null pointer, an empty collection or an entry that is not stored here, such as
// a caller's copy. Callers test for end() before they use the result.
CTimetableEntryArray::iterator CScheduleData::FindEntryByPointer(const CTimetableEntry* entry) {
    return m_arrEntries.begin() + static_cast<std::ptrdiff_t>(IndexOfEntry(m_arrEntries, entry));
}

CTimetableEntryArray::const_iterator CScheduleData::FindEntryByPointer(const CTimetableEntry* entry) const {
    return m_arrEntries.begin() + static_cast<std::ptrdiff_t>(IndexOfEntry(m_arrEntries, entry));
}

// The entry must be an element of the collection itself; for a copy nothing is changed and 0 is
// returned. The result is 1 when the start or the length in whole minutes differs. A new activity,
// state or remark is stored too but does not count as a change, so 0 does not mean that nothing
// was written.
int CScheduleData::UpdateEntry(CTimetableEntry* entry, int activityId, const COleDateTime& start,
                               const COleDateTimeSpan& length, int state, const CString& remark) {
    if (FindEntryByPointer(entry) == m_arrEntries.end()) return 0;
    // Has to be worked out before the assignments below, which overwrite the old start and length.
    const int changed = CompareTimesApprox(entry->m_dtStart, start) != 0 ||
                        WholeMinutes(entry->m_tsLength.m_span) != WholeMinutes(length.m_span);
    entry->m_nActivity = activityId;
    entry->m_dtStart = start;
    entry->m_tsLength = length;
    // A request for kStateMoved leaves the entry's state as it is, and an empty remark keeps the
    // old one. This method therefore cannot be used to clear a remark.
    if (state != kStateMoved) entry->SetState(state);
    if (!remark.IsEmpty()) entry->m_strRemark = remark;
    return changed;
}

// Finds the stored counterpart of an entry that may be a copy. The result points into the
// collection and becomes stale once entries are added or removed; it is null when nothing matches.
const CTimetableEntry* CScheduleData::FindSameEntry(const CTimetableEntry& entry) const {
    const auto found = std::find_if(m_arrEntries.begin(), m_arrEntries.end(),
                                    [&](const CTimetableEntry& e) { return SameEntry(e, entry); });
    return found == m_arrEntries.end() ? nullptr : &*found;
}

// Takes out one entry, the first that matches by content, even when there are duplicates. Without
// a match the null pointer leads RemoveEntryByPointer to end(), and nothing happens.
void CScheduleData::RemoveEntry(const CTimetableEntry& entry) { RemoveEntryByPointer(FindSameEntry(entry)); }

// Removes the entity's first replacement record from the matching stored entry. The members of the
// activity and the entry's rooms stay untouched, and a second record of the same entity would
// remain.
void CScheduleData::RemoveEntityFromEntry(int entityId, const CTimetableEntry& entry) {
    const auto found = std::find_if(m_arrEntries.begin(), m_arrEntries.end(),
                                    [&](const CTimetableEntry& e) { return SameEntry(e, entry); });
    if (found == m_arrEntries.end()) return;
    auto& replacements = found->m_arrReplacements;
    const auto record = std::find_if(replacements.begin(), replacements.end(),
                                     [&](const CReplacement& r) { return r.m_nEntity == entityId; });
    if (record != replacements.end()) replacements.erase(record);
}

// Removes the entries without a recheck or a notification, unlike RemoveEntriesOfEntities, which
// ends with RecheckAfterEdit.
void CScheduleData::RemoveActivityEntries(int activityId) {
    m_arrEntries.EraseIf([&](const CTimetableEntry& e) { return e.m_nActivity == activityId; });
}

void CScheduleData::RemoveEntryByPointer(const CTimetableEntry* entry) {
    const auto found = FindEntryByPointer(entry);
    if (found != m_arrEntries.end()) m_arrEntries.erase(found);
}

// The start must match exactly, as SameDate defines it; an entry that merely covers the given time
// is found by FindOverlappingEntry instead.
CTimetableEntryArray::iterator CScheduleData::FindEntryAt(int activityId, const COleDateTime& start) {
    return std::find_if(m_arrEntries.begin(), m_arrEntries.end(), [&](const CTimetableEntry& e) {
        return e.m_nActivity == activityId && SameDate(e.m_dtStart, start);
    });
}

// With several overlapping entries this gives the first in collection order, which need not be the
// earliest in time.
CTimetableEntryArray::iterator CScheduleData::FindOverlappingEntry(int activityId, const COleDateTime& start,
                                                                   const COleDateTime& end) {
    return std::find_if(m_arrEntries.begin(), m_arrEntries.end(), [&](const CTimetableEntry& e) {
        return e.m_nActivity == activityId && IntervalsOverlap(e.m_dtStart, e.GetEndTime(), start, end);
    });
}

bool CScheduleData::ActivityHasOverlappingEntry(int activityId, const COleDateTime& start,
                                                const COleDateTimeSpan& length) const {
    const COleDateTime end = start + length;
    return std::any_of(m_arrEntries.begin(), m_arrEntries.end(), [&](const CTimetableEntry& e) {
        return e.m_nActivity == activityId && IntervalsOverlap(e.m_dtStart, e.GetEndTime(), start, end);
    });
}

// Intervals and blocks ---------------------------------------------------------------------------

std::vector<const CTimetableEntry*> CScheduleData::FindEntriesInInterval(int activityId, const COleDateTime& start,
                                                                         const COleDateTimeSpan& length) const {
    // Uses the same walk as ClearActivityInterval and so lists the entries which that method would
    // remove whole. The entry it would shorten or split is not in the list.
    std::vector<const CTimetableEntry*> inside;
    for (const std::size_t i : WalkInterval(m_arrEntries, activityId, start, start + length).inside)
        inside.push_back(&m_arrEntries[i]);
    return inside;
}

void CScheduleData::ClearActivityInterval(int activityId, const COleDateTime& start, const COleDateTimeSpan& length) {
    // S and E are copies, so the interval stays the same even if the caller passed a reference to
    // the start of an entry that is changed below.
    const COleDateTime S = start;
    const COleDateTime E = start + length;
    const IntervalWalk walk = WalkInterval(m_arrEntries, activityId, S, E);
    // The entries are copied because positions do not survive the removals: each erase shifts
    // those behind it. RemoveEntry finds them again by content at the end.
    std::vector<CTimetableEntry> inside;
    for (const std::size_t i : walk.inside) inside.push_back(m_arrEntries[i]);
    if (walk.cut < m_arrEntries.size()) {
        CTimetableEntry& entry = m_arrEntries[walk.cut];
        const COleDateTime s = entry.m_dtStart;
        const COleDateTime e = entry.GetEndTime();
        // The cut entry sticks out at the back, so its front goes. Clearing 10:00 to 12:00 turns
        // 11:30-12:30 into 12:00-12:30.
        if (Later(e, E) && !Later(S, s)) {
            entry.m_dtStart = E;
            entry.m_tsLength = e - E;
        } else if (!Earlier(E, e) && Later(S, s)) {
            entry.m_tsLength = S - s;
        } else {
            // The rest starts unmoved where it is, so it carries the state the cut entry shows
            // (a moved entry stays moved), not the cut entry's stored fields.
            CTimetableEntry rest(E, e - E);
            rest.m_nActivity = activityId;
            rest.SetState(entry.GetState(*this));
            entry.m_tsLength = S - s;
            // Comes last in this branch: the append can relocate the elements, after which the
            // reference to the cut entry must not be used.
            m_arrEntries.push_back(std::move(rest));
        }
    }
    for (const CTimetableEntry& entry : inside) RemoveEntry(entry);
}

// Carries the group's entries that overlap the old block over to the new one, keeping their
// distance from the block's start. When 08:00-10:00 becomes 13:00-16:00, an entry 08:00-09:00
// moves to 13:00-14:00, and one 09:00-10:00 starts at 14:00 and grows by the extra hour to end at
// 16:00. Unlike InGroupRange, this passes over entries whose activity is gone.
int CScheduleData::MoveGroupEntries(int groupId, const COleDateTime& rangeStart, const COleDateTime& rangeEnd,
                                    const COleDateTime& newStart, const COleDateTimeSpan& newLength) {
    int changed = 0;
    const COleDateTime newEnd = newStart + newLength;
    const int oldMinutes = WholeMinutes((rangeEnd - rangeStart).m_span);
    const int newMinutes = WholeMinutes(newLength.m_span);
    for (CTimetableEntry& entry : m_arrEntries) {
        const auto activity = FindActivity(entry.m_nActivity);
        if (activity == m_arrActivities.end() || activity->m_nGroup != groupId) continue;
        const COleDateTime end = entry.GetEndTime();
        if (!IntervalsOverlap(entry.m_dtStart, end, rangeStart, rangeEnd)) continue;

        // An entry that began before the old block gets no negative offset; it is put at the new
        // block's start.
        const COleDateTimeSpan offset = Later(entry.m_dtStart, rangeStart) ? entry.m_dtStart - rangeStart
                                                                           : COleDateTimeSpan(0.0);
        const COleDateTime candidate = newStart + offset;
        // An entry that would start at or after the new end stays where it is. If 08:00-10:00
        // shrinks to 08:00-09:00, an entry at 09:00 has the candidate 09:00 and is left alone.
        if (!Later(newEnd, candidate)) continue;

        const bool endsWithBlock = CompareTimesApprox(end, rangeEnd) == 0;
        if (CompareTimesApprox(entry.m_dtStart, newStart) != 0 || (endsWithBlock && oldMinutes != newMinutes))
            changed = 1;
        entry.m_dtStart = candidate;
        // The entry that closes the block takes up the whole difference in length, which may be
        // negative: a block cut from 120 to 90 minutes shortens a closing entry of 60 minutes to
        // 30.
        if (endsWithBlock) entry.m_tsLength += Minutes(newMinutes - oldMinutes);
    }
    return changed;
}

std::vector<const CTimetableEntry*> CScheduleData::FindGroupEntriesInRange(int groupId, const COleDateTime& rangeStart,
                                                                           const COleDateTime& rangeEnd) const {
    std::vector<const CTimetableEntry*> found;
    // Applies the same test as RemoveGroupEntriesInRange, so the list matches what that method
    // would erase. The pointers must not be used after the removal.
    for (const CTimetableEntry& entry : m_arrEntries)
        if (InGroupRange(*this, entry, groupId, rangeStart, rangeEnd)) found.push_back(&entry);
    return found;
}

void CScheduleData::RemoveGroupEntriesInRange(int groupId, const COleDateTime& rangeStart, const COleDateTime& rangeEnd) {
    m_arrEntries.EraseIf(
        [&](const CTimetableEntry& entry) { return InGroupRange(*this, entry, groupId, rangeStart, rangeEnd); });
}

// Tells how late the entry could end if it started at t. The limit begins at 23:59 on the day of t
// and is lowered to the start of clashing entries as they are met. An entry that is not stored
// here, or whose activity is gone, gets 23:59.
COleDateTime CScheduleData::GetLatestEndTime(const CTimetableEntry* entry, const COleDateTime& t,
                                             const CPlanIndex* index) const {
    COleDateTime latest(t.GetYear(), t.GetMonth(), t.GetDay(), 23, 59, 0);
    const auto x = FindEntryByPointer(entry);
    if (x == m_arrEntries.end()) return latest;
    const auto a = FindActivity(x->m_nActivity);
    if (a == m_arrActivities.end()) return latest;

    // An activity's own chime set takes precedence over the derived one; 0 from both means that
    // there is none, and the correction at the end is skipped.
    const int ownChimeSet = a->m_nChimeSet != 0 ? a->m_nChimeSet : a->m_nDerivedChimeSet;
    // An hour at t with the activity's id stands in for the stretched entry in the clash test,
    // since the stored entry may still start elsewhere.
    CTimetableEntry probe(t, Minutes(60));
    probe.m_nActivity = a->m_nId;
    int otherChimeSet = 0;
    COleDateTimeSpan otherLength;
    auto visit = [&](const CTimetableEntry& q) {
        // The stretched entry never limits itself.
        if (&q == &*x || q.m_bLinked || !IsSameDay(q.m_dtStart, x->m_dtStart)) return;
        const auto b = FindActivity(q.m_nActivity);
        // Entries at or after the limit found so far cannot lower it, so the limit falls with each
        // hit and ends at the earliest clashing start, whatever the visiting order.
        if (b == m_arrActivities.end() || Earlier(q.m_dtStart, t) || !Earlier(q.m_dtStart, latest)) return;
        if (ActivitiesClash(*this, *b, *a, probe) || EntriesShareReplacement(q, *x)) {
            latest = q.m_dtStart;
            // Chime set and length are kept together with the limit, so that after the walk they
            // belong to the entry that set it.
            otherChimeSet = b->m_nChimeSet != 0 ? b->m_nChimeSet : b->m_nDerivedChimeSet;
            otherLength = q.m_tsLength;
        }
    };
    if (index) {
        // Only entries starting from t to the end of its day can limit the stretch; they are
        // visited in collection order, as the walk over every entry meets them.
        CPlanIndex::Positions near;
        index->GetEntriesNear(t, latest, near);
        for (std::size_t p : near) visit(m_arrEntries[p]);
    } else {
        for (const CTimetableEntry& q : m_arrEntries) visit(q);
    }

    // The two activities may follow different lesson times, so both are snapped at the limit. If
    // the limit is 11:00 and the own lesson starts at 11:10 but the other at 11:00, an hour comes
    // off and the result is 10:00. When nothing limited the stretch, otherChimeSet is still 0 and
    // this is skipped.
    if (ownChimeSet != 0 && otherChimeSet != 0 && ownChimeSet != otherChimeSet) {
        const auto own = FindChimeSet(ownChimeSet);
        const auto other = FindChimeSet(otherChimeSet);
        if (own != m_arrChimeSets.end() && other != m_arrChimeSets.end()) {
            __time64_t ownStart = 0, ownEnd = 0, otherStart = 0, otherEnd = 0;
            own->SnapToLessons(*this, latest, x->m_tsLength, ownStart, ownEnd);
            other->SnapToLessons(*this, latest, otherLength, otherStart, otherEnd);
            if (CompareTime64Approx(ownStart, otherStart) == 1) latest -= Minutes(60);
        }
    }
    return latest;
}

// Unplaced entries -------------------------------------------------------------------------------

void CScheduleData::RemoveUnplacedEntries() {
    // The start date decides here, not the state: a moved entry that has a real date stays.
    m_arrEntries.EraseIf([](const CTimetableEntry& e) { return IsUnplacedDate(e.m_dtStart); });
}

// Adds unplaced entries for the part of an activity's duration that its entries do not yet cover.
// Returns false, with nothing added, unless the plan has the default start date.
bool CScheduleData::CreateUnplacedEntries() {
    if (!HasDefaultStartDate()) return false;
    const COleDateTimeSpan fiveSeconds(0, 0, 0, 5);
    // Entries are appended while the activities are walked; the activities do not change. The
    // lengths of each activity's entries in collection order, the appended ones included.
    std::unordered_map<int, std::vector<COleDateTimeSpan>> lengths;
    for (const CTimetableEntry& entry : m_arrEntries) lengths[entry.m_nActivity].push_back(entry.m_tsLength);
    for (const CActivity& activity : m_arrActivities) {
        std::vector<COleDateTimeSpan>& placed = lengths[activity.m_nId];
        COleDateTimeSpan remaining = activity.m_tsDuration;
        bool overPlaced = false;
        // Subtracts the existing lengths one by one. With a duration of 120 minutes and entries of
        // 90 and 60, 30 remain after the first, the second exceeds that, and the activity gets no
        // new entries. The five seconds let small rounding differences between day fractions pass.
        for (const COleDateTimeSpan& length : placed) {
            const COleDateTimeSpan margin = remaining + fiveSeconds;
            if (length.GetStatus() == COleDateTimeSpan::valid && margin.GetStatus() == COleDateTimeSpan::valid &&
                length > margin) {
                overPlaced = true;
                break;
            }
            remaining -= length;
        }
        // A null or invalid length makes the remainder null or invalid as well, and such an
        // activity is left out.
        if (overPlaced || remaining.GetStatus() != COleDateTimeSpan::valid) continue;

        const COleDateTimeSpan meeting = activity.m_tsMeeting;
        // Without a meeting length of at least a minute the rest would never shrink: it
        // becomes one entry.
        const bool hasMeeting = meeting.GetStatus() == COleDateTimeSpan::valid && WholeMinutes(meeting.m_span) > 0;
        // The loop ends once less than a whole minute remains, so a rounding remainder does not
        // produce an entry.
        while (WholeMinutes(remaining.m_span) > 0) {
            CTimetableEntry entry(GetUnplacedDate(), hasMeeting ? meeting : remaining);
            entry.m_nActivity = activity.m_nId;
            entry.m_nState = kStateMoved;
            if (!hasMeeting) {
                remaining = COleDateTimeSpan(0.0);
            } else {
                remaining -= meeting;
                // A rest shorter than a meeting is merged into the entry just made. With 150
                // minutes left and meetings of 60, the first entry takes 60 and leaves 90; the
                // second would leave 30 and so becomes 90 long. If just 30 minutes were left at
                // the start, the remainder is -30 and the entry gets 60 - 30 = 30.
                if (remaining.GetStatus() == COleDateTimeSpan::valid && remaining < meeting) {
                    entry.m_tsLength = meeting + remaining;
                    remaining = COleDateTimeSpan(0.0);
                }
            }
            placed.push_back(entry.m_tsLength);
            m_arrEntries.push_back(std::move(entry));
        }
    }
    return true;
}

void CScheduleData::RemoveUnplacedEntriesOutsideSelection() {
    // The selection mode decides what m_arrSolverIds holds: activity ids for 1, entity ids for 2.
    // With other values nothing is removed. Placed entries outside the selection stay, because the
    // state must be kStateMoved.
    if (m_nSolverSelection == 1) {
        m_arrEntries.EraseIf([&](CTimetableEntry& e) {
            return e.GetState(*this) == kStateMoved && !Contains(m_arrSolverIds, e.m_nActivity);
        });
    } else if (m_nSolverSelection == 2) {
        // Collected once before the erase, so that the entity lookups are not repeated for each
        // entry. The list is built from existing activities, so in this mode an entry whose
        // activity is gone stays.
        std::vector<int> outside;
        for (const CActivity& activity : m_arrActivities) {
            const bool hasListed = std::any_of(m_arrSolverIds.begin(), m_arrSolverIds.end(), [&](int id) {
                const auto entity = FindEntity(id);
                return entity != m_arrEntities.end() && activity.HasEntity(*entity);
            });
            if (!hasListed) outside.push_back(activity.m_nId);
        }
        m_arrEntries.EraseIf([&](CTimetableEntry& e) {
            return Contains(outside, e.m_nActivity) && e.GetState(*this) == kStateMoved;
        });
    }
}

// Entities, replacements and absences --------------------------------------------------------------

// An entry goes with the entities when its activity holds one of them, or when its activity is gone.
bool CScheduleData::IsEntryOfEntities(const CTimetableEntry& entry, const std::vector<int>& entityIds) const {
    const auto activity = FindActivity(entry.m_nActivity);
    return activity == m_arrActivities.end() || ActivityHoldsAnyOf(*activity, entityIds);
}

int CScheduleData::CountEntriesOfEntities(const std::vector<int>& entityIds) const {
    // Shares its test with RemoveEntriesOfEntities, so the count equals the number that method
    // would remove from the same state.
    return static_cast<int>(std::count_if(m_arrEntries.begin(), m_arrEntries.end(),
                                          [&](const CTimetableEntry& e) { return IsEntryOfEntities(e, entityIds); }));
}

int CScheduleData::RemoveEntriesOfEntities(const std::vector<int>& entityIds) {
    const auto removed =
        m_arrEntries.EraseIf([&](const CTimetableEntry& e) { return IsEntryOfEntities(e, entityIds); });
    RecheckAfterEdit();
    return static_cast<int>(removed);
}

// Counts replacement records, not entries: an entry with two records of listed entities adds two.
int CScheduleData::CountReplacementsOf(const std::vector<int>& entityIds) const {
    int count = 0;
    for (const CTimetableEntry& entry : m_arrEntries)
        count += static_cast<int>(std::count_if(entry.m_arrReplacements.begin(), entry.m_arrReplacements.end(),
                                                [&](const CReplacement& r) { return Contains(entityIds, r.m_nEntity); }));
    return count;
}

// The entries themselves stay, even those left without replacements. No recheck is made here.
int CScheduleData::RemoveEntityReplacements(const std::vector<int>& entityIds) {
    std::size_t removed = 0;
    for (CTimetableEntry& entry : m_arrEntries)
        removed += std::erase_if(entry.m_arrReplacements,
                                 [&](const CReplacement& r) { return Contains(entityIds, r.m_nEntity); });
    return static_cast<int>(removed);
}

bool CScheduleData::HasAbsences() const {
    return std::any_of(m_arrEntities.begin(), m_arrEntities.end(),
                       [](const CEntity& e) { return !e.m_arrAbsences.empty(); });
}

bool CScheduleData::HasReplacements() const {
    return std::any_of(m_arrEntries.begin(), m_arrEntries.end(),
                       [](const CTimetableEntry& e) { return !e.m_arrReplacements.empty(); });
}

// Sets m_bLinked on entries in the range that involve one of the given entities and have lost the
// people they need. The flag is set but not cleared here, so an entry that already has it is
// passed over.
void CScheduleData::CancelEntriesOfAbsentEntities(const COleDateTime& rangeStart, const COleDateTime& rangeEnd,
                                                  const std::vector<int>& entityIds) {
    for (CTimetableEntry& entry : m_arrEntries) {
        if (entry.m_bLinked) continue;
        const COleDateTime start = entry.m_dtStart;
        const COleDateTime end = entry.GetEndTime();
        if (!IntervalsOverlap(start, end, rangeStart, rangeEnd)) continue;

        const auto activity = FindActivity(entry.m_nActivity);
        const bool hasActivity = activity != m_arrActivities.end();
        // An entity is involved as a member of the activity, as a replacement or as a room. The
        // last two also work for an entry whose activity is gone.
        const bool involved = std::any_of(entityIds.begin(), entityIds.end(), [&](int id) {
            if (hasActivity && Contains(activity->m_arrMembers, id)) return true;
            for (const CReplacement& r : entry.m_arrReplacements)
                if (r.m_nEntity == id) return true;
            return Contains(entry.m_arrRooms, id);
        });
        if (!involved) continue;

        // The count covers the members and replacements of the entry, not just the given entities,
        // since one who is still present can keep it alive. Rooms are not counted, and ids without
        // an entity are ignored.
        int type0 = 0, present0 = 0, presentStaff = 0;
        auto count = [&](int id) {
            const auto entity = FindEntity(id);
            if (entity == m_arrEntities.end()) return;
            // Absence is tested against the entry's own times, not the range passed in.
            const bool present = !entity->IsAbsent(start, end);
            if (entity->m_nType == kEntityClass) {
                ++type0;
                if (present) ++present0;
            } else if (IsStaffEntityType(entity->m_nType) && present) {
                ++presentStaff;
            }
        };
        if (hasActivity)
            for (int id : activity->m_arrMembers) count(id);
        for (const CReplacement& r : entry.m_arrReplacements) count(r.m_nEntity);

        // With classes involved, they alone decide: one of two present keeps the entry, and both
        // absent link it even if staff are there. Without classes, one present staff member is
        // enough to keep it.
        if ((presentStaff == 0 && type0 == 0) || (type0 > 0 && present0 == 0)) entry.m_bLinked = 1;
    }
}

// The plan period ------------------------------------------------------------------------------

namespace {

// Absences are kept over the longer of the solver's period and the plan's own days (planDays),
// so that a plan longer than the solver's period never loses the absences of its later days.
bool InAbsencePeriod(const CScheduleData& data, const COleDateTime& startDate, int planDays, const CAbsence& absence) {
    // With a solver period of 5 days and a plan of 14, the period is 14 days, and an absence on
    // the tenth day is kept. An absence that reaches only partly into the period also counts as
    // inside.
    const int periodDays = std::max(data.m_nDuration, planDays);
    const COleDateTime periodEnd = startDate + COleDateTimeSpan(static_cast<double>(periodDays));
    return IntervalsOverlap(absence.m_dtStart, absence.m_dtStart + absence.m_tsLength, startDate, periodEnd);
}

// Whether the entry lies outside the plan of planDays days that starts on startDate: before its
// first day start, after 23:00 of its last day, or before the day start on its own day.
bool OutsidePlan(const CScheduleData& data, const COleDateTime& startDate, int planDays, const CTimetableEntry& entry) {
    const COleDateTime planStart(startDate.GetYear(), startDate.GetMonth(), startDate.GetDay(),
                                 GetLocalHour(data.m_tDayStart), GetLocalMinute(data.m_tDayStart), 0);
    // The start date is itself the first day, hence the minus one: a five-day plan from a Monday
    // ends on Monday + 4, the Friday.
    const COleDateTime lastDay = startDate + COleDateTimeSpan(static_cast<double>(planDays - 1));
    const COleDateTime lastEnd(lastDay.GetYear(), lastDay.GetMonth(), lastDay.GetDay(), 23, 0, 0);
    if (Earlier(entry.m_dtStart, planStart) || Later(entry.GetEndTime(), lastEnd)) return true;
    // The check against planStart covers the start of the first day only. This one catches early
    // entries on later days, such as 07:30 on the third day when the day starts at 08:00.
    const __time64_t timeOfDay = MakeTimeOfDay(entry.m_dtStart.GetHour(), entry.m_dtStart.GetMinute());
    return CompareTime64Approx(timeOfDay, data.m_tDayStart) == -1;
}

// Moves a date of the plan by the shift. A date that is not a day of the plan keeps its
// meaning: the unplaced mark stays the unplaced mark, and an empty or invalid date stays as it is.
void MoveWithThePlan(COleDateTime& date, const COleDateTimeSpan& shift) {
    if (date.GetStatus() != COleDateTime::valid || IsUnplacedDate(date)) return;
    date += shift;
}

}  // namespace

// Moves the entries, then drops absences outside the plan period. The period is taken from
// m_dtStartDate, which is not changed here, so the caller must have set the new date beforehand.
// Absences are not moved.
void CScheduleData::ShiftEntriesByDays(int days) {
    const COleDateTimeSpan shift(static_cast<double>(days));
    for (CTimetableEntry& entry : m_arrEntries) {
        MoveWithThePlan(entry.m_dtStart, shift);
        // The unmoved start goes along with the start, so a moved entry keeps its distance from
        // its original place.
        MoveWithThePlan(entry.m_dtUnmovedStart, shift);
    }
    for (CEntity& entity : m_arrEntities)
        std::erase_if(entity.m_arrAbsences,
                      [&](const CAbsence& a) { return !InAbsencePeriod(*this, m_dtStartDate, m_nDays, a); });
    RecheckAfterEdit();
}

void CScheduleData::ShiftPlanByDays(int days) {
    const COleDateTimeSpan shift(static_cast<double>(days));
    // Absences must move before ShiftEntriesByDays, which ends by dropping those outside the
    // period. In the other order, a five-day plan shifted by seven days would lose absences still
    // standing at their old dates.
    for (CEntity& entity : m_arrEntities)
        for (CAbsence& absence : entity.m_arrAbsences) MoveWithThePlan(absence.m_dtStart, shift);
    ShiftEntriesByDays(days);
}

void CScheduleData::RemoveEntriesOutsidePlan() {
    // Expects m_dtStartDate and m_nDays to describe the plan as it should be, and uses the same
    // test as CountStartDateMove.
    m_arrEntries.EraseIf(
        [&](const CTimetableEntry& entry) { return OutsidePlan(*this, m_dtStartDate, m_nDays, entry); });
    RecheckAfterEdit();
}

CStartDateMoveCounts CScheduleData::CountStartDateMove(const COleDateTime& newStart, int days, int planDays) const {
    CStartDateMoveCounts counts;
    const COleDateTimeSpan shift(static_cast<double>(days));
    for (const CEntity& entity : m_arrEntities)
        for (CAbsence absence : entity.m_arrAbsences) {
            MoveWithThePlan(absence.m_dtStart, shift);
            if (!InAbsencePeriod(*this, newStart, planDays, absence)) ++counts.absencesOutside;
        }
    counts.lessons = static_cast<int>(m_arrEntries.size());
    for (const CTimetableEntry& entry : m_arrEntries) {
        if (!OutsidePlan(*this, newStart, planDays, entry)) continue;
        ++counts.lessonsOutside;
        counts.standInsOfLessonsOutside += static_cast<int>(entry.m_arrReplacements.size());
    }
    return counts;
}

// Starts afresh on m_dtFirstWeekday: absences and replacements are deleted, while the entries are
// kept and moved by the days between the old and the new date.
void CScheduleData::ResetForNewStartDate() {
    for (CEntity& entity : m_arrEntities) entity.m_arrAbsences.clear();
    for (CTimetableEntry& entry : m_arrEntries) entry.m_arrReplacements.clear();
    // The old date has to be read before m_dtStartDate is overwritten below. A plan without
    // entities measures the shift from the default plan date in the settings instead.
    const COleDateTime oldDate = m_arrEntities.empty() ? Settings().GetDefaultPlanDate() : m_dtStartDate;
    const COleDateTime newDate = m_dtFirstWeekday;
    m_dtStartDate = newDate;
    ShiftEntriesByDays(static_cast<int>((newDate - oldDate).GetTotalDays()));
}
