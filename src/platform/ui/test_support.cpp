/*
 * Feeds synthetic mouse, wheel and key events to the Qt widgets behind CWnd windows and runs the
 * event loop for tests. Input functions build a Qt event and send it synchronously, so its
 * handlers have run when the call returns. They share an artificial clock for the event timestamps
 * and a record of the mouse buttons held down, both of which carry over from one call to the next.
 * As a handler may destroy the window, multi-step input checks that it still exists between steps.
 */
#include "platform/ui/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include "platform/ui/dc.h"
#include "platform/ui/window_api.h"
#include "platform/ui/wnd.h"

namespace vorn_test {

namespace {

// Timestamp of the latest input event in milliseconds. It moves on by the stated delays and not by
// real time, so double-click timing does not depend on the speed of the machine.
ulong g_clock = 100000;
// The buttons held down after the latest mouse call; wheel events report them too.
Qt::MouseButtons g_buttons;

QWidget* WidgetOf(CWnd* wnd) { return wnd ? wnd->GetWidget() : nullptr; }

// Needs a non-null wnd; the callers check for its widget first.
QPoint ScreenPoint(CWnd* wnd, CPoint client) {
    POINT p = client;
    ClientToScreen(wnd->m_hWnd, &p);
    return QPoint(p.x, p.y);
}

void SendMouse(CWnd* wnd, QEvent::Type type, CPoint client, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers, int delayMs) {
    QWidget* w = WidgetOf(wnd);
    if (!w) return;
    // At least one millisecond passes, so two mouse events never carry the same timestamp.
    g_clock += static_cast<ulong>(std::max(1, delayMs));
    const QPoint screen = ScreenPoint(wnd, client);
    // The way through screen coordinates allows for a client area that does not start at the
    // widget's top left corner.
    const QPointF local = w->mapFromGlobal(screen);
    QMouseEvent e(type, local, local, screen, button, buttons, modifiers, QPointingDevice::primaryPointingDevice());
    e.setTimestamp(g_clock);
    QCoreApplication::sendEvent(w, &e);
}

// Keys go to the focus window, as from a keyboard, and to wnd only when no focus window with a
// widget exists. With a null wnd the focus window still gets them.
QWidget* KeyTarget(CWnd* wnd) {
    HWND focus = GetFocus();
    if (focus) {
        CWnd* f = CWnd::FromHandle(focus);
        if (f && f->GetWidget()) return f->GetWidget();
    }
    return WidgetOf(wnd);
}

void SendKey(CWnd* wnd, QEvent::Type type, int qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
    QWidget* w = KeyTarget(wnd);
    if (!w) return;
    g_clock += 10;
    QKeyEvent e(type, qtKey, modifiers, text);
    e.setTimestamp(g_clock);
    QCoreApplication::sendEvent(w, &e);
}

// The window after an event that may have destroyed it (a popup closes itself on a key or a
// click): null once its handle is gone, so that the rest of a press or click goes nowhere.
CWnd* StillThere(CWnd* wnd, HWND handle) {
    // The wnd pointer is compared but never followed, so it may already be dangling. Comparing it
    // with the handle's present owner also catches a handle that now belongs to another window.
    return handle && ::IsWindow(handle) && CWnd::FromHandle(handle) == wnd ? wnd : nullptr;
}

}  // namespace

void ProcessEvents(int milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (milliseconds > 0) {
        // Sleeps until an event comes or the time is up: a test that waits for another process
        // (the browser engine's) or a thread leaves them the processor instead of asking again
        // and again.
        const QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        while (!deadline.hasExpired()) {
            // Any event ends the wait early, so the timer is set again for the time that remains.
            // It guarantees an event at the deadline, without which WaitForMoreEvents could block
            // for good; the minimum of 1 ms covers a remainder rounded down to 0.
            wake.start(std::max<qint64>(1, deadline.remainingTime()));
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    // The condition is tested before the time, so one that already holds returns true without
    // processing events, even with a timeout of 0. Waiting goes in slices of 10 ms, and the
    // timeout can be overrun by a slice and the handlers run in it.
    while (!done()) {
        if (t.elapsed() >= timeoutMs) return false;
        ProcessEvents(10);
    }
    return true;
}

void DeliverPostedEvents() { QCoreApplication::sendPostedEvents(); }

bool ProcessEventsUntilTimer(int elapse, const std::function<void()>& onDue, int timeoutMs) {
    bool due = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    // Capturing by reference works because the timer is a local that dies before due does: after a
    // timeout onDue is not called any more.
    QObject::connect(&timer, &QTimer::timeout, [&due, &onDue] {
        due = true;
        if (onDue) onDue();
    });
    timer.start(elapse);
    return ProcessEventsUntil([&due] { return due; }, timeoutMs);
}

void MousePress(CWnd* wnd, CPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int delayMs) {
    // Qt reports the state after the event: a press includes its own button and a release leaves
    // it out. Hence both update g_buttons before sending.
    g_buttons |= button;
    SendMouse(wnd, QEvent::MouseButtonPress, client, button, g_buttons, modifiers, delayMs);
}

void MouseRelease(CWnd* wnd, CPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int delayMs) {
    g_buttons &= ~Qt::MouseButtons(button);
    SendMouse(wnd, QEvent::MouseButtonRelease, client, button, g_buttons, modifiers, delayMs);
}

void MouseMove(CWnd* wnd, CPoint client, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int delayMs) {
    // The given buttons replace the record, so a drag has to name the held button in each move;
    // the default of none ends it.
    g_buttons = buttons;
    SendMouse(wnd, QEvent::MouseMove, client, Qt::NoButton, buttons, modifiers, delayMs);
}

void Click(CWnd* wnd, CPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // The handle is read before the press, as wnd may be gone afterwards.
    const HWND handle = wnd ? wnd->m_hWnd : nullptr;
    MousePress(wnd, client, button, modifiers);
    if (CWnd* still = StillThere(wnd, handle)) MouseRelease(still, client, button, modifiers);
    else g_buttons &= ~Qt::MouseButtons(button);
}

void DoubleClick(CWnd* wnd, CPoint client, Qt::MouseButton button) {
    const HWND handle = wnd ? wnd->m_hWnd : nullptr;
    // The long pause keeps the first press apart from earlier clicks. The second press follows it
    // by 40 + 60 = 100 ms and so counts as a double click.
    MousePress(wnd, client, button, Qt::NoModifier, 600);
    if (StillThere(wnd, handle)) MouseRelease(wnd, client, button, Qt::NoModifier, 40);
    if (StillThere(wnd, handle)) MousePress(wnd, client, button, Qt::NoModifier, 60);
    if (StillThere(wnd, handle)) MouseRelease(wnd, client, button, Qt::NoModifier, 40);
    // If the window vanished after a press, no release was sent, and the button would seem held in
    // later events.
    if (!StillThere(wnd, handle)) g_buttons &= ~Qt::MouseButtons(button);
}

void Wheel(CWnd* wnd, CPoint client, int delta, Qt::KeyboardModifiers modifiers) {
    QWidget* w = WidgetOf(wnd);
    if (!w) return;
    g_clock += 10;
    const QPoint screen = ScreenPoint(wnd, client);
    // The turn goes in as an angle delta on the vertical axis; the pixel delta stays null.
    QWheelEvent e(w->mapFromGlobal(screen), screen, QPoint(), QPoint(0, delta), g_buttons, modifiers,
                  Qt::NoScrollPhase, false);
    e.setTimestamp(g_clock);
    QCoreApplication::sendEvent(w, &e);
}

void KeyDown(CWnd* wnd, int qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
    SendKey(wnd, QEvent::KeyPress, qtKey, text, modifiers);
}

void KeyUp(CWnd* wnd, int qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
    SendKey(wnd, QEvent::KeyRelease, qtKey, text, modifiers);
}

void KeyPress(CWnd* wnd, int qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
    const HWND handle = wnd ? wnd->m_hWnd : nullptr;
    KeyDown(wnd, qtKey, text, modifiers);
    // A window the key closed lets the focus window take the release, as a keyboard does.
    KeyUp(StillThere(wnd, handle), qtKey, text, modifiers);
}

CString PicturePath(const char* name) {
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../test-pictures"));
    // Creates the directory itself together with any missing parents; an existing one is left
    // alone.
    dir.mkpath(QStringLiteral("."));
    return CString(dir.absoluteFilePath(QString::fromUtf8(name)).toStdWString());
}

bool SavePicture(CWnd* wnd, const char* name) { return wnd && wnd->SavePicture(PicturePath(name)); }

bool SavePicture(CDC* dc, const char* name) { return dc && dc->SavePng(PicturePath(name)); }

}  // namespace vorn_test
