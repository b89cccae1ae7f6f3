/*
 * Drives CWnd windows with Qt mouse, key, focus and native window-system events and checks the
 * Win32-style messages and window state that result. The fixture makes a visible popup whose
 * window procedure logs what reaches it; a test then sends input through the vorn_test helpers or
 * straight to Qt and filters the log by message number. Logs are cleared just before the step
 * under test, because creation, focus and activation leave messages of their own. Messages outside
 * the input set are logged only after recordAll is set, and posted messages, timers and state
 * changes need the event loop to run before the log is read.
 */
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QThread>
#include <QWidget>

#include <array>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ui/client_dc.h"
#include "platform/ui/edit.h"
#include "platform/ui/icon.h"
#include "platform/ui/message_map.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_class.h"

namespace {

// One logged message with its raw parameters. A parameter that carries a pointer is kept as a
// number only, so what it pointed to may be gone when a test reads the log.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Records every message its window procedure sees (input messages only unless told otherwise).
class CRecorder : public CWnd {
public:
    // In order of arrival. It grows until a test clears it, so counts and indexes such as log[0]
    // are relative to the last clear.
    std::vector<Received> log;
    // Makes the window behave like a drag source: it takes the capture on a left press and gives
    // it up on the matching release.
    bool captureOnPress = false;
    // Needed for messages outside the input set, such as WM_TIMER, WM_SIZE, WM_ACTIVATE or WM_USER
    // values; without it a test for these would find an empty log.
    bool recordAll = false;
    HWND ownerOfLastCapture = nullptr;
    LRESULT mouseActivateAnswer = 0;  // 0: the default answer

    // Logs first and acts afterwards, so a message caused by SetCapture or ReleaseCapture, such as
    // WM_CAPTURECHANGED, stands after the button message that led to it. Apart from a preset
    // WM_MOUSEACTIVATE answer, everything goes on to CWnd, so recording does not replace the
    // default handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // WM_CAPTURECHANGED, WM_MOUSELEAVE and the two focus messages are named one by one because
        // their numbers lie outside the mouse and key ranges.
        const bool input = (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
                           (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_CAPTURECHANGED ||
                           message == WM_MOUSELEAVE || message == WM_SETFOCUS || message == WM_KILLFOCUS;
        if (input || recordAll) log.push_back({message, wParam, lParam});
        if (message == WM_MOUSEACTIVATE && mouseActivateAnswer) return mouseActivateAnswer;
        if (message == WM_LBUTTONDOWN && captureOnPress) SetCapture();
        // The capture may have been lost between press and release, so it is given up only if this
        // window still holds it.
        if (message == WM_LBUTTONUP && captureOnPress && GetCapture() == this) ReleaseCapture();
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // Returns the logged message numbers from first to last, both ends included, in order of
    // arrival. The defaults take in the whole 16-bit range; passing the same number twice picks
    // out a single message.
    std::vector<UINT> Messages(UINT first = 0, UINT last = 0xFFFF) const {
        std::vector<UINT> out;
        for (const auto& r : log)
            if (r.message >= first && r.message <= last) out.push_back(r.message);
        return out;
    }
};

class WindowTest : public ::testing::Test {
protected:
    // Makes a visible, ownerless popup of a class with the given style; the caller owns it. The
    // default rectangle is 200 wide and 150 high. A failed creation is reported with EXPECT, since
    // the ASSERT macros can't be used in a function that returns a value.
    std::unique_ptr<CRecorder> MakeWindow(UINT classStyle, const CRect& rc = CRect(100, 100, 300, 250)) {
        auto w = std::make_unique<CRecorder>();
        LPCTSTR cls = AfxRegisterWndClass(classStyle, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_WINDOW));
        EXPECT_TRUE(w->CreateEx(0, cls, L"test", WS_POPUP | WS_VISIBLE, rc, nullptr, 0));
        // Lets the messages of creating and showing the window arrive now, so that the clear below
        // removes them and the test starts with an empty log.
        vorn_test::ProcessEvents();
        w->log.clear();
        return w;
    }
};

TEST_F(WindowTest, ClickGivesButtonDownAndUpWithClientCoordinatesAndKeyFlags) {
    auto w = MakeWindow(0);
    vorn_test::Click(w.get(), CPoint(12, 34), Qt::LeftButton, Qt::ShiftModifier);
    // This range holds the down, up and double-click messages of the left, right and middle
    // buttons but leaves out WM_MOUSEMOVE, which lies just below it, so a move sent along with the
    // click does no harm.
    const auto buttons = w->Messages(WM_LBUTTONDOWN, WM_MBUTTONDBLCLK);
    ASSERT_EQ(buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    for (const auto& r : w->log) {
        if (r.message != WM_LBUTTONDOWN && r.message != WM_LBUTTONUP) continue;
        EXPECT_EQ(GET_X_LPARAM(r.lParam), 12);
        EXPECT_EQ(GET_Y_LPARAM(r.lParam), 34);
        EXPECT_TRUE(r.wParam & MK_SHIFT);
        // The key flags describe the buttons after the event: the left button counts as held in
        // the down message and no longer in the up message.
        EXPECT_EQ((r.wParam & MK_LBUTTON) != 0, r.message == WM_LBUTTONDOWN);
    }
}

// A class style and the exact button messages that one double click must give under it.
struct DoubleClickCase {
    UINT classStyle;
    std::vector<UINT> expected;
};

TEST_F(WindowTest, DoubleClickNeedsTheDblClksClassStyle) {
    const DoubleClickCase cases[] = {
        {CS_DBLCLKS, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const auto& c : cases) {
        // The style belongs to the window class, so each case needs a window of its own.
        auto w = MakeWindow(c.classStyle);
        vorn_test::DoubleClick(w.get(), CPoint(20, 20));
        EXPECT_EQ(w->Messages(WM_LBUTTONDOWN, WM_MBUTTONDBLCLK), c.expected) << "class style " << c.classStyle;
        // A third press right after a double click is a plain press again.
        w->log.clear();
        vorn_test::MousePress(w.get(), CPoint(20, 20), Qt::LeftButton, Qt::NoModifier, 50);
        // Holds for both styles: with CS_DBLCLKS the third press must not count as a second double
        // click, so WM_LBUTTONDOWN is expected rather than WM_LBUTTONDBLCLK.
        EXPECT_EQ(w->Messages(WM_LBUTTONDOWN, WM_MBUTTONDBLCLK), std::vector<UINT>{WM_LBUTTONDOWN});
        // Ends the press so that the next case does not start with the button down.
        vorn_test::MouseRelease(w.get(), CPoint(20, 20));
    }
}

TEST_F(WindowTest, DragUnderCaptureFollowsTheMouseOutsideWithNegativeCoordinates) {
    auto w = MakeWindow(0);
    // From here the window procedure itself takes the capture on the press and releases it on the
    // button-up, as the two GetCapture checks show.
    w->captureOnPress = true;
    vorn_test::MousePress(w.get(), CPoint(10, 10));
    EXPECT_EQ(CWnd::GetCapture(), w.get());
    // Left of and above the client area. The coordinates travel as 16-bit halves of lParam, so -30
    // is stored as 0xFFE2 and must be read back with its sign; read unsigned it would be 65506.
    vorn_test::MouseMove(w.get(), CPoint(-30, -7), Qt::LeftButton);
    vorn_test::MouseRelease(w.get(), CPoint(-40, 300));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    std::vector<Received> moves, ups;
    for (const auto& r : w->log) {
        if (r.message == WM_MOUSEMOVE) moves.push_back(r);
        if (r.message == WM_LBUTTONUP) ups.push_back(r);
    }
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), -30);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), -7);
    EXPECT_TRUE(moves[0].wParam & MK_LBUTTON);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(ups[0].lParam), -40);
    EXPECT_EQ(GET_Y_LPARAM(ups[0].lParam), 300);
    // One press and one release must give a single notice that the capture ended.
    EXPECT_EQ(w->Messages(WM_CAPTURECHANGED, WM_CAPTURECHANGED).size(), 1u);

    // Without capture a move outside the window does not reach it.
    w->log.clear();
    w->captureOnPress = false;
    vorn_test::MouseMove(w.get(), CPoint(-30, -7));
    EXPECT_TRUE(w->Messages(WM_MOUSEMOVE, WM_MOUSEMOVE).empty());
}

