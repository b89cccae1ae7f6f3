#pragma once
// The hour slots of a plan day and the captions of the timetable's hour column: the lesson
// operations of the application, as functions of the store and its settings.
//
// Hour slot s of the day begins s whole hours after the store's day start. Times are 64-bit;
// only their local time of day counts.
#include <cstddef>

#include "platform/core/cstring.h"
#include "platform/core/time64.h"

class CEntity;
class COleDateTime;
class CScheduleData;
class CTimetableEntry;
class IAppSettings;

// -1 for a time of day earlier than the day start (by 3 minutes or more); else the first slot
// whose start is not earlier than the time: 07:02 gives 0, 08:00 gives 1 and 08:30 gives 2
// with the day start at 07:00. A time with no local form gives -1.
int GetHourSlot(const CScheduleData& data, __time64_t t);
// "%H:%M" of lesson i of the chime set (id 0: the first one); the day start plus i hours when
// the set or the lesson does not exist.
CString GetLessonStartText(const CScheduleData& data, int lesson, int chimeSetId);
// The two-digit hour of i plus the hour index, within the day.
CString GetHourText(const CScheduleData& data, int i);
// Mode 1 the lesson start, mode 2 both lines as HTML-lite, otherwise the hour.
CString GetLessonCaption(const CScheduleData& data, int mode, int chimeSetId, int i);
// The time of day at which the hour slot of the chime set's last lesson ends: the day start plus
// an hour per lesson. The lessons are the intervals without a break label but the last one, which
// closes the day, as the bell-schedule dialog stores them. -1 when the set does not exist or has
// no lesson: then nothing bounds the day.
__time64_t GetLessonSlotsEnd(const CScheduleData& data, int chimeSetId);
// Whether a lesson ending at `end` (its time of day counts) ends after the bound lessonsEnd that
// GetLessonSlotsEnd gives, by 3 minutes or more; never for -1, a day without bound.
bool EndsAfterLessons(const COleDateTime& end, __time64_t lessonsEnd);
// Whether the entry, placed as a lesson of the activity, ends after the last lesson of its bell
// schedule.
bool EndsAfterLastLesson(const CScheduleData& data, int activityId, const CTimetableEntry& entry);
// The end of the entity's working time on plan day `day` as far as lessons can go: its day end,
// but no later than the end of its bell schedule's lessons, nor earlier than its day start.
__time64_t GetLessonDayEnd(const CScheduleData& data, const CEntity& entity, int day);
// Hour and minute of a Lessons entry's time, "HH:MM" (after the "!" of a break); false unless both
// numbers are read and form a time of day.
bool ReadLessonClock(CString text, int& hour, int& minute);
// The Lessons entries that are lessons, not breaks.
int CountLessons(IAppSettings& settings);
// Whether, in the hour column's lesson modes, a break follows the lesson that ends where the
// time's hour slot begins.
bool IsLessonBeforeBreak(const CScheduleData& data, __time64_t t);
// Positions in the intervals of the chime set that bound the lessons shown around a time: just
// after a lesson that ends a run, or the break that opens the set; the end of the intervals
// otherwise. 0 for both when the set does not exist (an empty range).
std::size_t GetLessonRangeEnd(const CScheduleData& data, int chimeSetId, __time64_t t);
std::size_t GetLessonRangeBegin(const CScheduleData& data, int chimeSetId, __time64_t t);
