/*
 * Prices the faults of a timetable, mostly as a weight times minutes, so that a search can compare
 * candidates. For unplaceable time, group hours and staff hours, one function prices a single
 * activity, limit or entity and another adds these up over the store or the run's work data.
 * RefreshEntityItems alone changes the store; the rest read it. IsWithinDailyLimit gives a yes or
 * no for a candidate entry instead of a cost. Where a plan index is accepted, it is optional.
 */
#include "solver_engine/solver_costs.h"

#include <algorithm>

#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_clash.h"
#include "model/time_values.h"
#include "solver_engine/solver_work.h"

namespace {

// Both the step between the tested starts and the length of the trial entry.
const COleDateTimeSpan kHour(0, 1, 0, 0);

// Walks the free hours of the plan days for one underplanned activity and takes a meeting off
// its remaining time for each; gives what is left.
COleDateTimeSpan RemainingAfterFreeHours(const CScheduleData& data, const CUnderplannedActivity& activity,
                                         const CPlanIndex* index) {
    COleDateTimeSpan remaining = activity.m_tsRemaining;
    const int hour = GetLocalHour(data.m_tDayStart);
    const int minute = GetLocalMinute(data.m_tDayStart);
    // Five minutes or less count as nothing left, so the walk ends there, as IsLeftUnplaceable
    // does.
    for (int day = 0; day < data.m_nDays && WholeMinutes(remaining.m_span) > 5; ++day) {
        const COleDateTime date = data.GetDayDate(day);
        const COleDateTime from(date.GetYear(), date.GetMonth(), date.GetDay(), hour, minute, 0);
        // 22:00 bounds the start of an hour, not its end: with a day start of 8:30 the last hour
        // tested begins at 21:30.
        const COleDateTime to(date.GetYear(), date.GetMonth(), date.GetDay(), 22, 0, 0);
        if (from.GetStatus() != COleDateTime::valid || to.GetStatus() != COleDateTime::valid) continue;
        for (COleDateTime t = from; t < to && WholeMinutes(remaining.m_span) > 5; t += kHour) {
            // Nothing is placed, so each hour is tested against the same timetable. A free hour
            // takes off a whole meeting whatever its length, and the rest may fall below zero: 120
            // minutes with meetings of 45 go to 75, 30 and -15.
            if (data.CanPlaceEntry(activity.m_nActivity, 0, CTimetableEntry(t, kHour), index))
                remaining -= activity.m_tsMeeting;
        }
    }
    return remaining;
}

// A span that is not valid counts as nothing left.
bool IsLeftUnplaceable(const COleDateTimeSpan& remaining) {
    return remaining.GetStatus() == COleDateTimeSpan::valid && WholeMinutes(remaining.m_span) > 5;
}

}  // namespace

void RefreshEntityItems(CScheduleData& data) {
    for (CEntity& entity : data.m_arrEntities) {
        entity.RefreshItemTimes(data);
        SortEntityItems(entity);
    }
}

double CostEntityOverlaps(double weight, const CScheduleData& data) {
    double cost = 0.0;
    for (const CEntity& entity : data.m_arrEntities) {
        if (!entity.m_bUnavailable) cost += entity.GetOverlapCost(data, weight);
    }
    return cost;
}

double CostUnplaceableTimeOf(const CScheduleData& data, const CUnderplannedActivity& activity, double weight,
                             const CPlanIndex* index) {
    const COleDateTimeSpan remaining = RemainingAfterFreeHours(data, activity, index);
    return IsLeftUnplaceable(remaining) ? weight * WholeMinutes(remaining.m_span) : 0.0;
}

double CostUnplaceableTime(const CScheduleData& data, const CSolverWork& work, double weight, const CPlanIndex* index) {
    double cost = 0.0;
    // Activities without shares cost nothing, and skipping them here also saves the walk through
    // the days.
    for (const CUnderplannedActivity& activity : work.m_arrUnderplanned)
        if (activity.m_nShares != 0) cost += CostUnplaceableTimeOf(data, activity, weight, index);
    return cost;
}

// Applies the same test as CostUnplaceableTime but stops at the first activity that fails it, and
// does not depend on a weight.
bool HasUnplaceableTime(const CScheduleData& data, const CSolverWork& work, const CPlanIndex* index) {
    return std::any_of(work.m_arrUnderplanned.begin(), work.m_arrUnderplanned.end(),
                       [&](const CUnderplannedActivity& activity) {
                           return activity.m_nShares != 0 &&
                                  IsLeftUnplaceable(RemainingAfterFreeHours(data, activity, index));
                       });
}

