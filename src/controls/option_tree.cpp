/*
 * Runs a property grid made of two child windows, a list of rows and an info pane, over a tree of
 * linked items hanging off a root member. Changes to the items or the selection lead to
 * UpdateScrollRange or Repaint, which have the list work out its rows again. EnsureVisible relies
 * on the chain of drawn rows to tell whether a row can be seen. Notify reports to the owner and
 * waits for the answer. The two fonts are shared by the grids and live from the first instance to
 * the last.
 */
#include "controls/option_tree.h"

#include <algorithm>

#include "platform/ui/font_enum.h"
#include "platform/ui/system_metrics.h"
#include "platform/core/colors.h"
#include "platform/core/window_styles.h"
#include "platform/core/virtual_keys.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_class.h"
#include "resource_ids.h"

int COptionTree::s_instances = 0;
CFont* COptionTree::s_normalFont = nullptr;
CFont* COptionTree::s_boldFont = nullptr;
int COptionTree::s_fontGeneration = 0;

BEGIN_MESSAGE_MAP(COptionTree, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_ENABLE()
    ON_WM_SETFOCUS()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

COptionTree::COptionTree() {
    if (s_instances == 0) BuildFonts();
    ++s_instances;
    m_list.m_pTree = this;
    m_info.m_pTree = this;
}

COptionTree::~COptionTree() {
    // The items go while the members they use, such as the list and the image list, still exist.
    DeleteItem(nullptr);
    if (--s_instances == 0) DeleteFonts();
}

// A pointer from here is stale once the fonts are rebuilt, so fetch it again for each use instead
// of keeping it.
CFont* COptionTree::NormalFont() { return s_normalFont; }
CFont* COptionTree::BoldFont() { return s_boldFont; }

void COptionTree::DeleteFonts() {
    delete s_normalFont;
    delete s_boldFont;
    s_normalFont = s_boldFont = nullptr;
}

namespace {

int NoteFamily(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero stops the enumeration, since one match is enough.
    return 0;
}

bool HasFontFamily(LPCTSTR face) {
    bool found = false;
    ::EnumFontFamilies(nullptr, face, NoteFamily, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

void COptionTree::BuildFonts() {
    DeleteFonts();
    NONCLIENTMETRICS metrics;
    LOGFONT font{};
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        font = metrics.lfMenuFont;
    else ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    // For character sets 0 to 2 the face is replaced by Tahoma, or by MS Sans Serif where Tahoma
    // is not installed; other sets keep the system's face, and the size comes from the system font
    // either way.
    if (font.lfCharSet <= 2) {
        const wchar_t* face = HasFontFamily(L"Tahoma") ? L"Tahoma" : L"MS Sans Serif";
        wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
        font.lfFaceName[LF_FACESIZE - 1] = 0;
    }
    s_normalFont = new CFont;
    s_normalFont->CreateFontIndirect(&font);
    font.lfWeight = 700;
    s_boldFont = new CFont;
    s_boldFont->CreateFontIndirect(&font);
    ++s_fontGeneration;
}

BOOL COptionTree::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwOptions) {
    // The options must be stored first: CWnd::Create runs OnCreate before it returns, and that
    // reads them to show or hide the info pane.
    m_dwOptions = dwOptions;
    m_markManager.SetOwner(this);
    m_markManager.m_toolTip.Create(this);
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::Create(cls, L"", dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD, rect, pParentWnd, nID);
}

int COptionTree::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    m_images.DeleteImageList();
    m_images.Create(IDB_OPTION_TREE_IMAGES, 16, 1, RGB(255, 0, 255));
    CRect client;
    GetClientRect(&client);
    if (!m_info.Create(client, this, 0xFFFF)) return -1;
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    if (!m_list.Create(cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL, client, this,
                       OT_LIST_ID))
        return -1;
    m_info.ShowWindow((m_dwOptions & OT_OPTIONS_SHOWINFOWINDOW) ? SW_SHOW : SW_HIDE);
    ResizeControls(client.Height(), client.Width());
    ShowWindow(SW_SHOW);
    Repaint();
    return 0;
}

void COptionTree::SetNotify(BOOL bNotify, CWnd* pNotifyWnd) {
    if (bNotify == 1) m_dwOptions |= OT_OPTIONS_NOTIFY;
    else m_dwOptions &= ~OT_OPTIONS_NOTIFY;
    m_pNotifyWnd = pNotifyWnd;
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        ResizeControls(client.Height(), client.Width());
    }
    Repaint();
}

// Takes the height before the width, unlike OnSize. With the info pane shown at its starting
// height of 50, a client height of 300 gives the list the top 250 pixels and puts the pane at y =
// 250. Does nothing for an empty area or before the list exists.
void COptionTree::ResizeControls(int height, int width) {
    if (height <= 0 || width <= 0 || !m_list.m_hWnd) return;
    int listHeight = height;
    if (m_dwOptions & OT_OPTIONS_SHOWINFOWINDOW) {
        m_info.MoveWindow(0, height - m_nInfoHeight, width, m_nInfoHeight);
        listHeight = height - m_nInfoHeight;
    }
    m_list.MoveWindow(0, 0, width, listHeight);
    Repaint();
}

void COptionTree::FitInfoToTexts() {
    if (!m_info.m_hWnd) return;
    int height = OT_INFO_HEIGHT;
    // EnumItems takes a plain function pointer, so the lambda cannot capture; the pane and the
    // running maximum travel through lParam instead.
    struct Fit {
        COptionTreeInfo& info;
        int& height;
    } fit{m_info, height};
    EnumItems(nullptr, [](COptionTree*, COptionTreeItem* item, LPARAM lParam) {
        Fit& f = *reinterpret_cast<Fit*>(lParam);
        f.height = std::max(f.height, f.info.HeightFor(item->GetLabel(), item->GetInfoText()));
        return 1;
    }, reinterpret_cast<LPARAM>(&fit));
    m_nInfoHeight = height;
    CRect client;
    GetClientRect(&client);
    ResizeControls(client.Height(), client.Width());
}

void COptionTree::SetColumnWidth(int width) {
    // At least 16, then at most 16 short of the list's width: asking for 300 in a list 200 wide
    // gives 184.
    m_nColumnWidth = std::max(width, 16);
    if (m_list.m_hWnd) {
        CRect client;
        m_list.GetClientRect(&client);
        if (!client.IsRectEmpty() && m_nColumnWidth >= client.Width() - 16) m_nColumnWidth = client.Width() - 16;
    }
    Repaint();
}

LRESULT COptionTree::Notify(int code, COptionTreeItem* pItem) {
    if (!(m_dwOptions & OT_OPTIONS_NOTIFY) || !m_hWnd || !m_pNotifyWnd || !::IsWindow(m_pNotifyWnd->m_hWnd)) return 0;
    // SendMessage returns after the owner has handled the message, so the structure can live on
    // the stack; the owner must not keep its address.
    NMOPTIONTREE nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = static_cast<UINT>(code);
    nm.otiItem = pItem;
    return m_pNotifyWnd->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Appends the item as the parent's last child, or at the top level when pParent is null. The tree
// owns the item from here on and deletes it in DeleteSubtree, so it must come from new and belong
// to no other parent. Ids count up from 1 and are not reused.
COptionTreeItem* COptionTree::InsertItem(COptionTreeItem* pParent, COptionTreeItem* pItem) {
    if (!pItem) return nullptr;
    if (!pParent) pParent = &m_root;
    COptionTreeItem** link = &pParent->m_pFirstChild;
    while (*link) link = &(*link)->m_pNext;
    *link = pItem;
    pItem->m_pNext = nullptr;
    pItem->m_id = ++m_nLastId;
    pItem->m_pParent = pParent;
    pItem->m_pTree = this;
    pItem->m_pImageList = &m_images;
    Notify(OTN_INSERTITEM, pItem);
    UpdateScrollRange();
    return pItem;
}

void COptionTree::DeleteItem(COptionTreeItem* pItem) {
    // The drawn chain is emptied first, because it may point at items about to be freed.
    m_pFirstDrawn = nullptr;
    for (COptionTreeItem* d = m_root.m_pFirstChild; d; d = d->m_pNext) d->m_pNextDrawn = nullptr;
    DeleteSubtree(pItem ? pItem : &m_root);
    if (m_hWnd) UpdateScrollRange();
}

void COptionTree::DeleteSubtree(COptionTreeItem* pItem) {
    // 1. Tell the owner (no item when the whole tree is cleared from the root).
    Notify(OTN_DELETEITEM, pItem == &m_root ? nullptr : pItem);
    // 2. Children first.
    while (COptionTreeItem* child = pItem->m_pFirstChild) {
        DeleteSubtree(child);
        if (pItem->m_pFirstChild == child) pItem->m_pFirstChild = child->m_pNext;  // never loop
    }
    // 3. Unlink.
    if (COptionTreeItem* parent = pItem->m_pParent) {
        COptionTreeItem** link = &parent->m_pFirstChild;
        while (*link && *link != pItem) link = &(*link)->m_pNext;
        if (*link) *link = pItem->m_pNext;
    }
    // The root is a member of the grid, so it is emptied but not deleted.
    if (pItem == &m_root) {
        m_pSelected = nullptr;
        return;
    }
    // 4. The selection goes with it.
    if (m_pSelected == pItem) m_pSelected = nullptr;
    // 5. The editor, then the whole object.
    pItem->DestroyEditor();
    delete pItem;
}

// Visits items depth first, a parent before its children. A callback returning 0 skips that item's
// children, but the siblings are still visited and the final result is 0. The root itself is not
// passed to the callback. The callback must not delete its item, since its links are read
// afterwards.
int COptionTree::EnumItems(COptionTreeItem* pStart, EnumCallback callback, LPARAM lParam) {
    if (!callback) return 0;
    if (!pStart) pStart = &m_root;
    int result = 1;
    if (pStart != &m_root && !callback(this, pStart, lParam)) return 0;
    for (COptionTreeItem* c = pStart->m_pFirstChild; c; c = c->m_pNext)
        if (!EnumItems(c, callback, lParam)) result = 0;
    return result;
}

int COptionTree::ExpandItemProc(COptionTree*, COptionTreeItem* item, LPARAM) {
    item->SetExpanded(TRUE);
    return 1;
}

void COptionTree::ExpandAllItems() {
    EnumItems(nullptr, ExpandItemProc, 0);
    UpdateScrollRange();
}

void COptionTree::SelectItem(COptionTreeItem* pItem) {
    m_pSelected = pItem;
    if (pItem) EnsureVisible(pItem);
    Repaint();
}

BOOL COptionTree::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && CancelOpenEdit()) return TRUE;
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_TAB) return CWnd::PreTranslateMessage(pMsg);
    // Only inside a dialog: elsewhere there is no tab order to move along.
    CWnd* top = GetTopLevelParent();
    if (!dynamic_cast<CDialog*>(top)) return FALSE;
    HWND next = ::GetNextDlgTabItem(top->m_hWnd, m_hWnd, ::GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE);
    if (!next || next == m_hWnd || ::IsChild(m_hWnd, next)) return FALSE;
    ::SetFocus(next);
    // An editor commits as the focus leaves it; one that did not is ended here.
    if (m_pSelected && m_pSelected->IsEditing()) m_pSelected->CommitChanges();
    return TRUE;
}

