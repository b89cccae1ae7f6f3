/*
 * Converts between calendar parts and day-number doubles, and does arithmetic, comparison and
 * formatting on such dates and on spans. MakeDate builds a value from checked parts. SplitSeconds
 * goes the other way: it rounds to a whole second, and Split adds the calendar while
 * SplitTimeOfDay stops at the time of day. The getters, Format and GetAsTime64 read a value
 * through these helpers, so they agree on the rounding. Operators combine the operands' statuses
 * first and compute only when the result is valid, on the linear form, where time runs evenly
 * across zero.
 */
#include "platform/core/ole_date_time.h"

#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

// Days from 1 January of year 0 (proleptic Gregorian) in a form that works for any year:
// count from 1 March so that the leap day closes the year.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the year before.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted by 399 to round down: year -1
    // gives era -1, and yoe stays within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;                             // 0..399
    // With March as month 0, (153 * month + 2) / 5 gives the days before that month: 0, 31, 61, 92
    // and so on.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // 0..365
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;     // 0..146096
    return era * 146097 + doe;
}

// The inverse of DaysFromCivil, undoing its steps in reverse order: era, year of era, day of year,
// month.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365. Day 1460 is the 29 February that closes
    // year 3: 1460 - 1 = 1459, and 1459 / 365 = 3, where 1460 / 365 would already give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// A constant of the compiler, so that dates built by other files' static objects see it set.
