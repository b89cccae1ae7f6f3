#include "platform/ui/typed_date_edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>

#include "platform/core/cstring.h"
#include "platform/core/load_res_string.h"

namespace vorn_ui {

namespace {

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

// Reads a run of letters at pos.
QString ReadWord(const QString& text, int& pos) {
    const int start = pos;
    while (pos < text.size() && text[pos].isLetter()) ++pos;
    return text.mid(start, pos - start);
}

// The month whose short or long name the word is, or 0.
int MonthOfName(const QString& word, const QLocale& locale) {
    for (int month = 1; month <= 12; ++month)
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat})
            if (word.compare(locale.monthName(month, type), Qt::CaseInsensitive) == 0) return month;
    return 0;
}

template <class... Args>
QString Formatted(UINT id, const Args&... args) {
    CString text;
    text.Format(LoadResString(id).GetString(), args...);
    return QString::fromStdWString(text.GetString());
}

// Whether the format from i on shows nothing but text and the weekday, which the date gives.
bool OnlyWeekdayFrom(const QString& format, int i) {
    bool quoted = false;
    for (; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || (c != QLatin1Char('d') && c != QLatin1Char('M') && c != QLatin1Char('y'))) continue;
        if (c != QLatin1Char('d')) return false;
        int run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        if (run <= 2) return false;
        i += run - 1;
    }
    return true;
}

}  // namespace

TypedDate ReadTypedDate(const QString& text, const QString& format, const QLocale& locale) {
    TypedDate read;
    int pos = 0;
    bool hasDay = false, hasMonth = false, hasYear = false;
    const auto incomplete = [&read] {
        read.fault = TypedDate::Fault::Incomplete;
        return read;
    };
    for (int i = 0; i < format.size();) {
        // A date typed without the weekday that ends it is whole.
        if (pos == text.size() && OnlyWeekdayFrom(format, i)) break;
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            // Quoted text stands as it is.
            const int end = format.indexOf(QLatin1Char('\''), i + 1);
            const QString literal = format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            if (text.mid(pos, literal.size()) != literal) return incomplete();
            pos += static_cast<int>(literal.size());
            i = end < 0 ? static_cast<int>(format.size()) : end + 1;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        i += run;
        if (c == QLatin1Char('d') && run <= 2) {
            if (ReadNumber(text, pos, 2, read.day) == 0) return incomplete();
            hasDay = true;
        } else if (c == QLatin1Char('d')) {
            ReadWord(text, pos);  // the weekday follows from the date
        } else if (c == QLatin1Char('M') && run <= 2) {
            if (ReadNumber(text, pos, 2, read.month) == 0) return incomplete();
            hasMonth = true;
        } else if (c == QLatin1Char('M')) {
            read.month = MonthOfName(ReadWord(text, pos), locale);
            if (read.month == 0) return incomplete();
            hasMonth = true;
        } else if (c == QLatin1Char('y')) {
            const int digits = run == 2 ? 2 : 4;
            if (ReadNumber(text, pos, digits, read.year) != digits) return incomplete();
            if (digits == 2) read.year += 1900;  // as Qt reads two-digit years
            hasYear = true;
        } else if (QStringLiteral("hHmsaApPzt").contains(c)) {
            read.fault = TypedDate::Fault::NotADateFormat;
            return read;
        } else {
            for (int k = 0; k < run; ++k, ++pos)
                if (pos >= text.size() || text[pos] != c) return incomplete();
        }
    }
    if (!hasDay || !hasMonth || !hasYear) {
        read.fault = TypedDate::Fault::NotADateFormat;
        return read;
    }
    if (pos != text.size()) return incomplete();
    read.Check();
    return read;
}

void TypedDate::Check() {
    if (fault != Fault::None && fault != Fault::NoSuchMonth && fault != Fault::NoSuchDay) return;
    // An emptied part shows as zeros.
    if (day == 0 || year == 0)
        fault = Fault::Incomplete;
    else if (month < 1 || month > 12)
        fault = Fault::NoSuchMonth;
    else
        fault = QDate(year, month, day).isValid() ? Fault::None : Fault::NoSuchDay;
}

void TypedDateEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!printable) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: FinishTyping(); break;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Keys that edit or step a part make the keys typed so far a guide no more.
            m_passed.clear();
            m_typedParts.clear();
            m_lastTypedPart = -1;
            if (m_typing) m_keysAreTheText = false;
            break;
        default: break;  // among them the key-down of a character, which comes with its text apart
        }
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    if (!m_typing) {
        m_typing = true;
        if (onTypingBegins) onTypingBegins();
        m_firstPart = currentSectionIndex();
    }
    m_keys += typed;
    if (!m_passed.isEmpty() && typed[0].toLower() == m_passed[0].toLower()) {
        m_passed.remove(0, 1);
        return;
    }
    m_passed.clear();
    const int part = currentSectionIndex();
    QDateTimeEdit::keyPressEvent(event);
    // Kept also when the edit refused the key: "30" typed after "Feb" is the day typed.
    if (part != m_lastTypedPart) m_typedParts[part].clear();
    m_typedParts[part] += typed;
    m_lastTypedPart = part;
    if (currentSectionIndex() > part) {
        // The edit moved on to the next part once it knew the part: what it completed of the
        // part ("eb" of "Feb" after "F") and the separator before the next part count as
        // passed, less what of them was typed to get there.
        const QString shown = sectionText(sectionAt(part));
        const QString typedInPart = m_typedParts[part];
        m_passed = shown.startsWith(typedInPart, Qt::CaseInsensitive) ? shown.mid(typedInPart.size()) : QString();
        m_passed += SeparatorBeforeCurrentPart();
        if (!typed[0].isLetterOrNumber() && m_passed.startsWith(typed[0])) m_passed.remove(0, 1);
        m_lastTypedPart = -1;
    } else if (currentSectionIndex() != part) {
        m_lastTypedPart = -1;
    }
}

void TypedDateEdit::focusOutEvent(QFocusEvent* event) {
    FinishTyping();
    QDateTimeEdit::focusOutEvent(event);
}

QString TypedDateEdit::SeparatorBeforeCurrentPart() const {
    // The display format's text before each part, in the order of the parts.
    QStringList separators{QString()};
    const QString format = displayFormat();
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            const int end = format.indexOf(QLatin1Char('\''), i + 1);
            separators.last() += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? static_cast<int>(format.size()) : end + 1;
        } else if (QStringLiteral("dMyhHmszaAt").contains(c)) {
            int run = 1;
            while (i + run < format.size() && format[i + run] == c) ++run;
            // "AP" and "ap" are one part.
            if ((c == QLatin1Char('a') || c == QLatin1Char('A')) && i + 1 < format.size() &&
                format[i + 1].toLower() == QLatin1Char('p'))
                run = 2;
            i += run;
            separators.append(QString());
        } else {
            separators.last() += c;
            ++i;
        }
    }
    const int part = currentSectionIndex();
    return part >= 0 && part < separators.size() ? separators[part] : QString();
}

void TypedDateEdit::FinishTyping() {
    if (!m_typing) return;
    const std::map<int, QString> parts = m_typedParts;
    // A refusal quotes the keys typed, unless other keys edited the text in between.
    const QString typed = m_keysAreTheText ? m_keys : text();
    const bool whole = m_keysAreTheText && m_firstPart == 0;
    ForgetTyping();
    // A date typed whole with its separators is read as typed: the edit moves on from a part
    // as soon as no more digits fit there, so "30" after "Feb" left the "0" to the weekday.
    TypedDate read = whole ? ReadTypedDate(typed, displayFormat(), locale()) : TypedDate{};
    if (whole && read.fault != TypedDate::Fault::Incomplete) {
        if (read.fault == TypedDate::Fault::NotADateFormat) return;  // a field of times reads itself
        Take(read, typed);
        return;
    }
    read = ReadTypedDate(text(), displayFormat(), locale());
    if (read.fault == TypedDate::Fault::NotADateFormat) return;
    // The edit fits the day to the month as the month is typed: the parts are taken as typed.
    for (const auto& [part, keys] : parts) {
        bool digits = false;
        const int number = keys.toInt(&digits);
        if (!digits) continue;
        switch (sectionAt(part)) {
        case DaySection: read.day = number; break;
        case MonthSection: read.month = number; break;
        case YearSection:
            if (keys.size() == 4) read.year = number;
            break;
        default: break;
        }
    }
    read.Check();
    Take(read, typed);
}

void TypedDateEdit::Take(const TypedDate& read, const QString& typed) {
    const QDate date = read.Date();
    if (date.isValid() && date >= minimumDate() && date <= maximumDate()) {
        if (date != this->date()) setDate(date);
        return;
    }
    if (onRefused) onRefused(typed, Refusal(read, date));
}

QString TypedDateEdit::Refusal(const TypedDate& read, const QDate& date) const {
    const auto shown = [this](const QDate& d) { return locale().toString(d, displayFormat()).toStdWString(); };
    switch (read.fault) {
    case TypedDate::Fault::NoSuchMonth: return Formatted(kDateNoSuchMonthId, read.month);
    case TypedDate::Fault::NoSuchDay:
        return Formatted(kDateNoSuchDayId, locale().monthName(read.month).toStdWString().c_str(), read.year,
                         QDate(read.year, read.month, 1).daysInMonth());
    case TypedDate::Fault::None:
        if (date.isValid())
            return Formatted(kDateOutOfRangeId, shown(minimumDate()).c_str(), shown(maximumDate()).c_str());
        [[fallthrough]];
    default: return Formatted(kDateIncompleteId, shown(QDate::currentDate()).c_str());
    }
}

}  // namespace vorn_ui
