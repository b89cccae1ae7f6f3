/*
 * Checks the side panel's choice against the first pane's selection and then carries it out, or
 * joins a dropped entity to the selected lessons. CanApplyPanelSelection comes first and leaves
 * its findings in the document's problem list; ApplyPanelSelection then repeats the tests for each
 * id and silently passes over what does not fit. Modes 1 and 4 turn selected ranges into new
 * entries, while the other modes work on selected items. In a document with the default start date
 * an entity joins the activity itself; otherwise it is added to the single entry as a replacement
 * or a room. ApplyDroppedEntity stands apart and takes its own undo level and plan check.
 */
#include "timetable/timetable_panel_apply.h"

#include <algorithm>

#include "model/description_texts.h"
#include "model/join_refusal.h"
#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/timetable_panel_lists.h"

namespace {

// The record is an entity id at every call here, or 0 when there is no current entity to name.
void AddProblem(CScheduleData& data, int kind, const CString& text, int record) {
    CProblem problem;
    problem.m_nKind = kind;
    problem.m_strText = text;
    problem.m_nRecord = record;
    data.m_arrProblems.push_back(problem);
}

// A text with a single placeholder ignores the second argument, so b may be left out. With two
// placeholders the resource text must take a before b.
CString Formatted(UINT id, const CString& a, const CString& b = CString()) {
    CString text;
    text.Format(LoadResString(id), a.GetString(), b.GetString());
    return text;
}

bool Overlaps(const CTimeTableItem& item, const CItemTime& range) {
    return IntervalsOverlap(item.m_dtStart, item.GetEndTime(), range.m_dtStart, range.GetEndTime());
}

// Whether the chosen ids all go with the group: the group itself (mode 4), or activities that
// belong to it (mode 1; ids that name no activity are passed over).
bool ChoiceIsInGroup(const CScheduleData& data, int mode, const std::vector<int>& ids, int group) {
    // An empty choice passes, as all_of is true for an empty list. Against group 5, the ids {5}
    // pass in mode 4 and {5, 7} fail.
    return std::all_of(ids.begin(), ids.end(), [&](int id) {
        if (mode == 4) return id == group;
        const auto activity = data.FindActivity(id);
        return activity == data.m_arrActivities.end() || activity->m_nGroup == group;
    });
}

// Gives back the 0 of a refusal, so the check can list its reason and leave in one statement.
int RefuseWith(CScheduleData& data, int kind, UINT textId, int record) {
    AddProblem(data, kind, LoadResString(textId), record);
    return 0;
}

// The activities the id puts into a range: those of the group (mode 4) or the activity (mode 1),
// of which the entity is a member.
std::vector<const CActivity*> ChosenActivities(const CScheduleData& data, int mode, int id, int entityId) {
    // The pointers lead into m_arrActivities and hold only while no activity is added to or
    // removed from it.
    std::vector<const CActivity*> chosen;
    for (const CActivity& activity : data.m_arrActivities) {
        const bool named = mode == 4 ? activity.m_nGroup == id : activity.m_nId == id;
        if (named && activity.HasEntityId(data, entityId)) chosen.push_back(&activity);
    }
    return chosen;
}

}  // namespace

