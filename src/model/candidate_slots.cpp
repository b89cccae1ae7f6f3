// Candidate slots of an entry: the hours at which it could be placed, thinned and scored.
#include <algorithm>
#include <stdexcept>

#include "model/candidate_rules.h"
#include "model/merge_sort.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_clash.h"
#include "model/time_values.h"

namespace {

// Both the step between slots and the time that must be left in the day window for a slot,
// whatever the entry's length.
const COleDateTimeSpan kHour(0, 1, 0, 0);
// At most one slot per hour of the day; guards the walks against dates that are not valid.
constexpr int kMaxSlotsPerDay = 24;

bool IsValidDate(const COleDateTime& t) { return t.GetStatus() == COleDateTime::valid; }

// Puts a local clock time on the calendar day of date; seconds are dropped. An hour or minute that
// cannot be worked out throws, so no slot is made from it.
COleDateTime DateAt(const COleDateTime& date, __time64_t timeOfDay) {
    const int hour = GetLocalHour(timeOfDay);
    const int minute = GetLocalMinute(timeOfDay);
    if (hour < 0 || minute < 0) throw std::invalid_argument("time of day cannot be made");
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), hour, minute, 0);
}

// The entries of the activity, in collection order.
template <class Visit>
void ForEntriesOf(const CScheduleData& data, int activityId, const CPlanIndex* index, Visit visit) {
    // Index positions point into data.m_arrEntries, so an index built before entries were added,
    // removed or reordered must not be passed.
    if (index) {
        for (std::size_t e : index->EntriesOfActivity(activityId)) visit(data.m_arrEntries[e]);
        return;
    }
    for (const CTimetableEntry& entry : data.m_arrEntries)
        if (entry.m_nActivity == activityId) visit(entry);
}

}  // namespace

// Starts that compare equal need not form groups: 8:00 equals 8:02 and 8:02 equals 8:04, yet 8:00
// comes before 8:04. That is no strict weak ordering, so this must not be given to std::sort.
bool LessCandidateSlot(const CCandidateSlot& a, const CCandidateSlot& b) {
    return CompareTimesApprox(b.m_dtStart, a.m_dtStart) == 1;
}

