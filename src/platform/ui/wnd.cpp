// CWnd: creation, destruction, message dispatch, relations, styles and geometry.
#include "platform/ui/wnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/gdi_records.h"
#include "platform/ui/icon.h"
#include "platform/ui/rgn.h"
#include "platform/ui/ui_thread.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_overlay.h"
#include "platform/ui/window_record.h"

using namespace vorn_ui;

namespace {

// Guards g_live, which IsLive reads from whatever thread asks. It is held for lookups and copies
// and not while a handler runs, since a handler may create or destroy windows and would lock it
// again.
std::mutex g_liveMutex;
std::set<HWND> g_live;
// Counts the windows destroyed; a window found live stays live until the count moves.
std::atomic<std::uint64_t> g_destroyed{0};
// Source of zOrder values. New windows and top-level windows that are shown or raised take the
// next number; one sent to the bottom takes the next number negated.
long long g_zCounter = 0;

// Asks for a default place or size. CreateEx tests x, y, width and height for it one by one.
constexpr int kUseDefault = static_cast<int>(0x80000000u);

// The message being handled by each window, for Default().
struct CurrentMessage {
    const CWnd* wnd;
    MSG msg;
};
// A stack because sends nest: a paint handler that asks for a text has two entries here.
// CallWindow pushes and pops, and lets only the UI thread through, so there is no lock.
std::vector<CurrentMessage> g_messageStack;

// WS_POPUP together with WS_CHILD makes an owned popup, not a child.
bool IsChildStyle(DWORD style) { return (style & WS_CHILD) != 0 && !(style & WS_POPUP); }

// Picks the Qt window kind from the styles. WS_POPUP decides first: with WS_EX_TOOLWINDOW it gives
// a frameless tip, without it a frameless tool window. Anything else gets a frame from the window
// manager. WS_EX_TOPMOST is added in both cases.
Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, bool owned) {
    Qt::WindowFlags flags;
    if (style & WS_POPUP) {
        // Tool-window popups (tips, drop-downs) never take the focus and float above all.
        flags = (exStyle & WS_EX_TOOLWINDOW) ? (Qt::ToolTip | Qt::FramelessWindowHint)
                                             : (Qt::Tool | Qt::FramelessWindowHint);
        if (exStyle & WS_EX_NOACTIVATE) flags |= Qt::WindowDoesNotAcceptFocus;
    } else {
        // An owned window stays above its owner. The window manager keeps it there only for
        // a dialog, which Qt marks as transient for its owner; a plain window falls behind
        // the owner when the owner is clicked.
        flags = owned ? Qt::Dialog : Qt::Window;
        if (exStyle & WS_EX_TOOLWINDOW) flags |= Qt::Tool;
    }
    if (exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

// Null for a null handle, a destroyed window or a record without a widget, so callers need one
// test for all three.
QWidget* WidgetOf(HWND h) { return h && IsLive(h) ? h->widget.data() : nullptr; }

// Top-level stacking is the window manager's; the offscreen platform has none.
void Raise(QWidget* w) {
    // Children are stacked by Qt itself, so raising them works on the offscreen platform too; only
    // top-level windows are left out there.
    if (!w->isWindow() || !IsOffscreen()) w->raise();
}

// Tells the window system whose window an owned top-level window is, as it is shown again:
// Qt names the owner's native window when it makes the window's own, and the owner's may have
// been made afresh since (the main window's is when the browser first shows). A window not
// made yet is left to Qt; asking for its id here would make the owner's children native.
void KeepAboveOwner(HWND h) {
    QWidget* w = h->widget.data();
    QWidget* owner = h->owner && IsLive(h->owner) ? h->owner->widget.data() : nullptr;
    if (!w || !owner || IsOffscreen()) return;
    QWindow* ownerWindow = owner->window()->windowHandle();
    QWindow* window = w->windowHandle();
    if (ownerWindow && window && window->transientParent() != ownerWindow) window->setTransientParent(ownerWindow);
}

bool IsGroupBox(HWND h) {
    // The type bits mean other things in the styles of other classes, so the class name has to
    // match as well.
    return (h->style & BS_TYPEMASK) == BS_GROUPBOX && CString(h->className.c_str()).CompareNoCase(L"BUTTON") == 0;
}

// A new child goes below its siblings, so the first control of a template lies on top.
// Group boxes stay beneath the controls they frame.
void StackAtBottom(HWND h, QWidget* widget) {
    QWidget* parentWidget = widget->parentWidget();
    if (!parentWidget) return;
    // Qt lists children from the lowest up, so the first sibling that passes is the lowest one
    // that isn't a group box. With a group box, then an edit, the new child goes between them:
    // above the box, under the edit.
    for (QObject* o : parentWidget->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == widget) continue;
        HWND sibling = RecordOfWidget(w);
        // Leaves out plain Qt children, for which RecordOfWidget answers the parent, and windows
        // that belong to another parent.
        if (!sibling || sibling == h->parent || sibling->parent != h->parent || IsGroupBox(sibling)) continue;
        widget->stackUnder(w);
        return;
    }
}

}  // namespace

namespace vorn_ui {

bool IsLive(HWND h) {
    if (!h) return false;
    // Every message asks this several times of the same few windows: each thread remembers
    // the last windows it found live, until a window is destroyed anywhere.
    struct Seen {
        std::array<HWND, 8> windows{};
        // All ones can't match the count in practice, so a thread's first call starts with an
        // empty memory.
        std::uint64_t destroyed = ~std::uint64_t{0};
        std::size_t next = 0;
    };
    thread_local Seen seen;
    // Read before the set is searched. The acquire pairs with the release in DestroyTree: a thread
    // that sees the new count also sees the window gone from g_live.
    const std::uint64_t destroyed = g_destroyed.load(std::memory_order_acquire);
    // One destroyed window empties the whole memory. If the thread remembers count 5 and finds 6,
    // its eight entries are cleared and h is looked up again.
    if (destroyed != seen.destroyed) {
        seen.windows.fill(nullptr);
        seen.destroyed = destroyed;
    } else if (std::find(seen.windows.begin(), seen.windows.end(), h) != seen.windows.end()) {
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        // A failed lookup isn't remembered, because a window made later may get the same address.
        if (g_live.count(h) == 0) return false;
    }
    // The entries form a ring; the ninth window overwrites the oldest.
    seen.windows[seen.next] = h;
    seen.next = (seen.next + 1) % seen.windows.size();
    return true;
}

// Climbs from a widget to the window it belongs to. The inner parts of a native control have no
// record of their own and so answer the control's.
HWND RecordOfWidget(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        // After Detach this is null, and the climb ends here: a widget whose window is being
        // destroyed isn't taken for part of its parent.
        if (auto* ww = dynamic_cast<const CWindowWidget*>(w)) return ww->hwnd();
        // A widget that isn't a CWindowWidget carries its handle as a number in this property.
        const QVariant v = w->property("vornHwnd");
        if (v.isValid()) return reinterpret_cast<HWND>(v.value<quintptr>());
        // A top-level window that Qt made (a message box, a file dialog) is its own window, not
        // part of the window that owns it: its input is its own.
        if (w->isWindow()) break;
    }
    return nullptr;
}

