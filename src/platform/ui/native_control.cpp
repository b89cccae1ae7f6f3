/*
 * Lets Qt widgets serve as the faces of windows that are driven by messages. The registered
 * classes share NativeClassProc, which has a factory build the control on WM_NCCREATE and then
 * passes messages to its WndProc. Input messages are rebuilt as Qt events and sent to the face;
 * what happens there goes back to the parent as WM_COMMAND or WM_NOTIFY. Such calls can run code
 * that destroys the window, so IsLive and QPointer tests stand between them and further use of the
 * control. The end of the file converts fonts, colours, icons and strings.
 */
#include "platform/ui/native_control.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cwchar>
#include <map>
#include <string>

#include "platform/ui/common_control_defs.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_records.h"
#include "platform/ui/icon.h"
#include "platform/ui/image_list.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_class.h"
#include "platform/ui/window_overlay.h"
#include "platform/ui/window_record.h"

namespace vorn_ui {

namespace {

// A count and not a flag, because an event being delivered can cause another message that is
// forwarded in turn.
int g_passingInput = 0;

// Holds the count up for the life of one delivery. It cannot be copied, so each increment has
// exactly one decrement, on early returns too.
struct PassInput {
    PassInput() { ++g_passingInput; }
    ~PassInput() { --g_passingInput; }
    PassInput(const PassInput&) = delete;
    PassInput& operator=(const PassInput&) = delete;
};

// Built on first use, so it does not depend on the order in which static objects are constructed.
std::map<std::wstring, NativeControlFactory>& Factories() {
    static std::map<std::wstring, NativeControlFactory> factories;
    return factories;
}

// Changes only A to Z, so the result does not vary with the locale. Class names are stored and
// looked up through it, which makes "Edit" and "EDIT" the same key.
std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return s;
}


LRESULT NativeClassProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    // A WM_PAINT without a device context is a real paint cycle; the record notes that it got as
    // far as the control's own procedure.
    if (message == WM_PAINT && !wParam) h->paintReachedControl = true;
    CNativeControl* control = CNativeControl::Of(h);
    // The control is built with the first message that needs it, so the messages of creation that
    // follow already find it through Of. Without a control the default processing answers.
    if (!control && message == WM_NCCREATE) {
        auto it = Factories().find(Lower(h->className));
        if (it != Factories().end()) control = it->second(h);
    }
    if (!control) return ::DefWindowProc(h, message, wParam, lParam);
    const LRESULT result = control->WndProc(message, wParam, lParam);
    // The message may have destroyed the control, so only the handle is used from here on.
    CWindowOverlay::NoteControlMessage(h, message);
    return result;
}

void Register(const wchar_t* name, UINT style, NativeControlFactory factory) {
    Factories()[Lower(name)] = factory;
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = &NativeClassProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// Returns 0 for a key that has no counterpart, and ForwardKey then drops it. Letters and digits
// use their character codes, so 'C' gives Key_A + 2, which is Key_C.
int QtKeyOfVk(UINT vk) {
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + static_cast<int>(vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + static_cast<int>(vk - '0');
    if (vk >= static_cast<UINT>(VK_F1) && vk <= static_cast<UINT>(VK_F24)) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    if (vk >= static_cast<UINT>(VK_NUMPAD0) && vk <= static_cast<UINT>(VK_NUMPAD9))
        return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
    switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_F4: return Qt::Key_F4;
    case VK_ADD: return Qt::Key_Plus;
    case VK_SUBTRACT: return Qt::Key_Minus;
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    case VK_DIVIDE: return Qt::Key_Slash;
    case VK_DECIMAL: return Qt::Key_Period;
    default: return 0;
    }
}

Qt::KeyboardModifiers CurrentModifiers() {
    Qt::KeyboardModifiers m;
    // The high bit says that the key is down; the low bit is the toggle state and must not count.
    if (GetKeyState(VK_SHIFT) & 0x8000) m |= Qt::ShiftModifier;
    if (GetKeyState(VK_CONTROL) & 0x8000) m |= Qt::ControlModifier;
    if (GetKeyState(VK_MENU) & 0x8000) m |= Qt::AltModifier;
    return m;
}

Qt::MouseButtons ButtonsOf(WPARAM flags) {
    Qt::MouseButtons b;
    if (flags & MK_LBUTTON) b |= Qt::LeftButton;
    if (flags & MK_RBUTTON) b |= Qt::RightButton;
    if (flags & MK_MBUTTON) b |= Qt::MiddleButton;
    return b;
}

}  // namespace

