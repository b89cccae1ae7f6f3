// The tasks page's commands on the diary's selection: new task or entry, edit, delete, remove
// entries, dissolve and make groups, quota, associations, the narrowed panel lists and the
// report. Each edit takes the undo snapshot just before it first changes the document and ends
// with the plan check.
#include <algorithm>
#include <set>
#include <unordered_set>

#include "controls/app_document.h"
#include "frame/edit_group_record.h"
#include "frame/frame_application.h"
#include "model/activity_group.h"
#include "model/description_texts.h"
#include "model/entities_as_read.h"
#include "model/linked_entities.h"
#include "model/plan_check.h"
#include "model/plan_index.h"
#include "model/deletion_toll.h"
#include "model/schedule_data.h"
#include "planner/wnd_tasks.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/cmd_ui_state.h"
#include "platform/ui/win_app.h"
#include "report_builders/name_list.h"
#include "resource_ids.h"

namespace {

// The answer is dropped because Ok is the only button. Tell does not stop the command, so a caller
// that refuses something must return by itself afterwards.
void Tell(CScheduleData& data, UINT text, UINT caption, MessageIcon icon) {
    data.Answerer().Ask(LoadResString(text), LoadResString(caption), MessageButtons::Ok, icon);
}

// For texts already put together, such as a formatted sentence with task names in it. This form
// always shows the information icon; a warning or a stop needs the overload that takes resource
// ids.
void Tell(CScheduleData& data, const CString& text, const CString& caption) {
    data.Answerer().Ask(text, caption, MessageButtons::Ok, MessageIcon::Information);
}

// The tasks of those activities as a question names them, in the diary's order: a task of a
// selected group by its group's name, any other by its own.
CString TaskNames(const CScheduleData& data, const CDiaryCtrl& diary, const std::unordered_set<int>& activities,
                  const std::vector<int>& selectedGroups) {
    // Rows come first so that the names follow the order on the screen. The search before each
    // push keeps an activity from being listed twice.
    std::vector<int> order;
    for (const CDiaryRow& row : diary.m_arrRows)
        if (activities.count(row.m_nActivity) && std::find(order.begin(), order.end(), row.m_nActivity) == order.end())
            order.push_back(row.m_nActivity);
    // An activity can be in the set without having a row, for instance when it belongs to a
    // selected group. Those follow here in document order; without this pass the question would
    // leave them out.
    for (const CActivity& activity : data.m_arrActivities)
        if (activities.count(activity.m_nId) && std::find(order.begin(), order.end(), activity.m_nId) == order.end())
            order.push_back(activity.m_nId);
    // Names are made unique by their text, not by id. Three tasks of one selected group therefore
    // give the group's name once, and two separate tasks that share a name also appear as one.
    std::vector<CString> names;
    for (const int id : order) {
        const auto activity = data.FindActivity(id);
        if (activity == data.m_arrActivities.end()) continue;
        CString name = activity->GetDisplayName();
        if (activity->m_nGroup &&
            std::find(selectedGroups.begin(), selectedGroups.end(), activity->m_nGroup) != selectedGroups.end()) {
            // When the group's record cannot be found, the task keeps its own display name instead
            // of dropping out of the list.
            const auto group = data.FindGroup(activity->m_nGroup);
            if (group != data.m_arrGroups.end()) name = group->m_strName;
        }
        if (!name.IsEmpty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return NameList(names);
}

// Callers pass strings as GetString() pointers, often from a temporary CString. That holds because
// the temporary lives until the end of the calling expression, and Format has copied the
// characters by then.
template <typename... Args>
CString FormatText(UINT format, const Args&... args) {
    CString text;
    text.Format(LoadResString(format), args...);
    return text;
}

// Whether the values the quota dialog may write are the same.
bool SameTaskSettings(const CActivity& a, const CActivity& b) {
    // OnTaskQuota relies on this list of fields to notice a change. A field that the dialog starts
    // to write must be added here too, or a change to that field alone would get no undo snapshot.
    return a.m_tsDuration == b.m_tsDuration && a.m_tsMeeting == b.m_tsMeeting && a.m_nPosition == b.m_nPosition &&
           a.m_nDispersion == b.m_nDispersion && a.m_strSupervisor == b.m_strSupervisor && a.m_strRemark == b.m_strRemark &&
           a.m_strLocation == b.m_strLocation;
}

// The undo snapshot, taken once and only when the command is about to change something.
class CUndoStep {
public:
    // Creating the object saves nothing. It can stand at the top of a command that may still
    // return early, and the previous undo level stays in place until Take is called.
    explicit CUndoStep(CScheduleData& data) : m_data(data) {}
    void Take() {
        // Later calls do nothing, so a loop may call Take before each single change and the whole
        // command still makes one undo level, holding the state before the first change.
        if (m_taken) return;
        m_data.SaveUndo();
        m_taken = true;
    }
    // Also tells a command whether it changed anything: OnGroupTasks skips the plan check when no
    // snapshot was taken.
    bool Taken() const { return m_taken; }

private:
    CScheduleData& m_data;
    bool m_taken = false;
};

}  // namespace

// Update rules ---------------------------------------------------------------------------------------------

void CWndTasks::OnUpdateNewTask(CCmdUI* cmdUI) {
    const CScheduleData* data = GetAppDocument();
    // A new task gets the current entity as its member, so without one OnNewTask would have nobody
    // to add and returns at once.
    if (!data || data->m_arrEntities.empty() || data->FindCurrentEntity() == data->m_arrEntities.end()) {
        cmdUI->Enable(FALSE);
        return;
    }
    const int kind = m_wndDiary.m_nSelectionKind;
    if (kind == CDiaryCtrl::kSelectMembers || kind == CDiaryCtrl::kSelectGroup) {
        cmdUI->Enable(FALSE);
    } else if (kind == CDiaryCtrl::kSelectRange) {
        const int row = m_wndDiary.m_nCurrentRow;
        // The row index may be out of range, for example negative. The test has to stand before
        // the placement check, which reads the row by that index; && stops the evaluation when it
        // fails.
        const bool valid = row >= 0 && row < static_cast<int>(m_wndDiary.m_arrRows.size());
        cmdUI->Enable(valid && data->CanPlaceEntry(m_wndDiary.m_arrRows[row].m_nActivity, 0,
                                                   CTimetableEntry(m_wndDiary.m_dtRangeStart, m_wndDiary.m_tsRangeLength)));
    } else {
        cmdUI->Enable(TRUE);
    }
}

void CWndTasks::OnUpdateEditTask(CCmdUI* cmdUI) {
    const int kind = m_wndDiary.m_nSelectionKind;
    cmdUI->Enable(!m_wndDiary.IsEmpty() && kind != CDiaryCtrl::kSelectNothing && kind != CDiaryCtrl::kSelectMembers);
}

void CWndTasks::OnUpdateDelete(CCmdUI* cmdUI) {
    const CScheduleData* data = GetAppDocument();
    const int kind = m_wndDiary.m_nSelectionKind;
    // A range can be selected where the task has no lesson. Delete is offered only when at least
    // one entry of the row's activity overlaps the range, since OnDelete clears just those
    // entries.
    if (kind == CDiaryCtrl::kSelectRange) {
        const int row = m_wndDiary.m_nCurrentRow;
        cmdUI->Enable(data && row >= 0 && row < static_cast<int>(m_wndDiary.m_arrRows.size()) &&
                      data->ActivityHasOverlappingEntry(m_wndDiary.m_arrRows[row].m_nActivity, m_wndDiary.m_dtRangeStart,
                                                        m_wndDiary.m_tsRangeLength));
        return;
    }
    cmdUI->Enable(kind != CDiaryCtrl::kSelectNothing);
}

void CWndTasks::OnUpdateCopy(CCmdUI* cmdUI) {
    const int kind = m_wndDiary.m_nSelectionKind;
    // A time range has no form on the clipboard: CopyToClipboard writes flagged rows as tasks and
    // selected member lines as entities.
    cmdUI->Enable(kind != CDiaryCtrl::kSelectNothing && kind != CDiaryCtrl::kSelectRange);
}

void CWndTasks::OnUpdatePaste(CCmdUI* cmdUI) {
    CScheduleData* data = GetAppDocument();
    CString text;
    // Only the presence of some text is tested here. Whether it is a fragment that can be pasted
    // is decided in PasteFromClipboard, which refuses other text without changing the document.
    cmdUI->Enable(data && !data->m_arrEntities.empty() && data->Clipboard().GetText(text) && !text.IsEmpty());
}

// Dialog helpers -------------------------------------------------------------------------------------------

void CWndTasks::EditActivity(int activityId, bool clearRoomsOfLocation) {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    const auto stored = data->FindActivity(activityId);
    if (stored == data->m_arrActivities.end() || !s_dialogs.editTask) return;
    // The dialog works on a copy. Cancel therefore needs no repair, and the undo snapshot taken
    // after OK still holds the old values.
    CActivity copy = *stored;
    if (!s_dialogs.editTask(copy, IDS_TASK_EDIT_OK)) return;
    data->SaveUndo();
    // The activity is looked up again by id, because an iterator taken before the dialog would no
    // longer hold if the list changed in the meantime. If the activity is gone, the edit is
    // dropped.
    const auto target = data->FindActivity(activityId);
    if (target == data->m_arrActivities.end()) return;
    *target = copy;
    // This has to follow the assignment above: the copy still carries the room list from before
    // the dialog and would put it back if the rooms were cleared first.
    if (clearRoomsOfLocation && !copy.m_strLocation.IsEmpty()) data->ClearActivityRooms(activityId);
    RecheckAndRefresh(*data, TRUE);
    Rebuild();
    StartScrollTimer(activityId);
}

void CWndTasks::EditGroup(int groupId) {
    if (CScheduleData* data = GetAppDocument()) EditGroupRecord(*data, groupId, s_dialogs.editGroup);
}

// New, edit, delete --------------------------------------------------------------------------------------------

void CWndTasks::OnNewTask() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    const auto current = data->FindCurrentEntity();
    if (current == data->m_arrEntities.end()) return;
    const int kind = m_wndDiary.m_nSelectionKind;
    // The selection decides what "new" means: with nothing or with rows selected a new task is
    // made, with a time range a new entry for the task of that row. Members and groups do nothing.
    if (kind == CDiaryCtrl::kSelectNothing || kind == CDiaryCtrl::kSelectRows) {
        CActivity activity;
        activity.m_nId = data->GetNextActivityId();
        activity.m_nGroup = 0;
        activity.m_crBackground = GetSysColor(COLOR_WINDOW);
        activity.m_crForeground = GetSysColor(COLOR_WINDOWTEXT);
        activity.m_nHatch = 6;
        activity.m_nDispersion = data->m_nDispersion;
        activity.m_nPosition = 0;
        // The arguments are days, hours, minutes and seconds, so a new task starts with a meeting
        // length of 60 minutes.
        activity.m_tsMeeting = COleDateTimeSpan(0, 0, 60, 0);
        // A dialog that is not installed counts as cancelled. Up to here only the local activity
        // has been filled in, so returning leaves the document and the undo level alone.
        if (!s_dialogs.editTask || !s_dialogs.editTask(activity, IDS_NEW_ENTITY_CAPTION)) return;
        data->SaveUndo();
        // Asks the next Refresh for a synchronisation instead of a full refill. It must be set
        // before RecheckAndRefresh.
        m_bRefillFully = 0;
        const int currentId = current->m_nId;
        activity.AddEntity(*data, currentId);
        activity.DeriveChimeSet(*data);
        // The id is kept, and the status text built, before the activity is moved into the
        // document; after std::move its fields can no longer be relied on.
        const int id = activity.m_nId;
        // The task joins the shown entity, which the dialog did not name: the status bar does.
        CString joined;
        joined.Format(LoadResString(IDS_NEW_TASK_JOINED), activity.m_strName.GetString(), current->m_strName.GetString());
        data->m_arrActivities.push_back(std::move(activity));
        RecheckAndRefresh(*data, TRUE);
        StartScrollTimer(id);
        data->Host().SetStatusText(joined);
    } else if (kind == CDiaryCtrl::kSelectRange) {
        const int row = m_wndDiary.m_nCurrentRow;
        if (row < 0 || row >= static_cast<int>(m_wndDiary.m_arrRows.size())) return;
        // The entry takes its start and length from the selected range, and its activity from the
        // current row, which has just been checked to exist.
        CTimetableEntry entry(m_wndDiary.m_dtRangeStart, m_wndDiary.m_tsRangeLength);
        entry.m_nActivity = m_wndDiary.m_arrRows[row].m_nActivity;
        entry.SetState(kStateMovable);
        data->SaveUndo();
        m_bRefillFully = 0;
        // A dated plan gives the entry state 4 and the unplaced original.
        data->AddEntry(entry, FALSE);
        data->Host().SetStatusText(LoadResString(IDS_STATUS_READY));
        RecheckAndRefresh(*data, TRUE);
    }
}

void CWndTasks::OnEditTask() {
    const int kind = m_wndDiary.m_nSelectionKind;
    if (kind == CDiaryCtrl::kSelectRows) {
        // One flagged row opens the task's own dialog. Several go to the quota dialog, which edits
        // them together; OnTaskQuota itself refuses when fewer than two rows are flagged.
        if (m_wndDiary.CountFlaggedRows() == 1 && m_wndDiary.m_nCurrentRow >= 0 &&
            m_wndDiary.m_nCurrentRow < static_cast<int>(m_wndDiary.m_arrRows.size()))
            EditActivity(m_wndDiary.m_arrRows[m_wndDiary.m_nCurrentRow].m_nActivity, true);
        else
            OnTaskQuota();
    } else if (kind == CDiaryCtrl::kSelectGroup && m_wndDiary.CountSelectedGroups() == 1 && m_wndDiary.m_nCurrentGroup >= 0 &&
               m_wndDiary.m_nCurrentGroup < static_cast<int>(m_wndDiary.m_arrGroups.size())) {
        EditGroup(m_wndDiary.m_arrGroups[m_wndDiary.m_nCurrentGroup].m_nGroup);
    }
}

bool CWndTasks::AskDeleteToll(CScheduleData& data) const {
    // Besides the selection, Delete takes along the keys of the tasks it deletes, the stand-in
    // records of the lessons it clears from a range, and every task then left without members
    // (the selection's or any other of the plan) with its lessons, their stand-in records and
    // its keys; unless deleting rows stops at a task with lessons, or no member line is removed.
    const int kind = m_wndDiary.m_nSelectionKind;
    // The sets below work out in advance what OnDelete will do, without touching the document.
    // Both functions must follow the same branches and early returns, or the question would
    // announce something other than what happens.
    std::unordered_set<int> deleted;
    std::set<std::pair<int, int>> removedMembers;  // activity, entity
    std::vector<const CTimetableEntry*> lessons;
    bool cleanUp = true;
    if (kind == CDiaryCtrl::kSelectRows) {
        std::unordered_set<int> withEntries;
        for (const CTimetableEntry& entry : data.m_arrEntries) withEntries.insert(entry.m_nActivity);
        for (const int id : FlaggedActivities()) {
            if (data.FindActivity(id) == data.m_arrActivities.end()) continue;
            // One flagged task with lessons is enough to turn the clean-up off, because OnDelete
            // then returns before it. The flagged tasks without lessons are still deleted and stay
            // in the set, so their keys are counted.
            if (withEntries.count(id)) cleanUp = false;
            else deleted.insert(id);
        }
    } else if (kind == CDiaryCtrl::kSelectMembers) {
        for (const CDiaryRow& row : m_wndDiary.m_arrRows)
            for (const CDiaryMember& member : row.m_arrMembers)
                if (member.m_bSelected && data.FindActivity(row.m_nActivity) != data.m_arrActivities.end())
                    removedMembers.insert({row.m_nActivity, member.m_nEntity});
        // When no selected member line belongs to an existing activity, OnDelete returns before
        // the clean-up, so no task without members may be counted either.
        cleanUp = !removedMembers.empty();
    } else if (kind == CDiaryCtrl::kSelectRange) {
        const int row = m_wndDiary.m_nCurrentRow;
        if (row >= 0 && row < static_cast<int>(m_wndDiary.m_arrRows.size()))
            lessons = data.FindEntriesInInterval(m_wndDiary.m_arrRows[row].m_nActivity, m_wndDiary.m_dtRangeStart,
                                                 m_wndDiary.m_tsRangeLength);
    }
    int memberless = 0;
    if (cleanUp)
        for (const CActivity& activity : data.m_arrActivities) {
            // Tasks deleted as part of the selection are passed over, so that they are not counted
            // a second time as tasks left without members.
            if (deleted.count(activity.m_nId)) continue;
            // True when no member would be left. A task with members 4 and 9 counts if both lines
            // are selected, but not if only 4 is. all_of is also true for an empty list, so a task
            // that has no members already counts as well.
            if (std::all_of(activity.m_arrMembers.begin(), activity.m_arrMembers.end(),
                            [&](int id) { return removedMembers.count({activity.m_nId, id}) != 0; })) {
                deleted.insert(activity.m_nId);
                ++memberless;
            }
        }
    // The whole set is passed in, flagged and memberless tasks alike, so that what hangs on either
    // kind is counted.
    CDeletionToll toll = CountDeletionToll(data, {}, {deleted.begin(), deleted.end()}, lessons);
    // The lessons of the range are the selection itself.
    if (!lessons.empty() && !deleted.count(lessons.front()->m_nActivity)) toll.lessons -= static_cast<int>(lessons.size());
    // Only the memberless tasks are named as going along; the flagged ones are the selection
    // itself. With three flagged tasks and one other task left without members, the question
    // speaks of one task.
    toll.tasks = memberless;
    // Without side effects no question is asked, and the deletion goes ahead at once.
    if (toll.IsEmpty()) return true;
    return data.Answerer().Ask(LoadResString(IDS_CONFIRM_DELETE) + DeletionTollText(toll), LoadResString(IDS_CONFIRM_CAPTION),
                               MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes;
}

void CWndTasks::OnDelete() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    const int kind = m_wndDiary.m_nSelectionKind;
    if (kind == CDiaryCtrl::kSelectNothing) return;
    // Asked before the problem list is cleared and before any snapshot, so that No leaves both as
    // they were.
    if (!AskDeleteToll(*data)) return;
    CUndoStep undo(*data);
    data->m_arrProblems.clear();
    m_bRefillFully = 0;
    if (kind == CDiaryCtrl::kSelectRows) {
        std::unordered_set<int> withEntries;
        // The tasks with lessons are gathered once for the whole loop. The set stays right while
        // tasks are deleted, because only tasks outside it are.
        for (const CTimetableEntry& entry : data->m_arrEntries) withEntries.insert(entry.m_nActivity);
        bool problems = false;
        for (int id : FlaggedActivities()) {
            const auto activity = data->FindActivity(id);
            if (activity == data->m_arrActivities.end()) continue;
            if (withEntries.count(id)) {
                CString text;
                text.Format(IDS_TASK_HAS_ENTRIES, FormatActivityWithMembers(*data, *activity).GetString());
                AddProblem(*data, 13, text, activity->GetMainMemberId(*data));
                problems = true;
                continue;
            }
            undo.Take();
            data->DeleteActivity(id);
            m_bRefillFully = 1;
        }
        // Returning from here skips the clean-up at the end of the method. AskDeleteToll counts on
        // this and leaves memberless tasks out of its question in that case.
        if (problems) {
            // The tasks that were deleted must leave the diary too; the problems stay listed.
            RecheckAndRefresh(*data, FALSE);
            RefreshPanel();
            return;
        }
    } else if (kind == CDiaryCtrl::kSelectMembers) {
        bool removed = false;
        for (const CDiaryRow& row : m_wndDiary.m_arrRows)
            for (const CDiaryMember& member : row.m_arrMembers) {
                if (!member.m_bSelected) continue;
                const auto activity = data->FindActivity(row.m_nActivity);
                if (activity == data->m_arrActivities.end()) continue;
                undo.Take();
                activity->RemoveEntity(*data, member.m_nEntity);
                removed = true;
            }
        // Nothing was changed, so the clean-up must not run: it could delete tasks the planner was
        // not asked about, and no undo snapshot has been taken.
        if (!removed) return;
    } else if (kind == CDiaryCtrl::kSelectRange) {
        const int row = m_wndDiary.m_nCurrentRow;
        if (row < 0 || row >= static_cast<int>(m_wndDiary.m_arrRows.size())) return;
        undo.Take();
        data->ClearActivityInterval(m_wndDiary.m_arrRows[row].m_nActivity, m_wndDiary.m_dtRangeStart,
                                    m_wndDiary.m_tsRangeLength);
    } else if (kind == CDiaryCtrl::kSelectGroup) {
        const int group = m_wndDiary.m_nCurrentGroup;
        if (group < 0 || group >= static_cast<int>(m_wndDiary.m_arrGroups.size())) return;
        m_bRefillFully = 1;
        // Someone over their limit already (an imported plan, a clash made elsewhere) does not
        // block the deletion; only one that puts someone new over the limit is taken back.
        const std::vector<int> overLimit = data->FindEntitiesOverLimit();
        undo.Take();
        data->DeleteGroup(m_wndDiary.m_arrGroups[group].m_nGroup);
        // Compares with the list made before the deletion. If entity 3 was over the limit before
        // and is the only one afterwards, the deletion stands; if 8 has joined it, the whole step
        // is rolled back.
        if (data->PutsNewEntityOverLimit(overLimit)) {
            // Taken back whole: no clean-up may follow that the undo could not restore.
            data->RollBackEdit();
            RefreshPanel();
            return;
        }
    }
    // The order matters: deleting a task without members can take the last task out of a group,
    // and only then does DeleteUnusedGroups find that group unused.
    data->DeleteActivitiesWithoutMembers();
    data->DeleteUnusedGroups();
    RecheckAndRefresh(*data, TRUE);
    RefreshPanel();
}

void CWndTasks::OnRemoveEntries() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    if (m_wndDiary.CountFlaggedRows() == 0 && m_wndDiary.CountSelectedGroups() == 0) {
        Tell(*data, IDS_SELECT_TASKS_FIRST, IDS_ERROR_CAPTION, MessageIcon::Stop);
        RecheckAndRefresh(*data, TRUE);
        return;
    }
    // The tasks flagged or in a selected group; the question names how many entries go.
    std::vector<int> groups;
    for (const CDiaryGroup& group : m_wndDiary.m_arrGroups)
        if (group.m_bSelected) groups.push_back(group.m_nGroup);
    std::unordered_set<int> chosen;
    // Goes through the document's activities rather than the diary's rows, so that a task of a
    // selected group is included even when it has no row; FindRow then gives kNone.
    for (const CActivity& activity : data->m_arrActivities) {
        const int row = m_wndDiary.FindRow(activity.m_nId);
        const bool flagged = row != CDiaryCtrl::kNone && m_wndDiary.m_arrRows[row].m_bFlagged;
        // Group number 0 means that the task is in no group, so it is tested before the search.
        const bool inGroup = activity.m_nGroup && std::find(groups.begin(), groups.end(), activity.m_nGroup) != groups.end();
        if (flagged || inGroup) chosen.insert(activity.m_nId);
    }
    // Narrows the chosen tasks to those that have entries. With three tasks holding 4, 0 and 2
    // entries the question speaks of 6 entries and names only the two tasks that lose some.
    std::unordered_set<int> withEntries;
    int entries = 0;
    std::vector<const CTimetableEntry*> lessons;
    for (const CTimetableEntry& entry : data->m_arrEntries) {
        if (!chosen.count(entry.m_nActivity)) continue;
        withEntries.insert(entry.m_nActivity);
        // These pointers lead into the document's own entry list. They serve only to word the
        // question and must not be used once entries have been removed.
        lessons.push_back(&entry);
        ++entries;
    }
    // With nothing to remove there is nothing to confirm, so the planner is told which tasks have
    // no entries and the command ends without an undo level.
    if (entries == 0) {
        Tell(*data, FormatText(IDS_NONE_REMOVE_ENTRIES, TaskNames(*data, m_wndDiary, chosen, groups).GetString()),
             LoadCommandName(ID_REMOVE_TASK_ENTRIES));
        return;
    }
    const CString question =
        FormatText(IDS_CONFIRM_REMOVE_TASK_ENTRIES, entries, TaskNames(*data, m_wndDiary, withEntries, groups).GetString(),
                   LessonTollText(*data, lessons).GetString());
    const MessageAnswer answer = data->Answerer().Ask(question, LoadCommandName(ID_REMOVE_TASK_ENTRIES),
                                                      MessageButtons::YesNoCancel, MessageIcon::Question);
    // No and Cancel have the same effect: nothing is removed. The plan check at the end runs
    // whatever the answer.
    if (answer == MessageAnswer::Yes) {
        CUndoStep undo(*data);
        m_bRefillFully = 0;
        for (const CActivity& activity : data->m_arrActivities) {
            if (!withEntries.count(activity.m_nId)) continue;
            undo.Take();
            data->RemoveActivityEntries(activity.m_nId);
        }
    }
    RecheckAndRefresh(*data, TRUE);
}