// Widths of the frame the layer draws itself. A child with WS_EX_CLIENTEDGE and WS_BORDER has 2 +
// 1 = 3 pixels on each side; with a vertical scroll bar on the right, that side becomes 20.
QMargins NonClientMargins(HWND h) {
    int border = 0;
    // Other top-level windows get their frame from the window manager, outside the widget, so they
    // have no border here.
    if (IsChildStyle(h->style) || (h->style & WS_POPUP)) {
        if (h->exStyle & WS_EX_CLIENTEDGE) border += 2;
        if (h->exStyle & WS_EX_STATICEDGE) border += 1;
        if (h->style & WS_BORDER) border += 1;
        // WS_CAPTION is WS_BORDER and WS_DLGFRAME together; the dialog frame's width applies only
        // when WS_DLGFRAME stands alone.
        if ((h->style & WS_DLGFRAME) && !(h->style & WS_BORDER)) border += 3;
    }
    QMargins m(border, border, border, border);
    const int sb = 17;
    // The style bit alone isn't enough: no room is reserved until the bar widget exists.
    if ((h->style & WS_VSCROLL) && h->scroll[SB_VERT].bar) {
        if (h->exStyle & WS_EX_LEFTSCROLLBAR) m.setLeft(m.left() + sb);
        else m.setRight(m.right() + sb);
    }
    if ((h->style & WS_HSCROLL) && h->scroll[SB_HORZ].bar) m.setBottom(m.bottom() + sb);
    return m;
}

QRect ClientRectInWidget(HWND h) {
    QWidget* w = WidgetOf(h);
    if (!w) return QRect();
    const QMargins m = NonClientMargins(h);
    QRect r = w->rect().marginsRemoved(m);
    // A widget narrower than its frame would give a negative width: 4 pixels less a 3 pixel border
    // on both sides is -2, taken as 0.
    if (r.width() < 0) r.setWidth(0);
    if (r.height() < 0) r.setHeight(0);
    return r;
}

QPoint ClientOriginOnScreen(HWND h) {
    QWidget* w = WidgetOf(h);
    if (!w) return QPoint();
    return w->mapToGlobal(ClientRectInWidget(h).topLeft());
}

// Runs a window's procedure with the message recorded for Default and GetCurrentMessage. Returns 0
// for a window that is gone or when called off the UI thread.
LRESULT CallWindow(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(h) || !RequireUiThread("a window procedure")) return 0;
    // Makes a plain CWnd for a window that has none, so that the message always has an object to
    // go to.
    CWnd* wnd = CWnd::FromHandle(h);
    if (!wnd) return 0;
    // Time and mouse position are left at zero, so a handler can't get them from
    // GetCurrentMessage.
    CurrentMessage current{wnd, MSG{h, message, wParam, lParam, 0, POINT{0, 0}}};
    g_messageStack.push_back(current);
    const LRESULT r = wnd->WindowProc(message, wParam, lParam);
    // The handler may have destroyed the window and deleted its object, so neither h nor wnd is
    // used after the call.
    g_messageStack.pop_back();
    return r;
}

bool IsOffscreen() {
    // Settled by the first call and kept, so that call must come after the QGuiApplication has
    // been made.
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen") ||
                                  QGuiApplication::platformName() == QLatin1String("minimal");
    return offscreen;
}

}  // namespace vorn_ui

// Message map of CWnd: empty; handlers are reached through derived maps.
const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    // An entry whose message is 0 ends the list; the searches stop there.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, entries};
    return &map;
}
const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

// Walks from the most derived map down to, but not including, CWnd's own, so a hit means a derived
// class handles the message. Maps are static, so comparing addresses identifies them. The entry's
// notification code and ids aren't looked at.
bool CWnd::MapsMessage(UINT message) const {
    const AFX_MSGMAP* own = GetThisMessageMap();
    for (const AFX_MSGMAP* map = GetMessageMap(); map && map != own; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nMessage; ++e)
            if (e->nMessage == message) return true;
    return false;
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (m_hWnd && IsLive(m_hWnd)) {
        HWND h = m_hWnd;
        // Messages sent while tearing down go to the plain window procedure from here on.
        if (h->wnd == this) {
            // The record lets go of this object first: by now the derived parts are already
            // destroyed, and their handlers must not be reached by WM_DESTROY and the messages
            // that follow.
            h->wnd = nullptr;
            h->ownsWnd = false;
        }
        m_hWnd = nullptr;
        ::DestroyWindow(h);
    }
}

// The object the program itself attached, or null. Callers that want a derived class's handlers
// use this, since a wrapper made by FromHandle has none.
CWnd* CWnd::FromHandlePermanent(HWND h) {
    if (!IsLive(h)) return nullptr;
    return h->ownsWnd ? nullptr : h->wnd;
}

// Gives each live window an object, making a plain one on first use. The record keeps it, so later
// calls return the same pointer, until Attach replaces and deletes it; don't hold on to the
// result.
CWnd* CWnd::FromHandle(HWND h) {
    if (!IsLive(h)) return nullptr;
    if (!h->wnd) {
        h->wnd = new CWnd;
        h->wnd->m_hWnd = h;
        h->ownsWnd = true;
    }
    return h->wnd;
}

BOOL CWnd::Attach(HWND h) {
    // One object serves one window: an object that already has a handle is refused.
    if (!IsLive(h) || m_hWnd) return FALSE;
    if (h->ownsWnd) {
        // The temporary wrapper must lose its handle before it is deleted, or its destructor would
        // destroy the window.
        h->wnd->m_hWnd = nullptr;
        delete h->wnd;
    }
    h->wnd = this;
    h->ownsWnd = false;
    m_hWnd = h;
    return TRUE;
}

// Parts object and window without destroying the window. The record is cleared only if it still
// points here; its next message then goes to a plain CWnd.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h && IsLive(h) && h->wnd == this) {
        h->wnd = nullptr;
        h->ownsWnd = false;
    }
    m_hWnd = nullptr;
    return h;
}

// Hook for changing the creation values. Returning FALSE stops CreateEx before anything has been
// made.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!Attach(hWnd)) return FALSE;
    // Runs after Attach, so an override can use m_hWnd. CreateEx calls the same hook for windows
    // it makes.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    // A null parent and an unknown id both end in FALSE.
    HWND control = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void*) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // Turns corners into a size: {10, 20, 110, 50} becomes 100 by 30 at (10, 20). The id travels
    // in the menu argument and is taken out again for child windows.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// Makes the window in a fixed order: creation values, PreCreateWindow, class lookup, record,
