#pragma once
// Support for window tests: a Qt application on the offscreen platform, input sent the way a
// user's input arrives (as Qt events through the application, so the layer's filter turns
// them into messages), and pictures saved as PNG for people to look at.
//
//   int main(int argc, char** argv) { return vorn_test::RunTests(argc, argv); }   // test main
//   vorn_test::Click(&wnd, CPoint(10, 10));                                    // in a test
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <Qt>

#include <functional>

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"

class CWnd;
class CDC;

namespace vorn_test {

// Creates the QApplication (offscreen unless QT_QPA_PLATFORM says otherwise), initialises
// GoogleTest with the arguments and runs all tests.
inline int RunTests(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform has no window stacking and says so on every raise.
    static QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith(QLatin1String("This plugin does not support"))) previous(type, context, text);
        });
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Processes pending Qt events (posted messages, timers that are due, paints).
void ProcessEvents(int milliseconds = 0);
// How long a test waits for something that happens in its own time (a timer, the browser
// engine, a worker thread): long enough for a machine busy with other tests and other programs
// (on two cores each half taken by another program, a report page's engine took over 30 s).
constexpr int kPatienceMs = 120000;
// Processes events until done() holds or timeoutMs have passed; returns done().
bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = kPatienceMs);
// A test that checks that something did not happen checks at a moment that provably comes
// after it would have, never after a fixed wait (which a slow machine ends too early):
// Delivers every event and message posted so far, in the order they were posted, and nothing
// that comes due later (no timer).
void DeliverPostedEvents();
// Processes events until a precise timer started now comes due after elapse milliseconds, and
// calls onDue there, before anything else is processed. The timers of a thread fire in the
// order they come due: every timer due before it has fired by then, however slow the machine.
// A window's timer (SetTimer) may come due up to a twentieth of its interval late: leave that
// margin. False when it did not come within timeoutMs.
bool ProcessEventsUntilTimer(int elapse, const std::function<void()>& onDue = {}, int timeoutMs = kPatienceMs);

// Mouse input at a point in the window's client coordinates. Each call advances the event
// clock by delayMs; a press within the double-click time of the previous press of the same
// button at the same place is a double click.
void MousePress(CWnd* wnd, CPoint client, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier, int delayMs = 600);
void MouseRelease(CWnd* wnd, CPoint client, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier, int delayMs = 10);
void MouseMove(CWnd* wnd, CPoint client, Qt::MouseButtons buttons = Qt::NoButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier, int delayMs = 10);
void Click(CWnd* wnd, CPoint client, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClick(CWnd* wnd, CPoint client, Qt::MouseButton button = Qt::LeftButton);
// One wheel step is 120; positive turns away from the user.
void Wheel(CWnd* wnd, CPoint client, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key press and release (qtKey a Qt::Key, text what it types).
void KeyPress(CWnd* wnd, int qtKey, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void KeyDown(CWnd* wnd, int qtKey, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void KeyUp(CWnd* wnd, int qtKey, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A path in the build folder's test-pictures directory (created on demand).
CString PicturePath(const char* name);
// Saves a window's picture (after painting what is pending) or a DC's picture as PNG.
bool SavePicture(CWnd* wnd, const char* name);
bool SavePicture(CDC* dc, const char* name);

}  // namespace vorn_test
