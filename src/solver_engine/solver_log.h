#pragma once
// The texts of a run's log lines: language-pack strings, formatted.
#include "platform/core/cstring.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

class CHardFaults;
class CScheduleData;

template <class... Args>
CString FormatLogLine(UINT id, const Args&... args) {
    CString line;
    line.Format(id, args...);
    return line;
}

// The text of a count: string `one` when the count is 1, else `many`, each formatted with the
// arguments (the count among them where the text shows it).
template <class... Args>
CString FormatCountLine(int count, UINT one, UINT many, const Args&... args) {
    return FormatLogLine(count == 1 ? one : many, args...);
}

// The current local time in the format.
CString FormatNow(const wchar_t* format);

// What a placement still breaks: the count of broken rules of the plan and their kinds, then each
// activity's day with more lessons than its Spread allows, by the activity's name and the day's
// title; empty without faults.
CString DescribeHardFaults(const CScheduleData& data, const CHardFaults& faults);
