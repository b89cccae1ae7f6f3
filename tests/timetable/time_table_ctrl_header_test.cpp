// The hour column: mapping times to pixels and back, the row highlight, the hour-height drag, the
// rows it paints and its time-axis menu.
#include <gtest/gtest.h>

#include "model/time_values.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/menu.h"
#include "platform/ui/test_support.h"
#include "resource_ids.h"
#include "timetable/time_table_ctrl.h"
#include "timetable/time_table_messages.h"
#include "timetable_test_support.h"

namespace {

// 3 January 2000 is a Monday and the first day of the ranges these tests set.
COleDateTime MondayAt(int hour, int minute) { return At(2000, 1, 3, hour, minute); }

CString Clock(const COleDateTime& t) { return t.Format(L"%H:%M"); }
CString Clock64(__time64_t t) { return Clock(COleDateTime(t)); }

// Drags the boundary below the first row of the hour column by delta pixels, the way a user does.
void DragFirstBoundary(CTimeTableCtrlHeader& header, int delta) {
    // The first row ends one hour height below the top of the content, so scrolling moves the
    // boundary up: height 36 at offset 20 puts it at 16.
    const int y = header.GetHourHeight() - header.GetVerticalOffset();
    vorn_test::MouseMove(&header, CPoint(10, y));
    vorn_test::MousePress(&header, CPoint(10, y));
    // The stop halfway checks that moves don't add up. With a delta of 12 the pointer goes from 36
    // over 42 to 48, and the height must end at 48.
    vorn_test::MouseMove(&header, CPoint(10, y + delta / 2), Qt::LeftButton);
    vorn_test::MouseMove(&header, CPoint(10, y + delta), Qt::LeftButton);
    vorn_test::MouseRelease(&header, CPoint(10, y + delta));
}

}  // namespace

using HourHeaderTest = WeekTemplateTest;

TEST_F(HourHeaderTest, MapsTimesToPixelsAtSeveralHeightsAndOffsets) {
    struct Case {
        int hourHeight;
        int offset;
        COleDateTime time;
        int y;
        int yForTime;                // YToTime is asked at this y
        const wchar_t* timeAtY;
    };
    // y is the minutes since 07:00 times the hour height over 60, less the offset: 09:30 at 36
    // gives 150 * 36 / 60 = 90, and at offset 20 it gives 70. Back from y = 100 come 166.7
    // minutes, cut to 166, hence 09:46. Times before the day start give negative values, and the
    // date plays no part, as the Tuesday case shows.
    const Case cases[] = {
        {36, 0, MondayAt(9, 30), 90, 90, L"09:30"},
        {36, 0, MondayAt(7, 0), 0, 100, L"09:46"},
        {36, 20, MondayAt(9, 30), 70, 70, L"09:30"},
        {36, 0, MondayAt(6, 30), -18, -18, L"06:30"},
        {48, 0, MondayAt(9, 30), 120, 120, L"09:30"},
        {48, 30, At(2000, 1, 4, 8, 15), 30, 30, L"08:15"},
        {60, 0, MondayAt(23, 0), 960, 961, L"23:01"},
    };
    GridHost host;
    host.control.SetDayRange(5, At(2000, 1, 3, 0, 0), MakeTimeOfDay(7, 0));
    CTimeTableCtrlView& pane = host.control.GetPane(0);
    CTimeTableCtrlHeader& header = pane.GetHeader();
    for (const Case& c : cases) {
        // Scrolled to the top first, so the offset of the case before has no say in where the drag
        // starts.
        pane.SetVerticalOffset(0);
        // The height is changed by a real drag of the difference, such as 48 - 36 = 12; equal
        // heights need none.
        if (header.GetHourHeight() != c.hourHeight) DragFirstBoundary(header, c.hourHeight - header.GetHourHeight());
        ASSERT_EQ(header.GetHourHeight(), c.hourHeight);
        pane.SetVerticalOffset(c.offset);
        EXPECT_EQ(header.TimeToY(c.time), c.y) << c.hourHeight << "/" << c.offset << " " << Clock(c.time).ToUtf8();
        EXPECT_EQ(Clock64(header.YToTime(c.yForTime)), CString(c.timeAtY)) << c.hourHeight << "/" << c.offset;
        const CRect rect = header.GetTimeRect(c.time, COleDateTimeSpan(0, 0, 90, 0));
        EXPECT_EQ(rect.top, c.y);
        // A length of 90 minutes is 54 pixels at height 36 and 72 at height 48, whatever the
        // offset.
        EXPECT_EQ(rect.Height(), 90 * c.hourHeight / 60);
    }
}

