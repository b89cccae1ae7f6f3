#pragma once
// The question asked before lessons are taken off the timetable: how many go, and the names of
// their activities (a group's lessons by the group's name), each once, in the order given; then
// what goes along: the stand-in records of the timetable entries that go, and those taken off
// entries that stay.
#include <vector>

#include "platform/core/cstring.h"

class CScheduleData;
class CTimetableEntry;

struct CLessonNamed {
    int group = 0;     // the lesson's group, 0 for a lesson of one activity
    int activity = 0;  // the lesson's activity when it has no group
};

CString LessonRemovalQuestion(const CScheduleData& data, const std::vector<CLessonNamed>& lessons,
                              const std::vector<const CTimetableEntry*>& going, int standInsBesides = 0);