TEST_F(WindowTest, WheelTurnSendsDeltaAndScreenPoint) {
    auto w = MakeWindow(0);
    w->SetFocus();
    vorn_test::Wheel(w.get(), CPoint(5, 6), -120, Qt::ControlModifier);
    ASSERT_EQ(w->Messages(WM_MOUSEWHEEL, WM_MOUSEWHEEL).size(), 1u);
    // The wheel message packs the signed turn into the high word of wParam and the key flags into
    // the low word. Its point is in screen coordinates, unlike that of the button messages, so the
    // expected point goes through ClientToScreen first.
    for (const auto& r : w->log) {
        if (r.message != WM_MOUSEWHEEL) continue;
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(r.wParam), -120);
        EXPECT_TRUE(LOWORD(r.wParam) & MK_CONTROL);
        CPoint screen(5, 6);
        w->ClientToScreen(&screen);
        EXPECT_EQ(GET_X_LPARAM(r.lParam), screen.x);
        EXPECT_EQ(GET_Y_LPARAM(r.lParam), screen.y);
    }
}

TEST_F(WindowTest, KeyPressGivesKeyDownCharAndKeyUp) {
    auto w = MakeWindow(0);
    w->SetFocus();
    // SetFocus has logged WM_SETFOCUS; without this clear, log[0] below would be that message and
    // not the key-down.
    w->log.clear();
    vorn_test::KeyPress(w.get(), Qt::Key_A, QStringLiteral("a"));
    ASSERT_EQ(w->Messages(WM_KEYFIRST, WM_KEYLAST), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    const auto& down = w->log[0];
    // The key messages carry the virtual key, which is the capital letter whatever was typed,
    // while WM_CHAR carries the character itself: here 'A' (0x41) in the first and 'a' (0x61) in
    // the second.
    EXPECT_EQ(down.wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(down.lParam & 0xFFFF, 1);          // repeat count
    EXPECT_EQ((down.lParam >> 31) & 1, 0);       // transition: pressed
    EXPECT_EQ(w->log[1].wParam, static_cast<WPARAM>('a'));
    const auto& up = w->log[2];
    EXPECT_EQ(up.wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ((up.lParam >> 30) & 3, 3);         // was down, now released
    // The high bit tells that a key is down, so it must be clear again once the key-up has been
    // handled.
    EXPECT_EQ(GetKeyState('A') & 0x8000, 0);

    // Escape is VK_ESCAPE with character 27.
    w->log.clear();
    vorn_test::KeyPress(w.get(), Qt::Key_Escape, QString(QChar(27)));
    ASSERT_EQ(w->Messages(WM_KEYFIRST, WM_KEYLAST), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(w->log[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
    EXPECT_EQ(w->log[1].wParam, 27u);
}

// A dialog that Qt makes over one of our windows (a message box, a file dialog) keeps its own
// keys and clicks: none of them reaches the window that owns it.
TEST_F(WindowTest, AWindowThatQtMadeKeepsItsOwnKeysAndClicks) {
    auto w = MakeWindow(0);
    w->SetFocus();
    // The box is declared after the window and so destroyed before it, which keeps its Qt parent
    // alive for its whole life. The line edit and the button belong to the box and need no delete.
    QDialog box(w->GetWidget());
    auto* edit = new QLineEdit(&box);
    auto* button = new QPushButton(QStringLiteral("OK"), &box);
    edit->setGeometry(10, 10, 100, 24);
    button->setGeometry(10, 40, 80, 24);
    bool clicked = false;
    QObject::connect(button, &QPushButton::clicked, [&clicked] { clicked = true; });
    box.setGeometry(QRect(w->GetWidget()->mapToGlobal(QPoint(20, 20)), QSize(150, 80)));
    box.show();
    edit->setFocus();
    vorn_test::ProcessEvents();
    // Showing the box moves the focus, which the owner logs; only what follows is of interest.
    w->log.clear();

    // The events go straight to the inner Qt widgets, as Qt itself would deliver them, so a
    // handler that wrongly passes them on to the owning window would show up in the owner's log.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QCoreApplication::sendEvent(edit, &key);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("b"));
    const QPoint centre = button->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The held buttons follow the event: left while pressing, none once released. The button
        // emits clicked only when both happen inside it, hence its centre for both.
        QMouseEvent mouse(type, centre, centre, button->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(button, &mouse);
    }
    EXPECT_TRUE(clicked);
    // The two checks belong together: the widgets got their input, seen in the text and the click,
    // and the owner got none of it.
    EXPECT_TRUE(w->Messages(WM_KEYFIRST, WM_KEYLAST).empty());
    EXPECT_TRUE(w->Messages(WM_MOUSEFIRST, WM_MOUSELAST).empty());
}

TEST_F(WindowTest, KeysOfOtherScriptsGiveKeyDownAndCharacter) {
    // A key as Qt reports it and the messages it must give. Where Qt has no named constant for a
    // key, the code is the character's Unicode value, as with the Hebrew letter 0x05E9.
    struct Case {
        const char* name;
        int qtKey;
        char16_t typed;
        Qt::KeyboardModifiers modifiers;
        std::vector<UINT> messages;
    };
    // Alt turns all three messages into their system forms; the character in wParam stays the
    // same.
    const Case cases[] = {
        {"Hebrew letter", 0x05E9, u'\u05E9', Qt::NoModifier, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}},
        {"accented letter", Qt::Key_Eacute, u'\u00E9', Qt::NoModifier, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}},
        {"Alt with a Hebrew letter", 0x05E9, u'\u05E9', Qt::AltModifier, {WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP}},
    };
    auto w = MakeWindow(0);
    w->SetFocus();
    for (const Case& c : cases) {
        w->log.clear();
        vorn_test::KeyPress(w.get(), c.qtKey, QString(QChar(c.typed)), c.modifiers);
        // Stops the test on a mismatch, because the lines below index the log and would read past
        // its end if messages were absent.
        ASSERT_EQ(w->Messages(WM_KEYFIRST, WM_KEYLAST), c.messages) << c.name;
        EXPECT_NE(w->log[0].wParam, 0u) << c.name;  // a virtual key, though no table names it
        EXPECT_EQ(w->log[1].wParam, static_cast<WPARAM>(c.typed)) << c.name;
    }
}

TEST_F(WindowTest, FocusMessagesNameTheOtherWindow) {
    auto a = MakeWindow(0);
    auto b = MakeWindow(0, CRect(400, 100, 500, 200));
    a->SetFocus();
    a->log.clear();
    b->log.clear();
    // SetFocus returns the window that had the focus before, so it must name the first window
    // here.
    EXPECT_EQ(b->SetFocus(), a.get());
    ASSERT_EQ(a->Messages(WM_KILLFOCUS, WM_KILLFOCUS).size(), 1u);
    // The loser is told who gains the focus and the gainer who lost it. Reading back() relies on
    // the focus message being the last one logged in each window.
    EXPECT_EQ(reinterpret_cast<HWND>(a->log.back().wParam), b->m_hWnd);
    ASSERT_EQ(b->Messages(WM_SETFOCUS, WM_SETFOCUS).size(), 1u);
    EXPECT_EQ(reinterpret_cast<HWND>(b->log.back().wParam), a->m_hWnd);
    EXPECT_EQ(CWnd::GetFocus(), b.get());
}

// A parent that takes Escape in PreTranslateMessage; its child never sees it.
class CKeyEater : public CWnd {
public:
    int eaten = 0;
    // TRUE means the message is dealt with and goes no further; FALSE lets it go on to its target.
    // Only the key-down is taken, so the key-up of the same Escape passes.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_ESCAPE)) {
            ++eaten;
            return TRUE;
        }
        return FALSE;
    }
};

TEST_F(WindowTest, PreTranslateMessageWalksFromTheTargetUpThroughItsParents) {
    CKeyEater parent;
    // The parent is declared before the child, so at the end of the test the child is destroyed
    // first.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(50, 50, 250, 250), nullptr, 0));
    CRecorder child;
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 100), &parent, 7));
    child.SetFocus();
    child.log.clear();
    vorn_test::KeyPress(&child, Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(parent.eaten, 1);
    // The key-down was eaten, so no character follows; the key-up still arrives.
    EXPECT_EQ(child.Messages(WM_KEYFIRST, WM_KEYLAST), std::vector<UINT>{WM_KEYUP});
    vorn_test::KeyPress(&child, Qt::Key_B, QStringLiteral("b"));
    // Any other key passes the parent untouched, so the count stays at one.
    EXPECT_EQ(parent.eaten, 1);
}

