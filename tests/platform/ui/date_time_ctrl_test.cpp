// The date picker and the month calendar: values in and out as COleDateTime, and the
// notifications of the user's changes (none for the program's).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QDateTimeEdit>
#include <QWidget>

#include "notify_host.h"
#include "platform/ui/date_time_ctrl.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/month_cal_ctrl.h"
#include "platform/core/string_source.h"
#include "platform/ui/scripted_answerer.h"
#include "platform/ui/test_support.h"
#include "platform/ui/typed_date_edit.h"

TEST(DateTimeControl, TimeRoundTripAndUserChange) {
    NotifyHost host;
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_LONGDATEFORMAT, CRect(10, 10, 250, 34), &host, 4));
    host.Clear();
    ASSERT_TRUE(picker.SetTime(COleDateTime(2026, 3, 14, 9, 30, 0)));
    EXPECT_TRUE(host.notifications.empty());
    COleDateTime got;
    ASSERT_TRUE(picker.GetTime(got));
    EXPECT_EQ(got, COleDateTime(2026, 3, 14, 9, 30, 0));
    EXPECT_TRUE(picker.SetFormat(L"yyyy, MMM d, ddd"));
    EXPECT_EQ(picker.GetWidget()->findChild<QDateTimeEdit*>()->displayFormat(), QStringLiteral("yyyy, MMM d, ddd"));
    // The user steps the day with the arrow key.
    picker.SetFocus();
    picker.GetWidget()->findChild<QDateTimeEdit*>()->setCurrentSection(QDateTimeEdit::DaySection);
    vorn_test::KeyPress(&picker, Qt::Key_Up);
    ASSERT_TRUE(picker.GetTime(got));
    EXPECT_EQ(got, COleDateTime(2026, 3, 15, 9, 30, 0));
    ASSERT_FALSE(host.notifications.empty());
    EXPECT_EQ(host.notifications.back().code, DTN_DATETIMECHANGE);
}

