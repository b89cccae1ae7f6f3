#pragma once
// The problem list that a full plan check gave for one plan, kept beside that plan so that Undo,
// which brings back a plan that was checked before, can list its problems again without checking
// it anew; with the settings outside the plan that the check's problems depend on.
#include <vector>

#include "model/problem.h"
#include "platform/core/cstring.h"
#include "platform/core/ole_date_time.h"

class CScheduleData;

// The application settings that the plan check reads: the time axis mode and the lesson names
// (the hour numbers in its texts), whether each plan day is a holiday (availability), and the
// default plan date (the plan's dates while it holds no entity); and the store's default chime
// set, which bounds the lessons of the classes that name none and is no part of the undo
// snapshot.
struct CCheckSettings {
    int m_nTimeAxisMode = 0;
    std::vector<CString> m_arrLessons;
    std::vector<bool> m_arrHolidays;
    COleDateTime m_dtDefaultPlanDate;
    int m_nDefaultChimeSet = 0;

    static CCheckSettings Of(const CScheduleData& data);
    bool operator==(const CCheckSettings& other) const;
};

struct CCheckedProblems {
    bool m_bHeld = false;  // false: not known for the plan beside it
    std::vector<CProblem> m_arrProblems;
    CCheckSettings m_settings;
};