// The walk goes on from an owned window to its owner, but not to an owner that a modal
// window has disabled: its accelerators must not act meanwhile.
TEST_F(WindowTest, PreTranslateMessageSkipsADisabledOwner) {
    CKeyEater owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(50, 50, 250, 250), nullptr, 0));
    CRecorder owned;
    // With WS_POPUP the window passed as parent becomes the owner. The new window is not a child,
    // yet the walk still reaches its owner while that one is enabled.
    ASSERT_TRUE(owned.CreateEx(0, nullptr, L"owned", WS_POPUP | WS_VISIBLE, CRect(80, 80, 200, 200), &owner, 0));
    owned.SetFocus();
    vorn_test::KeyPress(&owned, Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(owner.eaten, 1);
    // Does what a modal window does to its owner. The next Escape must leave the count at 1 and
    // reach the owned window whole, with its character.
    owner.EnableWindow(FALSE);
    owned.log.clear();
    vorn_test::KeyPress(&owned, Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(owner.eaten, 1);
    EXPECT_EQ(owned.Messages(WM_KEYFIRST, WM_KEYLAST), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    // Owned window first, then its owner, so that neither refers to a destroyed window.
    owned.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(WindowTest, PostMessageFromAnotherThreadArrivesOnTheUiThreadInOrder) {
    auto w = MakeWindow(0);
    w->recordAll = true;
    // The thread gets a copy of the handle and never touches the CWnd object, which belongs to the
    // UI thread.
    const HWND h = w->m_hWnd;
    std::thread worker([h] {
        for (int i = 0; i < 200; ++i) PostMessage(h, WM_USER + 17, static_cast<WPARAM>(i), 0);
    });
    // All 200 messages are posted before the UI thread handles its events, so the test does not
    // depend on timing. Each carries its number in wParam, and the order is checked by comparing
    // it with its position.
    worker.join();
    vorn_test::ProcessEvents();
    std::vector<WPARAM> order;
    for (const auto& r : w->log)
        if (r.message == WM_USER + 17) order.push_back(r.wParam);
    ASSERT_EQ(order.size(), 200u);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
}

TEST_F(WindowTest, PostedMessageToADestroyedWindowIsDropped) {
    auto w = MakeWindow(0);
    w->PostMessage(WM_USER + 1);
    // The message is still waiting at this point, so its target is gone by the time the event loop
    // gets to it.
    w->DestroyWindow();
    vorn_test::ProcessEvents();  // must not crash
    EXPECT_FALSE(::IsWindow(w->m_hWnd));
}

// Whether a window still exists is asked several times for every message; an answer given
// before a window was destroyed never outlives it, on the UI thread or on another.
TEST_F(WindowTest, AWindowIsLiveUntilItIsDestroyedWhateverWasAskedBefore) {
    std::vector<std::unique_ptr<CRecorder>> windows;
    std::vector<HWND> handles;
    for (int i = 0; i < 6; ++i) {
        windows.push_back(MakeWindow(0, CRect(10 * i, 10, 10 * i + 50, 60)));
        handles.push_back(windows.back()->m_hWnd);
    }
    // Compares IsWindow for each handle with the expected list, first on the calling thread and
    // then on a new one. The worker only fills a list that is read after join, so the two threads
    // never use it at the same time.
    auto liveOnEachThread = [&](const std::vector<bool>& expected, const char* when) {
        for (std::size_t i = 0; i < handles.size(); ++i) EXPECT_EQ(::IsWindow(handles[i]) != FALSE, expected[i]) << when << ", window " << i;
        std::vector<bool> elsewhere(handles.size());
        std::thread worker([&] {
            for (std::size_t i = 0; i < handles.size(); ++i) elsewhere[i] = ::IsWindow(handles[i]) != FALSE;
        });
        worker.join();
        EXPECT_EQ(elsewhere, expected) << when << ", on another thread";
    };
    std::vector<bool> expected(handles.size(), true);
    liveOnEachThread(expected, "all made");
    // Takes one from the middle, then the first, then the last. All six handles are asked again
    // after each destroy: after the first round only window 4 may be dead, so a stale answer for
    // it, or a wrong one for a neighbour, fails.
    for (std::size_t gone : {std::size_t{4}, std::size_t{0}, std::size_t{5}}) {
        windows[gone]->DestroyWindow();
        expected[gone] = false;
        liveOnEachThread(expected, "after a destroy");
    }
    // A new window is live at once, even where an old one was.
    auto another = MakeWindow(0);
    EXPECT_TRUE(::IsWindow(another->m_hWnd));
}

TEST_F(WindowTest, TimerFiresUntilKilled) {
    auto w = MakeWindow(0);
    w->recordAll = true;
    w->SetTimer(5, 10);
    w->SetTimer(5, 10);  // setting the same id again restarts that one timer
    // Wait for the first tick (bounded, so a slow machine cannot hang the test).
    vorn_test::ProcessEventsUntil([&w] { return !w->Messages(WM_TIMER, WM_TIMER).empty(); });
    const auto ticks = w->Messages(WM_TIMER, WM_TIMER);
    // The wait above may also end because its time ran out, so a tick must be shown to have come
    // before the timer is killed.
    ASSERT_FALSE(ticks.empty());
    for (const auto& r : w->log)
        if (r.message == WM_TIMER) {
            EXPECT_EQ(r.wParam, 5u);
        }
    EXPECT_TRUE(w->KillTimer(5));
    w->log.clear();
    // A timer started now comes due after the killed one would have fired again.
    ASSERT_TRUE(vorn_test::ProcessEventsUntilTimer(10));
    EXPECT_TRUE(w->Messages(WM_TIMER, WM_TIMER).empty());
    // The timer no longer exists, so killing it a second time reports failure.
    EXPECT_FALSE(w->KillTimer(5));
}

TEST_F(WindowTest, MouseLeaveAfterTrackMouseEvent) {
    auto a = MakeWindow(0);
    auto b = MakeWindow(0, CRect(400, 100, 500, 200));
    // Puts the pointer inside the window before tracking is asked for, so that the later move to
    // the other window is a real leave.
    vorn_test::MouseMove(a.get(), CPoint(10, 10));
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, a->m_hWnd, 0};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    vorn_test::MouseMove(a.get(), CPoint(20, 10));
    vorn_test::ProcessEvents();
    EXPECT_TRUE(a->Messages(WM_MOUSELEAVE, WM_MOUSELEAVE).empty());
    vorn_test::MouseMove(b.get(), CPoint(10, 10));
    vorn_test::ProcessEvents();
    EXPECT_EQ(a->Messages(WM_MOUSELEAVE, WM_MOUSELEAVE).size(), 1u);
    // Tracking ends with the message.
    vorn_test::MouseMove(a.get(), CPoint(10, 10));
    vorn_test::MouseMove(b.get(), CPoint(10, 10));
    vorn_test::ProcessEvents();
    // The log has not been cleared, so the count covers both trips: the second leave was not asked
    // for and must add nothing to the first.
    EXPECT_EQ(a->Messages(WM_MOUSELEAVE, WM_MOUSELEAVE).size(), 1u);
}

TEST_F(WindowTest, MouseOverAWindowShowsItsClassCursor) {
    auto w = std::make_unique<CRecorder>();
    LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_SIZEWE), nullptr);
    ASSERT_TRUE(w->CreateEx(0, cls, L"", WS_POPUP | WS_VISIBLE, CRect(600, 100, 700, 200), nullptr, 0));
    vorn_test::MouseMove(w.get(), CPoint(5, 5));
    // The cursor is checked twice: as the current Win32 cursor and as the shape set on the Qt
    // widget, which is what the user sees.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    EXPECT_EQ(w->GetWidget()->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(WindowTest, WindowFromPointFindsTheChildAndPopupsAboveOthers) {
    auto back = MakeWindow(0, CRect(100, 100, 300, 300));
    CRecorder child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 50), back.get(), 3));
    // The child takes client 10 to 50 of a window at (100, 100), which is 110 to 150 on the
    // screen. So (120, 120) hits the child, (200, 200) only the window behind it, and (5, 5) none.
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(120, 120)), &child);
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(200, 200)), back.get());
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(5, 5)), nullptr);
    // Made last, it lies above the older window and covers (120, 120), so it must win over the
    // child found there before.
    auto front = MakeWindow(0, CRect(110, 110, 140, 140));
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(120, 120)), front.get());
    EXPECT_EQ(back->GetDlgItem(3), &child);
    EXPECT_EQ(child.GetDlgCtrlID(), 3);
    EXPECT_EQ(child.GetParent(), back.get());
}

