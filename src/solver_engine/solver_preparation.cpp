/*
 * Prepares a run: it narrows the plan to the selection, lists what is underplanned or limited, and
 * works out which start options each entry may still take. KeepRunToSelection goes before
 * CollectSlotOptions and ListEntriesWithoutSlots, because both read the excluded serials it
 * records. CollectSlotOptions builds the options, FixPlacedEntries and PrunePositionSlots take
 * some away, and WeighSlotConflicts and ComputeEntryPressure measure what is left. An empty option
 * list is the shared sign that an entry stays where it is, and the pruning treats such entries as
 * obstacles. The steps given a control stop early on request and then return false, with their
 * work partly done.
 */
#include "solver_engine/solver_preparation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "model/lesson_hours.h"
#include "model/participation_rules.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/slot_minutes.h"
#include "model/time_clash.h"
#include "model/time_values.h"
#include "solver_engine/entry_neighbours.h"
#include "solver_engine/solver_sink.h"
#include "solver_engine/solver_work.h"

// Tells whether the solver may give the entry another start. Fixed, substituted and linked entries
// stay, and so does one with a replacement that is no room or whose entity cannot be found. An
// entry without replacements passes the second test.
bool IsMovableEntry(const CScheduleData& data, const CTimetableEntry& entry) {
    const int state = entry.GetState(data);
    if (state == kStateFixed || state == kStateSubstituted || state == kStateLinked) return false;
    // Rooms booked through replacement records go along with the entry; a stand-in does not.
    return std::all_of(entry.m_arrReplacements.begin(), entry.m_arrReplacements.end(), [&](const CReplacement& r) {
        const auto entity = data.FindEntity(r.m_nEntity);
        return entity != data.m_arrEntities.end() && entity->m_nType == kEntityRoom;
    });
}

// Drops the options at which the whole lesson would not fit: its full length has to lie within one
// day, within the bell schedule and within the availability of every participant found. Members,
// rooms and replacement entities all count as participants, and ids without an entity are skipped.
void KeepWholeIntervalSlots(const CScheduleData& data, CTimetableEntry& entry) {
    std::vector<const CEntity*> participants;
    auto add = [&](int id) {
        const auto entity = data.FindEntity(id);
        if (entity != data.m_arrEntities.end()) participants.push_back(&*entity);
    };
    const auto activity = data.FindActivity(entry.m_nActivity);
    if (activity != data.m_arrActivities.end())
        for (int id : activity->m_arrMembers) add(id);
    for (int id : entry.m_arrRooms) add(id);
    for (const CReplacement& replacement : entry.m_arrReplacements) add(replacement.m_nEntity);
    // Nor past the last lesson of the entry's bell schedule.
    const __time64_t lessonsEnd = GetLessonSlotsEnd(data, entry.GetChimeSetId(data));
    std::erase_if(entry.m_arrSlots, [&](const CCandidateSlot& slot) {
        const COleDateTime end = slot.m_dtStart + entry.m_tsLength;
        // A 45 minute lesson at 23:30 would end at 00:15 the next day, so that option goes. This
        // has to be tested before the next check, which looks at the time of day alone and would
        // take 00:15 for an early end.
        if (!IsSameDay(slot.m_dtStart, end)) return true;
        // A lessonsEnd of -1 sets no limit.
        if (lessonsEnd != -1 && CompareTime64Approx(MakeTimeOfDay(end.GetHour(), end.GetMinute()), lessonsEnd) == 1)
            return true;
        if (participants.empty()) return false;
        const CAvailabilityInterval interval(data, slot.m_dtStart, end);
        return std::any_of(participants.begin(), participants.end(),
                           [&](const CEntity* entity) { return !entity->IsAvailable(interval); });
    });
}

bool IsOpenEntry(const CScheduleData& data, const CTimetableEntry& entry) {
    return !entry.m_arrSlots.empty() && IsMovableEntry(data, entry);
}

