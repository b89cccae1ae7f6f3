#include "model/document_values.h"

#include <array>
#include <climits>
#include <cwctype>

#include "model/time_values.h"

namespace {

// Whether the character is one of the separators or a blank (by the locale; no printable ASCII
// character is one).
bool IsBlankOrSeparator(wchar_t c, const wchar_t* separators) {
    for (const wchar_t* s = separators; *s != 0; ++s)
        if (c == *s) return true;
    if (c > L' ' && c < 0x7F) return false;
    return std::iswspace(c) != 0;
}

// Reads an optionally signed decimal number at pos, skipping blanks and separators before it.
// Gives false when no digit follows.
bool ScanNumber(std::wstring_view text, std::size_t& pos, long long& value, const wchar_t* separators) {
    while (pos < text.size() && (text[pos] < L'0' || text[pos] > L'9') && IsBlankOrSeparator(text[pos], separators))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == L'-' || text[pos] == L'+')) negative = text[pos++] == L'-';
    if (pos >= text.size() || text[pos] < L'0' || text[pos] > L'9') return false;
    long long magnitude = 0;
    for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos)
        if (magnitude < 100000000000LL) magnitude = magnitude * 10 + (text[pos] - L'0');
    value = negative ? -magnitude : magnitude;
    return true;
}

// The number the count digits at s[at] make, when they are all digits: the values the writer
// prints ("03/09/2024", "08:00", "1:00") are read by position before the general scan.
bool DigitsAt(std::wstring_view s, std::size_t at, std::size_t count, long long& value) {
    long long v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < L'0' || s[i] > L'9') return false;
        v = v * 10 + (s[i] - L'0');
    }
    value = v;
    return true;
}

// Hours and minutes of a value written "H:MM" or "HH:MM"; false, with both unchanged, for any
// other text.
bool ReadWrittenHoursMinutes(std::wstring_view s, long long& hours, long long& minutes) {
    if (s.size() != 4 && s.size() != 5) return false;
    const std::size_t colon = s.size() - 3;
    long long h = 0, m = 0;
    if (s[colon] != L':' || !DigitsAt(s, 0, colon, h) || !DigitsAt(s, colon + 1, 2, m)) return false;
    hours = h;
    minutes = m;
    return true;
}

int ClampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

CString FormatFileInt(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

int ParseFileInt(const CString& text) { return ParseFileInt(std::wstring_view(text.str())); }

int ParseFileInt(std::wstring_view text) {
    // Digits alone, as the writer prints numbers, and few enough to fit: read straight.
    if (!text.empty() && text.size() <= 9) {
        int value = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) value = value * 10 + (text[i] - L'0');
        if (i == text.size()) return value;
    }
    std::size_t pos = 0;
    long long value = 0;
    return ScanNumber(text, pos, value, L"") ? ClampToInt(value) : 0;
}

CString FormatFileDate(const COleDateTime& date) {
    if (date.GetStatus() != COleDateTime::valid) return CString();
    return date.Format(L"%d/%m/%Y");
}

COleDateTime ParseFileDate(const CString& text) { return ParseFileDate(std::wstring_view(text.str())); }

COleDateTime ParseFileDate(std::wstring_view s) {
    std::size_t pos = 0;
    long long day = 0, month = 0, year = 0;
    if (s.size() == 10 && s[2] == L'/' && s[5] == L'/' && DigitsAt(s, 0, 2, day) && DigitsAt(s, 3, 2, month) &&
        DigitsAt(s, 6, 4, year)) {
        // A plan's records fall on few days: the dates made last on the thread are kept, each
        // in a slot of its day, month and year.
        struct Made {
            long long key = -1;
            COleDateTime date;
        };
        thread_local std::array<Made, 32> made;
        const long long key = (year * 100 + month) * 100 + day;
        Made& slot = made[static_cast<std::size_t>(day + 31 * month + 372 * year) % made.size()];
        if (slot.key != key) {
            slot.date = COleDateTime(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), 0, 0, 0);
            slot.key = key;
        }
        return slot.date;
    }
    if (!ScanNumber(s, pos, day, L"/") || !ScanNumber(s, pos, month, L"/") || !ScanNumber(s, pos, year, L"/")) {
        COleDateTime invalid;
        invalid.SetStatus(COleDateTime::invalid);
        return invalid;
    }
    return COleDateTime(ClampToInt(year), ClampToInt(month), ClampToInt(day), 0, 0, 0);
}

CString FormatClockTime(int hour, int minute) {
    CString text;
    text.Format(L"%02d:%02d", hour, minute);
    return text;
}

CString FormatClockTime64(__time64_t t) { return FormatClockTime(GetLocalHour(t), GetLocalMinute(t)); }

void ParseClockTime(const CString& text, int& hour, int& minute) {
    ParseClockTime(std::wstring_view(text.str()), hour, minute);
}

void ParseClockTime(std::wstring_view s, int& hour, int& minute) {
    std::size_t pos = 0;
    long long h = 0, m = 0;
    if (!ReadWrittenHoursMinutes(s, h, m) && ScanNumber(s, pos, h, L":")) ScanNumber(s, pos, m, L":");
    if (h < 0 || h > 23 || m < 0 || m > 59) throw CDocumentFormatError("clock time out of range");
    hour = static_cast<int>(h);
    minute = static_cast<int>(m);
}

__time64_t ParseTimeOfDay(const CString& text) { return ParseTimeOfDay(std::wstring_view(text.str())); }

__time64_t ParseTimeOfDay(std::wstring_view text) {
    int hour = 0, minute = 0;
    ParseClockTime(text, hour, minute);
    const __time64_t t = MakeTimeOfDay(hour, minute);
    if (t == -1) throw CDocumentFormatError("time of day cannot be made");
    return t;
}

COleDateTimeSpan ParseFileSpan(const CString& text) { return ParseFileSpan(std::wstring_view(text.str())); }

namespace {

// The days that 0 to 99 hours or minutes make, as the divisions below give them: a span written
// "H:MM" or "HH:MM" (every lesson has one) is the sum of two of them.
template <int kPerDay>
constexpr std::array<double, 100> kDaysOf = [] {
    std::array<double, 100> days{};
    for (int n = 0; n < 100; ++n) days[static_cast<std::size_t>(n)] = static_cast<double>(n) / kPerDay;
    return days;
}();

}  // namespace

COleDateTimeSpan ParseFileSpan(std::wstring_view s) {
    std::size_t pos = 0;
    long long hours = 0, minutes = 0;
    if (ReadWrittenHoursMinutes(s, hours, minutes))
        return COleDateTimeSpan(kDaysOf<24>[static_cast<std::size_t>(hours)] +
                                kDaysOf<1440>[static_cast<std::size_t>(minutes)]);
    if (ScanNumber(s, pos, hours, L":")) ScanNumber(s, pos, minutes, L":");
    return COleDateTimeSpan(static_cast<double>(hours) / 24.0 + static_cast<double>(minutes) / 1440.0);
}
