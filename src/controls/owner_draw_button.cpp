/*
 * Draws a button through DrawItem and keeps the state the drawing depends on, such as hover, check
 * mark, default role and open menu. Message handlers change that state and invalidate; DrawItem
 * then copies the pressed, focus and disabled bits into members and runs the background, border,
 * icon and text steps in turn. AdoptStyle has to record the button kind before the style becomes
 * owner-drawn, because that change overwrites the kind bits. A click arrives through OnChildNotify
 * in OnClicked, where check-box behaviour takes precedence over a menu, and a menu over a web
 * address.
 */
#include "controls/owner_draw_button.h"

#include "controls/grayscale_icon.h"

#include "platform/core/colors.h"
#include "platform/core/window_styles.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/menu.h"
#include "platform/ui/shell_execute.h"
#include "platform/ui/window_api.h"

BEGIN_MESSAGE_MAP(COwnerDrawButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_KILLFOCUS()
    ON_WM_CANCELMODE()
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_WM_SETCURSOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(BM_SETCHECK, &COwnerDrawButton::OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, &COwnerDrawButton::OnGetCheck)
    ON_MESSAGE(BM_SETSTYLE, &COwnerDrawButton::OnSetStyle)
END_MESSAGE_MAP()

COwnerDrawButton::COwnerDrawButton() { ResetColors(); }

COwnerDrawButton::~COwnerDrawButton() {
    FreeIcons();
    // The bitmap must be out of the DC before the members are destroyed, since GDI does not delete
    // a bitmap that is still selected.
    if (m_pbmpOldBk) m_dcBk.SelectObject(m_pbmpOldBk);
    if (m_hMenu) ::DestroyMenu(m_hMenu);
    if (m_hCursor) ::DestroyCursor(m_hCursor);
}

void COwnerDrawButton::ResetColors() {
    m_crBkIn = m_crBkOut = m_crBkFocus = ::GetSysColor(COLOR_BTNFACE);
    m_crFgIn = m_crFgOut = m_crFgFocus = ::GetSysColor(COLOR_BTNTEXT);
}

// Splits the kind in the low four bits from the rest of the style. BS_DEFPUSHBUTTON (1) is
// recorded as kind 0 plus the default flag, and the returned style has 0x0B in those bits with the
// higher bits unchanged.
DWORD COwnerDrawButton::AdoptStyle(DWORD style) {
    m_nTypeStyle = static_cast<int>(style & 0x0F);
    if (m_nTypeStyle == BS_DEFPUSHBUTTON) {
        m_bIsDefault = TRUE;
        m_nTypeStyle = BS_PUSHBUTTON;
    }
    // Tests the incoming style and not the recorded kind; BS_CHECKBOX (2) and BS_AUTOCHECKBOX (3)
    // both carry this bit.
    if (style & 0x02) m_bIsCheckBox = TRUE;
    return (style & ~0x0Fu) | BS_OWNERDRAW;
}

BOOL COwnerDrawButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CButton::Create(lpszCaption, AdoptStyle(dwStyle), rect, pParentWnd, nID);
}

void COwnerDrawButton::PreSubclassWindow() {
    // A button this class created itself is already owner-drawn and recorded.
    if (m_nTypeStyle != 15) return;
    const DWORD style = GetStyle();
    const DWORD owner = AdoptStyle(style);
    // Swaps just the kind bits: a template check box of kind 3 loses 0x03 and gains 0x0B, and its
    // other style bits stay.
    ModifyStyle(style & 0x0F, owner & 0x0F, SWP_FRAMECHANGED);
}

// The dialog manager sends this message to move the default role between buttons. Passing its
// style on unchanged would replace the owner-drawn kind and end the calls to DrawItem.
LRESULT COwnerDrawButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    const UINT style = static_cast<UINT>(wParam);
    if (style == BS_DEFPUSHBUTTON) m_bIsDefault = TRUE;
    else if (style == BS_PUSHBUTTON) m_bIsDefault = FALSE;
    // The layer's button keeps its owner-drawn kind; the default flag lives here.
    DefWindowProc(BM_SETSTYLE, (style & ~0x0Fu) | BS_OWNERDRAW, lParam);
    Invalidate();
    return 0;
}

