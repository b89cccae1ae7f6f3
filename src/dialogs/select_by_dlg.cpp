/*
 * Shows one of four pages of criteria, picked by the filter's m_nMode, and copies the user's
 * choices into that filter on OK. The page builder sets the row pointers and row arrays of its own
 * mode only, and WriteFilter uses the pointers that are not null to tell which fields to write.
 * Groups and activities are kept as two parallel arrays, rows and ids, which must grow together.
 * The filter is written before its m_selectsAny test runs, because that test judges the filled
 * filter.
 */
#include "dialogs/select_by_dlg.h"

#include <algorithm>

#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_date.h"
#include "controls/option_tree_item_radio.h"
#include "model/description_texts.h"
#include "model/schedule_data.h"
#include "resource_ids.h"

namespace {

// The distinct non-empty texts, sorted by code unit.
std::vector<CString> DistinctSorted(std::vector<CString> texts) {
    // Works on its own copy of the list. The sort has to come before std::unique, which drops only
    // neighbouring equals: "B", "", "A", "B" becomes "A", "B", "B" and then "A", "B". The
    // comparison is case-sensitive, so "Art" and "ART" both stay.
    std::erase_if(texts, [](const CString& t) { return t.IsEmpty(); });
    std::sort(texts.begin(), texts.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

// Starting value of both date rows on the class page.
const COleDateTime kOpenDate(2000, 1, 1, 0, 0, 0);

}  // namespace

BEGIN_MESSAGE_MAP(CSelectByDlg, CRecordDialog)
    ON_BN_CLICKED(IDOK, &CSelectByDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CSelectByDlg::CSelectByDlg(CSelectByFilter* pFilter, CWnd* pParentWnd)
    : CRecordDialog(IDD_SELECT_BY, pParentWnd), m_filter(pFilter) {}

BOOL CSelectByDlg::OnInitDialog() {
    CRecordDialog::OnInitDialog();
    if (!CreateTree()) return FALSE;
    SetUpButtons();
    PrepareTree(150);
    // The first group is made without texts because each page builder gives it its own label and
    // description.
    COptionTreeItem* first = AddGroup(nullptr, CString(), CString());
    switch (m_filter->m_nMode) {
        case 0: BuildClassRows(first); break;
        case 1: BuildStaffRows(first); break;
        case 2: BuildDayRows(first); break;
        case 3: BuildItemRows(first); break;
        // An unknown mode leaves the dialog with one unnamed, empty group.
        default: break;
    }
    FinishRows();
    return TRUE;
}

// A row whose box has no window is left out of the array, so callers can compare the array's size
// before and after to learn whether it joined. Each box starts unticked, whatever the filter
// holds.
void CSelectByDlg::AddTickRow(COptionTreeItem* parent, const CString& text, std::vector<COptionTreeItemCheckBox*>& rows) {
    COptionTreeItemCheckBox* row = AddCheck(parent, text, text, FALSE);
    if (row->m_hWnd) rows.push_back(row);
}

void CSelectByDlg::BuildClassRows(COptionTreeItem* first) {
    CScheduleData& data = Document();
    first->SetLabel(Res(IDS_DLG_SELECT_CLASSES));
    first->SetInfoText(Res(IDS_DLG_SELECT_CLASSES_INFO));
    std::vector<CString> departments, staff;
    // One pass fills both lists: departments come from classes only, names from staff only. The
    // departments are sorted and freed of repeats below, whereas the staff names keep the
    // document's order.
    for (const CEntity& e : data.m_arrEntities) {
        if (e.m_nType == kEntityClass) departments.push_back(e.m_strDepartment);
        if (IsStaffEntityType(e.m_nType)) staff.push_back(e.m_strName);
    }
    // The false at the end makes the empty value the row's text instead of looking for an equal
    // list entry, so the row starts blank.
    m_pDepartment = AddListText(first, Res(IDS_DLG_SELECT_DEPARTMENT), Res(IDS_DLG_SELECT_DEPARTMENT_INFO),
                                DistinctSorted(departments), CString(), false);
    m_pName = AddListText(first, Res(IDS_DLG_SELECT_EDUCATOR), Res(IDS_DLG_SELECT_EDUCATOR_INFO), staff, CString(), false);
    m_pFrom = AddDate(first, Res(IDS_DLG_SELECT_FROM), Res(IDS_DLG_SELECT_FROM_INFO), kOpenDate);
    m_pTo = AddDate(first, Res(IDS_DLG_SELECT_TO), Res(IDS_DLG_SELECT_TO_INFO), kOpenDate);
}

void CSelectByDlg::BuildStaffRows(COptionTreeItem* first) {
    CScheduleData& data = Document();
    first->SetLabel(Res(IDS_DLG_SELECT_STAFF));
    first->SetInfoText(Res(IDS_DLG_SELECT_STAFF_INFO));
    std::vector<CString> companies;
    for (const CEntity& e : data.m_arrEntities)
        if (IsStaffEntityType(e.m_nType)) companies.push_back(e.m_strCompany);
    m_pCompany = AddListText(first, Res(IDS_DLG_SELECT_COMPANY), Res(IDS_DLG_SELECT_COMPANY_INFO),
                             DistinctSorted(companies), CString(), false);
    // The order of the options is part of the filter's meaning, since WriteFilter stores the
    // checked index: 0 any, 1 not available, 2 available. The staff type below works the same way.
    m_pAvailability = AddChoice(first, Res(IDS_DLG_SELECT_AVAILABILITY), Res(IDS_DLG_SELECT_AVAILABILITY_INFO),
                                {Res(IDS_DLG_SELECT_ANY), Res(IDS_DLG_SELECT_NOT_AVAILABLE), Res(IDS_DLG_SELECT_AVAILABLE)}, 0);
    m_pStaffType = AddChoice(first, Res(IDS_DLG_SELECT_STAFF_TYPE), Res(IDS_DLG_SELECT_STAFF_TYPE_INFO),
                             {Res(IDS_DLG_SELECT_ANY), Res(IDS_DLG_SELECT_TEACHING), Res(IDS_DLG_SELECT_OTHER)}, 0);
}

void CSelectByDlg::BuildDayRows(COptionTreeItem* first) {
    CScheduleData& data = Document();
    first->SetLabel(Res(IDS_DLG_SELECT_DAYS));
    first->SetInfoText(Res(IDS_DLG_SELECT_DAYS_INFO));
    // Rows are added in day order, so a row's position in m_dayRows is what identifies its day
    // later.
    for (int day = 0; day < data.m_nDays; ++day) AddTickRow(first, data.FormatDayTitle(day), m_dayRows);
    COptionTreeItem* hours = AddGroup(nullptr, Res(IDS_DLG_SELECT_HOURS), Res(IDS_DLG_SELECT_HOURS_INFO));
    // Relies on consecutive string ids. With m_nHourIndex at 2 the rows run from slot 2 to slot
    // 16, which makes 15 rows, and the first hour flag then stands for slot 2, not slot 0.
    for (UINT id = IDS_HOUR_SLOT_0 + data.m_nHourIndex; id <= IDS_HOUR_SLOT_16; ++id)
        AddTickRow(hours, Res(id), m_hourRows);
}

void CSelectByDlg::BuildItemRows(COptionTreeItem* first) {
    CScheduleData& data = Document();
    // Replaces the width of 150 that OnInitDialog set for the other pages.
    m_tree.SetColumnWidth(200);
    first->SetLabel(Res(IDS_DLG_SELECT_ENTRIES));
    first->SetInfoText(Res(IDS_DLG_SELECT_ENTRIES_INFO));
    std::vector<CString> names;
    for (const CEntity& e : data.m_arrEntities)
        if (e.m_nType != kEntityEquipment) names.push_back(e.m_strName);
    m_pName = AddListText(first, Res(IDS_DLG_SELECT_NAME), Res(IDS_DLG_SELECT_NAME_INFO), names, CString(), false);

    const int entityId = m_filter->m_pEntity ? m_filter->m_pEntity->m_nId : 0;
    // Without an entity the id searched for is 0. When the document has no entity of that id, both
    // groups below are still shown but get no rows.
    const bool known = data.FindEntity(entityId) != data.m_arrEntities.end();
    COptionTreeItem* groups = AddGroup(nullptr, Res(IDS_DLG_SELECT_GROUPS), Res(IDS_DLG_SELECT_GROUPS_INFO));
    if (known)
        for (const CActivityGroup& group : data.m_arrGroups) {
            if (!group.HasEntity(data, entityId)) continue;
            // The id is stored only if the row really joined, so m_groupRows[i] and m_groupIds[i]
            // belong together. Adding an id unconditionally would shift the pairs after a failed
            // row, and WriteFilter would report the wrong groups.
            const size_t before = m_groupRows.size();
            AddTickRow(groups, group.m_strName, m_groupRows);
            if (m_groupRows.size() > before) m_groupIds.push_back(group.m_nId);
        }
    COptionTreeItem* activities = AddGroup(nullptr, Res(IDS_DLG_SELECT_ACTIVITIES), Res(IDS_DLG_SELECT_ACTIVITIES_INFO));
    if (known)
        for (const CActivity& activity : data.m_arrActivities) {
            if (!activity.HasEntityId(data, entityId)) continue;
            // Same pairing as for the groups, here between m_activityRows and m_activityIds.
            const size_t before = m_activityRows.size();
            AddTickRow(activities, FormatActivityTitle(data, activity, entityId), m_activityRows);
            if (m_activityRows.size() > before) m_activityIds.push_back(activity.m_nId);
        }
}

// A field whose row was not built keeps the value the caller gave it. The four arrays differ: they
// are cleared in each mode, so pages without tick rows leave them empty.
void CSelectByDlg::WriteFilter() {
    CSelectByFilter& f = *m_filter;
    if (m_pCompany) f.m_strCompany = TextOf(m_pCompany);
    if (m_pDepartment) f.m_strDepartment = TextOf(m_pDepartment);
    if (m_pName) f.m_strText = TextOf(m_pName);
    if (m_pStaffType) f.m_nStaffType = CheckedIndexOf(m_pStaffType);
    if (m_pAvailability) f.m_nAvailability = CheckedIndexOf(m_pAvailability);
    if (m_pFrom) m_pFrom->GetTime(f.m_dtRegistration);
    if (m_pTo) m_pTo->GetTime(f.m_dtCompletion);
    f.m_arrDays.clear();
    f.m_arrHours.clear();
    // Days and hours get one flag per row, ticked or not, because the position carries the
    // meaning: three days with the second ticked give 0, 1, 0.
    for (COptionTreeItemCheckBox* row : m_dayRows) f.m_arrDays.push_back(IsTicked(row) ? 1 : 0);
    for (COptionTreeItemCheckBox* row : m_hourRows) f.m_arrHours.push_back(IsTicked(row) ? 1 : 0);
    f.m_arrActivities.clear();
    f.m_arrGroups.clear();
    // Here only the ids of ticked rows are stored: rows for activities 5, 8 and 9 with the second
    // ticked give just 8.
    for (size_t i = 0; i < m_activityRows.size(); ++i)
        if (IsTicked(m_activityRows[i])) f.m_arrActivities.push_back(m_activityIds[i]);
    for (size_t i = 0; i < m_groupRows.size(); ++i)
        if (IsTicked(m_groupRows[i])) f.m_arrGroups.push_back(m_groupIds[i]);
}

void CSelectByDlg::OnBnClickedOk() {
    if (!UpdateData(TRUE)) return;
    WriteFilter();
    // The test is optional; a filter without it is accepted as it is. A refusal keeps the dialog
    // open, so the user can change the rows and press OK again.
    if (m_filter->m_selectsAny && !m_filter->m_selectsAny(*m_filter)) {
        ShowRefusal(IDS_SELECT_BY_NO_MATCH);
        return;
    }
    // Closes directly, since the UpdateData that CDialog::OnOK would run has been done above.
    EndDialog(IDOK);
}
