/*
 * Maps times of day to one-hour slots counted from the store's day start, and derives captions,
 * the end of the lessons and the breaks between them. GetHourSlot gives the slot that the break
 * and range functions match against a running count of lessons. GetLessonSlotsEnd gives the bound
 * that the functions about lesson and day ends compare with. Lessons come from two sources: the
 * intervals of a chime set, where a label marks a break, and the Lessons word list, where a
 * leading exclamation mark does.
 */
#include "model/lesson_hours.h"

#include <cwchar>
#include <vector>

#include "model/chime_set.h"
#include "model/document_values.h"
#include "model/entity.h"
#include "model/model_host.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"

namespace {

// String id of the lesson word in the two-line caption.
constexpr UINT kLessonCaptionId = 60697;

bool IsBreak(const CString& text) { return text.GetAt(0) == L'!'; }

// Id 0 stands for the first set. The pointer leads into the store's list, so it must not be kept
// across a change to that list.
const CChimeSet* FindChimeSetOrFirst(const CScheduleData& data, int chimeSetId) {
    if (chimeSetId == 0) return data.m_arrChimeSets.empty() ? nullptr : &data.m_arrChimeSets.front();
    const auto found = data.FindChimeSet(chimeSetId);
    return found == data.m_arrChimeSets.end() ? nullptr : &*found;
}

}  // namespace

int GetHourSlot(const CScheduleData& data, __time64_t t) {
    // Slots belong to the day: only the time of day counts, so a full date never walks
    // through the hours of the years since 2000.
    const long long time = GetLocalSecondsOfDay(t);
    const long long dayStart = GetLocalSecondsOfDay(data.m_tDayStart);
    if (time < 0 || dayStart < 0) return -1;
    const long long offset = time - dayStart;
    // Earlier means by 3 minutes or more.
    if (offset <= -180) return -1;
    // Times within 3 minutes of the day start belong to slot 0; the division below would give 1
    // for them. With the day start at 07:00, 08:02 is 3720 seconds on and gives 3540 / 3600 + 1 =
    // 1, while 08:03 gives 3600 / 3600 + 1 = 2.
    if (offset < 180) return 0;
    // The first slot s whose start is not 3 minutes or more before the time.
    return static_cast<int>((offset - 180) / 3600 + 1);
}

CString GetLessonStartText(const CScheduleData& data, int lesson, int chimeSetId) {
    const CChimeSet* chimeSet = FindChimeSetOrFirst(data, chimeSetId);
    // This evenly spaced start stays in force unless the set has an interval for the lesson.
    __time64_t start = data.m_tDayStart + static_cast<__time64_t>(lesson) * 3600;
    if (chimeSet) {
        const std::size_t i = chimeSet->FindLesson(lesson);
        if (i < chimeSet->m_arrIntervals.size()) start = chimeSet->m_arrIntervals[i].m_tStart;
    }
    return FormatClockTime64(start);
}

CString GetHourText(const CScheduleData& data, int i) {
    // The remainder keeps the sign of the sum, so a negative one is lifted by 24 below: with hour
    // index 0, i = -1 gives 23. With hour index 7, i = 20 gives 27 % 24 = 3, shown as 03.
    const long long hours = (static_cast<long long>(i) + data.m_nHourIndex) % 24;
    CString text;
    text.Format(L"%02d", static_cast<int>(hours < 0 ? hours + 24 : hours));
    return text;
}

CString GetLessonCaption(const CScheduleData& data, int mode, int chimeSetId, int i) {
    if (mode == 1) return GetLessonStartText(data, i, chimeSetId);
    if (mode == 2) {
        CString text;
        text.Format(L"%s<strong>&nbsp%s</strong></br>%s", LoadResString(kLessonCaptionId), GetHourText(data, i),
                    GetLessonStartText(data, i, chimeSetId));
        return text;
    }
    return GetHourText(data, i);
}

// Id 0 is not replaced by the first set here, unlike in GetLessonStartText.
__time64_t GetLessonSlotsEnd(const CScheduleData& data, int chimeSetId) {
    const auto chimeSet = data.FindChimeSet(chimeSetId);
    if (chimeSet == data.m_arrChimeSets.end() || chimeSet->m_arrIntervals.empty()) return -1;
    // The last pair closes the day: it has no label, but no lesson begins there.
    long long lessons = -1;
    // Counting starts at -1 to leave out the closing pair: four intervals without a label give
    // three lessons, which end at 10:00 when the day starts at 07:00.
    for (const CChimeInterval& interval : chimeSet->m_arrIntervals)
        if (interval.m_strBreak.IsEmpty()) ++lessons;
    if (lessons <= 0) return -1;
    return data.m_tDayStart + lessons * 3600;
}

