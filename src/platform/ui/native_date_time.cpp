// The "SysDateTimePick32" control over QDateTimeEdit (with a calendar popup unless
// DTS_UPDOWN), and the "SysMonthCal32" control over QCalendarWidget.
#include <algorithm>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSignalBlocker>

#include "platform/core/load_res_string.h"
#include "platform/ui/calendar_keys.h"
#include "platform/ui/common_control_defs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/native_control.h"
#include "platform/ui/system_time.h"
#include "platform/ui/typed_date_edit.h"
#include "platform/ui/window_record.h"

namespace vorn_ui {

namespace {

// A picker format ("yyyy, MMM d, ddd", 'quoted text') as Qt writes it.
QString QtFormat(const std::wstring& format) {
    QString out;
    for (std::size_t i = 0; i < format.size();) {
        const wchar_t c = format[i];
        if (c == L'\'') {
            const std::size_t end = format.find(L'\'', i + 1);
            const std::size_t stop = end == std::wstring::npos ? format.size() : end + 1;
            out += QString::fromStdWString(format.substr(i, stop - i));
            i = stop;
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        switch (c) {
        case L'y': out += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case L't': out += QStringLiteral("AP"); break;
        case L'd': case L'M': case L'h': case L'H': case L'm': case L's':
            out += QString(static_cast<int>(std::min<std::size_t>(run, c == L'd' || c == L'M' ? 4 : 2)), QChar(c));
            break;
        default: out += QString(static_cast<int>(run), QChar(c)); break;
        }
        i += run;
    }
    return out;
}

// Says that the text typed was not taken and why, and what the field or calendar keeps.
void TellDateRefused(HWND parent, const QString& typed, const QString& why, const CString& kept) {
    CString text;
    text.Format(LoadResString(kDateRefusedId).GetString(), typed.toStdWString().c_str(), why.toStdWString().c_str(),
                kept.GetString());
    ::MessageBox(parent, text, LoadResString(kDateRefusedCaptionId), MB_OK | MB_ICONEXCLAMATION);
}

class DateTimeControl : public CNativeControl {
public:
    explicit DateTimeControl(HWND h) : CNativeControl(h) {
        const DWORD style = Style();
        m_edit = new TypedDateEdit(QDateTime::currentDateTime());
        m_edit->setDateRange(kEarliestDate, kLatestDate);
        m_edit->onTypingBegins = [this] {
            m_noneBeforeTyping = m_none;
            m_valueBeforeTyping = Value();
            if (!m_none) return true;
            // An empty field shows no parts to type into: typing starts on today's date, at its
            // first part.
            ShowNone(false);
            UpdatingScope scope(m_updating);
            m_edit->setDate(QDate::currentDate());
            m_edit->setCurrentSectionIndex(0);
            m_edit->setSelectedSection(m_edit->sectionAt(0));
            return false;
        };
        m_edit->onRefused = [this](const QString& typed, const QString& why) { RefuseTyped(typed, why); };
        m_edit->setCalendarPopup(!(style & DTS_UPDOWN) && (style & DTS_TIMEFORMAT) != DTS_TIMEFORMAT);
        if (QCalendarWidget* calendar = m_edit->calendarPopup() ? m_edit->calendarWidget() : nullptr)
            new CalendarKeys(
                calendar, [this](CalendarKeys::Key key, const QString& text) { return KeyInCalendar(key, text); },
                [this, calendar] { OpenCalendar(calendar); });
        if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) m_edit->setDisplayFormat(QStringLiteral("h:mm:ss AP"));
        else if (style & DTS_LONGDATEFORMAT) m_edit->setDisplayFormat(QStringLiteral("dddd, MMMM d, yyyy"));
        else m_edit->setDisplayFormat(QStringLiteral("M/d/yyyy"));
        QObject::connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
            if (m_updating) return;
            // The first step out of an empty field starts from today, not from the minimum,
            // whichever part it steps (a day, a month or a year).
            if (m_none) {
                ShowNone(false);
                if (m_edit->dateTime().date() <= m_edit->minimumDate().addYears(1)) {
                    UpdatingScope scope(m_updating);
                    m_edit->setDate(QDate::currentDate());
                }
            }
            NMDATETIMECHANGE change{};
            change.dwFlags = GDT_VALID;
            change.st = SystemTimeFromQDateTime(Value());
            Notify(&change.nmhdr, DTN_DATETIMECHANGE);
        });
        SetQtWidget(m_edit);
    }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case DTM_GETSYSTEMTIME:
            // A date being typed is taken or refused before the program reads the field.
            m_edit->FinishTyping();
            if (m_none) return GDT_NONE;
            if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam)) *st = SystemTimeFromQDateTime(Value());
            return GDT_VALID;
        case DTM_SETSYSTEMTIME: {
            m_edit->ForgetTyping();
            if (wParam != GDT_VALID) {
                // Only a picker with DTS_SHOWNONE can show no date: an empty field. A date
                // typed or stepped into it later is a day, at midnight, not at the time of day
                // the picker was made.
                if (!(Style() & DTS_SHOWNONE)) return TRUE;
                m_time = QTime(0, 0);
                ShowNone(true);
                return TRUE;
            }
            const auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
            const QDateTime dt = st ? QDateTimeFromSystemTime(*st) : QDateTime();
            if (!dt.isValid()) return FALSE;
            ShowNone(false);
            UpdatingScope scope(m_updating);
            m_time = dt.time();
            m_edit->setDateTime(dt);
            return TRUE;
        }
        case DTM_SETFORMAT:
            if (lParam) {
                const QDateTime value = Value();
                UpdatingScope scope(m_updating);
                m_edit->setDisplayFormat(QtFormat(reinterpret_cast<LPCTSTR>(lParam)));
                m_edit->setDateTime(value);
            }
            return TRUE;
        case DTM_SETRANGE: {
            const auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
            if (!range) return FALSE;
            if (wParam & GDTR_MIN) m_edit->setMinimumDateTime(QDateTimeFromSystemTime(range[0]));
            if (wParam & GDTR_MAX) m_edit->setMaximumDateTime(QDateTimeFromSystemTime(range[1]));
            return TRUE;
        }
        case DTM_GETRANGE: {
            auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
            if (!range) return 0;
            range[0] = SystemTimeFromQDateTime(m_edit->minimumDateTime());
            range[1] = SystemTimeFromQDateTime(m_edit->maximumDateTime());
            return GDTR_MIN | GDTR_MAX;
        }
        case WM_LBUTTONUP: {
            const LRESULT result = CNativeControl::WndProc(message, wParam, lParam);
            // A click on a part of the date selects that part, as the system's picker does, so
            // that digits typed replace it; at a mere cursor the first part's digits were lost.
            if (!m_none && m_edit->currentSection() != QDateTimeEdit::NoSection)
                m_edit->setSelectedSection(m_edit->currentSection());
            m_edit->PartClicked();
            return result;
        }
        case DTM_GETMONTHCAL: return 0;  // the calendar is Qt's own popup
        case DTM_SETMCFONT:
            if (m_edit->calendarWidget()) m_edit->calendarWidget()->setFont(QFontOfHandle(reinterpret_cast<HFONT>(wParam)));
            return 0;
        default: return CNativeControl::WndProc(message, wParam, lParam);
        }
    }

