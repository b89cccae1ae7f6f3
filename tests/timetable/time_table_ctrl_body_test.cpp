// The painting of the timetable body: its layers checked by pixels, the repaint of a hover, and
// pictures of the grid for people to look at (build/test-pictures/timetable_*.png).
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <vector>

#include "../platform/ui/frame_picture.h"
#include "model/time_values.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/test_support.h"
#include "resource_ids.h"
#include "timetable/draw_arrow.h"
#include "timetable/time_table_ctrl.h"
#include "timetable/time_table_messages.h"
#include "timetable_test_support.h"

namespace {

// The two colours of each background pattern (locale/English/grid_*.png).
const std::vector<COLORREF> kOutside = {RGB(206, 208, 212), RGB(186, 188, 194)};
const std::vector<COLORREF> kWorking = {RGB(255, 255, 250), RGB(236, 236, 226)};
const std::vector<COLORREF> kAbsence = {RGB(255, 226, 222), RGB(214, 110, 100)};

// A pattern pixel may have either of its two colours, so a sample passes on either and no test
// depends on where the pattern starts. The three palettes share no colour, so a match names one
// background.
bool IsOneOf(COLORREF colour, const std::vector<COLORREF>& colours) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

COLORREF PixelOf(CWnd& wnd, int x, int y) {
    // Runs a pending paint first; otherwise the pixel could still show the state before the last
    // Invalidate.
    wnd.UpdateWindow();
    CClientDC dc(&wnd);
    return dc.GetPixel(x, y);
}

}  // namespace

// Gives the tests one teacher with day windows from 08:00 to 16:00 in a five-day plan from Monday
// 2 September 2024. The grid starts at 07:00, which leaves an hour of outside background above the
// working time.
class BodyPaintTest : public TimetableTest {
protected:
    void SetUp() override {
        TimetableTest::SetUp();
        CEntity entity(MakeTimeOfDay(8, 0), 5);
        entity.m_nId = 1;
        entity.m_nType = kEntityTeacher;
        entity.m_strName = L"Ada Brook";
        m_data.m_arrEntities.push_back(entity);
        m_data.SetStartDate(At(2024, 9, 2, 0, 0));
        m_data.m_nDays = 5;
        m_data.m_tDayStart = MakeTimeOfDay(7, 0);
    }
    // The grid showing entity 1 in the first pane.
    void Show(GridHost& host) {
        host.control.SetDayRange(5, At(2024, 9, 2, 0, 0), MakeTimeOfDay(7, 0));
        host.control.GetTitle().LayoutColumns(0);
        FillPaneForEntity(host.control, 0, m_data, 1);
    }
    // A body x inside column c, right of the day strip and away from items.
    static int ColumnX(CTimeTableCtrl& control, int c) {
        const auto& column = control.GetTitle().GetColumns()[c];
        // Six pixels inside the right edge: a column at 100 that is 80 wide gives 174.
        return control.GetTitle().GetColumnLeft(column) + column.GetEffectiveWidth() - 6;
    }
};

