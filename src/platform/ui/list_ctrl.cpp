/*
 * Drives a native list-view window by messages: arguments are packed into WPARAM and LPARAM, an
 * LVM_ message goes out through SendMessage, and the answer is cast to the return type. The
 * overloads that take loose values fill a zeroed LVCOLUMN or LVITEM and pass it to the overload
 * that takes a pointer. Rows, texts and selection stay in the control; the object itself adds just
 * a cached header wrapper. The window has to exist before the other calls mean anything, and the
 * selection walk rests on GetNextItem to come to an end.
 */
#include "platform/ui/list_ctrl.h"

#include <cstdint>
#include <vector>

#include "platform/ui/image_list.h"
#include "platform/ui/native_control.h"
#include "platform/ui/window_api.h"

namespace {

// Takes const void* so that const and writable structures both pass. The cast drops the const, so
// the message decides whether the control writes through the pointer, as LVM_GETITEM does.
LPARAM Ptr(const void* p) { return reinterpret_cast<LPARAM>(p); }

}  // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // Has to run before CWnd::Create, which asks for the WC_LISTVIEW window class by name.
    vorn_ui::EnsureNativeClasses();
    return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    // The WPARAM mask of 0 replaces the whole extended style. To add one bit, OR it with
    // GetExtendedStyle() first. The previous style comes back.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(nCol), Ptr(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // -1 means "not given": the mask bit stays clear and the control ignores the field. A width of
    // 0 is a real width and is sent.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol))); }
int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol))); }
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    // The width travels in the low 16 bits, so LVSCW_AUTOSIZE (-1) arrives as 0xFFFF.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}

int CListCtrl::InsertItem(const LVITEM* pItem) { return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, Ptr(pItem))); }
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}
// nMask decides which arguments count: without LVIF_STATE or LVIF_PARAM, for example, nState or
// lParam is filled in but ignored by the control.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam) {
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
BOOL CListCtrl::GetItem(LVITEM* pItem) const { return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, Ptr(pItem))); }
BOOL CListCtrl::SetItem(const LVITEM* pItem) { return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, Ptr(pItem))); }

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    LVITEM item{};
    // LVM_SETITEMTEXT takes the row from WPARAM and needs no mask, so iItem and mask stay zero.
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(nItem), Ptr(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // Room for 1023 characters and the terminator; a longer text comes back cut. The zero fill
    // makes the result an empty string when the control writes nothing.
    std::vector<wchar_t> buffer(1024, L'\0');
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), Ptr(&item));
    return CString(buffer.data());
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    // Starts at zero, so a row that cannot be read gives 0, the same answer as a row whose stored
    // value is 0.
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}

// Changes only the bits set in nMask and leaves the others alone. A row of -1 applies the change
// to all rows.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEM item{};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), Ptr(&item)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
    // The check box is a state image kept in bits 12 to 15: image 1 is unchecked (0x1000) and
    // image 2 is checked (0x2000).
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// 0x2000 shifts to 2 and gives 1, so TRUE; 0x1000 gives 0. With no state image the unsigned 0 - 1
// wraps to a huge number, which also reads as FALSE.
BOOL CListCtrl::GetCheck(int nItem) const { return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }

// A list whose window is going away answers 0 to every question, which a walk over the selection
// would take for its first row again and again: an answer outside the list, or one that does not
// move past nItem in the direction searched, ends the search.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    const int next = static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
    // With the window gone both the answer and the count are 0, and 0 >= 0 ends the search.
    if (next < 0 || next >= GetItemCount()) return -1;
    // From row 3 an answer of 0 is refused unless LVNI_ABOVE is set, when only rows below index 3
    // are accepted. A start of -1 has no row to compare with and skips the test.
    if (nItem >= 0 && ((nFlags & LVNI_ABOVE) ? next >= nItem : next <= nItem)) return -1;
    return next;
}
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
int CListCtrl::SetSelectionMark(int iIndex) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, iIndex)); }

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr));
    return nullptr;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info{};
    info.pt = pt;
    const int item = HitTest(&info);
    if (pFlags) *pFlags = info.flags;
    return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, Ptr(pHitTestInfo))); }
int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) { return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, Ptr(pInfo))); }

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    // LVM_GETITEMRECT reads the wanted part (an LVIR_ code) from left and then overwrites the
    // rectangle, so this must be set before the message goes out.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), Ptr(lpRect)));
}

// The search begins after nStart; -1 begins with the first row. Returns -1 when nothing matches.
int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const {
    return static_cast<int>(SendMessage(LVM_FINDITEM, static_cast<WPARAM>(nStart), Ptr(pFindInfo)));
}
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
BOOL CListCtrl::SetBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr))); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr))); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(cr))); }

LRESULT CListCtrl::EnableGroupView(BOOL fEnable) { return SendMessage(LVM_ENABLEGROUPVIEW, fEnable); }
BOOL CListCtrl::IsGroupViewEnabled() const { return static_cast<BOOL>(SendMessage(LVM_ISGROUPVIEWENABLED)); }
LRESULT CListCtrl::InsertGroup(int index, PLVGROUP pgrp) { return SendMessage(LVM_INSERTGROUP, static_cast<WPARAM>(index), Ptr(pgrp)); }
int CListCtrl::RemoveGroup(int iGroupId) { return static_cast<int>(SendMessage(LVM_REMOVEGROUP, static_cast<WPARAM>(iGroupId))); }
void CListCtrl::RemoveAllGroups() { SendMessage(LVM_REMOVEALLGROUPS); }
BOOL CListCtrl::HasGroup(int iGroupId) const { return static_cast<BOOL>(SendMessage(LVM_HASGROUP, static_cast<WPARAM>(iGroupId))); }
int CListCtrl::GetGroupCount() const { return static_cast<int>(SendMessage(LVM_GETGROUPCOUNT)); }

namespace {
// Stores index + 1 so that row 0 is not mistaken for the null that ends the walk: row 0 becomes 1,
// row 4 becomes 5, and -1 becomes null.
POSITION PositionOf(int index) { return index < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index) + 1); }
}  // namespace

POSITION CListCtrl::GetFirstSelectedItemPosition() const { return PositionOf(GetNextItem(-1, LVNI_SELECTED)); }

// With rows 2 and 5 selected, pos holds 3: the call returns 2 and leaves 6 in pos; the next
// returns 5 and leaves null. The following row is looked up before the caller handles this one, so
// deleting the returned row shifts the rows that pos refers to. Stop at null: it decodes to -1 and
// starts the walk over.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    const int index = static_cast<int>(reinterpret_cast<std::uintptr_t>(pos)) - 1;
    pos = PositionOf(GetNextItem(index, LVNI_SELECTED));
    return index;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
    // The cached wrapper is reused while its window exists. Otherwise the stale handle is dropped
    // first, then the control is asked for its current header; nullptr means it has none or the
    // attach failed.
    if (!::IsWindow(m_header.m_hWnd)) {
        m_header.Detach();
        HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
        if (!header || !m_header.Attach(header)) return nullptr;
    }
    return &m_header;
}
