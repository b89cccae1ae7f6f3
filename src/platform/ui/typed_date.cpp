#include "platform/ui/typed_date.h"

#include <algorithm>
#include <vector>

namespace vorn_ui {

std::vector<FormatPiece> FormatPieces(const QString& format) {
    std::vector<FormatPiece> pieces;
    const auto literal = [&pieces](const QString& text) {
        if (pieces.empty() || !pieces.back().literal) pieces.push_back({true, {}, {}, 0});
        pieces.back().text += text;
    };
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            const int end = format.indexOf(QLatin1Char('\''), i + 1);
            literal(format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1));
            i = end < 0 ? static_cast<int>(format.size()) : end + 1;
        } else if (QStringLiteral("dMyhHmszaAt").contains(c)) {
            int run = 1;
            while (i + run < format.size() && format[i + run] == c) ++run;
            // "AP" and "ap" are one part.
            if ((c == QLatin1Char('a') || c == QLatin1Char('A')) && i + 1 < format.size() &&
                format[i + 1].toLower() == QLatin1Char('p'))
                run = 2;
            pieces.push_back({false, {}, c, run});
            i += run;
        } else {
            literal(QString(c));
            ++i;
        }
    }
    return pieces;
}

namespace {

bool IsWeekday(const FormatPiece& piece) { return !piece.literal && piece.letter == QLatin1Char('d') && piece.run > 2; }

// Reads up to max digits at pos; gives how many were read.
int ReadNumber(const QString& text, int& pos, int max, int& value) {
    int count = 0;
    value = 0;
    while (count < max && pos < text.size() && text[pos].isDigit()) {
        value = value * 10 + text[pos].digitValue();
        ++pos;
        ++count;
    }
    return count;
}

// Reads a day or a month of one or two digits. Typed without separators into a part of one
// letter ("1152025" as M/d/yyyy), a second digit that would pass the highest value starts the
// next part, as the field moves on there; a part of two letters takes two digits.
bool ReadPartNumber(const QString& text, int& pos, int run, int highest, int& value) {
    const int count = ReadNumber(text, pos, 2, value);
    if (run == 1 && count == 2 && value > highest && pos < text.size() && text[pos].isDigit()) {
        --pos;
        value /= 10;
    }
    return count > 0;
}

// Reads a run of letters at pos.
QString ReadWord(const QString& text, int& pos) {
    const int start = pos;
    while (pos < text.size() && text[pos].isLetter()) ++pos;
    return text.mid(start, pos - start);
}

// Whether the word begins the short or long name of a weekday.
bool IsWeekdayName(const QString& word, const QLocale& locale) {
    for (int day = 1; day <= 7; ++day)
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat})
            if (locale.dayName(day, type).startsWith(word, Qt::CaseInsensitive)) return true;
    return false;
}

// The month whose short or long name the word is or begins alone ("S" is September), or 0.
int MonthOfName(const QString& word, const QLocale& locale) {
    if (word.isEmpty()) return 0;
    int found = 0;
    bool several = false;
    for (int month = 1; month <= 12; ++month)
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
            const QString name = locale.monthName(month, type);
            if (word.compare(name, Qt::CaseInsensitive) == 0) return month;
            if (!name.startsWith(word, Qt::CaseInsensitive) || found == month) continue;
            several = several || found != 0;
            found = month;
        }
    return several ? 0 : found;
}

// A month as its part shows it: by number, or by name. Typed alone into its part a month shown
// by name may also be typed by number, as the field takes it.
bool ReadMonth(const QString& text, int& pos, int run, bool alone, const QLocale& locale, int& month) {
    const QString word = ReadWord(text, pos);
    if (word.isEmpty())
        return (run <= 2 || alone) && ReadPartNumber(text, pos, std::min(run, 2), 12, month);
    month = MonthOfName(word, locale);
    return run > 2 && month != 0;
}

bool ReadYear(const QString& text, int& pos, int run, int& year) {
    const int digits = run == 2 ? 2 : 4;
    if (ReadNumber(text, pos, digits, year) != digits) return false;
    if (digits == 2) year += 1900;  // as Qt reads two-digit years
    return true;
}

// Passes the text between two parts: as the format has it, or any other run of separators, or
// none at all.
void SkipSeparator(const QString& text, int& pos, const QString& separator) {
    if (text.mid(pos, separator.size()).compare(separator, Qt::CaseInsensitive) == 0) {
        pos += static_cast<int>(separator.size());
        return;
    }
    while (pos < text.size() && !text[pos].isLetterOrNumber()) ++pos;
}

// Whether the pieces from i on show nothing but text and the weekday, which the date gives.
bool OnlyWeekdayFrom(const std::vector<FormatPiece>& pieces, std::size_t i) {
    for (; i < pieces.size(); ++i)
        if (!pieces[i].literal && !IsWeekday(pieces[i])) return false;
    return true;
}

TypedDate WithFault(TypedDate read, TypedDate::Fault fault) {
    read.fault = fault;
    return read;
}

}  // namespace

bool ShowsADate(const QString& format) {
    bool day = false, month = false, year = false;
    for (const FormatPiece& piece : FormatPieces(format)) {
        if (piece.literal) continue;
        if (QStringLiteral("hHmszaAt").contains(piece.letter)) return false;
        day = day || (piece.letter == QLatin1Char('d') && piece.run <= 2);
        month = month || piece.letter == QLatin1Char('M');
        year = year || piece.letter == QLatin1Char('y');
    }
    return day && month && year;
}

