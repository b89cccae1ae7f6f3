// Selection, moving and resizing of a pane's items, grips, ranges and the keys of the body.
#include <gtest/gtest.h>

#include "model/time_values.h"
#include "platform/ui/test_support.h"
#include "timetable/hour_slot_captions.h"
#include "timetable/slot_text.h"
#include "timetable/time_table_ctrl.h"
#include "timetable/time_table_messages.h"
#include "timetable_test_support.h"

namespace {

const COleDateTimeSpan kMinute(0, 0, 1, 0);

// Pane returns a reference into the host's control, so a test must keep its GridHost alive for as
// long as it uses the pane.
class PaneEditTest : public WeekTemplateTest {
protected:
    CTimeTableCtrlView& Pane(GridHost& host) { return host.control.GetPane(0); }
};

TEST_F(PaneEditTest, MovingTheSelectionGoesByWholeHoursSnapped) {
    struct Case {
        const char* name;
        int toHour, toMinute;
        bool moved;
        int startHour;
    };
    // Each drag starts at 08:00 on Tuesday 4 January 2000, where item A starts. Dropped at 10:00,
    // A starts at 10:00; dropped at 08:40, it stays at 08:00.
    const Case cases[] = {
        {"two hours later", 10, 0, true, 10},
        {"40 minutes is no move: the selection is dropped", 8, 40, false, 8},
        {"one hour earlier", 7, 0, true, 7},
    };
    for (const Case& c : cases) {
        // A move changes both the items and the selection mode, so each case gets a fresh host.
        GridHost host;
        host.control.SetDayRange(5, At(2000, 1, 3, 0, 0), MakeTimeOfDay(7, 0));
        CTimeTableCtrlView& pane = Pane(host);
        pane.m_arrItems = {MakeItem(L"A", At(2000, 1, 4, 8, 0), 60), MakeItem(L"B", At(2000, 1, 4, 12, 0), 60)};
        pane.SelectItem(0);
        pane.MoveSelection(At(2000, 1, 4, 8, 0), At(2000, 1, 4, c.toHour, c.toMinute));
        EXPECT_EQ(pane.m_arrItems[0].m_dtStart.GetHour(), c.startHour) << c.name;
        EXPECT_EQ(pane.m_arrItems[0].m_dtStart.GetMinute(), 0) << c.name;
        // A drag that is too short also ends the selection, so the mode tells a refused move from
        // a completed one.
        EXPECT_EQ(pane.m_nSelectionMode,
                  c.moved ? CTimeTableCtrlView::kSelectItems : CTimeTableCtrlView::kSelectNothing)
            << c.name;
        EXPECT_EQ(pane.m_arrItems[1].m_dtStart.GetHour(), 12) << c.name << ": unselected items stay";
    }
}

TEST_F(PaneEditTest, ItemEditsSnapClampAndKeepAnHour) {
    GridHost host;
    host.control.SetDayRange(5, At(2000, 1, 3, 0, 0), MakeTimeOfDay(7, 0));
    const CTimeTableCtrlHeader& hours = Pane(host).GetHeader();
    struct Snap {
        int minute, minutes, startHour, length;
    };
    // Start and length are rounded separately. 08:40 for 100 minutes ends at 10:20, yet it becomes
    // 09:00 for 120 minutes and so ends at 11:00. A length of 20 minutes is raised to a full hour.
    for (const Snap& c : {Snap{20, 50, 8, 60}, Snap{20, 20, 8, 60}, Snap{40, 100, 9, 120}}) {
        CTimeTableItem item = MakeItem(L"A", At(2000, 1, 4, 8, c.minute), c.minutes);
        item.SnapToHours(hours);
        EXPECT_EQ(item.m_dtStart.GetHour(), c.startHour) << c.minute << "/" << c.minutes;
        EXPECT_EQ(WholeMinutes(item.m_tsLength), c.length) << c.minute << "/" << c.minutes;
    }
    // The end follows a time of day only more than 10 minutes after the start.
    CTimeTableItem item = MakeItem(L"A", At(2000, 1, 4, 8, 0), 60);
    // 08:10 is exactly 10 minutes after the start, so the call is ignored and the hour stays;
    // 08:11 is the first time accepted.
    item.SetEndTimeOfDay(MakeTimeOfDay(8, 10));
    EXPECT_EQ(WholeMinutes(item.m_tsLength), 60);
    item.SetEndTimeOfDay(MakeTimeOfDay(8, 11));
    EXPECT_EQ(WholeMinutes(item.m_tsLength), 11);
    // A group resize never leaves an item under an hour.
    CTimeTableCtrlView& pane = Pane(host);
    pane.m_arrItems = {MakeItem(L"A", At(2000, 1, 4, 8, 0), 80)};
    // The flag alone is enough for ResizeSelection; SelectItem is not called here.
    pane.m_arrItems[0].m_bSelected = 1;
    // The item changes by the difference of the two times. Here that is minus 30 minutes, and 80 -
    // 30 = 50 is under an hour, so the old length of 80 is kept rather than cut to 60.
    pane.ResizeSelection(MakeTimeOfDay(10, 0), MakeTimeOfDay(9, 30));
    EXPECT_EQ(WholeMinutes(pane.m_arrItems[0].m_tsLength), 80);
    // The same 30 minutes the other way are applied: 80 + 30 = 110.
    pane.ResizeSelection(MakeTimeOfDay(9, 30), MakeTimeOfDay(10, 0));
    EXPECT_EQ(WholeMinutes(pane.m_arrItems[0].m_tsLength), 110);
    // The latest end holds a time 3 minutes or more past it.
    pane.m_tLatestEnd = MakeTimeOfDay(12, 0);
    // Two minutes past the limit pass through unchanged, so a result can lie slightly after
    // m_tLatestEnd.
    EXPECT_EQ(pane.ClampToLatestEnd(MakeTimeOfDay(12, 2)), MakeTimeOfDay(12, 2));
    EXPECT_EQ(pane.ClampToLatestEnd(MakeTimeOfDay(12, 3)), MakeTimeOfDay(12, 0));
}

TEST(ItemGrips, TheLeftStripMovesAndTheBottomEdgeResizes) {
    struct Case {
        const char* name;
        // The expected part is 2 for the left strip that moves, 1 for the bottom edge that resizes
        // and 0 for no grip.
        int state, x, y, part;
    };
    // The item spans (100, 100) to (200, 150).
    const Case cases[] = {
        {"3 pixels right of the left edge", 2, 103, 120, 2},
        {"the same on a remark item", 9, 103, 120, 0},
        {"a remark item's bottom edge", 9, 103, 148, 1},
        {"the bottom edge near the right end", 2, 195, 148, 0},
        {"inside the item", 2, 150, 120, 0},
        {"just below the item", 2, 150, 153, 1},
        {"a fixed item", 0, 103, 120, 0},
        {"a cancelled item", 7, 150, 148, 0},
    };
    for (const Case& c : cases) {
        CTimeTableItem item = MakeItem(L"A", At(2000, 1, 4, 8, 0), 60);
        item.m_nState = c.state;
        item.m_rect = CRect(100, 100, 200, 150);
        // The bottom grip reaches outside the rectangle: y = 153 still hits although the item ends
        // at 150. A caller that first tests whether the point is inside the item would lose that
        // part of the grip.
        EXPECT_EQ(item.HitTestEdge(CPoint(c.x, c.y)), c.part) << c.name;
    }
}

TEST(SelectedRanges, ARangeGrowsOrShrinksOnItsOwnDay) {
    struct Case {
        const char* name;
        COleDateTime time;
        int startHour, endHour, changed;
    };
    // The hour that begins at the given time is included: 11:00 stretches 09:00-10:00 to 12:00.
    // For 09:00 that hour ends at 10:00, where the range already ends, so the result is 0.
    const Case cases[] = {
        {"later on the same day", At(2000, 1, 4, 11, 0), 9, 12, 1},
        {"earlier on the same day", At(2000, 1, 4, 8, 0), 8, 10, 1},
        {"later on another day: the range's own day", At(2000, 1, 6, 11, 0), 9, 12, 1},
        {"where it already ends", At(2000, 1, 4, 9, 0), 9, 10, 0},
    };
    for (const Case& c : cases) {
        // ExtendRange changes the range in place, so each case starts again from 09:00-10:00 on
        // the 4th.
        CItemTime range(At(2000, 1, 4, 9, 0), COleDateTimeSpan(0, 1, 0, 0), 0, 0);
        EXPECT_EQ(ExtendRange(range, c.time, COleDateTimeSpan(0, 1, 0, 0)), c.changed) << c.name;
        EXPECT_EQ(range.m_dtStart.GetHour(), c.startHour) << c.name;
        EXPECT_EQ(range.GetEndTime().GetHour(), c.endHour) << c.name;
        // Only the time of day is taken from the argument; the case with the 6th must leave the
        // range on the 4th.
        EXPECT_EQ(range.m_dtStart.GetDay(), 4) << c.name;
    }
}

TEST_F(PaneEditTest, GhostsStayInsideThePaneAndSlotsHaveTexts) {
    GridHost host;
    host.control.SetDayRange(5, At(2000, 1, 3, 0, 0), MakeTimeOfDay(7, 0));
    CTimeTableCtrlView& pane = Pane(host);
    pane.m_arrItems = {MakeItem(L"A", At(2000, 1, 4, 8, 0), 60)};
    pane.m_arrItems[0].m_rect = CRect(10, 10, 60, 40);
    pane.SelectItem(0);
    CRect client;
    pane.GetClientRect(&client);
    // The ghost is stopped as a whole at the bottom of the client area, keeping its height of 30,
    // while the 5 pixels to the right are applied in full: 10 + 5 = 15.
    pane.MoveGhosts(5, 5000);
    EXPECT_EQ(pane.m_arrSelection[0].m_rect.bottom, client.bottom);
    EXPECT_EQ(pane.m_arrSelection[0].m_rect.Height(), 30);
    EXPECT_EQ(pane.GetSelectionOrigin(), CPoint(15, client.bottom - 30));

    // FormatSlotText works from the plan, not from the pane, and a time before the first slot
    // gives an empty text.
    EXPECT_TRUE(FormatSlotText(m_data, CItemTime(At(2000, 1, 4, 6, 0), COleDateTimeSpan(0.0), 0, 0)).IsEmpty());
    EXPECT_FALSE(FormatSlotText(m_data, CItemTime(At(2000, 1, 4, 8, 0), COleDateTimeSpan(0.0), 0, 0)).IsEmpty());
    // The slot is counted from the plan's hour index, as the hour column and the status bar count.
    for (const int hourIndex : {0, 1}) {
        m_data.m_nHourIndex = hourIndex;
        const CString text = FormatSlotText(m_data, CItemTime(At(2000, 1, 4, 12, 0), COleDateTimeSpan(0.0), 0, 0));
        // The slot text follows the first " - ", whose three characters are skipped. 12:00 is five
        // hours after 07:00, so the expected index is 5, or 6 when the plan's hour index is 1.
        EXPECT_EQ(text.Right(text.GetLength() - text.Find(L" - ") - 3), GetHourSlotText(5 + hourIndex)) << hourIndex;
    }
}

// Delete, Ctrl+A and Escape in the body go to the page as messages; other Ctrl keys do not.
TEST_F(PaneEditTest, KeysOfTheBodyReachThePage) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        // The second value is the LPARAM, which tells the two uses of WM_TT_SELECT_KEY apart: 1
        // for Ctrl+A, 0 for Escape.
        std::vector<std::pair<UINT, LPARAM>> sent;
    };
    const Case cases[] = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, {{WM_TT_DELETE_KEY, 0}}},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, {{WM_TT_DELETE_KEY, 0}}},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, {{WM_TT_SELECT_KEY, 1}}},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, {{WM_TT_SELECT_KEY, 0}}},
        {"Ctrl+B", Qt::Key_B, Qt::ControlModifier, {}},
    };
    for (const Case& c : cases) {
        GridHost host;
        CTimeTableCtrlBody& body = Pane(host).GetBody();
        body.SetFocus();
        // Clearing comes after SetFocus, so only what the key press causes is compared.
        host.messages.clear();
        vorn_test::KeyPress(&body, c.key, QString(), c.modifiers);
        std::vector<std::pair<UINT, LPARAM>> sent;
        // Other messages to the page are skipped, so an empty list for Ctrl+B means only that
        // neither of these two was sent.
        for (const GridHost::Message& m : host.messages)
            if (m.message == WM_TT_DELETE_KEY || m.message == WM_TT_SELECT_KEY) sent.emplace_back(m.message, m.lParam);
        EXPECT_EQ(sent, c.sent) << c.name;
    }
}

}  // namespace
