// The magnet page's edits of the document: the write-back of edited magnets, drops from the
// entity board, deleting magnets and the activity editor. Each takes the undo snapshot just
// before its first change and ends with FinishEdit.
#include <algorithm>
#include <limits>

#include "controls/app_document.h"
#include "frame/refusal_report.h"
#include "model/activity_group.h"
#include "model/model_host.h"
#include "model/placement_refusal.h"
#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "planner/wnd_magnet.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/wait_cursor.h"
#include "report_builders/lesson_removal_question.h"
#include "resource_ids.h"

namespace {

// A new entry of the activity at the dropped time: state 2, no links.
CTimetableEntry DroppedEntry(int activityId, const CMagnetDropRecord& drop) {
    CTimetableEntry entry(drop.m_dtStart, drop.m_tsLength);
    entry.m_nActivity = activityId;
    entry.SetState(kStateMovable);
    return entry;
}

// Whether the magnet shows other values than its entry in the document holds.
bool DiffersFromEntry(const CMagnetItem& magnet, const CScheduleData& data, const CTimetableEntry& entry) {
    if (WholeMinutes(magnet.m_dtEntryStart - entry.m_dtStart) != 0) return true;
    if (WholeMinutes(magnet.m_tsEntryLength) != WholeMinutes(entry.m_tsLength)) return true;
    if (magnet.m_nState != entry.GetState(data)) return true;
    return magnet.m_nState == kStateRemark && magnet.m_strRemark != entry.m_strRemark;
}

// Whether a group magnet shows its block at another start or length.
bool GroupMagnetMoved(const CMagnetItem& magnet) {
    return WholeMinutes(magnet.m_dtEntryStart - magnet.m_block.m_dtStart) != 0 ||
           WholeMinutes(magnet.m_tsEntryLength) != WholeMinutes(magnet.m_block.m_tsDuration);
}

// The activities whose entries writing the row back moves: a moved group magnet's whole group,
// a changed magnet's entry's activity and the one the magnet gives it.
std::vector<int> ActivitiesOfChangedMagnets(const CScheduleData& data, const CMagnetRow& row) {
    std::vector<int> ids;
    for (const CMagnetItem& magnet : row.m_arrMagnets) {
        if (magnet.m_bGroupItem) {
            if (!GroupMagnetMoved(magnet)) continue;
            for (const CActivity& activity : data.m_arrActivities)
                if (activity.m_nGroup == magnet.m_nGroup) ids.push_back(activity.m_nId);
            continue;
        }
        const auto entry = data.FindEntryBySerial(magnet.m_nEntry);
        if (entry == data.m_arrEntries.end() || !DiffersFromEntry(magnet, data, *entry)) continue;
        ids.push_back(entry->m_nActivity);
        ids.push_back(magnet.m_nActivity);
    }
    return ids;
}

}  // namespace

// An entity that was over its limit already (an imported plan, a clash made elsewhere) does not
// block edits that leave it as it was; only an edit that puts someone new over the limit goes.
void CWndMagnet::FinishEdit(CScheduleData& data, const std::vector<int>& overLimitBefore,
                            const std::vector<std::uint64_t>& edited, const std::vector<int>* among) {
    if (data.PutsNewEntityOverLimit(overLimitBefore, among)) {
        RefuseOverLimitEdit(data, overLimitBefore, edited);
        Refresh();
        return;
    }
    RecheckAndRefresh(data, TRUE);
}

