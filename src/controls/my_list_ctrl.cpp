/*
 * Runs a grouped, coloured list whose rows can be dragged to a chosen target window, with a menu
 * that picks a display mode. Rows are known by their item data, which colours, double clicks and
 * drags all use. A drag starts in OnBeginDrag, is followed in OnMouseMove under mouse capture and
 * finishes in EndDragging, reached by button release, Escape, loss of capture or destruction.
 * m_bDragging tells these handlers which state they are in. The owner and the drop target are told
 * through sent messages, so their handlers run before the list continues.
 */
#include "controls/my_list_ctrl.h"

#include <climits>

#include "controls/app_document.h"
#include "controls/icon_menu.h"
#include "controls/keyboard_hook_registry.h"
#include "model/schedule_data.h"
#include "platform/core/colors.h"
#include "platform/core/load_res_string.h"
#include "platform/core/sleep.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/icon.h"
#include "platform/ui/image_list_drag.h"
#include "platform/ui/monitor.h"
#include "platform/ui/window_api.h"
#include "resource_ids.h"

IMPLEMENT_DYNAMIC(CMyListCtrl, CListCtrl)

namespace {
// The display mode each menu command chooses.
struct ModeCommand {
    UINT command;
    int mode;
};
// Panel and message commands share modes: both ID_PANEL_SHOW_MODE_2 and ID_MESSAGES_SHOW_LATER
// give 2. Mode 15 is 1 + 2 + 4 + 8, so it leaves out 16.
constexpr ModeCommand kModes[] = {
    {ID_MESSAGES_SHOW_TODAY, 1},    {ID_PANEL_SHOW_MODE_2, 2}, {ID_MESSAGES_SHOW_LATER, 2}, {ID_PANEL_SHOW_MODE_4, 4},
    {ID_MESSAGES_SHOW_EARLIER, 4},  {ID_PANEL_SHOW_MODE_8, 8}, {ID_PANEL_SHOW_MODE_16, 16}, {ID_PANEL_SHOW_ALL, 15},
    {ID_MESSAGES_SHOW_ALL, 15},
};
int ModeOf(UINT command) {
    for (const auto& m : kModes)
        if (m.command == command) return m.mode;
    return 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CMyListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CMyListCtrl::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CMyListCtrl::OnItemChanged)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CMyListCtrl::OnDoubleClick)
    ON_NOTIFY_REFLECT(NM_RETURN, &CMyListCtrl::OnDoubleClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CMyListCtrl::OnBeginDrag)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_MESSAGES_SHOW_TODAY, ID_MESSAGES_SHOW_EARLIER, &CMyListCtrl::OnDisplayMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_MESSAGES_SHOW_TODAY, ID_MESSAGES_SHOW_EARLIER, &CMyListCtrl::OnUpdateDisplayMode)
END_MESSAGE_MAP()

CMyListCtrl::CMyListCtrl() = default;

CMyListCtrl::~CMyListCtrl() {
    if (m_bDragging) EndDragging(true);
    // The registry is given a pointer to this list during a drag, so it must not keep it past this
    // point.
    CKeyboardHookRegistry::Get().Remove(this);
}

CWnd* CMyListCtrl::Owner() const { return GetOwner(); }

void CMyListCtrl::SetStatus(UINT textId) {
    if (CScheduleData* data = GetAppDocument()) data->Host().SetStatusText(LoadResString(textId));
}

void CMyListCtrl::InsertGroup(const CString& header, int groupId) {
    CString text;
    text.Format(L"%s", header.GetString());
    LVGROUP group{};
    group.cbSize = 40;
    group.mask = LVGF_HEADER | LVGF_ALIGN | LVGF_GROUPID;
    group.pszHeader = const_cast<LPWSTR>(text.GetString());
    group.cchHeader = text.GetLength();
    group.iGroupId = groupId;
    group.uAlign = LVGA_HEADER_CENTER;
    CListCtrl::InsertGroup(groupId, &group);
}

void CMyListCtrl::InsertGroupItem(int groupId, const CString& text, int image, DWORD_PTR data) {
    // The data goes in with the row: the panel fills hundreds of rows at once, and setting it
    // afterwards would make each row over again. A place past the last row adds it at the end.
    LVITEM item{};
    // A groupId of -1 leaves LVIF_GROUPID out of the mask, so iGroupId is ignored.
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | (groupId != -1 ? LVIF_GROUPID : 0);
    item.iItem = INT_MAX;
    item.pszText = const_cast<LPTSTR>(text.GetString());
    item.iImage = image;
    item.iGroupId = groupId;
    item.lParam = static_cast<LPARAM>(data);
    InsertItem(&item);
}

void CMyListCtrl::AddColumn(int index, const CString& heading, int width) { InsertColumn(index, heading, LVCFMT_LEFT, width); }

// Takes client coordinates. 0 stands for no row, so a row whose data is 0 looks the same as empty
// space.
DWORD_PTR CMyListCtrl::GetItemDataAtPoint(CPoint point) const {
    // The list's own hit test: a point on its scroll bar or header is on no row.
    const int item = HitTest(point);
    return item >= 0 ? GetItemData(item) : 0;
}

