// Lanes of overlapping items, and the hit tests that read the rectangles of the layout pass.
#include <gtest/gtest.h>

#include <vector>

#include "model/time_values.h"
#include "platform/ui/test_support.h"
#include "timetable/time_table_ctrl.h"
#include "timetable/time_table_ctrl_title.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable_test_support.h"

namespace {

struct Slot {
    int hour, minute, minutes;
};

// The three result lists are indexed by the sorted position, not by that in starts. In the case
// with the same start, the 120-minute slot is given second but sorts first, so lanes {1, 2} gives
// it lane 1.
struct LaneCase {
    const char* name;
    std::vector<Slot> starts;   // in item order
    std::vector<int> lanes;     // per item, after the sort
    std::vector<int> spans;     // GetLaneSpan
    std::vector<int> counts;    // GetMaxLane over the item's interval
};

COleDateTime LaneMonday(int hour, int minute) { return At(2000, 1, 3, hour, minute); }

// SortItems does more than order the items: it also fills in their lane, lane span and lane count,
// which the tests read straight afterwards. Clearing first lets one pane serve all cases.
void Fill(CTimeTableCtrlView& pane, const std::vector<Slot>& starts) {
    pane.ClearItems();
    for (const Slot& s : starts) pane.m_arrItems.push_back(MakeItem(L"X", LaneMonday(s.hour, s.minute), s.minutes));
    pane.SortItems();
}

}  // namespace

TEST(TimeTableLanes, OverlappingTouchingAndNestedItems) {
    // Lanes count from 1, and an overlap needs more than five shared minutes. The four-minute slot
    // therefore does not even overlap its own interval and has count 0, while the 58-minute one
    // counts itself. In the last case the 10:00 item meets only the 09:30 one in lane 3; lane 2 is
    // free beside it, so it takes lane 1 with a span of 2.
    const LaneCase cases[] = {
        {"overlapping", {{8, 0, 120}, {9, 0, 60}, {10, 0, 120}}, {1, 2, 1}, {1, 1, 1}, {2, 2, 1}},
        {"touching", {{8, 0, 60}, {9, 0, 60}}, {1, 1}, {1, 1}, {1, 1}},
        {"sharing only two minutes", {{8, 0, 4}, {8, 2, 58}}, {1, 1}, {1, 1}, {0, 1}},
        {"nested", {{8, 0, 240}, {9, 0, 60}, {10, 0, 60}}, {1, 2, 2}, {1, 1, 1}, {2, 2, 2}},
        {"same start: the longer one left", {{8, 0, 60}, {8, 0, 120}}, {1, 2}, {1, 1}, {2, 2}},
        {"a higher lane two lanes up", {{9, 0, 60}, {9, 0, 50}, {9, 30, 60}, {10, 0, 120}}, {1, 2, 3, 1},
         {1, 1, 1, 2}, {3, 3, 3, 3}},
    };
    CTimeTableCtrlTitle title;
    CTimeTableCtrlView pane(&title, 0);
    for (const LaneCase& c : cases) {
        Fill(pane, c.starts);
        // A wrong number of items ends the test here, before the loop could index past the end of
        // the pane's items.
        ASSERT_EQ(pane.m_arrItems.size(), c.lanes.size()) << c.name;
        for (std::size_t i = 0; i < c.lanes.size(); ++i) {
            const CTimeTableItem& item = pane.m_arrItems[i];
            EXPECT_EQ(item.m_nLane, c.lanes[i]) << c.name << " item " << i;
            EXPECT_EQ(pane.GetLaneSpan(item), c.spans[i]) << c.name << " item " << i;
            // The stored span must agree with the freshly computed one.
            EXPECT_EQ(item.m_nLaneSpan, c.spans[i]) << c.name << " item " << i;
            EXPECT_EQ(item.m_nLaneCount, c.counts[i]) << c.name << " item " << i;
        }
    }
}

TEST(TimeTableLanes, FreeAndMaximumLanesOfAnInterval) {
    CTimeTableCtrlTitle title;
    CTimeTableCtrlView pane(&title, 0);
    Fill(pane, {{8, 0, 120}, {9, 0, 60}});
    // GetMaxLane gives the highest lane number among the overlapping items and 0 when there are
    // none.
    EXPECT_EQ(pane.GetMaxLane(LaneMonday(12, 0), LaneMonday(13, 0)), 0);
    EXPECT_EQ(pane.GetMaxLane(LaneMonday(9, 30), LaneMonday(11, 0)), 2);
    EXPECT_EQ(pane.GetMaxLane(LaneMonday(9, 55), LaneMonday(11, 0)), 0);  // five minutes shared is no overlap
    // One minute earlier than the case above, the interval shares six minutes with both items, so
    // the result jumps from 0 to lane 2.
    EXPECT_EQ(pane.GetMaxLane(LaneMonday(9, 54), LaneMonday(11, 0)), 2);
    // Lanes 1 and 2 are both taken until 10:00, so the first free one is a new third lane.
    EXPECT_EQ(pane.FindFreeLane(LaneMonday(9, 15), LaneMonday(10, 15)), 3);
    EXPECT_EQ(pane.FindFreeLane(LaneMonday(10, 0), LaneMonday(11, 0)), 1);  // touching
    EXPECT_EQ(pane.FindFreeLane(LaneMonday(12, 0), LaneMonday(13, 0)), 1);
}