TEST_F(HourHeaderTest, YToHourTimeLandsOnWholeHours) {
    struct Case {
        int offset;
        int y;
        int minutes;
        const wchar_t* time;
        int minutesAfter;
    };
    // The row is (y + offset) / height in whole numbers: y = 35 is still row 0, and y = 0 at
    // offset 40 is row 1, so 08:00.
    const Case cases[] = {
        {0, 100, 30, L"09:00", 60},   // 100 / 36 = 2 hours after 07:00; short lengths become an hour
        {0, 100, 90, L"09:00", 90},
        {0, 35, 60, L"07:00", 60},
        {40, 0, 60, L"08:00", 60},
    };
    // No window is created for this header; the mapping needs just its day start, offset and hour
    // height.
    CTimeTableCtrlHeader header;
    header.SetDayStart(MakeTimeOfDay(7, 0));
    for (const Case& c : cases) {
        header.SetVerticalOffset(c.offset);
        // The odd time of day shows that YToHourTime replaces the time and keeps the day, here the
        // 5th.
        COleDateTime date = At(2000, 1, 5, 13, 13);
        COleDateTimeSpan length(0, 0, c.minutes, 0);
        // Changes both the date and the length in place, so they are made anew for each case.
        header.YToHourTime(date, length, c.y);
        EXPECT_EQ(date.Format(L"%d %H:%M"), CString(L"05 ") + c.time) << c.y;
        EXPECT_EQ(WholeMinutes(length), c.minutesAfter) << c.y;
    }
}

TEST_F(HourHeaderTest, SnapsToTheNearestHourMarkWithinHalfAnHour) {
    struct Case {
        int hour, minute;
        const wchar_t* snapped;
    };
    // A time moves to a mark less than 30 minutes away, so 08:30, exactly between two marks,
    // stays. The marks begin at the day start: 06:50 reaches 07:00, but 06:20 is 40 minutes off
    // and has no mark at 06:00. At the other end 23:50 stays, as midnight is no mark.
    const Case cases[] = {
        {8, 20, L"08:00"}, {8, 40, L"09:00"}, {8, 30, L"08:30"}, {6, 50, L"07:00"},
        {6, 20, L"06:20"}, {8, 0, L"08:00"},  {23, 20, L"23:00"}, {23, 50, L"23:50"},
    };
    CTimeTableCtrlHeader header;
    header.SetDayStart(MakeTimeOfDay(7, 0));
    for (const Case& c : cases)
        EXPECT_EQ(Clock(header.SnapToHour(MondayAt(c.hour, c.minute))), CString(c.snapped))
            << c.hour << ":" << c.minute;
}

TEST_F(HourHeaderTest, ContentRunsToMidnight) {
    struct Case {
        int hour, minute, content;
    };
    // The height covers the hours from the day start to midnight at 36 pixels each; a start at
    // 07:30 leaves 16.5 hours, which is 594.
    const Case cases[] = {{7, 0, 17 * 36}, {7, 30, 594}, {0, 0, 24 * 36}};
    CTimeTableCtrlHeader header;
    for (const Case& c : cases) {
        header.SetDayStart(MakeTimeOfDay(c.hour, c.minute));
        EXPECT_EQ(header.GetContentHeight(), c.content) << c.hour << ":" << c.minute;
    }
}