void CMyListCtrl::OnCustomDraw(NMHDR* hdr, LRESULT* result) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    *result = CDRF_DODEFAULT;
    // Custom draw comes in stages: the per-row stage below arrives only if this first one asks for
    // it.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        cd->clrTextBk = GetSysColor(COLOR_WINDOW);
        // Colours go by item data, not row index, so they follow a row when it moves; the first
        // matching entry wins and other rows keep the window colour.
        for (const auto& [data, colour] : m_itemColors)
            if (data == static_cast<DWORD_PTR>(cd->nmcd.lItemlParam)) {
                cd->clrTextBk = colour;
                break;
            }
    }
}

void CMyListCtrl::OnItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    if (CWnd* owner = Owner()) owner->SendMessage(kItemChanged, 0, 0);
}

void CMyListCtrl::OnDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // Enter comes here too, so the row is taken from the selection and not from the notification;
    // with several selected, the first one is reported.
    const int selected = GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0) return;
    if (CWnd* owner = Owner()) owner->SendMessage(kDoubleClicked, GetItemData(selected), 0);
}

void CMyListCtrl::OnBeginDrag(NMHDR* hdr, LRESULT* result) {
    *result = 0;
    if (!m_bDragEnabled || GetSelectedCount() == 0) return;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    m_dragImage.DeleteImageList();
    m_dragImage.Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 1);
    CBitmap picture;
    if (m_nDragImageId && picture.LoadBitmap(m_nDragImageId)) m_dragImage.Add(&picture, RGB(255, 0, 255));
    CPoint start = nm->ptAction;
    ClientToScreen(&start);
    m_dragImage.BeginDrag(0, CPoint(5, 5));
    // Entering on the desktop window lets the picture travel across windows and makes DragMove
    // take screen coordinates.
    CImageList::DragEnter(CWnd::FromHandle(GetDesktopWindow()), start);

    m_bDragging = 1;
    m_pDragSource = this;
    SetStatus(IDS_PANEL_DRAGGING);
    if (CWnd* owner = Owner()) owner->RedrawWindow();
    RedrawWindow();
    if (m_pDropTarget) {
        m_pDropTarget->SendMessage(kDragPrepare, 0, 0);
        // The target gets the data of the row the drag began on, or 0, and a flag of 1 when more
        // than one row is selected.
        m_pDropTarget->SendMessage(kDragBegin, nm->iItem >= 0 ? GetItemData(nm->iItem) : 0, GetSelectedCount() > 1 ? 1 : 0);
    }
    // Escape cancels the drag wherever the focus is.
    CKeyboardHookRegistry::Get().Add(this);
    SetCapture();
    Sleep(20);
}

// Accepts the target itself, its children and its grandchildren, since WindowFromPoint may return
// a control inside the target; anything deeper does not count.
bool CMyListCtrl::OverDropTarget(CWnd* wnd) const {
    if (!m_pDropTarget || !wnd) return false;
    CWnd* parent = wnd->GetParent();
    return wnd == m_pDropTarget || parent == m_pDropTarget || (parent && parent->GetParent() == m_pDropTarget);
}

void CMyListCtrl::OnMouseMove(UINT flags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    if (!m_bDragging) {
        if (GetItemDataAtPoint(point)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
            SetStatus(IDS_PANEL_DRAG_HINT);
        }
        CListCtrl::OnMouseMove(flags, point);
        return;
    }
    CImageList::DragMove(screen);
    CWnd* under = CWnd::WindowFromPoint(screen);
    if (under == this) {
        ::SetCursor(::LoadCursor(nullptr, IDC_NO));
        m_bDropAllowed = 0;
        if (CWnd* owner = Owner()) owner->RedrawWindow();
    } else if (OverDropTarget(under)) {
        const WPARAM x = static_cast<WPARAM>(screen.x);
        const LPARAM y = screen.y;
        // The target may be the window under the pointer or up to two levels above it, so all
        // three are told. The coordinates are screen ones and may be negative on a monitor left of
        // or above the main one.
        under->SendMessage(kDragOver, x, y);
        if (CWnd* parent = under->GetParent()) {
            parent->SendMessage(kDragOver, x, y);
            if (CWnd* grandparent = parent->GetParent()) grandparent->SendMessage(kDragOver, x, y);
        }
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        m_bDropAllowed = 1;
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_NO));
        m_bDropAllowed = 0;
    }
}

void CMyListCtrl::EndDragging(bool cancelled, CPoint screen) {
    // The verdict is saved and the state cleared before anything else: ReleaseCapture sends
    // WM_CAPTURECHANGED at once, and with m_bDragging still set OnCaptureChanged would end the
    // drag a second time as cancelled.
    const bool allowed = m_bDropAllowed != 0;
    m_bDragging = 0;
    m_bDropAllowed = 0;
    m_pDragSource = nullptr;
    CKeyboardHookRegistry::Get().Remove(this);
    if (GetCapture() == this) ::ReleaseCapture();
    CImageList::DragLeave(nullptr);
    CImageList::EndDrag();
    SetStatus(IDS_STATUS_READY);
    if (cancelled) {
        if (m_pDropTarget) m_pDropTarget->SendMessage(kDragEnd, 0, 0);
        if (CWnd* owner = Owner(); owner && owner != m_pDropTarget) owner->SendMessage(kDragEnd, 0, 0);
        return;
    }
    if (!m_pDropTarget) return;
    if (allowed) {
        CPoint drop = screen;
        m_pDropTarget->ScreenToClient(&drop);
        // The target gets a pointer to a local point in its own client coordinates, valid only
        // while SendMessage runs, so it must copy what it wants to keep.
        m_pDropTarget->SendMessage(kDrop, reinterpret_cast<WPARAM>(&drop), 0);
    } else {
        m_pDropTarget->SendMessage(kDragEnd, 0, 0);
    }
}