LRESULT CWndMagnet::OnMagnetsEdited(WPARAM, LPARAM) {
    CScheduleData* data = GetAppDocument();
    if (!data) return 0;
    const int pinned = GetBoard().m_pinned;
    CWaitCursor wait;
    CMagnetRow* row = m_ctrl.GetCurrentRow();
    if (!row) return 0;
    // Only magnets that differ from their entries are written, each with its own entry's
    // start and length: a merged magnet's shown span is never written.
    // A magnet moved or stretched past the last bell: nothing changes, the line says why.
    for (const CMagnetItem& magnet : row->m_arrMagnets) {
        if (magnet.m_bGroupItem) continue;
        const auto entry = data->FindEntryBySerial(magnet.m_nEntry);
        if (entry == data->m_arrEntries.end() || !DiffersFromEntry(magnet, *data, *entry)) continue;
        const CProblem late = DescribeAfterLastBell(*data, magnet.m_nActivity,
                                                    CTimetableEntry(magnet.m_dtEntryStart, magnet.m_tsEntryLength));
        if (late.m_strText.IsEmpty()) continue;
        ReportRefusal(*data, late);
        Refresh();
        return 0;
    }
    bool saved = false;
    bool changed = false;
    std::vector<int> among, overLimit;
    std::vector<std::uint64_t> edited;
    const auto snapshot = [&] {
        if (!saved) {
            // Only the entities of the moved entries can go over their limit: the check looks
            // at them and at the stand-ins whose records it may drop.
            among = data->FindOverLimitCandidates(ActivitiesOfChangedMagnets(*data, *row));
            overLimit = data->FindEntitiesOverLimit(&among);
            data->SaveUndoOfEntries();
        }
        saved = true;
    };
    for (const CMagnetItem& magnet : row->m_arrMagnets) {
        if (magnet.m_bGroupItem) {
            const COleDateTime from = magnet.m_block.m_dtStart;
            if (!GroupMagnetMoved(magnet)) continue;
            snapshot();
            changed |= data->MoveGroupEntries(magnet.m_nGroup, from, from + magnet.m_block.m_tsDuration,
                                              magnet.m_dtEntryStart, magnet.m_tsEntryLength) != 0;
            continue;
        }
        auto entry = data->FindEntryBySerial(magnet.m_nEntry);
        if (entry == data->m_arrEntries.end() || !DiffersFromEntry(magnet, *data, *entry)) continue;
        snapshot();
        edited.push_back(magnet.m_nEntry);
        data->UpdateEntry(&*entry, magnet.m_nActivity, magnet.m_dtEntryStart, magnet.m_tsEntryLength, magnet.m_nState,
                          magnet.m_strRemark);
        changed = true;
    }
    if (changed) {
        FinishEdit(*data, overLimit, edited, &among);
    } else {
        if (saved) data->RestorePreviousUndo();
        RecheckAndRefresh(*data, TRUE);
    }
    GetBoard().m_pinned = pinned;
    UpdateBoard();
    return 0;
}

LRESULT CWndMagnet::OnActivityDropped(WPARAM, LPARAM) {
    CScheduleData* data = GetAppDocument();
    if (!data) return 0;
    if (!m_ctrl.GetCurrentRow()) {
        data->Answerer().Ask(LoadResString(IDS_MAGNET_NO_ENTITY), CString(), MessageButtons::Ok, MessageIcon::None);
        return 0;
    }
    const auto activity = data->FindActivity(m_ctrl.m_dropRecord.m_nId);
    if (activity == data->m_arrActivities.end()) return 0;
    const CTimetableEntry entry = DroppedEntry(activity->m_nId, m_ctrl.m_dropRecord);
    if (!data->CanPlaceEntry(activity->m_nId, 0, entry)) {
        ReportRefusal(*data, DescribePlacementRefusal(*data, activity->m_nId, entry, 0));
        return 0;
    }
    const std::vector<int> overLimit = data->FindEntitiesOverLimit();
    data->SaveUndo();
    data->AddEntry(entry, TRUE);
    FinishEdit(*data, overLimit);
    return 0;
}

LRESULT CWndMagnet::OnGroupDropped(WPARAM, LPARAM) {
    CScheduleData* data = GetAppDocument();
    const CMagnetRow* row = m_ctrl.GetCurrentRow();
    if (!data || !row) return 0;
    const auto group = data->FindGroup(m_ctrl.m_dropRecord.m_nId);
    if (group == data->m_arrGroups.end()) return 0;
    const int groupId = group->m_nId;
    std::vector<int> chosen, filled, refused, others;
    for (const CActivity& activity : data->m_arrActivities) {
        if (activity.m_nGroup != groupId) continue;
        if (activity.IsTimeFilled(*data)) {
            filled.push_back(activity.m_nId);
        } else if (!data->CanPlaceEntry(activity.m_nId, 0, DroppedEntry(activity.m_nId, m_ctrl.m_dropRecord))) {
            refused.push_back(activity.m_nId);
        } else if (activity.HasEntityId(*data, row->m_nEntityId)) {
            chosen.push_back(activity.m_nId);
        } else {
            others.push_back(activity.m_nId);
        }
    }
    if (chosen.empty() || !GetDialogs().chooseActivities) return 0;
    if (!GetDialogs().chooseActivities(chosen, filled, refused, others)) return 0;
    if (chosen.empty() && others.empty()) return 0;
    const std::vector<int> overLimit = data->FindEntitiesOverLimit();
    data->SaveUndo();
    // The pages hear of the new lessons once, from the check that ends the edit.
    for (const std::vector<int>* ids : {&chosen, &others})
        for (const int id : *ids) data->AddEntry(DroppedEntry(id, m_ctrl.m_dropRecord), FALSE);
    FinishEdit(*data, overLimit);
    return 0;
}