TEST_F(BodyPaintTest, WorkingTimeAbsencesAndEmptyRanges) {
    struct Case {
        const char* name;
        int unavailable;
        bool wholeDayAbsence;
        bool partAbsence;
        bool emptyRange;
        int hour;  // sampled at 07:00 + hour... in column 1
        const std::vector<COLORREF>* expected;
    };
    // Column 1 is Tuesday. The part-day absence runs from 09:30 to 11:30, so the sample in hour 10
    // falls inside it and the one in hour 13 beside it, still within the working window. For an
    // unavailable entity the working range itself takes the absence pattern, so hour 13 shows it
    // too.
    const Case cases[] = {
        {"working time", 0, false, false, false, 10, &kWorking},
        {"before the working time", 0, false, false, false, 7, &kOutside},
        {"an empty range shows only the outside", 0, false, false, true, 10, &kOutside},
        {"a whole-day absence", 0, true, false, false, 10, &kAbsence},
        {"a part-day absence", 0, false, true, false, 10, &kAbsence},
        {"beside a part-day absence", 0, false, true, false, 13, &kWorking},
        {"unavailable: every range is an absence", 1, false, false, false, 10, &kAbsence},
        {"unavailable: part-day absences are not drawn apart", 1, false, true, false, 13, &kAbsence},
    };
    for (const Case& c : cases) {
        CEntity& entity = m_data.m_arrEntities.front();
        // The cases share one stored entity, so the flag and the absences of the case before are
        // overwritten first. This happens before Show, which fills the columns from the entity.
        entity.m_bUnavailable = c.unavailable;
        entity.m_arrAbsences.clear();
        if (c.wholeDayAbsence || c.partAbsence) {
            CAbsence absence;
            absence.m_bWholeDay = c.wholeDayAbsence;
            absence.m_dtStart = c.wholeDayAbsence ? At(2024, 9, 3, 0, 0) : At(2024, 9, 3, 9, 30);
            absence.m_tsLength = COleDateTimeSpan(0, c.wholeDayAbsence ? 24 : 2, 0, 0);
            entity.m_arrAbsences.push_back(absence);
        }
        GridHost host;
        Show(host);
        if (c.emptyRange) {
            auto& column = host.control.GetTitle().GetColumns()[1];
            // An end equal to the start makes the range empty. It is done after Show, which would
            // otherwise fill the range again.
            column.m_dtRangeEnd[0] = column.m_dtRangeStart[0];
        }
        CTimeTableCtrlBody& body = host.control.GetPane(0).GetBody();
        body.Invalidate();
        // The hour is a clock hour: 10 samples 10:10. At 36 pixels an hour the ten minutes put the
        // sample 6 pixels below the hour mark.
        const int y = host.control.GetPane(0).GetHeader().TimeToY(At(2024, 9, 3, c.hour, 10));
        EXPECT_TRUE(IsOneOf(PixelOf(body, ColumnX(host.control, 1), y), *c.expected)) << c.name;
    }
}

TEST_F(BodyPaintTest, DayStripsShowTheDragState) {
    GridHost host;
    Show(host);
    CTimeTableCtrl& control = host.control;
    CTimeTableCtrlBody& body = control.GetPane(0).GetBody();
    int left = 0, right = 0;
    // Gives the left and right edge of Tuesday's strip. The frame is drawn on the left edge
    // itself, so the fill is sampled 3 pixels further in.
    control.GetTitle().GetDayExtent(0, At(2024, 9, 3, 0, 0), left, right);
    const int y = control.GetPane(0).GetHeader().TimeToY(At(2024, 9, 3, 12, 0));
    EXPECT_EQ(PixelOf(body, left, y), RGB(0, 0, 0));  // the frame
    EXPECT_EQ(PixelOf(body, left + 3, y), GetSysColor(COLOR_WINDOW));

    // A drag of an activity whose members are free from 10:00 to 14:00 on Tuesday.
    auto& column = control.GetTitle().GetColumns()[1];
    // The spans are cut from the two ends of the working range: 08:00 plus 2 hours is 10:00, and
    // 16:00 less 2 hours is 14:00.
    column.m_tsFreeStart[0] = COleDateTimeSpan(0, 2, 0, 0);
    column.m_tsFreeEnd[0] = COleDateTimeSpan(0, 2, 0, 0);
    // The drag state is set by hand instead of by mouse messages. Plain field writes repaint
    // nothing, hence the Invalidate before the next sample.
    body.m_bDragging = 1;
    body.m_nDragMode = CTimeTableCtrlBody::kDragMove;
    body.Invalidate();
    const COLORREF free = PixelOf(body, left + 3, y);
    // Noon lies in the free span and must look green. The checks give bounds for the channels, not
    // one exact shade.
    EXPECT_EQ(GetRValue(free), 0);
    EXPECT_GT(GetGValue(free), 128);
    // 09:00 is working time but before the free span, so it must look yellow to orange: full red,
    // much green, little blue.
    const COLORREF blocked = PixelOf(body, left + 3, control.GetPane(0).GetHeader().TimeToY(At(2024, 9, 3, 9, 0)));
    EXPECT_EQ(GetRValue(blocked), 255);
    EXPECT_GT(GetGValue(blocked), 128);
    EXPECT_LT(GetBValue(blocked), 65);
}

