// The checks of the plan: the timetable check and the entity load check that follow every
// change, the data check before a solver run and the overlap-limit check; and the publishing of
// their problem list.
//
// The checks ask the rules many questions about one unchanging timetable, so each builds one
// index of the store (CPlanIndex) when it starts and passes it down; the timetable check builds
// it after removing the entries that lie outside the plan period, and edits nothing the index
// keeps (only states and check flags) while it is in use.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/availability_interval.h"
#include "model/check_progress.h"
#include "model/description_texts.h"
#include "model/lesson_hours.h"
#include "model/merge_sort.h"
#include "model/plan_check.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"

namespace {

constexpr UINT kLoadExceededId = 60371;
constexpr UINT kMemberUnavailableId = 60373;
constexpr UINT kReplacementUnavailableId = 60374;
constexpr UINT kEntryTooShortId = 60375;
constexpr UINT kEntryUnstaffedId = 60376;
constexpr UINT kPlannedTooLongId = 60377;
constexpr UINT kPlannedTooShortId = 60378;
constexpr UINT kNobodyToPlanId = 60379;
constexpr UINT kRestDoesNotFitId = 60380;
constexpr UINT kDataCheckLabelId = 60421;
constexpr UINT kNoAvailableTimeId = 60422;
constexpr UINT kOverloadedId = 60423;
constexpr UINT kWindowsTooShortId = 60424;
constexpr UINT kFreeTimeTooShortId = 60425;
constexpr UINT kOverlapLimitId = 60438;
constexpr UINT kEntriesOutsidePlanId = 61677;
constexpr UINT kAfterLastBellId = 63101;

// Problems: 13 the plan cannot work, 15 planned time does not fit, 12 and 14 details.
constexpr int kSevere = 13;
constexpr int kNoRoom = 15;
constexpr int kWarning = 12;
constexpr int kNotice = 14;

const COleDateTimeSpan kOneHour(0, 1, 0, 0);
const CString kNoName;

template <class... Args>
void AddProblem(CScheduleData& data, int kind, int record, const COleDateTime& date, UINT textId,
                const Args&... args) {
    CProblem problem;
    problem.m_nKind = kind;
    problem.m_nRecord = record;
    problem.m_dtDate = date;
    problem.m_strText.Format(textId, args...);
    data.m_arrProblems.push_back(std::move(problem));
}

COleDateTimeSpan MinutesSpan(long long minutes) {
    return COleDateTimeSpan(0, 0, static_cast<int>(std::clamp<long long>(minutes, -2000000000LL, 2000000000LL)), 0);
}

// The date of t at the local hour and minute of a time of day.
COleDateTime AtTimeOfDay(const COleDateTime& date, __time64_t timeOfDay) {
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), GetLocalHour(timeOfDay),
                        GetLocalMinute(timeOfDay), 0);
}

