/*
 * Checks COleDateTime and COleDateTimeSpan, which hold a moment and a length of time as a double
 * counted in days. Day 0 is 30 December 1899; before it the whole part counts down while the size
 * of the fraction still runs forward through the day, so raw values are not in time order there.
 * Tables of literal cases cover building, splitting into calendar parts, range limits and
 * formatting. The remaining tests follow the valid, invalid and null status through setters,
 * arithmetic and comparison. Conversion from 64-bit time depends on the process's time zone and
 * therefore runs in a fixture that pins it.
 */
#include "platform/core/ole_date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "pinned_time_zone.h"

namespace {

// One second as a fraction of a day, so cases can be written as a day number plus seconds.
constexpr double kSecond = 1.0 / 86400.0;

struct BuildCase {
    int y, mo, d, h, mi, s;
    bool valid;
    double value;  // expected days when valid
};

// The rows for years 100 and 9999 are the two ends of the range, and the rows for 99 and 10000 lie
// just outside. A part that is too large is refused, not carried over: 24:00:00 does not become
// the next day. As a worked value, 30 April 2001 is 36526 for 1 January 2000, plus 366 for that
// leap year, plus 119, which gives 37011.
const BuildCase kBuild[] = {
    {1899, 12, 30, 0, 0, 0, true, 0.0},
    {1899, 12, 31, 12, 0, 0, true, 1.5},
    {1899, 12, 29, 6, 0, 0, true, -1.25},  // before the epoch the fraction keeps its sign
    {1900, 1, 1, 0, 0, 0, true, 2.0},
    {2000, 1, 1, 0, 0, 0, true, 36526.0},
    {2000, 2, 29, 0, 0, 0, true, 36585.0},   // 2000 is a leap year (divisible by 400)
    {1900, 2, 29, 0, 0, 0, false, 0},        // 1900 is not
    {2004, 2, 29, 0, 0, 0, true, 38046.0},
    {2001, 2, 29, 0, 0, 0, false, 0},
    {2001, 4, 31, 0, 0, 0, false, 0},
    {2001, 4, 30, 23, 59, 59, true, 37011.0 + 86399 * kSecond},
    {100, 1, 1, 0, 0, 0, true, -657434.0},
    {9999, 12, 31, 23, 59, 59, true, 2958465.0 + 86399 * kSecond},
    {99, 12, 31, 0, 0, 0, false, 0},
    {10000, 1, 1, 0, 0, 0, false, 0},
    {2000, 0, 1, 0, 0, 0, false, 0},
    {2000, 13, 1, 0, 0, 0, false, 0},
    {2000, 1, 0, 0, 0, 0, false, 0},
    {2000, 2, 35, 0, 0, 0, false, 0},
    {2000, 1, 1, 24, 0, 0, false, 0},
    {2000, 1, 1, 0, 60, 0, false, 0},
    {2000, 1, 1, 0, 0, 60, false, 0},
    {2000, 1, 1, -1, 0, 0, false, 0},
};

TEST(COleDateTime, BuildsFromCalendarPartsWithinTheRange) {
    for (const auto& c : kBuild) {
        const COleDateTime d(c.y, c.mo, c.d, c.h, c.mi, c.s);
        const std::string name = std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d) + " " +
                                 std::to_string(c.h) + ":" + std::to_string(c.mi) + ":" + std::to_string(c.s);
        EXPECT_EQ(d.GetStatus(), c.valid ? COleDateTime::valid : COleDateTime::invalid) << name;
        if (c.valid) {
            // Near 2958465 neighbouring doubles are about 4.7e-10 apart, so a much tighter bound
            // would fail on rounding alone. 1e-9 days is still less than a ten-thousandth of a
            // second.
            EXPECT_NEAR(d.m_dt, c.value, 1e-9) << name;
            EXPECT_EQ(d.GetYear(), c.y) << name;
            EXPECT_EQ(d.GetMonth(), c.mo) << name;
            EXPECT_EQ(d.GetDay(), c.d) << name;
            EXPECT_EQ(d.GetHour(), c.h) << name;
            EXPECT_EQ(d.GetMinute(), c.mi) << name;
            EXPECT_EQ(d.GetSecond(), c.s) << name;
        } else {
            // The getters report a date that is not valid with -1, which no calendar part can
            // have.
            EXPECT_EQ(d.GetYear(), -1) << name;
            EXPECT_EQ(d.GetDayOfWeek(), -1) << name;
        }
    }
}

