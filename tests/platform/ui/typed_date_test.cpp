// How the keys typed into a date field read: the digits of each part, the separators or their
// absence, month names, the short form, a part alone, and a field that had no date.
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/typed_date.h"

using vorn_ui::TypedDate;
using Fault = TypedDate::Fault;

namespace {

constexpr const char* kYearFirst = "yyyy, MMM d, ddd";  // the option rows
constexpr const char* kDayFirst = "dd/MM/yyyy";         // the balance's From and To
constexpr const char* kMonthFirst = "M/d/yyyy";         // a picker with the default format

struct KeysCase {
    const char* keys;
    const char* format;
    int firstPart;    // the part the typing began in
    bool hadDate;     // the field showed 7 October 2026; else it was empty
    Fault fault;
    QDate taken;      // when there is no fault
    const char* note;
};

const QDate kNone;

const KeysCase kKeys[] = {
    // A whole date in the field's own form, from any part.
    {"2025, Nov 7", kYearFirst, 0, true, Fault::None, {2025, 11, 7}, "as shown"},
    {"2025, Nov 7", kYearFirst, 1, true, Fault::None, {2025, 11, 7}, "from the month"},
    {"2025, Nov 7", kYearFirst, 2, true, Fault::None, {2025, 11, 7}, "from the day"},
    {"2025, Nov 7, Fri", kYearFirst, 0, true, Fault::None, {2025, 11, 7}, "with its weekday"},
    {"2025, nov 7", kYearFirst, 0, true, Fault::None, {2025, 11, 7}, "month in small letters"},
    {"2025, November 7", kYearFirst, 0, true, Fault::None, {2025, 11, 7}, "the month's long name"},
    {"2025, S 7", kYearFirst, 0, true, Fault::None, {2025, 9, 7}, "a month begun that only September begins"},
    {"2025, Ju 7", kYearFirst, 0, true, Fault::Incomplete, kNone, "June or July"},
    {"2025, Nov 7x", kYearFirst, 0, true, Fault::Incomplete, kNone, "no weekday after the date"},
    {"2025, Nov 7,", kYearFirst, 0, true, Fault::None, {2025, 11, 7}, "stopped at the weekday's separator"},
    {"07/11/2025 9", kDayFirst, 0, true, Fault::Incomplete, kNone, "more after the date"},
    {"202, Nov 7", kYearFirst, 0, true, Fault::Incomplete, kNone, "a year of three digits"},
    {"2025, Nov", kYearFirst, 0, true, Fault::Incomplete, kNone, "no day"},
    {"", kYearFirst, 0, true, Fault::Incomplete, kNone, "nothing"},
    // Other separators, or none.
    {"2025Nov7", kYearFirst, 0, true, Fault::None, {2025, 11, 7}, "no separators"},
    {"2025117", kYearFirst, 1, true, Fault::Incomplete, kNone, "a month shown by name is typed by name"},
    {"2025 Nov 07", kYearFirst, 0, true, Fault::None, {2025, 11, 7}, "spaces"},
    {"07112025", kDayFirst, 2, true, Fault::None, {2025, 11, 7}, "day first, no separators"},
    {"7112025", kDayFirst, 0, true, Fault::Incomplete, kNone, "a day of two letters takes two digits"},
    {"1152025", kMonthFirst, 0, true, Fault::None, {2025, 11, 5}, "52 is no day: the 2 is the year's"},
    {"1312025", kMonthFirst, 0, true, Fault::None, {2025, 1, 31}, "13 is no month: the 3 is the day's"},
    {"7/11/2025", kDayFirst, 0, true, Fault::None, {2025, 11, 7}, "one digit of the day"},
    // The short form in every field, also into an empty one.
    {"07/11/2025", kYearFirst, 0, true, Fault::None, {2025, 11, 7}, "short form"},
    {"07/11/2025", kYearFirst, 1, true, Fault::None, {2025, 11, 7}, "short form from the month"},
    {"07/11/2025", kYearFirst, 0, false, Fault::None, {2025, 11, 7}, "short form into an empty field"},
    {"31/07/2027", kYearFirst, 0, false, Fault::None, {2027, 7, 31}, "a day above twelve, empty field"},
    {"07112025", kYearFirst, 0, true, Fault::None, {2025, 11, 7}, "short form without separators"},
    {"31072027", kYearFirst, 0, true, Fault::None, {2027, 7, 31}, "no year 3107 in a year-first field"},
    {"2025, Nov 7", kYearFirst, 0, false, Fault::None, {2025, 11, 7}, "own form into an empty field"},
    // Dates that do not exist say which part is wrong.
    {"2026Feb30", kYearFirst, 0, true, Fault::NoSuchDay, kNone, "February 2026 has 28 days"},
    {"2026, Feb 29", kYearFirst, 1, true, Fault::NoSuchDay, kNone, "not a leap year"},
    {"29/02/2024", kDayFirst, 0, true, Fault::None, {2024, 2, 29}, "a leap year"},
    {"31/02/2025", kYearFirst, 0, false, Fault::NoSuchDay, kNone, "short form, empty field"},
    {"32/01/2025", kDayFirst, 0, true, Fault::NoSuchDay, kNone, "day 32"},
    {"00/11/2025", kDayFirst, 0, true, Fault::NoSuchDay, kNone, "day 0"},
    {"07/13/2025", kYearFirst, 0, true, Fault::NoSuchMonth, kNone, "month 13, short form"},
    {"13/1/2025", kMonthFirst, 0, true, Fault::None, {2025, 1, 13}, "no month 13: the short form"},
    {"1/32/2025", kMonthFirst, 0, true, Fault::NoSuchDay, kNone, "day 32 with its separator"},
    {"07/11/25", kDayFirst, 0, true, Fault::Incomplete, kNone, "a year of two digits"},
    // One part alone, into that part of the date the field had.
    {"28", kYearFirst, 2, true, Fault::None, {2026, 10, 28}, "a day"},
    {"5", kDayFirst, 0, true, Fault::None, {2026, 10, 5}, "a day of one digit"},
    {"32", kYearFirst, 2, true, Fault::NoSuchDay, kNone, "a day October lacks"},
    {"Sep", kYearFirst, 1, true, Fault::None, {2026, 9, 7}, "a month by name"},
    {"9", kYearFirst, 1, true, Fault::None, {2026, 9, 7}, "a month by number"},
    {"12", kDayFirst, 1, true, Fault::None, {2026, 12, 7}, "a month day first"},
    {"13", kDayFirst, 1, true, Fault::NoSuchMonth, kNone, "month 13 alone"},
    {"2027", kYearFirst, 0, true, Fault::None, {2027, 10, 7}, "a year"},
    {"2027", kDayFirst, 2, true, Fault::None, {2027, 10, 7}, "a year as the last part"},
    {"27", kYearFirst, 0, true, Fault::Incomplete, kNone, "a year of two digits alone"},
    {"123", kDayFirst, 0, true, Fault::Incomplete, kNone, "three digits into the day"},
    {"28", kYearFirst, 1, true, Fault::NoSuchMonth, kNone, "a day typed into the month"},
    {"Wed", kYearFirst, 3, true, Fault::Incomplete, kNone, "a weekday names no date"},
    {"3", kYearFirst, 3, true, Fault::Incomplete, kNone, "a day's number into the weekday"},
    {"", kYearFirst, 3, true, Fault::Incomplete, kNone, "nothing typed into the weekday"},
    {"28", kYearFirst, 0, false, Fault::Incomplete, kNone, "a part into an empty field"},
};

}  // namespace

