#pragma once
// Why lessons that a run was to place have no time after it: per activity, how many of its
// lessons lack one and, over the times such a lesson may take (a full hour apart through the
// activity's day window, less its members' absences), the member in the way at the most of them,
// and at how many no member is in the way (a room, the linked lessons or the per-day limit keep
// it out there).
#include <chrono>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/ole_date_time.h"

class CActivity;
class CPlanIndex;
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

// The same account in steps, so that a window can draw and answer between them on a large plan:
// the lessons are counted at once, an activity's times looked at in the steps. The store must not
// change from the account's start to its end.
class CUnplacedLessonsAccount {
public:
    CUnplacedLessonsAccount(const CScheduleData& data, const CSolverWork& work, bool missingToo);
    ~CUnplacedLessonsAccount();
    CUnplacedLessonsAccount(const CUnplacedLessonsAccount&) = delete;
    CUnplacedLessonsAccount& operator=(const CUnplacedLessonsAccount&) = delete;

    // Looks at the next activities until `until` has passed (at least one); true once every
    // activity with a lesson left is accounted for.
    bool Continue(std::chrono::steady_clock::time_point until);
    bool IsDone() const { return m_nNext >= m_arrActivities.size(); }
    // The account so far; all of it once IsDone.
    std::vector<CUnplacedLessons> Take() { return std::move(m_arrFound); }

private:
    void Describe(const CActivity& activity, int lessons, const COleDateTimeSpan& length);

    const CScheduleData& m_data;
    // The activities with lessons left, by position, with their lessons and a lesson's length.
    struct Left {
        std::size_t position;
        int lessons;
        COleDateTimeSpan length;
    };
    std::vector<Left> m_arrActivities;
    std::size_t m_nNext = 0;
    std::unique_ptr<CPlanIndex> m_pIndex;
    std::vector<CUnplacedLessons> m_arrFound;
};

// One line for the result page: the activity, its lessons without a time and what keeps them out.
CString DescribeUnplacedLessons(const CScheduleData& data, const CUnplacedLessons& unplaced);