// An owner-drawn window cannot report the default role from its style, so both role bits are
// cleared and exactly one is set from m_bIsDefault.
UINT COwnerDrawButton::OnGetDlgCode() {
    UINT code = static_cast<UINT>(Default());
    code &= ~(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    code |= m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
    return code;
}

LRESULT COwnerDrawButton::OnSetCheck(WPARAM wParam, LPARAM) {
    if (m_bIsCheckBox) {
        // There are two states here, so an indeterminate check is stored as 1. Buttons that are
        // not check boxes ignore the message and keep 0.
        m_nCheck = (wParam == BST_CHECKED || wParam == BST_INDETERMINATE) ? 1 : 0;
        Invalidate();
    }
    return 0;
}

LRESULT COwnerDrawButton::OnGetCheck(WPARAM, LPARAM) { return m_nCheck; }

// Clears the handles and sizes after destroying the icons, so calling it again, as SetIcon and the
// destructor may, does nothing more.
void COwnerDrawButton::FreeIcons() {
    if (m_hIconIn) ::DestroyIcon(m_hIconIn);
    if (m_hIconOut) ::DestroyIcon(m_hIconOut);
    m_hIconIn = m_hIconOut = nullptr;
    m_cxIconIn = m_cyIconIn = m_cxIconOut = m_cyIconOut = 0;
}

HICON COwnerDrawButton::CreateGrayscaleIcon(HICON hIcon) { return ::CreateGrayscaleIcon(hIcon); }

// Takes ownership of the icons passed in. The old ones are destroyed first, so a handle the button
// already holds must not be passed again. A null hIconIn removes both icons, whatever hIconOut is.
DWORD COwnerDrawButton::SetIcon(HICON hIconIn, HICON hIconOut) {
    FreeIcons();
    if (hIconIn) {
        ICONINFO info{};
        if (!::GetIconInfo(hIconIn, &info)) {
            FreeIcons();
            return 1;
        }
        m_hIconIn = hIconIn;
        // An icon's hotspot lies at its centre, so doubling it gives the size: a hotspot of 16
        // means 32 pixels.
        m_cxIconIn = static_cast<int>(info.xHotspot * 2);
        m_cyIconIn = static_cast<int>(info.yHotspot * 2);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        // The marker is not a real handle, so it has to be caught before the branch that passes
        // hIconOut to GetIconInfo.
        if (hIconOut == kGrayOut) {
            m_hIconOut = CreateGrayscaleIcon(hIconIn);
        } else if (hIconOut) {
            if (!::GetIconInfo(hIconOut, &info)) {
                // This also drops the first icon stored above, so a failure leaves the button with
                // no icon at all.
                FreeIcons();
                return 1;
            }
            m_hIconOut = hIconOut;
            ::DeleteObject(info.hbmColor);
            ::DeleteObject(info.hbmMask);
        }
        if (m_hIconOut) {
            // The second icon is drawn at the first one's size, which keeps the caption from
            // shifting when the two are swapped.
            m_cxIconOut = m_cxIconIn;
            m_cyIconOut = m_cyIconIn;
        }
    }
    Invalidate();
    return 0;
}

// The button owns the menu and destroys it on replacement or in its destructor. The owner window
// is only borrowed and must outlive its use in OnClicked.
void COwnerDrawButton::SetMenu(HMENU hMenu, CWnd* pOwner) {
    if (m_hMenu) ::DestroyMenu(m_hMenu);
    m_hMenu = hMenu;
    m_pMenuOwner = pOwner;
}

void COwnerDrawButton::SetMenuCallback(HWND hWnd, UINT nMessage, LPARAM lParam) {
    m_hCallbackWnd = hWnd;
    m_nCallbackMessage = nMessage;
    m_callbackLParam = lParam;
}

void COwnerDrawButton::CancelHover() {
    // Hover is set only in the flat look, and returning when nothing changes saves a repaint, as
    // several handlers call this.
    if (!m_bIsFlat || !m_bMouseOnButton) return;
    m_bMouseOnButton = FALSE;
    Invalidate();
}

void COwnerDrawButton::OnMouseMove(UINT nFlags, CPoint point) {
    CButton::OnMouseMove(nFlags, point);
    if (!m_bIsFlat) return;
    // A drag that began elsewhere and enters with the left button down does not light this button
    // up.
    if ((nFlags & MK_LBUTTON) && !m_bMouseOnButton) return;
    CPoint screen = point;
    ClientToScreen(&screen);
    // While the button has the mouse capture it also gets moves from outside its area, so the
    // window under the pointer decides whether this is still a hover.
    CWnd* under = CWnd::WindowFromPoint(screen);
    if (under && under->m_hWnd == m_hWnd && (m_bAlwaysTrack || ::GetActiveWindow() != nullptr)) {
        if (!m_bMouseOnButton) {
            m_bMouseOnButton = TRUE;
            Invalidate();
            // A leave request is used up by one WM_MOUSELEAVE, so it is made again on each new
            // entry.
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&track);
        }
    } else {
        CancelHover();
    }
}