// Intersects the day windows of the members found, starting from 0:00 to 23:00; rooms play no
// part. Windows of 8:00 to 16:00 and 10:00 to 18:00 give 10:00 to 16:00. Members whose windows do
// not meet leave a start after the end, which yields no slots in the hourly walks.
void CActivity::GetDayWindow(const CScheduleData& data, int day, COleDateTime& start, COleDateTime& end) const {
    const COleDateTime date = data.GetDayDate(day);
    const COleDateTime midnight(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
    if (day < 0 || day >= kMaxPlanDays) {
        start = end = midnight;
        return;
    }
    __time64_t windowStart = TimeOfDayOrThrow(0, 0);
    __time64_t windowEnd = TimeOfDayOrThrow(23, 0);
    for (int id : m_arrMembers) {
        const auto member = data.FindEntity(id);
        if (member == data.m_arrEntities.end()) continue;
        const __time64_t memberStart = member->m_tDayStart[day];
        const __time64_t memberEnd = member->m_tDayEnd[day];
        // One member whose window does not end after it starts closes the day for the whole
        // activity. Start and end both become midnight, which leaves no room for an hour.
        if (CompareTime64Approx(memberEnd, memberStart) != 1) {
            start = end = midnight;
            return;
        }
        if (CompareTime64Approx(memberStart, windowStart) == 1) windowStart = memberStart;
        if (CompareTime64Approx(windowEnd, memberEnd) == 1) windowEnd = memberEnd;
    }
    start = DateAt(date, windowStart);
    end = DateAt(date, windowEnd);
}

// Starts over: earlier slots and their scores are lost, and the present start becomes the unmoved
// start. Scoring and thinning must therefore come after this call. An entry whose activity is not
// found ends with no slots.
void CTimetableEntry::BuildCandidateSlots(const CScheduleData& data) {
    m_arrSlots.clear();
    m_dtUnmovedStart = m_dtStart;
    const auto activity = data.FindActivity(m_nActivity);
    if (activity == data.m_arrActivities.end()) return;
    const int days = std::min(data.m_nDays, kMaxPlanDays);
    // The day windows first, so that the slots are allocated once.
    COleDateTime windowStart[kMaxPlanDays], windowEnd[kMaxPlanDays];
    std::size_t count = 0;
    // Visits the hourly starts of day n that leave a full hour before the window ends. A window of
    // 8:00 to 12:30 gives 8:00, 9:00, 10:00 and 11:00. It runs once to count and once to fill, so
    // both passes agree.
    const auto forSlots = [&](int n, auto&& visit) {
        COleDateTime t = windowStart[n];
        for (int i = 0; i < kMaxSlotsPerDay && IsValidDate(t) && CompareTimesApprox(t + kHour, windowEnd[n]) != 1; ++i) {
            visit(t);
            t += kHour;
        }
    };
    for (int n = 0; n < days; ++n) {
        activity->GetDayWindow(data, n, windowStart[n], windowEnd[n]);
        forSlots(n, [&](const COleDateTime&) { ++count; });
    }
    m_arrSlots.reserve(count);
    for (int n = 0; n < days; ++n) forSlots(n, [&](const COleDateTime& t) { m_arrSlots.push_back(CCandidateSlot{t, 0.0}); });
    // Slots whose first ten minutes run into a member's absence go.
    const COleDateTimeSpan probe(0, 0, 10, 0);
    for (int id : activity->m_arrMembers) {
        const auto member = data.FindEntity(id);
        if (member == data.m_arrEntities.end()) continue;
        for (const CAbsence& absence : member->m_arrAbsences) {
            const COleDateTime absenceEnd = absence.m_dtStart + absence.m_tsLength;
            // An absence from 9:00 to 9:30 removes the 9:00 slot, while one from 9:30 to 10:00
            // leaves it, since just 9:00 to 9:10 is tested.
            std::erase_if(m_arrSlots, [&](const CCandidateSlot& slot) {
                const COleDateTime probeEnd = slot.m_dtStart + probe;
                return !IntervalsLieApart(slot.m_dtStart, probeEnd, absence.m_dtStart, absenceEnd) &&
                       IntervalsOverlap(slot.m_dtStart, probeEnd, absence.m_dtStart, absenceEnd);
            });
        }
    }
    // The slots are made in time order as a rule; the sort cannot move a slot of a list whose
    // valid starts never fall back, so only another list is sorted.
    const bool ordered = std::adjacent_find(m_arrSlots.begin(), m_arrSlots.end(), [](const CCandidateSlot& a,
                                                                                    const CCandidateSlot& b) {
                             return !IsValidDate(a.m_dtStart) || !IsValidDate(b.m_dtStart) || b.m_dtStart < a.m_dtStart;
                         }) == m_arrSlots.end();
    if (!ordered) StableMergeSort(m_arrSlots, LessCandidateSlot);
}

// Tests each slot with this entry's own length, so m_tsLength must be set before the call. The
// remaining slots keep their order and scores.
void CTimetableEntry::RemoveOverlappingCandidates(const COleDateTime& start, const COleDateTime& end) {
    std::erase_if(m_arrSlots, [&](const CCandidateSlot& slot) {
        const COleDateTime slotEnd = slot.m_dtStart + m_tsLength;
        return !IntervalsLieApart(slot.m_dtStart, slotEnd, start, end) && IntervalsOverlap(slot.m_dtStart, slotEnd, start, end);
    });
}

int CTimetableEntry::FindCandidateIndex() const {
    for (std::size_t i = 0; i < m_arrSlots.size(); ++i)
        if (CompareTimesApprox(m_arrSlots[i].m_dtStart, m_dtStart) == 0) return static_cast<int>(i);
    return -1;
}

// Adds to the scores already there, so calls for several other entries add up. With 20 other
// slots, a slot that overlaps 3 of them gains 3 times 0.05, or 0.15.
void CTimetableEntry::ScoreCandidateOverlaps(const std::vector<CCandidateSlot>& others,
                                             const COleDateTimeSpan& otherLength) {
    if (others.empty() || m_arrSlots.empty()) return;
    const double share = 1.0 / static_cast<double>(others.size());
    // Every pair of slots that overlap by more than 5 minutes scores. The other slots are
    // looked up by start, so only those near a slot are compared; the rest cannot overlap it.
    std::vector<std::pair<double, std::size_t>> byStart;
    std::vector<std::size_t> unusual;  // compared with every slot
    // The search by start relies on lengths that are valid and not negative; if either fails, all
    // other slots go to the unusual list and are compared one by one.
    const bool regularOther = otherLength.GetStatus() == COleDateTimeSpan::valid && otherLength.m_span >= 0.0;
    const bool regularOwn = m_tsLength.GetStatus() == COleDateTimeSpan::valid && m_tsLength.m_span >= 0.0;
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (regularOther && regularOwn && IsValidDate(others[i].m_dtStart))
            byStart.emplace_back(COleDateTime::ToLinear(others[i].m_dtStart.m_dt), i);
        else
            unusual.push_back(i);
    }
    std::sort(byStart.begin(), byStart.end());
    // Ten minutes as a fraction of a day. It only widens the search, since IntervalsOverlap still
    // decides. For a slot at 10:00 with an own length of 60 minutes and another of 30, starts from
    // 9:20 to 11:10 are tested.
    const double margin = 10.0 / 1440.0;
    for (CCandidateSlot& slot : m_arrSlots) {
        const COleDateTime slotEnd = slot.m_dtStart + m_tsLength;
        auto test = [&](std::size_t i) {
            const COleDateTime& start = others[i].m_dtStart;
            if (IntervalsOverlap(slot.m_dtStart, slotEnd, start, start + otherLength)) slot.m_dScore += share;
        };
        for (std::size_t i : unusual) test(i);
        // Without a valid start there is no place to search from, so this slot is tested against
        // all the others.
        if (!IsValidDate(slot.m_dtStart)) {
            for (const auto& item : byStart) test(item.second);
            continue;
        }
        const double s = COleDateTime::ToLinear(slot.m_dtStart.m_dt);
        const double low = s - otherLength.m_span - margin;
        const double high = s + m_tsLength.m_span + margin;
        auto it = std::lower_bound(byStart.begin(), byStart.end(), std::make_pair(low, std::size_t{0}));
        for (; it != byStart.end() && it->first <= high; ++it) test(it->second);
    }
}