TEST(TimeTableLanes, SortKeepsTheCurrentItem) {
    CTimeTableCtrlTitle title;
    CTimeTableCtrlView pane(&title, 0);
    pane.m_arrItems.push_back(MakeItem(L"late", LaneMonday(11, 0), 60));
    pane.m_arrItems.push_back(MakeItem(L"early", LaneMonday(8, 0), 60));
    // The current item is kept as an index. Sorting moves "late" from 0 to 1, so the index must be
    // moved along, or the selection would jump to "early".
    pane.m_nCurrentItem = 0;
    pane.SortItems();
    ASSERT_NE(pane.GetCurrentItem(), nullptr);
    EXPECT_EQ(pane.GetCurrentItem()->m_strTitle, CString(L"late"));
}

using TimeTableHitTest = WeekTemplateTest;

TEST_F(TimeTableHitTest, ItemAtAndIntervalTestsReadTheLayout) {
    GridHost host;
    CTimeTableCtrl& control = host.control;
    control.SetDayRange(5, At(2000, 1, 3, 0, 0), MakeTimeOfDay(7, 0));
    control.GetTitle().LayoutColumns(0);
    CTimeTableCtrlView& pane = control.GetPane(0);
    pane.m_arrItems = {MakeItem(L"A", LaneMonday(8, 0), 120), MakeItem(L"B", LaneMonday(9, 0), 60),
                       MakeItem(L"C", At(2000, 1, 4, 10, 0), 60)};
    pane.SortItems();
    // These references point into the pane's item vector and see later layout changes; adding or
    // removing items would invalidate them.
    const CTimeTableItem& a = pane.m_arrItems[0];
    const CTimeTableItem& b = pane.m_arrItems[1];
    const CTimeTableItem& c = pane.m_arrItems[2];
    const auto& column = control.GetTitle().GetColumns()[0];
    // A and B overlap from 09:00 to 10:00, so the Monday column is shared by two lanes of equal
    // whole-pixel width.
    const int laneWidth = (column.GetEffectiveWidth() - 9) / 2;

    // Geometry: y from the hour column (36 pixels an hour from 07:00), x from the day's column.
    EXPECT_EQ(a.m_rect, CRect(7, 36, 7 + laneWidth, 108));
    EXPECT_EQ(b.m_rect, CRect(7 + laneWidth, 72, 7 + 2 * laneWidth, 108));
    EXPECT_EQ(c.m_rect.left, control.GetTitle().GetColumns()[1].m_nLeft + 7);

    struct Case {
        CPoint point;
        int item;
    };
    // An item's right and bottom edges belong to what lies beyond. At A's right edge the point
    // hits B once it is below B's top at 72, but at y 37 B has not begun and nothing is hit. The
    // free strip is the seven pixels left of the first lane.
    const Case cases[] = {
        {CPoint(a.m_rect.left, a.m_rect.top), 0},          // left and top inside
        {CPoint(a.m_rect.right, b.m_rect.top + 1), 1},     // right outside: B's left edge
        {CPoint(a.m_rect.right, a.m_rect.top + 1), -1},
        {CPoint(a.m_rect.left + 1, a.m_rect.bottom), -1},  // bottom outside
        {CPoint(b.m_rect.left + 2, b.m_rect.top + 2), 1},
        {CPoint(c.m_rect.CenterPoint()), 2},
        {CPoint(3, 50), -1},                               // the day's free strip
    };
    for (const Case& k : cases) EXPECT_EQ(pane.ItemAt(k.point), k.item) << k.point.x << "," << k.point.y;

    // An interval from 10:00 merely touches the ends of A and B. From 09:54 it shares six minutes
    // with them and is taken, from 09:55 five and is free. C starts at 10:00 too, but on Tuesday,
    // so it does not count.
    EXPECT_EQ(pane.IsIntervalFree(CItemTime(LaneMonday(10, 0), COleDateTimeSpan(0, 1, 0, 0), 0, 0)), 1);
    EXPECT_EQ(pane.IsIntervalFree(CItemTime(LaneMonday(9, 54), COleDateTimeSpan(0, 1, 0, 0), 0, 0)), 0);
    EXPECT_EQ(pane.IsIntervalFree(CItemTime(LaneMonday(9, 55), COleDateTimeSpan(0, 1, 0, 0), 0, 0)), 1);

    // Scrolling moves the rectangles with the picture.
    pane.SetVerticalOffset(20);
    // A's top was at 36, and scrolling by 20 brings it to 16.
    EXPECT_EQ(pane.m_arrItems[0].m_rect.top, 16);
    // y 20 lay above A before the scroll, so a hit here proves that ItemAt uses the moved
    // rectangle.
    EXPECT_EQ(pane.ItemAt(CPoint(a.m_rect.left + 1, 20)), 0);
}

TEST_F(TimeTableHitTest, ItemsOutsideThePlanDaysAreNeitherDrawnNorHit) {
    GridHost host;
    CTimeTableCtrl& control = host.control;
    control.SetDayRange(5, At(2000, 1, 3, 0, 0), MakeTimeOfDay(7, 0));
    CTimeTableCtrlView& pane = control.GetPane(0);
    pane.m_arrItems = {MakeItem(L"in", LaneMonday(8, 0), 60)};
    pane.SortItems();
    // Without a drawn rectangle at the start, the checks after the plan moves would pass without
    // proving anything.
    ASSERT_FALSE(pane.m_arrItems[0].m_rect.IsRectEmpty());
    // The point is copied now because the rectangle it comes from is emptied below.
    const CPoint inside = pane.m_arrItems[0].m_rect.CenterPoint();
    // The plan moves a week on: the item's old rectangle must not stay behind.
    control.SetDayRange(5, At(2000, 1, 10, 0, 0), MakeTimeOfDay(7, 0));
    EXPECT_TRUE(pane.m_arrItems[0].m_rect.IsRectEmpty());
    EXPECT_EQ(pane.ItemAt(inside), -1);
}