protected:
    UINT CtlColorMessage() const override { return 0; }
    // The window text is the date as the picker shows it.
    std::wstring GetText() const override { return m_none ? std::wstring() : m_edit->text().toStdWString(); }
    UINT DlgCode(const MSG*) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

private:
    // A format without the time of day keeps the time the program set.
    QDateTime Value() const {
        QDateTime value = m_edit->dateTime();
        if (!(m_edit->displayedSections() & QDateTimeEdit::TimeSections_Mask)) value.setTime(m_time);
        return value;
    }

    // No date: the picker sits on its minimum, which Qt shows as the special (blank) text.
    void ShowNone(bool none) {
        if (none == m_none) return;
        m_none = none;
        UpdatingScope scope(m_updating);
        m_edit->setSpecialValueText(none ? QStringLiteral(" ") : QString());
        if (none) m_edit->setDateTime(m_edit->minimumDateTime());
    }

    // The field goes back to what it showed before the typing began, telling the parent when
    // that changes its date.
    void PutBackDateBeforeTyping() {
        m_edit->ForgetTyping();
        if (m_noneBeforeTyping) {
            const bool changed = !m_none;
            ShowNone(true);
            if (changed) {
                NMDATETIMECHANGE change{};
                change.dwFlags = GDT_NONE;
                Notify(&change.nmhdr, DTN_DATETIMECHANGE);
            }
        } else {
            m_edit->setDateTime(m_valueBeforeTyping);
        }
    }

    // Puts back the date before the typing, then says why the text typed was not taken.
    void RefuseTyped(const QString& typed, const QString& why) {
        PutBackDateBeforeTyping();
        TellDateRefused(Parent(), typed, why,
                        m_none ? LoadResString(kDateNoneId) : CString(m_edit->text().toStdWString()));
    }

    // The keys typed into the field's calendar are typed into the field, which shows them as
    // typed and reads them as its own; Return ends the typing there (the calendar closes first, so that a
    // refusal is not hidden behind it) and Escape puts back the date before it.
    bool KeyInCalendar(CalendarKeys::Key key, const QString& text) {
        if (key != CalendarKeys::Key::Text && !m_edit->Typing()) return false;
        switch (key) {
        case CalendarKeys::Key::Text: m_edit->TypeKeys(text); return true;
        case CalendarKeys::Key::Backspace: m_edit->TakeBackKey(); return true;
        case CalendarKeys::Key::Finish:
            m_edit->calendarWidget()->window()->close();
            m_edit->FinishTyping();
            return true;
        case CalendarKeys::Key::Cancel:
            m_edit->calendarWidget()->window()->close();
            PutBackDateBeforeTyping();
            return true;
        }
        return false;
    }

    // A field without a date opens its calendar on today, still without a date until a day is
    // picked; Qt's calendar would open on the field's lowest date, which stands for none.
    void OpenCalendar(QCalendarWidget* calendar) {
        if (!m_none) return;
        const QDate today = std::clamp(QDate::currentDate(), calendar->minimumDate(), calendar->maximumDate());
        const QSignalBlocker quiet(calendar);
        calendar->setSelectedDate(today);
        calendar->setCurrentPage(today.year(), today.month());
    }

    TypedDateEdit* m_edit = nullptr;
    QTime m_time = QTime::currentTime();
    bool m_none = false;
    bool m_noneBeforeTyping = false;
    QDateTime m_valueBeforeTyping;
};

