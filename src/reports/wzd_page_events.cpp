/*
 * Offers the wizard's final pick in one of two modes, read from the shared choice on each
 * activation: 3 shows a list of plan files, other values a list of events with check boxes.
 * Activation refills the caller's event vector, filters it, numbers the events by position and
 * stores that number in each row. Finish reads the rows' numbers back and cuts the vector down to
 * the ticked events, or collects the file paths. Between activation and Finish the vector must
 * therefore keep its order. The filter and days pages supply their results through pointers, so
 * their Next handlers have to run first.
 */
#include "reports/wzd_page_events.h"

#include "app/scheduler_app.h"
#include "app/wizard_page_layout.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "platform/core/window_styles.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/system_metrics.h"
#include "report_builders/report_event.h"
#include "report_builders/report_event_collection.h"
#include "report_builders/report_event_filter.h"
#include "reports/wzd_page_report_days.h"
#include "reports/wzd_page_report_filter.h"
#include "resource_ids.h"

namespace {

constexpr UINT kFilesId = 1030, kBarId = 1032, kListId = 1092, kNoteId = 1093;
// Each group header is the string resource at IDS_EVENTS_FILES_TITLE plus the group number, so
// raising this needs another string directly after the existing ones.
constexpr int kGroups = 6;

// The list group and the image of each kind 1 to 6. Busy stand-ins have the group that would
// otherwise stay empty.
constexpr int kGroupOfKind[] = {0, 1, 4, 2, 3, 5, 6};
// Indexed by kind like the table above, with entry 0 as filler. The highest image, 9, is the last
// of the ten the image list is created for.
constexpr int kImageOfKind[] = {0, 9, 9, 5, 5, 8, 8};

}  // namespace

BEGIN_MESSAGE_MAP(CWzdPageEvents, CWizardPage)
    ON_NOTIFY(NM_DBLCLK, kListId, &CWzdPageEvents::OnDblClkEventList)
END_MESSAGE_MAP()

CWzdPageEvents::CWzdPageEvents(const int* choice, CScheduleData& data, std::vector<CReportEvent>* events,
                               std::vector<CString>* paths, CWzdPageReportFilter* filterPage,
                               CWzdPageReportDays* daysPage, CWnd* pParentWnd)
    : CWizardPage(pParentWnd, IDD_WZD_EVENTS),
      m_pChoice(choice),
      m_data(data),
      m_pEvents(events),
      m_pPaths(paths),
      m_pFilterPage(filterPage),
      m_pDaysPage(daysPage) {}

// List and note get the same rectangle, and the bar with the file list covers the same area;
// OnSetActive and ShowNote decide which of them is visible.
BOOL CWzdPageEvents::OnInitDialog() {
    CWizardPage::OnInitDialog();
    m_list.SubclassDlgItem(kListId, this);
    if (CWnd* title = GetDlgItem(kTitleId)) title->SetFont(&m_titleFont);
    CBitmap bitmap;
    // Pixels of pure magenta in the bitmap become transparent.
    if (m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 10, 1) && bitmap.LoadBitmap(IDB_EVENT_KINDS))
        m_images.Add(&bitmap, RGB(255, 0, 255));
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    if (!m_note.Create(L"", WS_CHILD | SS_LEFT, CRect(0, 0, 0, 0), this, kNoteId)) return FALSE;
    m_note.SetFont(&m_textFont);
    if (!m_files.Create(WS_BORDER | WS_VSCROLL | WS_TABSTOP, CRect(0, 0, 0, 0), this, kFilesId) ||
        !m_bar.Create(CString(), CRect(0, 0, 0, 0), this, kBarId))
        return FALSE;

    const CWizardPageLayout layout = CWizardPageLayout::Of(GetOwner());
    // With layout.H() at 420, h2 is 400: the title is 40 high, the list starts at top + 50 and is
    // 340 high, and the file list is 300 high, below the 24 of its bar.
    const int x0 = layout.X(), x1 = layout.R(), h2 = layout.H() - 20, y1 = layout.top + 10 + h2 / 10;
    MoveControl(this, kTitleId, x0, layout.top + 10, x1 - x0, h2 / 10);
    const int listWidth = x1 - x0 - 10;
    m_list.MoveWindow(x0, y1, listWidth, static_cast<int>(0.85 * h2));
    // The column leaves room for a vertical scroll bar, so that a long list does not need a
    // horizontal one too.
    m_list.InsertColumn(0, LoadResString(IDS_EVENTS_COLUMN), LVCFMT_LEFT,
                        listWidth - GetSystemMetrics(SM_CXVSCROLL) - 6);
    m_note.MoveWindow(x0, y1, listWidth, static_cast<int>(0.85 * h2));
    m_bar.MoveWindow(x0, y1, x1 - x0, 24);
    m_files.MoveWindow(x0, y1 + 24, x1 - x0, static_cast<int>(0.75 * h2));
    layout.PlaceSideAndPage(this);
    return TRUE;
}