// Groups ---------------------------------------------------------------------------------------------------------

void CWndTasks::OnDissolveGroups() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    if (m_wndDiary.CountFlaggedRows() == 0) {
        Tell(*data, IDS_SELECT_TASKS_FIRST, IDS_ERROR_CAPTION, MessageIcon::Stop);
        return;
    }
    // Each group is taken once, however many of its tasks are flagged, and tasks without a group
    // are passed over: flagged tasks in groups 5, 5, 0 and 7 give 5 and 7.
    std::vector<int> groups;
    for (int id : FlaggedActivities()) {
        const auto activity = data->FindActivity(id);
        if (activity != data->m_arrActivities.end() && activity->m_nGroup &&
            std::find(groups.begin(), groups.end(), activity->m_nGroup) == groups.end())
            groups.push_back(activity->m_nGroup);
    }
    // Asked only when there is a group to dissolve, so that the question's warning is true; the
    // question names the groups and the timetable entries of their tasks that go.
    if (groups.empty()) {
        Tell(*data, IDS_TASKS_NO_GROUP, IDS_ERROR_CAPTION, MessageIcon::Warning);
        return;
    }
    // Counts the entries of all tasks in these groups, flagged or not, because dissolving a group
    // clears the entries of its unflagged tasks too.
    std::vector<const CTimetableEntry*> lessons;
    for (const CTimetableEntry& entry : data->m_arrEntries) {
        const auto activity = data->FindActivity(entry.m_nActivity);
        if (activity != data->m_arrActivities.end() && activity->m_nGroup &&
            std::find(groups.begin(), groups.end(), activity->m_nGroup) != groups.end())
            lessons.push_back(&entry);
    }
    CString question;
    question.Format(LoadResString(IDS_CONFIRM_DISSOLVE_GROUPS), static_cast<int>(groups.size()),
                    static_cast<int>(lessons.size()), LessonTollText(*data, lessons).GetString());
    if (data->Answerer().Ask(question, LoadCommandName(ID_DISSOLVE_GROUPS), MessageButtons::YesNo,
                             MessageIcon::Question) != MessageAnswer::Yes)
        return;
    data->m_arrProblems.clear();
    data->SaveUndo();
    IProgress& progress = data->Host().ShowProgress(LoadResString(IDS_DISSOLVING_GROUPS));
    // The extra step is for DeleteUnusedGroups: three groups give a range of 0 to 4, with one step
    // per group and one after the clean-up.
    progress.SetRange(0, static_cast<int>(groups.size()) + 1);
    progress.SetPos(0);
    progress.SetStep(1);
    for (int group : groups) {
        // The flags no longer matter here: every task of the group loses its entries and its group
        // number. No task refers to the group afterwards, so DeleteUnusedGroups can drop its
        // record.
        for (CActivity& activity : data->m_arrActivities) {
            if (activity.m_nGroup != group) continue;
            data->RemoveActivityEntries(activity.m_nId);
            activity.m_nGroup = 0;
        }
        progress.StepIt();
    }
    data->DeleteUnusedGroups();
    progress.StepIt();
    data->Host().HideProgress();
    RecheckAndRefresh(*data, TRUE);
}

