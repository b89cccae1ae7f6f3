#include "platform/ui/typed_date_edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QStringList>
#include <QValidator>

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
            if (m_typing) m_keysAreTheText = m_keysOnly = false;
            QDateTimeEdit::keyPressEvent(event);
            // The parts typed from now on are read into the date these keys leave.
            if (m_typing) m_partsBase = date();
            return;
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
    m_partsBase = date();
    m_partAfterLastKey = m_firstPart;
}

void TypedDateEdit::PartClicked() {
    if (!m_typing) return;
    // The keys typed next go into the part clicked, even the one the typing had moved on to.
    m_keysAreTheText = false;
    m_passed.clear();
    m_lastTypedPart = -1;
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
    // Nor may its validator fit the keys to the format as they are set ("07/10/" for "7/10/").
    const QValidator* reader = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
    lineEdit()->setText(m_keys);
    lineEdit()->setValidator(reader);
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
    if (typed[0].isDigit() && DigitInNumberPart(part, typed)) return;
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

FormatPiece TypedDateEdit::PartPiece(int part) const {
    int index = 0;
    for (const FormatPiece& piece : FormatPieces(displayFormat()))
        if (!piece.literal && index++ == part) return piece;
    return {};
}

bool TypedDateEdit::DigitInNumberPart(int part, const QString& digit) {
    // The edit fits a day to the month shown as it is typed: in February it takes the 3 of "31"
    // as the day and the 1 as the month. The digits of a day, and of a month (whose day the edit
    // would fit), are kept here as typed; the field shows the date they make with the parts
    // typed before, or, once the part is whole and makes none ("31" in February), what it showed
    // before the part was typed.
    const FormatPiece piece = PartPiece(part);
    const bool day = piece.letter == QLatin1Char('d') && piece.run <= 2;
    if (!day && piece.letter != QLatin1Char('M')) return false;
    if (!ShowsADate(displayFormat())) return false;
    QString& keys = m_typedParts[part];
    if (part != m_lastTypedPart || keys.size() >= 2 || !keys.front().isDigit()) {
        keys.clear();
        m_shownBeforePart = date();
    }
    keys += digit;
    m_lastTypedPart = part;
    const int highest = day ? 31 : 12;
    const bool whole = keys.size() == 2 || keys.toInt() * 10 > highest;
    QDate shown = ReadTypedParts(m_typedParts, displayFormat(), m_partsBase, locale()).Date();
    if (!shown.isValid() || shown < minimumDate() || shown > maximumDate()) shown = whole ? m_shownBeforePart : date();
    if (shown != date()) setDate(shown);
    const int next = whole && part + 1 < sectionCount() ? part + 1 : part;
    setCurrentSectionIndex(next);
    setSelectedSection(sectionAt(next));
    if (next != part) {
        // Moved on as the edit does once a part is full: the separator typed next is passed.
        m_passed = SeparatorBeforeCurrentPart();
        m_lastTypedPart = -1;
    }
    return true;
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
    const QString typed = m_keysOnly ? m_keys : text();
    const int firstPart = m_firstPart;
    const QDate before = m_dateBeforeTyping;
    const QDate base = m_partsBase;
    ForgetTyping();
    if (!ShowsADate(displayFormat())) return;  // a field of times reads itself
    // The keys are read as typed: the edit moves on from a part as soon as no more digits fit
    // there, and takes a whole date typed from a later part into the wrong parts.
    if (keysAreTheText) {
        Take(ReadTypedKeys(typed, displayFormat(), firstPart, before, locale()), typed);
        return;
    }
    // Keys typed part by part (the edit moving on, or a click between them): each part is
    // taken as typed into it, the others kept.
    Take(ReadTypedParts(parts, displayFormat(), base, locale()), typed);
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