TEST_F(WindowTest, PopupChildStyleMakesAnOwnedPopupAtScreenCoordinates) {
    auto back = MakeWindow(0, CRect(100, 100, 300, 300));
    CRecorder pane;
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 100), back.get(), 3));
    // Placed partly outside the owner: a child would be clipped and offset by the pane's origin.
    CRecorder tip;
    ASSERT_TRUE(tip.CreateEx(0, nullptr, L"", WS_POPUP | WS_CHILD | WS_VISIBLE, CRect(250, 280, 350, 320), &pane, 0));
    // The parent given was the pane, itself a child; the owner recorded is the top-level window
    // that holds it.
    EXPECT_EQ(::GetWindow(tip.m_hWnd, GW_OWNER), back->m_hWnd);
    EXPECT_TRUE(tip.GetWidget()->isWindow());
    CRect rc;
    tip.GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(250, 280, 350, 320));
    // The point lies beyond the owner's right and bottom edges, both at 300, so it is found only
    // if the popup is not clipped to the owner.
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(340, 310)), &tip);
    // Both styles were given, but the popup one decides: the pane must not list the new window
    // among its children.
    EXPECT_EQ(::GetDlgItem(pane.m_hWnd, 0), nullptr);
}

// The window manager keeps a window above its owner only when told it is a dialog of the owner;
// a window without an owner stays a plain window.
TEST_F(WindowTest, AnOwnedCaptionedWindowIsADialogOfItsOwner) {
    auto back = MakeWindow(0, CRect(100, 100, 300, 300));
    CRecorder pane;
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 100), back.get(), 3));
    CRecorder owned, alone;
    ASSERT_TRUE(owned.CreateEx(0, nullptr, L"owned", WS_CAPTION, CRect(120, 120, 260, 260), &pane, 0));
    ASSERT_TRUE(alone.CreateEx(0, nullptr, L"alone", WS_CAPTION, CRect(120, 120, 260, 260), nullptr, 0));
    EXPECT_EQ(owned.GetWidget()->windowType(), Qt::Dialog);
    // The pane was passed as parent, but the Qt parent must be the top-level window around it.
    EXPECT_EQ(owned.GetWidget()->parentWidget(), back->GetWidget());
    EXPECT_EQ(alone.GetWidget()->windowType(), Qt::Window);
}