namespace {

// The refusal's texts as the language pack words them, in short.
class RefusalStrings : public IStringSource {
public:
    RefusalStrings() : m_previous(GetStringSource()) { SetStringSource(this); }
    ~RefusalStrings() override { SetStringSource(m_previous); }
    bool FindString(UINT id, std::wstring& text) const override {
        static const std::map<UINT, std::wstring> kTexts = {
            {vorn_ui::kDateRefusedId, L"[%s] %s keeps [%s]"},
            {vorn_ui::kDateIncompleteId, L"not whole, as in %s"},
            {vorn_ui::kDateNoSuchMonthId, L"no month %d"},
            {vorn_ui::kDateNoSuchDayId, L"%s %d has %d days"},
            {vorn_ui::kDateOutOfRangeId, L"only %s to %s"},
            {vorn_ui::kDateNoneId, L"none"},
        };
        const auto it = kTexts.find(id);
        if (it == kTexts.end()) return false;
        text = it->second;
        return true;
    }

private:
    IStringSource* m_previous;
};

// Types the text into the picker as key presses, each with the key and the character.
void TypeInto(CWnd& picker, const char* text) {
    for (const char* c = text; *c; ++c) {
        const QChar ch = QLatin1Char(*c);
        int key = ch.toUpper().unicode();
        if (*c == '/') key = Qt::Key_Slash;
        vorn_test::KeyPress(&picker, key, QString(ch));
    }
}

// Presses a key in the open popup calendar where the window system delivers it: to the widget
// with the focus inside the popup (the grid of days), from which Qt passes it on to its parents
// while no one takes it.
void PressInPopup(int key, const QString& text) {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no calendar is open";
    QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// Types the keys into the calendar as key presses; '<' is Backspace, '>' a step to the next
// day (the right arrow), '!' Return and '^' Escape.
void TypeKeysInPopup(const char* keys) {
    for (const char* c = keys; *c; ++c) {
        const QChar ch = QLatin1Char(*c);
        switch (*c) {
        case '<': PressInPopup(Qt::Key_Backspace, QStringLiteral("\b")); break;
        case '>': PressInPopup(Qt::Key_Right, QString()); break;
        case '!': PressInPopup(Qt::Key_Return, QStringLiteral("\r")); break;
        case '^': PressInPopup(Qt::Key_Escape, QStringLiteral("\x1b")); break;
        case '/': PressInPopup(Qt::Key_Slash, QString(ch)); break;
        default: PressInPopup(ch.toUpper().unicode(), QString(ch)); break;
        }
    }
}

QCalendarWidget* OpenCalendar(CWnd& picker) {
    QCalendarWidget* calendar = picker.GetWidget()->findChild<QDateTimeEdit*>()->calendarWidget();
    if (calendar) calendar->window()->show();
    return calendar;
}

// Types the text into the picker's calendar, as a user does once its arrow opened it, and
// presses Return there. The popup has the keys: the focus stays in the field.
void TypeIntoCalendar(CWnd& picker, const char* text) {
    QCalendarWidget* calendar = OpenCalendar(picker);
    ASSERT_NE(calendar, nullptr);
    TypeKeysInPopup(text);
    TypeKeysInPopup("!");
    EXPECT_FALSE(calendar->isVisible()) << "Return closes the calendar";
}

// The ways into a field: typed straight in, or into the calendar its arrow opens.
struct TypingRoute {
    const char* what;
    void (*type)(CWnd& picker, const char* text);
};
const TypingRoute kRoutes[] = {{"typed in", TypeInto}, {"typed into its calendar", TypeIntoCalendar}};

// The kinds of date field of the program.
struct FieldKind {
    const char* what;
    const char* format;
    bool empty;  // the field starts without a date
};
const FieldKind kFields[] = {
    {"an option row with a date (start date, Select by, a class's set dates)", "yyyy, MMM d, ddd", false},
    {"an empty option row (a class's Registered or Completed not set)", "yyyy, MMM d, ddd", true},
    {"the balance's From or To", "dd/MM/yyyy", false},
};

// The ways of typing a date, each from the part it starts in (an empty field starts typing at
// its first part), into a field showing Wednesday 7 October 2026.
struct TypingWay {
    const char* what;
    QDateTimeEdit::Section start;
    const char* yearFirst;  // the keys typed into a year-first field
    const char* dayFirst;   // into a day-first one
    QDate taken;            // invalid: refused
    const char* says;       // the refusal's reason
    bool alone;             // one part alone: an empty field has no date to put it in
};
const TypingWay kWays[] = {
    {"whole as shown, from the year", QDateTimeEdit::YearSection, "2025, Nov 7", "07/11/2025", {2025, 11, 7}, "", false},
    {"whole as shown, from the month", QDateTimeEdit::MonthSection, "2026, Sep 28", "28/09/2026", {2026, 9, 28}, "", false},
    {"whole as shown, from the day", QDateTimeEdit::DaySection, "2025, Sep 15", "15/09/2025", {2025, 9, 15}, "", false},
    {"whole without separators", QDateTimeEdit::MonthSection, "2025Nov7", "07112025", {2025, 11, 7}, "", false},
    {"the short form", QDateTimeEdit::YearSection, "07/11/2025", "07/11/2025", {2025, 11, 7}, "", false},
    {"the short form, from the day", QDateTimeEdit::DaySection, "31/07/2027", "31/07/2027", {2027, 7, 31}, "", false},
    {"the short form without separators", QDateTimeEdit::MonthSection, "31072027", "31072027", {2027, 7, 31}, "", false},
    {"a day the month lacks", QDateTimeEdit::YearSection, "2026Feb30", "30022026", {}, "February 2026 has 28 days", false},
    {"a day the month lacks, short form", QDateTimeEdit::MonthSection, "31/11/2025", "31/11/2025", {},
     "November 2025 has 30 days", false},
    {"no such month", QDateTimeEdit::DaySection, "07/13/2025", "07/13/2025", {}, "no month 13", false},
    {"half a date", QDateTimeEdit::YearSection, "2025, Nov", "07/11", {}, "not whole, as in ", false},
    {"a day alone", QDateTimeEdit::DaySection, "28", "28", {2026, 10, 28}, "", true},
    {"a day alone that October lacks", QDateTimeEdit::DaySection, "32", "32", {}, "October 2026 has 31 days", true},
    {"a month alone", QDateTimeEdit::MonthSection, "Sep", "09", {2026, 9, 7}, "", true},
    {"a year alone", QDateTimeEdit::YearSection, "2027", "2027", {2027, 10, 7}, "", true},
};

}  // namespace

// Every kind of date field takes a date typed whole in its own form or the short form from
// whichever part the typing starts, and a part alone into that part, typed straight in or into
// its calendar; anything else is refused, saying why, and the field keeps its date (or its lack
// of one).
TEST(DateTimeControl, EveryDateFieldTakesADateTypedInEveryWayOrRefusesItSayingWhy) {
    RefusalStrings strings;
    NotifyHost host;
    const QDate before(2026, 10, 7);
    for (const TypingRoute& route : kRoutes)
    for (const FieldKind& field : kFields) {
        for (const TypingWay& way : kWays) {
            const bool yearFirst = field.format[0] == 'y';
            const char* keys = yearFirst ? way.yearFirst : way.dayFirst;
            const std::string name = std::string(route.what) + ", " + field.what + ", " + way.what + ": " + keys;
            CScriptedAnswerer answerer;
            CDateTimeCtrl picker;
            ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 250, 34), &host, 4));
            picker.SetFormat(CString(QString::fromLatin1(field.format).toStdWString()));
            if (field.empty)
                picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
            else
                picker.SetTime(COleDateTime(before.year(), before.month(), before.day(), 0, 0, 0));
            auto* edit = picker.GetWidget()->findChild<QDateTimeEdit*>();
            picker.SetFocus();
            edit->setSelectedSection(way.start);
            route.type(picker, keys);
            const QString shown = edit->text();
            // Reading the field ends the typing, as leaving it does.
            COleDateTime got;
            const BOOL has = picker.GetTime(got);
            const QDate taken = field.empty && way.alone ? QDate() : way.taken;
            const QString format = QString::fromLatin1(field.format);
            if (taken.isValid()) {
                ASSERT_TRUE(has) << name;
                // A date is a day: one typed into an empty field too is at midnight.
                EXPECT_EQ(got.Format(L"%d/%m/%Y %H:%M"),
                          CString(taken.toString(QStringLiteral("dd/MM/yyyy 00:00")).toStdWString()))
                    << name;
                EXPECT_TRUE(answerer.m_messageBoxes.empty()) << name;
                EXPECT_EQ(edit->text().toStdString(), edit->locale().toString(taken, format).toStdString()) << name;
                // Typed as shown from the first part, the field shows the parts where they were typed.
                const bool fromFirst = field.empty || way.start == (yearFirst ? QDateTimeEdit::YearSection
                                                                              : QDateTimeEdit::DaySection);
                if (fromFirst && std::string(way.what).starts_with("whole as shown")) {
                    EXPECT_EQ(shown.toStdString(), edit->locale().toString(taken, format).toStdString()) << name;
                }
                continue;
            }
            EXPECT_EQ(has, !field.empty) << name;
            if (!field.empty) {
                EXPECT_EQ(got, COleDateTime(before.year(), before.month(), before.day(), 0, 0, 0)) << name;
            }
            ASSERT_EQ(answerer.m_messageBoxes.size(), 1u) << name;
            const std::string says = field.empty && way.alone ? "not whole, as in " : way.says;
            const QString kept = field.empty ? QStringLiteral("none") : edit->locale().toString(before, format);
            std::string expected = "[" + std::string(keys) + "] " + says;
            if (!says.ends_with("as in ")) expected += " keeps [" + kept.toStdString() + "]";
            const std::string text = QString::fromStdWString(answerer.m_messageBoxes[0].text.GetString()).toStdString();
            EXPECT_EQ(text.substr(0, expected.size()), expected) << name << ": " << text;
            EXPECT_EQ(edit->text().trimmed().isEmpty(), field.empty) << name;
        }
    }
}

