#pragma once
// Why lessons that a run was to place have no time after it: per activity, how many of its
// lessons lack one and, over the times such a lesson may take (a full hour apart through the
// activity's day window, less its members' absences), the member in the way at the most of them,
// and at how many no member is in the way (a room, the linked lessons or the per-day limit keep
// it out there).
#include <utility>
#include <vector>

#include "platform/core/cstring.h"

class CScheduleData;
class CSolverWork;

class CUnplacedLessons {
public:
    int m_nActivity = 0;  // id
    int m_nLessons = 0;   // its lessons without a time
    int m_nTimes = 0;     // the times a lesson of it may take
    int m_nBlocker = 0;   // the entity in the way at the most of them, 0 none
    int m_nBlocked = 0;   // the times it is in the way
    int m_nFree = 0;      // the times no member is in the way
};

// The activities whose entries, placed or not, fall short of their time by more than five
// minutes, with the minutes they lack, in the order of the activities.
std::vector<std::pair<int, int>> FindMissingActivityMinutes(const CScheduleData& data);

// In the order of the activities. With `missingToo`, an activity's time that no entry holds counts
// as lessons of its meeting length without a time: a run that adds the missing entries erases
// those it leaves unplaced.
std::vector<CUnplacedLessons> FindUnplacedLessons(const CScheduleData& data, const CSolverWork& work, bool missingToo);

// One line for the result page: the activity, its lessons without a time and what keeps them out.
CString DescribeUnplacedLessons(const CScheduleData& data, const CUnplacedLessons& unplaced);
