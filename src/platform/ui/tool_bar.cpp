/*
 * Implements a toolbar window on top of the toolbar control. Buttons and pictures come from the
 * current language pack, and the bar reports its size to the layout through CalcFixedLayout.
 * CToolBar holds a control object that borrows the bar's own window handle, and nearly all button
 * state lives in that control. Command updates walk through the buttons and write enabled and
 * checked states back to it. Mouse messages drive the prompt shown in the frame for the button
 * under the pointer.
 */
#include "platform/ui/tool_bar.h"

#include <algorithm>
#include <vector>

#include "platform/core/language_pack.h"
#include "platform/core/resource_types.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/window_api.h"

namespace {

// The command-update state of one toolbar button.
class CToolCmdUI : public CCmdUI {
public:
    // Borrowed; OnUpdateCmdUI sets it, and sets the index and command ID anew for each button
    // before the update runs.
    CToolBarCtrl* bar = nullptr;

    void Enable(BOOL on) override {
        // Records that a handler has decided about the enabled state.
        m_bEnableChanged = TRUE;
        UINT state = static_cast<UINT>(bar->GetState(static_cast<int>(m_nID)));
        state = on ? (state | TBSTATE_ENABLED) : (state & ~static_cast<UINT>(TBSTATE_ENABLED));
        // A disabled button cannot stay pressed.
        if (!on) state &= ~static_cast<UINT>(TBSTATE_PRESSED);
        SetStateOfIndex(state);
    }
    void SetCheck(int check) override {
        UINT state = static_cast<UINT>(bar->GetState(static_cast<int>(m_nID)));
        // Checked and indeterminate exclude each other, so both are cleared first; any value but 1
        // or 2 leaves the button unchecked.
        state &= ~static_cast<UINT>(TBSTATE_CHECKED | TBSTATE_INDETERMINATE);
        if (check == 1) state |= TBSTATE_CHECKED;
        else if (check == 2) state |= TBSTATE_INDETERMINATE;
        SetStateOfIndex(state);
    }
    // Command updates do not change the text of a toolbar button.
    void SetText(LPCTSTR) override {}

private:
    void SetStateOfIndex(UINT state) {
        TBBUTTONINFO info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STATE | TBIF_BYINDEX;
        info.fsState = static_cast<BYTE>(state);
        // An unchanged state is not written, which spares the control needless work as updates
        // repeat. The state is read by command ID but written by index, so m_nID and m_nIndex must
        // mean the same button.
        if (static_cast<BYTE>(bar->GetState(static_cast<int>(m_nID))) != info.fsState)
            bar->SetButtonInfo(static_cast<int>(m_nIndex), &info);
    }
};

constexpr int kSeparatorWidth = 8;

}  // namespace

CToolBar::CToolBar() { m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0; }

// The control object does not own the window, so it has to let go of the handle before it is
// destroyed itself.
CToolBar::~CToolBar() { m_control.m_hWnd = nullptr; }

void CToolBar::PostNcDestroy() {
    m_control.m_hWnd = nullptr;
    CControlBar::PostNcDestroy();
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    AfxRegisterBarClasses();
    // Only the low 16 bits of dwCtrlStyle, where the control's own styles lie, are taken. The two
    // CCS styles stop the control from sizing and placing itself, which is left to the bar layout.
    DWORD windowStyle = TakeBarStyle(dwStyle) | (dwCtrlStyle & 0xFFFF) | WS_CHILD | CCS_NORESIZE | CCS_NOPARENTALIGN;
    m_cxLeftBorder = rcBorders.left;
    m_cyTopBorder = rcBorders.top;
    m_cxRightBorder = rcBorders.right;
    m_cyBottomBorder = rcBorders.bottom;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAME, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
    // Both steps do nothing without a window, so they come after its creation.
    ApplyToolTipStyle();
    ApplyOrientation();
    return TRUE;
}

// Refreshes the borrowed handle on each call, so the control follows the window as it is created
// and destroyed. The reference is to a member and lives as long as the bar.
CToolBarCtrl& CToolBar::GetToolBarCtrl() const {
    m_control.m_hWnd = m_hWnd;
    return m_control;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    CLanguagePack* pack = CLanguagePack::GetCurrent();
    const CResToolBar* res = pack ? pack->FindToolBar(nIDResource) : nullptr;
    if (!res) return FALSE;
    if (!SetButtons(res->items.data(), static_cast<int>(res->items.size()))) return FALSE;
    // The button is 7 pixels larger than its picture in both directions: 16 x 15 gives 23 x 22.
    // The sizes must be set before LoadBitmap, which cuts the bitmap by m_sizeImage. If the bitmap
    // then fails, the result is FALSE but the new buttons stay.
    SetSizes(CSize(res->buttonWidth + 7, res->buttonHeight + 7), CSize(res->buttonWidth, res->buttonHeight));
    return LoadBitmap(nIDResource);
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    CLanguagePack* pack = CLanguagePack::GetCurrent();
    const CResImage* image = pack ? pack->FindBitmap(nIDResource) : nullptr;
    if (!image) return FALSE;
    CBitmap bitmap;
    if (!bitmap.LoadFromFile(image->path)) return FALSE;
    // The old pictures go only after the new file has been loaded, so a missing or unreadable one
    // leaves the bar as it was.
    m_images.DeleteImageList();
    if (!m_images.Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR32 | ILC_MASK, 0, 1)) return FALSE;
    // Magenta marks the transparent pixels.
    if (m_images.Add(&bitmap, RGB(255, 0, 255)) < 0) return FALSE;
    GetToolBarCtrl().SetImageList(&m_images);
    return TRUE;
}