class MonthCalControl : public CNativeControl {
public:
    explicit MonthCalControl(HWND h) : CNativeControl(h) {
        m_calendar = new QCalendarWidget;
        m_calendar->setDateRange(kEarliestDate, kLatestDate);
        m_calendar->setVerticalHeaderFormat((Style() & MCS_WEEKNUMBERS) ? QCalendarWidget::ISOWeekNumbers
                                                                        : QCalendarWidget::NoVerticalHeader);
        m_calendar->setFirstDayOfWeek(Qt::Sunday);
        QObject::connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
            if (!m_updating) Report(MCN_SELCHANGE);
        });
        QObject::connect(m_calendar, &QCalendarWidget::clicked, this, [this] {
            m_keys.clear();
            ShowKeys();
            if (!m_updating) Report(MCN_SELECT);
        });
        new CalendarKeys(m_calendar,
                         [this](CalendarKeys::Key key, const QString& text) { return KeyInCalendar(key, text); });
        m_keysBox = new QLabel(m_calendar);
        m_keysBox->setFrameShape(QFrame::Box);
        m_keysBox->setAutoFillBackground(true);
        m_keysBox->hide();
        SetQtWidget(m_calendar);
    }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case MCM_GETCURSEL:
            // A date being typed is taken or refused before the program reads the calendar.
            TakeKeys();
            if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam))
                *st = SystemTimeFromQDateTime(QDateTime(m_calendar->selectedDate(), QTime(0, 0)));
            return TRUE;
        case MCM_SETCURSEL: {
            const auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
            if (!st) return FALSE;
            const QDate date(st->wYear, st->wMonth, st->wDay);
            if (!date.isValid() || date < m_calendar->minimumDate() || date > m_calendar->maximumDate()) return FALSE;
            UpdatingScope scope(m_updating);
            m_calendar->setSelectedDate(date);
            return TRUE;
        }
        case MCM_SETRANGE: {
            const auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
            if (!range) return FALSE;
            UpdatingScope scope(m_updating);
            if (wParam & GDTR_MIN) m_calendar->setMinimumDate(QDateTimeFromSystemTime(range[0]).date());
            if (wParam & GDTR_MAX) m_calendar->setMaximumDate(QDateTimeFromSystemTime(range[1]).date());
            return TRUE;
        }
        case MCM_GETRANGE: {
            auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
            if (!range) return 0;
            range[0] = SystemTimeFromQDateTime(QDateTime(m_calendar->minimumDate(), QTime(0, 0)));
            range[1] = SystemTimeFromQDateTime(QDateTime(m_calendar->maximumDate(), QTime(0, 0)));
            return GDTR_MIN | GDTR_MAX;
        }
        case MCM_GETTODAY:
            if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam))
                *st = SystemTimeFromQDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
            return TRUE;
        case MCM_SETFIRSTDAYOFWEEK: {
            // 0 is Monday .. 6 Sunday.
            const LRESULT old = MAKELRESULT((static_cast<int>(m_calendar->firstDayOfWeek()) + 6) % 7, 0);
            m_calendar->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(static_cast<int>(lParam) % 7 + 1));
            return old;
        }
        case MCM_GETFIRSTDAYOFWEEK: return (static_cast<int>(m_calendar->firstDayOfWeek()) + 6) % 7;
        case MCM_GETMINREQRECT: {
            const QSize size = m_calendar->minimumSizeHint();
            if (auto* rc = reinterpret_cast<RECT*>(lParam)) *rc = RECT{0, 0, size.width(), size.height()};
            return TRUE;
        }
        default: return CNativeControl::WndProc(message, wParam, lParam);
        }
    }

