// The "BUTTON" control: push buttons (QPushButton), check boxes (QCheckBox), radio buttons
// (QRadioButton), group boxes (QGroupBox) and owner-drawn buttons, which have no Qt widget:
// the owner draws them into the window's picture through WM_DRAWITEM.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

#include "platform/ui/control_defs.h"
#include "platform/ui/dc.h"
#include "platform/ui/native_control.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_record.h"
#include "platform/ui/wnd.h"

namespace vorn_ui {

namespace {

// The kind is a number in the low style bits, not a set of flags. BS_AUTOCHECKBOX (3) would pass a
// bit test for BS_CHECKBOX (2), so kinds are compared for equality after masking.
UINT Kind(DWORD style) { return style & BS_TYPEMASK; }

bool IsCheckKind(UINT kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool IsRadioKind(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// Keeps the check and pushed state itself and uses the Qt button only to show it and to report
// clicks. An owner-drawn button has no Qt widget, and its mouse, key and paint messages go through
// OwnerDrawProc. A group box has a widget but no m_button, so a null m_button does not by itself
// mean owner-drawn.
class ButtonControl : public CNativeControl {
public:
    explicit ButtonControl(HWND h) : CNativeControl(h) { BuildFace(); }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const UINT kind = Kind(Style());
        switch (message) {
        case BM_GETCHECK: return m_check;
        case BM_SETCHECK: SetCheck(static_cast<UINT>(wParam)); return 0;
        case BM_GETSTATE: {
            // The check value fills the two low bits and the other states are added above it: a
            // checked button (1) that is held down (4) and has the focus (8) answers 13.
            LRESULT state = m_check;
            if (m_pushed) state |= BST_PUSHED;
            if (GetFocus() == Window()) state |= BST_FOCUS;
            return state;
        }
        case BM_SETSTATE:
            m_pushed = wParam != 0;
            if (m_button) m_button->setDown(m_pushed);
            else InvalidateRect(Window(), nullptr, TRUE);
            return 0;
        case BM_SETSTYLE: {
            HWND h = Window();
            // Only the low word, which holds the button styles, is replaced; the high word keeps
            // window bits such as WS_CHILD and WS_VISIBLE. Style 0x50010000 with wParam 0xB
            // becomes 0x5001000B. The face is brought into line in WM_STYLECHANGED.
            SetWindowLongPtr(h, GWL_STYLE, static_cast<LONG_PTR>((h->style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu)));
            // Handlers run by the style change may have destroyed the window, so it is tested
            // before it is repainted.
            if (lParam && IsLive(h)) InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        case WM_STYLECHANGED:
            if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
                if (auto* push = qobject_cast<QPushButton*>(m_button)) push->setDefault(Kind(Style()) == BS_DEFPUSHBUTTON);
                // The style is already the new one here, so the comparison is with the kind the
                // face was built for. Only a move into or out of BS_OWNERDRAW rebuilds.
                if ((Kind(Style()) == BS_OWNERDRAW) != (m_builtKind == BS_OWNERDRAW)) Rebuild();
            }
            return 0;
        case BM_CLICK:
            // Qt ignores click() on a disabled button; without a Qt button the enabled test has to
            // be made by hand.
            if (m_button) m_button->click();
            else if (IsWindowEnabled(Window())) Command(BN_CLICKED);
            return 0;
        case BM_SETIMAGE: {
            // Read before the new handle is stored, because the caller gets the replaced one back.
            // The control keeps the handles but destroys neither image.
            void* old = wParam == IMAGE_ICON ? static_cast<void*>(m_icon) : static_cast<void*>(m_bitmap);
            if (wParam == IMAGE_ICON) m_icon = reinterpret_cast<HICON>(lParam);
            else m_bitmap = reinterpret_cast<HBITMAP>(lParam);
            ApplyImage();
            return reinterpret_cast<LRESULT>(old);
        }
        case BM_GETIMAGE:
            return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(m_icon) : reinterpret_cast<LRESULT>(m_bitmap);
        default: break;
        }
        if (kind == BS_OWNERDRAW) return OwnerDrawProc(message, wParam, lParam);
        // Radio buttons report double clicks even without BS_NOTIFY; the other kinds need that
        // style. Qt gets the press first, so the face reacts as it does to a single click.
        if (message == WM_LBUTTONDBLCLK && (IsRadioKind(kind) || (Style() & BS_NOTIFY))) {
            CNativeControl::WndProc(message, wParam, lParam);
            Command(BN_DOUBLECLICKED);
            return 0;
        }
        return CNativeControl::WndProc(message, wParam, lParam);
    }

protected:
    void SetText(const std::wstring& text) override {
        // The group box is tested first because it is not a QAbstractButton and leaves m_button
        // null. An owner-drawn button only repaints: WM_SETTEXT has already stored the text in the
        // window record.
        if (auto* box = qobject_cast<QGroupBox*>(QtWidget())) box->setTitle(QString::fromStdWString(text));
        else if (m_button) m_button->setText(QString::fromStdWString(text));
        else InvalidateRect(Window(), nullptr, TRUE);
    }

    UINT CtlColorMessage() const override {
        const UINT kind = Kind(Style());
        // Check boxes, radio buttons and group boxes sit on the dialog like static text.
        return (IsCheckKind(kind) || IsRadioKind(kind) || kind == BS_GROUPBOX) ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN;
    }

    // Tells the dialog how to treat the button. Kinds not matched by the earlier tests,
    // owner-drawn ones included, answer as push buttons that are not the default at the moment.
    UINT DlgCode(const MSG*) const override {
        const UINT kind = Kind(Style());
        if (kind == BS_GROUPBOX) return DLGC_STATIC;
        if (IsRadioKind(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (IsCheckKind(kind)) return DLGC_BUTTON;
        if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    }

    void OnFocus(bool gained) override {
        // The owner is told of the focus through ODS_FOCUS, so a change of focus needs a new
        // drawing.
        if (Kind(Style()) == BS_OWNERDRAW) InvalidateRect(Window(), nullptr, TRUE);
        if (Style() & BS_NOTIFY) Command(gained ? BN_SETFOCUS : BN_KILLFOCUS);
    }

private:
    // The Qt widget that shows the button's kind; an owner-drawn button has none.
    void BuildFace() {
        HWND h = Window();
        m_builtKind = Kind(Style());
        // Cleared first because the owner-drawn and group box branches do not set it, and after a
        // rebuild it would still point at the dropped widget.
        m_button = nullptr;
        const UINT kind = m_builtKind;
        const QString text = QString::fromStdWString(h->text);
        if (kind == BS_OWNERDRAW) {
            // Drawn by the owner into the window's own picture.
        } else if (kind == BS_GROUPBOX) {
            auto* box = new QGroupBox(text);
            // The frame covers the area of other controls, so it must not take their mouse input.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            box->setFocusPolicy(Qt::NoFocus);
            SetQtWidget(box);
            // Group boxes lie under the controls they frame.
            h->widget->lower();
        } else if (IsCheckKind(kind) || IsRadioKind(kind)) {
            QAbstractButton* button = IsRadioKind(kind) ? static_cast<QAbstractButton*>(new QRadioButton(text))
                                                        : static_cast<QAbstractButton*>(new QCheckBox(text));
            if (auto* check = qobject_cast<QCheckBox*>(button)) check->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
            // Qt would otherwise group radio buttons by their parent widget and refuse to uncheck
            // the last checked one. Groups are formed by WS_GROUP in CheckInGroup instead.
            button->setAutoExclusive(false);
            m_button = button;
            // The state is ours: Qt's own toggling is undone, the click decides.
            QObject::connect(button, &QAbstractButton::clicked, this, [this] { Clicked(); });
            SetQtWidget(button);
        } else {
            auto* push = new QPushButton(text);
            // An auto-default button in a Qt dialog takes the default mark when it gets the focus;
            // here the mark follows BS_DEFPUSHBUTTON alone.
            push->setAutoDefault(false);
            push->setDefault(kind == BS_DEFPUSHBUTTON);
            m_button = push;
            QObject::connect(push, &QAbstractButton::clicked, this, [this] { Clicked(); });
            SetQtWidget(push);
        }
        // A new widget starts without a picture, so after a rebuild the stored icon is put back.
        ApplyImage();
    }

    // A change of kind after creation rebuilds the face: a button its owner draws from now
    // on shows nothing of the toolkit's button.
    void Rebuild() {
        // The old face goes first, while m_widget still points at it; BuildFace would overwrite
        // that pointer. m_check outlives both faces and is then shown on the new one.
        DropQtWidget();
        BuildFace();
        SetCheck(m_check);
        InvalidateRect(Window(), nullptr, TRUE);
    }

    void SetCheck(UINT check) {
        m_check = check;
        if (!m_button) {
            InvalidateRect(Window(), nullptr, TRUE);
            return;
        }
        // Marks the change as the control's own; Clicked does nothing while m_updating is set.
        UpdatingScope scope(m_updating);
        if (auto* box = qobject_cast<QCheckBox*>(m_button))
            box->setCheckState(check == BST_CHECKED ? Qt::Checked : check == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
        else m_button->setChecked(check == BST_CHECKED);
    }

    // Qt has already toggled its button when this runs, so each branch sets the check again and
    // the face matches m_check. BN_CLICKED goes out last, so that a handler asking BM_GETCHECK
    // reads the new state.
    void Clicked() {
        if (m_updating) return;
        const UINT kind = Kind(Style());
        switch (kind) {
        // An indeterminate box becomes checked here, since only BST_CHECKED leads to unchecked.
        case BS_AUTOCHECKBOX: SetCheck(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
        case BS_AUTO3STATE:
            // The cycle is unchecked, checked, indeterminate and back to unchecked.
            SetCheck(m_check == BST_UNCHECKED ? BST_CHECKED : m_check == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED);
            break;
        case BS_AUTORADIOBUTTON: CheckInGroup(); break;
        default: SetCheck(m_check); break;  // the owner decides
        }
        Command(BN_CLICKED);
    }

    // An automatic radio button checks itself and clears the others of its group.
    void CheckInGroup() {
        SetCheck(BST_CHECKED);
        HWND h = Window();
        HWND parent = Parent();
        if (!parent) return;
        std::vector<HWND> siblings;
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) siblings.push_back(c);
        // The limits of a group depend on the order of the windows, so the siblings are put in
        // z-order before the search.
        std::sort(siblings.begin(), siblings.end(), [](HWND a, HWND b) { return a->zOrder < b->zOrder; });
        auto it = std::find(siblings.begin(), siblings.end(), h);
        if (it == siblings.end()) return;
        // The group runs from the nearest WS_GROUP at or before this button up to, but not
        // including, the next one. With A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, the
        // range is A to C: A and B are cleared and D keeps its state.
        auto first = it;
        while (first != siblings.begin() && !((*first)->style & WS_GROUP)) --first;
        auto last = it + 1;
        while (last != siblings.end() && !((*last)->style & WS_GROUP)) ++last;
        for (auto s = first; s != last; ++s) {
            if (*s == h || Kind((*s)->style) != BS_AUTORADIOBUTTON) continue;
            // BM_SETCHECK changes the sibling without a BN_CLICKED, so the parent hears only of
            // the button that was clicked.
            if (CNativeControl::Of(*s)) SendMessage(*s, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }

    void ApplyImage() {
        if (!m_button) return;
        if (m_icon) m_button->setIcon(QIcon(QPixmap::fromImage(ImageOfIcon(m_icon))));
        else m_button->setIcon(QIcon());
    }

    // Does by hand what the Qt button does for the other kinds. m_tracking lasts from the mouse
    // press to the release or the loss of the capture, while m_pushed is the look at the moment
    // and may change several times in between.
    LRESULT OwnerDrawProc(UINT message, WPARAM wParam, LPARAM lParam) {
        HWND h = Window();
        switch (message) {
        case WM_PAINT: {
            // A sender that passes its own device context gets the picture there, without
            // BeginPaint and without touching the window's update region.
            if (wParam) {
                DrawOwner(reinterpret_cast<HDC>(wParam));
                return 0;
            }
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            DrawOwner(dc);
            EndPaint(h, &ps);
            return 0;
        }
        // The owner draws the whole rectangle, so the background is reported as erased.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(h);
            // With the capture, moves and the release arrive even when the pointer is outside,
            // which lets the user drag off the button to cancel.
            SetCapture(h);
            m_tracking = true;
            SetPushed(true);
            if (message == WM_LBUTTONDBLCLK && (Style() & BS_NOTIFY)) Command(BN_DOUBLECLICKED);
            return 0;
        case WM_MOUSEMOVE:
            if (m_tracking) {
                RECT rc;
                GetClientRect(h, &rc);
                SetPushed(PtInRect(&rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != 0);
            }
            return 0;
        case WM_LBUTTONUP:
            if (m_tracking) {
                // Cleared before ReleaseCapture, because the WM_CAPTURECHANGED that follows would
                // otherwise be handled as a cancelled press.
                m_tracking = false;
                // Read before SetPushed(false) clears it: a release counts as a click only if the
                // last move was inside.
                const bool inside = m_pushed;
                SetPushed(false);
                if (GetCapture() == h) ReleaseCapture();
                if (inside) Command(BN_CLICKED);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the capture, so the press ends without a click.
            if (m_tracking && reinterpret_cast<HWND>(lParam) != h) {
                m_tracking = false;
                SetPushed(false);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == static_cast<WPARAM>(VK_SPACE)) SetPushed(true);
            return 0;
        case WM_KEYUP:
            // The release of the space bar clicks only if the button is still pushed; a key that
            // was pressed down elsewhere does nothing here.
            if (wParam == static_cast<WPARAM>(VK_SPACE) && m_pushed) {
                SetPushed(false);
                Command(BN_CLICKED);
            }
            return 0;
        case WM_CHAR: return 0;
        default: return CNativeControl::WndProc(message, wParam, lParam);
        }
    }

    void SetPushed(bool pushed) {
        // Key repeat and mouse moves call this many times; only a real change costs a repaint.
        if (pushed == m_pushed) return;
        m_pushed = pushed;
        InvalidateRect(Window(), nullptr, TRUE);
    }

    // Describes the current state in a DRAWITEMSTRUCT and offers it to the parent first. The
    // structure lives on the stack, so a receiver must not keep the pointer after the message
    // returns.
    void DrawOwner(HDC dc) {
        HWND h = Window();
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = Id();
        dis.itemID = 0;
        dis.itemAction = ODA_DRAWENTIRE;
        if (m_pushed) dis.itemState |= ODS_SELECTED;
        if (GetFocus() == h) dis.itemState |= ODS_FOCUS;
        if (!KeyboardCuesShown(h)) dis.itemState |= ODS_NOFOCUSRECT;
        if (!IsWindowEnabled(h)) dis.itemState |= ODS_DISABLED;
        if (m_check == BST_CHECKED) dis.itemState |= ODS_CHECKED;
        dis.hwndItem = h;
        dis.hDC = dc;
        GetClientRect(h, &dis.rcItem);
        dis.itemData = 0;
        HWND parent = Parent();
        LRESULT done = parent ? SendMessage(parent, WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis)) : 0;
        // Zero means the parent did not draw. Its handler may also have destroyed the button,
        // hence the test before the window object is asked.
        if (!done && IsLive(h)) {
            // The button draws itself when its class does (reflection of WM_DRAWITEM).
            if (CWnd* self = CWnd::FromHandlePermanent(h)) {
                LRESULT result = 0;
                self->OnChildNotify(WM_DRAWITEM, Id(), reinterpret_cast<LPARAM>(&dis), &result);
            }
        }
    }

    // Null for owner-drawn buttons and group boxes.
    QAbstractButton* m_button = nullptr;
    // The kind at the time of the last BuildFace, which can lag behind the style until
    // WM_STYLECHANGED.
    UINT m_builtKind = 0;
    UINT m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_tracking = false;
    HICON m_icon = nullptr;
    HBITMAP m_bitmap = nullptr;
};

}  // namespace

// The CNativeControl constructor makes the window's widget the Qt parent of the new object, so the
// widget deletes it.
CNativeControl* CreateButtonControl(HWND h) { return new ButtonControl(h); }

}  // namespace vorn_ui