void COwnerDrawButton::OnMouseLeave() { CancelHover(); }

void COwnerDrawButton::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    CancelHover();
    // Losing the focus to nobody because this button is being disabled: the focus moves on
    // to the next tab stop of the parent, or to the parent. A button disabled while another
    // window has the focus never gets here, so the user's field keeps it.
    if (!pNewWnd && !IsWindowEnabled()) MoveFocusOn();
}

void COwnerDrawButton::MoveFocusOn() {
    CWnd* parent = GetParent();
    if (!parent) return;
    // The next tab stop after this button in the dialog's order, found as if it were still enabled.
    const DWORD style = GetStyle();
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(style & ~WS_DISABLED));
    // Searches forward. If no other control qualifies, the result can be this button itself, which
    // the next test rejects so that the focus goes to the parent.
    HWND next = ::GetNextDlgTabItem(parent->m_hWnd, m_hWnd, FALSE);
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
    if (next && next != m_hWnd && ::IsWindowEnabled(next)) ::SetFocus(next);
    else parent->SetFocus();
}

void COwnerDrawButton::OnCancelMode() {
    CButton::OnCancelMode();
    CancelHover();
}

void COwnerDrawButton::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CButton::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE) CancelHover();
}

void COwnerDrawButton::OnEnable(BOOL bEnable) {
    CButton::OnEnable(bEnable);
    // A disabled window gets no mouse input, so the highlight has to be removed here.
    if (!bEnable) CancelHover();
    Invalidate();
}