// sendEvent returns after the event has been handled, so callers may build it on the stack, and
// the count covers just the delivery.
void SendInputToQt(QWidget* target, QEvent* e) {
    PassInput pass;
    QCoreApplication::sendEvent(target, e);
}

void SendWheelToQt(QWidget* target, UINT message, WPARAM wParam, LPARAM lParam, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers) {
    // Unlike the button messages, wheel messages carry screen coordinates.
    const QPoint global(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // The high word is signed: 0xFF88 is -120, one notch towards the user.
    const int delta = static_cast<short>(HIWORD(wParam));
    // The two systems count sideways turns in opposite directions, hence the minus sign.
    const QPoint angle = message == WM_MOUSEHWHEEL ? QPoint(-delta, 0) : QPoint(0, delta);
    QWheelEvent e(QPointF(target->mapFromGlobal(global)), QPointF(global), QPoint(), angle, buttons, modifiers,
                  Qt::NoScrollPhase, false);
    SendInputToQt(target, &e);
}

// Tells whether Qt should process an input event itself: either the event was forwarded from here,
// or the widget is in a popup of Qt's own, such as an open combo list, that no window record
// stands behind.
bool QtHandlesInput(const QWidget* w) {
    if (g_passingInput > 0) return true;
    if (!w) return false;
    const QWidget* window = w->window();
    return window->windowType() == Qt::Popup && !dynamic_cast<const CWindowWidget*>(window);
}

// Callers may run this before each creation; the registration is done once.
void EnsureNativeClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    Register(L"BUTTON", CS_DBLCLKS, &CreateButtonControl);
    Register(L"EDIT", CS_DBLCLKS, &CreateEditControl);
    Register(L"STATIC", 0, &CreateStaticControl);
    Register(L"COMBOBOX", CS_DBLCLKS, &CreateComboBoxControl);
    Register(L"LISTBOX", CS_DBLCLKS, &CreateListBoxControl);
    Register(L"SCROLLBAR", CS_DBLCLKS, &CreateScrollBarControl);
    Register(WC_LISTVIEW, CS_DBLCLKS, &CreateListViewControl);
    Register(WC_TREEVIEW, CS_DBLCLKS, &CreateTreeViewControl);
    Register(PROGRESS_CLASS, 0, &CreateProgressControl);
    Register(DATETIMEPICK_CLASS, CS_DBLCLKS, &CreateDateTimeControl);
    Register(MONTHCAL_CLASS, CS_DBLCLKS, &CreateMonthCalControl);
    Register(TOOLTIPS_CLASS, 0, &CreateToolTipControl);
    Register(L"VornMenuBar", 0, &CreateMenuBarControl);
}

CNativeControl::CNativeControl(HWND h) : m_hwnd(h) {
    QWidget* container = h->widget.data();
    // The container now owns the control and deletes it together with the window's widget.
    setParent(container);
    h->control = this;
    // WS_VSCROLL and WS_HSCROLL of a control ask for the Qt widget's own scroll bars, not
    // for the window's: the style keeps the bits, the window loses its bars.
    for (auto& bar : h->scroll) {
        delete bar.bar;
        bar.bar = nullptr;
    }
}

CNativeControl::~CNativeControl() {
    // The record may be gone or may already point at another control; only a pointer to this one
    // is cleared.
    if (IsLive(m_hwnd) && m_hwnd->control == this) m_hwnd->control = nullptr;
}

CNativeControl* CNativeControl::Of(HWND h) {
    if (!IsLive(h) || !h->widget) return nullptr;
    return h->control;
}

// Style, Parent and Id answer zero or null once the window is gone, so signals that arrive late
// can still call them.
DWORD CNativeControl::Style() const { return IsLive(m_hwnd) ? m_hwnd->style : 0; }
HWND CNativeControl::Parent() const { return IsLive(m_hwnd) ? m_hwnd->parent : nullptr; }
UINT CNativeControl::Id() const { return IsLive(m_hwnd) ? m_hwnd->id : 0; }