// While a date is typed into a field's calendar, the field shows the keys as typed, never a date
// made of them before they are read ("2801, Dec 15" for 28/01/2026); once read it shows the date
// taken, also the date it had already when the keys spell it otherwise, or the date it keeps when
// the keys are refused or Escape takes them back; keys typed into the field itself then are read
// into its parts again.
TEST(DateTimeControl, TheFieldShowsTheKeysTypedIntoItsCalendarUntilTheyAreRead) {
    RefusalStrings strings;
    NotifyHost host;
    const struct {
        const char* format;
        const char* keys;  // typed, then the key that ends them
        const char* end;
        const char* shownAfter;
    } cases[] = {
        {"yyyy, MMM d, ddd", "28/01/2026", "!", "2026, Jan 28, Wed"},
        {"yyyy, MMM d, ddd", "7/11/2025", "!", "2025, Nov 7, Fri"},
        {"yyyy, MMM d, ddd", "31/11/2025", "!", "2026, Oct 7, Wed"},
        {"yyyy, MMM d, ddd", "28/01/20", "^", "2026, Oct 7, Wed"},
        {"dd/MM/yyyy", "28012026", "!", "28/01/2026"},
        {"yyyy, MMM d, ddd", "7/10/2026", "!", "2026, Oct 7, Wed"},
        {"dd/MM/yyyy", "7/10/2026", "!", "07/10/2026"},
    };
    for (const auto& c : cases) {
        CScriptedAnswerer answerer;
        CDateTimeCtrl picker;
        ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 250, 34), &host, 4));
        picker.SetFormat(CString(QString::fromLatin1(c.format).toStdWString()));
        picker.SetTime(COleDateTime(2026, 10, 7, 0, 0, 0));
        auto* edit = picker.GetWidget()->findChild<QDateTimeEdit*>();
        picker.SetFocus();
        QCalendarWidget* calendar = OpenCalendar(picker);
        ASSERT_NE(calendar, nullptr);
        std::string typed;
        for (const char* k = c.keys; *k; ++k) {
            const char key[2] = {*k, 0};
            TypeKeysInPopup(key);
            typed += *k;
            EXPECT_EQ(edit->text().toStdString(), typed) << c.keys << " " << c.format;
        }
        TypeKeysInPopup("<");
        typed.pop_back();
        EXPECT_EQ(edit->text().toStdString(), typed) << c.keys << ": Backspace takes the last key back";
        const char last[2] = {c.keys[std::strlen(c.keys) - 1], 0};
        TypeKeysInPopup(last);
        TypeKeysInPopup(c.end);
        EXPECT_EQ(edit->text().toStdString(), c.shownAfter) << c.keys;
        // Keys typed straight into the field afterwards are fitted to its parts again.
        edit->setSelectedSection(QDateTimeEdit::YearSection);
        TypeInto(picker, "x");
        EXPECT_EQ(edit->text().toStdString(), c.shownAfter) << c.keys << ": a letter in the year";
    }
}