// Reasons that concern the whole choice return 0 at once. Conflicts with a single item or person
// are only listed and the loops run on, so a result of 1 can come with several problems.
int CanApplyPanelSelection(CScheduleData& data, const CTimeTableCtrlView& first, int mode,
                           const std::vector<int>& ids) {
    data.m_arrProblems.clear();
    const auto entity = data.FindCurrentEntity();
    if (entity == data.m_arrEntities.end()) return RefuseWith(data, 13, IDS_TT_APPLY_NO_ENTITY, 0);
    const int current = entity->m_nId;

    if (mode == 1 || mode == 4) {
        if (first.m_nSelectionMode != CTimeTableCtrlView::kSelectRanges)
            return RefuseWith(data, 12, IDS_TT_APPLY_NO_RANGES, current);
        // Activities chosen together must share one group, and group 0 does not count as one:
        // groups 3 and 3 pass, 3 and 4 or 3 and 0 are refused. A single activity needs no group.
        // The value -1 means that no activity has been found yet.
        if (mode == 1 && ids.size() >= 2) {
            int group = -1;
            for (const int id : ids) {
                const auto activity = data.FindActivity(id);
                if (activity == data.m_arrActivities.end()) continue;
                if (activity->m_nGroup == 0 || (group != -1 && activity->m_nGroup != group))
                    return RefuseWith(data, 13, IDS_TT_APPLY_MIXED_GROUPS, current);
                group = activity->m_nGroup;
            }
        }
        for (const CItemTime& range : first.m_arrSelectedRanges) {
            const COleDateTime end = range.GetEndTime();
            // One range in which the entity is unavailable or absent refuses the whole choice.
            // Warnings already listed for earlier ranges stay beside the reason.
            if (!entity->IsAvailable(data, range.m_dtStart, end) || entity->IsAbsent(range.m_dtStart, end))
                return RefuseWith(data, 13, IDS_TT_APPLY_ENTITY_BUSY, current);
            for (const CTimeTableItem& item : first.m_arrItems) {
                // Items in the linked state do not count as taking the time.
                if (item.m_nState == kStateLinked || !Overlaps(item, range)) continue;
                const auto activity = data.FindActivity(item.m_nActivity);
                // A group item carries its group itself; other items get it through their
                // activity. 0 covers both an activity without a group and one that is gone.
                const int group = item.m_bGroupItem                           ? item.m_nGroup
                                  : activity != data.m_arrActivities.end() ? activity->m_nGroup
                                                                           : 0;
                if (group != 0) {
                    // Entries of one group may share the time, so an overlap is no conflict when
                    // the whole choice belongs to the item's group.
                    if (ChoiceIsInGroup(data, mode, ids, group)) continue;
                    // The probe only lends the range's time and the item's activity to the title;
                    // it never enters the document.
                    CTimetableEntry probe(range.m_dtStart, range.m_tsDuration);
                    probe.m_nActivity = item.m_nActivity;
                    AddProblem(data, 13, Formatted(IDS_TT_APPLY_OTHER_GROUP, probe.FormatTitle(data, 0, 0)), current);
                } else {
                    const auto entry = data.FindEntryBySerial(item.m_nSource);
                    const CString title =
                        entry != data.m_arrEntries.end() ? entry->FormatTitle(data, 0, 0) : item.m_strTitle;
                    AddProblem(data, 13, Formatted(IDS_TT_APPLY_TIME_TAKEN, title), current);
                }
            }
        }
        return 1;
    }

    // An item selection with nothing selected gets past this line and ends with 1, since the loop
    // below then has nothing to test.
    if (first.m_nSelectionMode != CTimeTableCtrlView::kSelectItems) return RefuseWith(data, 13, IDS_TT_APPLY_NO_ITEMS, current);
    const bool dated = !data.HasDefaultStartDate();
    for (const CTimeTableItem* item : SelectedItemsOf(first)) {
        if (item->m_bGroupItem) continue;
        const auto entry = data.FindEntryBySerial(item->m_nSource);
        if (entry == data.m_arrEntries.end()) continue;
        for (const int id : ids) {
            const auto chosen = data.FindEntity(id);
            if (chosen == data.m_arrEntities.end()) continue;
            // These tests mirror the ones in ApplyPanelSelection, which leaves out the pairs that
            // fail them. A change to one side needs the same change on the other, or the listed
            // problems no longer match what is applied.
            if (!dated) {
                const auto activity = data.FindActivity(entry->m_nActivity);
                if (activity != data.m_arrActivities.end() && !data.CanAddEntityToActivity(activity->m_nId, id))
                    AddProblem(data, 13,
                               Formatted(JoinRefusalText(data, *activity, *chosen, IDS_TT_APPLY_CANNOT_JOIN),
                                         chosen->m_strName, FormatActivityTitle(data, *activity, id)),
                               id);
            } else if (mode == 3) {
                const auto activity = data.FindActivity(entry->m_nActivity);
                if (activity != data.m_arrActivities.end() && !activity->m_strLocation.IsEmpty())
                    AddProblem(data, 13,
                               Formatted(JoinRefusalText(data, *activity, *chosen, IDS_TT_APPLY_CANNOT_JOIN),
                                         chosen->m_strName, FormatActivityTitle(data, *activity, id)),
                               id);
                else if (!chosen->IsRoomFreeFor(data, *entry))
                    AddProblem(data, 13,
                               Formatted(IDS_TT_APPLY_ROOM_NOT_FREE, entry->FormatTitle(data, 0, 0), chosen->m_strName),
                               id);
            } else if (!chosen->IsFreeAt(data, item->m_dtStart, item->GetEndTime()) ||
                       chosen->TakesPartIn(data, *entry)) {
                // Two cases share this text: the person is not free during the item, or already
                // takes part in its entry.
                AddProblem(data, 13, Formatted(IDS_TT_APPLY_NOT_FREE, chosen->m_strName, entry->FormatTitle(data, 0, 0)),
                           id);
            }
        }
    }
    return 1;
}

