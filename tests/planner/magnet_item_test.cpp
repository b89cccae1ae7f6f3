// The edits of a magnet's entry start and length, its edge hit test and its order.
#include "planner/magnet_item.h"

#include <gtest/gtest.h>

#include "model/time_values.h"
#include "planner_test_support.h"

namespace {

int Minutes(const COleDateTimeSpan& span) { return WholeMinutes(span); }

}  // namespace

// A time with seconds is cut as well: 23:59:59 gives 23:00 on the same day. The length stays at 60
// minutes, so the end moves along with the start.
TEST(MagnetItemTest, SetStartHourDropsMinutesAndKeepsInvalid) {
    struct Case {
        COleDateTime time;
        COleDateTime expected;
    } cases[] = {
        {At(2000, 1, 3, 8, 40), At(2000, 1, 3, 8, 0)},
        {At(2000, 1, 3, 8, 0), At(2000, 1, 3, 8, 0)},
        {COleDateTime(2000, 1, 3, 23, 59, 59), At(2000, 1, 3, 23, 0)},
    };
    for (const Case& c : cases) {
        // The magnet starts at 10:00, an hour that no case expects, so a call that did nothing
        // would fail here.
        CMagnetItem magnet = MakeMagnet(1, At(2000, 1, 3, 10, 0), 60);
        magnet.SetStartHour(c.time);
        EXPECT_EQ(magnet.m_dtEntryStart, c.expected);
        EXPECT_EQ(Minutes(magnet.m_tsEntryLength), 60);
    }
    // An invalid time has no hour to cut to. The magnet's start was valid at 10:00, so the invalid
    // status checked below can only come from the argument.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    CMagnetItem magnet = MakeMagnet(1, At(2000, 1, 3, 10, 0), 60);
    magnet.SetStartHour(invalid);
    EXPECT_EQ(magnet.m_dtEntryStart.GetStatus(), COleDateTime::invalid);
}

TEST(MagnetItemTest, SetEndOnlyWithTheMinimumLength) {
    struct Case {
        int endHour, endMinute, minimum;
        bool result;
        int length;
    } cases[] = {
        {9, 0, 60, true, 60},    // exactly the minimum
        {8, 59, 60, false, 45},  // one minute short: unchanged
        {8, 30, 0, true, 30},
        {7, 30, 0, false, 45},   // before the start
        {11, 15, 60, true, 195},
    };
    for (const Case& c : cases) {
        // With 45 minutes from 08:00, a refused end is told from an accepted one, since no
        // accepted case gives 45. An end at 11:15 gives 3 hours 15 minutes, or 195. With a minimum
        // of 0, an end at 07:30 is still refused, being 30 minutes before the start.
        CMagnetItem magnet = MakeMagnet(1, At(2000, 1, 3, 8, 0), 45);
        EXPECT_EQ(magnet.SetEnd(At(2000, 1, 3, c.endHour, c.endMinute), c.minimum), c.result) << c.endHour << ":" << c.endMinute;
        EXPECT_EQ(Minutes(magnet.m_tsEntryLength), c.length) << c.endHour << ":" << c.endMinute;
        EXPECT_EQ(magnet.m_dtEntryStart, At(2000, 1, 3, 8, 0));
    }
}

TEST(MagnetItemTest, SnapToHoursCutsStartAndEndAndKeepsAnHour) {
    struct Case {
        int startMinute, length;
        int expectedLength;
    } cases[] = {
        // The end is the new start plus the old length, cut to the hour.
        {40, 30, 60},    // 08:00 + 30 = 08:30 -> 08:00: less than an hour becomes an hour
        {40, 90, 60},    // 08:00 + 90 = 09:30 -> 09:00
        {40, 150, 120},  // 08:00 + 150 = 10:30 -> 10:00
        {0, 60, 60},
        {0, 20, 60},
    };
    for (const Case& c : cases) {
        // The start is cut before the end is worked out, and the order shows in the result. A
        // magnet at 08:40 with 90 minutes ends at 10:10, which cut to the hour would give 120
        // minutes from 08:00. Counting the 90 minutes from the new start gives 09:30, cut to
        // 09:00, hence the 60 expected.
        CMagnetItem magnet = MakeMagnet(1, At(2000, 1, 3, 8, c.startMinute), c.length);
        magnet.SnapToHours();
        EXPECT_EQ(magnet.m_dtEntryStart, At(2000, 1, 3, 8, 0)) << c.startMinute << "+" << c.length;
        EXPECT_EQ(Minutes(magnet.m_tsEntryLength), c.expectedLength) << c.startMinute << "+" << c.length;
    }
}