// Puts the widget into the window: the container becomes its parent and owner, and its geometry is
// the client area. The container must still exist.
void CNativeControl::SetQtWidget(QWidget* w) {
    QWidget* container = m_hwnd->widget.data();
    m_widget = w;
    w->setParent(container);
    w->setGeometry(ClientRectInWidget(m_hwnd));
    w->setFont(FontOfWindow(m_hwnd));
    // Focus given to the container ends up in the face, so the window and Qt agree on who has it.
    container->setFocusProxy(w);
    w->installEventFilter(this);
    // A scroll area paints and takes its input in the viewport, which a filter on the area itself
    // would not see.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->installEventFilter(this);
    w->show();
}

void CNativeControl::DropQtWidget() {
    QWidget* w = m_widget.data();
    if (!w) return;
    // Both pointers are cleared before the widget is hidden, so that code run by hiding it finds
    // no face. The grab may point at the face or at a child of it.
    m_widget = nullptr;
    m_mouseGrab = nullptr;
    if (QWidget* container = m_hwnd->widget.data(); container && container->focusProxy() == w)
        container->setFocusProxy(nullptr);
    w->removeEventFilter(this);
    w->hide();
    // Later: the face may be the sender of the signal that got here.
    w->deleteLater();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// Tells the parent, or the owner for a window without a parent. Its handler runs before this
// returns and may destroy the control.
void CNativeControl::Command(UINT code) {
    HWND parent = Parent();
    if (!parent) parent = IsLive(m_hwnd) ? m_hwnd->owner : nullptr;
    if (parent) SendMessage(parent, WM_COMMAND, MAKEWPARAM(Id(), code), reinterpret_cast<LPARAM>(m_hwnd));
}

// Fills in the header and returns the parent's answer; with nobody to ask the answer is 0. The
// caller keeps ownership of the structure.
LRESULT CNativeControl::Notify(NMHDR* hdr, int code) {
    hdr->hwndFrom = m_hwnd;
    hdr->idFrom = Id();
    hdr->code = static_cast<UINT>(code);
    HWND parent = Parent();
    if (!parent) parent = IsLive(m_hwnd) ? m_hwnd->owner : nullptr;
    if (!parent) return 0;
    return SendMessage(parent, WM_NOTIFY, Id(), reinterpret_cast<LPARAM>(hdr));
}

// The base class keeps its text in the window record alone; controls whose text lives in the
// widget override this pair.
void CNativeControl::SetText(const std::wstring& text) { m_hwnd->text = text; }
std::wstring CNativeControl::GetText() const { return m_hwnd->text; }

void CNativeControl::ApplyFont(const QFont& font) {
    if (m_widget) m_widget->setFont(font);
}

UINT CNativeControl::DlgCode(const MSG*) const { return 0; }

// Common handling for the controls, whose own procedures fall back to it. Input goes to the
// forwarding methods, text and font reach the face through virtual calls, and the rest goes to the
// default processing.
LRESULT CNativeControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND h = m_hwnd;
    switch (message) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        if (m_widget) m_widget->setGeometry(ClientRectInWidget(h));
        return ::DefWindowProc(h, message, wParam, lParam);
    case WM_SETTEXT: {
        const std::wstring text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"";
        // Stored before the virtual call, so the record is current even when an override only
        // touches the widget.
        h->text = text;
        SetText(text);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPTSTR>(lParam);
        const int max = static_cast<int>(wParam);
        if (!buffer || max <= 0) return 0;
        const std::wstring text = GetText();
        // wParam counts the terminator: with room for 4, "Hello" is copied as "Hel" and the answer
        // is 3.
        const int n = std::min<int>(max - 1, static_cast<int>(text.size()));
        std::copy_n(text.c_str(), n, buffer);
        buffer[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(GetText().size());
    case WM_SETFONT:
        h->font = reinterpret_cast<HFONT>(wParam);
        ApplyFont(FontOfWindow(h));
        if (lParam && m_widget) m_widget->update();
        return 0;
    case WM_GETDLGCODE: return DlgCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocus(message == WM_SETFOCUS);
        return 0;
    case WM_RBUTTONUP:
    case WM_KEYUP:
    case WM_SYSKEYDOWN: {
        // The control takes the input, then the default processing asks for the context menu.
        QPointer<CNativeControl> alive(this);
        if (message == WM_RBUTTONUP) ForwardMouse(message, wParam, lParam);
        else ForwardKey(message, wParam, lParam);
        // Forwarding may have deleted the control. In that case the window gets no further
        // processing.
        return alive ? ::DefWindowProc(h, message, wParam, lParam) : 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE: return ForwardMouse(message, wParam, lParam);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: return ForwardWheel(message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR: return ForwardKey(message, wParam, lParam);
    case WM_PRINTCLIENT:
        PrintTo(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT:
        // A device context in wParam asks for a picture of the face; without one this is the
        // ordinary paint cycle.
        if (wParam) {
            PrintTo(reinterpret_cast<HDC>(wParam));
            return 0;
        }
        return ::DefWindowProc(h, message, wParam, lParam);
    case WM_ERASEBKGND: return 1;  // the Qt widget covers the client area
    default: return ::DefWindowProc(h, message, wParam, lParam);
    }
}

// Rebuilds a mouse message as a QMouseEvent for the widget under the pointer, or for the one that
// took the last press.
LRESULT CNativeControl::ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* container = m_hwnd->widget.data();
    if (!m_widget || !container) return 0;
    // lParam counts from the client area but the container includes the border: with a client area
    // at (2, 2), the point (10, 5) becomes (12, 7).
    const QPoint inContainer = ClientRectInWidget(m_hwnd).topLeft() + QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (message) {
    case WM_LBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
    case WM_RBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
    case WM_MBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::MiddleButton; break;
    case WM_LBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
    case WM_RBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::RightButton; break;
    case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    case WM_MBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::MiddleButton; break;
    default: break;
    }
    // A press gives the control the focus, as clicking a control does.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        (m_widget->focusPolicy() & Qt::ClickFocus) && GetFocus() != m_hwnd) {
        QPointer<CNativeControl> alive(this);
        SetFocus(m_hwnd);
        // Moving the focus sends messages to other windows, whose handlers may have removed the
        // control or its face.
        if (!alive || !m_widget) return 0;
    }
    QWidget* target = nullptr;
    // After a press, moves and the release stay with the widget that was pressed, even outside it,
    // as in Qt's own delivery. Without this a scroll bar would lose its thumb when the pointer
    // leaves it.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && m_mouseGrab) target = m_mouseGrab.data();
    if (!target) target = FaceWidgetAt(inContainer);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) m_mouseGrab = target;
    const QPoint local = target->mapFrom(container, inContainer);
    const QPoint global = container->mapToGlobal(inContainer);
    Qt::KeyboardModifiers modifiers = CurrentModifiers();
    if (wParam & MK_SHIFT) modifiers |= Qt::ShiftModifier;
    if (wParam & MK_CONTROL) modifiers |= Qt::ControlModifier;
    Qt::MouseButtons buttons = ButtonsOf(wParam);
    // Qt expects the button in the set during its press and no longer in it during its release.
    // Letting go of the left button while the right is held leaves only the right.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) buttons |= button;
    if (type == QEvent::MouseButtonRelease) buttons &= ~Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(local), QPointF(target->mapTo(target->window(), local)), QPointF(global), button,
                  buttons, modifiers);
    e.setTimestamp(GetMessageTime());
    QPointer<CNativeControl> self(this);
    SendInputToQt(target, &e);
    // The grab ends with the last button. The object is tested first because the event may have
    // deleted it.
    if (self && type == QEvent::MouseButtonRelease && !buttons) m_mouseGrab = nullptr;
    return 0;
}

