#include "platform/ui/typed_date_edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QStringList>

#include "platform/core/cstring.h"
#include "platform/core/load_res_string.h"

namespace vorn_ui {

namespace {

template <class... Args>
QString Formatted(UINT id, const Args&... args) {
    CString text;
    text.Format(LoadResString(id).GetString(), args...);
    return QString::fromStdWString(text.GetString());
}

}  // namespace

void TypedDateEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_showingKeys) {
        // The field shows keys typed in its calendar: more keys go on with them; any other key
        // reads them first.
        if (printable) return TypeKeys(typed);
        if (event->key() == Qt::Key_Backspace) return TakeBackKey();
        FinishTyping();
    }
    if (!printable) {
        // Backspace right after a key typed takes that key back: the keys less it are still the
        // text, however the edit's parts took them.
        if (event->key() == Qt::Key_Backspace && m_typing && m_keysAreTheText && !m_keys.isEmpty() &&
            currentSectionIndex() == m_partAfterLastKey) {
            m_keys.chop(1);
            m_passed.clear();
            m_typedParts.clear();
            m_lastTypedPart = -1;
            QDateTimeEdit::keyPressEvent(event);
            m_partAfterLastKey = currentSectionIndex();
            return;
        }
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: FinishTyping(); break;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Keys that edit, step or leave a part make the keys typed so far a guide no more.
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
    BeginTyping();
    // A click moved the typing to another part: the keys typed are no longer the text.
    if (currentSectionIndex() != m_partAfterLastKey) {
        m_passed.clear();
        m_lastTypedPart = -1;
        m_keysAreTheText = false;
    }
    m_keys += typed;
    KeyInPart(event, typed);
    m_partAfterLastKey = currentSectionIndex();
}

void TypedDateEdit::BeginTyping() {
    if (m_typing) return;
    m_typing = true;
    const bool hadDate = !onTypingBegins || onTypingBegins();
    m_firstPart = currentSectionIndex();
    m_dateBeforeTyping = hadDate ? date() : QDate();
    m_partAfterLastKey = m_firstPart;
}

void TypedDateEdit::TypeKeys(const QString& text) {
    BeginTyping();
    m_keys += text;
    ShowKeys();
}

void TypedDateEdit::TakeBackKey() {
    if (!m_typing) return;
    m_keys.chop(1);
    ShowKeys();
}

void TypedDateEdit::ShowKeys() {
    // Read into the parts as they come, "28/01/2026" would show as the year 2801 until it is read.
    // The edit would read the text as its own on the change: it hears nothing of it.
    m_showingKeys = true;
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(m_keys);
}

void TypedDateEdit::ShowValue() {
    if (!m_showingKeys) return;
    m_showingKeys = false;
    // Setting the special text again makes the edit write its value (or that text) afresh.
    setSpecialValueText(specialValueText());
}

void TypedDateEdit::KeyInPart(QKeyEvent* event, const QString& typed) {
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
    // The display format's text before the current part, counting the parts in their order.
    const int part = currentSectionIndex();
    if (part < 0) return QString();
    int index = 0;
    QString before;
    for (const FormatPiece& piece : FormatPieces(displayFormat())) {
        if (piece.literal) {
            before = piece.text;
            continue;
        }
        if (index++ == part) return before;
        before.clear();
    }
    return index == part ? before : QString();
}

void TypedDateEdit::FinishTyping() {
    if (!m_typing) return;
    const std::map<int, QString> parts = m_typedParts;
    const bool keysAreTheText = m_keysAreTheText;
    // A refusal quotes the keys typed, unless other keys edited the text in between.
    const QString typed = keysAreTheText ? m_keys : text();
    const int firstPart = m_firstPart;
    const QDate before = m_dateBeforeTyping;
    ForgetTyping();
    if (!ShowsADate(displayFormat())) return;  // a field of times reads itself
    // The keys are read as typed: the edit moves on from a part as soon as no more digits fit
    // there, and takes a whole date typed from a later part into the wrong parts.
    if (keysAreTheText) {
        Take(ReadTypedKeys(typed, displayFormat(), firstPart, before, locale()), typed);
        return;
    }
    TypedDate read = ReadTypedDate(text(), displayFormat(), locale());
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
    if (onRefused) onRefused(typed, TypedDateRefusal(read, minimumDate(), maximumDate(), displayFormat(), locale()));
}

QString TypedDateRefusal(const TypedDate& read, const QDate& lowest, const QDate& highest, const QString& format,
                         const QLocale& locale) {
    const auto shown = [&](const QDate& d) { return locale.toString(d, format).toStdWString(); };
    switch (read.fault) {
    case TypedDate::Fault::NoSuchMonth: return Formatted(kDateNoSuchMonthId, read.month);
    case TypedDate::Fault::NoSuchDay:
        return Formatted(kDateNoSuchDayId, locale.monthName(read.month).toStdWString().c_str(), read.year,
                         QDate(read.year, read.month, 1).daysInMonth());
    case TypedDate::Fault::None:
        if (read.Date().isValid()) return Formatted(kDateOutOfRangeId, shown(lowest).c_str(), shown(highest).c_str());
        [[fallthrough]];
    default:
        return Formatted(kDateIncompleteId, shown(QDate::currentDate()).c_str(),
                         locale.toString(QDate::currentDate(), kShortDateFormat).toStdWString().c_str());
    }
}

}  // namespace vorn_ui