// Limits the run to the chosen activities (kind 1) or to the activities of the chosen entities
// (kind 2); with another kind the whole plan takes part. Entries outside are treated in two ways:
// those created for this run are erased, while those that were there before stay in the plan and
// are recorded as excluded, so that they still block time. With an empty selection every entry is
// outside.
void KeepRunToSelection(CScheduleData& data, CSolverWork& work) {
    const int kind = data.m_nSolverSelection;
    if (kind != 1 && kind != 2) return;
    const std::unordered_set<int> selected(data.m_arrSolverIds.begin(), data.m_arrSolverIds.end());
    std::unordered_set<int> inside;
    for (const CActivity& activity : data.m_arrActivities) {
        bool in = false;
        if (kind == 1) {
            in = selected.count(activity.m_nId) != 0;
        } else {
            for (int id : data.m_arrSolverIds) {
                const auto entity = data.FindEntity(id);
                in = in || (entity != data.m_arrEntities.end() && activity.HasEntity(*entity));
            }
        }
        if (in) inside.insert(activity.m_nId);
    }
    const std::unordered_set<std::uint64_t> created(work.m_arrCreated.begin(), work.m_arrCreated.end());
    // The predicate also fills m_arrExcluded, which is not cleared here, so a second call on the
    // same work would add the serials again.
    data.m_arrEntries.EraseIf([&](const CTimetableEntry& entry) {
        if (inside.count(entry.m_nActivity) != 0) return false;
        if (created.count(entry.GetSerial()) != 0) return true;
        work.m_arrExcluded.push_back(entry.GetSerial());
        return false;
    });
}

// Lists the activities whose entries leave more than 5 minutes of their duration unplanned, with a
// flag for whether a member is shared with an activity that has entries. The index gives positions
// in the entry and activity lists, so it has to be built after the last entry was added or erased.
void CollectUnderplannedActivities(const CScheduleData& data, CSolverWork& work, const CPlanIndex& index) {
    work.m_arrUnderplanned.clear();
    for (const CActivity& activity : data.m_arrActivities) {
        COleDateTimeSpan planned(0.0);
        for (std::size_t e : index.EntriesOfActivity(activity.m_nId)) planned += data.m_arrEntries[e].m_tsLength;
        // The plain sum of entry lengths settles the fully planned activities first, so that the
        // remaining time is worked out just for those still short.
        if (!IsSpanLonger(activity.m_tsDuration, planned)) continue;
        const COleDateTimeSpan remaining = activity.GetRemainingTime(data, &index);
        // A remainder of 5 minutes is passed over, one of 6 is listed.
        if (WholeMinutes(remaining.m_span) <= 5) continue;
        // Only activities listing one of its members (or itself) can share a member with it.
        bool shares = !index.EntriesOfActivity(activity.m_nId).empty();
        for (std::size_t i = 0; i < activity.m_arrMembers.size() && !shares; ++i) {
            for (std::size_t a : index.ActivitiesListingMember(activity.m_arrMembers[i])) {
                const CActivity& other = data.m_arrActivities[a];
                // The index only narrows the choice; ActivitiesShareMember decides. Activities
                // without entries do not count, as they take up no time yet.
                if (!index.EntriesOfActivity(other.m_nId).empty() && ActivitiesShareMember(data, other, activity)) {
                    shares = true;
                    break;
                }
            }
        }
        work.m_arrUnderplanned.push_back({shares ? 1 : 0, activity.m_nId, remaining, activity.m_tsMeeting});
    }
}

// Records, for each class entity and each group among its activities, the required time that the
// group hour costs are measured against. Requirements of 5 minutes or less set no limit.
void CollectGroupHourLimits(const CScheduleData& data, CSolverWork& work, const CPlanIndex& index) {
    work.m_arrGroupHourLimits.clear();
    for (const CEntity& entity : data.m_arrEntities) {
        if (entity.m_nType != kEntityClass) continue;
        // Only the groups of the entity's activities can give it placed time.
        std::unordered_set<int> groups;
        // The set serves for lookup alone. The limits follow the order of m_arrGroups, so the list
        // comes out in the same order for the same data.
        for (std::size_t a : index.ActivitiesOf(entity.m_nId)) groups.insert(data.m_arrActivities[a].m_nGroup);
        for (const CActivityGroup& group : data.m_arrGroups) {
            // A limit holds whether or not anything of the group is placed yet.
            if (groups.count(group.m_nId) == 0) continue;
            const COleDateTimeSpan required = data.GetRequiredGroupTime(group.m_nId, entity.m_nId, &index);
            if (WholeMinutes(required.m_span) <= 5) continue;
            work.m_arrGroupHourLimits.push_back({entity.m_nId, group.m_nId, required});
        }
    }
}