void CWndTasks::OnGroupTasks() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    const std::vector<int> flagged = FlaggedActivities();
    if (flagged.size() < 2) {
        Tell(*data, IDS_SELECT_TWO_TASKS, IDS_ERROR_CAPTION, MessageIcon::Stop);
        return;
    }
    CString name;
    int target = 0;
    // This pass only reads, so a refusal leaves the tasks untouched. Flagged tasks in groups 0, 5
    // and 0 give 5 as the target and all join it; 0, 5 and 7 are refused; if all are 0, a new
    // group is made.
    for (int id : flagged) {
        const auto activity = data->FindActivity(id);
        if (activity == data->m_arrActivities.end()) continue;
        name += activity->GetDisplayName() + L"/";
        if (activity->m_nGroup == 0) continue;
        if (target == 0) {
            target = activity->m_nGroup;
        } else if (activity->m_nGroup != target) {
            data->m_arrProblems.clear();
            AddProblem(*data, 13, LoadResString(IDS_TASKS_IN_TWO_GROUPS), data->m_nCurrentEntity);
            data->PublishProblems();
            return;
        }
    }
    CUndoStep undo(*data);
    if (target == 0) {
        CActivityGroup group;
        group.m_nId = data->GetNextGroupId();
        group.m_crBackground = GetSysColor(COLOR_BTNSHADOW);
        group.m_crForeground = GetSysColor(COLOR_WINDOWTEXT);
        group.m_nHatch = 6;
        // The loop puts a slash after each name, so tasks A and B have given "A/B/" and the new
        // group is offered as "A/B". The dialog may still change the name.
        name.TrimRight(L'/');
        group.m_strName = name;
        // The group is still a local record, so a cancelled or missing dialog leaves no empty
        // group behind.
        if (!s_dialogs.editGroup || !s_dialogs.editGroup(group)) return;
        undo.Take();
        target = group.m_nId;
        data->m_arrGroups.push_back(std::move(group));
    }
    for (int id : flagged) {
        const auto activity = data->FindActivity(id);
        // Tasks already in the target group need no change and so no snapshot. If that holds for
        // all of them, no undo level is made and the plan check is skipped; the group is merely
        // selected.
        if (activity == data->m_arrActivities.end() || activity->m_nGroup == target) continue;
        undo.Take();
        activity->m_nGroup = target;
    }
    if (undo.Taken()) RecheckAndRefresh(*data, TRUE);
    RefreshPanel();
    // Comes after RefreshPanel because a newly made group is in the diary only once it has been
    // refilled from the document.
    m_wndDiary.SelectGroup(target);
}