constexpr std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1..12, as it indexes the table; MakeDate tests it before calling.
int DaysInMonth(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Raw values whose day lies within 1 January 100 .. 31 December 9999.
bool IsInRange(DATE dt) { return dt > -657435.0 && dt < 2958466.0; }

// Leaves out untouched when it returns false.
bool MakeDate(int y, int mo, int d, int h, int mi, int s, DATE& out) {
    if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 ||
        mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    const double days = static_cast<double>(DaysFromCivil(y, mo, d) - kEpochDays);
    const double time = (h * 3600 + mi * 60 + s) / 86400.0;
    // Before the epoch the time is subtracted, to give the fraction the sign of the value: 29
    // December 1899 06:00 is day -1 and time 0.25, stored as -1.25.
    out = days >= 0 ? days + time : days - time;
    return true;
}

// Weekday and day of year count from 1 here, while struct tm counts both from 0; ToTm converts.
struct Parts {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

// A value rounded to the nearest second, as whole days from 30 December 1899 and seconds since
// midnight; false out of range.
bool SplitSeconds(DATE dt, std::int64_t& day, std::int64_t& sec) {
    if (!IsInRange(dt)) return false;
    const double linear = COleDateTime::ToLinear(dt);
    // floor rounds negative values the same way along the line as positive ones, where a cast
    // alone would cut toward zero.
    const std::int64_t total = static_cast<std::int64_t>(std::floor(linear * 86400.0 + 0.5));
    day = total / 86400;
    sec = total % 86400;
    // The remainder takes the sign of total. For -1.25 the linear value is -0.75 and total -64800:
    // day 0 and sec -64800 become day -1 and sec 21600, which is 06:00.
    if (sec < 0) {
        sec += 86400;
        --day;
    }
    return true;
}

// Splits a value into calendar parts after rounding it to the nearest second.
bool Split(DATE dt, Parts& p) {
    std::int64_t day = 0, sec = 0;
    if (!SplitSeconds(dt, day, sec)) return false;
    CivilFromDays(day + kEpochDays, p.year, p.month, p.day);
    // Rounding can carry the last half second of 9999 into year 10000, after IsInRange has
    // accepted the raw value.
    if (p.year < 100 || p.year > 9999) return false;
    p.hour = static_cast<int>(sec / 3600);
    p.minute = static_cast<int>(sec / 60 % 60);
    p.second = static_cast<int>(sec % 60);
    // 30 December 1899 was a Saturday.
    p.dayOfWeek = static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
    p.dayOfYear = static_cast<int>(day + kEpochDays - DaysFromCivil(p.year, 1, 1)) + 1;
    return true;
}

// The seconds since midnight that Split gives, without the calendar: false where Split fails.
// The rules ask the time of day of every lesson.
bool SplitTimeOfDay(DATE dt, int& seconds) {
    std::int64_t day = 0, sec = 0;
    if (!SplitSeconds(dt, day, sec)) return false;
    // The years Split accepts, 100 to 9999, as days.
    constexpr std::int64_t first = DaysFromCivil(100, 1, 1), last = DaysFromCivil(9999, 12, 31);
    // Same limits as the year test in Split, so the time getters fail for the same values as the
    // date getters.
    if (day + kEpochDays < first || day + kEpochDays > last) return false;
    seconds = static_cast<int>(sec);
    return true;
}

// At 10:30:00 seconds is 37800: divisor 3600 and modulus 24 give 10, divisor 60 and modulus 60
// give 30.
int TimePart(const COleDateTime& d, int divisor, int modulus) {
    int seconds = 0;
    if (d.m_status != COleDateTime::valid || !SplitTimeOfDay(d.m_dt, seconds)) return -1;
    return seconds / divisor % modulus;
}

// The calendar parts as the C library's broken-down time, daylight saving left to it.
struct tm ToTm(const Parts& p) {
    struct tm t = {};
    t.tm_year = p.year - 1900;
    t.tm_mon = p.month - 1;
    t.tm_mday = p.day;
    t.tm_hour = p.hour;
    t.tm_min = p.minute;
    t.tm_sec = p.second;
    t.tm_wday = p.dayOfWeek - 1;
    t.tm_yday = p.dayOfYear - 1;
    t.tm_isdst = -1;
    return t;
}

// Each call does a full Split, so a caller that needs year, month and day together does less work
// with GetDateParts.
int SplitPart(const COleDateTime& d, int Parts::*field) {
    Parts p;
    if (d.m_status != COleDateTime::valid || !Split(d.m_dt, p)) return -1;
    return p.*field;
}

// The status of a result from its two operands: invalid wins, then null.
template <typename Status>
Status Combine(Status a, Status b, Status valid, Status invalid, Status null) {
    if (a == invalid || b == invalid) return invalid;
    if (a == null || b == null) return null;
    // Catches a status outside the three named ones, such as COleDateTime::error.
    if (a != valid || b != valid) return invalid;
    return valid;
}

// Brings a span's status into the date's enum, since Combine takes both operands in one type.
COleDateTime::DateTimeStatus AsDateStatus(COleDateTimeSpan::DateTimeSpanStatus s) {
    switch (s) {
    case COleDateTimeSpan::valid: return COleDateTime::valid;
    case COleDateTimeSpan::null: return COleDateTime::null;
    default: return COleDateTime::invalid;
    }
}

}  // namespace

// ---- COleDateTimeSpan -------------------------------------------------------------------

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int mins, int secs) { SetDateTimeSpan(days, hours, mins, secs); }

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int mins, int secs) {
    m_span = static_cast<double>(days) + hours / 24.0 + mins / 1440.0 + secs / 86400.0;
    // Set before the check because CheckRange only ever turns a status invalid; an earlier invalid
    // status would otherwise stay. The parts have no limits of their own: 0 days and 36 hours make
    // 1.5 days.
    m_status = valid;
    CheckRange();
}

namespace {

// (value ± half a second) × factor, truncated toward zero; the value is clamped to a little
// beyond the span range first, so that a stray value never overflows a conversion.
double WholeUnits(double span, double factor) {
    // NaN would pass both clamps below, and the callers convert the result to an integer.
    if (std::isnan(span)) return 0.0;
    const double limit = COleDateTimeSpan::kMaxDays + 1.0;
    if (span > limit) span = limit;
    if (span < -limit) span = -limit;
    // A span of 59.6 seconds becomes 60.1 and so counts as one whole minute.
    const double biased = span >= 0 ? span + kHalfSecondDays : span - kHalfSecondDays;
    return std::trunc(biased * factor);
}

}  // namespace

