// The timetable control: layout, the split display and its line, scrolling in both directions,
// the folder tabs, the active pane and the day slots of the panes.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

#include "model/time_values.h"
#include "../platform/ui/frame_picture.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/test_support.h"
#include "timetable/time_table_ctrl.h"
#include "timetable/time_table_messages.h"
#include "timetable_test_support.h"

namespace {

COleDateTime SeptemberMonday(int hour, int minute) { return At(2024, 9, 2, hour, minute); }

// The client y of the split line's gap (4 pixels between the panes).
int SplitGapTop(CTimeTableCtrl& control) {
    CRect first;
    control.GetPane(0).GetWindowRect(&first);
    // GetWindowRect answers in screen coordinates, while the mouse helpers take client points.
    // Without this step the presses would depend on where the host stands on the screen.
    control.ScreenToClient(&first);
    return first.bottom;
}

}  // namespace

// Fills m_data with entities 1 to 3 and five days from Monday 2 September 2024 before a test
// builds its GridHost. Tests may then set another range through SetDayRange.
class TimetableCtrlTest : public TimetableTest {
protected:
    void SetUp() override {
        TimetableTest::SetUp();
        for (int id : {1, 2, 3}) {
            CEntity entity(MakeTimeOfDay(8, 0), 5);
            entity.m_nId = id;
            entity.m_strName.Format(L"Entity %d", id);
            m_data.m_arrEntities.push_back(entity);
        }
        m_data.SetStartDate(SeptemberMonday(0, 0));
        m_data.m_nDays = 5;
        m_data.m_tDayStart = MakeTimeOfDay(8, 0);
    }
};

// Switching the split off hides the second pane and the tabs, but must leave both the chosen
// entity and its tab in place for the next switch.
TEST_F(TimetableCtrlTest, SplitDisplayKeepsTheSecondPanesEntity) {
    GridHost host;
    CTimeTableCtrl& control = host.control;
    control.SetDayRange(5, SeptemberMonday(0, 0), MakeTimeOfDay(8, 0));
    control.AddEntityTab(L"Entity 2", 2, 1);
    control.m_nSecondPaneEntity = 2;
    control.ToggleSplit();
    EXPECT_TRUE(control.IsSplit());
    EXPECT_TRUE(control.GetPane(1).IsWindowVisible());
    EXPECT_TRUE(control.GetFolderTabs().IsWindowVisible());
    CRect first, second;
    control.GetPane(0).GetWindowRect(&first);
    control.GetPane(1).GetWindowRect(&second);
    EXPECT_EQ(second.top - first.bottom, 4);

    control.ToggleSplit();
    EXPECT_FALSE(control.IsSplit());
    EXPECT_FALSE(control.GetPane(1).IsWindowVisible());
    EXPECT_FALSE(control.GetFolderTabs().IsWindowVisible());
    EXPECT_EQ(control.m_nSecondPaneEntity, 2);
    ASSERT_EQ(control.GetFolderTabs().GetTabs().size(), 1u);

    // On again: the same entity with its tab.
    control.ToggleSplit();
    // The tab is found through its data, the entity id: m_nSecondPaneEntity is 2, and the one tab
    // carrying 2 has index 0.
    control.SelectSecondPaneTab();
    EXPECT_EQ(control.GetFolderTabs().GetSelectedIndex(), 0);
    EXPECT_EQ(control.GetFolderTabs().GetTabs()[0].data, 2);
}

TEST_F(TimetableCtrlTest, EntityTabsAreAddedOnceAndSelectedForTheSecondPane) {
    GridHost host;
    CTimeTableCtrl& control = host.control;
    control.AddEntityTab(L"Entity 1", 1, 0);
    control.AddEntityTab(L"Entity 2", 2, 0);
    control.AddEntityTab(L"Entity 2", 2, 0);
    ASSERT_EQ(control.GetFolderTabs().GetTabs().size(), 2u);
    control.m_nSecondPaneEntity = 2;
    control.SelectSecondPaneTab();
    EXPECT_EQ(control.GetFolderTabs().GetSelectedIndex(), 1);
    control.AddEntityTab(L"Entity 3", 3, 1);  // unpinned tabs go first, but for the selected one
    ASSERT_EQ(control.GetFolderTabs().GetTabs().size(), 2u);
    // Entity 2 was selected and keeps its tab, now at index 0. The unselected tab of entity 1 is
    // dropped and entity 3 follows, so the count stays at two.
    EXPECT_EQ(control.GetFolderTabs().GetTabs()[0].data, 2);
    EXPECT_EQ(control.GetFolderTabs().GetTabs()[1].data, 3);
}

