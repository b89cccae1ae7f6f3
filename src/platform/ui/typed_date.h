#pragma once
// How the keys typed into a date field read as a date.
//
// A field takes a whole date typed in its own form ("yyyy, MMM d, ddd", "dd/MM/yyyy") or in the
// program's short form (07/11/2025), whichever part the typing started in, with the separators
// or without them; or one part typed alone into that part, the other parts kept. What reads as
// neither is not a whole date; a date that reads but does not exist says which part is wrong.
#include <QDate>
#include <QLocale>
#include <QString>

#include <map>
#include <vector>

#include "platform/core/date_reading.h"

namespace vorn_ui {

// The short form in which the program shows dates everywhere ("%d/%m/%Y").
inline const QString kShortDateFormat = QStringLiteral("dd/MM/yyyy");

// The lowest and highest dates of a date field or calendar (see DateLimits).
inline const QDate kEarliestDate(DateLimits::kEarliestYear, DateLimits::kEarliestMonth, DateLimits::kEarliestDay);
inline const QDate kLatestDate(DateLimits::kLatestYear, DateLimits::kLatestMonth, DateLimits::kLatestDay);

struct TypedDate : DateReading {
    TypedDate() = default;
    explicit TypedDate(const DateReading& read) : DateReading(read) {}
    QDate Date() const { return fault == Fault::None ? QDate(year, month, day) : QDate(); }
};

// A piece of a display format: text that stands as it is, or a part ("MMM": M three times).
struct FormatPiece {
    bool literal = false;
    QString text;
    QChar letter;
    int run = 0;
};

// A display format split into its pieces; text next to text is one piece.
std::vector<FormatPiece> FormatPieces(const QString& format);

// Whether a display format shows a day, a month and a year (and no time of day).
bool ShowsADate(const QString& format);

// A text read as a whole date of a display format.
TypedDate ReadTypedDate(const QString& text, const QString& format, const QLocale& locale);

// A text read as the one part (by index) of a display format, the others taken from before.
TypedDate ReadTypedPart(const QString& text, const QString& format, int part, const QDate& before,
                        const QLocale& locale);

// The keys typed into each part (by index) of a display format, each part read as typed alone
// (a separator typed after it aside), the parts not typed taken from before; a field that had no
// date (before invalid) needs its day, month and year typed. Keys typed into the weekday are
// none of the date's parts: they leave the date not whole.
TypedDate ReadTypedParts(const std::map<int, QString>& parts, const QString& format, const QDate& before,
                         const QLocale& locale);

// The keys typed into a field of that format from its part firstPart: a whole date in the
// field's form or the short form, else, when the field had a date (before is valid), the part
// alone.
TypedDate ReadTypedKeys(const QString& keys, const QString& format, int firstPart, const QDate& before,
                        const QLocale& locale);

}  // namespace vorn_ui