QWidget* CNativeControl::FaceWidgetAt(QPoint inContainer) const {
    QWidget* container = m_hwnd->widget.data();
    // A face hidden because the class paints the control alone still takes the input.
    QWidget* target = m_widget->isHidden() ? m_widget->childAt(m_widget->mapFrom(container, inContainer))
                                           : container->childAt(inContainer);
    // A hit outside the face, or none, falls back to the face itself, so the result is not null
    // while there is a face.
    if (!target || !(target == m_widget || m_widget->isAncestorOf(target))) target = m_widget.data();
    return target;
}

LRESULT CNativeControl::ForwardWheel(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* container = m_hwnd->widget.data();
    if (!m_widget || !container) return 0;
    const QPoint global(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // The wheel goes to the widget under the pointer; a mouse grab does not redirect it.
    QWidget* target = FaceWidgetAt(container->mapFromGlobal(global));
    SendWheelToQt(target, message, wParam, lParam, ButtonsOf(LOWORD(wParam)), CurrentModifiers());
    return 0;
}

LRESULT CNativeControl::ForwardKey(UINT message, WPARAM wParam, LPARAM) {
    if (!m_widget) return 0;
    QWidget* target = QApplication::focusWidget();
    // An editor opened inside the face takes the keys while it has the focus; otherwise they go to
    // the face.
    if (!target || !(target == m_widget || m_widget->isAncestorOf(target))) target = m_widget.data();
    if (message == WM_CHAR) {
        const auto c = static_cast<char32_t>(wParam);
        if (c < 0x20 || c == 0x7F) return 0;  // control characters act through their key
        const QString text = QString::fromUcs4(&c, 1);
        // WM_CHAR brings the text without a key, and the WM_KEYDOWN below brings the key without
        // text. Sending both in one event would type each character twice.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        SendInputToQt(target, &e);
        return 0;
    }
    const int key = QtKeyOfVk(static_cast<UINT>(wParam));
    if (!key) return 0;
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, key, CurrentModifiers(), QString());
    SendInputToQt(target, &e);
    return 0;
}

