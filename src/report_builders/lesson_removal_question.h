#pragma once
// The question asked before lessons are taken off the timetable: how many go, and the names of
// their activities (a group's lessons by the group's name), each once, in the order given.
#include <vector>

#include "platform/core/cstring.h"

class CScheduleData;

struct CLessonNamed {
    int group = 0;     // the lesson's group, 0 for a lesson of one activity
    int activity = 0;  // the lesson's activity when it has no group
};

CString LessonRemovalQuestion(const CScheduleData& data, const std::vector<CLessonNamed>& lessons);