// Replaces all buttons. An ID of 0 makes a separator, and a null array makes nIDCount separators,
// which SetButtonInfo can turn into buttons later.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    CToolBarCtrl& bar = GetToolBarCtrl();
    while (bar.GetButtonCount() > 0) bar.DeleteButton(0);
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON b{};
        b.iString = -1;
        b.fsState = TBSTATE_ENABLED;
        if (lpIDArray && lpIDArray[i] != 0) {
            b.idCommand = static_cast<int>(lpIDArray[i]);
            // Separators use up no picture: the IDs 101, 0, 102 get picture 0, a gap and picture
            // 1.
            b.iBitmap = image++;
            b.fsStyle = BTNS_BUTTON;
        } else {
            b.fsStyle = BTNS_SEP;
            b.iBitmap = kSeparatorWidth;
        }
        buttons.push_back(b);
    }
    if (!buttons.empty() && !bar.AddButtons(static_cast<int>(buttons.size()), buttons.data())) return FALSE;
    // New buttons come without the wrap state that a vertical bar needs.
    ApplyOrientation();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    CToolBarCtrl& bar = GetToolBarCtrl();
    m_sizeImage = CSize(sizeImage.cx, sizeImage.cy);
    bar.SetBitmapSize(m_sizeImage);
    bar.SetButtonSize(CSize(sizeButton.cx, sizeButton.cy));
}

void CToolBar::SetHeight(int cyHeight) {
    const DWORD size = GetToolBarCtrl().GetButtonSize();
    // Centres the buttons by means of the borders, with an odd pixel going below: a height of 31
    // with 22 pixel buttons gives 4 above and 5 below. A height smaller than the button gives no
    // borders.
    m_cyTopBorder = std::max(0, (cyHeight - static_cast<int>(HIWORD(size))) / 2);
    m_cyBottomBorder = std::max(0, cyHeight - static_cast<int>(HIWORD(size)) - m_cyTopBorder);
}

int CToolBar::GetCount() const { return GetToolBarCtrl().GetButtonCount(); }
int CToolBar::CommandToIndex(UINT nIDFind) const { return GetToolBarCtrl().CommandToIndex(nIDFind); }

UINT CToolBar::GetItemID(int nIndex) const {
    TBBUTTON b{};
    if (!GetToolBarCtrl().GetButton(nIndex, &b)) return 0;
    // 0 stands both for a separator and for an index out of range. A separator that was given an
    // ID still yields 0 here, while GetButtonInfo reports the ID.
    return (b.fsStyle & BTNS_SEP) ? 0 : static_cast<UINT>(b.idCommand);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!GetToolBarCtrl().GetItemRect(nIndex, lpRect) && lpRect) *lpRect = RECT{0, 0, 0, 0};
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
    TBBUTTON b{};
    if (!GetToolBarCtrl().GetButton(nIndex, &b)) return 0;
    // The style is in the low word and the state in the high word, the packing that SetButtonStyle
    // takes apart again.
    return static_cast<UINT>(b.fsStyle) | (static_cast<UINT>(b.fsState) << 16);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    TBBUTTONINFO info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE | TBIF_STATE | TBIF_BYINDEX;
    info.fsStyle = static_cast<BYTE>(nStyle & 0xFF);
    info.fsState = static_cast<BYTE>((nStyle >> 16) & 0xFF);
    // An empty high word means that the caller gave no state, so the present one is kept.
    // Otherwise writing a bare style would disable the button, as enabled is a state bit.
    if (!(nStyle >> 16)) {
        TBBUTTON b{};
        GetToolBarCtrl().GetButton(nIndex, &b);
        info.fsState = b.fsState;
    }
    GetToolBarCtrl().SetButtonInfo(nIndex, &info);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
    TBBUTTON b{};
    if (!GetToolBarCtrl().GetButton(nIndex, &b)) {
        nID = nStyle = 0;
        iImage = -1;
        return;
    }
    nID = static_cast<UINT>(b.idCommand);
    nStyle = static_cast<UINT>(b.fsStyle) | (static_cast<UINT>(b.fsState) << 16);
    iImage = b.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
    TBBUTTONINFO info{};
    info.cbSize = sizeof(info);
    // The state is not in the mask, so the button keeps it and a high word in nStyle is ignored.
    info.dwMask = TBIF_COMMAND | TBIF_STYLE | TBIF_IMAGE | TBIF_BYINDEX;
    info.idCommand = static_cast<int>(nID);
    info.fsStyle = static_cast<BYTE>(nStyle & 0xFF);
    info.iImage = iImage;
    if (nStyle & BTNS_SEP) {
        // For a separator the image is its width (a place for a control on the bar).
        info.dwMask |= TBIF_SIZE;
        // A width of zero or less becomes the standard 8 pixels.
        info.cx = static_cast<WORD>(iImage > 0 ? iImage : kSeparatorWidth);
    }
    GetToolBarCtrl().SetButtonInfo(nIndex, &info);
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText) {
    TBBUTTONINFO info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = const_cast<LPTSTR>(lpszText ? lpszText : L"");
    return GetToolBarCtrl().SetButtonInfo(nIndex, &info);
}

