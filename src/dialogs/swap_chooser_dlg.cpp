/*
 * Offers swap targets and free times in one grouped list and keeps the owner's preview in step
 * with the selection. FillList puts the swap rows first and records their number in m_swapCount;
 * the selection and OK handlers compare a row with that number to tell the two kinds apart. The
 * selection drives the preview through Tell, and OK copies the chosen value or time into members
 * before the dialog closes. Both record vectors belong to the caller and must stay unchanged while
 * the dialog is open.
 */
#include "dialogs/swap_chooser_dlg.h"

#include <algorithm>

#include "platform/core/load_res_string.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/data_exchange.h"
#include "resource_ids.h"

namespace {

// The group ids also serve as insertion positions in InsertGroup, so their order is the order of
// the groups on screen.
constexpr int kSwapGroup = 1, kTimeGroup = 2;
// Indexes into the 16-pixel cells of the bitmap strip that FillList loads.
constexpr int kSwapImage = 2, kTimeImage = 5;
// Room around the reason above the list.
constexpr int kRefusalMargin = 6;

}  // namespace

BEGIN_MESSAGE_MAP(CSwapChooserDlg, CHoverButtonDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, kListId, &CSwapChooserDlg::OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, kListId, &CSwapChooserDlg::OnDblClick)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CSwapChooserDlg::CSwapChooserDlg(const std::vector<CSwapRecord>* pSwapTargets,
                                 const std::vector<CFreeTimeRecord>* pFreeTimes, CWnd* pOwner, CWnd* pParentWnd)
    : CHoverButtonDialog(IDD_SWAP_CHOOSER, pParentWnd), m_swapTargets(pSwapTargets), m_freeTimes(pFreeTimes),
      m_owner(pOwner) {}

void CSwapChooserDlg::DoDataExchange(CDataExchange* pDX) {
    CHoverButtonDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kListId, m_list);
}

BOOL CSwapChooserDlg::OnInitDialog() {
    CHoverButtonDialog::OnInitDialog();
    FillList();
    SetUpButtons();
    LayoutControls();
    return TRUE;
}

void CSwapChooserDlg::FillList() {
    // A line cut short shows whole in a tip.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 23, 1);
    CBitmap strip;
    // Magenta pixels of the strip become the transparent part of the images.
    if (strip.LoadBitmap(IDB_PANEL_IMAGES)) m_images.Add(&strip, RGB(255, 0, 255));
    m_list.SetImageList(&m_images, LVSIL_SMALL);

    m_list.DeleteAllItems();
    m_list.InsertColumn(0, LoadResString(IDS_DLG_SWAP_COLUMN), LVCFMT_LEFT, 200);
    m_list.RemoveAllGroups();
    m_list.EnableGroupView(TRUE);
    // An empty heading would only say that there is nothing under it.
    if (!m_swapTargets->empty()) InsertGroup(LoadResString(IDS_DLG_SWAP_GROUP_ENTRIES), kSwapGroup);
    if (!m_freeTimes->empty()) InsertGroup(LoadResString(IDS_DLG_SWAP_GROUP_TIMES), kTimeGroup);

    // The meaning of data depends on the group: a swap row carries its record's value, a free time
    // row its index in m_freeTimes. OnOK relies on this when it reads the item data back.
    const auto insert = [this](int row, const CString& text, int image, int group, DWORD_PTR data) {
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_GROUPID | LVIF_PARAM;
        item.iItem = row;
        item.pszText = const_cast<LPTSTR>(text.GetString());
        item.iImage = image;
        item.iGroupId = group;
        item.lParam = static_cast<LPARAM>(data);
        m_list.InsertItem(&item);
    };
    int row = 0;
    for (const CSwapRecord& record : *m_swapTargets) insert(row++, record.text, kSwapImage, kSwapGroup, record.value);
    // Taken between the two loops, so it is also the row of the first free time. With 3 swaps and
    // 2 free times, rows 0 to 2 are swaps, and rows 3 and 4 carry the data 0 and 1.
    m_swapCount = row;
    for (size_t k = 0; k < m_freeTimes->size(); ++k)
        insert(row++, (*m_freeTimes)[k].text, kTimeImage, kTimeGroup, static_cast<DWORD_PTR>(k));
}

void CSwapChooserDlg::InsertGroup(const CString& header, int groupId) {
    LVGROUP group{};
    group.cbSize = sizeof(group);
    group.mask = LVGF_HEADER | LVGF_GROUPID | LVGF_ALIGN;
    CString text = header;
    // The header structure points into text, so the buffer is released only after the group has
    // been inserted.
    group.pszHeader = text.GetBuffer();
    group.iGroupId = groupId;
    group.uAlign = LVGA_HEADER_CENTER;
    m_list.InsertGroup(groupId, &group);
    text.ReleaseBuffer();
}