namespace {

// Whether a run's preparation goes on, asked every few entries; always without a run.
bool PreparationGoesOn(CSolverControl* control, std::size_t step) {
    // Steps 0, 16, 32 and so on ask the control; those between go on unasked, which keeps the cost
    // of asking low.
    return control == nullptr || step % 16 != 0 || control->GoesOn(SolverStage::Preparation);
}

// The intervals of the entries without options that an entry's options are tested against,
// found by start, so that each option is compared only with the intervals near it.
class CFixedIntervals {
public:
    void Clear() {
        m_byStart.clear();
        m_unusual.clear();
        m_maxLength = 0.0;
    }
    // Sorts each interval into one of two lists. Those with valid times and an end not before the
    // start can be searched by start; the others have no usable place on the time line and are
    // compared with every option.
    void Add(const COleDateTime& start, const COleDateTime& end) {
        const bool regular = start.GetStatus() == COleDateTime::valid && end.GetStatus() == COleDateTime::valid &&
                             COleDateTime::ToLinear(end.m_dt) >= COleDateTime::ToLinear(start.m_dt);
        if (!regular) {
            m_unusual.emplace_back(start, end);
            return;
        }
        const double s = COleDateTime::ToLinear(start.m_dt);
        // The longest length tells how far before an option an interval may begin and still reach
        // it.
        m_maxLength = std::max(m_maxLength, COleDateTime::ToLinear(end.m_dt) - s);
        m_byStart.push_back({s, start, end});
    }
    bool IsEmpty() const { return m_byStart.empty() && m_unusual.empty(); }

    // Removes the entry's options that overlap one of the intervals, as
    // CTimetableEntry::RemoveOverlappingCandidates does for each interval in turn.
    void RemoveOverlappingOptions(CTimetableEntry& entry) {
        // Sorted here and not on each Add, because the binary search below needs the order. All
        // intervals therefore have to be added before this call.
        std::sort(m_byStart.begin(), m_byStart.end(),
                  [](const Interval& a, const Interval& b) { return a.linearStart < b.linearStart; });
        const COleDateTimeSpan length = entry.m_tsLength;
        std::erase_if(entry.m_arrSlots, [&](const CCandidateSlot& slot) {
            const COleDateTime slotEnd = slot.m_dtStart + length;
            auto overlaps = [&](const COleDateTime& start, const COleDateTime& end) {
                return !IntervalsLieApart(slot.m_dtStart, slotEnd, start, end) &&
                       IntervalsOverlap(slot.m_dtStart, slotEnd, start, end);
            };
            for (const auto& [start, end] : m_unusual)
                if (overlaps(start, end)) return true;
            const bool regular = slot.m_dtStart.GetStatus() == COleDateTime::valid &&
                                 slotEnd.GetStatus() == COleDateTime::valid &&
                                 COleDateTime::ToLinear(slotEnd.m_dt) >= COleDateTime::ToLinear(slot.m_dtStart.m_dt);
            // An option without a proper range cannot bound the search, so it is compared with all
            // the intervals.
            if (!regular) {
                return std::any_of(m_byStart.begin(), m_byStart.end(),
                                   [&](const Interval& i) { return overlaps(i.start, i.end); });
            }
            // Intervals further away than the ten minutes that keep intervals apart never overlap.
            const double low = COleDateTime::ToLinear(slot.m_dtStart.m_dt) - m_maxLength - kMargin;
            const double high = COleDateTime::ToLinear(slotEnd.m_dt) + kMargin;
            // For an option from 10:00 to 10:45 and a longest interval of 90 minutes, the search
            // runs over starts from 08:19 to 10:56. An interval that begins before 08:19 is over
            // before 09:49, more than the ten minutes away.
            auto it = std::lower_bound(m_byStart.begin(), m_byStart.end(), low,
                                       [](const Interval& i, double value) { return i.linearStart < value; });
            for (; it != m_byStart.end() && it->linearStart <= high; ++it)
                if (overlaps(it->start, it->end)) return true;
            return false;
        });
    }

private:
    // Eleven minutes as a fraction of a day, one more than the ten, so that rounding cannot cut
    // off an interval that matters.
    static constexpr double kMargin = 11.0 / 1440.0;
    struct Interval {
        double linearStart;
        COleDateTime start, end;
    };
    std::vector<Interval> m_byStart;
    std::vector<std::pair<COleDateTime, COleDateTime>> m_unusual;
    double m_maxLength = 0.0;
};

// Step 2 of the slot collection: for each entry in turn, its options that overlap an entry
// without options sharing a participant go. An entry left without options counts as such for
// the entries after it.
bool PruneAgainstEntriesWithoutOptions(CScheduleData& data, CSolverControl* control) {
    // With no options anywhere there is nothing to prune, and the neighbour lists need not be
    // built.
    if (std::all_of(data.m_arrEntries.begin(), data.m_arrEntries.end(),
                    [](const CTimetableEntry& entry) { return entry.m_arrSlots.empty(); }))
        return true;
    const CEntryNeighbours neighbours(data);
    std::vector<std::size_t> near;
    CFixedIntervals fixed;
    for (std::size_t q = 0; q < data.m_arrEntries.size(); ++q) {
        CTimetableEntry& entry = data.m_arrEntries[q];
        if (entry.m_arrSlots.empty()) continue;
        if (!PreparationGoesOn(control, q)) return false;
        neighbours.Collect(q, near);
        fixed.Clear();
        for (std::size_t p : near) {
            const CTimetableEntry& other = data.m_arrEntries[p];
            // The options are read as they stand now, which makes the order of the entries matter:
            // if entry 3 loses its last option, entry 4 is tested against it, but entry 2 is not
            // looked at again.
            if (p == q || !other.m_arrSlots.empty() || !EntriesShareParticipant(data, other, entry)) continue;
            fixed.Add(other.m_dtStart, other.GetEndTime());
        }
        if (!fixed.IsEmpty()) fixed.RemoveOverlappingOptions(entry);
    }
    return true;
}

}  // namespace

