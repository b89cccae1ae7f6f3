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

// While one lives on a thread, the availability tests of that thread take the time zone setting
// (TZ) to stay as it was when the first of them was made, rather than looking it up again for
// every day window they read: for a check that tests thousands of entries and never changes the
// setting. Once the last is gone, a change of the setting is followed again.
class CDayWindowZoneHold {
public:
    CDayWindowZoneHold();
    ~CDayWindowZoneHold();
    CDayWindowZoneHold(const CDayWindowZoneHold&) = delete;
    CDayWindowZoneHold& operator=(const CDayWindowZoneHold&) = delete;
};
