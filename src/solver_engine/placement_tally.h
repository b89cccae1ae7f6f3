#pragma once
// What a finished solver run did for the entries it was to place, and what it left.
#include <memory>

#include "model/schedule_data.h"
#include "solver_engine/placement_model.h"
#include "solver_engine/unplaced_lessons.h"

class CSolverWork;

class CPlacementTally {
public:
    int m_nPlaced = 0;    // unplaced when the run began, with a time now
    int m_nUnplaced = 0;  // still without a time, or erased as the run's own unplaced entries
    CHardFaults m_faults;  // of the whole timetable after the run
    // Activities whose entries, placed or not, fall short of their time by more than five
    // minutes, and the minutes they lack in all: only a run that adds the missing entries
    // places those.
    int m_nWaitingActivities = 0;
    int m_nWaitingMinutes = 0;
    // The activities with lessons the run was to place that have no time, and why.
    std::vector<CUnplacedLessons> m_arrUnplaced;
};

// Counts, among the entries the run could move, those without a time when it began that have
// one now and those that do not; takes the timetable's hard faults and the activity time that
// has no entry, and finds why lessons are left without a time (the missing activity time among
// them when the run was to add every activity's missing entries).
CPlacementTally TallyPlacement(CScheduleData& data, const CSolverWork& work);
// The same in two parts, for a window that draws between the steps of the second: the tally
// without the account of the lessons left, and that account, to be run to its end before the
// store changes and put into m_arrUnplaced.
CPlacementTally CountPlacement(CScheduleData& data, const CSolverWork& work);
std::unique_ptr<CUnplacedLessonsAccount> StartUnplacedAccount(const CScheduleData& data, const CSolverWork& work);

// The lessons placed in `before` that `after` holds nowhere, by activity, start and length: the
// lessons of one activity stand for each other.
int CountPlacedLessonsMoved(const CTimetableEntryArray& before, const CTimetableEntryArray& after);