// Copies a picture of the face into a device context: the grab becomes 32-bit rows, then a bitmap,
// then a BitBlt.
void CNativeControl::PrintTo(HDC dc) {
    if (!m_widget || !dc) return;
    const QImage picture = m_widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    CBitmap bitmap;
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        // Copied row by row because the buffer has no gaps between rows: in a picture 10 wide, row
        // 2 starts at element 20.
        std::copy_n(row, picture.width(), bits.begin() + static_cast<std::ptrdiff_t>(y) * picture.width());
    }
    if (!bitmap.CreateBitmap(picture.width(), picture.height(), 1, 32, bits.data())) return;
    // The control has painted itself: a class painting it keeps the face on show.
    m_hwnd->paintReachedControl = true;
    m_hwnd->facePicture = picture;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    ::BitBlt(dc, 0, 0, picture.width(), picture.height(), memory.m_hDC, 0, 0, SRCCOPY);
    // The old bitmap goes back before both objects are destroyed, because a bitmap cannot be
    // deleted while it is selected.
    memory.SelectObject(old);
}

// Asks the parent for colours by the WM_CTLCOLOR message the control names, and carries the answer
// into the palette. A control that names none is left alone.
void CNativeControl::UpdateColors() {
    const UINT kind = CtlColorMessage();
    HWND parent = Parent();
    if (!kind || !parent || !m_widget) return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const bool face = kind == WM_CTLCOLORSTATIC || kind == WM_CTLCOLORBTN;
    // The defaults are set before the parent is asked, so a handler that changes nothing leaves
    // the system colours in place.
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(face ? COLOR_BTNFACE : COLOR_WINDOW));
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent, kind, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                      reinterpret_cast<LPARAM>(m_hwnd)));
    // The handler of the parent has run in between and may have removed the face.
    if (!m_widget) return;
    bool hollow = false;
    // Without a brush the background colour set on the device context counts.
    const COLORREF back = brush ? ColorOfBrush(brush, &hollow) : dc.GetBkColor();
    const COLORREF text = dc.GetTextColor();
    // This runs from paint events, and a new palette asks for another paint. Stopping when nothing
    // has changed keeps the two from feeding each other without end.
    if (m_colorsKnown && back == m_back && text == m_text && hollow == m_transparent) return;
    m_colorsKnown = true;
    m_back = back;
    m_text = text;
    m_transparent = hollow;
    QPalette palette = m_widget->palette();
    // The text colour the parent asks for is that of an enabled control; a disabled one keeps
    // its grey text, as the system draws it.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, QColorOf(text));
    if (face) {
        palette.setColor(QPalette::Window, QColorOf(back));
        // Check boxes and radio buttons fill their label with the button colour.
        if (kind == WM_CTLCOLORSTATIC) palette.setColor(QPalette::Button, QColorOf(back));
        // With a hollow brush the face does not fill its background, and what lies behind it
        // shows.
        m_widget->setAutoFillBackground(!hollow);
    } else {
        palette.setColor(QPalette::Base, QColorOf(back));
    }
    m_widget->setPalette(palette);
    if (!face) return;
    // The container shows through where the widget does not paint.
    if (QWidget* container = m_hwnd->widget.data()) {
        QPalette cp = container->palette();
        cp.setColor(QPalette::Window, QColorOf(back));
        container->setPalette(cp);
    }
}

