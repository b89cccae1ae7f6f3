// The date picker and the month calendar: values in and out as COleDateTime, and the
// notifications of the user's changes (none for the program's).
#include <gtest/gtest.h>

#include <map>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDateTimeEdit>
#include <QWidget>

#include "notify_host.h"
#include "platform/ui/date_time_ctrl.h"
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

// Types the text into the picker's calendar, as a user does once its arrow opened it, and
// presses Return there. The popup has the keys: the focus stays in the field.
void TypeIntoCalendar(CWnd& picker, const char* text) {
    QCalendarWidget* calendar = picker.GetWidget()->findChild<QDateTimeEdit*>()->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->window()->show();
    for (const char* c = text; *c; ++c) {
        const QChar ch = QLatin1Char(*c);
        QKeyEvent press(QEvent::KeyPress, *c == '/' ? Qt::Key_Slash : ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(calendar->window(), &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(calendar->window(), &enter);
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

// The month calendar reads the keys typed into it as a date field reads them: a whole date in
// the short form (any separators) or a day alone is selected and told; anything else is refused
// saying why, and the calendar keeps its day. Typing left pending is read when the program reads
// the calendar.
TEST(MonthCalControl, TakesADateTypedIntoItOrRefusesItSayingWhy) {
    RefusalStrings strings;
    const struct {
        const char* keys;
        bool enter;
        QDate taken;  // invalid: refused
        const char* says;
    } cases[] = {
        {"04/01/2027", true, {2027, 1, 4}, ""},
        {"28/01/2026", true, {2026, 1, 28}, ""},
        {"07.11.2025", true, {2025, 11, 7}, ""},
        {"07-11-2025", false, {2025, 11, 7}, ""},
        {"15", true, {2026, 9, 15}, ""},
        {"31/11/2025", true, {}, "November 2025 has 30 days"},
        {"07/13/2025", true, {}, "no month 13"},
        {"28 0", true, {}, "not whole, as in "},
        {"07/11/0125", true, {}, "only 14/09/1752 to 31/12/9999"},
    };
    for (const auto& c : cases) {
        CScriptedAnswerer answerer;
        NotifyHost host;
        CMonthCalCtrl calendar;
        ASSERT_TRUE(calendar.Create(WS_VISIBLE, CRect(10, 10, 300, 220), &host, 5));
        ASSERT_TRUE(calendar.SetCurSel(COleDateTime(2026, 9, 7, 0, 0, 0)));
        host.Clear();
        for (const char* k = c.keys; *k; ++k) vorn_test::KeyPress(&calendar, Qt::Key_unknown, QString(QLatin1Char(*k)));
        if (c.enter) vorn_test::KeyPress(&calendar, Qt::Key_Return);
        COleDateTime got;
        ASSERT_TRUE(calendar.GetCurSel(got)) << c.keys;
        const QDate shown = c.taken.isValid() ? c.taken : QDate(2026, 9, 7);
        EXPECT_EQ(got, COleDateTime(shown.year(), shown.month(), shown.day(), 0, 0, 0)) << c.keys;
        if (c.taken.isValid()) {
            EXPECT_TRUE(answerer.m_messageBoxes.empty()) << c.keys;
            ASSERT_FALSE(host.notifications.empty()) << c.keys;
            EXPECT_EQ(host.notifications.front().code, MCN_SELCHANGE) << c.keys;
            continue;
        }
        EXPECT_TRUE(host.notifications.empty()) << c.keys;
        ASSERT_EQ(answerer.m_messageBoxes.size(), 1u) << c.keys;
        std::string expected = "[" + std::string(c.keys) + "] " + c.says;
        if (!expected.ends_with("as in ")) expected += " keeps [07/09/2026]";
        const std::string text = QString::fromStdWString(answerer.m_messageBoxes[0].text.GetString()).toStdString();
        EXPECT_EQ(text.substr(0, expected.size()), expected) << c.keys << ": " << text;
    }
}
