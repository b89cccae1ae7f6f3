// The day's bound of bell schedules made in the bell-schedule dialog: the timetable, the swap
// free hours and the placement's options must count the lessons the dialog shows, not the pair
// that closes the day.
#include <gtest/gtest.h>

#include <vector>

#include "plan_times.h"
#include "../platform/core/pinned_time_zone.h"
#include "dialogs/day_schedule_model.h"
#include "model/chime_set.h"
#include "model/lesson_hours.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/model_host.h"

namespace {

class DayBoundTest : public ::testing::Test {
protected:
    void SetUp() override { data.SetServices({nullptr, &settings, nullptr, nullptr}); }

    // The set the dialog stores for intervals of the given minutes from the start.
    static CChimeSet Stored(int id, int hour, const std::vector<int>& minutes,
                            const std::vector<const wchar_t*>& labels = {}) {
        CDayScheduleModel model;
        model.m_tDayStart = At(hour, 0);
        for (std::size_t i = 0; i < minutes.size(); ++i)
            model.AddInterval(minutes[i], i < labels.size() ? CString(labels[i]) : CString());
        CChimeSet set;
        set.m_nId = id;
        model.StoreInChimeSet(set);
        return set;
    }
    // The lessons the dialog shows for a set: its intervals without a label.
    static int ShownLessons(const CChimeSet& set) {
        CDayScheduleModel model;
        model.LoadChimeSet(set, At(7, 0));
        int lessons = 0;
        for (const CScheduleInterval& interval : model.m_arrIntervals)
            if (interval.m_strLabel.IsEmpty()) ++lessons;
        return lessons;
    }

    CPinnedTimeZone zone{"UTC"};
    CMemoryAppSettings settings;
    CScheduleData data;
};

TEST_F(DayBoundTest, TheDayEndsAfterTheLessonsTheDialogShows) {
    struct Case {
        const char* what;
        CChimeSet set;
        int lessons;    // as the dialog shows them
        int boundHour;  // the day start 07:00 plus an hour per lesson
    };
    const std::vector<int> eightHours(8, 60);
    const Case cases[] = {
        {"eight lessons 08:00 to 15:00, closed at 16:00", Stored(1, 8, eightHours), 8, 15},
        {"two lessons around a break", Stored(1, 8, {45, 15, 45}, {L"", L"Break", L""}), 2, 9},
        {"one lesson", Stored(1, 8, {45}), 1, 8},
    };
    for (const Case& c : cases) {
        data.m_arrChimeSets = {c.set};
        EXPECT_EQ(ShownLessons(c.set), c.lessons) << c.what;
        EXPECT_EQ(GetLessonSlotsEnd(data, 1), At(c.boundHour, 0)) << c.what;
    }
    // A set without a lesson leaves the day unbounded.
    data.m_arrChimeSets = {Stored(1, 8, {})};
    EXPECT_EQ(GetLessonSlotsEnd(data, 1), -1);
}

// The Lessons list the dialog writes, and the built-in list when it is empty, load as the same
// sets the dialog shows again.
TEST_F(DayBoundTest, LessonsListsBoundTheDayAsTheDialogShowsThem) {
    CDayScheduleModel model;
    model.m_tDayStart = At(8, 0);
    for (int i = 0; i < 8; ++i) model.AddInterval(60, CString());
    model.GetLessonList(settings.GetWordList(WordList::Lessons));
    CChimeSet fromList;
    fromList.m_nId = 1;
    ASSERT_TRUE(fromList.LoadLessonTimes(settings));
    data.m_arrChimeSets = {fromList};
    EXPECT_EQ(ShownLessons(fromList), 8);
    EXPECT_EQ(GetLessonSlotsEnd(data, 1), At(15, 0));

    settings.GetWordList(WordList::Lessons).clear();
    CChimeSet builtIn;
    builtIn.m_nId = 1;
    ASSERT_TRUE(builtIn.LoadLessonTimes(settings));
    data.m_arrChimeSets = {builtIn};
    EXPECT_EQ(ShownLessons(builtIn), 9);
    EXPECT_EQ(GetLessonSlotsEnd(data, 1), At(16, 0));
    CDayScheduleModel shown;
    shown.LoadChimeSet(builtIn, At(7, 0));
    EXPECT_EQ(shown.GetDayEnd(), At(16, 0));
}

// An entity's working time as far as lessons go ends with the last lesson of its bell schedule,
// and never before its day start.
TEST_F(DayBoundTest, AnEntitysLessonDayEndsWithItsBellSchedule) {
    data.m_arrChimeSets = {Stored(1, 8, std::vector<int>(8, 60))};
    data.m_nDefaultChimeSet = 1;
    CEntity entity;
    entity.m_nId = 5;
    entity.m_tDayStart[0] = At(7, 0);
    entity.m_tDayEnd[0] = At(18, 0);
    entity.m_tDayStart[1] = At(7, 0);
    entity.m_tDayEnd[1] = At(12, 0);
    entity.m_tDayStart[2] = At(16, 0);
    entity.m_tDayEnd[2] = At(18, 0);
    data.m_arrEntities = {entity};
    EXPECT_EQ(GetLessonDayEnd(data, entity, 0), At(15, 0));
    EXPECT_EQ(GetLessonDayEnd(data, entity, 1), At(12, 0));
    EXPECT_EQ(GetLessonDayEnd(data, entity, 2), At(16, 0));
}

}  // namespace