// Works on a copy of the shared lists, so setting the flags here leaves the report page's own
// filter unchanged.
CReportFilter CWzdPageEvents::PageFilter() const {
    CReportFilter filter = m_pFilterPage->GetLists();
    filter.filterOn = m_pFilterPage->m_bFilterOn;
    filter.allEntities = m_pFilterPage->m_bAllEntities;
    filter.allCategories = m_pFilterPage->m_bAllCategories;
    filter.allFunds = m_pFilterPage->m_bAllFunds;
    filter.allCompanies = m_pFilterPage->m_bAllCompanies;
    return filter;
}

// Both results are emptied first, so going back and changing the choice leaves nothing from the
// earlier mode. The rows are rebuilt as well, which drops ticks made on an earlier visit.
void CWzdPageEvents::OnSetActive() {
    m_pEvents->clear();
    m_pPaths->clear();
    const bool files = *m_pChoice == 3;
    m_bar.ShowWindow(files ? SW_SHOW : SW_HIDE);
    m_files.ShowWindow(files ? SW_SHOW : SW_HIDE);
    m_list.ShowWindow(files ? SW_HIDE : SW_SHOW);
    m_note.ShowWindow(SW_HIDE);
    SetDlgItemText(kTitleId, LoadResString(files ? IDS_EVENTS_FILES_TITLE : IDS_EVENTS_TITLE));
    if (files) {
        m_files.m_bAddFilesAllowed = 1;
        while (m_files.GetCount() > 0) m_files.DeleteString(0);
        if (!m_offeredPaths.empty()) {
            for (const CString& path : m_offeredPaths) m_files.AddString(path);
        } else if (CSchedulerApp* app = GetSchedulerApp()) {
            app->RefreshRecentDocuments();
            for (const CRecentDocument& recent : app->GetRecentDocuments()) m_files.AddString(recent.m_strPath);
        }
        return;
    }
    // The order matters: the list numbers events by their position, so filtering has to be
    // finished before it is filled.
    CollectReportEvents(m_data, *m_pEvents);
    FilterReportEvents(m_data, m_pDaysPage->m_dayFlags, PageFilter(), *m_pEvents);
    FillEventList();
    ShowNote();
}

void CWzdPageEvents::ShowNote() {
    // An empty list alone does not say why: events (substitutions, moved lessons) come with the
    // dates of a dated plan, and a week template has none of those.
    UINT note = 0;
    // Counts rows, not events: in choice 0 the vector may hold only kinds that get no row, and the
    // note is needed then too. This is why the list must be filled first.
    if (m_list.GetItemCount() == 0)
        note = m_data.HasDefaultStartDate() ? IDS_EVENTS_NEED_DATED_PLAN : IDS_EVENTS_NONE_CHOSEN;
    m_list.ShowWindow(note ? SW_HIDE : SW_SHOW);
    m_note.SetWindowText(note ? LoadResString(note) : CString());
    m_note.ShowWindow(note ? SW_SHOW : SW_HIDE);
}