COleDateTime DateOnly(const COleDateTime& date) {
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

CString FormatDaysHoursMinutes(const COleDateTimeSpan& span) { return span.Format(L"%D:%H:%M"); }

// Whether an overlap-limit check limited to among (ids, ascending; nullptr: everyone) looks at
// the entity.
bool IsAmong(const std::vector<int>* among, int id) {
    return among == nullptr || std::binary_search(among->begin(), among->end(), id);
}

// The item lists an overlap-limit check limited to among reads, rebuilt.
void RebuildItemsAmong(CScheduleData& data, const std::vector<int>* among) {
    if (among)
        data.RebuildEntityItemsOf(*among);
    else
        data.RebuildEntityItems(1);
}

// The text of an activity in the problems of its entries, made once per activity when the first
// problem needs it.
class CActivityText {
public:
    CActivityText(const CScheduleData& data, const CActivity& activity) : m_data(data), m_activity(activity) {}
    const CString& Get() {
        if (!m_bMade) {
            m_strText = FormatActivityWithMembers(m_data, m_activity);
            m_bMade = true;
        }
        return m_strText;
    }

private:
    const CScheduleData& m_data;
    const CActivity& m_activity;
    CString m_strText;
    bool m_bMade = false;
};

CString FormatWhen(const CScheduleData& data, const CTimetableEntry& entry) {
    return entry.FormatWhenText(data, 0, 0);
}

// Asks for the records at the positions to be brought into the cache ahead of their use: their
// first 128 bytes, where entries and activities keep the fields the check reads.
template <class Records>
void PrefetchRecords(const Records& records, CPlanIndex::Range positions) {
    constexpr std::size_t kSize = std::min<std::size_t>(sizeof(records[0]), 128);
    for (std::size_t position : positions) {
        const char* const first = reinterpret_cast<const char*>(&records[position]);
        for (std::size_t offset = 0; offset < kSize; offset += 64) __builtin_prefetch(first + offset);
        __builtin_prefetch(first + kSize - 1);
    }
}

std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The answers of a function of two date values, for the check of one unchanging plan: a
// timetable repeats a few hundred starts and lengths over and over, so each answer is kept in a
// slot of a small table by the exact values (bits and status) it was worked out for.
template <class Value>
class CDatePairMemo {
public:
    template <class Make>
    const Value& Get(double first, int firstStatus, double second, int secondStatus, Make make) {
        return Get(Bits(first), firstStatus, Bits(second), secondStatus, make);
    }
    template <class Make>
    const Value& Get(std::uint64_t a, int firstStatus, std::uint64_t b, int secondStatus, Make make) {
        const std::uint32_t statuses = static_cast<std::uint32_t>(firstStatus) << 16 ^ static_cast<std::uint32_t>(secondStatus);
        const std::uint64_t mixed = (a * 0x9E3779B97F4A7C15ull) ^ (b + 0x632BE59BD9B4E019ull + statuses) * 0xC2B2AE3D27D4EB4Full;
        Slot& slot = m_slots[static_cast<std::size_t>(mixed >> 53) % kSlots];
        if (!slot.used || slot.a != a || slot.b != b || slot.statuses != statuses) {
            slot.value = make();
            slot.used = true;
            slot.a = a;
            slot.b = b;
            slot.statuses = statuses;
        }
        return slot.value;
    }

private:
    static constexpr std::size_t kSlots = 1024;
    struct Slot {
        bool used = false;
        std::uint64_t a = 0, b = 0;
        std::uint32_t statuses = 0;
        Value value{};
    };
    std::vector<Slot> m_slots = std::vector<Slot>(kSlots);
};

// What the check of the entries works out once for each value the timetable holds: an
// interval's plan day and clock times, and whether an end lies after a bell schedule's lessons.
struct CEntryMemos {
    CDatePairMemo<std::optional<CAvailabilityInterval>> intervals;
    CDatePairMemo<bool> lateEnds;
};

// Phase A: whether an entry starts and ends on one day, starts no earlier than the hour of the
// day start, and overlaps the plan period; such entries are kept.
class CInPlanPeriod {
public:
    explicit CInPlanPeriod(const CScheduleData& data)
        : m_periodStart(data.GetStartDate()),
          m_periodEnd(m_periodStart + COleDateTimeSpan(static_cast<double>(data.m_nDays))),
          m_dayStartHour(GetLocalHour(data.m_tDayStart)) {}
    bool operator()(const CTimetableEntry& entry) {
        // The answer depends on the start and the length alone.
        return m_kept.Get(entry.m_dtStart.m_dt, entry.m_dtStart.GetStatus(), entry.m_tsLength.m_span,
                          entry.m_tsLength.GetStatus(), [&] {
                              const COleDateTime end = entry.GetEndTime();
                              const int hour =
                                  entry.m_dtStart.GetStatus() == COleDateTime::valid ? entry.m_dtStart.GetHour() : -1;
                              return IsSameDay(entry.m_dtStart, end) && hour >= m_dayStartHour &&
                                     IntervalsOverlap(entry.m_dtStart, end, m_periodStart, m_periodEnd);
                          });
    }

private:
    const COleDateTime m_periodStart;
    const COleDateTime m_periodEnd;
    const int m_dayStartHour;
    CDatePairMemo<bool> m_kept;
};

// Removes the entries that phase A does not keep; gives how many it removed.
std::size_t RemoveEntriesOutsidePlan(CScheduleData& data) {
    const std::size_t before = data.m_arrEntries.size();
    CInPlanPeriod inPlan(data);
    data.m_arrEntries.EraseIf([&](const CTimetableEntry& entry) { return !inPlan(entry); });
    return before - data.m_arrEntries.size();
}

// The records of the store's replacement index by entity, in index order: the check asks about
// every participant of every entry, and only the entity's own records can answer.
class CReplacementsByEntity {
public:
    explicit CReplacementsByEntity(const CScheduleData& data) {
        for (const CReplacementIndexRecord& record : data.m_arrReplacementIndex)
            m_records[record.m_nEntity].push_back(&record);
    }
    // As CScheduleData::IsEntityReplacingElsewhere.
    bool IsReplacingElsewhere(const CTimetableEntry& entry, int entityId) const {
        const auto hit = m_records.find(entityId);
        if (hit == m_records.end()) return false;
        const COleDateTime end = entry.GetEndTime();
        for (const CReplacementIndexRecord* record : hit->second)
            if (record->StandsInDuring(entry, end)) return true;
        return false;
    }

private:
    std::unordered_map<int, std::vector<const CReplacementIndexRecord*>> m_records;
};

// Phase B for one entry; gives whether its length counts as planned.
// The bound of the activity's lessons (GetLessonSlotsEnd) is asked once for all its entries and
// passed as lessonsEnd; its bell schedule's name as bellSchedule.
bool CheckEntry(CScheduleData& data, CActivity& activity, CActivityText& activityText, int mainMember,
                const std::vector<int>& members, CTimetableEntry& entry, bool sameStart,
                const CReplacementsByEntity& replacing, __time64_t lessonsEnd, const CString& bellSchedule,
                CEntryMemos& memos) {
    const bool holiday = !sameStart && data.Settings().IsHoliday(entry.m_dtStart);
    // Cleared only where set: an entry the check leaves as it was is not written, so that a
    // large timetable is not written back to memory at every check.
    if (entry.m_bState3) entry.m_bState3 = 0;
    if (entry.m_bState6) entry.m_bState6 = 0;
    // A state the entry cannot hold becomes movable. The state is asked again only after a
    // change of it.
    const auto settle = [&] {
        entry.SetState(kStateMovable);
        data.NoteEntrySettledByCheck();
    };
    int state = entry.GetState(data);
    if (state == kStateRemark && entry.m_strRemark.IsEmpty()) {
        settle();
        state = entry.GetState(data);
    }
    if (state == kStateSubstituted && entry.m_arrReplacements.empty()) {
        settle();
        state = entry.GetState(data);
    }
    if (state == kStateRemark) return false;

    const COleDateTime start = entry.m_dtStart;
    const COleDateTime end = entry.GetEndTime();
    // A lesson after the last bell, from an older file: no edit can put one there any more.
    if (!entry.m_bLinked && memos.lateEnds.Get(Bits(end.m_dt), end.GetStatus(), static_cast<std::uint64_t>(lessonsEnd), 0,
                                               [&] { return EndsAfterLessons(end, lessonsEnd); }))
        AddProblem(data, kSevere, mainMember, start, kAfterLastBellId, activityText.Get(), FormatWhen(data, entry),
                   bellSchedule);
    bool staffed = false;
    if (!holiday) {
        bool allPresent = true;
        const int kind = entry.m_arrReplacements.empty() ? kWarning : kNotice;
        // The entry's day and clock times, worked out once for all its participants (and for
        // the entries with the same times).
        const CAvailabilityInterval* interval = nullptr;
        auto checkParticipant = [&](int id, UINT textId) {
            auto it = data.FindEntity(id);
            if (it == data.m_arrEntities.end()) return;
            const CEntity& entity = *it;
            bool present = true;
            if (!interval)
                interval = &*memos.intervals.Get(start.m_dt, start.GetStatus(), end.m_dt, end.GetStatus(), [&] {
                    return std::optional<CAvailabilityInterval>(std::in_place, data, start, end);
                });
            if (!entity.IsAvailable(*interval)) {
                if (!entry.m_bLinked) {
                    entry.m_bState6 = 1;
                    AddProblem(data, kind, entity.m_nId, start, textId, entity.m_strName, activityText.Get(),
                               FormatWhen(data, entry));
                }
                present = false;
            } else if (!sameStart && replacing.IsReplacingElsewhere(entry, entity.m_nId)) {
                present = false;
            }
            if (present && IsStaffEntityType(entity.m_nType)) staffed = true;
            if (!present) allPresent = false;
        };
        for (int id : members) checkParticipant(id, kMemberUnavailableId);
        // The records are copied: a problem text may not change them, but the loop must not
        // depend on that.
        std::vector<int> replacing;
        replacing.reserve(entry.m_arrReplacements.size());
        for (const CReplacement& record : entry.m_arrReplacements) replacing.push_back(record.m_nEntity);
        for (int id : replacing) checkParticipant(id, kReplacementUnavailableId);
        if (entry.m_bLinked && allPresent) settle();
    }
    if (sameStart && entry.m_tsLength.GetStatus() == COleDateTimeSpan::valid &&
        activity.m_tsMeeting.GetStatus() == COleDateTimeSpan::valid && !entry.m_bLinked &&
        static_cast<long long>(WholeMinutes(entry.m_tsLength)) + 5 < WholeMinutes(activity.m_tsMeeting)) {
        entry.m_bState3 = 1;
        AddProblem(data, kSevere, mainMember, start, kEntryTooShortId, activityText.Get(), FormatWhen(data, entry));
    }
    // The state is asked only when the rest does not answer first; asking settles nothing the
    // first question above left unsettled.
    if (!staffed && !holiday && activity.m_strSupervisor.IsEmpty()) {
        state = entry.GetState(data);
        if (state != kStateFaulty && state != kStateLinked) {
            entry.m_bState3 = 1;
            AddProblem(data, kSevere, mainMember, start, kEntryUnstaffedId, activityText.Get(), FormatWhen(data, entry));
        }
    }
    return !entry.m_bState3;
}

// Whether the activity has a member of type 1 or 2.
bool HasStaffMember(const CScheduleData& data, const CActivity& activity) {
    for (int id : activity.m_arrMembers) {
        auto it = data.FindEntity(id);
        if (it != data.m_arrEntities.end() && IsStaffEntityType(it->m_nType)) return true;
    }
    return false;
}

// Step 5: the activity's planned time against its DURATION, in a week template.
void CheckActivityTotals(CScheduleData& data, CActivity& activity, CActivityText& activityText, int mainMember,
                         const COleDateTimeSpan& planned, const CPlanIndex& index) {
    const COleDateTime planStart = data.GetStartDate();
    const int duration = WholeMinutes(activity.m_tsDuration);
    const int plannedMinutes = WholeMinutes(planned);
    if (duration < plannedMinutes)
        AddProblem(data, kWarning, mainMember, planStart, kPlannedTooLongId, activityText.Get(),
                   FormatHoursMinutes(planned - activity.m_tsDuration));
    else if (plannedMinutes < duration)
        AddProblem(data, kNotice, mainMember, planStart, kPlannedTooShortId, activityText.Get(),
                   FormatHoursMinutes(activity.m_tsDuration - planned));

    if (plannedMinutes < 5 && activity.m_strSupervisor.IsEmpty() && !HasStaffMember(data, activity))
        AddProblem(data, kSevere, mainMember, planStart, kNobodyToPlanId, activityText.Get());

    if (duration <= plannedMinutes) return;
    // Does the rest fit into the hours in which a meeting could still be placed?
    COleDateTimeSpan rest = activity.m_tsDuration - planned;
    for (int day = 0; day < data.m_nDays && WholeMinutes(rest) > 5; ++day) {
        const COleDateTime date = DateOnly(data.GetDayDate(day));
        const COleDateTime last = date + COleDateTimeSpan(0, 22, 0, 0);
        for (COleDateTime t = AtTimeOfDay(date, data.m_tDayStart);
             t.GetStatus() == COleDateTime::valid && t < last && WholeMinutes(rest) > 5; t += kOneHour) {
            CTimetableEntry trial(t, kOneHour);
            trial.m_nActivity = activity.m_nId;
            if (data.CanPlaceEntry(activity.m_nId, 0, trial, &index)) rest -= activity.m_tsMeeting;
        }
    }
    if (WholeMinutes(rest) > 5)
        AddProblem(data, kNoRoom, mainMember, planStart, kRestDoesNotFitId, activityText.Get(), FormatHoursMinutes(rest));
}

// Lessons that lie outside the plan are dropped and named in the problem list, so that none
// goes unnoticed. Gives whether any was dropped.
bool DropEntriesOutsidePlan(CScheduleData& data) {
    const std::size_t removed = RemoveEntriesOutsidePlan(data);
    if (removed) AddProblem(data, kNotice, 0, data.GetStartDate(), kEntriesOutsidePlanId, static_cast<int>(removed));
    return removed != 0;
}

void CheckEntries(CScheduleData& data, IProgress* progress, bool sameStart, const CPlanIndex& index) {
    // The bound of each activity's lessons follows from its members as they are after the edit
    // being checked; the placement tests after the check read the same sets.
    data.DeriveChimeSets();
    const CReplacementsByEntity replacing(data);
    const CDayWindowZoneHold zone;
    const CTimeOfDayZoneHold timesOfDay;
    CEntryMemos memos;
    for (std::size_t a = 0; a < data.m_arrActivities.size(); ++a) {
        CActivity& activity = data.m_arrActivities[a];
        // The entries of an activity lie scattered over the collection, which is ordered by
        // time: while one activity's entries are checked, the next one's are fetched.
        if (a + 1 < data.m_arrActivities.size())
            PrefetchRecords(data.m_arrEntries, index.EntriesOfActivity(data.m_arrActivities[a + 1].m_nId));
        const int mainMember = activity.GetMainMemberId(data);
        const std::vector<int>& members = activity.m_arrMembers;
        CActivityText activityText(data, activity);
        COleDateTimeSpan planned;
        const CPlanIndex::Range positions = index.EntriesOfActivity(activity.m_nId);
        __time64_t lessonsEnd = -1;
        const CString* bellSchedule = &kNoName;
        if (!positions.empty()) {
            const int chimeSetId = data.m_arrEntries[positions.front()].GetChimeSetId(data);
            lessonsEnd = GetLessonSlotsEnd(data, chimeSetId);
            if (lessonsEnd != -1) bellSchedule = &data.FindChimeSet(chimeSetId)->m_strName;
        }
        for (std::size_t position : positions) {
            CTimetableEntry& entry = data.m_arrEntries[position];
            if (CheckEntry(data, activity, activityText, mainMember, members, entry, sameStart, replacing, lessonsEnd,
                           *bellSchedule, memos))
                planned += entry.m_tsLength;
        }
        if (sameStart) CheckActivityTotals(data, activity, activityText, mainMember, planned, index);
        if (progress) progress->StepIt();
    }
}

void CheckLoad(CScheduleData& data, IProgress* progress, const CPlanIndex& index) {
    for (std::size_t e = 0; e < data.m_arrEntities.size(); ++e) {
        const CEntity& entity = data.m_arrEntities[e];
        // As the entries in the timetable check: the next entity's activities are fetched.
        if (e + 1 < data.m_arrEntities.size())
            PrefetchRecords(data.m_arrActivities, index.ActivitiesOf(data.m_arrEntities[e + 1].m_nId));
        if (progress) progress->StepIt();
        if (entity.m_nType == kEntityEquipment) continue;
        const int available = WholeMinutes(entity.GetNetAvailableTime(data));
        const CCategorySpans sums = entity.SumActivityTime(data, &index);
        const int planned = WholeMinutes(sums.m_tsUngrouped + sums.m_tsGrouped);
        const double load = entity.m_nOverlaps != 0 ? static_cast<double>(planned) / entity.m_nOverlaps : planned;
        if (load > available)
            AddProblem(data, kSevere, entity.m_nId, COleDateTime(), kLoadExceededId, entity.m_strName);
    }
}

// Drops the entries outside the plan (DropEntriesOutsidePlan) and gives an index of the store
// as it is then: the given one, which describes the store before, when nothing was dropped,
// else one made in own. The walk that makes an index also asks each entry whether it lies in
// the plan, so that the timetable is read once unless some entry does not.
const CPlanIndex& DropOutsidePlanAndIndex(CScheduleData& data, const CPlanIndex* index, std::optional<CPlanIndex>& own) {
    if (index) return DropEntriesOutsidePlan(data) ? own.emplace(data) : *index;
    CInPlanPeriod inPlan(data);
    bool outside = false;
    own.emplace(data, [&](const CTimetableEntry& entry) { outside = outside || !inPlan(entry); });
    if (outside && DropEntriesOutsidePlan(data)) own.emplace(data);
    return *own;
}

}  // namespace