namespace {

// Whether FixPlacedEntries leaves no entry with options: every entry is placed (or not valid)
// and in a state other than 3, 4 and 6.
bool FixingClearsEveryEntry(const CScheduleData& data) {
    // Foretells the outcome of FixPlacedEntries with the same date and state tests, so the two
    // have to change together. If this said yes too often, CollectSlotOptions would leave out
    // options that the fixing would have kept.
    return std::none_of(data.m_arrEntries.begin(), data.m_arrEntries.end(), [&](const CTimetableEntry& entry) {
        if (IsUnplacedDate(entry.m_dtStart) && entry.m_dtStart.GetStatus() == COleDateTime::valid) return true;
        const int state = entry.GetState(data);
        return state == kStateFaulty || state == kStateMoved || state == kStateMemberAway;
    });
}

}  // namespace

// Builds the options in three passes: it settles which entries are rebuilt and notes their old
// starts, then builds and trims their options, then prunes these against the entries without any.
// A filter restricts the rebuilding to activities that share a limited member with it. After a
// stop the entries not yet reached have no options, so a false result must not be taken for a
// finished collection.
bool CollectSlotOptions(CScheduleData& data, const CActivity* filter, CSolverWork& work, bool fixedNext,
                        CSolverControl* control) {
    const bool weekTemplate = data.HasDefaultStartDate();
    // Sized once for every entry, rather than grown (and copied) step by step.
    std::unordered_set<std::uint64_t> remembered;
    remembered.reserve(work.m_arrBefore.size() + data.m_arrEntries.size());
    work.m_arrBefore.reserve(work.m_arrBefore.size() + data.m_arrEntries.size());
    // Entries noted by an earlier call count as known, so the first start recorded for an entry is
    // kept when a later call rebuilds it.
    for (const CEntryBefore& before : work.m_arrBefore) remembered.insert(before.m_nSerial);
    const std::unordered_set<std::uint64_t> excluded(work.m_arrExcluded.begin(), work.m_arrExcluded.end());
    // The entries to rebuild are settled first; their options depend on no other entry's state.
    std::vector<std::size_t> rebuilt;
    rebuilt.reserve(data.m_arrEntries.size());
    for (std::size_t p = 0; p < data.m_arrEntries.size(); ++p) {
        CTimetableEntry& entry = data.m_arrEntries[p];
        if (excluded.count(entry.GetSerial()) != 0) {
            entry.m_arrSlots.clear();
            continue;
        }
        if (!IsMovableEntry(data, entry)) {
            entry.m_arrSlots.clear();
            if (weekTemplate) entry.m_dtUnmovedStart = entry.m_dtStart;
            continue;
        }
        // An entry whose activity is not found, or which the filter does not concern, keeps the
        // options it already has.
        const auto activity = data.FindActivity(entry.m_nActivity);
        if (activity != data.m_arrActivities.end() &&
            (filter == nullptr || ActivitiesShareLimitedMember(data, *activity, *filter))) {
            // The note has to be taken before m_dtUnmovedStart is overwritten below, or the
            // earlier value would be lost.
            if (remembered.insert(entry.GetSerial()).second)
                work.m_arrBefore.push_back({entry.GetSerial(), entry.m_dtStart, entry.m_dtUnmovedStart});
            entry.m_arrSlots.clear();
            entry.m_dtUnmovedStart = entry.m_dtStart;
            rebuilt.push_back(p);
        }
    }
    // Options the fixing that follows takes from every entry are not worth working out.
    if (fixedNext && FixingClearsEveryEntry(data)) return true;
    for (std::size_t i = 0; i < rebuilt.size(); ++i) {
        if (!PreparationGoesOn(control, i)) return false;
        CTimetableEntry& entry = data.m_arrEntries[rebuilt[i]];
        entry.BuildCandidateSlots(data);
        KeepWholeIntervalSlots(data, entry);
    }
    return PruneAgainstEntriesWithoutOptions(data, control);
}