// Typing goes on in a part clicked meanwhile: each part takes the keys typed into it, rather than
// the keys being read as one text.
TEST(DateTimeControl, TypingGoesOnInThePartClicked) {
    CScriptedAnswerer answerer;
    NotifyHost host;
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 250, 34), &host, 4));
    picker.SetFormat(L"yyyy, MMM d, ddd");
    picker.SetTime(COleDateTime(2026, 10, 7, 0, 0, 0));
    auto* edit = picker.GetWidget()->findChild<QDateTimeEdit*>();
    picker.SetFocus();
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    TypeInto(picker, "1");
    edit->setSelectedSection(QDateTimeEdit::MonthSection);  // as a click on the month does
    TypeInto(picker, "2");
    COleDateTime got;
    ASSERT_TRUE(picker.GetTime(got));
    EXPECT_EQ(got, COleDateTime(2026, 2, 1, 0, 0, 0)) << got.Format(L"%d/%m/%Y").GetString();
    EXPECT_TRUE(answerer.m_messageBoxes.empty());
}

// A field's first typing is told as every later one, also in a field the program has not set:
// keys typed into two parts (a click between them) and refused are quoted as typed.
TEST(DateTimeControl, AFieldsFirstTypingIsToldAsItsLaterOnes) {
    RefusalStrings strings;
    CScriptedAnswerer answerer;
    NotifyHost host;
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE, CRect(10, 10, 250, 34), &host, 4));
    picker.SetFormat(L"yyyy, MMM d, ddd");
    auto* edit = picker.GetWidget()->findChild<QDateTimeEdit*>();
    edit->setDate(QDate(2026, 10, 7));  // as the user's own steps leave it
    picker.SetFocus();
    for (int round = 0; round < 2; ++round) {
        edit->setSelectedSection(QDateTimeEdit::DaySection);
        TypeInto(picker, "31");
        edit->setSelectedSection(QDateTimeEdit::MonthSection);  // as a click on the month does
        TypeInto(picker, "2");
        COleDateTime got;
        ASSERT_TRUE(picker.GetTime(got));  // reading the field ends the typing
        EXPECT_EQ(got.Format(L"%d/%m/%Y"), CString(L"07/10/2026")) << round;
    }
    ASSERT_EQ(answerer.m_messageBoxes.size(), 2u);
    const std::wstring first = answerer.m_messageBoxes[0].text.GetString();
    EXPECT_EQ(first.substr(0, 34), L"[312] February 2026 has 28 days ke") << std::string(first.begin(), first.end());
    EXPECT_EQ(std::wstring(answerer.m_messageBoxes[1].text.GetString()), first);
}