TEST_F(BodyPaintTest, TheCurrentTimeShowsOnlyWithTheClockInThePlansDaytime) {
    struct Case {
        const char* name;
        int clock;
        COleDateTime now;
        bool marker;
    };
    const Case cases[] = {
        {"clock on, Tuesday 10:30", 1, At(2024, 9, 3, 10, 30), true},
        {"clock off", 0, At(2024, 9, 3, 10, 30), false},
        {"clock on, after 18:00", 1, At(2024, 9, 3, 18, 10), false},
        {"clock on, a week later", 1, At(2024, 9, 10, 10, 30), false},
    };
    for (const Case& c : cases) {
        GridHost host;
        Show(host);
        CTimeTableCtrl& control = host.control;
        control.SetClockFlag(c.clock);
        // A fixed time replaces the running clock, so the result doesn't depend on when the test
        // runs. The lambda holds the case by reference, which is fine because the host ends with
        // this pass of the loop.
        control.SetClock([&c] { return c.now; });
        CTimeTableCtrlBody& body = control.GetPane(0).GetBody();
        body.Invalidate();
        // The sample stays on Tuesday and takes just the time of day from the case. For the clock
        // a week later it therefore looks where a marker would appear if the date were ignored.
        const int y = control.GetPane(0).GetHeader().TimeToY(At(2024, 9, 3, c.now.GetHour(), c.now.GetMinute())) + 3;
        const COLORREF pixel = PixelOf(body, ColumnX(control, 1) - 10, y);
        // The bounds tell the marker from the backgrounds: the working pattern has too much blue
        // (250 and 226), the outside pattern too little red (206 and 186).
        const bool marked = GetRValue(pixel) == 255 && GetBValue(pixel) < 200 && GetGValue(pixel) > 100;
        EXPECT_EQ(marked, c.marker) << c.name;
    }
}

TEST_F(BodyPaintTest, HoverRepaintsOnlyTheItemsItLeavesAndEnters) {
    GridHost host;
    Show(host);
    CTimeTableCtrlView& pane = host.control.GetPane(0);
    pane.m_arrItems = {MakeItem(L"Maths", At(2024, 9, 2, 9, 0), 60), MakeItem(L"Art", At(2024, 9, 4, 11, 0), 60)};
    pane.SortItems();
    CTimeTableCtrlBody& body = pane.GetBody();
    // Paints what is pending, so that the first update rectangle below comes from the hover alone.
    body.UpdateWindow();
    const CRect first = pane.m_arrItems[0].m_rect, second = pane.m_arrItems[1].m_rect;

    struct Step {
        CPoint point;
        CRect update;  // the area to repaint; empty for none
    };
    // Entering or leaving an item repaints its rectangle and 2 pixels to its right; moving within
    // an item, or from one empty spot to another, repaints nothing. GetUpdateRect gives the
    // bounding box of the area, so the step from Monday 09:00 to Wednesday 11:00 yields one
    // rectangle from the top left of the first item to the bottom right of the second.
    const Step steps[] = {
        {first.CenterPoint(), CRect(first.left, first.top, first.right + 2, first.bottom)},
        {first.CenterPoint() + CPoint(3, 3), CRect()},
        {second.CenterPoint(), CRect(first.left, first.top, second.right + 2, second.bottom)},
        {CPoint(2, 2), CRect(second.left, second.top, second.right + 2, second.bottom)},
        {CPoint(3, 3), CRect()},
    };
    for (const Step& s : steps) {
        vorn_test::MouseMove(&body, s.point);
        CRect update;
        body.GetUpdateRect(&update);
        EXPECT_EQ(update, s.update) << s.point.x << "," << s.point.y;
        // Empties the update area; without it the next step would also see this one's rectangle.
        body.UpdateWindow();
    }
    // The item under the pointer shows its title box inverted.
    vorn_test::MouseMove(&body, first.CenterPoint());
    body.UpdateWindow();
    EXPECT_EQ(body.GetCurrentPoint(), first.CenterPoint());
}

