// A date field's parts as the user types or steps into them: a part typed on its own, after the
// typing went to it, is read as typed, and an empty field's first key or step starts from today.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QDateTimeEdit>

#include "notify_host.h"
#include "platform/ui/date_time_ctrl.h"
#include "platform/ui/scripted_answerer.h"
#include "platform/ui/test_support.h"
#include "platform/ui/typed_date_edit.h"
#include "string_table.h"

// Dates in failure messages.
inline void PrintTo(const QDate& date, std::ostream* os) { *os << date.toString(Qt::ISODate).toStdString(); }

namespace {

// The refusal's reason, and what the field keeps, in short words.
CStringTableSource RefusalTexts() {
    return CStringTableSource({{vorn_ui::kDateRefusedId, L"%s: %s; keeps %s"},
                               {vorn_ui::kDateIncompleteId, L"not whole (%s %s)"},
                               {vorn_ui::kDateNoSuchMonthId, L"no month %d"},
                               {vorn_ui::kDateNoSuchDayId, L"%s %d has %d days"},
                               {vorn_ui::kDateOutOfRangeId, L"only %s to %s"},
                               {vorn_ui::kDateNoneId, L"none"}});
}

// Presses each key of the text in the field, with its character; '^' steps the part up.
void PressKeys(CWnd& picker, const char* text) {
    for (const char* c = text; *c; ++c) {
        const QChar ch = QLatin1Char(*c);
        if (*c == '^') vorn_test::KeyPress(&picker, Qt::Key_Up);
        else vorn_test::KeyPress(&picker, *c == '/' ? Qt::Key_Slash : ch.toUpper().unicode(), QString(ch));
    }
}

// Keys typed into one part of a field, after a click on that part.
struct PartKeys {
    QDateTimeEdit::Section part;
    const char* keys;
};

// A field in the format, showing the date or empty (an invalid date), with the focus.
struct Field {
    Field(const char* format, const QDate& date) {
        EXPECT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 250, 34), &host, 4));
        picker.SetFormat(CString(QString::fromLatin1(format).toStdWString()));
        if (date.isValid())
            picker.SetTime(COleDateTime(date.year(), date.month(), date.day(), 0, 0, 0));
        else
            picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
        edit = picker.GetWidget()->findChild<QDateTimeEdit*>();
        picker.SetFocus();
    }
    // Clicks each part in turn and types its keys there.
    void Type(const std::vector<PartKeys>& parts) {
        for (const PartKeys& p : parts) {
            edit->setSelectedSection(p.part);
            picker.SendMessage(WM_LBUTTONUP, 0, 0);
            PressKeys(picker, p.keys);
        }
    }
    // The date the program reads (which ends the typing), invalid for none.
    QDate Read() {
        COleDateTime got;
        if (!picker.GetTime(got)) return QDate();
        return QDate(got.GetYear(), got.GetMonth(), got.GetDay());
    }
    // The reason of the one refusal shown, empty for none.
    std::string Refusal() const {
        if (answerer.m_messageBoxes.size() != 1) return answerer.m_messageBoxes.empty() ? "" : "several boxes";
        return QString::fromStdWString(answerer.m_messageBoxes[0].text.GetString()).toStdString();
    }

    CScriptedAnswerer answerer;
    NotifyHost host;
    CDateTimeCtrl picker;
    QDateTimeEdit* edit = nullptr;
};

using S = QDateTimeEdit;
constexpr const char* kDayFirst = "dd/MM/yyyy";
constexpr const char* kYearFirst = "yyyy, MMM d, ddd";