void CheckTimetableEntries(CScheduleData& data, IProgress* progress, bool sameStart) {
    std::optional<CPlanIndex> own;
    CheckEntries(data, progress, sameStart, DropOutsidePlanAndIndex(data, nullptr, own));
}

void CheckEntityLoad(CScheduleData& data, IProgress* progress) { CheckLoad(data, progress, CPlanIndex(data)); }

void CheckPlan(CScheduleData& data, IProgress* progress, bool sameStart, const CPlanIndex* index) {
    std::optional<CPlanIndex> own;
    const CPlanIndex& current = DropOutsidePlanAndIndex(data, index, own);
    // The timetable check changes only states, check flags and derived chime sets, which the
    // index does not keep.
    CheckEntries(data, progress, sameStart, current);
    if (sameStart) CheckLoad(data, progress, current);
}

namespace {

struct CPiece {
    COleDateTime start;
    COleDateTime end;
};

// The time the pieces cover together: sorted by start, each counted from where the earlier ones
// left off.
COleDateTimeSpan MergedLength(std::vector<CPiece>& pieces) {
    StableMergeSort(pieces, [](const CPiece& a, const CPiece& b) { return CompareTimesApprox(b.start, a.start) == 1; });
    return CoveredLength(pieces);
}

// The activity's common day windows of its members, one per plan day (empty windows start where
// they end), and their total length.
COleDateTimeSpan GetCommonWindows(const CScheduleData& data, const CActivity& activity, std::vector<CPiece>& windows) {
    windows.clear();
    COleDateTimeSpan total;
    const __time64_t dayBegin = MakeTimeOfDay(0, 0);
    const __time64_t dayLast = MakeTimeOfDay(23, 0);
    const int days = std::max(0, std::min(data.m_nDays, kMaxPlanDays));
    for (int day = 0; day < days; ++day) {
        __time64_t start = dayBegin;
        __time64_t end = dayLast;
        for (int id : activity.m_arrMembers) {
            auto it = data.FindEntity(id);
            if (it == data.m_arrEntities.end()) continue;
            const __time64_t memberStart = it->m_tDayStart[day];
            const __time64_t memberEnd = it->m_tDayEnd[day];
            if (CompareTime64Approx(memberStart, memberEnd) == 0) {
                start = end;
                break;
            }
            start = std::max(start, memberStart);
            end = std::min(end, memberEnd);
        }
        if (start > end) start = end;
        const COleDateTime date = DateOnly(data.GetDayDate(day));
        CPiece window{AtTimeOfDay(date, start), AtTimeOfDay(date, end)};
        if (window.end > window.start)
            total += COleDateTimeSpan(0, WholeHours(window.end - window.start), WholeMinutes(window.end - window.start) % 60, 0);
        windows.push_back(window);
    }
    return total;
}

// The busy time of the members inside the windows: their absences and the fixed (state 0)
// entries of other activities they belong to, those of the activity's own group left out.
COleDateTimeSpan GetBusyTimeInWindows(CScheduleData& data, const CActivity& activity, const std::vector<CPiece>& windows,
                                      const CPlanIndex& index) {
    std::vector<CPiece> busy;
    for (int id : activity.m_arrMembers) {
        auto it = data.FindEntity(id);
        if (it == data.m_arrEntities.end()) continue;
        for (const CAbsence& absence : it->m_arrAbsences)
            busy.push_back({absence.m_dtStart, absence.m_dtStart + absence.m_tsLength});
        for (std::size_t position : index.ActivitiesOf(id)) {
            const CActivity& other = data.m_arrActivities[position];
            if (other.m_nId == activity.m_nId) continue;
            if (activity.m_nGroup != 0 && other.m_nGroup == activity.m_nGroup) continue;
            for (std::size_t entryPosition : index.EntriesOfActivity(other.m_nId)) {
                CTimetableEntry& entry = data.m_arrEntries[entryPosition];
                if (entry.GetState(data) == kStateFixed) busy.push_back({entry.m_dtStart, entry.GetEndTime()});
            }
        }
    }
    std::vector<CPiece> inside;
    for (const CPiece& piece : busy) {
        for (const CPiece& window : windows) {
            if (!IntervalsOverlap(piece.start, piece.end, window.start, window.end)) continue;
            CPiece cut{std::max(piece.start, window.start), std::min(piece.end, window.end)};
            if (WholeMinutes(cut.end - cut.start) >= 5) inside.push_back(cut);
            break;
        }
    }
    return MergedLength(inside);
}

}  // namespace