// An empty field stepped with the arrow key starts from today, not from the lowest date it takes;
// set empty again, it reads as no date.
TEST(DateTimeControl, AnEmptyFieldStepsFromToday) {
    NotifyHost host;
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 250, 34), &host, 4));
    picker.SetFormat(L"yyyy, MMM d, ddd");
    picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    COleDateTime got;
    EXPECT_FALSE(picker.GetTime(got));
    picker.SetFocus();
    vorn_test::KeyPress(&picker, Qt::Key_Up);
    ASSERT_TRUE(picker.GetTime(got));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(got.Format(L"%d/%m/%Y").str(), today.toString(QStringLiteral("dd/MM/yyyy")).toStdWString());
    picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
    EXPECT_FALSE(picker.GetTime(got));
}

TEST(MonthCalControl, SelectionAtMidnightAndRange) {
    NotifyHost host;
    CMonthCalCtrl calendar;
    ASSERT_TRUE(calendar.Create(WS_VISIBLE, CRect(10, 10, 300, 220), &host, 5));
    ASSERT_TRUE(calendar.SetCurSel(COleDateTime(2026, 9, 7, 15, 45, 0)));
    COleDateTime got;
    ASSERT_TRUE(calendar.GetCurSel(got));
    EXPECT_EQ(got, COleDateTime(2026, 9, 7, 0, 0, 0));
    const COleDateTime low(2026, 9, 1, 0, 0, 0), high(2026, 9, 30, 0, 0, 0);
    calendar.SetRange(&low, &high);
    EXPECT_FALSE(calendar.SetCurSel(COleDateTime(2026, 10, 2, 0, 0, 0)));
    host.Clear();
    calendar.GetWidget()->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2026, 9, 9));  // as a click does
    ASSERT_FALSE(host.notifications.empty());
    EXPECT_EQ(host.notifications.front().code, MCN_SELCHANGE);
}

// A field's calendar opens on the field's date; an empty field's on today, and the field stays
// empty until a day is picked (the lowest date, which stands for none, is no page to open on).
TEST(DateTimeControl, ACalendarOpensOnTheFieldsDateOrToday) {
    NotifyHost host;
    for (const bool empty : {false, true}) {
        CDateTimeCtrl picker;
        ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 250, 34), &host, 4));
        picker.SetFormat(L"yyyy, MMM d, ddd");
        if (empty)
            picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
        else
            picker.SetTime(COleDateTime(2026, 10, 7, 0, 0, 0));
        QCalendarWidget* calendar = picker.GetWidget()->findChild<QDateTimeEdit*>()->calendarWidget();
        ASSERT_NE(calendar, nullptr);
        host.Clear();
        calendar->window()->show();
        const QDate expected = empty ? QDate::currentDate() : QDate(2026, 10, 7);
        EXPECT_EQ(calendar->selectedDate(), expected) << empty;
        EXPECT_EQ(calendar->yearShown(), expected.year()) << empty;
        EXPECT_EQ(calendar->monthShown(), expected.month()) << empty;
        COleDateTime got;
        EXPECT_EQ(picker.GetTime(got), !empty) << "opening the calendar sets no date";
        EXPECT_TRUE(host.notifications.empty()) << empty;
        calendar->window()->close();
    }
}

