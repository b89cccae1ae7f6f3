/*
 * Sums up a run by setting the entries recorded in the run's work data against the live timetable.
 * CountPlacement does the quick counting: entries given a time, hard faults and activity time
 * without entries. StartUnplacedAccount prepares the longer search for reasons, which
 * TallyPlacement runs straight after the count and stores in the same tally.
 * CountPlacedLessonsMoved stands apart and compares two entry lists by their lessons.
 */
#include "solver_engine/placement_tally.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "solver_engine/solver_work.h"

namespace {

// The run's selection that adds every activity's missing entries.
constexpr int kSelectAllActivities = 3;

bool HasTime(const COleDateTime& start) { return start.GetStatus() == COleDateTime::valid && !IsUnplacedDate(start); }

using Lesson = std::tuple<int, long long, int>;  // activity, start and length in whole minutes

std::vector<Lesson> PlacedLessons(const CTimetableEntryArray& entries) {
    std::vector<Lesson> lessons;
    // Rounding to whole minutes lets equal times match even when their day fractions differ in the
    // last digits: a start at 10:00 gives 600 past midnight either way.
    for (const CTimetableEntry& entry : entries)
        if (HasTime(entry.m_dtStart))
            lessons.emplace_back(entry.m_nActivity, std::llround(entry.m_dtStart.m_dt * 1440.0),
                                 WholeMinutes(entry.m_tsLength));
    // The set difference in CountPlacedLessonsMoved needs both lists sorted.
    std::sort(lessons.begin(), lessons.end());
    return lessons;
}

}  // namespace

CPlacementTally TallyPlacement(CScheduleData& data, const CSolverWork& work) {
    CPlacementTally tally = CountPlacement(data, work);
    const auto account = StartUnplacedAccount(data, work);
    account->Continue(std::chrono::steady_clock::time_point::max());
    tally.m_arrUnplaced = account->Take();
    return tally;
}

std::unique_ptr<CUnplacedLessonsAccount> StartUnplacedAccount(const CScheduleData& data, const CSolverWork& work) {
    return std::make_unique<CUnplacedLessonsAccount>(data, work, data.m_nSolverSelection == kSelectAllActivities);
}

CPlacementTally CountPlacement(CScheduleData& data, const CSolverWork& work) {
    CPlacementTally tally;
    // The entries with a time, found once: many of the entries the run was to place may be gone,
    // and each lookup of one that is would walk every entry.
    std::unordered_set<std::uint64_t> timed;
    timed.reserve(data.m_arrEntries.size());
    for (const CTimetableEntry& entry : data.m_arrEntries)
        if (HasTime(entry.m_dtStart)) timed.insert(entry.GetSerial());
    for (const CEntryBefore& before : work.m_arrBefore) {
        // Entries that already had a time when the run began belong to neither count.
        if (!IsUnplacedDate(before.m_dtStart)) continue;
        // A serial missing from the set counts as unplaced, whether its entry still waits for a
        // time or is gone from the store.
        ++(timed.count(before.m_nSerial) != 0 ? tally.m_nPlaced : tally.m_nUnplaced);
    }
    tally.m_faults = CPlacementModel::FindHardFaults(data);
    for (const auto& [id, missing] : FindMissingActivityMinutes(data)) {
        (void)id;
        ++tally.m_nWaitingActivities;
        tally.m_nWaitingMinutes += missing;
    }
    return tally;
}

int CountPlacedLessonsMoved(const CTimetableEntryArray& before, const CTimetableEntryArray& after) {
    const std::vector<Lesson> was = PlacedLessons(before), is = PlacedLessons(after);
    std::vector<Lesson> gone;
    // Duplicates count one by one: a lesson held twice before and once after leaves one in the
    // result. A changed length also makes a lesson count as gone.
    std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(gone));
    return static_cast<int>(gone.size());
}