bool CScheduleData::CheckData() {
    NotePlanChanged();
    m_arrProblems.clear();
    DeleteUnusedGroups();
    {
        // Every entity and every activity steps the bar once.
        CCheckProgress progress(Host(), kDataCheckLabelId,
                                static_cast<long long>(m_arrEntities.size()) + static_cast<long long>(m_arrActivities.size()));
        const CPlanIndex index(*this);
        for (const CEntity& entity : m_arrEntities) {
            const int net = WholeMinutes(entity.GetNetAvailableTime(*this));
            if (net < 5 && !entity.m_bUnavailable)
                AddProblem(*this, kSevere, entity.m_nId, COleDateTime(), kNoAvailableTimeId, entity.m_strName);
            if (entity.m_nOverlaps != 0) {
                const int total = WholeMinutes(entity.SumActivityTime(*this, &index).Total());
                if (static_cast<long long>(net) * entity.m_nOverlaps < total)
                    AddProblem(*this, kSevere, entity.m_nId, COleDateTime(), kOverloadedId, entity.m_strName,
                               FormatHoursMinutes(MinutesSpan(static_cast<long long>(total) - net)));
            }
            progress.Bar().StepIt();
        }
        std::vector<CPiece> windows;
        for (CActivity& activity : m_arrActivities) {
            if (!activity.IsTimeFilled(*this, &index)) {
                const int mainMember = activity.GetMainMemberId(*this);
                const COleDateTimeSpan windowTotal = GetCommonWindows(*this, activity, windows);
                if (static_cast<long long>(WholeMinutes(windowTotal)) + 5 < WholeMinutes(activity.m_tsDuration)) {
                    AddProblem(*this, kSevere, mainMember, COleDateTime(), kWindowsTooShortId,
                               FormatActivityTitle(*this, activity, mainMember),
                               FormatDaysHoursMinutes(activity.m_tsDuration), FormatDaysHoursMinutes(windowTotal));
                } else {
                    const COleDateTimeSpan left = windowTotal - GetBusyTimeInWindows(*this, activity, windows, index);
                    if (static_cast<long long>(WholeMinutes(left)) + 5 <
                        WholeMinutes(activity.GetRemainingTime(*this, &index)))
                        AddProblem(*this, kSevere, mainMember, COleDateTime(), kFreeTimeTooShortId,
                                   FormatActivityTitle(*this, activity, mainMember),
                                   FormatDaysHoursMinutes(activity.m_tsDuration), FormatDaysHoursMinutes(left));
                }
            }
            progress.Bar().StepIt();
        }
    }
    if (!m_arrProblems.empty()) PublishProblems();
    return m_arrProblems.empty() || m_arrProblems.front().m_nKind != kSevere;
}