BOOL COwnerDrawButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_hCursor) {
        ::SetCursor(m_hCursor);
        // TRUE ends the handling of the message, so the default processing does not put another
        // cursor in place.
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void COwnerDrawButton::OnSysColorChange() {
    CButton::OnSysColorChange();
    // The cached background holds the old colours. Its bitmap is deselected before both objects
    // are deleted, and the missing DC makes PaintParentBackground take a new copy on the next
    // transparent paint.
    if (m_pbmpOldBk) m_dcBk.SelectObject(m_pbmpOldBk);
    m_pbmpOldBk = nullptr;
    m_dcBk.DeleteDC();
    m_bmpBk.DeleteObject();
    ResetColors();
    Invalidate();
}

BOOL COwnerDrawButton::PreTranslateMessage(MSG* pMsg) {
    // The tip window is created on the first message that passes through here, by which time the
    // button window exists. It starts inactive.
    if (!m_toolTip.m_hWnd) {
        m_toolTip.Create(this, m_dwToolTipStyle);
        m_toolTip.Activate(FALSE);
        m_toolTip.SetMaxTipWidth(400);
    }
    m_toolTip.RelayEvent(pMsg);
    // A double click counts as two clicks.
    if (pMsg->message == WM_LBUTTONDBLCLK) pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

BOOL COwnerDrawButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        OnClicked();
        return FALSE;  // the parent still receives the click
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

void COwnerDrawButton::OnClicked() {
    SetFocus();
    if (m_bIsCheckBox) {
        // Turns 0 into 1 and 1 into 0, the same two values that OnSetCheck stores.
        m_nCheck = !m_nCheck;
        Invalidate();
    } else if (m_hMenu) {
        // Keeps the button drawn pressed while the menu is open, since DrawItem reads this flag;
        // it is cleared once the menu call returns.
        m_bMenuDisplayed = TRUE;
        Invalidate();
        // The popup shown is the first submenu of m_hMenu, so the menu needs a top-level item that
        // holds the real entries.
        HMENU sub = ::GetSubMenu(m_hMenu, 0);
        // The message is sent synchronously, so the receiver can change the submenu before it
        // appears.
        if (m_hCallbackWnd)
            ::SendMessage(m_hCallbackWnd, m_nCallbackMessage, reinterpret_cast<WPARAM>(sub), m_callbackLParam);
        CRect rect;
        GetWindowRect(&rect);
        HWND owner = m_pMenuOwner ? m_pMenuOwner->m_hWnd : nullptr;
        // The chosen id comes back as the return value and the owner is not notified by the menu
        // itself. A dismissed menu gives 0.
        const UINT command = static_cast<UINT>(::TrackPopupMenuEx(
            sub, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, rect.left, rect.bottom, owner, nullptr));
        m_bMenuDisplayed = FALSE;
        Invalidate();
        // Posting lets this click handler finish before the owner acts on the command.
        if (command && owner) ::PostMessage(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    } else if (!m_url.IsEmpty()) {
        SHELLEXECUTEINFO info;
        info.fMask = SEE_MASK_FLAG_NO_UI;
        info.hwnd = m_hWnd;
        info.lpVerb = L"open";
        info.lpFile = m_url;
        info.nShow = SW_SHOWMAXIMIZED;
        ::ShellExecuteEx(&info);
    }
}

void COwnerDrawButton::PaintParentBackground(CDC* pDC, const CRect& rect) {
    CWnd* parent = GetParent();
    if (!parent) return;
    // The parent's pixels are copied once and reused for later paints. The DC handle doubles as
    // the sign that the copy exists.
    if (!m_dcBk.m_hDC) {
        CRect inParent = rect;
        // The rectangle is in button coordinates, while the source DC needs the button's place in
        // the parent.
        MapWindowPoints(parent, &inParent);
        CClientDC parentDC(parent);
        m_dcBk.CreateCompatibleDC(&parentDC);
        m_bmpBk.CreateBitmap(rect.Width(), rect.Height(), 1, 32, nullptr);
        m_pbmpOldBk = m_dcBk.SelectObject(&m_bmpBk);
        m_dcBk.BitBlt(0, 0, rect.Width(), rect.Height(), &parentDC, inParent.left, inParent.top, SRCCOPY);
    }
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &m_dcBk, 0, 0, SRCCOPY);
}

void COwnerDrawButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    // A checked box counts as pressed even when the mouse is up, so the later steps use its
    // pressed look and colours.
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    // 1. State.
    if (m_bIsCheckBox) m_bIsPressed = (lpDIS->itemState & ODS_SELECTED) || m_nCheck;
    else m_bIsPressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    if (m_bMenuDisplayed) m_bIsPressed = TRUE;
    m_bIsFocused = (lpDIS->itemState & ODS_FOCUS) != 0;
    m_bIsDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    CRect itemRect = lpDIS->rcItem;
    pDC->SetBkMode(TRANSPARENT);

    // 2. Background, 3. border.
    if (m_bDrawTransparent) PaintParentBackground(pDC, itemRect);
    else OnDrawBackground(pDC, &itemRect);
    OnDrawBorder(pDC, &itemRect);

    // 4. Icon, 5. text.
    CString title;
    GetWindowText(title);
    // Starts as the whole item; DrawTheIcon cuts its own share off it, so the icon has to come
    // before the text.
    CRect captionRect = lpDIS->rcItem;
    if (m_hIconIn) DrawTheIcon(pDC, !title.IsEmpty(), &lpDIS->rcItem, &captionRect, m_bIsPressed, m_bIsDisabled);
    if (!title.IsEmpty()) DrawTheText(pDC, title, &lpDIS->rcItem, &captionRect, m_bIsPressed, m_bIsDisabled);

    // 6. Focus: in every look once the keyboard moves the focus in the dialog, so that a
    // Space or Return never presses a button the user cannot see is focused.
    const bool keyboardFocus = !(lpDIS->itemState & ODS_NOFOCUSRECT);
    if (m_bIsFocused && (!m_bIsFlat || m_bDrawFlatFocus || keyboardFocus)) {
        CRect focusRect = itemRect;
        focusRect.DeflateRect(3, 3);
        pDC->DrawFocusRect(&focusRect);
    }
}

// Shrinks the caller's rectangle by a pixel when it draws the black frame. DrawItem hands the same
// rectangle to the border and focus steps, which therefore stay inside the frame.
void COwnerDrawButton::OnDrawBackground(CDC* pDC, CRect* pRect) {
    if (!m_bIsFlat && (m_bIsFocused || m_bIsDefault)) {
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(pRect, &black);
        pRect->DeflateRect(1, 1);
    }
    COLORREF color = m_crBkOut;
    // Hover or press wins over focus, the same order DrawTheText uses, so text and background
    // colours match.
    if (m_bMouseOnButton || m_bIsPressed) color = m_crBkIn;
    else if (m_bIsFocused) color = m_crBkFocus;
    pDC->FillSolidRect(pRect, color);
}

void COwnerDrawButton::OnDrawBorder(CDC* pDC, CRect* pRect) {
    if (m_bIsPressed) {
        if (m_bIsFlat) {
            // Dark at the top left and light at the bottom right looks sunken; the hover border
            // below swaps the two colours to look raised.
            if (m_bDrawBorder) pDC->Draw3dRect(pRect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        } else {
            CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
            pDC->FrameRect(pRect, &shadow);
        }
        return;
    }
    if (!m_bIsFlat) {
        CRect r = *pRect;
        pDC->Draw3dRect(&r, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
        r.DeflateRect(1, 1);
        pDC->Draw3dRect(&r, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    } else if (m_bMouseOnButton && m_bDrawBorder) {
        pDC->Draw3dRect(pRect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
}

void COwnerDrawButton::DrawTheIcon(CDC* pDC, BOOL bHasTitle, RECT* rpItem, CRect* rpCaption, BOOL bIsPressed,
                                   BOOL bIsDisabled) {
    // The second icon is the resting look. A check box swaps icons by its pressed or checked state
    // alone, while other buttons also switch on hover.
    const bool useOut = m_hIconOut && (m_bIsCheckBox ? !bIsPressed : (!bIsPressed && !m_bMouseOnButton));
    HICON icon = useOut ? m_hIconOut : m_hIconIn;
    const int cx = useOut ? m_cxIconOut : m_cxIconIn;
    const int cy = useOut ? m_cyIconOut : m_cyIconIn;
    CRect item = *rpItem;
    CRect image;
    switch (m_byAlign) {
    case 1:  // above the text
        image.left = item.left + (item.Width() - cx) / 2;
        if (bHasTitle) {
            image.top = item.top + m_nImageMarginY;
            // With an item top of 0, a margin of 3 and an icon 32 high, the text area starts at
            // 35.
            rpCaption->top = image.top + cy;
        } else {
            image.top = item.top + (item.Height() - cy) / 2;
        }
        break;
    case 2:  // right of the text
        image.top = item.top + (item.Height() - cy) / 2;
        if (bHasTitle) {
            // For an item 0 to 100 wide, a 16 pixel icon and a margin of 3, the icon starts at 81
            // and the text runs from 3 to 81.
            image.left = item.right - cx - m_nImageMarginX;
            rpCaption->left = item.left + m_nImageMarginX;
            rpCaption->right = image.left;
        } else {
            image.left = item.left + (item.Width() - cx) / 2;
        }
        break;
    default:  // left of the text
        image.top = item.top + (item.Height() - cy) / 2;
        if (bHasTitle) {
            image.left = item.left + m_nImageMarginX;
            // With the same numbers the icon starts at 3 and the text at 3 + 16 + 3 = 22.
            rpCaption->left = image.left + cx + m_nImageMarginX;
        } else {
            image.left = item.left + (item.Width() - cx) / 2;
        }
        break;
    }
    // Moves just the icon; DrawTheText applies the same offset to the caption, so both shift
    // together. Check boxes stay still because they may remain pressed.
    if (bIsPressed && !m_bIsCheckBox) image.OffsetRect(m_nPressedOffsetX, m_nPressedOffsetY);
    pDC->DrawState(image.TopLeft(), CSize(cx, cy), icon, DST_ICON | (bIsDisabled ? DSS_DISABLED : DSS_NORMAL));
}

void COwnerDrawButton::DrawTheText(CDC* pDC, LPCTSTR lpszText, RECT*, CRect* rpCaption, BOOL bIsPressed,
                                   BOOL bIsDisabled) {
    CRect caption = *rpCaption;
    if (bIsPressed && !m_bIsCheckBox) caption.OffsetRect(m_nPressedOffsetX, m_nPressedOffsetY);
    CFont* oldFont = pDC->SelectObject(GetFont());
    CRect measured = caption;
    const CString text(lpszText);
    // This call only measures. If the caption runs from 22 to 97 and the text needs 22 to 62, it
    // moves by (75 - 40) / 2 = 17 and is drawn from 39 to 79.
    pDC->DrawText(text, &measured, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    // Centre the measured block in the caption rectangle.
    measured.OffsetRect((caption.Width() - measured.Width()) / 2 + caption.left - measured.left,
                        (caption.Height() - measured.Height()) / 2 + caption.top - measured.top);
    if (bIsDisabled) {
        // The light copy goes one pixel down and right, then the dark copy at the original place
        // covers it, which gives an engraved look.
        measured.OffsetRect(1, 1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        pDC->DrawText(text, &measured, DT_WORDBREAK | DT_CENTER);
        measured.OffsetRect(-1, -1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        pDC->DrawText(text, &measured, DT_WORDBREAK | DT_CENTER);
    } else {
        COLORREF fg = m_crFgOut, bk = m_crBkOut;
        if (m_bMouseOnButton || bIsPressed) {
            fg = m_crFgIn;
            bk = m_crBkIn;
        } else if (m_bIsFocused) {
            fg = m_crFgFocus;
            bk = m_crBkFocus;
        }
        pDC->SetTextColor(fg);
        pDC->SetBkColor(bk);
        pDC->DrawText(text, &measured, DT_WORDBREAK | DT_CENTER);
    }
    // The DC belongs to the caller, so its former font goes back in.
    pDC->SelectObject(oldFont);
}