double CostGroupHoursOverLimitOf(const CScheduleData& data, const CGroupHourLimit& limit, double weight) {
    const auto entity = data.FindEntity(limit.m_nEntity);
    // A limit whose entity is not in the store costs nothing.
    if (entity == data.m_arrEntities.end()) return 0.0;
    const COleDateTimeSpan steps = entity->SumGroupHourSteps(data, limit.m_nGroup);
    // Both sides are compared in whole minutes, so a tiny difference between the spans is not
    // charged. With 300 minutes against 240 and a weight of 0.5 the cost is 30.
    if (WholeMinutes(steps.m_span) <= WholeMinutes(limit.m_tsRequired.m_span)) return 0.0;
    return weight * WholeMinutes((steps - limit.m_tsRequired).m_span);
}

double CostGroupHoursOverLimit(const CScheduleData& data, const CSolverWork& work, double weight) {
    double cost = 0.0;
    for (const CGroupHourLimit& limit : work.m_arrGroupHourLimits) cost += CostGroupHoursOverLimitOf(data, limit, weight);
    return cost;
}

double CostEntityHoursOf(const CScheduleData& data, const CEntity& entity, double weight) {
    // Tested here as well as in the overload, so that the activity time is not summed for entities
    // that are not staff.
    if (!IsStaffEntityType(entity.m_nType)) return 0.0;
    return CostEntityHoursOf(data, entity, weight, entity.SumActivityTime(data));
}

double CostEntityHoursOf(const CScheduleData& data, const CEntity& entity, double weight,
                         const CCategorySpans& planned, const CPlanIndex* index) {
    if (!IsStaffEntityType(entity.m_nType)) return 0.0;
    double cost = 0.0;
    COleDateTimeSpan before, gaps, after, spans;
    entity.SumGapTimes(data, before, gaps, after, spans);
    const COleDateTimeSpan uncovered = entity.SumUncoveredTime(data, planned, index);
    // Each allowed window stands for one hour, given as a fraction of a day: 2 become 120 minutes.
    const COleDateTimeSpan windows(entity.m_nAllowedWindows / 24.0);
    const int gapMinutes = WholeMinutes(gaps.m_span);
    const int uncoveredMinutes = WholeMinutes(uncovered.m_span);
    const int windowMinutes = WholeMinutes(windows.m_span);
    // Gaps beyond the allowed windows, in minutes on both sides. A cost never pays back.
    if (uncoveredMinutes < gapMinutes - windowMinutes) {
        // The windows decide whether this branch applies but do not lower the charge. With 180 gap
        // minutes, 120 of windows and 30 uncovered, 30 is below 60 and the charge is 120 times the
        // weight.
        cost += weight * std::max(0, gapMinutes - 2 * uncoveredMinutes);
    } else if (entity.m_nAllowedWindows != 0 && windowMinutes + uncoveredMinutes > 0) {
        // Here the gaps are no longer than windows and uncovered time together, so the share is at
        // most one weight: 180 gap minutes over 120 plus 90 give about 0.86. The condition keeps
        // the divisor above zero.
        cost += weight * gapMinutes / static_cast<double>(windowMinutes + uncoveredMinutes);
    }
    const int days = entity.CountItemDays();
    // Comes on top of the gap cost; a limit of 0 means none. Five days against a limit of three
    // add 20 times the weight.
    if (entity.m_nDays != 0 && days > entity.m_nDays) cost += (days - entity.m_nDays) * weight * 10.0;
    return cost;
}

double CostEntityHours(const CScheduleData& data, double weight) {
    double cost = 0.0;
    for (const CEntity& entity : data.m_arrEntities) cost += CostEntityHoursOf(data, entity, weight);
    return cost;
}

// Tells whether the candidate's day has room for one more entry of its activity. The count covers
// the stored entries, so the candidate should not be among them yet: with a limit of 2, one stored
// entry lets it in and two refuse it. An unknown activity is refused, while a limit of 0 or the
// switched-off option lets everything through.
bool IsWithinDailyLimit(const CScheduleData& data, const CTimetableEntry& candidate, const CPlanIndex* index) {
    if (data.m_nSolverOption == 0) return true;
    const auto activity = data.FindActivity(candidate.m_nActivity);
    if (activity == data.m_arrActivities.end()) return false;
    if (activity->m_nDispersion == 0) return true;
    int count = 0;
    auto counts = [&](const CTimetableEntry& entry) {
        return entry.m_nActivity == candidate.m_nActivity && entry.GetState(data) != kStateLinked &&
               IsSameDay(entry.m_dtStart, candidate.m_dtStart);
    };
    if (index) {
        // The index yields positions in the entry array, so it must match the array as it stands
        // now. It only narrows the scan; the same test is applied on both paths.
        for (std::size_t e : index->EntriesOfActivity(candidate.m_nActivity)) count += counts(data.m_arrEntries[e]);
    } else {
        for (const CTimetableEntry& entry : data.m_arrEntries) count += counts(entry);
    }
    return count < activity->m_nDispersion;
}