// Lists the unplaced entries that the run could move but that have no option left. Excluded and
// immovable entries have empty lists too, because CollectSlotOptions clears them, so both are
// sifted out here.
void ListEntriesWithoutSlots(const CScheduleData& data, CSolverWork& work) {
    work.m_arrWithoutSlots.clear();
    const std::unordered_set<std::uint64_t> excluded(work.m_arrExcluded.begin(), work.m_arrExcluded.end());
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        if (entry.m_arrSlots.empty() && IsUnplacedDate(entry.m_dtStart) && excluded.count(entry.GetSerial()) == 0 &&
            IsMovableEntry(data, entry))
            work.m_arrWithoutSlots.push_back(entry.GetSerial());
    }
}

// Pins the placed entries by emptying their options, except for those in a faulty, moved or
// member-away state, which may still go elsewhere. Unplaced entries keep their options, and the
// pruning then removes the ones that overlap a newly pinned entry with a common participant.
bool FixPlacedEntries(CScheduleData& data, CSolverControl* control) {
    for (CTimetableEntry& entry : data.m_arrEntries) {
        // An entry whose date is not valid is not taken as unplaced here; its state decides.
        if (IsUnplacedDate(entry.m_dtStart) && entry.m_dtStart.GetStatus() == COleDateTime::valid) continue;
        const int state = entry.GetState(data);
        if (state != kStateFaulty && state != kStateMoved && state != kStateMemberAway) entry.m_arrSlots.clear();
    }
    return PruneAgainstEntriesWithoutOptions(data, control);
}

// For activities with a position other than 0, removes the options whose start does not pass
// FitsType0Members. The map holds pointers into the entry list, so no entry may be added or erased
// while it is in use.
void PrunePositionSlots(CScheduleData& data) {
    // The entries with options by activity, so that each activity looks only at its own.
    std::unordered_map<int, std::vector<CTimetableEntry*>> withOptions;
    for (CTimetableEntry& entry : data.m_arrEntries)
        if (!entry.m_arrSlots.empty()) withOptions[entry.m_nActivity].push_back(&entry);
    for (const CActivity& activity : data.m_arrActivities) {
        if (activity.m_nPosition == 0) continue;
        const auto entries = withOptions.find(activity.m_nId);
        if (entries == withOptions.end()) continue;
        for (CTimetableEntry* entry : entries->second)
            std::erase_if(entry->m_arrSlots,
                          [&](const CCandidateSlot& slot) { return !activity.FitsType0Members(data, slot.m_dtStart); });
    }
}

