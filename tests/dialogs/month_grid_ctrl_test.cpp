// The month calendar driven by the mouse: day and range selections with their notifications,
// the scroll arrows, the Today and None buttons and the month list popup.
#include <gtest/gtest.h>

#include <functional>

#include "plan_times.h"
#include "../controls/language_pack_fixture.h"
#include "../controls/test_host.h"
#include "dialogs/month_grid_ctrl.h"
#include "dialogs/month_list_popup.h"
#include "platform/ui/system_change_messages.h"
#include "platform/ui/test_support.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace {

// Drives a real calendar window with simulated mouse and timer input, then checks the selection
// and month in its model, the codes its parent receives and the month list it pops up. Open builds
// six panels by default, March to August 2024. PointOf turns a date into a point to press, and
// Count reads the codes the host has collected. Tests that change the shown month directly in the
// model call Layout before they use a rectangle, so that the press lands where the control now has
// its parts.
class MonthGridCtrlTest : public EnglishPackTest {
protected:
    // The model gets its rows, columns and first month before the window exists. The rectangle
    // given to Create is provisional: the window is then resized to GetTotalSize, so that the
    // whole grid lies inside it.
    void Open(DWORD styleBits, int rows = 2, int columns = 3) {
        host = std::make_unique<TestHost>(900, 600);
        ctrl.m_model.m_nRows = rows;
        ctrl.m_model.m_nColumns = columns;
        ctrl.m_model.m_nMonth = 3;
        ctrl.m_model.m_nYear = 2024;
        ctrl.RebuildPanels();
        ctrl.SetFirstDayOfWeek(1);
        ctrl.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | styleBits, CRect(10, 10, 850, 550), host.get(), 32999);
        const CSize total = ctrl.GetTotalSize();
        ctrl.MoveWindow(10, 10, total.cx, total.cy);
        ctrl.UpdateWindow();
        ctrl.Layout();
    }
    // The calendar is a child of the host and, as a member, outlives host.reset(), so its window
    // has to go first, while the parent still exists.
    void TearDown() override {
        ctrl.DestroyWindow();
        host.reset();
        EnglishPackTest::TearDown();
    }
    // The centre of the day's cell in the first panel that draws it.
    CPoint PointOf(const COleDateTime& date) {
        ctrl.Layout();
        // A cell that is not drawn has an empty rectangle and is skipped, so a date that two
        // panels' grids both contain resolves to a panel that shows it.
        for (const auto& panel : ctrl.m_arrPanels)
            for (const auto& cell : panel.cells)
                if (!cell.rect.IsRectEmpty() && cell.date == date) return cell.rect.CenterPoint();
        // The failure does not stop the test: the caller goes on with the point (0, 0), so later
        // expectations may fail as a consequence.
        ADD_FAILURE() << "no cell for " << date.Format(L"%d/%m/%Y").ToUtf8();
        return CPoint();
    }
    // Codes pile up over a whole test unless notifyCodes is cleared, so expected counts are
    // running totals.
    int Count(int code) const {
        return static_cast<int>(std::count(host->notifyCodes.begin(), host->notifyCodes.end(), code));
    }

    std::unique_ptr<TestHost> host;
    CMonthGridCtrl ctrl;
};

TEST_F(MonthGridCtrlTest, ARangeDragSelectsEveryDayUpToTheLimit) {
    Open(CMonthGridCtrl::kRangeMode);
    ctrl.m_model.m_nMaxRange = 100;
    struct Case {
        COleDateTime from, to, start, end;
    };
    // The limit is a distance between the two ends: 1 March plus 100 days is 9 June (31 days to 1
    // April, 61 to 1 May, 92 to 1 June, then 8 more). A backward drag still gives a start before
    // its end.
    const Case cases[] = {
        {Day(2024, 3, 4), Day(2024, 3, 20), Day(2024, 3, 4), Day(2024, 3, 20)},
        {Day(2024, 5, 9), Day(2024, 4, 28), Day(2024, 4, 28), Day(2024, 5, 9)},   // dragged backwards
        {Day(2024, 3, 1), Day(2024, 8, 30), Day(2024, 3, 1), Day(2024, 6, 9)},    // cut to 100 days
    };
    for (const auto& c : cases) {
        // Cleared for each drag, so that the counts of 0 before the release and 1 after it belong
        // to this case alone.
        host->notifyCodes.clear();
        const CPoint from = PointOf(c.from), to = PointOf(c.to);
        vorn_test::MousePress(&ctrl, from);
        vorn_test::MouseMove(&ctrl, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), Qt::LeftButton);
        vorn_test::MouseMove(&ctrl, to, Qt::LeftButton);
        EXPECT_EQ(Count(NM_CLICK), 0) << "nothing is reported before the release";
        vorn_test::MouseRelease(&ctrl, to);
        EXPECT_EQ(ctrl.m_model.m_dtSelStart, c.start) << c.to.Format(L"%d/%m/%Y").ToUtf8();
        EXPECT_EQ(ctrl.m_model.m_dtSelEnd, c.end) << c.to.Format(L"%d/%m/%Y").ToUtf8();
        EXPECT_EQ(Count(NM_CLICK), 1);
        // The release must also give up the mouse capture, or the next case would start with the
        // mouse still held.
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
    }
}