int CScheduleData::CheckOverlapLimits(BOOL report, const std::vector<int>* among) {
    if (report) {
        // The reporting check may drop replacement records.
        NotePlanChanged();
        m_arrProblems.clear();
    }
    RebuildItemsAmong(*this, among);
    // Dropping replacement records edits the document: only the reporting check on the user
    // interface thread does it, never the solver's worker. The violation is looked for again
    // in the same item list, so both give the same count.
    const bool dropReplacements = report && !HasDefaultStartDate();
    // Dropping replacement records leaves every entry's time as it is, so one index serves all.
    std::optional<CPlanIndex> index;
    int count = 0;
    for (CEntity& entity : m_arrEntities) {
        if (entity.m_bUnavailable || entity.m_nType == kEntityRoom || !IsAmong(among, entity.m_nId)) continue;
        if (entity.FindOverlapViolation(*this, false) == 0) continue;
        if (dropReplacements) {
            if (!index) index.emplace(*this);
            entity.DropClashingReplacements(*this, &*index);
            if (entity.FindOverlapViolation(*this, false) == 0) continue;
        }
        ++count;
        if (report) AddProblem(*this, kSevere, entity.m_nId, COleDateTime(), kOverlapLimitId, entity.m_strName);
    }
    return count;
}

std::vector<int> CScheduleData::FindEntitiesOverLimit(const std::vector<int>* among) {
    RebuildItemsAmong(*this, among);
    std::vector<int> ids;
    for (const CEntity& entity : m_arrEntities)
        if (!entity.m_bUnavailable && entity.m_nType != kEntityRoom && IsAmong(among, entity.m_nId) &&
            entity.FindOverlapViolation(*this, false) != 0)
            ids.push_back(entity.m_nId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

BOOL CScheduleData::PutsNewEntityOverLimit(const std::vector<int>& overLimitBefore, const std::vector<int>* among) {
    if (CheckOverlapLimits(TRUE, among) == 0) return FALSE;
    return std::any_of(m_arrProblems.begin(), m_arrProblems.end(), [&](const CProblem& p) {
        return !std::binary_search(overLimitBefore.begin(), overLimitBefore.end(), p.m_nRecord);
    });
}

std::vector<int> CScheduleData::FindOverLimitCandidates(std::vector<int> activityIds) const {
    std::sort(activityIds.begin(), activityIds.end());
    const auto listed = [&](int id) { return std::binary_search(activityIds.begin(), activityIds.end(), id); };
    std::vector<int> ids;
    for (const CActivity& activity : m_arrActivities)
        if (listed(activity.m_nId)) ids.insert(ids.end(), activity.m_arrMembers.begin(), activity.m_arrMembers.end());
    // Every entity a replacement record names, of any entry: the reporting check drops the
    // records of each of them that is over its limit, whether the edit touched it or not.
    for (const CTimetableEntry& entry : m_arrEntries)
        for (const CReplacement& replacement : entry.m_arrReplacements) ids.push_back(replacement.m_nEntity);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void SortProblemsForPanel(std::vector<CProblem>& problems) {
    if (!problems.empty()) StableMergeSort(problems, CompareProblems);
    // A long list of nothing but details is not worth the reader's time.
    if (!problems.empty() && problems.front().m_nKind == kNotice && problems.size() > 10) problems.clear();
}

void CScheduleData::PublishProblems() {
    SortProblemsForPanel(m_arrProblems);
    Host().FillMessagePanel();
}
