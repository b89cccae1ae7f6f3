#pragma once
// An interval as CEntity::IsAvailable looks at it: its plan day and the local times of its start
// and end, worked out once so that many entities can be tested against it cheaply.
#include "platform/core/ole_date_time.h"

class CScheduleData;

struct CAvailabilityInterval {
    CAvailabilityInterval(const CScheduleData& data, const COleDateTime& start, const COleDateTime& end);

    COleDateTime start, end;
    int day = -1;             // plan day of the start (-1: none)
    bool onPlanDay = false;   // one of the plan days and no holiday
    int startSeconds = -1;    // seconds since local midnight; -1 for a value that is not valid
    int endSeconds = -1;
    bool endsLaterDay = false;  // the end falls on a later calendar day than the start
};