// Watches the face and its viewport but passes the base class's answer on, so that the widget
// still gets the events.
bool CNativeControl::eventFilter(QObject* watched, QEvent* e) {
    if ((e->type() == QEvent::Paint || e->type() == QEvent::Show) && IsLive(m_hwnd)) UpdateColors();
    // The face may hide the window's own picture from Qt's painting; a class that paints the
    // control itself still gets its WM_PAINT, after this paint of the face.
    if (e->type() == QEvent::Paint && IsLive(m_hwnd) && !m_hwnd->invalid.isEmpty() && CWindowOverlay::PaintsItself(m_hwnd)) {
        QPointer<CNativeControl> self(this);
        // A delay of zero runs the cycle after the current paint event has returned, not inside
        // it. The timer is bound to this object and does not fire once the object is deleted.
        QTimer::singleShot(0, this, [self] {
            if (self && IsLive(self->m_hwnd)) RunPaintCycle(self->m_hwnd);
        });
    }
    return QObject::eventFilter(watched, e);
}

// Helpers

QFont QFontOfHandle(HFONT font) {
    // An unknown or null handle falls back to the stock GUI font, and after that to the
    // application's font.
    if (FontRecord* f = ToFont(font)) return f->font;
    FontRecord* gui = ToFont(GetStockObject(DEFAULT_GUI_FONT));
    return gui ? gui->font : QApplication::font();
}

QFont FontOfWindow(HWND h) { return QFontOfHandle(IsLive(h) ? h->font : nullptr); }

QColor QColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF ColorOfBrush(HBRUSH brush, bool* hollow) {
    // Written before anything else, so the caller has a defined value on each way out.
    if (hollow) *hollow = false;
    BrushRecord* b = ToBrush(brush);
    // A null or unknown brush gives the button face colour.
    if (!b) return GetSysColor(COLOR_BTNFACE);
    if (b->log.lbStyle == BS_NULL) {
        if (hollow) *hollow = true;
        return GetSysColor(COLOR_BTNFACE);
    }
    // A system brush is looked up at the time of the call, so it follows a change of the system
    // colours.
    if (b->sysColorIndex >= 0) return GetSysColor(b->sysColorIndex);
    return b->log.lbColor;
}

QImage ImageOfIcon(HICON icon) {
    if (!icon || icon->color.isNull()) return QImage();
    QImage out(icon->color.size(), QImage::Format_ARGB32);
    // A picture whose alpha bytes are all zero has no alpha: its mask decides.
    bool alpha = false;
    // Stops at the first pixel with a non-zero alpha byte; one is enough to make the alpha count
    // for the whole picture.
    for (int y = 0; icon->hasAlpha && !alpha && y < icon->color.height(); ++y) {
        const auto* c = reinterpret_cast<const std::uint32_t*>(icon->color.constScanLine(y));
        for (int x = 0; x < icon->color.width() && !alpha; ++x) alpha = (c[x] >> 24) != 0;
    }
    for (int y = 0; y < out.height(); ++y) {
        const auto* c = reinterpret_cast<const std::uint32_t*>(icon->color.constScanLine(y));
        const bool hasMask = !icon->mask.isNull() && y < icon->mask.height();
        const auto* m = hasMask ? reinterpret_cast<const std::uint32_t*>(icon->mask.constScanLine(y)) : nullptr;
        auto* o = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const std::uint32_t rgb = c[x] & 0x00FFFFFFu;
            std::uint32_t a = 0xFF;
            if (alpha) a = c[x] >> 24;
            else if (m && x < icon->mask.width() && (m[x] & 0xFFFFFFu) != 0) a = 0;
            o[x] = (a << 24) | rgb;
        }
    }
    return out;
}

