#pragma once
// How a date written in the program's short form reads, and why one is not a date.
//
// The short form is the day, the month and the year in that order ("07/11/2025"): one or two
// digits for the day and the month, four for the year, and between them a slash, any other run
// of separators ("07.11.2025", "07 - 11 - 2025") or none ("07112025"). Every date a planner types
// or a file brings in that form is read here, and refused for the same reasons.
#include <string_view>

struct DateReading {
    enum class Fault { None, NotADateFormat, Incomplete, NoSuchMonth, NoSuchDay };
    Fault fault = Fault::None;
    int day = 0, month = 0, year = 0;
    // Sets the fault from the numbers, unless the text did not read as a date at all.
    void Check();
};

// The dates the program takes: from 14 September 1752 to 31 December 9999, as its date fields.
struct DateLimits {
    static constexpr int kEarliestYear = 1752, kEarliestMonth = 9, kEarliestDay = 14;
    static constexpr int kLatestYear = 9999, kLatestMonth = 12, kLatestDay = 31;
};
bool WithinDateLimits(int year, int month, int day);

int DaysInMonth(int year, int month);

DateReading ReadShortDate(std::wstring_view text);