CString CToolBar::GetButtonText(int nIndex) const {
    CString text;
    GetToolBarCtrl().GetButtonText(static_cast<int>(GetItemID(nIndex)), text);
    return text;
}

void CToolBar::SetBarStyle(DWORD dwStyle) {
    CControlBar::SetBarStyle(dwStyle);
    // The new style may switch tooltips or turn the bar, so both are carried over to the control
    // and its buttons.
    ApplyToolTipStyle();
    ApplyOrientation();
}

void CToolBar::ApplyToolTipStyle() {
    if (!m_hWnd) return;
    if (m_dwStyle & CBRS_TOOLTIPS) ModifyStyle(0, TBSTYLE_TOOLTIPS);
    else ModifyStyle(TBSTYLE_TOOLTIPS, 0);
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class goes first, so that the control has updated its hot item before the prompt is
    // chosen. Handling the message may also destroy the window, hence the check of m_hWnd below.
    const LRESULT result = CControlBar::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if ((m_dwStyle & CBRS_FLYBY) && m_hWnd) ShowFlyByPrompt();
        break;
    default:
        break;
    }
    return result;
}

void CToolBar::ShowFlyByPrompt() {
    const int hot = GetToolBarCtrl().GetHotItem();
    const UINT id = hot >= 0 ? GetItemID(hot) : 0;
    // Mouse moves arrive in quick succession; the frame's text is set only when the button
    // changes. Leaving the buttons or reaching a separator gives 0, which brings back the idle
    // message.
    if (id == m_nFlyById) return;
    m_nFlyById = id;
    auto* frame = dynamic_cast<CFrameWnd*>(GetCommandTarget());
    if (!frame) return;
    frame->SetMessageText(id ? id : static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
}

void CToolBar::ApplyOrientation() {
    if (!m_hWnd) return;
    CToolBarCtrl& bar = GetToolBarCtrl();
    const bool vertical = !IsHorizontal();
    const int count = bar.GetButtonCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        bar.GetButton(i, &b);
        // With the wrap state on every button each one ends its row, which makes a single column;
        // without it they stay in one row. Buttons already in the right state are skipped.
        const BYTE state = vertical ? static_cast<BYTE>(b.fsState | TBSTATE_WRAP) : static_cast<BYTE>(b.fsState & ~TBSTATE_WRAP);
        if (state == b.fsState) continue;
        TBBUTTONINFO info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STATE | TBIF_BYINDEX;
        info.fsState = state;
        bar.SetButtonInfo(i, &info);
    }
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    SIZE content{0, 0};
    GetToolBarCtrl().GetMaxSize(&content);
    const DWORD button = GetToolBarCtrl().GetButtonSize();
    // Leaves room for at least one button, so an empty bar does not shrink to nothing.
    content.cx = std::max<LONG>(content.cx, LOWORD(button));
    content.cy = std::max<LONG>(content.cy, HIWORD(button));
    CSize size(content.cx + m_cxLeftBorder + m_cxRightBorder, content.cy + m_cyTopBorder + m_cyBottomBorder);
    if (bStretch) {
        // A stretched bar asks for 32767 along its length, more than a window normally offers, and
        // keeps its real size across.
        if (bHorz) size.cx = 32767;
        else size.cy = 32767;
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    state.bar = &GetToolBarCtrl();
    state.m_pOther = this;
    const int count = GetCount();
    state.m_nIndexMax = static_cast<UINT>(count);
    for (int i = 0; i < count; ++i) {
        const UINT id = GetItemID(i);
        // Separators carry no command to update, but they still count in the index.
        if (id == 0) continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
