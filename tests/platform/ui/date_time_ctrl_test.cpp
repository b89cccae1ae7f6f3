// The date picker and the month calendar: values in and out as COleDateTime, and the
// notifications of the user's changes (none for the program's).
#include <gtest/gtest.h>

#include <map>

#include <QCalendarWidget>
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

struct TypedCase {
    const char* format;
    bool empty;         // the field starts without a date (it allows none)
    const char* typed;  // into the first part of the date
    COleDateTime taken; // invalid: refused
    const char* says;   // what the refusal says
};

const COleDateTime kRefused(COleDateTime::GetCurrentTime() + COleDateTimeSpan(1e7));

const TypedCase kTyped[] = {
    // With the separators the field shows, as the staff-time balance shows its dates.
    {"dd/MM/yyyy", false, "07/11/2025", COleDateTime(2025, 11, 7, 0, 0, 0), ""},
    {"dd/MM/yyyy", false, "03/11/2025", COleDateTime(2025, 11, 3, 0, 0, 0), ""},
    {"dd/MM/yyyy", false, "3/11/2025", COleDateTime(2025, 11, 3, 0, 0, 0), ""},
    {"M/d/yyyy", false, "11/7/2025", COleDateTime(2025, 11, 7, 0, 0, 0), ""},
    {"M/d/yyyy", false, "1/5/2025", COleDateTime(2025, 1, 5, 0, 0, 0), ""},
    {"yyyy, MMM d, ddd", false, "2025, Nov 7", COleDateTime(2025, 11, 7, 0, 0, 0), ""},
    {"yyyy, MMM d, ddd", true, "2025, Nov 7", COleDateTime(2025, 11, 7, 0, 0, 0), ""},
    // Without separators.
    {"dd/MM/yyyy", false, "07112025", COleDateTime(2025, 11, 7, 0, 0, 0), ""},
    {"M/d/yyyy", false, "1152025", COleDateTime(2025, 11, 5, 0, 0, 0), ""},
    {"yyyy, MMM d, ddd", false, "2025Nov7", COleDateTime(2025, 11, 7, 0, 0, 0), ""},
    // Dates that cannot be taken: the field keeps what it had.
    {"dd/MM/yyyy", false, "31/02/2025", kRefused, "[31/02/2025] February 2025 has 28 days keeps [07/10/2026]"},
    {"dd/MM/yyyy", false, "29/02/2025", kRefused, "[29/02/2025] February 2025 has 28 days keeps [07/10/2026]"},
    {"dd/MM/yyyy", false, "07/13/2025", kRefused, "[07/13/2025] no month 13 keeps [07/10/2026]"},
    {"dd/MM/yyyy", false, "07/11/20", kRefused, "[07/11/20] not whole, as in "},
    {"yyyy, MMM d, ddd", false, "07/11/2025", kRefused, "[07/11/2025] not whole, as in "},
    {"yyyy, MMM d, ddd", true, "2025, Feb 30", kRefused, "[2025, Feb 30] February 2025 has 28 days keeps [none]"},
};

}  // namespace

TEST(DateTimeControl, ReadsADateTypedWholeOrRefusesItSayingWhy) {
    RefusalStrings strings;
    NotifyHost host;
    const COleDateTime before(2026, 10, 7, 0, 0, 0);
    for (const TypedCase& c : kTyped) {
        const std::string name = std::string(c.format) + (c.empty ? " (empty) " : " ") + c.typed;
        CScriptedAnswerer answerer;
        CDateTimeCtrl picker;
        ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHOWNONE, CRect(10, 10, 250, 34), &host, 4));
        picker.SetFormat(CString(QString::fromLatin1(c.format).toStdWString()));
        if (c.empty)
            picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr));
        else
            picker.SetTime(before);
        auto* edit = picker.GetWidget()->findChild<QDateTimeEdit*>();
        picker.SetFocus();
        edit->setSelectedSection(edit->sectionAt(0));
        TypeInto(picker, c.typed);
        const QString shown = edit->text();
        // Reading the field ends the typing, as leaving it does.
        COleDateTime got;
        const BOOL has = picker.GetTime(got);
        if (c.taken != kRefused) {
            ASSERT_TRUE(has) << name;
            EXPECT_EQ(got.Format(L"%d/%m/%Y"), c.taken.Format(L"%d/%m/%Y")) << name;
            EXPECT_TRUE(answerer.m_messageBoxes.empty()) << name;
            // While typing, the field shows the parts where they were typed.
            const QDate date(c.taken.GetYear(), c.taken.GetMonth(), c.taken.GetDay());
            EXPECT_EQ(shown.toStdString(), edit->locale().toString(date, edit->displayFormat()).toStdString()) << name;
            continue;
        }
        EXPECT_EQ(has, !c.empty) << name;
        if (!c.empty) {
            EXPECT_EQ(got, before) << name << ": " << got.Format(L"%d/%m/%Y").GetString();
        }
        ASSERT_EQ(answerer.m_messageBoxes.size(), 1u) << name;
        EXPECT_EQ(answerer.m_messageBoxes[0].text.Left(static_cast<int>(strlen(c.says))),
                  CString(QString::fromLatin1(c.says).toStdWString()))
            << name << ": " << answerer.m_messageBoxes[0].text.GetString();
        EXPECT_EQ(picker.GetWidget()->findChild<QDateTimeEdit*>()->text().isEmpty() ||
                      edit->text() == QStringLiteral(" "), c.empty) << name;
    }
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
