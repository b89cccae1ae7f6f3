#pragma once
// Times and lengths as the dialog tests write them, and a fund of a given length.
#include "model/fund.h"
#include "model/time_values.h"
#include "platform/core/ole_date_time.h"

// A stored time of day.
inline __time64_t At(int hour, int minute) { return MakeTimeOfDay(hour, minute); }
// Midnight of a date.
inline COleDateTime Day(int year, int month, int day) { return COleDateTime(year, month, day, 0, 0, 0); }
inline COleDateTimeSpan Minutes(double minutes) { return COleDateTimeSpan(minutes / 1440.0); }

inline CFund Fund(const wchar_t* name, double minutes) {
    CFund fund;
    fund.m_strName = name;
    fund.m_tsLength = Minutes(minutes);
    return fund;
}
