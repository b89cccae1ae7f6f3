#pragma once
// CFileValueText: the short value texts of the document file, made in a buffer of its own
// without allocating, for the writer's hot loops. Each gives exactly the text of the function
// named beside it; a view stays valid until the next call.
#include <cstddef>
#include <string_view>

#include "platform/core/cstring.h"
#include "platform/core/time64.h"

class COleDateTime;
class COleDateTimeSpan;

// The local hour and minute of a 64-bit time of day from one conversion, as GetLocalHour and
// GetLocalMinute give them (0 and 0 for the time 0, -1 and -1 when it has no local form).
struct CLocalClock {
    int hour;
    int minute;
};
CLocalClock GetLocalClock(__time64_t t);

class CFileValueText {
public:
    // FormatFileDate. The texts of the last dates asked are remembered: the day windows of every
    // entity name the same few days.
    std::wstring_view FileDate(const COleDateTime& date);
    // date.Format(L"%H:%M").
    std::wstring_view ClockTime(const COleDateTime& date);
    // FormatClockTime(hour, minute).
    std::wstring_view ClockTime(int hour, int minute);
    // FormatHoursMinutes.
    std::wstring_view HoursMinutes(const COleDateTimeSpan& span);
    // CActivity::FormatDuration: hours and minutes each at least two characters, zero-padded.
    std::wstring_view PaddedHoursMinutes(const COleDateTimeSpan& span);
    // GetLocalClock, remembered for the times asked before: the day windows of a document
    // repeat a few times of day, and the time zone does not change while one text is written.
    CLocalClock LocalClock(__time64_t t);

private:
    void Clear() { m_length = 0; }
    void Put(wchar_t c) { m_buffer[m_length++] = c; }
    void Number(long long value);
    // "%02d": zero-padded to two characters, the sign counted.
    void TwoDigits(long long value);
    std::wstring_view View() const { return std::wstring_view(m_buffer, m_length); }

    wchar_t m_buffer[64];
    std::size_t m_length = 0;
    CString m_fallback;

    static constexpr std::size_t kMemoSize = 64;  // as MemoSlot spreads the keys
    struct DateMemo {
        bool known = false;
        double date = 0;
        std::size_t length = 0;
        wchar_t text[16];
    };
    struct ClockMemo {
        bool known = false;
        __time64_t time = 0;
        CLocalClock clock{};
    };
    DateMemo m_dates[kMemoSize];
    ClockMemo m_clocks[kMemoSize];
};