// A day typed into the day part, before or after a month typed into the month part, is read as
// typed, whatever month the field showed: one that the month has is taken, and shown as soon as
// it is typed; one it lacks is refused saying so, and no digit of it goes into another part. The
// field keeps its date on a refusal.
TEST(DateFieldParts, ADayTypedIntoItsPartIsReadAsTyped) {
    const CStringTableSource texts = RefusalTexts();
    struct Case {
        const char* what;
        const char* format;
        QDate before;
        std::vector<PartKeys> parts;
        QDate taken;                   // invalid: refused
        const char* reason;            // of the refusal
        const char* shown = nullptr;   // once typed, before it is read; else the date taken
    };
    const Case cases[] = {
        {"the month, then a day it has", kDayFirst, {2026, 1, 31}, {{S::MonthSection, "2"}, {S::DaySection, "20"}},
         {2026, 2, 20}, ""},
        {"the month, then a day it has", kYearFirst, {2026, 10, 7}, {{S::MonthSection, "2"}, {S::DaySection, "28"}},
         {2026, 2, 28}, ""},
        {"a day, then a month that has it", kYearFirst, {2026, 10, 7}, {{S::DaySection, "3"}, {S::MonthSection, "9"}},
         {2026, 9, 3}, ""},
        {"a day alone", kDayFirst, {2026, 10, 7}, {{S::YearSection, "2027"}, {S::DaySection, "5"}}, {2027, 10, 5}, ""},
        {"the month, then a day it lacks", kDayFirst, {2026, 10, 7}, {{S::MonthSection, "9"}, {S::DaySection, "31"}},
         {}, "931: September 2026 has 30 days; keeps 07/10/2026", "07/09/2026"},
        {"a day, then a month that lacks it", kYearFirst, {2026, 10, 7},
         {{S::DaySection, "31"}, {S::MonthSection, "11"}}, {},
         "3111: November 2026 has 30 days; keeps 2026, Oct 7, Wed", "2026, Oct 31, Sat"},
        // In February the edit would take the 3 of 31 as the day, the 1 as the month.
        {"31 in February, then March", kYearFirst, {2026, 2, 15}, {{S::DaySection, "31"}, {S::MonthSection, "3"}},
         {2026, 3, 31}, ""},
        {"31 in February, then March", kDayFirst, {2026, 2, 15}, {{S::DaySection, "31"}, {S::MonthSection, "3"}},
         {2026, 3, 31}, ""},
        {"31 in February alone", kDayFirst, {2026, 2, 15}, {{S::DaySection, "31"}}, {},
         "31: February 2026 has 28 days; keeps 15/02/2026", "15/02/2026"},
        {"a day that fills its part, then a click on the month the typing moved to", kDayFirst, {2026, 10, 7},
         {{S::DaySection, "30"}, {S::MonthSection, "9"}}, {2026, 9, 30}, ""},
        {"February by name, then its last day", kYearFirst, {2026, 10, 7},
         {{S::MonthSection, "Feb"}, {S::DaySection, "28"}}, {2026, 2, 28}, ""},
        {"a day, then February that lacks it", kDayFirst, {2026, 10, 7}, {{S::DaySection, "29"}, {S::MonthSection, "02"}},
         {}, "2902: February 2026 has 28 days; keeps 07/10/2026", "29/10/2026"},
        {"a day ended with its separator, then the month", kDayFirst, {2026, 10, 7},
         {{S::DaySection, "3/"}, {S::MonthSection, "9"}}, {2026, 9, 3}, ""},
        {"a day typed and stepped up, then the month", kYearFirst, {2026, 10, 7},
         {{S::DaySection, "3^"}, {S::MonthSection, "9"}}, {2026, 9, 4}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " (" + c.format + ")");
        Field field(c.format, c.before);
        field.Type(c.parts);
        const QString format = QString::fromLatin1(c.format);
        EXPECT_EQ(field.edit->text(), c.shown ? QString::fromLatin1(c.shown) : field.edit->locale().toString(c.taken, format));
        EXPECT_EQ(field.Read(), c.taken.isValid() ? c.taken : c.before);
        EXPECT_EQ(field.Refusal(), c.reason);
    }
}

// The first key typed into an empty field, or the first step of the arrow keys in any of its
// parts, starts from today: the parts not typed or stepped are today's.
TEST(DateFieldParts, AnEmptyFieldStartsFromToday) {
    const QDate today = QDate::currentDate();
    struct Case {
        const char* what;
        const char* format;
        std::vector<PartKeys> parts;
        int key;  // a key pressed after the parts, 0 for none
        QDate read;
    };
    const Case cases[] = {
        {"a year typed, then a day", kYearFirst, {{S::YearSection, "2027"}, {S::DaySection, "5"}}, 0,
         {2027, today.month(), 5}},
        {"a day typed, then a year", kDayFirst, {{S::DaySection, "5"}, {S::YearSection, "2027"}}, 0,
         {2027, today.month(), 5}},
        {"a step of the day", kYearFirst, {}, Qt::Key_Up, today},
        {"a step of the day", kDayFirst, {}, Qt::Key_Up, today},
        {"a step of the month", kYearFirst, {{S::MonthSection, ""}}, Qt::Key_Up, today},
        {"a step of the year", kDayFirst, {{S::YearSection, ""}}, Qt::Key_Up, today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " (" + c.format + ")");
        Field field(c.format, QDate());
        field.Type(c.parts);
        if (c.key) vorn_test::KeyPress(&field.picker, c.key);
        EXPECT_EQ(field.Read(), c.read);
        EXPECT_EQ(field.Refusal(), "");
    }
}

}  // namespace