TEST_F(TimetableCtrlTest, ChoosingATabTellsThePage) {
    GridHost host;
    CTimeTableCtrl& control = host.control;
    control.AddEntityTab(L"Entity 1", 1, 0);
    control.AddEntityTab(L"Entity 3", 3, 0);
    struct Case {
        int tab;
        WPARAM entity;
    };
    // An index outside the two tabs, here 2 and -1, still sends the message but with entity 0, so
    // the receiver has to be ready for 0.
    const Case cases[] = {{1, 3}, {0, 1}, {2, 0}, {-1, 0}};
    for (const Case& c : cases) {
        // Emptying the list makes the count of one below speak for this case alone, without
        // messages from earlier cases.
        host.messages.clear();
        NMFOLDERTAB notify{};
        // The notification is built by hand. SendMessage returns after the handler has run, so
        // notify may live on the stack and the result can be checked at once.
        notify.hdr.hwndFrom = control.GetFolderTabs().GetSafeHwnd();
        notify.hdr.idFrom = 1;
        notify.hdr.code = CFolderTabCtrl::kNotifySelect;
        notify.nTab = c.tab;
        control.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&notify));
        ASSERT_EQ(host.messages.size(), 1u) << c.tab;
        EXPECT_EQ(host.messages[0].message, WM_TT_SHOW_ENTITY);
        EXPECT_EQ(host.messages[0].wParam, c.entity) << c.tab;
    }
}

TEST_F(TimetableCtrlTest, ReleasingTheSplitLine) {
    struct Case {
        const char* name;
        int fromMiddle;  // pixels above the middle of the control where the line is released
        int offset;
    };
    // A positive offset lies above the middle. The last case needs 200 to pass the limit, which
    // depends on the height a default GridHost gives the control.
    const Case cases[] = {
        {"ten pixels above the middle", 10, 10},
        {"twenty below", -20, -20},
        {"more than a quarter away returns to the middle", 200, 0},
    };
    for (const Case& c : cases) {
        GridHost host;
        CTimeTableCtrl& control = host.control;
        control.m_nSecondPaneEntity = 1;
        control.ToggleSplit();
        CRect client;
        control.GetClientRect(&client);
        const int h = client.Height();
        // One pixel into the 4-pixel gap, so the press lands on the split line and not on a pane.
        const int gap = SplitGapTop(control) + 1;
        vorn_test::MousePress(&control, CPoint(200, gap));
        vorn_test::MouseMove(&control, CPoint(200, h / 2 - c.fromMiddle), Qt::LeftButton);
        EXPECT_TRUE(control.IsSplitting()) << c.name;
        vorn_test::MouseRelease(&control, CPoint(200, h / 2 - c.fromMiddle));
        EXPECT_FALSE(control.IsSplitting()) << c.name;
        EXPECT_EQ(control.GetSplitOffset(), c.offset) << c.name;
        // The offset counts from the middle of the whole control, but the panes share the height
        // less the 20 pixels above them. With h = 420 and a release at y 200 the offset is 10, and
        // the gap starts at 400 / 2 - 10 + 20 - 2 = 208; the 2 is half the gap.
        EXPECT_EQ(SplitGapTop(control), (h - 20) / 2 - c.offset + 20 - 2) << c.name;
    }
}

