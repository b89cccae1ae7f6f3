// How much time an entity has planned, placed, lost, available and free.
#include <algorithm>
#include <set>
#include <vector>

#include "model/entity.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"

namespace {

enum class Category { Ungrouped, Grouped, Other };

// The group is checked first, so a grouped activity is Grouped whatever its members are. Without a
// group, having at least one type-0 member decides between Ungrouped and Other.
Category CategoryOf(const CScheduleData& data, const CActivity& activity) {
    if (activity.m_nGroup != 0) return Category::Grouped;
    return activity.CountType0Members(data) > 0 ? Category::Ungrouped : Category::Other;
}

void AddTo(CCategorySpans& sums, Category category, const COleDateTimeSpan& span) {
    switch (category) {
    case Category::Ungrouped: sums.m_tsUngrouped += span; break;
    case Category::Grouped: sums.m_tsGrouped += span; break;
    case Category::Other: sums.m_tsOther += span; break;
    }
}

bool HasGroup(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

bool IsValidTime(const COleDateTime& t) { return t.GetStatus() == COleDateTime::valid; }

COleDateTimeSpan ItemLength(const CEntityItem& item) { return item.m_dtEnd - item.m_dtStart; }

// Takes only the hour and minute, in local time, from the stored time of day and puts them on the
// given date; seconds are dropped.
COleDateTime TimeOnDay(const COleDateTime& date, __time64_t timeOfDay) {
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), GetLocalHour(timeOfDay),
                        GetLocalMinute(timeOfDay), 0);
}

}  // namespace

// Adds up the planned time of the entity's activities. Ungrouped activities add their own
// duration, while a group adds its required time once, however many of its activities the entity
// has. Both paths, with and without an index, have to give the same sums.
CCategorySpans CEntity::SumActivityTime(const CScheduleData& data, const CPlanIndex* index) const {
    CCategorySpans sums;
    std::vector<int> groups;
    auto add = [&](const CActivity& activity) {
        const Category category = CategoryOf(data, activity);
        if (category != Category::Grouped) {
            AddTo(sums, category, activity.m_tsDuration);
        } else if (!HasGroup(groups, activity.m_nGroup)) {
            // The group is remembered before its time is added, so its next activity does not add
            // it again.
            groups.push_back(activity.m_nGroup);
            sums.m_tsGrouped += data.GetRequiredGroupTime(activity.m_nGroup, m_nId, index);
        }
    };
    if (index) {
        // The entity's activities of each group, gathered in one walk, for the group times
        // taken in the order the groups are first met.
        thread_local std::vector<std::pair<int, CPlanIndex::Positions>> ofGroup;
        // The buffer outlives the call to save allocations, so it may still hold lists of an
        // earlier call. Only the first "used" lists belong to this one, which is why both the
        // search and the summing stop there.
        std::size_t used = 0;
        for (std::size_t a : index->ActivitiesOf(m_nId)) {
            const CActivity& activity = data.m_arrActivities[a];
            const Category category = CategoryOf(data, activity);
            if (category != Category::Grouped) {
                AddTo(sums, category, activity.m_tsDuration);
                continue;
            }
            const auto same = [&](const auto& list) { return list.first == activity.m_nGroup; };
            auto list = std::find_if(ofGroup.begin(), ofGroup.begin() + static_cast<std::ptrdiff_t>(used), same);
            if (list == ofGroup.begin() + static_cast<std::ptrdiff_t>(used)) {
                if (used == ofGroup.size()) ofGroup.emplace_back();
                list = ofGroup.begin() + static_cast<std::ptrdiff_t>(used++);
                list->first = activity.m_nGroup;
                // A reused list still has its old positions, so it is emptied before the first
                // activity is added.
                list->second.clear();
            }
            list->second.push_back(a);
        }
        // Without an index the entity is passed by id, but GetRequiredGroupTimeOf gets only the
        // activity positions. The check that the entity exists is therefore made here, and group
        // times count as zero if it does not.
        const bool counted = m_nId != 0 && data.FindEntity(m_nId) != data.m_arrEntities.end();
        for (std::size_t g = 0; g < used; ++g)
            sums.m_tsGrouped += counted ? data.GetRequiredGroupTimeOf(ofGroup[g].second) : COleDateTimeSpan(0.0);
    } else {
        for (const CActivity& activity : data.m_arrActivities)
            if (activity.HasEntityId(data, m_nId)) add(activity);
    }
    return sums;
}

// The placed counterpart of SumActivityTime, read from the item list, which must therefore be up
// to date. Items whose activity does not have the entity are left to SumItemTimeMerged, so no item
// is counted in both.
CCategorySpans CEntity::SumItemTime(const CScheduleData& data, const CPlanIndex* index) const {
    CCategorySpans sums;
    std::vector<int> groups;
    for (const CEntityItem& item : m_arrItems) {
        const auto activity = data.FindActivity(item.m_nActivity);
        if (activity == data.m_arrActivities.end() || !activity->HasEntityId(data, m_nId)) continue;
        const Category category = CategoryOf(data, *activity);
        if (category != Category::Grouped) {
            AddTo(sums, category, ItemLength(item));
        } else if (!HasGroup(groups, activity->m_nGroup)) {
            groups.push_back(activity->m_nGroup);
            sums.m_tsGrouped += data.GetPlacedGroupTime(activity->m_nGroup, m_nId, index);
        }
    }
    return sums;
}