// Quota and associations ---------------------------------------------------------------------------------------------

void CWndTasks::OnTaskQuota() {
    CScheduleData* data = GetAppDocument();
    if (!data || data->FindCurrentEntity() == data->m_arrEntities.end()) return;
    if (m_wndDiary.m_nSelectionKind == CDiaryCtrl::kSelectRows && m_wndDiary.CountFlaggedRows() < 2) {
        Tell(*data, IDS_SELECT_TWO_TASKS_FOR_QUOTA, IDS_ERROR_CAPTION, MessageIcon::Warning);
        return;
    }
    if (!s_dialogs.taskQuota) return;
    // The dialog writes into the store; the snapshot is taken afterwards from the rows' activities
    // as they were, and only when the dialog changed one of them.
    std::vector<CActivity> before;
    // Copies the activities of all rows, not just the flagged ones, because the dialog is given
    // the whole diary.
    for (const CDiaryRow& row : m_wndDiary.m_arrRows) {
        const auto activity = data->FindActivity(row.m_nActivity);
        if (activity != data->m_arrActivities.end()) before.push_back(*activity);
    }
    s_dialogs.taskQuota(m_wndDiary, this);
    std::vector<CActivity> after;
    // Keeps the new state of only those activities whose settings differ. An activity that no
    // longer exists is left out, so the lookups by id below find their record.
    for (const CActivity& old : before) {
        const auto now = data->FindActivity(old.m_nId);
        if (now != data->m_arrActivities.end() && !SameTaskSettings(old, *now)) after.push_back(*now);
    }
    if (!after.empty()) {
        // Puts the old records back for a moment so that the snapshot shows the state before the
        // dialog. If a duration went from 60 to 90 minutes, the store is set to 60, saved for
        // undo, and then set to 90 again.
        for (const CActivity& changed : after) *data->FindActivity(changed.m_nId) = *std::find_if(
            before.begin(), before.end(), [&](const CActivity& a) { return a.m_nId == changed.m_nId; });
        data->SaveUndo();
        for (CActivity& changed : after) *data->FindActivity(changed.m_nId) = std::move(changed);
    }
    RecheckAndRefresh(*data, TRUE);
}