TEST_F(TimetableCtrlTest, TheSplitLineShowsAcrossThePanesWhileDragging) {
    GridHost host;
    CTimeTableCtrl& control = host.control;
    control.m_nSecondPaneEntity = 1;
    control.ToggleSplit();
    vorn_test::ProcessEvents();
    const int gap = SplitGapTop(control) + 1;
    vorn_test::MousePress(&control, CPoint(200, gap));
    vorn_test::MouseMove(&control, CPoint(200, gap - 60), Qt::LeftButton);
    vorn_test::ProcessEvents();
    const QImage picture = SaveWindowPicture(&control, "timetable_split_line_drag.png");
    vorn_test::MouseRelease(&control, CPoint(200, gap - 60));
    vorn_test::ProcessEvents();
    const QImage after = control.GetWidget()->grab().toImage();
    // The line crosses the first pane's body while dragging and is gone after the release.
    const QPoint onLine(400, gap - 60);
    // The point is at x 400, away from the pointer at 200, so the line has to span the pane. With
    // h = 400 the press is at 209 and the release at 149, which gives offset 51 and a new gap from
    // 157. Row 149 is therefore still pane in the second picture, not gap.
    EXPECT_NE(picture.pixel(onLine), after.pixel(onLine));
}

TEST_F(TimetableCtrlTest, HorizontalScrollingStaysInRange) {
    GridHost host(500, 400);
    CTimeTableCtrl& control = host.control;
    control.SetDayRange(7, SeptemberMonday(0, 0), MakeTimeOfDay(8, 0));
    // Seven columns of at least 150 need 1050 pixels in a host 500 wide. The minimums take effect
    // in LayoutColumns and the bar is settled in RecalcLayout, so the calls have to follow in this
    // order.
    for (auto& column : control.GetTitle().GetColumns()) column.m_nMinWidth = 150;
    control.GetTitle().LayoutColumns(0);
    control.RecalcLayout();
    ASSERT_TRUE(control.GetHorizontalBar().IsWindowVisible());
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    control.GetHorizontalBar().GetScrollInfo(&info, SIF_ALL);
    // The farthest offset. The steps need one page to fit before it and two not to: with a page of
    // 480 and last at 560, a page right goes from 0 to 480 and the next stops at 560 instead of
    // 960.
    const int last = info.nMax - static_cast<int>(info.nPage);
    ASSERT_GT(last, static_cast<int>(info.nPage));
    ASSERT_LT(last, 2 * static_cast<int>(info.nPage));
    struct Step {
        UINT code;
        int offset;
    };
    const Step steps[] = {
        {SB_LINERIGHT, 1},           {SB_PAGERIGHT, 1 + static_cast<int>(info.nPage)},
        {SB_PAGELEFT, 1},            {SB_PAGELEFT, 0},  // near the start a page reaches the start
        {SB_LINELEFT, 0},            {SB_PAGERIGHT, static_cast<int>(info.nPage)},
        {SB_PAGERIGHT, last},        // near the end a page reaches the end
        {SB_LINERIGHT, last},        {SB_PAGERIGHT, last},
    };
    // Each step begins at the offset the previous one left, so the order of the table matters.
    for (const Step& s : steps) {
        control.SendMessage(WM_HSCROLL, s.code, 0);
        EXPECT_EQ(control.GetTitle().GetScrollOffset(), s.offset) << s.code;
        EXPECT_EQ(control.GetPane(0).GetBody().m_nHorizontalOffset, s.offset) << s.code;
        EXPECT_EQ(control.GetHorizontalBar().GetScrollPos(), s.offset) << s.code;
    }
    // Columns that fit hide the bar and scroll back to the start.
    for (auto& column : control.GetTitle().GetColumns()) column.m_nMinWidth = 20;
    control.GetTitle().LayoutColumns(0);
    control.RecalcLayout();
    // The steps ended at the far right. The offset has to return to 0 with the bar, or the first
    // columns would stay out of view with no bar to bring them back.
    EXPECT_FALSE(control.GetHorizontalBar().IsWindowVisible());
    EXPECT_EQ(control.GetTitle().GetScrollOffset(), 0);
}