// Scores each option by how the options of neighbouring entries with a common participant overlap
// it. It borrows the control's progress display and gives it back at the end, after a stop as
// well. A false result means that the later entries still have their old scores.
bool WeighSlotConflicts(CSolverControl* progress, CScheduleData& data,
                        const std::function<void(std::size_t, std::size_t)>& step) {
    int oldRange = 0;
    int oldPosition = 0;
    if (progress) {
        oldRange = progress->m_nProgressRange.load();
        oldPosition = progress->m_nProgress.load();
        progress->m_nProgressRange.store(static_cast<int>(std::min<std::size_t>(data.m_arrEntries.size(), 0xFFFF)));
        progress->SetProgress(0);
    }
    // Only entries with options weigh each other.
    const CEntryNeighbours neighbours(data, true);
    // Each entry's options in whole minutes once, rather than once for every neighbour; kept
    // only for the entries with options (minutesAt: where an entry's are).
    std::vector<std::size_t> minutesAt(data.m_arrEntries.size());
    std::vector<CSlotMinutes> minutes;
    for (std::size_t p = 0; p < data.m_arrEntries.size(); ++p) {
        const CTimetableEntry& entry = data.m_arrEntries[p];
        if (entry.m_arrSlots.empty()) continue;
        // Entries without options keep 0 here, which is never read: both entries of a pair are
        // checked for options first. The loop below changes scores but no starts, so the prepared
        // minutes stay right.
        minutesAt[p] = minutes.size();
        minutes.emplace_back(entry.m_arrSlots, entry.m_tsLength);
    }
    std::vector<std::size_t> near;
    bool whole = true;
    for (std::size_t p = 0; p < data.m_arrEntries.size(); ++p) {
        if (!PreparationGoesOn(progress, p)) {
            whole = false;
            break;
        }
        CTimetableEntry& entry = data.m_arrEntries[p];
        if (!entry.m_arrSlots.empty()) {
            // Scores are added up over the neighbours, so they start from 0 again, or a second
            // call would count on top of the first.
            for (CCandidateSlot& slot : entry.m_arrSlots) slot.m_dScore = 0.0;
            neighbours.Collect(p, near);
            for (std::size_t q : near) {
                const CTimetableEntry& other = data.m_arrEntries[q];
                if (other.m_arrSlots.empty() || !EntriesShareParticipant(data, other, entry)) continue;
                // When the comparison in whole minutes gives false, the pair is scored from the
                // options' own times instead.
                if (!ScoreOverlapsInMinutes(entry.m_arrSlots, minutes[minutesAt[p]], minutes[minutesAt[q]]))
                    entry.ScoreCandidateOverlaps(other.m_arrSlots, other.m_tsLength);
            }
        }
        if (progress) progress->SetProgress(static_cast<int>(p + 1));
        // With 150 entries the callback comes after 64, 128 and 150.
        if (step && ((p + 1) % 64 == 0 || p + 1 == data.m_arrEntries.size())) step(p + 1, data.m_arrEntries.size());
    }
    if (progress) {
        progress->m_nProgressRange.store(oldRange);
        progress->SetProgress(oldPosition);
    }
    return whole;
}

// Gives each entry a weight that grows with the time of the entries it clashes with and falls with
// the number of its own options. After a stop the entries not reached keep their former weights.
bool ComputeEntryPressure(CScheduleData& data, CSolverControl* control) {
    const CEntryNeighbours neighbours(data);
    std::vector<std::size_t> near;
    for (std::size_t p = 0; p < data.m_arrEntries.size(); ++p) {
        if (!PreparationGoesOn(control, p)) return false;
        CTimetableEntry& entry = data.m_arrEntries[p];
        const std::size_t n = entry.m_arrSlots.size();
        // Without options the formula would divide by zero, so a set weight is used.
        if (n == 0) {
            entry.m_dWorkWeight = 1.5;
            continue;
        }
        COleDateTimeSpan total(0.0);
        neighbours.Collect(p, near);
        for (std::size_t q : near) {
            const CTimetableEntry& other = data.m_arrEntries[q];
            if (EntriesClash(data, entry, other)) total += other.m_tsLength;
        }
        // 180 clashing minutes against 2 options give 180 / 120 + 0.9 = 2.4, cubed about 13.8.
        // With no clash the weight is 0.9 cubed, about 0.73, so it never reaches 0.
        entry.m_dWorkWeight = std::pow(WholeMinutes(total.m_span) / (60.0 * static_cast<double>(n)) + 0.9, 3);
    }
    return true;
}

// Empties just the two lists that the cost terms read. The notes on earlier starts and the created
// and excluded serials stay. A CSolverFitness built on this work points into the limits and must
// not be used afterwards.
void FreeSolverWork(CSolverWork& work) {
    work.m_arrGroupHourLimits.clear();
    work.m_arrUnderplanned.clear();
}
