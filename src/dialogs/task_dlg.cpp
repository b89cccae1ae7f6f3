/*
 * Edits one activity through an option tree of three groups: the task itself, its time and its
 * details. OnInitDialog fills the rows from the record; OnBnClickedOk collects them into a
 * CTaskRowValues and passes them to WriteTaskRows by way of AcceptEdit. If a location is given,
 * ConfirmRoomsGo first asks about the rooms it would displace, and a refusal leaves the dialog
 * open with the record unchanged.
 */
#include "dialogs/task_dlg.h"

#include <algorithm>
#include <vector>

#include "controls/option_tree_item_color.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_image.h"
#include "controls/option_tree_item_radio.h"
#include "controls/option_tree_item_spinner.h"
#include "dialogs/task_row_values.h"
#include "model/activity.h"
#include "model/schedule_data.h"
#include "platform/ui/message_box.h"
#include "resource_ids.h"

BEGIN_MESSAGE_MAP(CTaskDlg, CRecordDialog)
    ON_BN_CLICKED(IDOK, &CTaskDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CTaskDlg::CTaskDlg(CActivity* pActivity, CWnd* pParentWnd) : CRecordDialog(IDD_TASK, pParentWnd), m_record(pActivity) {}

BOOL CTaskDlg::OnInitDialog() {
    CRecordDialog::OnInitDialog();
    SetUpButtons();
    // The tree window must exist before rows are added, and the OK handler checks for it again.
    if (!CreateTree()) return FALSE;
    PrepareTree(150);
    CScheduleData& data = Document();
    const CActivity& a = *m_record;

    COptionTreeItem* task = AddGroup(nullptr, Res(IDS_DLG_TASK_GROUP), Res(IDS_DLG_TASK_GROUP_INFO));
    std::vector<CString> names;
    // The names on offer are trimmed forms of the word list's entries, while the row itself starts
    // with the activity's name as stored.
    for (const CString& entry : data.Settings().GetWordList(WordList::Activities))
        names.push_back(TrimActivityListName(entry));
    m_pName = AddListText(task, Res(IDS_DLG_TASK_NAME), Res(IDS_DLG_TASK_NAME_INFO), names, a.m_strName);
    std::vector<CString> levels;
    // Counts through the resource ids, so the ten level texts must keep consecutive ids in
    // ascending order.
    for (UINT id = IDS_DLG_TASK_LEVEL_1; id <= IDS_DLG_TASK_LEVEL_10; ++id) levels.push_back(Res(id));
    m_pLevel = AddListText(task, Res(IDS_DLG_TASK_LEVEL), Res(IDS_DLG_TASK_LEVEL_INFO), levels, a.m_strLevel);
    m_pBackground = AddColour(task, Res(IDS_DLG_TASK_FIRST_COLOUR), Res(IDS_DLG_TASK_FIRST_COLOUR_INFO), a.m_crBackground);
    m_pForeground =
        AddColour(task, Res(IDS_DLG_TASK_SECOND_COLOUR), Res(IDS_DLG_TASK_SECOND_COLOUR_INFO), a.m_crForeground);
    m_pHatch = AddHatch(task, Res(IDS_DLG_TASK_HATCH), Res(IDS_DLG_TASK_HATCH_INFO), a.m_nHatch);

    COptionTreeItem* time = AddGroup(nullptr, Res(IDS_DLG_TASK_TIME), Res(IDS_DLG_TASK_TIME_INFO));
    // Whole hours cannot show a span such as 90 minutes exactly. The numbers first shown are
    // therefore kept and handed over beside the edited ones, so that an untouched row can be told
    // from a changed one.
    m_shownMeetingHours = SpanToWholeHours(a.m_tsMeeting);
    m_shownDurationHours = SpanToWholeHours(a.m_tsDuration);
    m_pMeeting = AddNumber(time, Res(IDS_DLG_TASK_MEETING), Res(IDS_DLG_TASK_MEETING_INFO), m_shownMeetingHours, 1, 100);
    m_pDuration =
        AddNumber(time, Res(IDS_DLG_TASK_DURATION), Res(IDS_DLG_TASK_DURATION_INFO), m_shownDurationHours, 1, 100);
    // The option index is the stored position: 0 any, 1 first, 2 last, 3 edge, 4 inside.
    // Reordering the options would change the meaning of stored activities.
    m_pPosition = AddChoice(time, Res(IDS_DLG_TASK_POSITION), Res(IDS_DLG_TASK_POSITION_INFO),
                            {Res(IDS_DLG_POSITION_ANY), Res(IDS_DLG_POSITION_FIRST), Res(IDS_DLG_POSITION_LAST),
                             Res(IDS_DLG_POSITION_EDGE), Res(IDS_DLG_POSITION_INSIDE)},
                            a.m_nPosition);
    m_pDispersion =
        AddNumber(time, Res(IDS_DLG_TASK_DISPERSION), Res(IDS_DLG_TASK_DISPERSION_INFO), a.m_nDispersion, 0, 10);

    COptionTreeItem* details = AddGroup(nullptr, Res(IDS_DLG_TASK_DETAILS), Res(IDS_DLG_TASK_DETAILS_INFO));
    m_pSupervisor = AddText(details, Res(IDS_DLG_TASK_SUPERVISOR), Res(IDS_DLG_TASK_SUPERVISOR_INFO), a.m_strSupervisor);
    m_pRemark = AddText(details, Res(IDS_DLG_TASK_REMARK), Res(IDS_DLG_TASK_REMARK_INFO), a.m_strRemark);
    m_pLocation = AddText(details, Res(IDS_DLG_TASK_LOCATION), Res(IDS_DLG_TASK_LOCATION_INFO), a.m_strLocation);
    std::vector<CString> sets;
    data.CollectChimeNames(sets);
    const auto set = data.FindChimeSet(a.m_nChimeSet);
    // An id of 0, or one whose set is no longer in the document, shows as an empty row.
    m_pChimeSet = AddListText(details, Res(IDS_DLG_TASK_CHIME_SET), Res(IDS_DLG_TASK_CHIME_SET_INFO), sets,
                              a.m_nChimeSet != 0 && set != data.m_arrChimeSets.end() ? set->m_strName : CString());
    FinishRows();
    return TRUE;
}

void CTaskDlg::OnBnClickedOk() {
    // If the tree could not be created, the row pointers used below are null, so the dialog closes
    // as cancelled.
    if (!m_tree.m_hWnd) return EndDialog(IDCANCEL);
    CTaskRowValues rows;
    rows.name = TextOf(m_pName);
    rows.supervisor = TextOf(m_pSupervisor);
    rows.remark = TextOf(m_pRemark);
    rows.location = TextOf(m_pLocation);
    rows.background = m_pBackground->GetColor();
    rows.foreground = m_pForeground->GetColor();
    rows.hatch = m_pHatch->GetSelected();
    rows.meetingHours = NumberOf(m_pMeeting);
    rows.shownMeetingHours = m_shownMeetingHours;
    rows.durationHours = NumberOf(m_pDuration);
    rows.shownDurationHours = m_shownDurationHours;
    rows.level = TextOf(m_pLevel);
    rows.position = CheckedIndexOf(m_pPosition);
    rows.dispersion = NumberOf(m_pDispersion);
    rows.chimeSet = TextOf(m_pChimeSet);

    // The question comes before anything is written, so answering No returns to the rows as they
    // were typed. An empty location takes no rooms and needs no question.
    if (!rows.location.IsEmpty() && !ConfirmRoomsGo(rows.location)) return;
    AcceptEdit(m_record, [&](CActivity& edited) { return WriteTaskRows(Document(), rows, edited); });
}

bool CTaskDlg::ConfirmRoomsGo(const CString& location) {
    // A task with a location has no rooms: the callers take the rooms off the task and its
    // lessons when it is accepted, so the user is asked first, with the rooms named.
    const CScheduleData& data = Document();
    // A copy, so adding the lessons' rooms below does not change the task's own list.
    std::vector<int> rooms = m_record->m_arrRooms;
    for (const CTimetableEntry& entry : data.m_arrEntries)
        if (entry.m_nActivity == m_record->m_nId && m_record->m_nId != 0)
            rooms.insert(rooms.end(), entry.m_arrRooms.begin(), entry.m_arrRooms.end());
    CString names;
    std::vector<int> named;
    for (const int id : rooms) {
        // Names each room once, in the order first met: task rooms 4 and 6 with a lesson in 6 and
        // 9 give 4, 6, 9. An id is noted before the lookup, so one without an entity is looked up
        // only once as well.
        if (std::find(named.begin(), named.end(), id) != named.end()) continue;
        named.push_back(id);
        const auto room = data.FindEntity(id);
        if (room == data.m_arrEntities.end()) continue;
        if (!names.IsEmpty()) names += L", ";
        names += L"\"" + room->m_strName + L"\"";
    }
    // Also reached when there are room ids but none of them leads to an entity: there is no name
    // to ask about.
    if (names.IsEmpty()) return true;
    CString question;
    // The arguments must follow the order of the placeholders in the resource text: location,
    // rooms, task. The task name is the record's, not the one just typed in the row.
    question.Format(IDS_TASK_LOCATION_TAKES_ROOMS, location.GetString(), names.GetString(), m_record->m_strName.GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