// widget, scroll bars, WM_NCCREATE, WM_CREATE, and showing last. Up to the class and parent checks
// a failure leaves nothing behind; after that the window is destroyed again.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    if (m_hWnd) return FALSE;
    if (!RequireUiThread("CWnd::CreateEx")) return FALSE;
    EnsureInputFilter();
    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hMenu = nIDorHMenu;
    cs.hwndParent = hWndParent;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    // From here on the values in cs count and the arguments no longer do, since an override may
    // have changed them.
    if (!PreCreateWindow(cs)) return FALSE;

    WNDCLASS wc{};
    if (!FindWindowClass(cs.lpszClass, &wc)) return FALSE;
    const DWORD style = static_cast<DWORD>(cs.style);
    HWND parent = cs.hwndParent;
    // A child can't exist without a live parent. A top-level window may have none, but a handle to
    // a destroyed one is refused.
    if (IsChildStyle(style) && !IsLive(parent)) return FALSE;
    if (parent && !IsLive(parent)) return FALSE;

    auto* h = new HWND__;
    h->wnd = this;
    h->className = cs.lpszClass ? cs.lpszClass : L"";
    h->cls = wc;
    // The visible bit is held back until ShowWindow at the end; with it set already, ShowWindow
    // would take the window for shown and do nothing.
    h->style = style & ~WS_VISIBLE;
    h->exStyle = cs.dwExStyle;
    h->text = cs.lpszName ? cs.lpszName : L"";
    h->zOrder = ++g_zCounter;
    if (IsChildStyle(style)) {
        h->parent = parent;
        h->id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    } else if (parent) {
        // A top-level window's "parent" is its owner, which must be a top-level window.
        HWND owner = parent;
        while (owner && owner->parent) owner = owner->parent;
        h->owner = owner;
    }
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        // Registered before the widget is made: the geometry helpers and message sending used
        // below all refuse a handle that isn't in the set.
        g_live.insert(h);
    }
    m_hWnd = h;

    // Here cx and cy are the position, and width and height the size. Defaults are (100, 100) and
    // 640 by 480.
    int cx = cs.x == kUseDefault ? 100 : cs.x, cy = cs.y == kUseDefault ? 100 : cs.y;
    int width = cs.cx == kUseDefault ? 640 : cs.cx, height = cs.cy == kUseDefault ? 480 : cs.cy;
    QWidget* widget;
    if (IsChildStyle(style)) {
        QWidget* parentWidget = parent->widget.data();
        widget = new CWindowWidget(h, parentWidget, Qt::Widget);
        // A child made without WS_VISIBLE stays hidden when its parent is shown later (a
        // dialog's hidden placeholder), as it does in the system.
        if (!(style & WS_VISIBLE)) widget->setVisible(false);
        StackAtBottom(h, widget);
        // The given position counts from the parent's client area, Qt's from its widget. With a 2
        // pixel edge on the parent, x = 10 becomes 12.
        const QPoint origin = ClientRectInWidget(parent).topLeft();
        widget->setGeometry(origin.x() + cx, origin.y() + cy, std::max(0, width), std::max(0, height));
    } else {
        QWidget* ownerWidget = h->owner ? h->owner->widget.data() : nullptr;
        widget = new CWindowWidget(h, ownerWidget, TopLevelFlags(style, cs.dwExStyle, ownerWidget != nullptr));
        if (style & WS_POPUP || h->exStyle & WS_EX_NOACTIVATE) widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->setGeometry(cx, cy, std::max(0, width), std::max(0, height));
        widget->setWindowTitle(QString::fromStdWString(h->text));
    }
    // A window created disabled just starts that way; no WM_ENABLE is sent.
    widget->setEnabled(!(style & WS_DISABLED));
    h->widget = widget;
    if (style & (WS_VSCROLL | WS_HSCROLL)) {
        // The scroll bits are taken out and left to ShowScrollBar, so the style doesn't claim a
        // bar before there is one.
        h->style &= ~(WS_VSCROLL | WS_HSCROLL);
        if (style & WS_VSCROLL) ShowScrollBar(SB_VERT, TRUE);
        if (style & WS_HSCROLL) ShowScrollBar(SB_HORZ, TRUE);
    }

    PreSubclassWindow();
    // The hook may have destroyed the window. The local h is tested because m_hWnd is cleared by
    // then.
    if (!IsLive(h)) return FALSE;
    // WM_NCCREATE refuses with 0 and WM_CREATE with -1. When the first refuses, the second isn't
    // sent.
    if (!SendMessage(WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (!IsLive(h)) return FALSE;
    NoteGeometry(h);
    if (style & WS_VISIBLE) ShowWindow((h->exStyle & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    // Showing runs handlers too, so success is decided by whether the window has survived them.
    return IsLive(h) ? TRUE : FALSE;
}

namespace {

// Copies the direct children, so the lock is free while the caller sends messages. The order is
// that of the set, by address, and says nothing about stacking. A handler may destroy entries of
// the copy, so test each again before use.
void CollectChildren(HWND h, std::vector<HWND>& out) {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    for (HWND c : g_live)
        if (c->parent == h) out.push_back(c);
}

void CollectOwned(HWND h, std::vector<HWND>& out) {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    for (HWND c : g_live)
        if (c->owner == h) out.push_back(c);
}

// Takes a window down with everything that depends on it. Owned windows go first; then WM_DESTROY
// runs from the parent to the children and WM_NCDESTROY from the children back up. For a dialog
// with a button: dialog and button get WM_DESTROY, then button and dialog get WM_NCDESTROY. The
// record stays valid until the last message has been handled.
void DestroyTree(HWND h) {
    // A handler that calls DestroyWindow again during the teardown is stopped here.
    if (!IsLive(h) || h->destroying) return;
    h->destroying = true;
    std::vector<HWND> owned;
    CollectOwned(h, owned);
    for (HWND o : owned) ::DestroyWindow(o);
    if (QWidget* w = h->widget.data()) w->hide();
    NoteDestroyed(h);
    NoteUpdateLockDestroyed(h);
    CallWindow(h, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    CollectChildren(h, children);
    for (HWND c : children) DestroyTree(c);
    // Timers go while the record still exists, so none can fire for a freed window.
    for (auto& t : h->timers) delete t.second;
    h->timers.clear();
    if (QWidget* w = h->widget.data()) {
        // deleteLater lets the widget outlive the record, so its pointer to the record is cleared
        // now.
        if (auto* ww = dynamic_cast<CWindowWidget*>(w)) ww->Detach();
        // Taken out of the parent at once, so walks over the parent's children no longer meet it.
        w->setParent(nullptr);
        w->deleteLater();
    }
    h->widget = nullptr;
    CallWindow(h, WM_NCDESTROY, 0, 0);
    // A window whose handler did not run the default WM_NCDESTROY processing is detached here.
    if (IsLive(h) && h->wnd && h->wnd->m_hWnd == h) h->wnd->OnNcDestroy();
    {
        // Removal and count change happen under one lock, the removal first: a thread that sees
        // the new count forgets its remembered windows and then finds the handle missing.
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_live.erase(h);
        g_destroyed.fetch_add(1, std::memory_order_release);
    }
    if (h->ownsWnd && h->wnd) {
        h->wnd->m_hWnd = nullptr;
        delete h->wnd;
    }
    DeleteObject(h->windowRgn);
    delete h;
}

}  // namespace

BOOL CWnd::DestroyWindow() {
    // A second call on the same object returns FALSE, as m_hWnd is already null.
    if (!m_hWnd || !IsLive(m_hWnd) || !RequireUiThread("DestroyWindow")) return FALSE;
    DestroyTree(m_hWnd);
    return TRUE;
}

BOOL DestroyWindow(HWND hwnd) {
    if (!IsLive(hwnd)) return FALSE;
    CWnd* w = CWnd::FromHandle(hwnd);
    return w->DestroyWindow();
}

// End of an object's tie to its window. DestroyTree calls it directly when a WM_NCDESTROY handler
// has left the object attached.
void CWnd::OnNcDestroy() {
    HWND h = m_hWnd;
    if (h && IsLive(h) && h->wnd == this) {
        h->wnd = nullptr;
        h->ownsWnd = false;
    }
    m_hWnd = nullptr;
    // The application forgets its main window once it is gone.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    // Must stay last: an override of PostNcDestroy commonly deletes the object, after which no
    // member may be touched.
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

// Dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // What the message maps leave unhandled goes to the default processing, whose result replaces
    // the one OnWndMsg left.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Processing behind the message map: the class's own procedure when it has one, otherwise the
// plain one. The class procedure gets the message in its place, so it has to call ::DefWindowProc
// itself for what it doesn't handle.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return 0;
    if (m_hWnd->cls.lpfnWndProc && m_hWnd->cls.lpfnWndProc != &::DefWindowProc)
        return m_hWnd->cls.lpfnWndProc(m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Sends a message one of three ways: commands and notifications take their own routes, where the
// control is asked first, and other messages are looked up in the map by number.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    BOOL handled = FALSE;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
        result = handled ? 1 : 0;
    } else if (message == WM_NOTIFY) {
        handled = OnNotify(wParam, lParam, &result);
    } else {
        AfxMessageCall call;
        call.message = message;
        call.wParam = wParam;
        call.lParam = lParam;
        handled = DispatchToMap(call, message, 0, 0, false);
        result = call.result;
    }
    if (pResult) *pResult = result;
    return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // The cast to short restores negative codes: a high word of 0xFFFF is -1.
    const int code = static_cast<short>(HIWORD(wParam));
    // Null for commands from a menu or an accelerator; those skip the control and go out as
    // CN_COMMAND, whatever code wParam holds.
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control && IsLive(control)) {
        // The control may handle its own notification first.
        CWnd* child = FromHandlePermanent(control);
        if (child && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
        // A control without an id can't be named in a command entry, so its code 0 isn't passed
        // on.
        if (code == 0 && id == 0) return FALSE;
        return OnCmdMsg(id, code, nullptr, nullptr);
    }
    return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return FALSE;
    // The sending control gets the notification first, in reflected form; only when it declines
    // does the parent's map see it.
    if (header->hwndFrom && IsLive(header->hwndFrom)) {
        CWnd* child = FromHandlePermanent(header->hwndFrom);
        if (child && child->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, pResult)) return TRUE;
    }
    AfxMessageCall call;
    call.message = WM_NOTIFY;
    call.lParam = lParam;
    call.extra = header;
    // Both the code and the control's id are passed, so entries can tell two controls with the
    // same notification apart.
    const BOOL handled = DispatchToMap(call, WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), true);
    if (handled && pResult) *pResult = call.result;
    return handled;
}

// Offers a control its own notification, renumbered by WM_REFLECT_BASE so it can't be mistaken for
// one from the control's children: WM_COMMAND 0x0111 becomes 0xBD11. FALSE lets the parent carry
// on as usual.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    AfxMessageCall call;
    call.message = message + WM_REFLECT_BASE;
    call.wParam = wParam;
    call.lParam = lParam;
    BOOL handled = FALSE;
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        call.extra = header;
        handled = DispatchToMap(call, WM_REFLECT_BASE + WM_NOTIFY, header->code, 0, false);
    } else if (message == WM_COMMAND) {
        // Going through short extends the sign, so a code of 0xFFFF is looked up as 0xFFFFFFFF,
        // the form negative codes have in NMHDR.
        handled = DispatchToMap(call, WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(static_cast<short>(HIWORD(wParam))), 0, false);
    } else {
        handled = DispatchToMap(call, WM_REFLECT_BASE + message, 0, 0, false);
    }
    // The result pointer may be null, as it is for commands, and is left untouched when nothing
    // handled the message.
    if (handled && pResult) *pResult = call.result;
    return handled;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers a message to its window, then to each parent or owner above, until one takes it. From a
// control in a dialog the way leads to the dialog and then to the window that owns it.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    if (!pMsg) return FALSE;
    for (HWND h = pMsg->hwnd; h && IsLive(h);) {
        CWnd* w = FromHandlePermanent(h);
        if (w && w->PreTranslateMessage(pMsg)) return TRUE;
        // Tested after the call, so the stop window itself still gets its turn.
        if (h == hWndStop) break;
        // PreTranslateMessage may have destroyed the window.
        if (!IsLive(h)) break;
        // A disabled owner (one that a modal dialog blocks) takes no part, not even with its
        // accelerators.
        if (!h->parent && h->owner && !::IsWindowEnabled(h->owner)) break;
        h = h->parent ? h->parent : h->owner;
    }
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Sends to the direct children and, with bDeep, to everything below them. Each child gets the
// message before its own children do.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    std::vector<HWND> children;
    CollectChildren(m_hWnd, children);
    for (HWND c : children) {
        // The list is a copy, and an earlier child's handler may have destroyed this one.
        if (!IsLive(c)) continue;
        ::SendMessage(c, message, wParam, lParam);
        if (bDeep && IsLive(c)) CWnd::FromHandle(c)->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

// Repeats the message being handled, with the values it arrived with, in the default processing. A
// handler that has changed its own arguments doesn't affect that. Outside a message it returns 0.
LRESULT CWnd::Default() {
    // Searched from the newest entry, so with nested messages to one object the innermost is
    // meant.
    for (auto it = g_messageStack.rbegin(); it != g_messageStack.rend(); ++it)
        if (it->wnd == this) return DefWindowProc(it->msg.message, it->msg.wParam, it->msg.lParam);
    return 0;
}

// Points into the stack's storage, which may move when another message is sent; copy the MSG if it
// is needed past that.
const MSG* CWnd::GetCurrentMessage() { return g_messageStack.empty() ? nullptr : &g_messageStack.back().msg; }

// Relations

CWnd* CWnd::GetParent() const { return m_hWnd ? FromHandle(::GetParent(m_hWnd)) : nullptr; }

HWND GetParent(HWND hwnd) {
    if (!IsLive(hwnd)) return nullptr;
    // For a child its parent, for a popup or other top-level window its owner. GetOwner asks in
    // the other order.
    return hwnd->parent ? hwnd->parent : hwnd->owner;
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    if (!m_hWnd || !RequireUiThread("SetParent")) return nullptr;
    HWND old = m_hWnd->parent ? m_hWnd->parent : m_hWnd->owner;
    HWND np = pWndNewParent ? pWndNewParent->m_hWnd : nullptr;
    QWidget* w = m_hWnd->widget.data();
    if (IsChildStyle(m_hWnd->style) && IsLive(np)) {
        // The place within the old parent's client area, which is kept in the new one. A widget at
        // (12, 12) inside a 2 pixel edge is at (10, 10), whatever frame the new parent has.
        const QPoint pos = w ? w->pos() - ClientRectInWidget(old).topLeft() : QPoint();
        m_hWnd->parent = np;
        if (w) {
            // Qt hides a widget when its parent changes, so the wanted state is read first and set
            // again after the move.
            const bool visible = m_hWnd->style & WS_VISIBLE;
            w->setParent(np->widget.data());
            w->move(ClientRectInWidget(np).topLeft() + pos);
            w->setVisible(visible);
        }
    } else {
        m_hWnd->owner = np;
    }
    return FromHandle(old);
}

CWnd* CWnd::GetOwner() const {
    if (!m_hWnd) return nullptr;
    return FromHandle(m_hWnd->owner ? m_hWnd->owner : m_hWnd->parent);
}

void CWnd::SetOwner(CWnd* pOwnerWnd) {
    if (m_hWnd) m_hWnd->owner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr;
}

// Follows parents only, so an owned popup is its own top level and doesn't lead to its owner.
CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    while (h && h->parent) h = h->parent;
    return FromHandle(h);
}

HWND GetDlgItem(HWND hwnd, int id) {
    if (!IsLive(hwnd)) return nullptr;
    std::vector<HWND> children;
    CollectChildren(hwnd, children);
    HWND best = nullptr;
    for (HWND c : children)
        if (static_cast<int>(c->id) == id && (!best || c->zOrder < best->zOrder)) best = c;
    return best;
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

int GetDlgCtrlID(HWND hwnd) { return IsLive(hwnd) ? static_cast<int>(hwnd->id) : 0; }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) {
    if (!m_hWnd) return 0;
    const int old = static_cast<int>(m_hWnd->id);
    m_hWnd->id = static_cast<UINT>(nID);
    return old;
}

namespace {

// Siblings in stacking order, lowest first (Qt's child order, which raise() and lower() keep).
std::vector<HWND> Siblings(HWND h) {
    std::vector<HWND> out;
    // Child windows take their order from Qt. Top-level windows have no common Qt parent and are
    // sorted by zOrder instead.
    if (h->parent && h->parent->widget) {
        for (QObject* o : h->parent->widget->children())
            if (auto* w = qobject_cast<QWidget*>(o)) {
                HWND r = RecordOfWidget(w);
                if (r && r != h->parent && r->parent == h->parent && IsLive(r)) out.push_back(r);
            }
    } else {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        for (HWND c : g_live)
            if (!c->parent) out.push_back(c);
        std::sort(out.begin(), out.end(), [](HWND a, HWND b) { return a->zOrder < b->zOrder; });
    }
    return out;
}

}  // namespace

// Walks the stacking order. An unknown command, or a step past either end, gives null.
HWND GetWindow(HWND hwnd, UINT cmd) {
    if (!IsLive(hwnd)) return nullptr;
    if (cmd == GW_OWNER) return hwnd->owner;
    if (cmd == GW_CHILD) {
        // Read from the widget's children and not from CollectChildren, whose order isn't the
        // stacking order.
        std::vector<HWND> children;
        if (hwnd->widget)
            for (QObject* o : hwnd->widget->children())
                if (auto* w = qobject_cast<QWidget*>(o)) {
                    HWND r = RecordOfWidget(w);
                    if (r && r != hwnd && r->parent == hwnd && IsLive(r)) children.push_back(r);
                }
        // The first child is the top of the stacking order.
        return children.empty() ? nullptr : children.back();
    }
    std::vector<HWND> sib = Siblings(hwnd);
    std::reverse(sib.begin(), sib.end());  // top first, as GW_HWNDNEXT walks down
    auto it = std::find(sib.begin(), sib.end(), hwnd);
    // A window missing from the list, such as a child whose widget is gone, has no neighbours.
    if (it == sib.end()) return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    // With A lowest and C on top the list reads C, B, A: next of C is B, and next of A is null.
    case GW_HWNDNEXT: return (it + 1) != sib.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != sib.begin() ? *(it - 1) : nullptr;
    default: return nullptr;
    }
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }

BOOL IsChild(HWND parent, HWND hwnd) {
    if (!IsLive(parent) || !IsLive(hwnd)) return FALSE;
    // Begins at the parent, so a window isn't its own child. Owners aren't followed.
    for (HWND h = hwnd->parent; h; h = h->parent)
        if (h == parent) return TRUE;
    return FALSE;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }

BOOL IsWindow(HWND hwnd) { return IsLive(hwnd) ? TRUE : FALSE; }

int GetClassName(HWND hwnd, LPTSTR buffer, int maxCount) {
    if (!IsLive(hwnd) || !buffer || maxCount <= 0) return 0;
    // One place is kept for the closing zero: "Button" into a buffer of 5 becomes "Butt", and 4 is
    // returned.
    const int n = std::min<int>(maxCount - 1, static_cast<int>(hwnd->className.size()));
    std::copy_n(hwnd->className.c_str(), n, buffer);
    buffer[n] = 0;
    return n;
}

// Styles and state

DWORD CWnd::GetStyle() const { return m_hWnd ? m_hWnd->style : 0; }
DWORD CWnd::GetExStyle() const { return m_hWnd ? m_hWnd->exStyle : 0; }

// Removes first and then adds, so a bit named in both ends up set. FALSE also means that the style
// was already as asked.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    if (!m_hWnd) return FALSE;
    const DWORD old = m_hWnd->style;
    const DWORD next = (old & ~dwRemove) | dwAdd;
    if (next == old) return FALSE;
    SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(next));
    // Flags such as SWP_FRAMECHANGED are passed on with size, place and order held fixed; with
    // nFlags 0 there is no such call.
    if (nFlags) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    if (!m_hWnd) return FALSE;
    const DWORD old = m_hWnd->exStyle;
    const DWORD next = (old & ~dwRemove) | dwAdd;
    if (next == old) return FALSE;
    SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(next));
    if (nFlags) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    if (!IsLive(hwnd)) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(hwnd->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(hwnd->exStyle);
    case GWLP_ID: return static_cast<LONG_PTR>(hwnd->id);
    case GWLP_USERDATA: return hwnd->userData;
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(hwnd->parent ? hwnd->parent : hwnd->owner);
    default: return 0;
    }
}