CCategorySpans CEntity::SumItemTimeMerged(const CScheduleData& data) const {
    CCategorySpans sums;
    std::vector<int> groups;
    // The items of activities that do not have the entity: it joins them through replacements.
    std::vector<std::pair<const CEntityItem*, int>> qualifying;  // item, group
    for (const CEntityItem& item : m_arrItems) {
        const auto activity = data.FindActivity(item.m_nActivity);
        if (activity == data.m_arrActivities.end() || activity->HasEntityId(data, m_nId)) continue;
        const Category category = CategoryOf(data, *activity);
        if (category != Category::Grouped) {
            AddTo(sums, category, ItemLength(item));
        } else {
            qualifying.emplace_back(&item, activity->m_nGroup);
            if (!HasGroup(groups, activity->m_nGroup)) groups.push_back(activity->m_nGroup);
        }
    }
    // Per group, items that start together count once, with the longest length.
    for (int group : groups) {
        // Two items of one group that both start at 9:00, lasting 45 and 60 minutes, give 60; a
        // third at 10:00 lasting 45 brings the group to 105 minutes.
        std::vector<std::pair<COleDateTime, COleDateTimeSpan>> listed;
        for (const auto& [item, itemGroup] : qualifying) {
            if (itemGroup != group) continue;
            const COleDateTimeSpan length = ItemLength(*item);
            auto same = std::find_if(listed.begin(), listed.end(), [&](const auto& entry) {
                // Starts are compared approximately because dates are floating-point values, and
                // equal clock times can differ by a tiny fraction.
                return CompareTimesApprox(entry.first, item->m_dtStart) == 0;
            });
            if (same == listed.end())
                listed.emplace_back(item->m_dtStart, length);
            else if (WholeMinutes(length.m_span) > WholeMinutes(same->second.m_span))
                same->second = length;
        }
        for (const auto& entry : listed) sums.m_tsGrouped += entry.second;
    }
    return sums;
}

// Sums the lengths of the items that fall into an absence. Ungrouped items add up one by one,
// while a group adds only its longest absent item: 45 and 60 minutes in one group give 60.
CCategorySpans CEntity::SumAbsenceLoss(const CScheduleData& data) const {
    CCategorySpans sums;
    if (m_arrAbsences.empty() || m_bUnavailable) return sums;
    std::vector<std::pair<int, COleDateTimeSpan>> longest;  // group, longest absent item
    for (const CEntityItem& item : m_arrItems) {
        const auto activity = data.FindActivity(item.m_nActivity);
        if (activity == data.m_arrActivities.end() || !IsAbsent(item.m_dtStart, item.m_dtEnd)) continue;
        const Category category = CategoryOf(data, *activity);
        const COleDateTimeSpan length = ItemLength(item);
        if (category != Category::Grouped) {
            AddTo(sums, category, length);
            continue;
        }
        auto it = std::find_if(longest.begin(), longest.end(), [&](const auto& g) { return g.first == activity->m_nGroup; });
        if (it == longest.end())
            longest.emplace_back(activity->m_nGroup, length);
        else if (WholeMinutes(length.m_span) > WholeMinutes(it->second.m_span))
            it->second = length;
    }
    for (const auto& group : longest) sums.m_tsGrouped += group.second;
    return sums;
}

COleDateTimeSpan CEntity::SumFundTime() const {
    COleDateTimeSpan sum(0.0);
    for (const CFund& fund : m_arrFunds) sum += fund.m_tsLength;
    return sum;
}

// An absence for part of a day adds its own length. A whole-day absence adds the length of the
// entity's time window on that day, so a day with a window from 8:00 to 13:00 adds five hours.
COleDateTimeSpan CEntity::SumAbsenceTime(const CScheduleData& data) const {
    COleDateTimeSpan sum(0.0);
    for (const CAbsence& absence : m_arrAbsences) {
        if (!absence.m_bWholeDay) {
            sum += absence.m_tsLength;
            continue;
        }
        // The day index is checked against both ends of the window arrays before it is used, so an
        // absence outside the plan's days adds nothing.
        const int day = data.GetDayIndex(absence.m_dtStart);
        // An empty window (one that ends where or before it starts) has no length.
        if (day < 0 || day >= kMaxPlanDays || m_tDayEnd[day] <= m_tDayStart[day]) continue;
        const long long minutes = (m_tDayEnd[day] - m_tDayStart[day]) / 60;
        // Spans are counted in days, so minutes are divided by the 1440 minutes of a day.
        sum += COleDateTimeSpan(static_cast<double>(minutes) / 1440.0);
    }
    return sum;
}