TEST(COleDateTime, SettersReportFailureAndMarkInvalid) {
    COleDateTime d;
    EXPECT_EQ(d.SetDate(2024, 2, 29), 0);
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    // 2023 is no leap year. The setter returns 1 and also leaves the object marked invalid, so a
    // caller who ignores the result can still find out from the status.
    EXPECT_EQ(d.SetDate(2023, 2, 29), 1);
    EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(d.SetTime(13, 30, 0), 0);
    // SetTime drops the date: the value is the bare fraction, 13.5 / 24 = 0.5625, which falls on
    // day 0.
    EXPECT_NEAR(d.m_dt, 13.5 / 24, 1e-12);
    EXPECT_EQ(d.SetDateTime(2024, 3, 1, 8, 15, 30), 0);
    EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(d.GetMinute(), 15);
}

struct SplitCase {
    double value;
    int y, mo, d, h, mi, s;
};

// Rounding has to happen on the whole moment before it is split, so that a carry can run through
// minute, hour, day and year. For negative values the whole part and the fraction are taken apart
// first: -2.75 is day -2, 28 December, plus 0.75 of a day, which is 18:00.
const SplitCase kSplit[] = {
    {36526.0 - 0.4 * kSecond, 2000, 1, 1, 0, 0, 0},          // 23:59:59.6 rounds into the next day
    {36526.0 - 0.6 * kSecond, 1999, 12, 31, 23, 59, 59},      // 23:59:59.4 stays
    {36526.0 + 59.5 * kSecond, 2000, 1, 1, 0, 1, 0},          // half a second rounds up
    {36526.0 + 3599.6 * kSecond, 2000, 1, 1, 1, 0, 0},
    {-1.0 - 86399.6 * kSecond, 1899, 12, 30, 0, 0, 0},        // 29 Dec 23:59:59.6 -> 30 Dec
    {-2.0 - 0.75, 1899, 12, 28, 18, 0, 0},
    {-0.25, 1899, 12, 30, 6, 0, 0},                           // same moment as 0.25
    {2958465.0 + 86399.4 * kSecond, 9999, 12, 31, 23, 59, 59},
};

TEST(COleDateTime, SplittingRoundsToTheNearestSecond) {
    for (const auto& c : kSplit) {
        const COleDateTime d(c.value);
        // The date getters need the same rounding as the time getters. In the first row the raw
        // value still lies on 31 December 1999, yet the year must already be 2000 to go with
        // 00:00:00.
        EXPECT_EQ(d.GetYear(), c.y) << c.value;
        EXPECT_EQ(d.GetMonth(), c.mo) << c.value;
        EXPECT_EQ(d.GetDay(), c.d) << c.value;
        EXPECT_EQ(d.GetHour(), c.h) << c.value;
        EXPECT_EQ(d.GetMinute(), c.mi) << c.value;
        EXPECT_EQ(d.GetSecond(), c.s) << c.value;
    }
}

TEST(COleDateTime, ValuesOutsideTheRangeCannotBeSplit) {
    // The first and third values are one day beyond each end of the range, and 1e20 would not fit
    // an integer day number. NaN compares false with everything, so a check that only looks for
    // values too small or too large would let it through.
    for (double v : {-657435.0, -700000.0, 2958466.0, 1e20, std::nan("")}) {
        const COleDateTime d(v);
        EXPECT_EQ(d.GetYear(), -1) << v;
        EXPECT_EQ(d.GetHour(), -1) << v;
        EXPECT_EQ(d.Format(L"%Y"), L"") << v;
    }
    // 31 Dec 9999 23:59:59.6 would round into the year 10000
    EXPECT_EQ(COleDateTime(2958465.0 + 86399.6 * kSecond).GetYear(), -1);
    // The time getter must fail together with the date getter, even though the time on its own
    // would round to a plain 00:00:00.
    EXPECT_EQ(COleDateTime(2958465.0 + 86399.6 * kSecond).GetHour(), -1);
}