// Changes one value of a window and returns the old one. Style changes are announced by
// WM_STYLECHANGING before and WM_STYLECHANGED after; id and user data are simply stored.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    if (!IsLive(hwnd) || !RequireUiThread("SetWindowLongPtr")) return 0;
    const LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_STYLE: {
        // A WM_STYLECHANGING handler may edit styleNew through the pointer, so the value used
        // below is read back from here.
        STYLESTRUCT styles{hwnd->style, static_cast<DWORD>(value)};
        CallWindow(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&styles));
        if (!IsLive(hwnd)) return old;
        const DWORD next = styles.styleNew;
        const DWORD changed = hwnd->style ^ next;
        // Four bits stay as they were, because more hangs on them than a bit: the calls below
        // bring about the change and set them. If WS_VISIBLE were stored here, ShowWindow would
        // think the window was already shown and return.
        hwnd->style = (next & ~(WS_VISIBLE | WS_DISABLED | WS_VSCROLL | WS_HSCROLL)) |
                      (hwnd->style & (WS_VISIBLE | WS_DISABLED | WS_VSCROLL | WS_HSCROLL));
        CWnd* w = CWnd::FromHandle(hwnd);
        if (changed & WS_VSCROLL) w->ShowScrollBar(SB_VERT, (next & WS_VSCROLL) != 0);
        if (changed & WS_HSCROLL) w->ShowScrollBar(SB_HORZ, (next & WS_HSCROLL) != 0);
        if (changed & WS_DISABLED) w->EnableWindow(!(next & WS_DISABLED));
        if (changed & WS_VISIBLE) w->ShowWindow((next & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
        // These bits change the frame's width and with it the client area.
        if (changed & (WS_BORDER | WS_DLGFRAME)) NoteGeometry(hwnd);
        // Reports the style actually reached, which may differ from what was asked for.
        styles.styleNew = hwnd->style;
        if (IsLive(hwnd)) CallWindow(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&styles));
        break;
    }
    case GWL_EXSTYLE: {
        STYLESTRUCT styles{hwnd->exStyle, static_cast<DWORD>(value)};
        CallWindow(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(GWL_EXSTYLE), reinterpret_cast<LPARAM>(&styles));
        if (!IsLive(hwnd)) return old;
        const DWORD changed = hwnd->exStyle ^ styles.styleNew;
        hwnd->exStyle = styles.styleNew;
        if (changed & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_LEFTSCROLLBAR)) NoteGeometry(hwnd);
        CallWindow(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(GWL_EXSTYLE), reinterpret_cast<LPARAM>(&styles));
        break;
    }
    case GWLP_ID: hwnd->id = static_cast<UINT>(value); break;
    case GWLP_USERDATA: hwnd->userData = value; break;
    // Other indexes are refused and change nothing, GWLP_HWNDPARENT among them, though it can be
    // read.
    default: return 0;
    }
    return old;
}