TEST_F(WindowTest, RightClickAndMenuKeyAskTheParentForTheContextMenu) {
    auto top = MakeWindow(0, CRect(100, 100, 300, 250));
    CRecorder pane;
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), top.get(), 3));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 80, 150, 100), top.get(), 4));
    // A target window and the way its menu is asked for: with the menu key or with a right click.
    struct Case {
        const char* name;
        CWnd* target;
        bool key;
    };
    const Case cases[] = {
        {"own window, right click", &pane, false},
        {"own window, menu key", &pane, true},
        {"edit control, right click", &edit, false},
        {"edit control, menu key", &edit, true},
    };
    top->recordAll = true;
    for (const Case& c : cases) {
        top->log.clear();
        // A menu asked for from the keyboard has no mouse point and reports -1 for both
        // coordinates; a right click reports its point on the screen, so that branch converts
        // client (5, 6).
        POINT expected{-1, -1};
        if (c.key) {
            c.target->SetFocus();
            vorn_test::KeyPress(c.target, Qt::Key_Menu);
        } else {
            expected = POINT{5, 6};
            c.target->ClientToScreen(&expected);
            vorn_test::Click(c.target, CPoint(5, 6), Qt::RightButton);
        }
        std::vector<Received> menus;
        for (const Received& r : top->log)
            if (r.message == WM_CONTEXTMENU) menus.push_back(r);
        // The top-level window must hear of it exactly once for its own kind of child and for the
        // edit control alike, and wParam must still name the child where it started.
        ASSERT_EQ(menus.size(), 1u) << c.name;
        EXPECT_EQ(reinterpret_cast<HWND>(menus[0].wParam), c.target->m_hWnd) << c.name;
        EXPECT_EQ(GET_X_LPARAM(menus[0].lParam), expected.x) << c.name;
        EXPECT_EQ(GET_Y_LPARAM(menus[0].lParam), expected.y) << c.name;
    }
    // The toolkit's own edit menu never opens.
    QWidget* inner = edit.GetWidget()->focusProxy();
    ASSERT_NE(inner, nullptr);
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), inner->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(inner, &e);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Runs only if the check above failed: an open popup would hold the mouse and keys and upset
    // the tests that follow.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST_F(WindowTest, MaximisingAndMinimisingTellTheStateInWmSize) {
    CRecorder frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"frame", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, CRect(50, 50, 350, 250), nullptr, 0));
    vorn_test::ProcessEvents();
    frame.recordAll = true;
    // A ShowWindow command with the WM_SIZE kind and the iconic and zoomed states it must lead to.
    struct Case {
        int show;
        WPARAM kind;
        BOOL iconic, zoomed;
    };
    // The order matters, since all cases use the same window: each restore undoes the state that
    // the case before it left.
    const Case cases[] = {
        {SW_SHOWMAXIMIZED, SIZE_MAXIMIZED, FALSE, TRUE},
        {SW_RESTORE, SIZE_RESTORED, FALSE, FALSE},
        {SW_MINIMIZE, SIZE_MINIMIZED, TRUE, FALSE},
        {SW_RESTORE, SIZE_RESTORED, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        frame.log.clear();
        frame.ShowWindow(c.show);
        vorn_test::ProcessEvents();
        std::vector<WPARAM> kinds;
        for (const Received& r : frame.log)
            if (r.message == WM_SIZE) kinds.push_back(r.wParam);
        ASSERT_FALSE(kinds.empty()) << c.show;
        // One change of state may send more than one WM_SIZE, so only the last, which tells the
        // final state, is compared.
        EXPECT_EQ(kinds.back(), c.kind) << c.show;
        EXPECT_EQ(frame.IsIconic(), c.iconic) << c.show;
        EXPECT_EQ(frame.IsZoomed(), c.zoomed) << c.show;
    }
}