// A caller can ask this ahead and hand the answer to ApplyPanelSelection, which then does not ask
// again. The Yes for other modes has no effect there, as only modes 1 and 4 look at the answer.
MessageAnswer AskPanelSelectionPlacing(CScheduleData& data, int mode) {
    if (mode != 1 && mode != 4) return MessageAnswer::Yes;
    return data.Answerer().Ask(LoadResString(IDS_TT_APPLY_ONE_ENTRY), LoadResString(IDS_TT_APPLY_CAPTION),
                               MessageButtons::YesNoCancel, MessageIcon::Question);
}

// Call it after CanApplyPanelSelection has returned 1: the kind of selection and the current
// entity are not checked again. It calls neither SaveUndo nor the plan check, so both are left to
// the caller.
int ApplyPanelSelection(CScheduleData& data, const CTimeTableCtrlView& first, int mode, const std::vector<int>& ids,
                        std::optional<MessageAnswer> placing) {
    const int current = data.m_nCurrentEntity;
    const bool dated = !data.HasDefaultStartDate();
    if (mode == 1 || mode == 4) {
        const MessageAnswer answer = placing ? *placing : AskPanelSelectionPlacing(data, mode);
        // Cancel leaves before the first entry is added, which is what lets 0 mean that nothing
        // changed.
        if (answer == MessageAnswer::Cancel) return 0;
        // An entry that puts somebody over the limit is taken out again. Limits broken before
        // the apply do not count against it.
        int overLimit = data.CheckOverlapLimits(FALSE);
        // overLimit is the count after the last entry that was kept. With a count of 2, an entry
        // that leaves it at 2 stays and one that raises it to 3 is removed; if the count falls to
        // 1, the next entry is measured against 1.
        auto place = [&](int activityId, const COleDateTime& start, const COleDateTimeSpan& length) {
            CTimetableEntry entry(start, length);
            entry.m_nActivity = activityId;
            data.AddEntry(entry, FALSE);
            const int now = data.CheckOverlapLimits(FALSE);
            if (now <= overLimit) {
                overLimit = now;
                return;
            }
            // The entry just added is the last one.
            data.RemoveEntryByPointer(&data.m_arrEntries.back());
        };
        for (const CItemTime& range : first.m_arrSelectedRanges) {
            const COleDateTime end = range.GetEndTime();
            for (const int id : ids) {
                for (const CActivity* activity : ChosenActivities(data, mode, id, current)) {
                    const COleDateTimeSpan meeting = activity->m_tsMeeting;
                    // Without a meeting length one entry takes the whole range.
                    if (answer == MessageAnswer::Yes || WholeMinutes(meeting) < 1) {
                        place(activity->m_nId, range.m_dtStart, range.m_tsDuration);
                        // Going on here also keeps a meeting length of zero out of the loop below,
                        // where the start would never reach the end.
                        continue;
                    }
                    // Each meeting that starts before the end is placed at full length: a range
                    // from 8:00 to 10:00 with 45 minutes gives starts at 8:00, 8:45 and 9:30.
                    // COleDateTime counts days in floating point, so a plain comparison could take
                    // a rounding remainder for one more start.
                    for (COleDateTime start = range.m_dtStart; CompareTimesApprox(start, end) == -1; start += meeting)
                        place(activity->m_nId, start, meeting);
                }
            }
        }
    }

    for (const CTimeTableItem* item : SelectedItemsOf(first)) {
        const auto entry = data.FindEntryBySerial(item->m_nSource);
        if (item->m_bGroupItem || entry == data.m_arrEntries.end()) continue;
        const auto activity = data.FindActivity(entry->m_nActivity);
        for (const int id : ids) {
            const auto chosen = data.FindEntity(id);
            if (chosen == data.m_arrEntities.end()) continue;
            // The entity joins the activity, not just the selected entry. The test is asked again
            // for each item and so sees the members added by earlier ones.
            if (!dated) {
                if (activity != data.m_arrActivities.end() && data.CanAddEntityToActivity(activity->m_nId, id))
                    activity->AddEntity(data, id);
            } else if (mode == 3) {
                if (activity != data.m_arrActivities.end() && activity->m_strLocation.IsEmpty() &&
                    chosen->IsRoomFreeFor(data, *entry))
                    entry->m_arrRooms.push_back(id);
            } else if (mode == 2) {
                if (!chosen->IsFreeAt(data, entry->m_dtStart, entry->GetEndTime()) || chosen->TakesPartIn(data, *entry))
                    continue;
                CReplacement record;
                record.m_nEntity = id;
                // Worked out before the record is added to the entry, so the new record cannot
                // influence its own flag.
                record.m_bExtending = chosen->IsReplacingInOverlap(data, *entry) ? 1 : 0;
                entry->m_arrReplacements.push_back(record);
            }
        }
    }
    return 1;
}