BOOL IsWindowVisible(HWND hwnd) {
    // The parents count too: a window with WS_VISIBLE on a hidden page isn't visible. Owners
    // aren't asked.
    for (HWND h = hwnd; h; h = h->parent) {
        if (!IsLive(h) || !(h->style & WS_VISIBLE)) return FALSE;
    }
    return TRUE;
}
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

BOOL IsWindowEnabled(HWND hwnd) { return IsLive(hwnd) && !(hwnd->style & WS_DISABLED); }

BOOL IsIconic(HWND hwnd) { return IsLive(hwnd) && !hwnd->parent && hwnd->widget && hwnd->widget->isMinimized(); }
BOOL IsZoomed(HWND hwnd) { return IsLive(hwnd) && !hwnd->parent && hwnd->widget && hwnd->widget->isMaximized(); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }

namespace {
// One lock for the whole layer: while a window holds it, locking another fails.
HWND g_lockedWindow = nullptr;
}

namespace vorn_ui {
HWND LockedUpdateWindow() { return g_lockedWindow; }
void NoteUpdateLockDestroyed(HWND h) {
    // Called from DestroyTree, so the lock doesn't go on pointing at a freed record.
    if (g_lockedWindow == h) g_lockedWindow = nullptr;
}
}  // namespace vorn_ui

// A handle locks that window's painting and null ends the lock. Locking a second time is refused,
// even for the same window, so calls don't nest.
BOOL LockWindowUpdate(HWND hwnd) {
    if (!RequireUiThread("LockWindowUpdate")) return FALSE;
    if (g_lockedWindow && !IsLive(g_lockedWindow)) g_lockedWindow = nullptr;
    if (!hwnd) {
        HWND locked = g_lockedWindow;
        g_lockedWindow = nullptr;
        if (!locked) return FALSE;
        if (QWidget* w = locked->widget.data()) w->setUpdatesEnabled(true);
        // What was drawn meanwhile shows now.
        RedrawWindow(locked, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return TRUE;
    }
    if (!IsLive(hwnd) || g_lockedWindow) return FALSE;
    g_lockedWindow = hwnd;
    // Qt stops showing the widget until the unlock, which then repaints the window and its
    // children whole.
    if (QWidget* w = hwnd->widget.data()) w->setUpdatesEnabled(false);
    return TRUE;
}
BOOL CWnd::LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
void CWnd::UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

// Returns whether the window was disabled before, not whether the call worked. When the state is
// already right, no message is sent.
BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (!m_hWnd || !RequireUiThread("EnableWindow")) return FALSE;
    const BOOL wasDisabled = (m_hWnd->style & WS_DISABLED) != 0;
    if (bEnable == !wasDisabled) return wasDisabled;
    if (bEnable) m_hWnd->style &= ~WS_DISABLED;
    else m_hWnd->style |= WS_DISABLED;
    if (QWidget* w = m_hWnd->widget.data()) w->setEnabled(bEnable != FALSE);
    // A disabled window may not keep the focus, whether it holds it itself or a window inside it
    // does.
    if (!bEnable && ::GetFocus() && (::GetFocus() == m_hWnd || ::IsChild(m_hWnd, ::GetFocus()))) ::SetFocus(nullptr);
    // A window that stops taking input ends what it was tracking, as a modal dialog over it asks.
    if (!bEnable && ::GetCapture() && (::GetCapture() == m_hWnd || ::IsChild(m_hWnd, ::GetCapture())))
        ::SendMessage(::GetCapture(), WM_CANCELMODE, 0, 0);
    // For a WM_CANCELMODE handler that didn't let go of the mouse.
    if (!bEnable && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled;
}
BOOL EnableWindow(HWND hwnd, BOOL enable) { return IsLive(hwnd) && CWnd::FromHandle(hwnd)->EnableWindow(enable); }

// Shows, hides or changes the state of a window and returns whether it was visible before. The
// style bit is the layer's own record of visibility; the Qt widget follows it.
BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_hWnd || !RequireUiThread("ShowWindow")) return FALSE;
    HWND h = m_hWnd;
    const BOOL wasVisible = (h->style & WS_VISIBLE) != 0;
    const bool show = nCmdShow != SW_HIDE;
    if (show && wasVisible && !h->parent && h->widget) {
        // A shown top-level window changes its state.
        QWidget* w = h->widget.data();
        if (nCmdShow == SW_SHOWMAXIMIZED) w->showMaximized();
        else if (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMINNOACTIVE) w->showMinimized();
        else if (nCmdShow == SW_RESTORE && (w->isMinimized() || w->isMaximized())) w->showNormal();
    }
    // Visibility stays the same, so no WM_SHOWWINDOW goes out; a top-level window is at most
    // raised.
    if (show == static_cast<bool>(wasVisible)) {
        if (show && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE && !h->parent && h->widget) Raise(h->widget.data());
        return wasVisible;
    }
    // Sent while the style still has its old value. The handler may destroy the window, so h is
    // tested again.
    SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!IsLive(h)) return wasVisible;
    QWidget* w = h->widget.data();
    if (show) {
        h->style |= WS_VISIBLE;
        if (!h->parent) h->zOrder = ++g_zCounter;
        if (w) {
            // Popups and WS_EX_NOACTIVATE windows are not activated, whatever command was given.
            const bool activate = !(nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE ||
                                    nCmdShow == SW_SHOWMINNOACTIVE || (h->style & WS_POPUP) ||
                                    (h->exStyle & WS_EX_NOACTIVATE));
            // Qt looks at this when the widget is shown, so it must be set before any of the show
            // calls below.
            w->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
            // The window relation has to be right before the window appears, or it may come up
            // behind its owner.
            if (!h->parent) KeepAboveOwner(h);
            if (nCmdShow == SW_SHOWMAXIMIZED) w->showMaximized();
            else if (nCmdShow == SW_RESTORE && (w->isMinimized() || w->isMaximized())) w->showNormal();
            else if (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMINNOACTIVE) w->showMinimized();
            else w->show();
            if (!h->parent) Raise(w);
            if (activate && !h->parent) w->activateWindow();
        }
        h->everShown = true;
        // The picture was given up on hiding, so all of it is drawn again.
        InvalidateAll(h, true);
    } else {
        h->style &= ~WS_VISIBLE;
        // Handed over before the widget is hidden, as Qt would then choose a new focus widget
        // itself. A top-level window has no parent, so nothing gets the focus.
        if (::GetFocus() && (::GetFocus() == h || ::IsChild(h, ::GetFocus()))) ::SetFocus(h->parent);
        if (w) w->hide();
        // A hidden window gives its picture up; showing it again repaints it whole. So do the
        // windows inside it: a page behind a tab keeps no pictures of its panes.
        CWindowOverlay::Drop(h);
        // Both are cleared because the store shows memory of storeBuffer; letting go of one alone
        // would free nothing.
        h->store = QImage();
        h->storeBuffer = QImage();
        h->invalid = QRegion();
        if (w)
            // The window widget has no meta-object of its own, so the search is for every widget
            // and the controls' Qt faces are told apart by their type.
            for (QWidget* child : w->findChildren<QWidget*>()) {
                const auto* inner = dynamic_cast<const CWindowWidget*>(child);
                const HWND c = inner ? inner->hwnd() : nullptr;
                if (!c || !IsLive(c) || c->store.isNull()) continue;
                CWindowOverlay::Drop(c);
                c->store = QImage();
                c->storeBuffer = QImage();
                // Marked invalid now, so the inner windows paint themselves once they are shown
                // again.
                InvalidateAll(c, true);
            }
    }
    return wasVisible;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) { return IsLive(hwnd) && CWnd::FromHandle(hwnd)->ShowWindow(cmdShow); }

