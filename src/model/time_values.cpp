#include "model/time_values.h"

#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>

#include "model/schedule_data.h"
#include "model/time_clash.h"
#include "platform/core/names_as_read.h"

namespace {

// Local year, month and day; all 0 when the time has no local form.
void LocalDay(__time64_t t, int& year, int& month, int& day) {
    struct tm parts {};
    if (_localtime64_s(&parts, &t) != 0) {
        year = month = day = 0;
        return;
    }
    year = parts.tm_year + 1900;
    month = parts.tm_mon + 1;
    day = parts.tm_mday;
}

COleDateTime MidnightOf(const COleDateTime& t) {
    return COleDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), 0, 0, 0);
}

}  // namespace

bool DayNumber(const COleDateTime& t, std::int64_t& day) {
    if (t.GetStatus() != COleDateTime::valid) return false;
    const double linear = COleDateTime::ToLinear(t.m_dt);
    if (!(linear > -500000.0 && linear < 2500000.0)) return false;  // years 531 to 8744
    const std::int64_t seconds = static_cast<std::int64_t>(std::floor(linear * 86400.0 + 0.5));
    day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    return true;
}

std::int32_t WholeHours(double days) { return CutWithBias(days, 24.0); }
std::int32_t WholeSeconds(double days) { return CutWithBias(days, 86400.0); }

int CompareTime64Approx(__time64_t a, __time64_t b) {
    const __time64_t difference = a > b ? a - b : b - a;
    if (difference / 60 < 3) return 0;
    return a > b ? 1 : -1;
}

int CompareDates(const COleDateTime& a, const COleDateTime& b) {
    if (a.GetStatus() != COleDateTime::valid || b.GetStatus() != COleDateTime::valid) return -1;
    // Midnights a whole number of days apart compare as their day counts do.
    std::int64_t dayA = 0, dayB = 0;
    if (DayNumber(a, dayA) && DayNumber(b, dayB)) return dayA == dayB ? 0 : (dayA > dayB ? 1 : -1);
    return CompareTimesApprox(MidnightOf(a), MidnightOf(b));
}

bool IsSameDay(const COleDateTime& a, const COleDateTime& b) {
    // Two values of these years more than a day and a second apart are days apart, however
    // they round: most pairs a plan compares are told apart without counting their days.
    const auto counted = [](const COleDateTime& t) {
        return t.GetStatus() == COleDateTime::valid && t.m_dt > 0.0 && t.m_dt < 2500000.0;
    };
    if (counted(a) && counted(b) && std::abs(a.m_dt - b.m_dt) > 1.0 + 2.0 / 86400.0) return false;
    std::int64_t dayA = 0, dayB = 0;
    if (DayNumber(a, dayA) && DayNumber(b, dayB)) return dayA == dayB;

    int ya, ma, da, yb, mb, db;
    a.GetDateParts(ya, ma, da);
    b.GetDateParts(yb, mb, db);
    return ya == yb && ma == mb && da == db;
}

bool IsSameDay64(__time64_t a, __time64_t b) {
    int ya, ma, da, yb, mb, db;
    LocalDay(a, ya, ma, da);
    LocalDay(b, yb, mb, db);
    return ya == yb && ma == mb && da == db;
}

namespace {

// IntersectIntervals of four valid times, by their linear dates: the same steps without the
// temporaries, since the rules ask it of every pair of lessons that share time.
double SharedDays(const COleDateTime& s1, const COleDateTime& e1, const COleDateTime& s2, const COleDateTime& e2) {
    const double a1 = COleDateTime::ToLinear(s1.m_dt), b1 = COleDateTime::ToLinear(e1.m_dt);
    const double a2 = COleDateTime::ToLinear(s2.m_dt), b2 = COleDateTime::ToLinear(e2.m_dt);
    const double len1 = b1 - a1, len2 = b2 - a2;
    if (CompareLinearApprox(a1, a2) == 0 || CompareLinearApprox(b1, b2) == 0) return len1 > len2 ? len2 : len1;
    const int startOrder = CompareLinearApprox(a2, a1);
    const int endOrder = CompareLinearApprox(b2, b1);
    if (startOrder == 1 && endOrder == -1) return len2;   // second inside first
    if (startOrder == -1 && endOrder == 1) return len1;   // first inside second
    if (CompareLinearApprox(b2, a1) == 1 && startOrder == -1) return b2 - a1;
    if (CompareLinearApprox(a2, b1) == -1 && endOrder == 1) return b1 - a2;
    return 0.0;
}

bool AllValid(const COleDateTime& a, const COleDateTime& b, const COleDateTime& c, const COleDateTime& d) {
    return a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid &&
           c.GetStatus() == COleDateTime::valid && d.GetStatus() == COleDateTime::valid;
}

}  // namespace