void CWndTasks::OnAssociations() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    const std::vector<int> flagged = FlaggedActivities();
    if (flagged.size() != 1) {
        Tell(*data, IDS_SELECT_ONE_TASK, IDS_ERROR_CAPTION, MessageIcon::Stop);
        return;
    }
    const auto activity = data->FindActivity(flagged.front());
    if (activity == data->m_arrActivities.end()) return;
    std::vector<int> staff, rooms;
    for (int id : activity->m_arrMembers) {
        const auto entity = data->FindEntity(id);
        // A range test on the type numbers: everything from kEntityTeacher up to kEntityAssistant
        // counts as staff. A new entity type numbered between the two would be included as well.
        if (entity != data->m_arrEntities.end() && entity->m_nType >= kEntityTeacher && entity->m_nType <= kEntityAssistant) staff.push_back(id);
    }
    // Rooms whose entity no longer exists are left out before the count below. A task that lists
    // two rooms, one of them gone, is therefore refused.
    for (int id : activity->m_arrRooms)
        if (data->FindEntity(id) != data->m_arrEntities.end()) rooms.push_back(id);
    if (rooms.size() < 2) {
        Tell(*data, IDS_TASK_NEEDS_TWO_ROOMS, IDS_ERROR_CAPTION, MessageIcon::Stop);
        return;
    }
    std::vector<CRoomPair> pairs = activity->m_arrPairs;
    // Cancel leaves the activity and its entries as they were.
    if (!s_dialogs.associations || !s_dialogs.associations(rooms, staff, pairs)) return;
    data->SaveUndo();
    const int id = activity->m_nId;
    activity->m_arrPairs = std::move(pairs);
    // Entries carry pairs of their own. They are emptied so that no entry of this task keeps pairs
    // from before the change.
    for (CTimetableEntry& entry : data->m_arrEntries)
        if (entry.m_nActivity == id) entry.m_arrPairs.clear();
}