void CWnd::SetWindowText(LPCTSTR lpszString) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString)); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    return static_cast<int>(SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const {
    const int length = GetWindowTextLength();
    // One character more than the length, for the closing zero: a text of 5 gets a buffer of 6,
    // and the string is then cut to what was really copied.
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int n = GetWindowText(buffer.data(), length + 1);
    buffer.resize(static_cast<std::size_t>(std::max(0, n)));
    rString = CString(buffer);
}

int CWnd::GetWindowTextLength() const { return static_cast<int>(SendMessage(WM_GETTEXTLENGTH, 0, 0)); }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0)));
}

void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }

QWidget* CWnd::GetWidget() const { return m_hWnd && IsLive(m_hWnd) ? m_hWnd->widget.data() : nullptr; }

// Geometry

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

// Screen rectangle of a window. The far edges are computed as left plus width because
// QRect::right() is one less: x = 10 with width 100 gives 110, not 109.
BOOL GetWindowRect(HWND hwnd, LPRECT rc) {
    QWidget* w = WidgetOf(hwnd);
    if (!w || !rc) return FALSE;
    QRect g;
    // Only a visible, ordinary top-level window has a frame from the window manager to include;
    // for the rest the widget itself is the whole window.
    if (w->isWindow() && !(hwnd->style & WS_POPUP) && w->isVisible()) g = w->frameGeometry();
    else g = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *rc = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

BOOL GetClientRect(HWND hwnd, LPRECT rc) {
    if (!rc || !IsLive(hwnd)) return FALSE;
    const QRect r = ClientRectInWidget(hwnd);
    *rc = RECT{0, 0, r.width(), r.height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    if (!point || !IsLive(hwnd)) return FALSE;
    // The origin is that of the client area, so borders and a scroll bar on the left are already
    // allowed for. ScreenToClient takes the same offset off again.
    const QPoint o = ClientOriginOnScreen(hwnd);
    point->x += o.x();
    point->y += o.y();
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    if (!point || !IsLive(hwnd)) return FALSE;
    const QPoint o = ClientOriginOnScreen(hwnd);
    point->x -= o.x();
    point->y -= o.y();
    return TRUE;
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
// Treats the rectangle as two points, top-left and bottom-right, relying on a RECT being laid out
// like two POINTs in a row. The size doesn't change.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

// Moves points from one window's client coordinates to another's; null stands for the screen. With
// origins (100, 50) and (80, 40) the offset is (20, 10), so (5, 5) becomes (25, 15). The offset is
// also returned, packed in two 16-bit halves.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    const QPoint a = from ? ClientOriginOnScreen(from) : QPoint();
    const QPoint b = to ? ClientOriginOnScreen(to) : QPoint();
    const QPoint d = a - b;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += d.x();
        points[i].y += d.y();
    }
    return MAKELONG(d.x(), d.y());
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    if (lpRect) MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    if (!IsLive(hwnd)) return FALSE;
    CWnd::FromHandle(hwnd)->MoveWindow(x, y, width, height, repaint);
    return TRUE;
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP;
    if (pWndInsertAfter == reinterpret_cast<const CWnd*>(HWND_TOPMOST)) after = HWND_TOPMOST;
    else if (pWndInsertAfter == reinterpret_cast<const CWnd*>(HWND_BOTTOM)) after = HWND_BOTTOM;
    else if (pWndInsertAfter == reinterpret_cast<const CWnd*>(HWND_NOTOPMOST)) after = HWND_NOTOPMOST;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

// Sizes, moves and restacks a window, each unless its flag says no, and then reports with
// WM_WINDOWPOSCHANGED. Showing, hiding and the frame update come after that message.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!RequireUiThread("SetWindowPos")) return FALSE;
    QWidget* w = WidgetOf(hwnd);
    if (!w) return FALSE;
    const QSize oldSize = w->size();
    if (!(flags & SWP_NOSIZE)) w->resize(std::max(0, cx), std::max(0, cy));
    if (!(flags & SWP_NOMOVE)) {
        // A child's position counts from its parent's client area and is shifted to widget
        // coordinates; a top-level window uses the screen.
        if (hwnd->parent) w->move(ClientRectInWidget(hwnd->parent).topLeft() + QPoint(x, y));
        else w->move(x, y);
    }
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            // Staying on top is for top-level windows; for a child both markers only raise it
            // among its siblings.
            if (!hwnd->parent) {
                const bool top = insertAfter == HWND_TOPMOST;
                if (top) hwnd->exStyle |= WS_EX_TOPMOST;
                else hwnd->exStyle &= ~WS_EX_TOPMOST;
                // Qt hides a window when its flags change, so one that was showing has to be shown
                // again.
                const bool visible = w->isVisible();
                w->setWindowFlag(Qt::WindowStaysOnTopHint, top);
                if (visible) w->show();
            }
            Raise(w);
            if (!hwnd->parent) hwnd->zOrder = ++g_zCounter;
        } else if (insertAfter == HWND_TOP) {
            Raise(w);
            if (!hwnd->parent) hwnd->zOrder = ++g_zCounter;
        } else if (insertAfter == HWND_BOTTOM) {
            if (!w->isWindow() || !IsOffscreen()) w->lower();
            // Each lowered window goes under those lowered before it: with the counter at 12 the
            // first gets -13 and the next -14.
            if (!hwnd->parent) hwnd->zOrder = -(++g_zCounter);
        } else if (IsLive(insertAfter) && insertAfter->widget) {
            if (!w->isWindow() || !IsOffscreen()) w->stackUnder(insertAfter->widget.data());
            if (!hwnd->parent) hwnd->zOrder = insertAfter->zOrder - 1;
        }
    }
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    // The default processing answers by calling NoteGeometry, so a handler that doesn't pass the
    // message on leaves that out.
    CallWindow(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (!IsLive(hwnd)) return TRUE;
    if (flags & SWP_SHOWWINDOW) CWnd::FromHandle(hwnd)->ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) CWnd::FromHandle(hwnd)->ShowWindow(SW_HIDE);
    if (IsLive(hwnd) && (flags & SWP_FRAMECHANGED)) {
        // The bars are placed anew before the geometry is noted, since the frame may have become
        // wider or narrower.
        LayoutScrollBars(hwnd);
        NoteGeometry(hwnd);
        if (QWidget* ww = hwnd->widget.data()) ww->update();
    }
    (void)oldSize;
    return TRUE;
}