protected:
    UINT CtlColorMessage() const override { return 0; }
    // While a date is being typed, Return and Escape end the typing rather than press a button.
    UINT DlgCode(const MSG* msg) const override {
        const bool ends = msg && msg->message == WM_KEYDOWN &&
                          (msg->wParam == static_cast<WPARAM>(VK_RETURN) || msg->wParam == static_cast<WPARAM>(VK_ESCAPE));
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (ends && !m_keys.isEmpty() ? DLGC_WANTALLKEYS : 0);
    }
    void OnFocus(bool gained) override {
        if (!gained) TakeKeys();
    }

private:
    // The keys typed into the calendar show in a small box at its foot; Return reads them as a
    // date field reads a date typed whole, or one part alone (the day of the month shown).
    bool KeyInCalendar(CalendarKeys::Key key, const QString& text) {
        if (key != CalendarKeys::Key::Text && m_keys.isEmpty()) return false;
        switch (key) {
        case CalendarKeys::Key::Text: m_keys += text; break;
        case CalendarKeys::Key::Backspace: m_keys.chop(1); break;
        case CalendarKeys::Key::Cancel: m_keys.clear(); break;
        case CalendarKeys::Key::Finish: TakeKeys(); return true;
        }
        ShowKeys();
        return true;
    }

    void ShowKeys() {
        m_keysBox->setText(m_keys);
        m_keysBox->adjustSize();
        m_keysBox->move(2, m_calendar->height() - m_keysBox->height() - 2);
        m_keysBox->setVisible(!m_keys.isEmpty());
        m_keysBox->raise();
    }

    // Selects the date typed, or says why it is not taken; the calendar keeps its day.
    void TakeKeys() {
        if (m_keys.isEmpty()) return;
        const QString typed = m_keys;
        m_keys.clear();
        ShowKeys();
        const QDate before = m_calendar->selectedDate();
        const QLocale locale = m_calendar->locale();
        const TypedDate read = ReadTypedKeys(typed, kShortDateFormat, 0, before, locale);
        const QDate date = read.Date();
        const QDate lowest = m_calendar->minimumDate(), highest = m_calendar->maximumDate();
        if (date.isValid() && date >= lowest && date <= highest) {
            m_calendar->setSelectedDate(date);
            return;
        }
        TellDateRefused(Parent(), typed, TypedDateRefusal(read, lowest, highest, kShortDateFormat, locale),
                        CString(locale.toString(before, kShortDateFormat).toStdWString()));
    }

    void Report(int code) {
        NMSELCHANGE change{};
        change.stSelStart = SystemTimeFromQDateTime(QDateTime(m_calendar->selectedDate(), QTime(0, 0)));
        change.stSelEnd = change.stSelStart;
        Notify(&change.nmhdr, code);
    }

    QCalendarWidget* m_calendar = nullptr;
    QString m_keys;
    QLabel* m_keysBox = nullptr;
};

}  // namespace

CNativeControl* CreateDateTimeControl(HWND h) { return new DateTimeControl(h); }
CNativeControl* CreateMonthCalControl(HWND h) { return new MonthCalControl(h); }

}  // namespace vorn_ui