// Scores of 0.5 and 1.5 on a 90-minute entry give 2.0 * 90 / (2 * 60) = 1.5. The early return also
// avoids dividing by zero.
double ComputeEntryScore(const CTimetableEntry& entry) {
    if (entry.m_arrSlots.empty()) return 0.0;
    double sum = 0.0;
    for (const CCandidateSlot& slot : entry.m_arrSlots) sum += slot.m_dScore;
    return sum * WholeMinutes(entry.m_tsLength.m_span) / (static_cast<double>(entry.m_arrSlots.size()) * 60.0);
}

// Uses the slots and scores the entries hold at the time, so these must be built and scored first.
// out is not cleared, and it receives the slots even when the time does not fit.
double ComputeActivityWeight(const CScheduleData& data, std::vector<CCandidateSlot>& out, const CActivity& activity,
                             const CPlanIndex* index) {
    double score = 0.0;
    bool first = true;
    ForEntriesOf(data, activity.m_nId, index, [&](const CTimetableEntry& entry) {
        const double s = ComputeEntryScore(entry);
        if (first || s > score) score = s;
        first = false;
        out.insert(out.end(), entry.m_arrSlots.begin(), entry.m_arrSlots.end());
    });
    const COleDateTimeSpan free = activity.ComputeFreeSlotTime(data, index);
    const COleDateTimeSpan remaining = activity.GetRemainingTime(data, index);
    // With 120 minutes remaining and 60 free the weight is 1000120; with 60 remaining and 60 free
    // the best entry score stands.
    if (WholeMinutes(remaining.m_span) <= WholeMinutes(free.m_span)) return score;
    return WholeMinutes(remaining.m_span) + 1000000.0;
}

// Looks at the one entry with the most slots, the first of them on a tie, rather than adding up
// entries. Without entries both results are 0.
void CActivity::CountCandidateDays(const CScheduleData& data, int& slots, int& days, const CPlanIndex* index) const {
    slots = 0;
    days = 0;
    const CTimetableEntry* most = nullptr;
    ForEntriesOf(data, m_nId, index, [&](const CTimetableEntry& entry) {
        if (!most || entry.m_arrSlots.size() > most->m_arrSlots.size()) most = &entry;
    });
    if (!most) return;
    slots = static_cast<int>(most->m_arrSlots.size());
    COleDateTime day = GetUnplacedDate();
    for (const CCandidateSlot& slot : most->m_arrSlots) {
        // Compares with the previous slot's day alone, so the count relies on slots in time order:
        // Monday 8:00, Monday 9:00 and Tuesday 8:00 make 3 slots on 2 days.
        if (IsSameDay(slot.m_dtStart, day)) continue;
        ++days;
        day = slot.m_dtStart;
    }
}

// Walks the same hourly starts as BuildCandidateSlots, but asks CanPlaceEntry about each with a
// local trial entry, so the plan stays unchanged. The trial has the activity's meeting length,
// which may differ from that of entry.
bool CActivity::CanPlaceElsewhere(const CScheduleData& data, const CTimetableEntry& entry,
                                  const CPlanIndex* index) const {
    const COleDateTime entryEnd = entry.GetEndTime();
    CTimetableEntry trial(GetUnplacedDate(), m_tsMeeting);
    trial.m_nActivity = m_nId;
    const int days = std::min(data.m_nDays, kMaxPlanDays);
    for (int n = 0; n < days; ++n) {
        COleDateTime windowStart, windowEnd;
        GetDayWindow(data, n, windowStart, windowEnd);
        COleDateTime t = windowStart;
        for (int i = 0; i < kMaxSlotsPerDay && IsValidDate(t) && CompareTimesApprox(t + kHour, windowEnd) != 1; ++i, t += kHour) {
            trial.m_dtStart = trial.m_dtUnmovedStart = t;
            // A start that overlaps the entry's present place does not count as elsewhere. The
            // step to the next hour sits in the loop header so that this continue still advances
            // t.
            if (IntervalsOverlap(t, trial.GetEndTime(), entry.m_dtStart, entryEnd)) continue;
            if (data.CanPlaceEntry(m_nId, 0, trial, index)) return true;
        }
    }
    return false;
}