QImage ImageOfList(IMAGELIST__* list, int index) {
    if (!list || index < 0 || index >= ImageList_GetImageCount(list)) return QImage();
    CImageList wrapper;
    wrapper.Attach(list);
    HICON icon = wrapper.ExtractIcon(index);
    // The wrapper only borrows the list. Without Detach its destructor would destroy the list of
    // the caller.
    wrapper.Detach();
    QImage image = ImageOfIcon(icon);
    // The extracted icon belongs to this function and goes once its pixels are copied.
    if (icon) DestroyIcon(icon);
    return image;
}

// Copies the text unit by unit, which works whether wchar_t has two or four bytes. The text must
// not be null and must end with a zero.
QString QStringOfWide(const wchar_t* text) {
    const std::size_t length = std::wcslen(text);
    QString out(static_cast<qsizetype>(length), Qt::Uninitialized);
    auto* units = reinterpret_cast<char16_t*>(out.data());
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        // Beyond the basic plane a character takes two units, and a lone surrogate is replaced:
        // Qt's own conversion does both.
        if (c >= 0xD800 && (c < 0xE000 || c > 0xFFFF)) return QString::fromWCharArray(text, static_cast<qsizetype>(length));
        units[i] = static_cast<char16_t>(c);
    }
    return out;
}

QIcon ImageListIcons::Of(IMAGELIST__* list, int index) {
    if (!list || index < 0) return QIcon();
    const std::uint64_t stamp = ImageListStamp(list);
    // The icons are kept for one list in one state. Another list, or a new stamp on the same one,
    // drops them all.
    if (list != m_list || stamp != m_stamp) {
        m_icons.clear();
        m_list = list;
        m_stamp = stamp;
    }
    const auto at = static_cast<std::size_t>(index);
    if (at >= m_icons.size()) m_icons.resize(at + 1);
    // Icons are made on first request: asking an empty cache for index 5 makes six slots and fills
    // only the last. An index past the end of the list is remembered as an empty icon.
    if (!m_icons[at]) m_icons[at] = QIcon(QPixmap::fromImage(ImageOfList(list, index)));
    return *m_icons[at];
}

OwnerDrawSurface::OwnerDrawSurface(const RECT& rect) : m_rect(rect) {
    // An empty or inverted rectangle still gets one pixel each way, so that a bitmap can be
    // created.
    const int width = std::max(1, static_cast<int>(rect.right - rect.left));
    const int height = std::max(1, static_cast<int>(rect.bottom - rect.top));
    m_dc = ::CreateCompatibleDC(nullptr);
    m_bitmap = ::CreateBitmap(width, height, 1, 32, nullptr);
    m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
    // Shifts the origin so that the owner can draw with the coordinates of the item: with a
    // rectangle at (40, 60), that point falls on pixel (0, 0) of the bitmap.
    CDC::FromHandle(m_dc)->SetViewportOrg(-rect.left, -rect.top);
}

OwnerDrawSurface::~OwnerDrawSurface() {
    ::SelectObject(m_dc, m_oldBitmap);
    // Only after the old bitmap has been selected back; a bitmap still in the device context
    // cannot be deleted.
    DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

void OwnerDrawSurface::Fill(COLORREF color) { CDC::FromHandle(m_dc)->FillSolidRect(&m_rect, color); }

void OwnerDrawSurface::CopyTo(QPainter& painter) const {
    // The picture lands where the rectangle lies, so the painter must use the same coordinates as
    // the rectangle given to the constructor.
    painter.drawImage(QPoint(m_rect.left, m_rect.top), CDC::FromHandle(m_dc)->GrabImage());
}

}  // namespace vorn_ui