TEST_F(MonthGridCtrlTest, ClicksAndDoubleClicksAreReported) {
    Open(0);
    vorn_test::Click(&ctrl, PointOf(Day(2024, 4, 17)));
    EXPECT_EQ(ctrl.m_model.m_dtSelStart, Day(2024, 4, 17));
    EXPECT_EQ(ctrl.m_model.m_dtSelEnd, Day(2024, 4, 17));
    EXPECT_EQ(Count(NM_CLICK), 1);
    vorn_test::DoubleClick(&ctrl, PointOf(Day(2024, 5, 2)));
    EXPECT_EQ(ctrl.m_model.m_dtSelStart, Day(2024, 5, 2));
    EXPECT_EQ(Count(NM_DBLCLK), 1);
    // Outside range mode a drag moves the single selected day.
    vorn_test::MousePress(&ctrl, PointOf(Day(2024, 3, 5)));
    // The selection follows the pointer instead of growing: pressed on 5 March and released on 8
    // March, both ends are 8 March.
    vorn_test::MouseMove(&ctrl, PointOf(Day(2024, 3, 8)), Qt::LeftButton);
    vorn_test::MouseRelease(&ctrl, PointOf(Day(2024, 3, 8)));
    EXPECT_EQ(ctrl.m_model.m_dtSelStart, Day(2024, 3, 8));
    EXPECT_EQ(ctrl.m_model.m_dtSelEnd, Day(2024, 3, 8));
}

TEST_F(MonthGridCtrlTest, ArrowsStepAPageOnThePressAndOnTheTimerOnly) {
    Open(0);
    ctrl.Layout();
    // A page is all six panels, so the press takes March to September and the later tick takes
    // September to March 2025.
    const CPoint right = ctrl.m_rcRightArrow.CenterPoint();
    vorn_test::MousePress(&ctrl, right);
    EXPECT_EQ(ctrl.m_model.m_nMonth, 9);
    // The point shifts by one pixel back and forth, so these are real moves that stay at the
    // arrow's centre.
    for (int i = 0; i < 5; ++i) vorn_test::MouseMove(&ctrl, right + CPoint(i % 2, 0), Qt::LeftButton, Qt::NoModifier, 1);
    EXPECT_EQ(ctrl.m_model.m_nMonth, 9) << "moving the mouse does not step";
    // The tick is sent by hand, which tests the repeat without waiting for a real timer.
    ctrl.SendMessage(WM_TIMER, CMonthGridCtrl::kArrowTimer, 0);
    EXPECT_EQ(ctrl.m_model.m_nMonth, 3);
    EXPECT_EQ(ctrl.m_model.m_nYear, 2025) << "a timer tick over the arrow steps";
    vorn_test::MouseRelease(&ctrl, right);
    // The same tick as before, now without a pressed button; a step here would show September.
    ctrl.SendMessage(WM_TIMER, CMonthGridCtrl::kArrowTimer, 0);
    EXPECT_EQ(ctrl.m_model.m_nMonth, 3) << "after the release the timer is done";

    // Six months back from January 2024 crosses the year and gives July 2023.
    ctrl.m_model.m_nMonth = 1;
    ctrl.m_model.m_nYear = 2024;
    ctrl.Layout();
    vorn_test::Click(&ctrl, ctrl.m_rcLeftArrow.CenterPoint());
    EXPECT_EQ(ctrl.m_model.m_nMonth, 7);
    EXPECT_EQ(ctrl.m_model.m_nYear, 2023);
}

TEST_F(MonthGridCtrlTest, TodayAndNoneButtonsReturnToTheCurrentMonth) {
    Open(CMonthGridCtrl::kTodayButton | CMonthGridCtrl::kNoneButton);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    vorn_test::Click(&ctrl, ctrl.m_rcToday.CenterPoint());
    EXPECT_EQ(ctrl.m_model.m_dtSelStart, CMonthGridModel::DayOf(now));
    EXPECT_EQ(ctrl.m_model.m_nMonth, now.GetMonth());
    EXPECT_EQ(Count(NM_CLICK), 1);
    // Shows a month other than the current one, so that None has something to return from: June
    // gives 7, and December gives 12 % 12 + 1 = 1.
    ctrl.m_model.m_nMonth = now.GetMonth() % 12 + 1;
    ctrl.UpdateWindow();
    ctrl.Layout();
    vorn_test::Click(&ctrl, ctrl.m_rcNone.CenterPoint());
    EXPECT_FALSE(ctrl.m_model.HasSelection());
    EXPECT_EQ(ctrl.m_model.m_nMonth, now.GetMonth());
    EXPECT_EQ(Count(NM_CLICK), 2);
    // A press released elsewhere does nothing.
    vorn_test::MousePress(&ctrl, ctrl.m_rcToday.CenterPoint());
    vorn_test::MouseMove(&ctrl, CPoint(2, 2), Qt::LeftButton);
    vorn_test::MouseRelease(&ctrl, CPoint(2, 2));
    // None has just emptied the selection, so a Today press that wrongly took effect would show up
    // here.
    EXPECT_FALSE(ctrl.m_model.HasSelection());
}