void CWnd::BringWindowToTop() { SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// Centres over the owner, over the parent's client area for a child, or on the primary screen when
// there is neither. The sum is done in screen coordinates.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    CRect mine, area;
    GetWindowRect(&mine);
    CWnd* owner = pAlternateOwner ? pAlternateOwner : GetOwner();
    if (owner && !IsChildStyle(GetStyle())) {
        owner->GetWindowRect(&area);
    } else if (IsChildStyle(GetStyle())) {
        GetParent()->GetClientRect(&area);
        GetParent()->ClientToScreen(&area);
    } else {
        const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
        area = CRect(s.left(), s.top(), s.left() + s.width(), s.top() + s.height());
    }
    // Half of the spare room goes on each side: an area 800 wide from 0 and a window 200 wide give
    // x = 300. A window larger than the area sticks out equally on both sides.
    CPoint p(area.left + (area.Width() - mine.Width()) / 2, area.top + (area.Height() - mine.Height()) / 2);
    // SetWindowPos expects a child's place in its parent's client coordinates.
    if (IsChildStyle(GetStyle())) GetParent()->ScreenToClient(&p);
    SetWindowPos(nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }

int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw) {
    QWidget* w = WidgetOf(hwnd);
    if (!w || !RequireUiThread("SetWindowRgn")) return 0;
    // The window owns the region from here on.
    if (hwnd->windowRgn && hwnd->windowRgn != rgn) DeleteObject(hwnd->windowRgn);
    // The caller must not delete the region after this; the next SetWindowRgn or the window's
    // destruction does. Setting the same region again keeps it.
    hwnd->windowRgn = rgn;
    // A null region lifts the mask and gives the window its full rectangle back.
    if (RgnRecord* r = ToRgn(rgn)) w->setMask(r->region);
    else w->clearMask();
    if (redraw) w->update();
    return 1;
}

int CWnd::GetWindowRgn(HRGN hRgn) const {
    RgnRecord* dst = ToRgn(hRgn);
    RgnRecord* src = m_hWnd ? ToRgn(m_hWnd->windowRgn) : nullptr;
    if (!dst || !src) return ERROR;
    // The caller gets a copy of the shape, and the window keeps its own region. ERROR means that
    // one of the two regions is missing.
    dst->region = src->region;
    return src->region.rectCount() > 1 ? COMPLEXREGION : (src->region.isEmpty() ? NULLREGION : SIMPLEREGION);
}

// Makes a window for callers that work with handles alone, behind a plain CWnd of its own. The
// instance argument isn't used; CreateEx puts in the program's.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE, LPVOID param) {
    auto* wnd = new CWnd;
    if (!wnd->CreateEx(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId, param)) {
        delete wnd;
        return nullptr;
    }
    HWND h = wnd->m_hWnd;
    // Also makes FromHandlePermanent answer null for this window, and lets Attach replace the
    // plain object.
    h->ownsWnd = true;  // the wrapper goes with the window
    return h;
}

// The plain window procedure.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(hwnd)) return 0;
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_ERASEBKGND: {
        HBRUSH brush = hwnd->cls.hbrBackground;
        // With no brush nothing is painted, and 0 says that the background wasn't erased.
        if (!brush) return 0;
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair marks the invalid part as painted; without it the window would keep
        // asking for WM_PAINT.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETCURSOR: {
        // The parent is asked first and may settle the cursor for its children by returning
        // nonzero. Otherwise the class cursor applies over the client area and the arrow over the
        // frame.
        if (hwnd->parent && SendMessage(hwnd->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        if (LOWORD(lParam) == HTCLIENT && hwnd->cls.hCursor) SetCursor(hwnd->cls.hCursor);
        else if (LOWORD(lParam) != HTCLIENT) SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return FALSE;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
        // Passed up from parent to parent until one handles it; at the top level it ends with 0.
        return hwnd->parent ? SendMessage(hwnd->parent, message, wParam, lParam) : 0;
    case WM_RBUTTONUP: {
        // A right click asks for the context menu at the pointer, in screen coordinates.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &p);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
        return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
        // The menu key and Shift+F10 ask for it from the keyboard: the point is (-1, -1).
        if ((message == WM_KEYUP && wParam == VK_APPS) ||
            (message == WM_SYSKEYDOWN && wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000)))
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
        return 0;
    case WM_MOUSEACTIVATE:
        if (hwnd->parent) {
            // The outermost windows decide first, as each parent passes the question up before
            // answering; a nonzero answer is final.
            const LRESULT r = SendMessage(hwnd->parent, message, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    // Closing destroys by default; a window that wants to ask first must handle WM_CLOSE and not
    // pass it on.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_CANCELMODE:
        // Releases the mouse only if this window has it, leaving another window's capture alone.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_SETTEXT: {
        hwnd->text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"";
        // A child's text isn't shown by a frame, so only top-level windows pass it to Qt as their
        // title.
        if (hwnd->widget && !hwnd->parent) hwnd->widget->setWindowTitle(QString::fromStdWString(hwnd->text));
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPTSTR>(lParam);
        const int max = static_cast<int>(wParam);
        if (!buffer || max <= 0) return 0;
        // wParam counts the closing zero, so at most max - 1 characters are copied; longer text is
        // cut.
        const int n = std::min<int>(max - 1, static_cast<int>(hwnd->text.size()));
        std::copy_n(hwnd->text.c_str(), n, buffer);
        buffer[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(hwnd->text.size());
    case WM_SETFONT:
        hwnd->font = reinterpret_cast<HFONT>(wParam);
        // lParam says whether to repaint with the new font at once.
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(hwnd->font);
    case WM_SETREDRAW:
        hwnd->redraw = wParam != 0;
        return 0;
    case WM_NCHITTEST: {
        // lParam holds screen coordinates. They are read with their sign, as a screen left of or
        // above the main one has negative ones.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(hwnd, &p);
        RECT rc;
        GetClientRect(hwnd, &rc);
        // Tested from the inside out: client area, then the scroll bars beside it, and what is
        // left counts as border.
        if (PtInRect(&rc, p)) return HTCLIENT;
        if ((hwnd->style & WS_VSCROLL) && p.x >= rc.right && p.y >= 0 && p.y < rc.bottom) return HTVSCROLL;
        if ((hwnd->style & WS_HSCROLL) && p.y >= rc.bottom && p.x >= 0 && p.x < rc.right) return HTHSCROLL;
        return HTBORDER;
    }
    case WM_WINDOWPOSCHANGED:
        NoteGeometry(hwnd);
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // A control that chooses its own colours (ON_WM_CTLCOLOR_REFLECT) answers first.
        HWND control = reinterpret_cast<HWND>(lParam);
        // A window asking about itself is left out, so the question isn't reflected back to it.
        if (CWnd* child = control != hwnd ? CWnd::FromHandlePermanent(control) : nullptr) {
            LRESULT brush = 0;
            // An answer without a brush doesn't count, and the system colours below apply.
            if (child->OnChildNotify(message, wParam, lParam, &brush) && brush) return brush;
        }
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Dialogs, labels, buttons and message boxes get the button face colour; edits, lists and
        // scroll bars the window colour.
        const bool face = message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN ||
                          message == WM_CTLCOLORMSGBOX;
        if (dc) {
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(face ? COLOR_BTNFACE : COLOR_WINDOW));
        }
        return reinterpret_cast<LRESULT>(GetSysColorBrush(face ? COLOR_BTNFACE : COLOR_WINDOW));
    }
    default: return 0;
    }
}

// Default handlers: each hands its message to the default processing.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// Default repeats the stored message, so the arguments a derived handler passes to these base
// versions are ignored.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
// Leads to WM_CLOSE in the plain procedure, which destroys the window; an override that doesn't
// call it keeps the window open.
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
// The default turns this into WM_CONTEXTMENU, so an override that leaves out the base call also
// loses the context menu for right clicks.
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
// The menu key is turned into WM_CONTEXTMENU here by the default, and Shift+F10 in OnSysKeyDown.
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
// Goes on to the parent by default, so a menu handled by a frame also works for the windows inside
// it.
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnTimeChange() { Default(); }
LRESULT CWnd::OnThemeChanged() { return Default(); }
// The default asks the control for its own colours first, so an override that starts with the base
// call lets reflected colours through and may then replace the brush.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
