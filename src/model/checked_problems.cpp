/*
 * Takes a snapshot of the settings outside the plan that a check depends on, and compares two
 * snapshots field by field, so that a problem list held from an earlier check can be matched
 * against the settings in force now.
 */
#include "model/checked_problems.h"

#include <algorithm>

#include "model/schedule_data.h"
#include "model/time_values.h"

CCheckSettings CCheckSettings::Of(const CScheduleData& data) {
    CCheckSettings settings;
    IAppSettings& app = data.Settings();
    settings.m_nTimeAxisMode = app.GetTimeAxisMode();
    settings.m_arrLessons = app.GetWordList(WordList::Lessons);
    // A negative day count is taken as zero, as its cast to size_t would ask reserve for an
    // enormous size.
    const int days = std::max(data.m_nDays, 0);
    settings.m_arrHolidays.reserve(static_cast<std::size_t>(days));
    for (int day = 0; day < days; ++day) settings.m_arrHolidays.push_back(IsPlanDayHoliday(data, day));
    settings.m_dtDefaultPlanDate = app.GetDefaultPlanDate();
    settings.m_nDefaultChimeSet = data.GetDefaultChimeSetId();
    return settings;
}

bool CCheckSettings::operator==(const CCheckSettings& other) const {
    return m_nTimeAxisMode == other.m_nTimeAxisMode && m_arrLessons == other.m_arrLessons &&
           m_arrHolidays == other.m_arrHolidays && m_dtDefaultPlanDate == other.m_dtDefaultPlanDate &&
           m_nDefaultChimeSet == other.m_nDefaultChimeSet;
}