void CWndMagnet::OnDeleteMagnets() {
    CScheduleData* data = GetAppDocument();
    CMagnetRow* row = m_ctrl.GetCurrentRow();
    if (!data || !row || !data->HasDefaultStartDate()) return;
    const int pinned = GetBoard().m_pinned;
    CWaitCursor wait;
    std::vector<CMagnetItem> selected;
    for (const CMagnetItem& magnet : row->m_arrMagnets)
        if (magnet.m_bSelected) selected.push_back(magnet);
    if (selected.empty()) return;
    // The lessons go from the plan: the question names their activities (a group magnet its
    // group), how many magnets go and the stand-in records that go with them.
    std::vector<CLessonNamed> lessons;
    std::vector<const CTimetableEntry*> going;
    for (const CMagnetItem& magnet : selected) {
        if (magnet.m_bGroupItem) {
            lessons.push_back({magnet.m_nGroup, 0});
            const auto entries = data->FindGroupEntriesInRange(magnet.m_nGroup, magnet.m_dtEntryStart, magnet.GetEntryEnd());
            going.insert(going.end(), entries.begin(), entries.end());
            continue;
        }
        lessons.push_back({0, magnet.m_nActivity});
        const auto entry = data->FindEntryBySerial(magnet.m_nEntry);
        if (entry != data->m_arrEntries.end()) going.push_back(&*entry);
    }
    const CString question = LessonRemovalQuestion(*data, lessons, going);
    if (data->Answerer().Ask(question, LoadResString(IDS_CONFIRM_CAPTION), MessageButtons::YesNo,
                             MessageIcon::Question) != MessageAnswer::Yes)
        return;
    const std::vector<int> overLimit = data->FindEntitiesOverLimit();
    data->SaveUndo();
    for (const CMagnetItem& magnet : selected) {
        if (magnet.m_bGroupItem) {
            data->RemoveGroupEntriesInRange(magnet.m_nGroup, magnet.m_dtEntryStart, magnet.GetEntryEnd());
            continue;
        }
        const auto entry = data->FindEntryBySerial(magnet.m_nEntry);
        if (entry != data->m_arrEntries.end()) data->RemoveEntryByPointer(&*entry);
    }
    FinishEdit(*data, overLimit);
    GetBoard().m_pinned = pinned;
    UpdateBoard();
}

void CWndMagnet::OnEditActivity() {
    CScheduleData* data = GetAppDocument();
    CMagnetRow* row = m_ctrl.GetCurrentRow();
    if (!data || !row || !GetDialogs().editActivity) return;
    const int dragged = m_ctrl.FindDraggedInRow();
    if (dragged == CMagnetCtrl::kNone || row->m_arrMagnets[dragged].m_bGroupItem) return;
    const int id = row->m_arrMagnets[dragged].m_nActivity;
    auto activity = data->FindActivity(id);
    if (activity == data->m_arrActivities.end()) return;
    CActivity copy = *activity;
    if (!GetDialogs().editActivity(copy, IDS_MAGNET_EDIT_OK)) return;
    data->SaveUndo();
    activity = data->FindActivity(id);
    if (activity == data->m_arrActivities.end()) return;
    *activity = copy;
    if (!copy.m_strLocation.IsEmpty()) data->ClearActivityRooms(id);
    RecheckAndRefresh(*data, TRUE);
}

void CWndMagnet::OnNewActivity() {
    CScheduleData* data = GetAppDocument();
    const CMagnetRow* row = m_ctrl.GetCurrentRow();
    if (!data || !row || !GetDialogs().editActivity) return;
    unsigned largest = 0;
    for (const CActivity& activity : data->m_arrActivities) largest = std::max(largest, static_cast<unsigned>(activity.m_nId));
    CActivity activity;
    activity.m_nId = static_cast<int>(largest + 1);
    activity.m_nGroup = 0;
    activity.m_crBackground = GetSysColor(COLOR_WINDOW);
    activity.m_crForeground = GetSysColor(COLOR_WINDOWTEXT);
    activity.m_nHatch = 6;
    activity.m_tsMeeting = COleDateTimeSpan(0, 0, 60, 0);
    activity.m_nDispersion = data->m_nDispersion;
    activity.m_nPosition = 0;
    if (!GetDialogs().editActivity(activity, IDS_NEW_ENTITY_CAPTION)) return;
    data->SaveUndo();
    activity.AddEntity(*data, row->m_nEntityId);
    data->m_arrActivities.push_back(activity);
    RecheckAndRefresh(*data, TRUE);
}