// Counts the different calendar days that have items, then takes off the number of whole-day
// absences: items on five days and one such absence give 4.
int CEntity::CountItemDays() const {
    if (m_bUnavailable) return 0;
    std::vector<COleDateTime> days;
    for (const CEntityItem& item : m_arrItems) {
        // Items dated in the year 1970 are not counted as days.
        if (item.m_dtStart.GetStatus() == COleDateTime::valid && item.m_dtStart.GetYear() == 1970) continue;
        const bool seen = std::any_of(days.begin(), days.end(), [&](const COleDateTime& d) { return IsSameDay(d, item.m_dtStart); });
        if (!seen) days.push_back(item.m_dtStart);
    }
    const auto wholeDays = std::count_if(m_arrAbsences.begin(), m_arrAbsences.end(), [](const CAbsence& a) { return a.m_bWholeDay != 0; });
    return static_cast<int>(days.size()) - static_cast<int>(wholeDays);
}

int CEntity::CountWorkingDays(const CScheduleData& data) const {
    if (m_bUnavailable) return 0;
    int count = 0;
    for (int d = 0; d < kMaxPlanDays; ++d) {
        // The window must be longer than 30 minutes; one of exactly 30 does not make a working
        // day.
        if (CompareTime64Approx(m_tDayEnd[d], m_tDayStart[d]) == 1 && m_tDayEnd[d] - m_tDayStart[d] > 30 * 60) ++count;
    }
    // The arrays have room for kMaxPlanDays days, so the count is held to the number of days the
    // plan has.
    return std::min(count, data.m_nDays);
}

// Adds up the windows of all days, skipping those that do not end after they start. Left-over
// seconds are dropped: five windows of five and a half hours give 27 hours and 30 minutes, or 1650
// minutes.
COleDateTimeSpan CEntity::GetWeeklyAvailableTime() const {
    if (m_bUnavailable) return COleDateTimeSpan(0.0);
    long long seconds = 0;
    for (int d = 0; d < kMaxPlanDays; ++d) {
        if (CompareTime64Approx(m_tDayEnd[d], m_tDayStart[d]) == 1) seconds += m_tDayEnd[d] - m_tDayStart[d];
    }
    const long long hours = seconds / 3600;
    const long long minutes = (seconds / 60) % 60;
    return COleDateTimeSpan(static_cast<double>(hours * 60 + minutes) / 1440.0);
}

COleDateTimeSpan CEntity::SumUncoveredTime(const CScheduleData& data) const {
    return SumUncoveredTime(data, SumActivityTime(data));
}

// Adds up the shortfall of each category separately, so extra time in one does not make up for
// missing time in another. Planned 10 and 4 hours against placed 8 and 6 give 2 hours, not 0. The
// planned sums are passed in so that a caller who already has them need not compute them again.
COleDateTimeSpan CEntity::SumUncoveredTime(const CScheduleData& data, const CCategorySpans& planned,
                                           const CPlanIndex* index) const {
    const CCategorySpans placed = SumItemTime(data, index);
    COleDateTimeSpan sum(0.0);
    auto add = [&](const COleDateTimeSpan& wanted, const COleDateTimeSpan& got) {
        if (WholeMinutes(got.m_span) < WholeMinutes(wanted.m_span)) sum += wanted - got;
    };
    add(planned.m_tsUngrouped, placed.m_tsUngrouped);
    add(planned.m_tsGrouped, placed.m_tsGrouped);
    add(planned.m_tsOther, placed.m_tsOther);
    return sum;
}

// Compares in whole minutes, since spans reached by different sums can differ by a rounding error
// even when they mean the same time.
bool CEntity::IsLoadBalanced(const CScheduleData& data, const CPlanIndex* index) const {
    return WholeMinutes(SumActivityTime(data, index).Total().m_span) == WholeMinutes(GetNetAvailableTime(data).m_span);
}

COleDateTimeSpan CEntity::SumGroupHourSteps(const CScheduleData& data, int groupId) const {
    const COleDateTimeSpan hour(0, 1, 0, 0);
    COleDateTimeSpan total(0.0);
    for (int d = 0; d < std::min(data.m_nDays, kMaxPlanDays); ++d) {
        // A day whose window starts and ends at the same time has no hours to step through.
        if (CompareTime64Approx(m_tDayStart[d], m_tDayEnd[d]) == 0) continue;
        const COleDateTime date = data.GetDayDate(d);
        const COleDateTime windowStart = TimeOnDay(date, m_tDayStart[d]);
        const COleDateTime lastStart = TimeOnDay(date, m_tDayEnd[d]) - hour;
        // Both times are checked for validity as well, so a date that could not be built ends the
        // loop at once.
        for (COleDateTime t = windowStart; IsValidTime(t) && IsValidTime(lastStart) && CompareTimesApprox(t, lastStart) == -1; t += hour) {
            // Any overlap makes the whole hour count, and several items in the same hour count it
            // once. With steps from 8:00, an item from 8:30 to 9:15 touches two steps and adds two
            // hours.
            const bool busy = std::any_of(m_arrItems.begin(), m_arrItems.end(), [&](const CEntityItem& item) {
                return item.m_nGroup == groupId && IntervalsOverlap(item.m_dtStart, item.m_dtEnd, t, t + hour);
            });
            if (busy) total += hour;
        }
    }
    return total;
}