TEST_F(WindowTest, LockWindowUpdateHoldsOneWindowAtATime) {
    auto a = MakeWindow(0);
    auto b = MakeWindow(0);
    EXPECT_TRUE(a->LockWindowUpdate());
    EXPECT_FALSE(a->GetWidget()->updatesEnabled());
    // There is one lock for all windows, so the second request fails until the first window gives
    // the lock back, and then succeeds.
    EXPECT_FALSE(b->LockWindowUpdate());
    a->UnlockWindowUpdate();
    EXPECT_TRUE(a->GetWidget()->updatesEnabled());
    EXPECT_TRUE(b->LockWindowUpdate());
    // Gives the lock back so that it does not stay held when the test ends.
    b->UnlockWindowUpdate();
}

TEST_F(WindowTest, ActivationIsToldAndEndsTheMouseCapture) {
    auto a = MakeWindow(0, CRect(100, 100, 300, 250));
    auto b = MakeWindow(0, CRect(400, 100, 600, 250));
    CRecorder pane;
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 100), a.get(), 3));
    a->recordAll = b->recordAll = pane.recordAll = true;
    QApplication::setActiveWindow(a->GetWidget());
    EXPECT_EQ(a->Messages(WM_ACTIVATE, WM_ACTIVATE).size(), 1u);
    // The capture is held by a child of the active window, to show that activating another
    // top-level window ends it there too.
    pane.SetCapture();
    // The activation above was logged; clearing it leaves only the loss of activation to be
    // counted.
    a->log.clear();
    pane.log.clear();
    QApplication::setActiveWindow(b->GetWidget());
    EXPECT_EQ(pane.Messages(WM_CANCELMODE, WM_CANCELMODE).size(), 1u);
    // Outside a CWnd class this is the Win32 function, which returns a handle and so covers
    // windows of any kind.
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_EQ(a->Messages(WM_ACTIVATE, WM_ACTIVATE).size(), 1u);
    for (const Received& r : a->log) {
        if (r.message == WM_ACTIVATE) {
            EXPECT_EQ(LOWORD(r.wParam), WA_INACTIVE);
        }
    }
    // Leaves no active window behind for the next test.
    QApplication::setActiveWindow(nullptr);
}

