/*
 * Runs a top-level frame window: its menu, accelerator keys, bar layout and status prompts.
 * LoadFrame gathers the resources under one id and creates the window through Create. Commands go
 * through the window's own routing first and then to the application target. Prompt changes pass
 * through WM_SETMESSAGESTRING to OnSetMessageString, which writes the status bar and records the
 * id that OnMenuSelect compares against. The frame owns its menu and accelerator table, and
 * deletes itself once its window is gone.
 */
#include "platform/ui/frame_wnd.h"

#include <QApplication>
#include <QIcon>

#include "platform/core/language_pack.h"
#include "platform/core/load_res_string.h"
#include "platform/core/resource_types.h"
#include "platform/ui/accelerator_table.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_cmd_ui.h"
#include "platform/ui/menu_message_map.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_api.h"

namespace {

// Shared by all frames and not owned; while it is null, AfxGetApp() answers instead.
CCmdTarget* g_application = nullptr;

// The standard ids of the key-state panes.
constexpr UINT kIndicatorCaps = 0xE701, kIndicatorNum = 0xE702, kIndicatorScroll = 0xE703;
constexpr int kUseDefault = static_cast<int>(0x80000000u);

// The part of a command's string before the newline: its prompt.
CString PromptOf(UINT id) {
    CString text = LoadResString(id);
    const int newline = text.Find(L'\n');
    // "Open a file\nOpen" gives "Open a file"; a string without a newline is used whole.
    return newline >= 0 ? text.Left(newline) : text;
}

}  // namespace

// Only the left field is tested for the default mark, so Create ignores the zeros for width and
// height.
const RECT CFrameWnd::rectDefault = {kUseDefault, kUseDefault, 0, 0};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_UPDATE_COMMAND_UI(kIndicatorCaps, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(kIndicatorNum, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(kIndicatorScroll, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

// The menu and the accelerator table belong to the frame, so a handle given to it must not be
// destroyed elsewhere.
CFrameWnd::~CFrameWnd() {
    if (m_hAccelTable) DestroyAcceleratorTable(m_hAccelTable);
    if (m_hMenuDefault) ::DestroyMenu(m_hMenuDefault);
}

void CFrameWnd::SetApplicationTarget(CCmdTarget* pApp) { g_application = pApp; }
CCmdTarget* CFrameWnd::GetApplicationTarget() { return g_application ? g_application : AfxGetApp(); }

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, void*) {
    m_strTitle = lpszWindowName ? lpszWindowName : L"";
    if (lpszMenuName) {
        // The menu is loaded before the window is made, so a missing menu fails with no window to
        // undo.
        HMENU menu = ::LoadMenu(nullptr, lpszMenuName);
        if (!menu) return FALSE;
        if (m_hMenuDefault) ::DestroyMenu(m_hMenuDefault);
        m_hMenuDefault = menu;
    }
    // The default mark is passed on as it is, because subtracting the lowest int from 0 would
    // overflow.
    const int width = rect.left == kUseDefault ? kUseDefault : rect.right - rect.left;
    const int height = rect.left == kUseDefault ? kUseDefault : rect.bottom - rect.top;
    // The menu argument is null because the frame keeps the menu in m_hMenuDefault. WS_CHILD is
    // removed, as a frame is a top-level window even when it has an owner.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~WS_CHILD, rect.left, rect.top, width, height,
                    pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

// One id names the title string, menu, accelerators and icon. A missing menu makes the call fail;
// missing accelerators or a missing icon do not.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, void* pContext) {
    CString title = LoadResString(nIDResource);
    const int newline = title.Find(L'\n');
    if (newline >= 0) title = title.Left(newline);
    if (!Create(nullptr, title, dwDefaultStyle & ~FWS_ADDTOTITLE, rectDefault, pParentWnd,
                MAKEINTRESOURCE(nIDResource), 0, pContext))
        return FALSE;
    LoadAccelTable(nIDResource);
    // The frame's icon from the pack is the program's: its dialogs and wizards carry it too.
    if (CLanguagePack* pack = CLanguagePack::GetCurrent())
        if (const CResImage* icon = pack->FindIcon(nIDResource)) {
            const QIcon picture(QString::fromStdWString(icon->path.str()));
            if (!picture.isNull()) QApplication::setWindowIcon(picture);
        }
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource) {
    // The first table stays: a second call returns FALSE without replacing it.
    if (m_hAccelTable) return FALSE;
    m_hAccelTable = LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));
    return m_hAccelTable != nullptr;
}