// Narrowed panel lists -------------------------------------------------------------------------------------------------

void CWndTasks::OnShowPanelFittingEntities() {
    CScheduleData* data = GetAppDocument();
    GetPanel().Clear();
    const std::vector<int> flagged = FlaggedActivities();
    if (!data || flagged.empty()) {
        // Without a document or a flagged task there is nothing to narrow by, so the ordinary
        // entity list is shown instead.
        OnShowPanelEntities();
        SayWhenTheListIsEmpty(IDS_NOTHING_FITS_TASKS);
        return;
    }
    StartMode(2, 292, 5, IDS_PANEL_FITTING_PEOPLE, 195);
    m_wndDiary.SendMessage(kPanelMode, 2, 0);
    CWndPanel& panel = GetPanel();
    panel.m_wndList.RemoveAllGroups();
    panel.m_wndList.EnableGroupView(TRUE);
    const UINT titles[4] = {IDS_CONTACTS_CLASSES, IDS_CONTACTS_STAFF, IDS_CONTACTS_ASSISTANTS, IDS_CONTACTS_EQUIPMENT};
    // The position in the titles array is also the group's number in the panel. The choice of
    // group for each item below must follow the same order.
    for (int g = 0; g < 4; ++g) panel.InsertGroup(LoadResString(titles[g]), g);
    const CPlanIndex index(*data);
    const std::unordered_set<int> linkedToCurrent = LinkedEntities(*data, index, data->m_nCurrentEntity);
    for (const CEntity& entity : EntitiesAsRead(*data)) {
        if (entity.m_nType == kEntityRoom) continue;
        // An entity must be able to join every flagged task; one that fits two out of three is not
        // listed.
        const bool fits = std::all_of(flagged.begin(), flagged.end(), [&](int id) {
            return data->CanAddEntityToActivity(id, entity.m_nId, &index) != 0;
        });
        if (!fits) continue;
        const bool linked = linkedToCurrent.count(entity.m_nId) != 0;
        // Anything that is neither staff, assistant nor class falls into group 3, under the
        // equipment title. Rooms never get here, as they were passed over at the top of the loop.
        const int group = IsStaffEntityType(entity.m_nType) ? 1 : entity.m_nType == kEntityAssistant ? 2 : entity.m_nType == kEntityClass ? 0 : 3;
        panel.AddItem(6 + entity.m_nType, entity.m_strName, CString(), linked ? RGB(255, 255, 0) : GetSysColor(COLOR_WINDOW),
                      linked ? 5 : 1, group, entity.m_nId);
    }
    panel.Fill();
    LayoutPanes();
    SayWhenTheListIsEmpty(IDS_NOTHING_FITS_TASKS);
}

