/*
 * Lists the diary's tasks with their hours and writes the edited hours straight into the document
 * on OK. OnInitDialog makes one number row per task and remembers the hours it showed. For a
 * selection of rows it adds rows for common settings, whose starting values mean that nothing
 * changes. OnOK turns the rows into plain values for ApplyQuotas and then, for a selection of
 * rows, ApplyCommonSettings.
 */
#include "dialogs/task_quota_dlg.h"

#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_radio.h"
#include "controls/option_tree_item_spinner.h"
#include "dialogs/task_quotas.h"
#include "dialogs/task_row_values.h"
#include "model/description_texts.h"
#include "model/schedule_data.h"
#include "planner/diary_ctrl.h"
#include "resource_ids.h"

CTaskQuotaDlg::CTaskQuotaDlg(const CDiaryCtrl* pDiary, CWnd* pParentWnd)
    : CRecordDialog(IDD_TASK_QUOTA, pParentWnd), m_diary(pDiary) {}

BOOL CTaskQuotaDlg::OnInitDialog() {
    CRecordDialog::OnInitDialog();
    if (!CreateTree()) return FALSE;
    SetUpButtons();
    PrepareTree(250);
    CScheduleData& data = Document();
    const auto current = data.FindCurrentEntity();
    // Without a current entity both the id and the type are 0 in the labels built below.
    const int entityId = current != data.m_arrEntities.end() ? current->m_nId : 0;
    const int entityType = current != data.m_arrEntities.end() ? current->m_nType : 0;
    const bool rowSelection = m_diary->m_nSelectionKind == CDiaryCtrl::kSelectRows;

    COptionTreeItem* quotas = AddGroup(nullptr, Res(IDS_DLG_QUOTA_GROUP), Res(IDS_DLG_QUOTA_GROUP_INFO));
    for (const CDiaryRow& row : m_diary->m_arrRows) {
        // In a selection of rows only the flagged ones are listed; with another kind of selection
        // every row whose activity is found is.
        if (rowSelection && !row.m_bFlagged) continue;
        const auto activity = data.FindActivity(row.m_nActivity);
        if (activity == data.m_arrActivities.end()) continue;
        const CString label = FormatActivityEntryPlainText(data, *activity, entityId, nullptr, entityType);
        const int hours = SpanToWholeHours(activity->m_tsDuration);
        // Keeps the shown hours beside the spinner, so that ApplyQuotas can compare them with what
        // the spinner holds on OK.
        m_quotaRows.push_back({row.m_nActivity, hours, AddNumber(quotas, label, label, hours, 1, 100)});
    }
    if (rowSelection) {
        COptionTreeItem* common = AddGroup(nullptr, Res(IDS_DLG_QUOTA_COMMON), Res(IDS_DLG_QUOTA_COMMON_INFO));
        // The starting 0 lies outside the range of 1 to 100, so it cannot be confused with a real
        // length.
        m_meetingRow = AddNumber(common, Res(IDS_DLG_QUOTA_MEETING), Res(IDS_DLG_QUOTA_MEETING_INFO), 0, 1, 100);
        m_meetingRow->SetSpecialValue(0);  // each task keeps its own meeting
        // The extra first option, which keeps each task's position, shifts the others by one
        // against the stored values; ApplyCommonSettings subtracts that one again.
        m_positionRow = AddChoice(common, Res(IDS_DLG_QUOTA_POSITION), Res(IDS_DLG_QUOTA_POSITION_INFO),
                                  {Res(IDS_DLG_QUOTA_POSITION_KEEP), Res(IDS_DLG_QUOTA_POSITION_ANY),
                                   Res(IDS_DLG_QUOTA_POSITION_FIRST), Res(IDS_DLG_QUOTA_POSITION_LAST),
                                   Res(IDS_DLG_QUOTA_POSITION_EDGE), Res(IDS_DLG_QUOTA_POSITION_INSIDE)},
                                  0);
        // A dispersion left at 0 changes nothing in the tasks.
        m_dispersionRow =
            AddNumber(common, Res(IDS_DLG_QUOTA_DISPERSION), Res(IDS_DLG_QUOTA_DISPERSION_INFO), 0, 0, 10);
        COptionTreeItem* texts = AddGroup(nullptr, Res(IDS_DLG_QUOTA_TEXTS), Res(IDS_DLG_QUOTA_TEXTS_INFO));
        // The three texts start empty, not with a task's own text, because an empty one leaves
        // each task's text alone.
        m_supervisorRow = AddText(texts, Res(IDS_DLG_QUOTA_SUPERVISOR), Res(IDS_DLG_QUOTA_SUPERVISOR_INFO), CString());
        m_remarkRow = AddText(texts, Res(IDS_DLG_QUOTA_REMARK), Res(IDS_DLG_QUOTA_REMARK_INFO), CString());
        m_locationRow = AddText(texts, Res(IDS_DLG_QUOTA_LOCATION), Res(IDS_DLG_QUOTA_LOCATION_INFO), CString());
    }
    FinishRows();
    return TRUE;
}

void CTaskQuotaDlg::OnOK() {
    std::vector<CQuotaRow> rows;
    for (const QuotaRow& row : m_quotaRows) rows.push_back({row.activityId, row.shownHours, NumberOf(row.item)});
    CScheduleData& data = Document();
    ApplyQuotas(data, rows);
    // The common rows exist only under this same condition in OnInitDialog; their pointers are
    // null otherwise. The diary's selection kind must therefore not change while the dialog is
    // open.
    if (m_diary->m_nSelectionKind == CDiaryCtrl::kSelectRows) {
        CCommonTaskSettings common;
        common.meetingHours = NumberOf(m_meetingRow);
        common.positionOption = CheckedIndexOf(m_positionRow);
        common.dispersion = NumberOf(m_dispersionRow);
        common.supervisor = TextOf(m_supervisorRow);
        common.remark = TextOf(m_remarkRow);
        common.location = TextOf(m_locationRow);
        // Gets all listed tasks, including those whose hours were left as shown.
        ApplyCommonSettings(data, rows, common);
    }
    CDialog::OnOK();
}
