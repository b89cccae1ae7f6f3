/*
 * Runs the page that picks a plan file. Each activation refreshes the application's recent
 * documents and rebuilds the list from them. Selecting a row or browsing puts a path into the edit
 * box, and that box alone is what Next, Finish and a double-click hand to the host. The host's
 * choice decides the direction: 2 leads on to the next page, while other values end the wizard
 * here.
 */
#include "app/wzd_page_recent.h"

#include "app/scheduler_app.h"
#include "app/wizard_page_layout.h"
#include "controls/new_project_wzd.h"
#include "model/time_values.h"
#include "platform/core/file_system.h"
#include "platform/core/load_res_string.h"
#include "platform/core/time64.h"
#include "platform/core/window_styles.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"
#include "resource_ids.h"

#include <cwchar>
#include <ctime>

namespace {

constexpr UINT kListId = 1061, kEditId = 1062, kBrowseId = 1063;

// Drops the extension for display, whatever its case: "Plan.XML" is listed as "Plan". The stored
// name is unchanged.
CString ListedName(const CString& name) {
    if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(L".xml") == 0) return name.Left(name.GetLength() - 4);
    return name;
}

// Gives local time, or an empty string when the stamp cannot be converted, so a bad time leaves a
// blank cell.
CString FormatStamp(__time64_t t) {
    struct tm local {};
    if (_localtime64_s(&local, &t) != 0) return CString();
    wchar_t text[64];
    return std::wcsftime(text, std::size(text), L"%H:%M %d/%m/%Y", &local) ? CString(text) : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CWzdPageRecent, CWizardPage)
    ON_NOTIFY(LVN_ITEMCHANGED, kListId, &CWzdPageRecent::OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, kListId, &CWzdPageRecent::OnDblClick)
    ON_BN_CLICKED(kBrowseId, &CWzdPageRecent::OnBrowse)
END_MESSAGE_MAP()

CWzdPageRecent::CWzdPageRecent(CWnd* pParentWnd) : CWizardPage(pParentWnd, IDD_WZD_RECENT) {}

CNewProjectWzd* CWzdPageRecent::Host() const { return dynamic_cast<CNewProjectWzd*>(GetOwner()); }

CString CWzdPageRecent::PathText() const {
    CString text;
    m_edit.GetWindowText(text);
    return text;
}

BOOL CWzdPageRecent::OnInitDialog() {
    CWizardPage::OnInitDialog();
    m_list.SubclassDlgItem(kListId, this);
    m_edit.SubclassDlgItem(kEditId, this);
    if (CWnd* title = GetDlgItem(kTitleId)) title->SetFont(&m_titleFont);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    CBitmap bitmap;
    // The image list has a picture for plans and one for templates, picked later by the document's
    // template flag.
    if (m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1) && bitmap.LoadBitmap(IDB_RECENT_KINDS))
        m_images.Add(&bitmap, RGB(0, 0, 0));
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.InsertColumn(0, LoadResString(IDS_RECENT_COLUMN_NAME), LVCFMT_LEFT, 140);

    const CWizardPageLayout layout = CWizardPageLayout::Of(Host());
    // Title, list and bottom row share the height less the margins. With a height of 420 and top
    // 0, e is 400: the title takes 40, the list runs from 50 to 370, and the row starts at 375 and
    // is 35 high.
    const int e = layout.H() - 20, x = layout.X(), listWidth = layout.R() - layout.X();
    MoveControl(this, kTitleId, x, layout.top + 10, listWidth, e / 10);
    const int listTop = layout.top + 10 + e / 10, listHeight = 8 * e / 10;
    m_list.MoveWindow(x, listTop, listWidth, listHeight);
    // Together with the first column's 140 pixels this stays 25 below the list's width.
    m_list.InsertColumn(1, LoadResString(IDS_RECENT_COLUMN_CHANGED), LVCFMT_LEFT, listWidth - 165);
    const int y2 = listTop + listHeight + 5, rowHeight = layout.bottom - 10 - y2;
    // The box takes 80 percent and the button 15 percent at the right edge; the remainder is the
    // gap between them.
    m_edit.MoveWindow(x, y2, static_cast<int>(0.8 * listWidth), rowHeight);
    const int browseWidth = static_cast<int>(0.15 * listWidth);
    MoveControl(this, kBrowseId, layout.R() - browseWidth, y2, browseWidth, rowHeight);
    layout.PlaceSideAndPage(this);
    return TRUE;
}

void CWzdPageRecent::InsertGroup(const CString& header, int groupId) {
    LVGROUP group{};
    group.cbSize = sizeof(group);
    group.mask = LVGF_HEADER | LVGF_ALIGN | LVGF_GROUPID;
    // The structure wants a non-const pointer even though the text is only read when inserting.
    group.pszHeader = const_cast<LPWSTR>(header.GetString());
    group.cchHeader = header.GetLength();
    group.iGroupId = groupId;
    group.uAlign = LVGA_HEADER_CENTER;
    m_list.InsertGroup(groupId, &group);
}