// The application is asked only when the window's own routing left the command unhandled, so a
// frame handler takes precedence.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CCmdTarget* app = GetApplicationTarget();
    return app ? app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

// Accelerators see keyboard messages before the base class does; a translated key stops here and
// is not handled again as ordinary input.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg && m_hAccelTable && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

// The frame must therefore be created with new, and nothing may use it after this call.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::RecalcLayout(BOOL) {
    RepositionBars(this, AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL) { SetWindowText(m_strTitle); }

void CFrameWnd::OnSize(UINT nType, int, int) {
    // A minimized window has no useful client area, so the bars keep their layout until it is
    // restored.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// Refreshes the items' states just before the menu shows; the system menu is left alone.
void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    if (bSysMenu || !pPopupMenu) return;
    UpdateMenuCmdUI(pPopupMenu, this, m_bAutoMenuEnable);
}

CMenu* CFrameWnd::GetMenu() const { return CMenu::FromHandle(m_hMenuDefault); }

// Takes the handle out of pMenu, so the frame now owns it. The comparison keeps the menu alive
// when the current one is set again; null removes the menu.
BOOL CFrameWnd::SetMenu(CMenu* pMenu) {
    HMENU next = pMenu ? pMenu->Detach() : nullptr;
    if (m_hMenuDefault && m_hMenuDefault != next) ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = next;
    return TRUE;
}

CWnd* CFrameWnd::GetMessageBar() { return GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR)); }

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
    // SendMessage returns only after the handler has run, so the caller's text needs to live no
    // longer than this call.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID, 0); }

// Text in lParam wins over a string id in wParam, and with both zero the bar is cleared. The ids
// are recorded even without a status bar, and the previous one is returned.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    const UINT lastId = m_nIDLastMessage;
    m_nIDLastMessage = static_cast<UINT>(wParam);
    if (CWnd* bar = GetMessageBar()) {
        CString text;
        if (lParam) text = reinterpret_cast<LPCTSTR>(lParam);
        else if (wParam) text = PromptOf(static_cast<UINT>(wParam));
        bar->SetWindowText(text);
    }
    m_nIDTracking = static_cast<UINT>(wParam);
    return static_cast<LRESULT>(lastId);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    // Flags of 0xFFFF together with a null menu are how Windows reports that the menu has closed.
    if (nFlags == 0xFFFF && !hSysMenu) {
        // The menu closed: back to the idle prompt.
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
        return;
    }
    // Submenus, separators and id 0 have no prompt of their own and show the idle one.
    const bool command = !(nFlags & (MF_POPUP | MF_SEPARATOR)) && nItemID != 0;
    const UINT id = command ? nItemID : AFX_IDS_IDLEMESSAGE;
    // Moving between two such items sends nothing, since the idle prompt is already up.
    if (id != m_nIDTracking) SendMessage(WM_SETMESSAGESTRING, id, 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    const int key = pCmdUI->m_nID == kIndicatorCaps ? VK_CAPITAL : pCmdUI->m_nID == kIndicatorNum ? VK_NUMLOCK : VK_SCROLL;
    // The low bit of GetKeyState is the toggle state, not whether the key is held down, so the
    // pane follows the lock.
    pCmdUI->Enable((GetKeyState(key) & 1) != 0);
}