void ApplyDroppedEntity(CScheduleData& data, const CTimeTableCtrlView& pane, int entityId) {
    // Each activity is gathered once, so several selected lessons of one activity lead to one join
    // or one listed refusal.
    std::vector<int> activities;
    for (const CTimeTableItem* item : SelectedItemsOf(pane))
        if (std::find(activities.begin(), activities.end(), item->m_nActivity) == activities.end())
            activities.push_back(item->m_nActivity);
    const auto entity = data.FindEntity(entityId);
    // An id that names no entity ends here, before any change and without the plan check.
    if (entity == data.m_arrEntities.end()) return;
    // The snapshot is taken just before the first change, so a drop that changes nothing keeps
    // the user's previous undo level.
    bool snapshot = false;
    bool refused = false;
    for (const int id : activities) {
        const auto activity = data.FindActivity(id);
        if (activity == data.m_arrActivities.end()) continue;
        if (data.CanAddEntityToActivity(id, entityId)) {
            if (!snapshot) data.SaveUndo();
            snapshot = true;
            activity->AddEntity(data, entityId);
            continue;
        }
        // The problem list is not emptied in this function, so the refusals are added to what it
        // already holds.
        AddProblem(data, 13,
                   Formatted(JoinRefusalText(data, *activity, *entity, IDS_TT_DROP_CANNOT_JOIN), entity->m_strName,
                             FormatActivityPlainText(data, *activity, 0)),
                   entityId);
        refused = true;
    }
    // The refusals stay listed through the check.
    RecheckAndRefresh(data, refused ? FALSE : TRUE);
}
