/*
 * Builds dates, clock times and durations character by character in one member buffer, which each
 * text function empties first, so an earlier view of it is overwritten. Dates and local clocks go
 * through tables of 64 places: a key's hash picks the place, and a different key that lands there
 * replaces what it held. Number and TwoDigits do the digit work for all these texts.
 */
#include "model/file_value_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>

#include "model/time_values.h"
#include "platform/core/ole_date_time.h"

namespace {

// The place of a key in a memo (of 64 places).
std::size_t MemoSlot(std::uint64_t key) { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 58); }

}  // namespace

void CFileValueText::Number(long long value) {
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    wchar_t digits[24];
    int n = 0;
    // Digits come out last first: 305 is stored as 5, 0, 3 and put in reverse below. Testing at
    // the end lets 0 give one digit.
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) Put(L'-');
    while (n > 0) Put(digits[--n]);
}

void CFileValueText::TwoDigits(long long value) {
    // The sign fills a place of its own: 7 becomes 07, while -7 has two characters already.
    if (value >= 0 && value < 10) Put(L'0');
    Number(value);
}

std::wstring_view CFileValueText::FileDate(const COleDateTime& date) {
    Clear();
    int year = 0, month = 0, day = 0;
    if (date.GetStatus() != COleDateTime::valid) return View();
    DateMemo& memo = m_dates[MemoSlot(std::bit_cast<std::uint64_t>(date.m_dt))];
    // The full key is compared because different dates can share a place.
    if (memo.known && std::bit_cast<std::uint64_t>(memo.date) == std::bit_cast<std::uint64_t>(date.m_dt))
        return std::wstring_view(memo.text, memo.length);
    if (!date.GetDateParts(year, month, day)) return View();
    TwoDigits(day);
    Put(L'/');
    TwoDigits(month);
    Put(L'/');
    Number(year);
    // A text such as 05/03/2024 takes 10 characters; one longer than the memo's 16 is still
    // returned, but not remembered.
    if (m_length <= std::size(memo.text)) {
        memo.known = true;
        memo.date = date.m_dt;
        memo.length = m_length;
        std::copy_n(m_buffer, m_length, memo.text);
    }
    return View();
}

std::wstring_view CFileValueText::ClockTime(const COleDateTime& date) {
    Clear();
    if (date.GetStatus() != COleDateTime::valid) return View();
    int hour = 0, minute = 0;
    if (!date.GetTimeParts(hour, minute)) {
        m_fallback = date.Format(L"%H:%M");
        return m_fallback.str();
    }
    return ClockTime(hour, minute);
}

std::wstring_view CFileValueText::ClockTime(int hour, int minute) {
    Clear();
    TwoDigits(hour);
    Put(L':');
    TwoDigits(minute);
    return View();
}

std::wstring_view CFileValueText::HoursMinutes(const COleDateTimeSpan& span) {
    Clear();
    Number(WholeHours(span.m_span));
    Put(L':');
    // A null span ends at the colon, with no minutes after it.
    if (span.GetStatus() != COleDateTimeSpan::null) TwoDigits(static_cast<long>(WholeMinutes(span.m_span) % 60));
    return View();
}

std::wstring_view CFileValueText::PaddedHoursMinutes(const COleDateTimeSpan& span) {
    Clear();
    TwoDigits(WholeHours(span.m_span));
    Put(L':');
    TwoDigits(WholeMinutes(span.m_span) % 60);
    return View();
}

CLocalClock CFileValueText::LocalClock(__time64_t t) {
    ClockMemo& memo = m_clocks[MemoSlot(static_cast<std::uint64_t>(t))];
    if (!memo.known || memo.time != t) memo = ClockMemo{true, t, GetLocalClock(t)};
    return memo.clock;
}

CLocalClock GetLocalClock(__time64_t t) {
    if (t == 0) return {0, 0};
    struct tm parts {};
    if (_localtime64_s(&parts, &t) != 0) return {-1, -1};
    return {parts.tm_hour, parts.tm_min};
}
