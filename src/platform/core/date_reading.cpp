/*
 * Turns short date text into numbers and a reason for refusing them. ReadShortDate moves one
 * position through the text with ReadDigits and SkipSeparator, then DateReading::Check tests the
 * numbers against DaysInMonth. WithinDateLimits is a separate test that ReadShortDate does not
 * apply.
 */
#include "platform/core/date_reading.h"

#include <cwctype>
#include <tuple>

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads up to max digits at pos; gives how many were read.
int ReadDigits(std::wstring_view text, std::size_t& pos, int max, int& value) {
    int count = 0;
    value = 0;
    while (count < max && pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - L'0');
        ++pos;
        ++count;
    }
    return count;
}

// Passes a slash, or any other run of separators, or none at all.
void SkipSeparator(std::wstring_view text, std::size_t& pos) {
    // Takes a single slash, so "07/ 11/2025" stops at the space and reads as Incomplete.
    if (pos < text.size() && text[pos] == L'/') {
        ++pos;
        return;
    }
    while (pos < text.size() && !std::iswalnum(static_cast<wint_t>(text[pos]))) ++pos;
}

}  // namespace

// Gives 0 for a month outside 1 to 12, so no day fits it. February has 28 days in 1900 and 29 in
// 2000.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool WithinDateLimits(int year, int month, int day) {
    const auto date = std::tie(year, month, day);
    return date >= std::make_tuple(DateLimits::kEarliestYear, DateLimits::kEarliestMonth, DateLimits::kEarliestDay) &&
           date <= std::make_tuple(DateLimits::kLatestYear, DateLimits::kLatestMonth, DateLimits::kLatestDay);
}

void DateReading::Check() {
    if (fault != Fault::None && fault != Fault::NoSuchMonth && fault != Fault::NoSuchDay) return;
    // Year 0 counts as not filled in, whatever the month and day.
    if (year == 0)
        fault = Fault::Incomplete;
    else if (month < 1 || month > 12)
        fault = Fault::NoSuchMonth;
    else
        fault = day >= 1 && day <= DaysInMonth(year, month) ? Fault::None : Fault::NoSuchDay;
}

DateReading ReadShortDate(std::wstring_view text) {
    DateReading read;
    std::size_t pos = 0;
    // Without separators the widths decide: "7112025" gives day 71, month 12 and three digits for
    // the year, so it is Incomplete.
    const bool whole = ReadDigits(text, pos, 2, read.day) > 0 && (SkipSeparator(text, pos), true) &&
                       ReadDigits(text, pos, 2, read.month) > 0 && (SkipSeparator(text, pos), true) &&
                       ReadDigits(text, pos, 4, read.year) == 4 && pos == text.size();
    if (!whole) {
        read.fault = DateReading::Fault::Incomplete;
        return read;
    }
    read.Check();
    return read;
}