void CWndTasks::OnShowPanelFittingRooms() {
    CScheduleData* data = GetAppDocument();
    GetPanel().Clear();
    const std::vector<int> flagged = FlaggedActivities();
    if (!data || flagged.empty()) {
        OnShowPanelRooms();
        return;
    }
    StartMode(3, 293, 5, IDS_PANEL_FITTING_ROOMS, 195);
    // Rooms are counted beforehand for the progress range. The loop below steps once per room, so
    // the bar ends full.
    const int rooms = static_cast<int>(
        std::count_if(data->m_arrEntities.begin(), data->m_arrEntities.end(), [](const CEntity& e) { return e.m_nType == kEntityRoom; }));
    IProgress& progress = data->Host().ShowProgress(LoadResString(IDS_FILLING_ROOM_PANEL));
    progress.SetRange(0, rooms);
    progress.SetStep(1);
    m_wndDiary.SendMessage(kPanelMode, 3, 0);
    CWndPanel& panel = GetPanel();
    panel.m_wndList.RemoveAllGroups();
    panel.m_wndList.EnableGroupView(TRUE);
    panel.InsertGroup(LoadResString(IDS_PANEL_ROOMS_FREE), 1);
    panel.InsertGroup(LoadResString(IDS_PANEL_ROOMS_LIMITED), 2);
    const CPlanIndex index(*data);
    const std::unordered_set<int> linkedToCurrent = LinkedEntities(*data, index, data->m_nCurrentEntity);
    for (const CEntity& room : EntitiesAsRead(*data)) {
        if (room.m_nType != kEntityRoom) continue;
        // The worst result over all flagged tasks decides: 0 is free, 1 limited, 2 not possible.
        // Results 0 and 1 put the room under the limited heading; 0 and 2 leave it out. A task
        // that is not found counts as 2.
        int worst = 0;
        for (int id : flagged) {
            const auto activity = data->FindActivity(id);
            worst = std::max(worst, activity == data->m_arrActivities.end()
                                        ? 2
                                        : activity->GetRoomConflict(*data, room.m_nId, &index));
        }
        // Steps before the room may be skipped, so that rooms left out of the list move the bar
        // too.
        progress.StepIt();
        if (worst == 2) continue;
        const bool linked = linkedToCurrent.count(room.m_nId) != 0;
        panel.AddItem(6 + room.m_nType, room.m_strName, CString(), linked ? RGB(255, 255, 0) : GetSysColor(COLOR_WINDOW),
                      linked ? 5 : 1, worst == 1 ? 2 : 1, room.m_nId);
    }
    data->Host().HideProgress();
    panel.Fill();
    LayoutPanes();
}

void CWndTasks::OnShowReport() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    // Set before the views are notified, so that they already find the new view type when they
    // react.
    data->m_nViewType = 1;
    data->NotifyAllViews(kUpdateReport);
}

bool CWndTasks::HasRowCollapsed(bool collapsed) const {
    // The list holds the activity ids of collapsed rows. Only ids with a row in the diary count,
    // and an empty diary gives false for both questions, so expand all and collapse all are then
    // both grey.
    const std::vector<int>& closed = m_wndDiary.m_arrCollapsed;
    return std::any_of(m_wndDiary.m_arrRows.begin(), m_wndDiary.m_arrRows.end(), [&](const CDiaryRow& row) {
        return (std::find(closed.begin(), closed.end(), row.m_nActivity) != closed.end()) == collapsed;
    });
}

void CWndTasks::OnToggleSelectAll() {
    // Any kind of selection, even a single member line or a time range, is cleared by the first
    // call; only the next one selects all rows.
    if (m_wndDiary.m_nSelectionKind == CDiaryCtrl::kSelectNothing) {
        m_wndDiary.SelectAllRows();
    } else {
        m_wndDiary.ClearSelection();
        m_wndDiary.UpdateScrollRange();
    }
}