void CWzdPageEvents::FillEventList() {
    m_list.DeleteAllItems();
    m_list.RemoveAllGroups();
    m_list.EnableGroupView(TRUE);
    for (int group = 1; group <= kGroups; ++group) {
        const CString header = LoadResString(IDS_EVENTS_FILES_TITLE + group);
        LVGROUP info{};
        info.cbSize = sizeof(info);
        info.mask = LVGF_HEADER | LVGF_ALIGN | LVGF_GROUPID;
        info.pszHeader = const_cast<LPWSTR>(header.GetString());
        info.cchHeader = header.GetLength();
        info.iGroupId = group;
        info.uAlign = LVGA_HEADER_CENTER;
        m_list.InsertGroup(group, &info);
    }
    for (std::size_t k = 0; k < m_pEvents->size(); ++k) {
        CReportEvent& event = (*m_pEvents)[k];
        // Numbered before the skips below, so that the number is the index in the vector even when
        // some events get no row. If event 1 is skipped, row 1 carries number 2.
        event.sequence = static_cast<int>(k);
        // Keeps the kind within the two lookup tables.
        if (event.kind < CReportEvent::kReplacement || event.kind > CReportEvent::kNewlyPlaced) continue;
        // These events stay in the vector without a row; as they can't be ticked, Finish drops
        // them.
        if (*m_pChoice == 0 && event.kind >= CReportEvent::kLinked) continue;
        CString text;
        text.Format(IDS_EVENTS_ROW, event.FormatSummary(m_data, false).GetString(),
                    event.start.Format(L"%d/%m/%Y").GetString());
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_GROUPID | LVIF_PARAM;
        item.iItem = m_list.GetItemCount();
        item.pszText = const_cast<LPTSTR>(text.GetString());
        item.iImage = kImageOfKind[event.kind];
        // Kind 3, for example, goes to group 2 with image 5.
        item.iGroupId = kGroupOfKind[event.kind];
        item.lParam = static_cast<LPARAM>(event.sequence);
        const int row = m_list.InsertItem(&item);
        if (row >= 0) m_list.SetCheck(row, FALSE);
    }
}

// Ticks are first gathered by event number and then applied in vector order, so the result doesn't
// depend on the order of rows. With rows for events 4 and 1 ticked, event 1 still comes before
// event 4. With nothing ticked the vector ends up empty and the wizard finishes all the same.
BOOL CWzdPageEvents::OnWizardFinish() {
    if (*m_pChoice == 3) {
        m_pPaths->clear();
        for (int line = 0; line < m_files.GetCount(); ++line) {
            CString path;
            m_files.GetText(line, path);
            // A line marked with kLastItemData is not taken as a path, nor is an empty one.
            if (!path.IsEmpty() && m_files.GetItemData(line) != CListBoxEx::kLastItemData) m_pPaths->push_back(path);
        }
        return TRUE;
    }
    std::vector<char> checked(m_pEvents->size(), 0);
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const std::size_t sequence = static_cast<std::size_t>(m_list.GetItemData(row));
        if (m_list.GetCheck(row) && sequence < checked.size()) checked[sequence] = 1;
    }
    std::vector<CReportEvent> kept;
    for (std::size_t k = 0; k < m_pEvents->size(); ++k)
        if (checked[k]) kept.push_back(std::move((*m_pEvents)[k]));
    // From here on the numbers in the rows no longer match the vector; only a new activation
    // brings them together again.
    m_pEvents->swap(kept);
    return TRUE;
}

// Gives 0, which no listed event has as its kind, when the row's number lies beyond the vector.
int CWzdPageEvents::KindOfRow(int row) const {
    const std::size_t sequence = static_cast<std::size_t>(m_list.GetItemData(row));
    return sequence < m_pEvents->size() ? (*m_pEvents)[sequence].kind : 0;
}

void CWzdPageEvents::ToggleSelectedKind() {
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0) return;
    const int kind = KindOfRow(selected);
    // Read once before the loop, because the loop changes the selected row as well.
    const BOOL check = !m_list.GetCheck(selected);
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (KindOfRow(row) == kind) m_list.SetCheck(row, check);
}

void CWzdPageEvents::OnDblClkEventList(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    ToggleSelectedKind();
}
