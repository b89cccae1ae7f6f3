#pragma once
// What a delete takes along besides the records it names: the lessons of deleted activities,
// the stand-in records of deleted lessons and of deleted people, the people's absences, rewards,
// places in activities and lessons, and the keys. A question that asks before a delete names
// each of these kinds with its count, so that Yes deletes nothing the planner was not told of.
#include <vector>

#include "platform/core/cstring.h"

class CScheduleData;
class CTimetableEntry;

struct CDeletionToll {
    int tasks = 0;         // activities deleted besides those the question names: without members
    int lessons = 0;       // timetable entries of the deleted activities
    int standIns = 0;      // stand-in records that go: of the deleted lessons, or with a deleted stand-in
    int standInNames = 0;  // stand-in records that stay but lose the deleted person they stood in for
    int absences = 0;      // of the deleted people
    int rewards = 0;       // of the deleted people
    int enrolments = 0;    // places of deleted people and rooms in activities that stay
    int lessonPlaces = 0;  // places of deleted rooms and people in lessons that stay
    int homeRooms = 0;     // classes whose home room is deleted
    int keys = 0;          // keys of the deleted people and activities

    bool IsEmpty() const;
    bool operator==(const CDeletionToll&) const = default;
};

// The toll of deleting the entities and activities of the lists (ids not in the plan are
// skipped) and the lessons of the list besides those of the activities.
CDeletionToll CountDeletionToll(const CScheduleData& data, const std::vector<int>& entityIds,
                                const std::vector<int>& activityIds,
                                const std::vector<const CTimetableEntry*>& lessons = {});

// The sentence that names every kind of the toll with its count, led by a blank so that it
// follows a question's first sentence: " Deleted with them: their lessons (3), ...". Empty when
// the toll is empty.
CString DeletionTollText(const CDeletionToll& toll);

// The sentence that names how many activities lose their last member when these entities leave
// every activity, with the lessons those activities keep, led by a blank; empty when none do.
CString EmptiedActivitiesText(const CScheduleData& data, const std::vector<int>& entityIds);

// The sentence for a delete of exactly these lessons, whose question names them itself: what goes
// with them besides (and the stand-in records taken off lessons that stay), or empty.
CString LessonTollText(const CScheduleData& data, const std::vector<const CTimetableEntry*>& lessons,
                       int standInsBesides = 0);