TEST_F(MonthGridCtrlTest, TheMonthListShowsTheChosenMonthInThePressedPanel) {
    Open(0);
    ctrl.Layout();
    // Panels count from 0 at March, so index 4 is July, and the list must open centred on month 7.
    const CPoint title = ctrl.m_arrPanels[4].title.CenterPoint();  // July 2024
    vorn_test::MousePress(&ctrl, title);
    ASSERT_TRUE(ctrl.m_pPopup && ctrl.m_pPopup->GetSafeHwnd());
    EXPECT_EQ(ctrl.m_pPopup->m_nCentreMonth, 7);
    // Held below the list, the last row is the chosen one.
    CRect list;
    // GetWindowRect answers in screen coordinates, while the simulated mouse takes the calendar's
    // own.
    ctrl.m_pPopup->GetWindowRect(&list);
    ctrl.ScreenToClient(&list);
    vorn_test::MouseMove(&ctrl, CPoint(title.x, list.bottom + 5), Qt::LeftButton);
    EXPECT_EQ(ctrl.m_pPopup->m_nChosenMonth, 10);
    vorn_test::MouseRelease(&ctrl, CPoint(title.x, list.bottom + 5));
    EXPECT_FALSE(ctrl.m_pPopup);
    // The chosen month belongs to the pressed panel, so the first panel shows the month four
    // earlier: 10 - 4 = 6.
    EXPECT_EQ(ctrl.m_model.m_nMonth, 6) << "October in the fifth panel puts June in the first";
    EXPECT_EQ(ctrl.m_model.m_nYear, 2024);
}

TEST_F(MonthGridCtrlTest, AutoSizeShrinksTheFontsToTheParent) {
    // Open is not used here: the host must be too small for six panels, and the fonts are already
    // fitted during Create.
    host = std::make_unique<TestHost>(300, 200);
    ctrl.m_model.m_nRows = 2;
    ctrl.m_model.m_nColumns = 3;
    ctrl.RebuildPanels();
    ctrl.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | CMonthGridCtrl::kAutoSize, CRect(0, 0, 10, 10), host.get(), 1);
    EXPECT_EQ(ctrl.m_daysFont.m_nPointSize, 5) << "the minimum when nothing fits";
    // The value -2 in both fields lifts the limit, and AutoSize has to run again for it to take
    // effect.
    ctrl.m_nMaxWidth = ctrl.m_nMaxHeight = -2;
    ctrl.AutoSize();
    EXPECT_GT(ctrl.m_daysFont.m_nPointSize, 5) << "without a limit the fonts keep their start size";
    CRect rect;
    ctrl.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), ctrl.GetTotalSize());
}

}  // namespace

namespace {
// The calendar takes a plain function pointer, which cannot carry state, so the count is a global
// that the test resets before each change.
int g_specialDayAsks = 0;
int CountSpecialDayAsks(const COleDateTime&) {
    ++g_specialDayAsks;
    return 0;
}
}  // namespace

// A new colour scheme or application font reaches the calendar, which draws itself again.
TEST_F(MonthGridCtrlTest, SystemColourAndFontChangesRepaintTheCalendar) {
    InstallSystemChangeMessages();
    Open(0);
    ctrl.m_pfnSpecialDay = &CountSpecialDayAsks;
    // Lets outstanding paints finish before any change is made.
    vorn_test::ProcessEvents();
    // Palette and font belong to the whole application, so they are kept here and put back at the
    // end for the tests that follow.
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"colours", [] {
             QPalette dark = QApplication::palette();
             dark.setColor(QPalette::Window, Qt::darkGray);
             QApplication::setPalette(dark);
         }},
        {"font", [] {
             QFont bigger = QApplication::font();
             bigger.setPointSize(bigger.pointSize() + 3);
             QApplication::setFont(bigger);
         }},
    };
    for (const auto& [name, change] : changes) {
        g_specialDayAsks = 0;
        change();
        // Delivers the change and the repaint it causes; the count is read only after that.
        vorn_test::ProcessEvents();
        EXPECT_GT(g_specialDayAsks, 0) << name << ": the days were drawn again";
    }
    QApplication::setPalette(palette);
    QApplication::setFont(font);
    vorn_test::ProcessEvents();
}