double COleDateTimeSpan::GetTotalDays() const { return WholeUnits(m_span, 1.0); }
double COleDateTimeSpan::GetTotalHours() const { return WholeUnits(m_span, 24.0); }
double COleDateTimeSpan::GetTotalMinutes() const { return WholeUnits(m_span, 1440.0); }
double COleDateTimeSpan::GetTotalSeconds() const { return WholeUnits(m_span, 86400.0); }

// The four parts are all cut from the same rounded total, so they fit together. A total of -90061
// seconds gives -1 day, -1 hour, -1 minute and -1 second.
long COleDateTimeSpan::GetDays() const { return static_cast<long>(static_cast<std::int64_t>(GetTotalSeconds()) / 86400); }
long COleDateTimeSpan::GetHours() const { return static_cast<long>(static_cast<std::int64_t>(GetTotalSeconds()) % 86400 / 3600); }
long COleDateTimeSpan::GetMinutes() const { return static_cast<long>(static_cast<std::int64_t>(GetTotalSeconds()) % 3600 / 60); }
long COleDateTimeSpan::GetSeconds() const { return static_cast<long>(static_cast<std::int64_t>(GetTotalSeconds()) % 60); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const {
    COleDateTimeSpan r;
    r.m_status = Combine(m_status, o.m_status, valid, invalid, null);
    if (r.m_status == valid) {
        r.m_span = m_span + o.m_span;
        r.CheckRange();
    }
    return r;
}

// Negation keeps the status, so the rules for invalid and null operands come from operator+.
COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const { return *this + (-o); }

COleDateTimeSpan COleDateTimeSpan::operator-() const {
    COleDateTimeSpan r;
    r.m_status = m_status;
    // Needs no range check, as the limits are the same on both sides of zero.
    r.m_span = m_status == valid ? -m_span : 0.0;
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator*(double factor) const {
    COleDateTimeSpan r;
    r.m_status = m_status;
    if (m_status == valid) {
        r.m_span = m_span * factor;
        // CheckRange negates an in-range test, so a NaN product also ends up invalid.
        r.CheckRange();
    }
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator/(double divisor) const {
    COleDateTimeSpan r;
    r.m_status = m_status;
    if (m_status == valid) {
        // Handled before dividing, so that m_span stays 0.0 instead of becoming infinite or NaN.
        if (divisor == 0.0) {
            r.m_status = invalid;
        } else {
            r.m_span = m_span / divisor;
            r.CheckRange();
        }
    }
    return r;
}

CString COleDateTimeSpan::Format(const wchar_t* format) const {
    CString out;
    if (m_status != valid || !format) return out;
    const std::int64_t total = static_cast<std::int64_t>(GetTotalSeconds());
    const std::int64_t magnitude = total < 0 ? -total : total;
    for (const wchar_t* p = format; *p; ++p) {
        // A percent sign at the very end is copied as text, which also keeps the ++p below from
        // stepping onto the terminator and the loop from running past it.
        if (*p != L'%' || p[1] == L'\0') {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case L'D': out.AppendFormat(L"%lld", static_cast<long long>(total / 86400)); break;
        case L'H': out.AppendFormat(L"%02d", static_cast<int>(magnitude % 86400 / 3600)); break;
        case L'M': out.AppendFormat(L"%02d", static_cast<int>(magnitude % 3600 / 60)); break;
        case L'S': out.AppendFormat(L"%02d", static_cast<int>(magnitude % 60)); break;
        case L'%': out += L'%'; break;
        default:
            out += L'%';
            out += *p;
            break;
        }
    }
    return out;
}

// ---- COleDateTime -----------------------------------------------------------------------

COleDateTime::COleDateTime(int year, int month, int day, int hour, int min, int sec) {
    SetDateTime(year, month, day, hour, min, sec);
}

COleDateTime::COleDateTime(__time64_t time) {
    struct tm t;
    if (_localtime64_s(&t, &time) != 0) {
        m_status = invalid;
        return;
    }
    // struct tm counts years from 1900 and months from 0.
    SetDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(_time64(nullptr)); }

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int min, int sec) {
    DATE value;
    if (!MakeDate(year, month, day, hour, min, sec, value)) {
        // A failed call also drops the earlier value, so the object never pairs an old date with
        // the invalid status.
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    m_dt = value;
    m_status = valid;
    return 0;
}

// That date is day 0, so the value is the bare fraction: 06:00 gives 0.25.
int COleDateTime::SetTime(int hour, int min, int sec) { return SetDateTime(1899, 12, 30, hour, min, sec); }

int COleDateTime::GetYear() const { return SplitPart(*this, &Parts::year); }
int COleDateTime::GetMonth() const { return SplitPart(*this, &Parts::month); }
int COleDateTime::GetDay() const { return SplitPart(*this, &Parts::day); }
int COleDateTime::GetHour() const { return TimePart(*this, 3600, 24); }
int COleDateTime::GetMinute() const { return TimePart(*this, 60, 60); }
int COleDateTime::GetSecond() const { return TimePart(*this, 1, 60); }
int COleDateTime::GetDayOfWeek() const { return SplitPart(*this, &Parts::dayOfWeek); }
int COleDateTime::GetDayOfYear() const { return SplitPart(*this, &Parts::dayOfYear); }

bool COleDateTime::GetDateParts(int& year, int& month, int& day) const {
    Parts p;
    if (m_status != valid || !Split(m_dt, p)) {
        year = month = day = -1;
        return false;
    }
    year = p.year;
    month = p.month;
    day = p.day;
    return true;
}

bool COleDateTime::GetTimeParts(int& hour, int& minute) const {
    int seconds = 0;
    if (m_status != valid || !SplitTimeOfDay(m_dt, seconds)) {
        hour = minute = -1;
        return false;
    }
    hour = seconds / 3600;
    minute = seconds / 60 % 60;
    return true;
}

bool COleDateTime::GetAsTime64(__time64_t& time) const {
    Parts p;
    if (m_status != valid || !Split(m_dt, p)) return false;
    struct tm t = ToTm(p);
    const __time64_t made = _mktime64(&t);
    // _mktime64 reports failure as -1; time then keeps its earlier value.
    if (made == -1) return false;
    time = made;
    return true;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    COleDateTime r;
    r.m_status = Combine(m_status, AsDateStatus(span.m_status), valid, invalid, null);
    if (r.m_status == valid) {
        // Adding 0.5 to -1.25 (29 December 06:00) goes through -0.75 + 0.5 = -0.25 and comes back
        // as -1.75, 29 December 18:00. Adding to the raw value would give -0.75, which is 18:00 a
        // day later.
        r.m_dt = FromLinear(ToLinear(m_dt) + span.m_span);
        if (!IsInRange(r.m_dt)) {
            r.m_dt = 0.0;
            r.m_status = invalid;
        }
    }
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    const DateTimeStatus s = Combine(m_status, other.m_status, valid, invalid, null);
    if (s != valid) {
        COleDateTimeSpan r;
        r.m_status = s == null ? COleDateTimeSpan::null : COleDateTimeSpan::invalid;
        return r;
    }
    // The constructor applies the span range check to the difference.
    return COleDateTimeSpan(ToLinear(m_dt) - ToLinear(other.m_dt));
}

bool COleDateTime::operator==(const COleDateTime& o) const {
    // The linear form makes -0.25 and 0.25 equal, as both mean 06:00 on day 0. The doubles are
    // compared exactly, without rounding to seconds.
    return m_status == o.m_status && ToLinear(m_dt) == ToLinear(o.m_dt);
}

// Raw values would order times within a negative day backwards: -1.75 is later than -1.25, and
// their linear values -0.25 and -0.75 show it.
bool COleDateTime::operator<(const COleDateTime& o) const { return ToLinear(m_dt) < ToLinear(o.m_dt); }

CString COleDateTime::Format(const wchar_t* format) const {
    Parts p;
    if (m_status != valid || !format || !Split(m_dt, p)) return CString();
    // The parts are already rounded, so a time of 10:59:59.6 prints as 11:00:00, matching the
    // getters.
    return FormatTm(format, ToTm(p));
}