COleDateTimeSpan IntersectIntervals(const COleDateTime& s1, const COleDateTime& e1, const COleDateTime& s2,
                                    const COleDateTime& e2) {
    // With a time that is not valid no tolerant comparison holds, so nothing is shared.
    return COleDateTimeSpan(AllValid(s1, e1, s2, e2) ? SharedDays(s1, e1, s2, e2) : 0.0);
}

bool IntervalsOverlap(const COleDateTime& s1, const COleDateTime& e1, const COleDateTime& s2,
                      const COleDateTime& e2) {
    if (IntervalsLieApart(s1, e1, s2, e2)) return false;  // most pairs: no tolerant comparison needed
    return AllValid(s1, e1, s2, e2) && WholeMinutes(SharedDays(s1, e1, s2, e2)) > 5;
}

bool IsSpanLonger(const COleDateTimeSpan& a, const COleDateTimeSpan& b) {
    // Compared in 64 bits so that negative spans answer as their values say.
    const std::int64_t ma = WholeMinutes(a.m_span);
    const std::int64_t mb = WholeMinutes(b.m_span);
    return ma > mb + 5;
}

CString FormatHoursMinutes(const COleDateTimeSpan& span) {
    const int hours = WholeHours(span.m_span);
    CString minutes;
    if (span.GetStatus() != COleDateTimeSpan::null) minutes.Format(L"%02ld", static_cast<long>(WholeMinutes(span.m_span) % 60));
    CString text;
    text.Format(L"%3d:%s", hours, minutes);
    text.TrimLeft();
    return text;
}

int ClassifyRecentTime(__time64_t t) { return ClassifyRecentTime(t, _time64(nullptr)); }

int ClassifyRecentTime(__time64_t t, __time64_t now) {
    if (IsSameDay64(t, now)) return 1;
    struct tm today {};
    if (_localtime64_s(&today, &now) != 0) return 4;
    const __time64_t weekStart = now - static_cast<__time64_t>(today.tm_wday + 1) * 86400;
    if (CompareTime64Approx(t, weekStart) != -1) return 2;
    struct tm monthStart = today;
    monthStart.tm_mday = 1;
    monthStart.tm_hour = monthStart.tm_min = monthStart.tm_sec = 0;
    monthStart.tm_isdst = -1;
    const __time64_t firstOfMonth = _mktime64(&monthStart);
    if (firstOfMonth != -1 && CompareTime64Approx(t, firstOfMonth) != -1) return 3;
    return 4;
}

void AppendHourStepsThrough(std::vector<__time64_t>& list, __time64_t start, __time64_t end) {
    for (__time64_t t = start; CompareTime64Approx(end + 3600, t) == 1; t += 3600) AddTimeIfApart(list, t);
}

void AppendHourStepsBefore(std::vector<__time64_t>& list, __time64_t start, __time64_t end) {
    for (__time64_t t = start; CompareTime64Approx(end, t) == 1; t += 3600) AddTimeIfApart(list, t);
}

void AddTimeIfApart(std::vector<__time64_t>& list, __time64_t t) {
    for (__time64_t element : list) {
        const __time64_t difference = element > t ? element - t : t - element;
        if (difference < 300) return;
    }
    list.push_back(t);
}

__time64_t FindNextTimeAfter(const std::vector<__time64_t>& list, __time64_t t) {
    for (__time64_t element : list)
        if (element > t) return element;
    return t;
}

bool IsPlanDayHoliday(const CScheduleData& data, int n) { return data.Settings().IsHoliday(data.GetDayDate(n)); }

int GetFirstWeekDayIndex(const COleDateTime& date) {
    if (date.GetYear() == 2000 && date.GetMonth() == 1) {
        if (date.GetDay() == 2) return 1;
        if (date.GetDay() == 3) return 2;
    }
    return 0;
}

namespace {

// The times of day made on a thread, for the zone that TZ names (none included).
struct CKnownTimesOfDay {
    bool zoneSet = false;
    std::string zone;
    std::array<__time64_t, 24 * 60> times{};
    std::bitset<24 * 60> made;
    int holds = 0;             // CTimeOfDayZoneHold objects alive on the thread
    bool zoneChecked = false;  // the setting was looked up under the current holds
};
thread_local CKnownTimesOfDay t_knownTimes;

}  // namespace