TEST_F(TimetableCtrlTest, VerticalScrollingAndTheWheelStayInRange) {
    GridHost host(700, 400);
    CTimeTableCtrl& control = host.control;
    control.SetDayRange(5, SeptemberMonday(0, 0), MakeTimeOfDay(7, 0));
    CTimeTableCtrlView& pane = control.GetPane(0);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    pane.GetScrollBar().GetScrollInfo(&info, SIF_ALL);
    const int page = static_cast<int>(info.nPage);
    const int last = info.nMax - page;
    struct Step {
        int from;
        UINT code;
        int offset;
    };
    // A line is 10 pixels, and a step past either end is cut: 8 - 10 gives 0, last - 4 + 10 gives
    // last. A page down from 0 gives the smaller of page and last, as the content may be less than
    // two pages high.
    const Step steps[] = {
        {8, SB_LINEUP, 0},           {20, SB_LINEUP, 10},       {0, SB_LINEDOWN, 10},
        {last - 4, SB_LINEDOWN, last}, {40, SB_PAGEUP, 0},        {page + 5, SB_PAGEUP, 5},
        {last - 5, SB_PAGEDOWN, last}, {0, SB_PAGEDOWN, std::min(page, last)},
    };
    for (const Step& s : steps) {
        // Each case sets its own start here. SetVerticalOffset does not cut the value, which the
        // wheel case starting at last + 12 relies on.
        pane.SetVerticalOffset(s.from);
        pane.SendMessage(WM_VSCROLL, s.code, 0);
        EXPECT_EQ(pane.GetHeader().GetVerticalOffset(), s.offset) << s.from << " code " << s.code;
        EXPECT_EQ(pane.GetBody().m_nVerticalOffset, s.offset);
        EXPECT_EQ(pane.GetScrollBar().GetScrollPos(), s.offset);
    }
    struct WheelCase {
        int from;
        int delta;
        int result;
        int offset;
    };
    // The wheel moves 10 pixels per 120 of delta and refuses a step that leaves the range instead
    // of cutting it: from 5 a notch up would reach -5, so the result is 0 and the offset stays 5.
    // A delta of -240 is two notches and goes from 0 to 20.
    const WheelCase wheels[] = {{5, 120, 0, 5}, {40, 120, 1, 30}, {0, -240, 1, 20}, {last + 12, -120, 0, last + 12}};
    for (const WheelCase& w : wheels) {
        pane.SetVerticalOffset(w.from);
        EXPECT_EQ(pane.ScrollByWheel(w.delta), w.result) << w.from << " " << w.delta;
        EXPECT_EQ(pane.GetHeader().GetVerticalOffset(), w.offset);
    }
    // The wheel over the body scrolls through the same path.
    pane.SetVerticalOffset(40);
    vorn_test::Wheel(&pane.GetBody(), CPoint(100, 100), 120);
    EXPECT_EQ(pane.GetHeader().GetVerticalOffset(), 30);
    // The three turns share one offset, which goes 40, 30, 20, 10. A turn handled by both the
    // child and the pane would show as a step of 20.
    vorn_test::Wheel(&pane.GetHeader(), CPoint(10, 100), 120);
    EXPECT_EQ(pane.GetHeader().GetVerticalOffset(), 20);
    // And over the pane's own scroll bar, which leaves the wheel to the pane.
    vorn_test::Wheel(&pane.GetScrollBar(), CPoint(5, 20), 120);
    EXPECT_EQ(pane.GetHeader().GetVerticalOffset(), 10);
}

TEST_F(TimetableCtrlTest, ActivatingTheOtherPaneClearsTheFormerSelection) {
    GridHost host;
    CTimeTableCtrl& control = host.control;
    control.SetDayRange(5, SeptemberMonday(0, 0), MakeTimeOfDay(8, 0));
    CTimeTableCtrlView& first = control.GetPane(0);
    first.m_arrItems = {MakeItem(L"A", SeptemberMonday(9, 0), 60)};
    first.SortItems();
    first.m_arrItems[0].m_bSelected = 1;
    first.m_nCurrentItem = 0;
    first.m_nSelectionMode = CTimeTableCtrlView::kSelectItems;
    control.SendMessage(WM_TT_ACTIVATE_PANE, 0, 0);  // already active: nothing is cleared
    EXPECT_EQ(first.m_arrItems[0].m_bSelected, 1);
    control.SendMessage(WM_TT_ACTIVATE_PANE, 1, 0);
    EXPECT_EQ(control.GetActivePane(), &control.GetPane(1));
    EXPECT_EQ(first.m_arrItems[0].m_bSelected, 0);
    EXPECT_EQ(first.m_nSelectionMode, CTimeTableCtrlView::kSelectNothing);
    // Item A is still in the list, so null means that there is no current item, not that the list
    // is empty.
    EXPECT_EQ(first.GetCurrentItem(), nullptr);
}