// A focus event of the window system as the X11 platform hands it to the program: its code,
// detail, window and mode.
void WindowSystemFocus(bool in, quint32 window, quint8 detail, quint8 mode) {
    std::array<quint8, 32> event{};
    event[0] = in ? 9 : 10;
    event[1] = detail;
    // The window number takes four bytes from offset 4, in the machine's own byte order; copying
    // it avoids an unaligned write through a cast pointer.
    std::memcpy(&event[4], &window, sizeof window);
    event[8] = mode;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", event.data(), &result);
}

// The program's windows hear that the program was left and came back (WM_ACTIVATEAPP FALSE,
// then TRUE) also when the toolkit read the focus leaving and coming back at once, as a program
// busy meanwhile does, and so never called the program inactive; moves between windows of ours,
// a menu's hold on the keys, and focus that follows the pointer are no leaving. When the toolkit
// did see the program left, its word alone is told.
TEST_F(WindowTest, LeavingTheProgramAndComingBackIsToldAlsoWhenTheToolkitHeardItAsOne) {
    constexpr quint8 kInferior = 2, kNonlinear = 3, kNonlinearVirtual = 4, kPointer = 5;
    constexpr quint8 kNormal = 0, kGrab = 1, kUngrab = 2;
    constexpr quint32 A = 0x600001, B = 0x600002;
    // One event in a case. The steps 'd' and 'a' give only the letter; their other fields are zero
    // and are not used.
    struct Step {
        char what;  // 'o' focus out, 'i' focus in, 'd' the toolkit calls the program inactive, 'a' active
        quint32 window;
        quint8 detail;
        quint8 mode;
    };
    // Leaving and moving inside the program can share detail and mode; the windows tell them
    // apart. Focus out of A and back into A is a leave and gives FALSE, TRUE, while out of A and
    // into B, then out of B and into A, gives nothing. In the last case both sources report the
    // same leave, and still one pair is expected, not two.
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<WPARAM> told;
    } cases[] = {
        {"to another program and back", {{'o', A, kNonlinear, kNormal}, {'i', A, kNonlinear, kNormal}}, {FALSE, TRUE}},
        {"to another program and back to a window inside ours",
         {{'o', A, kNonlinearVirtual, kNormal}, {'i', A, kNonlinearVirtual, kNormal}}, {FALSE, TRUE}},
        {"to a dialog of ours and back",
         {{'o', A, kNonlinear, kNormal}, {'i', B, kNonlinear, kNormal}, {'o', B, kNonlinear, kNormal},
          {'i', A, kNonlinear, kNormal}},
         {}},
        {"a menu holds the keys", {{'o', A, kNonlinear, kGrab}, {'i', A, kNonlinear, kUngrab}}, {}},
        {"the focus follows the pointer", {{'o', A, kPointer, kNormal}, {'i', A, kPointer, kNormal}}, {}},
        {"into a window inside ours and back", {{'o', A, kInferior, kNormal}, {'i', A, kInferior, kNormal}}, {}},
        {"the toolkit saw the program left",
         {{'o', A, kNonlinear, kNormal}, {'d'}, {'i', A, kNonlinear, kNormal}, {'a'}},
         {FALSE, TRUE}},
    };
    auto w = MakeWindow(0);
    w->recordAll = true;
    for (const auto& c : cases) {
        w->log.clear();
        for (const Step& step : c.steps) {
            // These steps emit the application's state signal directly, in place of the toolkit
            // noticing the change; the others send a native focus event.
            if (step.what == 'd' || step.what == 'a')
                emit qApp->applicationStateChanged(step.what == 'a' ? Qt::ApplicationActive : Qt::ApplicationInactive);
            else
                WindowSystemFocus(step.what == 'i', step.window, step.detail, step.mode);
        }
        // The event loop runs only after the whole sequence, which is how a busy program would
        // find the focus leaving and coming back at once.
        vorn_test::ProcessEvents();
        std::vector<WPARAM> told;
        for (const Received& r : w->log)
            if (r.message == WM_ACTIVATEAPP) told.push_back(r.wParam);
        // The whole list is compared, so a repeated or reversed notice fails as well as an absent
        // one.
        EXPECT_EQ(told, c.told) << c.what;
    }
}