CTimeOfDayZoneHold::CTimeOfDayZoneHold() {
    if (t_knownTimes.holds++ == 0) t_knownTimes.zoneChecked = false;
}

CTimeOfDayZoneHold::~CTimeOfDayZoneHold() { --t_knownTimes.holds; }

__time64_t MakeTimeOfDay(int hour, int minute) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return -1;
    // The C library's conversion checks the zone's file on every call when no TZ is set, which
    // is slow, and the boards ask for these times of day thousands of times per rebuild: each
    // thread keeps the answers for the zone that TZ names (none included) until it changes.
    CKnownTimesOfDay& known = t_knownTimes;
    if (known.holds == 0 || !known.zoneChecked) {
        const char* zone = std::getenv("TZ");
        if ((zone != nullptr) != known.zoneSet || (zone && known.zone != zone)) {
            known.zoneSet = zone != nullptr;
            known.zone = zone ? zone : "";
            known.made.reset();
        }
        known.zoneChecked = known.holds > 0;
    }
    const std::size_t slot = static_cast<std::size_t>(hour * 60 + minute);
    if (known.made[slot]) return known.times[slot];
    struct tm parts {};
    parts.tm_year = 100;
    parts.tm_mon = 0;
    parts.tm_mday = 1;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = 0;
    parts.tm_isdst = -1;
    known.times[slot] = _mktime64(&parts);
    known.made[slot] = true;
    return known.times[slot];
}

__time64_t TimeOfDayOrThrow(int hour, int minute) {
    const __time64_t t = MakeTimeOfDay(hour, minute);
    if (t == -1) throw std::invalid_argument("time of day cannot be made");
    return t;
}

int GetLocalHour(__time64_t t) {
    if (t == 0) return 0;
    struct tm parts {};
    return _localtime64_s(&parts, &t) == 0 ? parts.tm_hour : -1;
}

int GetLocalMinute(__time64_t t) {
    if (t == 0) return 0;
    struct tm parts {};
    return _localtime64_s(&parts, &t) == 0 ? parts.tm_min : -1;
}

long long GetLocalSecondsOfDay(__time64_t t) {
    if (t == 0) return 0;
    struct tm parts {};
    if (_localtime64_s(&parts, &t) != 0) return -1;
    return parts.tm_hour * 3600LL + parts.tm_min * 60LL + parts.tm_sec;
}

COleDateTime GetUnplacedDate() { return COleDateTime(1970, 1, 1, 0, 0, 0); }

bool IsUnplacedDate(const COleDateTime& date) {
    // Every day of 1970 lies within these raw values (days since 30 December 1899, 1970 being days
    // 25569 to 25933): anything outside is another year without splitting it into its parts, as
    // the plan's own dates are.
    if (date.m_dt < 25568.0 || date.m_dt > 25935.0) return false;
    return date.GetYear() == 1970;
}

bool LessTime64(__time64_t a, __time64_t b) { return a < b; }
bool LessInt(int a, int b) { return a < b; }
bool GreaterInt(int a, int b) { return a > b; }

bool LessEntityByTypeName::operator()(int a, int b) const {
    const auto ea = m_data.FindEntity(a);
    const auto eb = m_data.FindEntity(b);
    const bool hasA = ea != m_data.m_arrEntities.end();
    const bool hasB = eb != m_data.m_arrEntities.end();
    if (!hasA || !hasB) return hasA != hasB ? hasA : a < b;
    if (ea->m_nType != eb->m_nType) return ea->m_nType < eb->m_nType;
    const int byName = CompareNamesAsRead(ea->m_strName.str(), eb->m_strName.str());
    if (byName != 0) return byName < 0;
    return a < b;
}

bool LessEntityByName::operator()(int a, int b) const {
    const auto ea = m_data.FindEntity(a);
    const auto eb = m_data.FindEntity(b);
    const bool hasA = ea != m_data.m_arrEntities.end();
    const bool hasB = eb != m_data.m_arrEntities.end();
    if (!hasA || !hasB) return hasA != hasB ? hasA : a < b;
    const int byName = CompareNamesAsReadNoCase(ea->m_strName.str(), eb->m_strName.str());
    if (byName != 0) return byName < 0;
    return a < b;
}