TEST_F(TimetableCtrlTest, PanelModeGoesToTheFirstBodyOnly) {
    GridHost host;
    host.control.SendMessage(WM_TT_PANEL_MODE, 3, 0);
    EXPECT_EQ(host.control.GetPane(0).GetBody().m_nPanelMode, 3);
    EXPECT_EQ(host.control.GetPane(1).GetBody().m_nPanelMode, 0);
}

TEST_F(TimetableCtrlTest, DaySlotsAndColumnRangesAreExchanged) {
    m_settings.AddHoliday(SeptemberMonday(0, 0) + COleDateTimeSpan(2.0), L"Holiday");
    GridHost host;
    CTimeTableCtrl& control = host.control;
    control.SetDayRange(5, SeptemberMonday(0, 0), MakeTimeOfDay(8, 0));
    CTimeTableCtrlView& pane = control.GetPane(1);
    for (int i = 0; i < CTimeTableCtrlView::kDaySlots; ++i) {
        pane.m_tDaySlotStart[i] = MakeTimeOfDay(9, 15);
        pane.m_tDaySlotEnd[i] = MakeTimeOfDay(13, 45);
    }
    // Joins each column's date with the slot's time of day: 13:45 becomes 3 September 13:45 in
    // column 1. The argument is the pane and also the index into the range arrays.
    control.ApplyDaySlotsToColumns(1);
    const auto& columns = control.GetTitle().GetColumns();
    EXPECT_EQ(columns[0].m_dtRangeStart[1], SeptemberMonday(9, 15));
    EXPECT_EQ(columns[1].m_dtRangeEnd[1], At(2024, 9, 3, 13, 45));
    EXPECT_EQ(columns[2].m_dtRangeEnd[1], columns[2].m_dtRangeStart[1]);  // the holiday is empty
    EXPECT_EQ(columns[0].m_dtRangeStart[0], SeptemberMonday(8, 0));                 // the first pane keeps its ranges

    // The way back drops the date and keeps the time: 5 September 17:30 in column 3 becomes a slot
    // end of 17:30.
    control.GetTitle().GetColumns()[3].m_dtRangeEnd[1] = At(2024, 9, 5, 17, 30);
    control.ReadDayRangesFromColumns(1);
    EXPECT_EQ(pane.m_tDaySlotEnd[3], MakeTimeOfDay(17, 30));
    EXPECT_EQ(pane.m_tDaySlotStart[0], MakeTimeOfDay(9, 15));

    // These arguments make an invalid date, from which no time of day can be read, so the call has
    // to throw.
    control.GetTitle().GetColumns()[1].m_dtRangeStart[1] = COleDateTime(-1, -1, -1, 0, 0, 0);
    EXPECT_THROW(control.ReadDayRangesFromColumns(1), std::invalid_argument);
}

TEST_F(TimetableCtrlTest, TheClockTimerRepaintsAndRearmsOnlyWhileTheFlagIsSet) {
    GridHost host;
    CTimeTableCtrl& control = host.control;
    control.SetClockFlag(1);
    control.SendMessage(WM_TIMER, CTimeTableCtrl::kClockTimer, 0);
    // KillTimer answers whether the timer existed, which makes it the probe here. It also removes
    // the timer, so the second probe starts from none.
    EXPECT_TRUE(control.KillTimer(CTimeTableCtrl::kClockTimer));
    control.SetClockFlag(0);
    control.SendMessage(WM_TIMER, CTimeTableCtrl::kClockTimer, 0);
    EXPECT_FALSE(control.KillTimer(CTimeTableCtrl::kClockTimer));
}