BOOL COptionTree::CancelOpenEdit() {
    // A row's pop-up closes on Escape by itself; with no edit open, Escape goes on to the rows
    // (which cancel the dialog).
    const HWND focus = ::GetFocus();
    if (!m_bEscapeCancelsEdit || !m_pSelected || !m_pSelected->IsEditing() || m_pSelected->PopupOpen()) return FALSE;
    if (!focus || (focus != m_hWnd && !::IsChild(m_hWnd, focus))) return FALSE;
    m_pSelected->CancelEdit();
    m_list.SetFocus();
    Repaint();
    return TRUE;
}

static bool IsDrawn(COptionTree* tree, COptionTreeItem* item) {
    for (COptionTreeItem* d = tree->GetFirstDrawn(); d; d = d->GetNextDrawn())
        if (d == item) return true;
    return false;
}

void COptionTree::EnsureVisible(COptionTreeItem* pItem) {
    if (!pItem || !m_list.m_hWnd) return;
    // 1. Open every ancestor of a row that is not drawn.
    if (!IsDrawn(this, pItem)) {
        for (COptionTreeItem* a = pItem->m_pParent; a && a != &m_root; a = a->m_pParent)
            if (!a->m_bExpanded) a->SetExpanded(TRUE);
        // Opening rows changes which are laid out, so they are recomputed before the second look
        // at the drawn chain.
        UpdateScrollRange();
    }
    // 2. Nothing to do when it is still hidden or already in view.
    if (!IsDrawn(this, pItem)) return;
    CRect client;
    m_list.GetClientRect(&client);
    const int y = pItem->m_nContentY;
    // In a view 200 high scrolled to 0, a row 20 high is whole in view up to y = 180. A row at 300
    // gives pos = 300 + 40 - 200 = 140, so it ends at 180 in the view with 20 left below.
    if (y >= m_nScrollPos && y <= m_nScrollPos + client.Height() - pItem->m_nRowHeight) return;
    // 3. Scroll so that the row shows, ending one row height above the bottom edge when below.
    int pos = y < m_nScrollPos ? y : y + 2 * pItem->m_nRowHeight - client.Height();
    m_list.SetFocus();
    pos = m_list.ClampScroll(pos);
    m_nScrollPos = pos;
    m_list.SetScrollPos(SB_VERT, pos);
    Repaint();
}

void COptionTree::UpdateScrollRange() {
    if (m_list.m_hWnd) m_list.UpdateScrollRange();
}

void COptionTree::Repaint() {
    if (!m_hWnd) return;
    // The layout comes before the invalidation, so the paint that follows works from current row
    // positions.
    m_list.Relayout();
    m_list.Invalidate(FALSE);
    m_info.Invalidate(FALSE);
}

void COptionTree::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    ResizeControls(cy, cx);
}

void COptionTree::OnPaint() {
    // Constructing the paint DC validates the window; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);  // the children paint themselves
}

BOOL COptionTree::OnEraseBkgnd(CDC*) { return FALSE; }

void COptionTree::OnEnable(BOOL bEnable) {
    CWnd::OnEnable(bEnable);
    Repaint();
}

void COptionTree::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    Repaint();
}

void COptionTree::OnSysColorChange() {
    CWnd::OnSysColorChange();
    BuildFonts();
    Repaint();
}