// The limit itself is refused: 08:10 is exactly ten minutes after the start and leaves the 60
// minutes alone, while 08:11 is taken and gives 11. An end at 07:00, before the start, also
// changes nothing.
TEST(MagnetItemTest, SetEndTimeOfDayNeedsMoreThanTenMinutes) {
    struct Case {
        int hour, minute, length;
    } cases[] = {{8, 10, 60}, {8, 5, 60}, {8, 11, 11}, {10, 30, 150}, {7, 0, 60}};
    for (const Case& c : cases) {
        CMagnetItem magnet = MakeMagnet(1, At(2000, 1, 3, 8, 0), 60);
        // Only the time of day counts, not the date.
        magnet.SetEndTimeOfDay(At(2000, 1, 1, c.hour, c.minute));
        EXPECT_EQ(Minutes(magnet.m_tsEntryLength), c.length) << c.hour << ":" << c.minute;
    }
}

TEST(MagnetItemTest, HitTestEdge) {
    struct Case {
        int state, selected, x, offset, right;
        int expected;
    } cases[] = {
        {2, 1, 105, 0, 200, CMagnetItem::kEdgeMove},
        {2, 1, 195, 0, 200, CMagnetItem::kEdgeResize},
        {2, 1, 150, 0, 200, CMagnetItem::kEdgeNone},
        {2, 1, 250, 0, 200, CMagnetItem::kEdgeNone},   // outside
        {2, 1, 5, 100, 200, CMagnetItem::kEdgeMove},   // the offset is added
        {2, 0, 105, 0, 200, CMagnetItem::kEdgeNone},   // not selected
        {0, 1, 105, 0, 200, CMagnetItem::kEdgeNone},   // states 0 and 7 are fixed
        {7, 1, 195, 0, 200, CMagnetItem::kEdgeNone},
        {5, 1, 105, 0, 200, CMagnetItem::kEdgeNone},   // 5 and 9 do not move
        {9, 1, 105, 0, 200, CMagnetItem::kEdgeNone},
        {5, 1, 106, 0, 115, CMagnetItem::kEdgeResize}, // but a narrow one resizes
    };
    for (const Case& c : cases) {
        CMagnetItem magnet = MakeMagnet(1, At(2000, 1, 3, 8, 0), 60);
        magnet.m_nState = c.state;
        magnet.m_bSelected = c.selected;
        // The left edge is at 100, so x 105 lies 5 pixels inside it and x 195 lies 5 pixels inside
        // a right edge at 200. With an offset of 100, x 5 becomes 105 and hits the same grip. In
        // the narrow case x 106 is 6 pixels from the left and 9 from the right; state 5 has no
        // move grip, so the resize grip answers.
        magnet.m_rect = CRect(100, 0, c.right, 35);
        EXPECT_EQ(magnet.HitTestEdge(c.x, c.offset), c.expected) << "state " << c.state << " x " << c.x;
    }
}

TEST(MagnetItemTest, ActiveStates) {
    for (int state = kStateFixed; state < 12; ++state) {
        CMagnetItem magnet = MakeMagnet(1, At(2000, 1, 3, 8, 0), 60);
        magnet.m_nState = state;
        // The four states named here are the only ones below 12 expected to be inactive. A further
        // inactive state in that range has to be added to this expression too.
        EXPECT_EQ(magnet.IsActive(), !(state == kStateFixed || state == kStateSubstituted || state == kStateLinked ||
                                       state == kStateRemark))
            << state;
    }
}

TEST(MagnetItemTest, LessByStartIsAStrictOrder) {
    // Starts, then the longer first, then the lower entry; never both ways, never itself.
    const CMagnetItem items[] = {
        MakeMagnet(5, At(2000, 1, 3, 8, 0), 120), MakeMagnet(3, At(2000, 1, 3, 8, 0), 60),
        MakeMagnet(4, At(2000, 1, 3, 8, 0), 60),  MakeMagnet(1, At(2000, 1, 3, 8, 2), 60),
        MakeMagnet(2, At(2000, 1, 4, 7, 0), 60),
    };
    const int n = static_cast<int>(std::size(items));
    for (int i = 0; i < n; ++i) {
        EXPECT_FALSE(CMagnetItem::LessByStart(items[i], items[i]));
        for (int j = 0; j < n; ++j) {
            // Each pair is asked in both directions, so a tie that answered true both ways would
            // fail. Standard sorting needs such a strict order.
            EXPECT_EQ(CMagnetItem::LessByStart(items[i], items[j]), i < j) << i << " " << j;
        }
    }
}
