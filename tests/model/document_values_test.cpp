// Reading the values of the document file: the forms the writer prints and the looser forms
// older or hand-edited files hold read alike.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "model/document_values.h"

namespace {

struct DateCase {
    const wchar_t* text;
    int year, month, day;  // year 0: not a date
};
// The order is day, month, year. Missing leading zeros and blanks around the parts are accepted;
// other separators, letters and days that the month does not have are not.
const DateCase kDates[] = {
    {L"03/09/2024", 2024, 9, 3},  {L"3/9/2024", 2024, 9, 3},    {L"03/09/2024 ", 2024, 9, 3},
    {L" 3 / 9 / 2024", 2024, 9, 3}, {L"31/12/1850", 1850, 12, 31}, {L"31/02/2024", 0, 0, 0},
    {L"03-09-2024", 0, 0, 0},     {L"0a/09/2024", 0, 0, 0},     {L"", 0, 0, 0},
};

TEST(DocumentValues, DatesReadAsWrittenAndInLooserForms) {
    for (const DateCase& c : kDates) {
        const COleDateTime date = ParseFileDate(CString(c.text));
        if (c.year == 0) {
            EXPECT_NE(date.GetStatus(), COleDateTime::valid) << c.text;
        } else {
            EXPECT_EQ(date, COleDateTime(c.year, c.month, c.day, 0, 0, 0)) << c.text;
        }
    }
}

// The dates of two years read in turn from both ends, each one made afresh or kept from before.
TEST(DocumentValues, DatesReadOneAfterAnotherAreEachTheirOwn) {
    // The 730 days run from 1 January 2023 to 30 December 2024. The second round goes backwards,
    // so each text is read again after different neighbours, and a kept result given out for the
    // wrong text would show.
    const COleDateTime first(2023, 1, 1, 0, 0, 0);
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < 730; ++n) {
            const COleDateTime expected = first + COleDateTimeSpan(round == 0 ? n : 729 - n, 0, 0, 0);
            const std::wstring text = expected.Format(L"%d/%m/%Y").str();
            ASSERT_EQ(ParseFileDate(std::wstring_view(text)), expected) << text;
        }
}

struct IntCase {
    const wchar_t* text;
    int value;
};
// Reading stops at the first character that does not belong to the number, and no digits at all
// give 0. Values beyond the range of int stop at its limits: 4294967296 is 2 to the power 32 and
// must not wrap round to 0.
const IntCase kInts[] = {
    {L"0", 0},           {L"7", 7},           {L"0042", 42},          {L"123456789", 123456789},
    {L"2147483647", INT_MAX}, {L"4294967296", INT_MAX}, {L"99999999999", INT_MAX},
    {L"-2147483649", INT_MIN}, {L"-12", -12},   {L"+12", 12},           {L" 12", 12},
    {L"12x", 12},        {L"1.5", 1},         {L"", 0},               {L"x", 0},
    {L"-", 0},
};

TEST(DocumentValues, NumbersReadAsWrittenAndInLooserForms) {
    for (const IntCase& c : kInts) EXPECT_EQ(ParseFileInt(std::wstring_view(c.text)), c.value) << c.text;
}

struct ClockCase {
    const wchar_t* text;
    int hour, minute;  // hour -1: out of range
};
// Without a colon the whole number is the hour, so "12" is 12:00 and "1205" is out of range. Empty
// text is midnight.
const ClockCase kClockTimes[] = {
    {L"08:00", 8, 0}, {L"8:05", 8, 5},    {L"23:59", 23, 59}, {L"8:5", 8, 5},     {L" 8:00", 8, 0},
    {L"1:5x", 1, 5},  {L"12", 12, 0},     {L"", 0, 0},        {L"24:00", -1, 0},  {L"08:60", -1, 0},
    {L"1205", -1, 0},
};

TEST(DocumentValues, ClockTimesReadAsWrittenAndInLooserForms) {
    for (const ClockCase& c : kClockTimes) {
        // No row expects -2, so an output that the parser leaves unset fails the comparison.
        int hour = -2, minute = -2;
        if (c.hour < 0) {
            EXPECT_THROW(ParseClockTime(CString(c.text), hour, minute), CDocumentFormatError) << c.text;
            continue;
        }
        ParseClockTime(CString(c.text), hour, minute);
        EXPECT_EQ(hour, c.hour) << c.text;
        EXPECT_EQ(minute, c.minute) << c.text;
    }
}

struct SpanCase {
    const wchar_t* text;
    int hours, minutes;
};
// Unlike clock times, spans have no upper limit: "100:00" is a hundred hours and "0:99" is 99
// minutes.
const SpanCase kSpans[] = {
    {L"1:00", 1, 0}, {L"06:00", 6, 0}, {L"10:30", 10, 30}, {L"100:00", 100, 0},
    {L"1:5", 1, 5},  {L"-1:00", -1, 0}, {L"1:0x", 1, 0},   {L"", 0, 0},
    {L"1230", 1230, 0}, {L"7:45", 7, 45}, {L"99:59", 99, 59}, {L"0:99", 0, 99},
};

TEST(DocumentValues, SpansReadAsWrittenAndInLooserForms) {
    // A span is counted in days, so 10:30 is 10 / 24 + 30 / 1440 = 0.4375.
    for (const SpanCase& c : kSpans)
        EXPECT_EQ(ParseFileSpan(CString(c.text)), COleDateTimeSpan(c.hours / 24.0 + c.minutes / 1440.0)) << c.text;
}

}  // namespace