TEST(TypedDate, KeysReadAsAWholeDateOrAPartAloneOrSayWhyNot) {
    const QDate before(2026, 10, 7);
    for (const KeysCase& c : kKeys) {
        const std::string name = std::string(c.note) + ": \"" + c.keys + "\" in " + c.format + " from part " +
                                 std::to_string(c.firstPart) + (c.hadDate ? "" : ", empty");
        const TypedDate read = vorn_ui::ReadTypedKeys(QString::fromLatin1(c.keys), QString::fromLatin1(c.format),
                                                      c.firstPart, c.hadDate ? before : QDate(), QLocale::c());
        EXPECT_EQ(static_cast<int>(read.fault), static_cast<int>(c.fault)) << name;
        EXPECT_EQ(read.Date(), c.taken) << name << ": " << read.Date().toString().toStdString();
    }
}

// The numbers a refusal names are the ones typed.
TEST(TypedDate, ARefusedDateKeepsTheNumbersTyped) {
    const QDate before(2026, 10, 7);
    const TypedDate day = vorn_ui::ReadTypedKeys(QStringLiteral("2026Feb30"), QString::fromLatin1(kYearFirst), 0,
                                                 before, QLocale::c());
    EXPECT_EQ(day.year, 2026);
    EXPECT_EQ(day.month, 2);
    EXPECT_EQ(day.day, 30);
    const TypedDate month = vorn_ui::ReadTypedKeys(QStringLiteral("13"), QString::fromLatin1(kDayFirst), 1, before,
                                                   QLocale::c());
    EXPECT_EQ(month.month, 13);
}