void CWzdPageRecent::OnSetActive() {
    CNewProjectWzd* host = Host();
    if (!host) return;
    // Reached with Next from the first page without a choice there, this page is the way to an
    // existing plan, and Finish opens what it shows.
    if (host->choice == 0) host->choice = 1;
    // Next and Finish exclude each other: a template still needs its start date, while an existing
    // plan can be opened from here.
    if (CWnd* next = host->GetDlgItem(ID_WIZNEXT)) next->EnableWindow(host->choice == 2);
    if (CWnd* finish = host->GetDlgItem(ID_WIZFINISH)) finish->EnableWindow(host->choice != 2);

    CSchedulerApp* app = GetSchedulerApp();
    // Refreshed before the rows are built, because each row stores an index into this list.
    if (app) app->RefreshRecentDocuments();
    m_list.DeleteAllItems();
    m_list.RemoveAllGroups();
    m_list.EnableGroupView(TRUE);
    // The headings are found by adding 1 to 4 to the column's string id, so those resource ids
    // must stay consecutive. The same numbers serve as the group ids.
    for (int i = 1; i <= 4; ++i) InsertGroup(LoadResString(IDS_RECENT_COLUMN_CHANGED + i), i);
    if (!app) return;
    const std::vector<CRecentDocument>& recent = app->GetRecentDocuments();
    for (std::size_t i = 0; i < recent.size(); ++i) {
        const CString text = ListedName(recent[i].m_strName);
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_GROUPID | LVIF_PARAM;
        item.iItem = m_list.GetItemCount();
        item.pszText = const_cast<LPTSTR>(text.GetString());
        // The template flag doubles as the picture index, 0 or 1.
        item.iImage = recent[i].m_bTemplate;
        item.iGroupId = ClassifyRecentTime(recent[i].m_tTime);
        // The row carries its position in the recent list, so a selection is looked up by this
        // value and not by row number.
        item.lParam = static_cast<LPARAM>(i);
        const int row = m_list.InsertItem(&item);
        if (row >= 0) m_list.SetItemText(row, 1, FormatStamp(recent[i].m_tTime));
    }
}

// Copies the selected document's path to the edit box. With no selection, as while the list is
// being cleared, the box keeps its text.
void CWzdPageRecent::OnItemChanged(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    CSchedulerApp* app = GetSchedulerApp();
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (!app || row < 0) return;
    const std::size_t index = static_cast<std::size_t>(m_list.GetItemData(row));
    // The index is checked against the list as it is now, since it was stored when the rows were
    // built.
    if (index < app->GetRecentDocuments().size()) m_edit.SetWindowText(app->GetRecentDocuments()[index].m_strPath);
}

void CWzdPageRecent::OnDblClick(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    CNewProjectWzd* host = Host();
    // Taken from the box and not from the row, so a path the user typed there counts here too.
    const CString path = PathText();
    if (!host || path.IsEmpty()) return;
    host->SetFilePath(path);
    if (host->choice == 2)
        host->OnWizardNext();
    else
        host->OnWizardFinish();
}

void CWzdPageRecent::OnBrowse() {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ENABLESIZING, LoadResString(IDS_XML_FILE_FILTER), this);
    if (dialog.DoModal() != IDOK) return;
    m_edit.SetWindowText(dialog.GetPathName());
    // Recorded as a plan and not as a template, whatever the wizard's choice is.
    if (CSchedulerApp* app = GetSchedulerApp()) app->AddRecentDocument(dialog.GetFileName(), dialog.GetPathName(), false);
}

int CWzdPageRecent::OnWizardBack() {
    // Going back withdraws the choice, so the next activation of this page starts from the default
    // again.
    if (CNewProjectWzd* host = Host()) host->choice = 0;
    return 0;
}

// An empty box shows a message and returns -1; otherwise the path is handed over and 0 returned.
int CWzdPageRecent::OnWizardNext() {
    const CString path = PathText();
    if (path.IsEmpty()) {
        MessageBox(LoadResString(IDS_WZD_NO_PATH_NEXT), LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONSTOP);
        return -1;
    }
    if (CNewProjectWzd* host = Host()) host->SetFilePath(path);
    return 0;
}

BOOL CWzdPageRecent::OnWizardFinish() {
    CNewProjectWzd* host = Host();
    // With choice 0 a new empty plan is being made, so no path is asked for.
    if (!host || host->choice == 0) return TRUE;
    const CString path = PathText();
    if (path.IsEmpty()) {
        MessageBox(LoadResString(IDS_WZD_NO_PATH_FINISH), LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    host->SetFilePath(path);
    return TRUE;
}