TEST_F(WindowTest, AClickInAnInactiveWindowAsksWhetherItActivatesAndCounts) {
    struct Case {
        LRESULT answer;
        bool clickArrives;
    };
    // The answer decides two things, activation and whether the click counts. Only the two "eat"
    // answers hold the button-down back; MA_NOACTIVATE still lets it through.
    const Case cases[] = {{0, true}, {MA_NOACTIVATE, true}, {MA_ACTIVATEANDEAT, false}, {MA_NOACTIVATEANDEAT, false}};
    for (const Case& c : cases) {
        auto other = MakeWindow(0, CRect(400, 100, 600, 250));
        auto w = MakeWindow(0, CRect(100, 100, 300, 250));
        CRecorder pane;
        ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 100), w.get(), 3));
        pane.recordAll = true;
        pane.mouseActivateAnswer = c.answer;
        // Activating the other window makes the clicked one inactive, without which the question
        // would not be asked.
        QApplication::setActiveWindow(other->GetWidget());
        pane.log.clear();
        vorn_test::Click(&pane, CPoint(5, 5));
        const std::vector<UINT> activates = pane.Messages(WM_MOUSEACTIVATE, WM_MOUSEACTIVATE);
        ASSERT_EQ(activates.size(), 1u) << c.answer;
        for (const Received& r : pane.log)
            if (r.message == WM_MOUSEACTIVATE) {
                // The question goes to the child under the mouse, but wParam names the top-level
                // window that would be activated. lParam holds the hit-test code in its low word
                // and the mouse message in its high word.
                EXPECT_EQ(reinterpret_cast<HWND>(r.wParam), w->m_hWnd) << c.answer;
                EXPECT_EQ(LOWORD(r.lParam), static_cast<WORD>(HTCLIENT)) << c.answer;
                EXPECT_EQ(HIWORD(r.lParam), static_cast<WORD>(WM_LBUTTONDOWN)) << c.answer;
            }
        EXPECT_EQ(pane.Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN).size(), c.clickArrives ? 1u : 0u) << c.answer;
        // Done before the windows of this round are destroyed, so that the next round starts with
        // none active.
        QApplication::setActiveWindow(nullptr);
    }
}

}  // namespace