TEST(COleDateTime, DayOfWeekAndDayOfYear) {
    struct Case { int y, mo, d, dow, doy; };
    // Days of the week run from 1 for Sunday to 7 for Saturday, and days of the year start at 1. 1
    // March 2024 is day 31 + 29 + 1 = 61.
    const Case cases[] = {
        {1899, 12, 30, 7, 364}, {1899, 12, 31, 1, 365}, {1899, 12, 29, 6, 363}, {1900, 1, 1, 2, 1},
        {2000, 1, 1, 7, 1},     {2000, 1, 2, 1, 2},     {2000, 12, 31, 1, 366}, {2024, 3, 1, 6, 61},
        {100, 1, 1, 6, 1},      {9999, 12, 31, 6, 365},
    };
    for (const auto& c : cases) {
        // Noon gives dates before day 0 a fraction as well. 29 December 1899 is then -1.5, and
        // rounding that down to -2 would give the wrong day.
        const COleDateTime d(c.y, c.mo, c.d, 12, 0, 0);
        EXPECT_EQ(d.GetDayOfWeek(), c.dow) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(d.GetDayOfYear(), c.doy) << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST(COleDateTime, NegativeDatesOrderAndSubtractOnTheTimeLine) {
    const COleDateTime morning(1899, 12, 29, 6, 0, 0);   // -1.25
    const COleDateTime evening(1899, 12, 29, 18, 0, 0);  // -1.75
    const COleDateTime nextDay(1899, 12, 30, 6, 0, 0);   // 0.25
    EXPECT_GT(morning.m_dt, evening.m_dt);               // raw values run the other way within the day
    EXPECT_TRUE(morning < evening);
    EXPECT_TRUE(evening > morning);
    EXPECT_TRUE(evening < nextDay);
    EXPECT_TRUE(morning <= morning);
    // On the time line the two moments are -1 + 0.25 = -0.75 and -1 + 0.75 = -0.25, half a day
    // apart. Subtracting the raw values, -1.75 less -1.25, would give -0.5.
    EXPECT_NEAR((evening - morning).m_span, 0.5, 1e-12);
    EXPECT_NEAR((nextDay - evening).m_span, 0.5, 1e-12);
    EXPECT_NEAR((morning - nextDay).m_span, -1.0, 1e-12);
    EXPECT_TRUE(COleDateTime(-0.25) == COleDateTime(0.25));  // the same moment

    // Arithmetic crosses the epoch in both directions.
    const COleDateTime a = nextDay - COleDateTimeSpan(0.5);
    EXPECT_EQ(a.GetDay(), 29);
    EXPECT_EQ(a.GetHour(), 18);
    // Worked on the time line: 0.25 - 0.5 = -0.25, which is day -1 plus 0.75 and is stored as
    // -1.75.
    EXPECT_NEAR(a.m_dt, -1.75, 1e-12);
    const COleDateTime b = evening + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_NEAR(b.m_dt, 0.25, 1e-12);
    const COleDateTime c = COleDateTime(1899, 12, 28, 0, 0, 0) + COleDateTimeSpan(0, 6, 0, 0);
    // Adding to a negative date moves the raw value away from zero: -2 plus a quarter of a day is
    // stored as -2.25, not -1.75.
    EXPECT_NEAR(c.m_dt, -2.25, 1e-12);
    EXPECT_EQ(c.GetHour(), 6);
}

TEST(COleDateTime, StatusPropagatesThroughArithmetic) {
    COleDateTime valid(2000, 1, 1, 0, 0, 0);
    COleDateTime invalid(2000, 2, 35, 0, 0, 0);
    COleDateTime null;
    // The status is set by hand because null has to be told apart from both a valid value and an
    // invalid one.
    null.SetStatus(COleDateTime::null);
    COleDateTimeSpan span(1.0);
    COleDateTimeSpan badSpan(1.0);
    badSpan.SetStatus(COleDateTimeSpan::invalid);
    COleDateTimeSpan nullSpan;
    nullSpan.SetStatus(COleDateTimeSpan::null);

    // Invalid outweighs null, and null outweighs valid, whichever operand carries it; the null
    // date plus the invalid span below shows the first part.
    EXPECT_EQ((valid + span).GetStatus(), COleDateTime::valid);
    EXPECT_EQ((invalid + span).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((null + span).GetStatus(), COleDateTime::null);
    EXPECT_EQ((valid + badSpan).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((valid - nullSpan).GetStatus(), COleDateTime::null);
    EXPECT_EQ((null + badSpan).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((valid - invalid).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((null - valid).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((valid - valid).GetStatus(), COleDateTimeSpan::valid);

    // Leaving the range of dates makes the result invalid.
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + span).GetStatus(), COleDateTime::invalid);
    // One day less than 1 January 100 falls below the lowest date, just as one day more than 31
    // December 9999 is above the highest.
    EXPECT_EQ((COleDateTime(100, 1, 1, 0, 0, 0) - span).GetStatus(), COleDateTime::invalid);

    COleDateTime x = valid;
    x += badSpan;
    EXPECT_EQ(x.GetStatus(), COleDateTime::invalid);

    // Equality needs the same status as well as the same value.
    COleDateTime y = valid;
    // Changes just the status; the value stays equal to that of valid, so the status alone must
    // make the two differ.
    y.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(y == valid);
    EXPECT_TRUE(y != valid);
}

struct FormatCase {
    const wchar_t* format;
    const wchar_t* expected;
};

TEST(COleDateTime, FormatCodesInAFixedEnglishForm) {
    const COleDateTime d(2024, 3, 5, 7, 4, 9);  // a Tuesday
    // Single-digit parts make the padding visible, and the # flag takes it away. %j is 31 + 29 + 5
    // = 65, padded to three digits. %w counts from 0 for Sunday, so Tuesday is 2, where
    // GetDayOfWeek would count 3. An unknown code and a lone % at the end come out unchanged.
    const FormatCase cases[] = {
        {L"%d/%m/%Y", L"05/03/2024"},
        {L"%d/%m/%Y %H:%M", L"05/03/2024 07:04"},
        {L"%H:%M", L"07:04"},
        {L"%H:00", L"07:00"},
        {L"%a, %d %b %Y %X", L"Tue, 05 Mar 2024 07:04:09"},
        {L"%A %B", L"Tuesday March"},
        {L"%y %j %w", L"24 065 2"},
        {L"%I %p", L"07 AM"},
        {L"%#d.%#m.%Y %#H", L"5.3.2024 7"},
        {L"%x", L"03/05/24"},
        {L"%c", L"03/05/24 07:04:09"},
        {L"%#x", L"Tuesday, March 5, 2024"},
        {L"100%% %q %", L"100% %q %"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(d.Format(c.format), c.expected) << c.format;

    // On the twelve-hour clock both midnight and noon are written as 12, so the hour needs its own
    // case and not just a remainder of 12.
    EXPECT_EQ(COleDateTime(2024, 3, 5, 0, 30, 0).Format(L"%I:%M %p"), L"12:30 AM");
    EXPECT_EQ(COleDateTime(2024, 3, 5, 12, 30, 0).Format(L"%I:%M %p"), L"12:30 PM");
    // %Y writes the year without padding it to four digits, while %y keeps two digits even when
    // they are 00.
    EXPECT_EQ(COleDateTime(100, 1, 1, 0, 0, 0).Format(L"%Y %y"), L"100 00");
    EXPECT_EQ(COleDateTime(1899, 12, 29, 18, 0, 0).Format(L"%d/%m/%Y %H:%M"), L"29/12/1899 18:00");

    COleDateTime bad(2024, 2, 30, 0, 0, 0);
    EXPECT_EQ(bad.Format(L"%d/%m/%Y"), L"");
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_EQ(null.Format(L"%d/%m/%Y"), L"");
}

// Pins the process's time zone for one test and restores it afterwards.
class ZoneFixture : public ::testing::Test {
private:
    // As a member it is built before the test body runs and destroyed after it, also when an
    // ASSERT ends the body early.
    CPinnedTimeZone m_zone{"Europe/Berlin"};
};

using COleDateTimeLocal = ZoneFixture;

// The casts choose the constructor that takes seconds; a plain double would be read as a number of
// days. The oversized time, 400000000000 seconds, is roughly 12,675 years and so ends up far
// beyond the year 9999.
TEST_F(COleDateTimeLocal, BuildsFromA64BitTimeInLocalTime) {
    // 2024-07-01 10:00:00 UTC is 12:00 summer time in Berlin; 2024-01-15 10:00 UTC is 11:00.
    const COleDateTime summer(static_cast<__time64_t>(1719828000));
    EXPECT_EQ(summer.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(summer.Format(L"%d/%m/%Y %H:%M:%S"), L"01/07/2024 12:00:00");
    const COleDateTime winter(static_cast<__time64_t>(1705312800));
    EXPECT_EQ(winter.Format(L"%d/%m/%Y %H:%M"), L"15/01/2024 11:00");

    __time64_t back = 0;
    ASSERT_TRUE(summer.GetAsTime64(back));
    // The way back must undo the two hours of summer time, so that the original UTC seconds
    // return.
    EXPECT_EQ(back, 1719828000);

    // A time whose year is beyond the range of dates has no date value.
    EXPECT_EQ(COleDateTime(static_cast<__time64_t>(400000000000LL)).GetStatus(), COleDateTime::invalid);
    COleDateTime invalid(2000, 2, 35, 0, 0, 0);
    EXPECT_FALSE(invalid.GetAsTime64(back));
}

TEST(COleDateTime, CurrentTimeIsValid) {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    // There is a lower bound only, so the test does not expire, but it does rely on the machine's
    // clock being set.
    EXPECT_GE(now.GetYear(), 2024);
}

// ---- spans ----

TEST(COleDateTimeSpan, BuildsFromPartsAndSplitsWithTheBias) {
    const COleDateTimeSpan s(1, 2, 3, 4);
    EXPECT_NEAR(s.m_span, 1 + 2 / 24.0 + 3 / 1440.0 + 4 / 86400.0, 1e-12);
    EXPECT_EQ(s.GetDays(), 1);
    EXPECT_EQ(s.GetHours(), 2);
    EXPECT_EQ(s.GetMinutes(), 3);
    EXPECT_EQ(s.GetSeconds(), 4);
    // The total getters count the whole span, 24 + 2 = 26 hours, while GetHours gives only what is
    // left after full days.
    EXPECT_EQ(s.GetTotalHours(), 26);
    EXPECT_EQ(s.GetTotalMinutes(), 26 * 60 + 3);

    struct Case { double span; double hours, minutes, seconds; long partHours, partMinutes; };
    // Half a second is added before cutting down to whole units. 3599.6 s becomes 3600.1 s, hence
    // one hour and no minutes, while 3599.4 s becomes 3599.9 s and stays at 59 minutes. For a
    // negative span the half second is subtracted, which makes the results mirror the positive
    // ones.
    const Case cases[] = {
        {(59 * 60 + 59.6) * kSecond, 1, 60, 3600, 1, 0},       // 59:59.6 counts as a full hour
        {(59 * 60 + 59.4) * kSecond, 0, 59, 3599, 0, 59},
        {1.5 / 24, 1, 90, 5400, 1, 30},
        {25.0 / 24, 25, 1500, 90000, 1, 0},
        {-(1.5 / 24), -1, -90, -5400, -1, -30},
        {-(59 * 60 + 59.6) * kSecond, -1, -60, -3600, -1, 0},  // the bias takes the sign of the value
        {0.0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const COleDateTimeSpan x(c.span);
        EXPECT_EQ(x.GetTotalHours(), c.hours) << c.span;
        EXPECT_EQ(x.GetTotalMinutes(), c.minutes) << c.span;
        EXPECT_EQ(x.GetTotalSeconds(), c.seconds) << c.span;
        EXPECT_EQ(x.GetHours(), c.partHours) << c.span;
        EXPECT_EQ(x.GetMinutes(), c.partMinutes) << c.span;
    }
}

TEST(COleDateTimeSpan, RangeAndStatus) {
    EXPECT_EQ(COleDateTimeSpan(3615897.0).GetStatus(), COleDateTimeSpan::valid);
    EXPECT_EQ(COleDateTimeSpan(-3615897.0).GetStatus(), COleDateTimeSpan::valid);
    // The limit itself is still valid, and half a day more is not, so the check must use the
    // fraction and not just whole days.
    EXPECT_EQ(COleDateTimeSpan(3615897.5).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(COleDateTimeSpan(-3615898.0).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(COleDateTimeSpan(std::nan("")).GetStatus(), COleDateTimeSpan::invalid);
    // The integer division gives 4166666 days, which is beyond the limit of 3615897.
    EXPECT_EQ(COleDateTimeSpan(100000000L / 24, 0, 0, 0).GetStatus(), COleDateTimeSpan::invalid);
    // A huge invalid value never overflows the whole units.
    EXPECT_EQ(COleDateTimeSpan(1e300).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_GT(COleDateTimeSpan(1e300).GetTotalSeconds(), 0);

    COleDateTimeSpan valid(1.0);
    COleDateTimeSpan bad(1.0);
    bad.SetStatus(COleDateTimeSpan::invalid);
    COleDateTimeSpan null;
    null.SetStatus(COleDateTimeSpan::null);

    EXPECT_EQ((valid + valid).GetStatus(), COleDateTimeSpan::valid);
    EXPECT_EQ((valid + bad).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((null - valid).GetStatus(), COleDateTimeSpan::null);
    // Invalid outweighs null here too, as it does for dates.
    EXPECT_EQ((null + bad).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((-null).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((bad * 2.0).GetStatus(), COleDateTimeSpan::invalid);
    // Floating-point division by zero gives infinity, which lies outside the range and so ends as
    // an invalid span.
    EXPECT_EQ((valid / 0.0).GetStatus(), COleDateTimeSpan::invalid);
    // Both operands are valid, but their sum of 6000000 days is not, so the range has to be
    // checked on results as well.
    EXPECT_EQ((COleDateTimeSpan(3000000.0) + COleDateTimeSpan(3000000.0)).GetStatus(), COleDateTimeSpan::invalid);

    EXPECT_NEAR((valid * 1.5).m_span, 1.5, 1e-12);
    EXPECT_NEAR((valid / 4.0).m_span, 0.25, 1e-12);
    EXPECT_NEAR((-valid).m_span, -1.0, 1e-12);
    COleDateTimeSpan sum(0.5);
    sum += valid;
    sum -= COleDateTimeSpan(0.25);
    // 0.5 + 1.0 - 0.25 = 1.25; the cast reads the span through its conversion to double.
    EXPECT_NEAR(static_cast<double>(sum), 1.25, 1e-12);

    EXPECT_TRUE(COleDateTimeSpan(0.5) < COleDateTimeSpan(1.0));
    EXPECT_TRUE(COleDateTimeSpan(1.0) >= COleDateTimeSpan(1.0));
    EXPECT_TRUE(COleDateTimeSpan(1.0) == COleDateTimeSpan(1.0));
    // Both spans hold 1.0, so only the status makes them unequal.
    EXPECT_FALSE(bad == valid);
}

TEST(COleDateTimeSpan, Format) {
    // Days are written without padding and the other parts with two digits. %x is a date code that
    // means nothing for a span, so it is left as it stands.
    const FormatCase cases[] = {
        {L"%D:%H:%M", L"1:02:03"},
        {L"%H:%M:%S", L"02:03:04"},
        {L"%D days %%", L"1 days %"},
        {L"%x", L"%x"},
    };
    const COleDateTimeSpan s(1, 2, 3, 4);
    for (const auto& c : cases) EXPECT_EQ(s.Format(c.format), c.expected) << c.format;
    EXPECT_EQ(COleDateTimeSpan(30, 0, 59, 59).Format(L"%D:%H:%M"), L"30:00:59");
    // Format rounds in the same way as the getters: 59 minutes and 59.6 seconds is shown as a full
    // hour and never as 0:00:60.
    EXPECT_EQ(COleDateTimeSpan((59 * 60 + 59.6) * kSecond).Format(L"%D:%H:%M"), L"0:01:00");
    // The sign is written once, in front of the days. The hours are shown as 12, although the part
    // itself is negative for a negative span.
    EXPECT_EQ(COleDateTimeSpan(-1.5).Format(L"%D:%H:%M"), L"-1:12:00");
    COleDateTimeSpan null;
    null.SetStatus(COleDateTimeSpan::null);
    EXPECT_EQ(null.Format(L"%D"), L"");
}

}  // namespace