void CMyListCtrl::OnLButtonUp(UINT flags, CPoint point) {
    if (m_bDragging) {
        // The drop lands where the button comes up, whatever the last move said: a program
        // behind its input reads a quick drag at once, and the move that starts it is the last.
        CPoint screen = point;
        ClientToScreen(&screen);
        m_bDropAllowed = OverDropTarget(CWnd::WindowFromPoint(screen)) ? 1 : 0;
        EndDragging(false, screen);
    } else {
        CListCtrl::OnLButtonUp(flags, point);
    }
    if (CWnd* owner = Owner()) owner->RedrawWindow();
}

void CMyListCtrl::OnCaptureChanged(CWnd* wnd) {
    // Another window took the mouse: the drag cannot end with a drop any more.
    if (m_bDragging && wnd != this) EndDragging(true);
    CListCtrl::OnCaptureChanged(wnd);
}

// Not in the message map: the list joins the keyboard hook registry for the length of a drag, so
// Escape reaches it without the focus.
void CMyListCtrl::OnKeyDown(UINT virtualKey, LPARAM) {
    if (virtualKey == VK_ESCAPE && m_bDragging) EndDragging(true);
}

void CMyListCtrl::OnRButtonDown(UINT flags, CPoint point) {
    if (!m_nMenuOptions) {
        CListCtrl::OnRButtonDown(flags, point);
        return;
    }
    ClientToScreen(&point);
    ShowContextMenu(point.x, point.y);
}

void CMyListCtrl::ShowContextMenu(int x, int y) {
    CIconMenu menu;
    menu.CreatePopupMenu();
    auto add = [&menu](UINT text, UINT command) { menu.AppendMenu(MF_STRING | MF_CHECKED, command, LoadResString(text)); };
    // The bits of m_nMenuOptions choose the panel entries: 10 (2 + 8) adds modes 2 and 8 after the
    // show-all entry. The message list gets its four entries whatever the bits.
    if (m_nPanelPageFlag) {
        add(IDS_PANEL_SHOW_ALL, ID_PANEL_SHOW_ALL);
        if (m_nMenuOptions & 2) add(IDS_PANEL_SHOW_MODE_2, ID_PANEL_SHOW_MODE_2);
        if (m_nMenuOptions & 4) add(IDS_PANEL_SHOW_MODE_4, ID_PANEL_SHOW_MODE_4);
        if (m_nMenuOptions & 8) add(IDS_PANEL_SHOW_MODE_8, ID_PANEL_SHOW_MODE_8);
        if (m_nMenuOptions & 16) add(IDS_PANEL_SHOW_MODE_16, ID_PANEL_SHOW_MODE_16);
    } else {
        add(IDS_MESSAGES_SHOW_TODAY, ID_MESSAGES_SHOW_TODAY);
        add(IDS_MESSAGES_SHOW_LATER, ID_MESSAGES_SHOW_LATER);
        add(IDS_MESSAGES_SHOW_EARLIER, ID_MESSAGES_SHOW_EARLIER);
        add(IDS_MESSAGES_SHOW_ALL, ID_MESSAGES_SHOW_ALL);
    }
    menu.LoadToolBarImages(IDR_PANEL_LIST_MENU);
    menu.ConvertToOwnerDraw(&menu);
    menu.UpdateCommandUI(&menu, this);
    menu.TrackPopupMenu(TPM_LEFTALIGN, x, y, this);
}

void CMyListCtrl::OnDisplayMode(UINT id) {
    const int mode = ModeOf(id);
    if (!mode) return;
    // Stored before the owner is told, because the message carries no mode and the owner has to
    // read it from the list.
    m_nDisplayMode = mode;
    if (CWnd* owner = Owner()) owner->SendMessage(kDisplayMode, 0, 0);
}

void CMyListCtrl::OnUpdateDisplayMode(CCmdUI* cmdUI) {
    const int mode = ModeOf(cmdUI->m_nID);
    cmdUI->Enable(mode != 0);
    // Commands that share a mode are checked together, but each menu offers just one of them.
    cmdUI->SetCheck(mode != 0 && m_nDisplayMode == mode);
}

void CMyListCtrl::OnDestroy() {
    // Ended here while the window still exists, since ending a drag checks the capture and sends
    // messages.
    if (m_bDragging) EndDragging(true);
    m_itemColors.clear();
    DeleteAllItems();
    CListCtrl::OnDestroy();
}
