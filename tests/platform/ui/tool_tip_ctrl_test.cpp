// The tooltip control: a tool's text is shown after the mouse rests on it (relayed or seen
// through TTF_SUBCLASS), asked for when it is a callback, and hidden by a click.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "notify_host.h"
#include "platform/ui/test_support.h"
#include "platform/ui/tool_tip_ctrl.h"
#include "platform/ui/window_api.h"

namespace {

// Drives the tooltip with made-up mouse messages and reads back the text on screen. Both tests set
// the initial delay to 1 ms and then run the event loop until the text appears, since a tip comes
// up from a timer and not inside the mouse call. The text counts as empty when the tip has no
// widget, is hidden or holds no label, so one comparison covers both the wording and the
// visibility.
QString Shown(CToolTipCtrl& tip) {
    QWidget* w = tip.GetWidget();
    if (!w || !w->isVisible()) return QString();
    auto* label = w->findChild<QLabel*>();
    return label ? label->text() : QString();
}

}  // namespace

TEST(ToolTipControl, RelayedMouseShowsTheToolUnderIt) {
    NotifyHost host;
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host));
    tip.SetDelayTime(TTDT_INITIAL, 1);
    // The rectangles meet at x = 100: the move to x = 10 falls in tool 1, the move to x = 150 in
    // tool 2.
    CRect left(0, 0, 100, 100), right(100, 0, 200, 100);
    ASSERT_TRUE(tip.AddTool(&host, L"Left half", &left, 1));
    ASSERT_TRUE(tip.AddTool(&host, LPSTR_TEXTCALLBACK, &right, 2));
    EXPECT_EQ(tip.GetToolCount(), 2);
    host.onNotify = [](NMHDR* hdr) -> LRESULT {
        if (static_cast<int>(hdr->code) == TTN_GETDISPINFO) {
            auto* info = reinterpret_cast<NMTTDISPINFO*>(hdr);
            // A request that names a tool other than 2 puts "?" on screen and fails the wait
            // below.
            wcscpy(info->szText, hdr->idFrom == 2 ? L"Asked for" : L"?");
        }
        return 0;
    };
    MSG move{host.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, POINT{0, 0}};
    tip.RelayEvent(&move);
    vorn_test::ProcessEventsUntil([&tip] { return Shown(tip) == QStringLiteral("Left half"); });
    EXPECT_EQ(Shown(tip), QStringLiteral("Left half"));
    move.lParam = MAKELPARAM(150, 10);
    tip.RelayEvent(&move);
    vorn_test::ProcessEventsUntil([&tip] { return Shown(tip) == QStringLiteral("Asked for"); });
    EXPECT_EQ(Shown(tip), QStringLiteral("Asked for"));
    MSG click{host.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 10), 0, POINT{0, 0}};
    tip.RelayEvent(&click);
    // No events run between the click and this check, so the tip must hide inside RelayEvent.
    EXPECT_TRUE(Shown(tip).isEmpty());
    // A deactivated tooltip shows nothing.
    tip.Activate(FALSE);
    move.lParam = MAKELPARAM(10, 10);
    tip.RelayEvent(&move);
    // Past the moment an active tip would have shown (its delay is 1 ms).
    ASSERT_TRUE(vorn_test::ProcessEventsUntilTimer(1));
    EXPECT_TRUE(Shown(tip).isEmpty());
}

TEST(ToolTipControl, SubclassedToolSeesTheMouseItself) {
    NotifyHost host;
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host));
    tip.SetDelayTime(TTDT_INITIAL, 1);
    TOOLINFO info{};
    info.cbSize = sizeof(TOOLINFO);
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = host.m_hWnd;
    info.uId = 5;
    info.rect = RECT{0, 0, 300, 300};
    info.lpszText = const_cast<LPTSTR>(L"Whole window");
    ASSERT_TRUE(tip.SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
    // The move goes to the host alone; nothing is relayed to the tip.
    vorn_test::MouseMove(&host, CPoint(20, 20));
    vorn_test::ProcessEventsUntil([&tip] { return Shown(tip) == QStringLiteral("Whole window"); });
    EXPECT_EQ(Shown(tip), QStringLiteral("Whole window"));
    // The tip is showing now, so the new text must replace the old at once, without another move.
    tip.UpdateTipText(L"Changed", &host, 5);
    EXPECT_EQ(Shown(tip), QStringLiteral("Changed"));
    tip.DelTool(&host, 5);
    EXPECT_EQ(tip.GetToolCount(), 0);
    EXPECT_TRUE(Shown(tip).isEmpty());
}
