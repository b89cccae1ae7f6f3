// The short form of a date as every reader of a typed or imported date reads it: the separators
// or their absence, and the reason a text is no date.
#include <gtest/gtest.h>

#include "platform/core/date_reading.h"

using Fault = DateReading::Fault;

namespace {

struct ShortCase {
    const wchar_t* text;
    Fault fault;
    int day, month, year;
};

// The day comes first, and eight digits without separators split as 2, 2 and 4. A day or month
// that does not exist still comes back as read, such as month 13, beside its fault. 2100 is
// divisible by 100 but not by 400, so it has no 29 February.
const ShortCase kShort[] = {
    {L"07/11/2025", Fault::None, 7, 11, 2025},
    {L"07.11.2025", Fault::None, 7, 11, 2025},
    {L"07-11-2025", Fault::None, 7, 11, 2025},
    {L"7 / 11 / 2025", Fault::None, 7, 11, 2025},
    {L"07112025", Fault::None, 7, 11, 2025},
    {L"7/1/2026", Fault::None, 7, 1, 2026},
    {L"29/02/2024", Fault::None, 29, 2, 2024},
    {L"29/02/2100", Fault::NoSuchDay, 29, 2, 2100},
    {L"31/11/2025", Fault::NoSuchDay, 31, 11, 2025},
    {L"00/11/2025", Fault::NoSuchDay, 0, 11, 2025},
    {L"07/13/2025", Fault::NoSuchMonth, 7, 13, 2025},
    {L"07/11/0125", Fault::None, 7, 11, 125},
    {L"07/11/0000", Fault::Incomplete, 7, 11, 0},
    {L"07/11/125", Fault::Incomplete, 0, 0, 0},
    {L"07/11/20250", Fault::Incomplete, 0, 0, 0},
    {L"07/Nov/2025", Fault::Incomplete, 0, 0, 0},
    {L"07/11", Fault::Incomplete, 0, 0, 0},
    {L" 07/11/2025", Fault::Incomplete, 0, 0, 0},
    {L"", Fault::Incomplete, 0, 0, 0},
};

}  // namespace

TEST(DateReading, TheShortFormWithAnySeparatorsOrSaysWhyNot) {
    for (const ShortCase& c : kShort) {
        const DateReading read = ReadShortDate(c.text);
        // Copies each wide character into a char for the failure message, which is enough because
        // the table's texts are ASCII.
        const std::string name(c.text, c.text + std::wcslen(c.text));
        EXPECT_EQ(read.fault, c.fault) << name;
        // Rows with zeros for day and year leave the numbers unchecked. 07/11/0000 is also
        // Incomplete, but its day is 7, so its numbers are compared.
        if (c.fault == Fault::Incomplete && c.year == 0 && c.day == 0) continue;
        EXPECT_EQ(read.day, c.day) << name;
        EXPECT_EQ(read.month, c.month) << name;
        EXPECT_EQ(read.year, c.year) << name;
    }
}

TEST(DateReading, OnlyDatesFromSeptember1752ToTheYear9999AreWithinTheLimits) {
    // The first two rows sit on either side of the lower limit. Year 125 is refused here although
    // ReadShortDate reads it without a fault, so reading a date does not imply that it is within
    // the limits.
    const struct {
        int year, month, day;
        bool within;
    } cases[] = {{1752, 9, 14, true}, {1752, 9, 13, false}, {125, 11, 7, false}, {9999, 12, 31, true},
                 {2026, 1, 28, true}, {1753, 1, 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(WithinDateLimits(c.year, c.month, c.day), c.within) << c.year << "-" << c.month << "-" << c.day;
}