bool EndsAfterLessons(const COleDateTime& end, __time64_t lessonsEnd) {
    if (lessonsEnd == -1 || end.GetStatus() != COleDateTime::valid) return false;
    // Rebuilding the time from hour and minute drops the date and the seconds, so both sides are
    // plain times of day.
    return CompareTime64Approx(MakeTimeOfDay(end.GetHour(), end.GetMinute()), lessonsEnd) == 1;
}

bool EndsAfterLastLesson(const CScheduleData& data, int activityId, const CTimetableEntry& entry) {
    // The bell schedule is the activity's: a bare probe of the same times asks for it.
    CTimetableEntry probe(entry.m_dtStart, entry.m_tsLength);
    // The activity id goes on the probe, so the caller's entry stays unchanged.
    probe.m_nActivity = activityId;
    return EndsAfterLessons(probe.GetEndTime(), GetLessonSlotsEnd(data, probe.GetChimeSetId(data)));
}

__time64_t GetLessonDayEnd(const CScheduleData& data, const CEntity& entity, int day) {
    // The day indexes the entity's arrays, so it is checked before they are read.
    if (day < 0 || day >= kMaxPlanDays) return 0;
    const __time64_t end = entity.m_tDayEnd[day];
    const __time64_t lessonsEnd = GetLessonSlotsEnd(data, data.GetEntityChimeSetId(entity.m_nId));
    if (lessonsEnd == -1 || CompareTime64Approx(end, lessonsEnd) != 1) return end;
    // With lessons ending at 13:00 and a day end of 18:00, a start at 07:00 gives 13:00, but a
    // start at 14:00 gives 14:00: the working time becomes empty, not negative.
    return CompareTime64Approx(entity.m_tDayStart[day], lessonsEnd) == 1 ? entity.m_tDayStart[day] : lessonsEnd;
}

bool ReadLessonClock(CString text, int& hour, int& minute) {
    // With a blank for the colon, 08:30 reads as the two numbers 8 and 30. A leading exclamation
    // mark would stop the first number, so the caller must remove it.
    text.Replace(L':', L' ');
    // Hour and minute may have been written even when the result is false.
    if (std::swscanf(text.GetString(), L"%d%d", &hour, &minute) != 2) return false;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
}

int CountLessons(IAppSettings& settings) {
    int count = 0;
    for (const CString& text : settings.GetWordList(WordList::Lessons))
        if (!IsBreak(text)) ++count;
    return count;
}

bool IsLessonBeforeBreak(const CScheduleData& data, __time64_t t) {
    IAppSettings& settings = data.Settings();
    if (settings.GetTimeAxisMode() == 0 || settings.GetReportFlag() != 0) return false;
    const int hour = GetLocalHour(t);
    if (hour < 0) return false;
    // The minutes are dropped, so 09:40 is looked up as 09:00.
    const int slot = GetHourSlot(data, MakeTimeOfDay(hour, 0));
    const std::vector<CString>& lessons = settings.GetWordList(WordList::Lessons);
    int number = 0;
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        if (IsBreak(lessons[i])) continue;
        // Lessons count from 1 and slots from 0, so lesson 2 ends where slot 2 begins. Slots 0 and
        // -1 match no lesson.
        if (++number == slot) return i + 1 < lessons.size() && IsBreak(lessons[i + 1]);
    }
    return false;
}

std::size_t GetLessonRangeEnd(const CScheduleData& data, int chimeSetId, __time64_t t) {
    const auto chimeSet = data.FindChimeSet(chimeSetId);
    if (chimeSet == data.m_arrChimeSets.end()) return 0;
    const std::vector<CChimeInterval>& intervals = chimeSet->m_arrIntervals;
    if (data.Settings().GetTimeAxisMode() == 0) return intervals.size();
    const int wanted = GetHourSlot(data, t);
    int number = 0;
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        if (!intervals[i].m_strBreak.IsEmpty()) continue;
        // The count skips breaks. For lesson, lesson, break, lesson, slot 2 stops at position 1
        // and returns 2, the position of the break; slot 1 is followed by another lesson and
        // returns the end.
        if (++number != wanted) continue;
        if (i + 1 == intervals.size() || !intervals[i + 1].m_strBreak.IsEmpty()) return i + 1;
        break;
    }
    return intervals.size();
}

std::size_t GetLessonRangeBegin(const CScheduleData& data, int chimeSetId, __time64_t t) {
    const auto chimeSet = data.FindChimeSet(chimeSetId);
    if (chimeSet == data.m_arrChimeSets.end()) return 0;
    const std::vector<CChimeInterval>& intervals = chimeSet->m_arrIntervals;
    if (data.Settings().GetTimeAxisMode() == 0) return intervals.size();
    const std::size_t i = chimeSet->FindLesson(GetHourSlot(data, t));
    // Position 1 behind a labelled interval is the first lesson after an opening break, so the
    // range takes in that break.
    if (i == 1 && !intervals[0].m_strBreak.IsEmpty()) return 0;
    return intervals.size();
}