TypedDate ReadTypedDate(const QString& text, const QString& format, const QLocale& locale) {
    TypedDate read;
    if (!ShowsADate(format)) return WithFault(read, TypedDate::Fault::NotADateFormat);
    const std::vector<FormatPiece> pieces = FormatPieces(format);
    int pos = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A date typed without the weekday that ends it is whole.
        if (pos == text.size() && OnlyWeekdayFrom(pieces, i)) break;
        const FormatPiece& piece = pieces[i];
        bool read_ = true;
        if (piece.literal)
            SkipSeparator(text, pos, piece.text);
        else if (IsWeekday(piece))
            read_ = IsWeekdayName(ReadWord(text, pos), locale);  // the date gives the day itself
        else if (piece.letter == QLatin1Char('d'))
            read_ = ReadPartNumber(text, pos, piece.run, 31, read.day);
        else if (piece.letter == QLatin1Char('M'))
            read_ = ReadMonth(text, pos, piece.run, false, locale, read.month);
        else
            read_ = ReadYear(text, pos, piece.run, read.year);
        if (!read_) return WithFault(read, TypedDate::Fault::Incomplete);
    }
    if (pos != text.size()) return WithFault(read, TypedDate::Fault::Incomplete);
    read.Check();
    return read;
}

TypedDate ReadTypedPart(const QString& text, const QString& format, int part, const QDate& before,
                        const QLocale& locale) {
    TypedDate read;
    read.day = before.day();
    read.month = before.month();
    read.year = before.year();
    std::vector<FormatPiece> parts = FormatPieces(format);
    std::erase_if(parts, [](const FormatPiece& piece) { return piece.literal; });
    if (!before.isValid() || part < 0 || part >= static_cast<int>(parts.size()))
        return WithFault(read, TypedDate::Fault::Incomplete);
    const FormatPiece& piece = parts[static_cast<std::size_t>(part)];
    int pos = 0;
    bool read_ = false;  // a weekday alone names no date
    if (piece.letter == QLatin1Char('d') && !IsWeekday(piece))
        read_ = ReadNumber(text, pos, 2, read.day) > 0;
    else if (piece.letter == QLatin1Char('M'))
        read_ = ReadMonth(text, pos, piece.run, true, locale, read.month);
    else if (piece.letter == QLatin1Char('y'))
        read_ = ReadYear(text, pos, piece.run, read.year);
    if (!read_ || pos != text.size()) return WithFault(read, TypedDate::Fault::Incomplete);
    read.Check();
    return read;
}

TypedDate ReadTypedParts(const std::map<int, QString>& typed, const QString& format, const QDate& before,
                         const QLocale& locale) {
    TypedDate read;
    if (!ShowsADate(format)) return WithFault(read, TypedDate::Fault::NotADateFormat);
    if (before.isValid()) {
        read.day = before.day();
        read.month = before.month();
        read.year = before.year();
    }
    std::vector<FormatPiece> parts = FormatPieces(format);
    std::erase_if(parts, [](const FormatPiece& piece) { return piece.literal; });
    bool day = before.isValid(), month = day, year = day;
    for (const auto& [part, keys] : typed) {
        int from = 0, to = static_cast<int>(keys.size());
        while (from < to && !keys[from].isLetterOrNumber()) ++from;
        while (to > from && !keys[to - 1].isLetterOrNumber()) --to;
        const QString text = keys.mid(from, to - from);
        if (text.isEmpty()) continue;
        if (part < 0 || part >= static_cast<int>(parts.size())) return WithFault(read, TypedDate::Fault::Incomplete);
        const FormatPiece& piece = parts[static_cast<std::size_t>(part)];
        int pos = 0;
        bool read_ = false;  // a weekday alone names no date
        if (piece.letter == QLatin1Char('d') && !IsWeekday(piece)) {
            read_ = ReadNumber(text, pos, 2, read.day) > 0;
            day = true;
        } else if (piece.letter == QLatin1Char('M')) {
            read_ = ReadMonth(text, pos, piece.run, true, locale, read.month);
            month = true;
        } else if (piece.letter == QLatin1Char('y')) {
            read_ = ReadYear(text, pos, piece.run, read.year);
            year = true;
        }
        if (!read_ || pos != text.size()) return WithFault(read, TypedDate::Fault::Incomplete);
    }
    if (!day || !month || !year) return WithFault(read, TypedDate::Fault::Incomplete);
    read.Check();
    return read;
}

TypedDate ReadTypedKeys(const QString& keys, const QString& format, int firstPart, const QDate& before,
                        const QLocale& locale) {
    const TypedDate own = ReadTypedDate(keys, format, locale);
    if (own.fault == TypedDate::Fault::None || own.fault == TypedDate::Fault::NotADateFormat) return own;
    const TypedDate shortForm(ReadShortDate(keys.toStdWString()));
    if (shortForm.fault == TypedDate::Fault::None) return shortForm;
    // A whole date that does not exist says why, in whichever form it reads.
    if (own.fault != TypedDate::Fault::Incomplete) return own;
    if (shortForm.fault != TypedDate::Fault::Incomplete) return shortForm;
    return ReadTypedPart(keys, format, firstPart, before, locale);
}

}  // namespace vorn_ui