// The keys of a field's open calendar: what is typed goes into the field (Backspace takes a key
// back) and Return takes it, Escape drops it; without typing, Return takes the day highlighted
// and Escape closes the calendar. Either key closes the calendar, and a date refused is said once.
TEST(DateTimeControl, TheKeysOfAFieldsCalendar) {
    RefusalStrings strings;
    const QDate before(2026, 10, 7);
    const struct {
        const char* what;
        const char* keys;  // as TypeKeysInPopup reads them; the last one ends
        QDate taken;
        bool refused;
        bool noPartSelected = false;  // the field shows a cursor only when its calendar opens
    } cases[] = {
        {"a whole date, Return", "28/01/2026!", {2026, 1, 28}, false},
        {"a slip taken back with Backspace", "28/01/2027<6!", {2026, 1, 28}, false},
        {"a slip in the day taken back, no part selected", "29<8/01/2026!", {2026, 1, 28}, false, true},
        {"a whole date, no part selected", "28/01/2026!", {2026, 1, 28}, false, true},
        {"a day alone", "2!", {2026, 10, 2}, false},
        {"typing dropped with Escape", "28/01^", before, false},
        {"the day highlighted with the arrow key, Return", ">!", {2026, 10, 8}, false},
        {"Escape without typing", "^", before, false},
        {"a day November lacks", "31/11/2025!", before, true},
    };
    for (const auto& c : cases) {
        CScriptedAnswerer answerer;
        NotifyHost host;
        CDateTimeCtrl picker;
        ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 250, 34), &host, 4));
        picker.SetFormat(L"dd/MM/yyyy");
        picker.SetTime(COleDateTime(before.year(), before.month(), before.day(), 0, 0, 0));
        picker.SetFocus();
        auto* edit = picker.GetWidget()->findChild<QDateTimeEdit*>();
        if (c.noPartSelected)
            edit->setCurrentSection(QDateTimeEdit::DaySection);
        else
            edit->setSelectedSection(QDateTimeEdit::DaySection);
        QCalendarWidget* calendar = OpenCalendar(picker);
        ASSERT_NE(calendar, nullptr);
        const std::string keys = c.keys;
        TypeKeysInPopup(keys.substr(0, keys.size() - 1).c_str());
        TypeKeysInPopup(keys.substr(keys.size() - 1).c_str());
        EXPECT_FALSE(calendar->isVisible()) << c.what;
        EXPECT_EQ(answerer.m_messageBoxes.size(), c.refused ? 1u : 0u) << c.what;
        COleDateTime got;
        ASSERT_TRUE(picker.GetTime(got)) << c.what;
        EXPECT_EQ(got, COleDateTime(c.taken.year(), c.taken.month(), c.taken.day(), 0, 0, 0))
            << c.what << ": " << got.Format(L"%d/%m/%Y").GetString();
        EXPECT_EQ(answerer.m_messageBoxes.size(), c.refused ? 1u : 0u) << c.what << ": nothing left to read";
        calendar->window()->close();
    }
}

// Keys typed into a field's calendar that a click elsewhere closed stay in the field as typed; a
// key that steps the field reads them first and steps the date they make.
TEST(DateTimeControl, AStepAfterKeysLeftInTheFieldByItsCalendarStepsTheDateTheyMake) {
    RefusalStrings strings;
    CScriptedAnswerer answerer;
    NotifyHost host;
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 250, 34), &host, 4));
    picker.SetFormat(L"dd/MM/yyyy");
    picker.SetTime(COleDateTime(2026, 10, 7, 0, 0, 0));
    picker.SetFocus();
    auto* edit = picker.GetWidget()->findChild<QDateTimeEdit*>();
    edit->setSelectedSection(QDateTimeEdit::DaySection);
    QCalendarWidget* calendar = OpenCalendar(picker);
    ASSERT_NE(calendar, nullptr);
    TypeKeysInPopup("28/01/2026");
    calendar->window()->close();
    EXPECT_EQ(edit->text().toStdString(), "28/01/2026");
    vorn_test::KeyPress(&picker, Qt::Key_Up);
    COleDateTime got;
    ASSERT_TRUE(picker.GetTime(got));
    EXPECT_EQ(got, COleDateTime(2026, 1, 29, 0, 0, 0)) << got.Format(L"%d/%m/%Y").GetString();
    EXPECT_EQ(edit->text().toStdString(), "29/01/2026");
    EXPECT_TRUE(answerer.m_messageBoxes.empty());
}