TEST_F(HourHeaderTest, ScrollBarAndWheelReachTheEvening) {
    GridHost host(900, 420);
    host.control.SetDayRange(5, At(2000, 1, 3, 0, 0), MakeTimeOfDay(7, 0));
    CTimeTableCtrlView& pane = host.control.GetPane(0);
    CTimeTableCtrlHeader& header = pane.GetHeader();
    CRect client;
    header.GetClientRect(&client);
    // The furthest offset puts the end of the content at the bottom edge of the window.
    const int last = header.GetContentHeight() - client.Height();
    ASSERT_GT(last, 0);
    SCROLLINFO info{};
    // The caller must fill in the structure's size before the call.
    info.cbSize = sizeof(info);
    pane.GetScrollBar().GetScrollInfo(&info, SIF_ALL);
    EXPECT_EQ(info.nMax, header.GetContentHeight());
    // The pages together go further than the content, so the offset must stop at its last value.
    pane.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    pane.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    pane.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(header.GetVerticalOffset(), last);
    // 22:00 is on screen now.
    const int y = header.TimeToY(MondayAt(22, 0));
    // 22:00 lies 15 * 36 = 540 pixels down and the content ends at 612, so at the last offset it
    // shows 72 pixels above the bottom edge.
    EXPECT_GE(y, 0);
    EXPECT_LT(y, client.Height());
}

TEST_F(HourHeaderTest, TrackPointerHighlightsTheRowAndClearsWithoutSetting) {
    struct Step {
        WPARAM show;
        LPARAM y;
        int row;
    };
    // The row is y / 36 in whole numbers, so 100 gives 2 and 71 gives 1; -1 means none. The steps
    // share one header, so each starts from the highlight the one before left.
    const Step steps[] = {
        {0, 100, -1},  // a clear with nothing highlighted sets nothing
        {1, 100, 2},  {1, 10, 0}, {0, 0, -1}, {0, 100, -1}, {1, 71, 1},
    };
    GridHost host;
    CTimeTableCtrlHeader& header = host.control.GetPane(0).GetHeader();
    for (const Step& s : steps) {
        header.SendMessage(WM_TT_HIGHLIGHT, s.show, s.y);
        EXPECT_EQ(header.GetHighlightedRow(), s.row) << s.show << "," << s.y;
    }
}

TEST_F(HourHeaderTest, DraggingARowBoundaryChangesTheHourHeightDownToItsMinimum) {
    GridHost host;
    host.control.SetDayRange(5, At(2000, 1, 3, 0, 0), MakeTimeOfDay(7, 0));
    CTimeTableCtrlView& pane = host.control.GetPane(0);
    // 09:00 is two rows below the 07:00 start, so at height 48 this hour's item must lie at 96 and
    // be 48 high.
    pane.m_arrItems = {MakeItem(L"A", MondayAt(9, 0), 60)};
    pane.SortItems();
    CTimeTableCtrlHeader& header = pane.GetHeader();
    DragFirstBoundary(header, 12);
    EXPECT_EQ(header.GetHourHeight(), 48);
    EXPECT_EQ(header.GetTrackingLine(), -1);
    EXPECT_FALSE(header.IsResizing());
    // The items follow the new height at once.
    EXPECT_EQ(pane.m_arrItems[0].m_rect.top, 96);
    EXPECT_EQ(pane.m_arrItems[0].m_rect.Height(), 48);
    // Pressing away from a boundary drags nothing.
    vorn_test::MouseMove(&header, CPoint(10, 20));
    // With the height at 48 this point is 28 pixels above the nearest boundary.
    vorn_test::MousePress(&header, CPoint(10, 20));
    vorn_test::MouseMove(&header, CPoint(10, 60), Qt::LeftButton);
    vorn_test::MouseRelease(&header, CPoint(10, 60));
    EXPECT_EQ(header.GetHourHeight(), 48);
    // 48 - 30 would be 18; the height stops at 36.
    DragFirstBoundary(header, -30);
    EXPECT_EQ(header.GetHourHeight(), 36);
}