// Runs once from OnInitDialog and again on each resize. A resize can come before the controls
// exist, hence the checks on the refusal text and the list window.
void CSwapChooserDlg::LayoutControls() {
    CRect client;
    GetClientRect(&client);
    int top = client.top;
    if (CWnd* refusal = GetDlgItem(kRefusalId)) {
        refusal->SetWindowText(m_strRefusal);
        refusal->ShowWindow(m_strRefusal.IsEmpty() ? SW_HIDE : SW_SHOW);
        if (!m_strRefusal.IsEmpty()) {
            // As many lines as the reason takes at the dialog's width.
            CRect text(0, 0, client.Width() - 2 * kRefusalMargin, 0);
            CClientDC dc(refusal);
            CFont* font = refusal->GetFont();
            CFont* old = font ? dc.SelectObject(font) : nullptr;
            // DT_CALCRECT draws nothing; it only sets the rectangle to the size the wrapped text
            // needs. The dialog's own font must be selected first, or the height would be measured
            // for another one.
            dc.DrawText(m_strRefusal, &text, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
            if (old) dc.SelectObject(old);
            refusal->MoveWindow(client.left + kRefusalMargin, top + kRefusalMargin, client.Width() - 2 * kRefusalMargin,
                                text.Height());
            // The list starts below the text and a margin on either side of it: a text 32 pixels
            // high moves top from 0 to 44.
            top += text.Height() + 2 * kRefusalMargin;
        }
    }
    if (m_list.m_hWnd) {
        // The bottom 50 pixels stay clear of the list. At a client height of 300 and a top of 44
        // the list is 206 high; in a very low window the height stops at 0 instead of turning
        // negative.
        m_list.MoveWindow(client.left, top, client.Width(), std::max(0, client.bottom - 50 - top));
        m_list.SetColumnWidth(0, client.Width() - 5);
    }
    PlaceButtons(client);
    Invalidate(TRUE);
}

void CSwapChooserDlg::OnSize(UINT nType, int cx, int cy) {
    CHoverButtonDialog::OnSize(nType, cx, cy);
    LayoutControls();
}

int CSwapChooserDlg::FirstSelectedRow() const { return m_list.m_hWnd ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1; }

void CSwapChooserDlg::Tell(UINT message, WPARAM wParam, LPARAM lParam) const {
    // For a window of the same thread SendNotifyMessage returns only after the message is handled.
    // For another thread's window it would not wait.
    if (m_owner && m_owner->m_hWnd) m_owner->SendNotifyMessage(message, wParam, lParam);
}

void CSwapChooserDlg::OnItemChanged(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    // The selection is read from the list rather than from the notification, because a change is
    // also reported when a row loses its selection.
    const int row = FirstSelectedRow();
    if (row < 0) {
        Tell(WM_SWAP_PREVIEW_HIDE);
    } else if (row < m_swapCount) {
        // Swap rows were inserted in vector order, so the row number is the index of the record.
        const size_t n = std::min<size_t>(static_cast<size_t>(row), m_swapTargets->size() - 1);
        Tell(WM_SWAP_PREVIEW_TARGET, static_cast<WPARAM>((*m_swapTargets)[n].value), 0);
        Tell(WM_SWAP_PREVIEW_SHOW);
    } else {
        const size_t k = static_cast<size_t>(m_list.GetItemData(row));
        if (k >= m_freeTimes->size()) return;
        // The owner gets a pointer into the caller's vector, not a copy. The last parameter, 1
        // here and 0 for a swap, tells it how to read the value. The target goes out before the
        // message that shows it.
        Tell(WM_SWAP_PREVIEW_TARGET, reinterpret_cast<WPARAM>(&(*m_freeTimes)[k].start), 1);
        Tell(WM_SWAP_PREVIEW_SHOW);
    }
}

void CSwapChooserDlg::OnDblClick(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    OnOK();
}

void CSwapChooserDlg::OnOK() {
    const int row = FirstSelectedRow();
    // With nothing selected OK does nothing and the dialog stays open. A double-click that leaves
    // no row selected ends here too.
    if (row < 0) return;
    if (row < m_swapCount) {
        m_chosenValue = m_list.GetItemData(row);
        Tell(WM_SWAP_PREVIEW_HIDE);
        m_choseSwap = 1;
    } else {
        const size_t k = static_cast<size_t>(m_list.GetItemData(row));
        if (k >= m_freeTimes->size()) return;
        // Tells the caller which result to read: m_chosenTime for 0, m_chosenValue for 1.
        m_choseSwap = 0;
        m_chosenTime = (*m_freeTimes)[k].start;
        Tell(WM_SWAP_PREVIEW_HIDE);
    }
    CDialog::OnOK();
}

void CSwapChooserDlg::OnCancel() {
    Tell(WM_SWAP_PREVIEW_HIDE);
    CDialog::OnCancel();
}