// The window system hands the keys of an open popup calendar to the popup itself (the focus
// stays in the field): without typing, Return there takes the day highlighted, an empty field's
// today, and the arrows move the highlight; Escape closes the calendar of an empty field empty.
TEST(DateTimeControl, TheKeysOfAFieldsCalendarHandedToThePopup) {
    const QDate before(2026, 10, 7);
    const struct {
        const char* what;
        bool empty;
        std::vector<int> keys;  // the last one ends
        QDate taken;            // none: the field stays empty
    } cases[] = {
        {"Return", false, {Qt::Key_Return}, before},
        {"Enter", false, {Qt::Key_Enter}, before},
        {"the next day, Return", false, {Qt::Key_Right, Qt::Key_Return}, before.addDays(1)},
        {"the week before, Return", false, {Qt::Key_Up, Qt::Key_Return}, before.addDays(-7)},
        {"Return in an empty field", true, {Qt::Key_Return}, QDate::currentDate()},
        {"Escape in an empty field", true, {Qt::Key_Escape}, QDate()},
    };
    for (const auto& c : cases) {
        CScriptedAnswerer answerer;
        NotifyHost host;
        CDateTimeCtrl picker;
        ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 250, 34), &host, 4));
        picker.SetFormat(L"yyyy, MMM d, ddd");
        if (c.empty)
            picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
        else
            picker.SetTime(COleDateTime(before.year(), before.month(), before.day(), 0, 0, 0));
        picker.SetFocus();
        QCalendarWidget* calendar = OpenCalendar(picker);
        ASSERT_NE(calendar, nullptr);
        QWidget* popup = calendar->window();
        // As on the desktop, the grid of days has not the focus inside the popup.
        if (QWidget* focus = popup->focusWidget()) focus->clearFocus();
        for (const int key : c.keys) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(popup, &press);
        }
        EXPECT_FALSE(popup->isVisible()) << c.what;
        COleDateTime got;
        const bool hasDate = picker.GetTime(got);
        EXPECT_EQ(hasDate, c.taken.isValid()) << c.what;
        if (hasDate && c.taken.isValid()) {
            EXPECT_EQ(got, COleDateTime(c.taken.year(), c.taken.month(), c.taken.day(), 0, 0, 0))
                << c.what << ": " << got.Format(L"%d/%m/%Y").GetString();
        }
        EXPECT_TRUE(answerer.m_messageBoxes.empty()) << c.what;
        popup->close();
    }
}

// A key pressed in a control as the window system hands it on once the dialog manager let it
// through: the key down, then its character.
void PressKey(CWnd& control, UINT vk) {
    control.SendMessage(WM_KEYDOWN, vk, 0);
    const wchar_t c = vk == VK_RETURN ? L'\r' : vk == VK_ESCAPE ? 0x1B : vk == VK_BACK ? L'\b' : 0;
    if (c) control.SendMessage(WM_CHAR, c, 0);
    control.SendMessage(WM_KEYUP, vk, 0);
}