TEST_F(HourHeaderTest, TheTrackingLineShowsWhileDragging) {
    GridHost host;
    CTimeTableCtrlHeader& header = host.control.GetPane(0).GetHeader();
    // At height 36 without scrolling, y = 36 is the first boundary.
    vorn_test::MouseMove(&header, CPoint(10, 36));
    vorn_test::MousePress(&header, CPoint(10, 36));
    vorn_test::MouseMove(&header, CPoint(10, 70), Qt::LeftButton);
    EXPECT_TRUE(header.IsResizing());
    EXPECT_EQ(header.GetTrackingLine(), 70);
    // Lets the repaint that the move asked for run before pixels are read.
    vorn_test::ProcessEvents();
    {
        CClientDC dc(&header);
        EXPECT_EQ(dc.GetPixel(3, 60), GetSysColor(COLOR_BTNFACE));
        // Subtracting from 0xFFFFFF inverts the three channels without a borrow between them: 240
        // becomes 15.
        EXPECT_EQ(dc.GetPixel(3, 70), 0xFFFFFF - GetSysColor(COLOR_BTNFACE));  // the face inverted
    }
    // Ends the drag, so the header isn't left resizing when the host goes.
    vorn_test::MouseRelease(&header, CPoint(10, 70));
}

TEST_F(HourHeaderTest, TheMenuSetsTheTimeAxisModeAndBroadcasts) {
    GridHost host;
    CTimeTableCtrlView& pane = host.control.GetPane(0);
    UINT chosen = 0;
    std::vector<UINT> checked;
    // Stands in for the user at the menu: notes which item is checked when it opens, then returns
    // the chosen id. Both variables are held by reference, so the test can change the choice
    // between clicks.
    SetMenuChooser([&](CMenuTrackRequest& request) -> UINT {
        CMenu* menu = CMenu::FromHandle(request.hMenu);
        for (UINT id : {ID_TIME_AXIS_HOURS, ID_TIME_AXIS_LESSONS, ID_TIME_AXIS_LESSONS_AND_HOURS})
            if (menu->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) checked.push_back(id);
        return chosen;
    });
    // Without a chime set the right button does nothing.
    chosen = ID_TIME_AXIS_LESSONS;
    vorn_test::Click(&pane.GetHeader(), CPoint(10, 40), Qt::RightButton);
    vorn_test::ProcessEvents();
    // Nothing was noted, so no menu opened, although a choice stood ready.
    EXPECT_TRUE(checked.empty());
    EXPECT_EQ(m_settings.GetTimeAxisMode(), 0);

    pane.m_nChimeSet = 1;
    vorn_test::Click(&pane.GetHeader(), CPoint(10, 40), Qt::RightButton);
    vorn_test::ProcessEvents();
    // The check mark is noted before the choice takes effect, so it shows the old mode, hours,
    // while the settings already hold the new one.
    EXPECT_EQ(checked, std::vector<UINT>{ID_TIME_AXIS_HOURS});
    EXPECT_EQ(m_settings.GetTimeAxisMode(), 1);
    EXPECT_EQ(m_host.kinds, std::vector<int>{0});
    // Cleared so that the next list shows the second menu alone, which must have the mode chosen
    // in the first checked.
    checked.clear();
    chosen = ID_TIME_AXIS_LESSONS_AND_HOURS;
    vorn_test::Click(&pane.GetHeader(), CPoint(10, 40), Qt::RightButton);
    vorn_test::ProcessEvents();
    EXPECT_EQ(checked, std::vector<UINT>{ID_TIME_AXIS_LESSONS});
    EXPECT_EQ(m_settings.GetTimeAxisMode(), 2);
    // The chooser refers to locals of this test and must be gone before they are.
    SetMenuChooser(nullptr);
}