TEST(TypedDate, OnlyFormatsOfADateReadAsDates) {
    EXPECT_TRUE(vorn_ui::ShowsADate(QString::fromLatin1(kYearFirst)));
    EXPECT_TRUE(vorn_ui::ShowsADate(QStringLiteral("dddd, MMMM d, yyyy")));
    EXPECT_FALSE(vorn_ui::ShowsADate(QStringLiteral("h:mm:ss AP")));
    EXPECT_FALSE(vorn_ui::ShowsADate(QStringLiteral("dd/MM/yyyy hh:mm")));
    EXPECT_FALSE(vorn_ui::ShowsADate(QStringLiteral("ddd, MMM yyyy")));  // a weekday is no day
    EXPECT_EQ(static_cast<int>(vorn_ui::ReadTypedKeys(QStringLiteral("10:30"), QStringLiteral("h:mm:ss AP"), 0,
                                                      QDate(2026, 10, 7), QLocale::c())
                                   .fault),
              static_cast<int>(Fault::NotADateFormat));
}

// A field that shows the short form reads a date typed whole as the shared reading of the short
// form does (the reading of an imported date column), for the same reasons.
TEST(TypedDate, AFieldOfTheShortFormReadsAsTheSharedReading) {
    for (const char* text : {"07/11/2025", "07.11.2025", "07-11-2025", "07112025", "7/1/2026", "31/11/2025",
                             "07/13/2025", "07/11/0125", "07/11/125", "28 0", "07/Nov/2025", ""}) {
        const TypedDate field = vorn_ui::ReadTypedDate(QString::fromLatin1(text), kDayFirst, QLocale::c());
        const DateReading shared = ReadShortDate(QString::fromLatin1(text).toStdWString());
        EXPECT_EQ(field.fault, shared.fault) << text;
        if (field.fault != Fault::Incomplete) EXPECT_EQ(field.Date(), TypedDate(shared).Date()) << text;
    }
}

// Keys typed part by part read each part as typed alone, a separator typed after it aside; the
// parts not typed are the date's before, and a field without a date needs all three.
TEST(TypedDate, KeysTypedPartByPartReadEachPartAsTyped) {
    const QDate before(2026, 10, 7);
    const struct {
        const char* note;
        std::map<int, QString> parts;
        bool hadDate;
        Fault fault;
        QDate taken;
    } cases[] = {
        {"a day and a month", {{0, "30"}, {1, "9"}}, true, Fault::None, {2026, 9, 30}},
        {"a day with its separator", {{0, "3/"}, {1, "9"}}, true, Fault::None, {2026, 9, 3}},
        {"a day the month typed lacks", {{0, "31"}, {1, "11"}}, true, Fault::NoSuchDay, kNone},
        {"keys in no part of the date", {{0, "3"}, {3, "1"}}, true, Fault::Incomplete, kNone},
        {"a year of two digits", {{2, "26"}}, true, Fault::Incomplete, kNone},
        {"all three into an empty field", {{0, "7"}, {1, "11"}, {2, "2025"}}, false, Fault::None, {2025, 11, 7}},
        {"two of three into an empty field", {{0, "7"}, {1, "11"}}, false, Fault::Incomplete, kNone},
    };
    for (const auto& c : cases) {
        const TypedDate read = vorn_ui::ReadTypedParts(c.parts, QString::fromLatin1(kDayFirst), c.hadDate ? before : QDate(),
                                                       QLocale::c());
        EXPECT_EQ(static_cast<int>(read.fault), static_cast<int>(c.fault)) << c.note;
        EXPECT_EQ(read.Date(), c.taken) << c.note;
    }
    // Keys typed into the weekday of a field that shows one are none of the date's parts.
    const TypedDate weekday =
        vorn_ui::ReadTypedParts({{2, "3"}, {3, "1"}}, QString::fromLatin1(kYearFirst), before, QLocale::c());
    EXPECT_EQ(static_cast<int>(weekday.fault), static_cast<int>(Fault::Incomplete));
}