// A lesson on a holiday is drawn faded, so that its grey title reads on a dark activity colour;
// the same lesson on a working day keeps its colour.
TEST_F(BodyPaintTest, ALessonOnAHolidayIsFadedSoItsTitleReads) {
    GridHost host;
    Show(host);
    CTimeTableCtrlView& pane = host.control.GetPane(0);
    const COLORREF dark = RGB(40, 40, 40);
    pane.m_arrItems = {MakeItem(L"Sports", At(2024, 9, 2, 9, 0), 60), MakeItem(L"Sports", At(2024, 9, 4, 9, 0), 60)};
    // Both lessons get the same dark colour, so the holiday flag is what makes the difference
    // between the two samples.
    for (CTimeTableItem& item : pane.m_arrItems) item.m_crBackground = dark;
    pane.m_arrItems[1].m_bHoliday = 1;
    pane.SortItems();
    CTimeTableCtrlBody& body = pane.GetBody();
    body.Invalidate();
    // Inside the fill, below the title.
    auto fill = [&](const CTimeTableItem& item) {
        return PixelOf(body, item.m_rect.left + 12, item.m_rect.bottom - 7);
    };
    EXPECT_EQ(fill(pane.m_arrItems[0]), dark);
    const COLORREF faded = fill(pane.m_arrItems[1]);
    // 0xB0 is 176, so a channel that starts at 40 must have moved at least 136 toward white.
    for (int channel : {GetRValue(faded), GetGValue(faded), GetBValue(faded)}) EXPECT_GE(channel, 0xB0);
}

TEST_F(BodyPaintTest, BlinkTimerFlipsThePhaseOnlyWhileDragging) {
    GridHost host;
    Show(host);
    CTimeTableCtrlView& pane = host.control.GetPane(0);
    pane.m_arrItems = {MakeItem(L"Maths", At(2024, 9, 2, 9, 0), 60), MakeItem(L"Art", At(2024, 9, 4, 11, 0), 60)};
    pane.SortItems();
    pane.m_arrItems[1].m_nSwapMark = 17;
    CTimeTableCtrlBody& body = pane.GetBody();
    // Leaves no area to repaint, so the rectangle read after the tick is the one the blink asked
    // for.
    body.UpdateWindow();
    body.m_bDragging = 1;
    // The tick is sent directly, so the test needn't wait for a timer. The phase goes from 0 to 1
    // and at the next tick back to 0.
    body.SendMessage(WM_TIMER, CTimeTableCtrlBody::kBlinkTimer, 0);
    EXPECT_EQ(body.m_nBlinkPhase, 1);
    CRect update;
    body.GetUpdateRect(&update);
    EXPECT_EQ(update, pane.m_arrItems[1].m_rect);  // only the marked item flashes
    body.SendMessage(WM_TIMER, CTimeTableCtrlBody::kBlinkTimer, 0);
    EXPECT_EQ(body.m_nBlinkPhase, 0);
    body.m_bDragging = 0;
    // With the drag over, a late tick must leave the phase at 0.
    body.SendMessage(WM_TIMER, CTimeTableCtrlBody::kBlinkTimer, 0);
    EXPECT_EQ(body.m_nBlinkPhase, 0);
    // KillTimer fails when no timer with that id is running, which is how the check sees that none
    // is left.
    EXPECT_FALSE(body.KillTimer(body.m_nTimerId));  // the timer died at its tick
}

TEST(DrawArrowTest, LineAndHeadOfFifteenPixels) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(140, 60, 1, 32, nullptr);
    // A new memory DC has a bitmap of a single pixel, so a real one must be selected before
    // drawing.
    CBitmap* old = dc.SelectObject(&bitmap);
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0);
    dc.FillSolidRect(0, 0, 140, 60, white);
    // A line of no length has no direction to turn the head to.
    DrawArrow(&dc, 30, 30, 30, 30, red);
    EXPECT_EQ(dc.GetPixel(30, 30), white);  // equal points draw nothing

    DrawArrow(&dc, 10, 30, 110, 30, red);
    struct Case {
        int x, y;
        bool drawn;
    };
    // The base lies 21.9 pixels back from the tip (x = 88 cut toward zero), 15 pixels wide.
    const Case cases[] = {{50, 29, true},  {50, 25, false}, {90, 24, true},  {89, 17, false},
                          {83, 22, false}, {105, 30, true}, {100, 27, true}, {115, 30, false}};
    // The head narrows from 7.5 pixels on either side of the line at its base to nothing at the
    // tip. At x = 90 it reaches 7.5 * 20 / 21.9 = 6.8 pixels up, so y = 24 is red; at x = 100 it
    // reaches 3.4, so y = 27 is red. The samples at x = 83 and x = 115 lie behind the base and
    // beyond the tip.
    for (const Case& c : cases) EXPECT_EQ(dc.GetPixel(c.x, c.y) == red, c.drawn) << c.x << "," << c.y;
    vorn_test::SavePicture(&dc, "timetable_arrow.png");
    // The bitmap is destroyed before the DC, being declared after it, and must not be selected at
    // that moment.
    dc.SelectObject(old);
}
