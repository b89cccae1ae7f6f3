/*
 * Drags the bar of a splitter with simulated mouse input and checks the split position, the widths
 * of both panes and the command sent to the parent. The fixture makes the panes as children of the
 * host with empty rectangles; SetPanes moves them under the splitter, which then sizes them. The
 * drags in the test run one after another on the same splitter, each from where the last one left
 * the bar.
 */
#include "platform/ui/splitter_wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"

namespace {

class CSplitterHost : public CWnd {
public:
    std::vector<WPARAM> commands;
    // Keeps the commands in order of arrival and reports them as handled.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(wParam);
        return TRUE;
    }
};

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(splitter.Create(&host, TRUE, CRect(0, 0, 400, 300), 77));
        ASSERT_TRUE(left.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &host, 1));
        ASSERT_TRUE(right.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &host, 2));
        splitter.SetMinPaneSize(50);
        splitter.SetPanes(&left, &right);
        splitter.SetSplitPos(150);
        vorn_test::ProcessEvents();
    }
    void TearDown() override { host.DestroyWindow(); }
    int Width(CWnd& w) {
        CRect rc;
        w.GetWindowRect(&rc);
        return rc.Width();
    }
    CSplitterHost host;
    CSplitterWnd splitter;
    CWnd left, right;
};

TEST_F(SplitterTest, DraggingTheBarMovesTheSplitWithinTheLeastPaneSizes) {
    EXPECT_EQ(left.GetParent(), &splitter);
    EXPECT_EQ(Width(left), 150);
    // The bar is 4 wide, so 400 is shared out as 150, 4 and 246.
    EXPECT_EQ(Width(right), 400 - 150 - 4);
    struct Case { int dropX; int expected; };
    // The right pane's least width of 50 limits the split to 400 - 4 - 50 = 346.
    const Case cases[] = {
        {250, 249},  // grabbed one pixel into the bar
        {10, 50},    // the left pane keeps its least width
        {395, 346},  // and so does the right one
    };
    for (const Case& c : cases) {
        // Read anew for each case, because the drag before has moved the bar.
        const CRect bar = splitter.GetBarRect();
        const CPoint grab(bar.left + 1, 100);
        vorn_test::MousePress(&splitter, grab);
        vorn_test::MouseMove(&splitter, CPoint(c.dropX, 100), Qt::LeftButton);
        EXPECT_EQ(splitter.GetSplitPos(), c.expected) << c.dropX;  // the panes follow while dragging
        vorn_test::MouseRelease(&splitter, CPoint(c.dropX, 100));
        EXPECT_EQ(splitter.GetSplitPos(), c.expected) << c.dropX;
        EXPECT_EQ(Width(left), c.expected) << c.dropX;
        EXPECT_EQ(Width(right), 400 - c.expected - 4) << c.dropX;
    }
    // One command for each finished drag; the moves in between send none.
    ASSERT_EQ(host.commands.size(), 3u);
    // The low word is the splitter's id from Create, the high word the notification.
    EXPECT_EQ(host.commands[0], static_cast<WPARAM>(MAKEWPARAM(77, SPN_MOVED)));
    // A press off the bar starts no drag.
    vorn_test::MousePress(&splitter, CPoint(5, 5));
    vorn_test::MouseRelease(&splitter, CPoint(200, 5));
    EXPECT_EQ(host.commands.size(), 3u);
}

}  // namespace