// The month calendar reads the keys typed into it as a date field reads them: a whole date in
// the short form (any separators) or a day alone is selected and told; anything else is refused
// saying why, and the calendar keeps its day. The keys show in a box at the calendar's foot while
// they are typed. Typing ends with Return, or when the program reads the calendar or the focus
// leaves it; Escape drops it, and a day clicked meanwhile is taken instead.
TEST(MonthCalControl, TakesADateTypedIntoItOrRefusesItSayingWhy) {
    RefusalStrings strings;
    enum class End { Return, ProgramReads, FocusLeaves, Escape, Click };
    const QDate clicked(2026, 9, 22);
    const struct {
        const char* keys;  // '<' is Backspace
        End end;
        QDate taken;       // invalid: refused
        const char* says;
    } cases[] = {
        {"04/01/2027", End::Return, {2027, 1, 4}, ""},
        {"28/01/2026", End::Return, {2026, 1, 28}, ""},
        {"07.11.2025", End::Return, {2025, 11, 7}, ""},
        {"07-11-2025", End::ProgramReads, {2025, 11, 7}, ""},
        {"07/11/2025", End::FocusLeaves, {2025, 11, 7}, ""},
        {"15", End::Return, {2026, 9, 15}, ""},
        {"155<", End::Return, {2026, 9, 15}, ""},
        {"15", End::Escape, {2026, 9, 7}, ""},
        {"15", End::Click, clicked, ""},
        {"31/11/2025", End::Return, {}, "November 2025 has 30 days"},
        {"07/13/2025", End::Return, {}, "no month 13"},
        {"28 0", End::Return, {}, "not whole, as in "},
        {"07/11/0125", End::Return, {}, "only 14/09/1752 to 31/12/9999"},
    };
    for (const auto& c : cases) {
        CScriptedAnswerer answerer;
        NotifyHost host;
        CMonthCalCtrl calendar;
        ASSERT_TRUE(calendar.Create(WS_VISIBLE, CRect(10, 10, 300, 220), &host, 5));
        CEdit other;
        ASSERT_TRUE(other.Create(WS_VISIBLE | WS_TABSTOP, CRect(10, 230, 100, 250), &host, 6));
        ASSERT_TRUE(calendar.SetCurSel(COleDateTime(2026, 9, 7, 0, 0, 0)));
        auto* widget = calendar.GetWidget()->findChild<QCalendarWidget*>();
        ASSERT_NE(widget, nullptr);
        auto* box = widget->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(box, nullptr);
        // The keys reach the widget with Qt's focus, in an active window as on a desktop.
        QApplication::setActiveWindow(host.GetWidget());
        calendar.SetFocus();
        host.Clear();
        EXPECT_FALSE(box->isVisible()) << c.keys << ": no box before typing";
        QString typed;
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '<') {
                PressKey(calendar, VK_BACK);
                typed.chop(1);
            } else {
                calendar.SendMessage(WM_CHAR, static_cast<WPARAM>(*k), 0);
                typed += QLatin1Char(*k);
            }
            EXPECT_TRUE(box->isVisible()) << c.keys;
            EXPECT_EQ(box->text(), typed) << c.keys;
        }
        EXPECT_EQ(box->size(), box->sizeHint()) << c.keys << ": the box fits the keys";
        EXPECT_EQ(box->geometry().bottom(), widget->height() - 3) << c.keys << ": the box is at the foot";
        EXPECT_EQ(widget->selectedDate(), QDate(2026, 9, 7)) << c.keys << ": keys are not the calendar's own";
        switch (c.end) {
        case End::Return: PressKey(calendar, VK_RETURN); break;
        case End::Escape: PressKey(calendar, VK_ESCAPE); break;
        case End::FocusLeaves: other.SetFocus(); break;
        case End::Click:
            widget->setSelectedDate(clicked);  // as a click does
            emit widget->clicked(clicked);
            break;
        case End::ProgramReads: break;
        }
        EXPECT_FALSE(box->isVisible() && c.end != End::ProgramReads) << c.keys << ": the box goes with the typing";
        COleDateTime got;
        ASSERT_TRUE(calendar.GetCurSel(got)) << c.keys;
        EXPECT_FALSE(box->isVisible()) << c.keys;
        const QDate shown = c.taken.isValid() ? c.taken : QDate(2026, 9, 7);
        EXPECT_EQ(got, COleDateTime(shown.year(), shown.month(), shown.day(), 0, 0, 0)) << c.keys;
        if (c.taken.isValid()) {
            EXPECT_TRUE(answerer.m_messageBoxes.empty()) << c.keys;
            if (c.taken != QDate(2026, 9, 7)) {
                ASSERT_FALSE(host.notifications.empty()) << c.keys;
                EXPECT_EQ(host.notifications.front().code, MCN_SELCHANGE) << c.keys;
            }
            continue;
        }
        EXPECT_TRUE(host.notifications.empty()) << c.keys;
        ASSERT_EQ(answerer.m_messageBoxes.size(), 1u) << c.keys;
        std::string expected = "[" + std::string(c.keys) + "] " + c.says;
        if (!expected.ends_with("as in ")) expected += " keeps [07/09/2026]";
        const std::string text = QString::fromStdWString(answerer.m_messageBoxes[0].text.GetString()).toStdString();
        EXPECT_EQ(text.substr(0, expected.size()), expected) << c.keys << ": " << text;
    }
    QApplication::setActiveWindow(nullptr);
}

// In a dialog, Return and Escape end a date being typed into the month calendar rather than
// press the dialog's buttons; without typing, they press them as in any control, and Tab moves
// on whether or not a date is being typed.
TEST(MonthCalControl, ADialogLeavesTheKeysEndingATypedDateToTheCalendar) {
    const struct {
        const char* what;
        bool typing;
        UINT key;
        bool dialogTakes;
    } cases[] = {
        {"Return while typing", true, VK_RETURN, false},
        {"Escape while typing", true, VK_ESCAPE, false},
        {"Tab while typing", true, VK_TAB, true},
        {"Return without typing", false, VK_RETURN, true},
        {"Escape without typing", false, VK_ESCAPE, true},
    };
    for (const auto& c : cases) {
        NotifyHost host;
        CMonthCalCtrl calendar;
        ASSERT_TRUE(calendar.Create(WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 300, 220), &host, 5));
        CEdit other;
        ASSERT_TRUE(other.Create(WS_VISIBLE | WS_TABSTOP, CRect(10, 230, 100, 250), &host, 6));
        calendar.SetFocus();
        if (c.typing) calendar.SendMessage(WM_CHAR, '1', 0);
        MSG msg{};
        msg.hwnd = calendar.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = c.key;
        EXPECT_EQ(IsDialogMessage(host.GetSafeHwnd(), &msg) != FALSE, c.dialogTakes) << c.what;
    }
}
