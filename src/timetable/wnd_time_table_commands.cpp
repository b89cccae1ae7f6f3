// Selection commands of the timetable page and the removal of lessons from the grid's selection.
#include <algorithm>
#include <vector>

#include "controls/app_document.h"
#include "model/plan_check.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/wait_cursor.h"
#include "report_builders/lesson_removal_question.h"
#include "resource_ids.h"
#include "timetable/wnd_time_table.h"

namespace {

// The selected range covers the interval, both ends with the 3-minute tolerance.
bool Covers(const CItemTime& range, const COleDateTime& start, const COleDateTime& end) {
    // Neither end may stick out by more than the tolerance: a range 10:00 to 11:00 still covers a
    // lesson from 9:58 to 11:02, but not one from 9:50 to 11:00.
    return CompareTimesApprox(range.m_dtStart, start) != 1 && CompareTimesApprox(range.GetEndTime(), end) != -1;
}

}  // namespace

// Works in three passes: collect what the selection would remove, count it for the question, then
// change the document once the user has said Yes. Every return before SaveUndo leaves the plan as
// it was and adds no undo step.
void CWndTimeTable::OnRemove() {
    CScheduleData* data = GetAppDocument();
    CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    if (!data || !pane) return;
    // Rows selected in the panel's list in mode 5 take precedence: the command goes to the panel
    // and the grid's selection is not looked at.
    if (GetPanel().m_nMode == 5 && GetPanel().m_wndList.GetSelectedCount() > 0) {
        GetPanel().SendMessage(WM_COMMAND, CWndPanel::kRemoveCommand, 0);
        return;
    }
    // What goes, collected first so that the undo step is taken only when something changes.
    struct Removal {
        // Zero marks a removal of a single entry; the later passes branch on it, and only group
        // removals read start and end.
        int group = 0;  // group entries in the interval, else the entry
        COleDateTime start, end;
        // Held by value, so it stays usable while the removal loop changes the document's entries.
        CTimetableEntry entry;
        bool wholeEntry = true;  // else only the pane's entity leaves the entry
    };
    std::vector<Removal> removals;
    for (const CTimeTableItem& item : pane->m_arrItems) {
        const COleDateTime start = item.m_dtStart, end = item.GetEndTime();
        std::vector<const CItemTime*> covering;
        // A selected item goes by itself, so ranges are matched only against unselected ones.
        if (!item.m_bSelected)
            for (const CItemTime& range : pane->m_arrSelectedRanges)
                if (Covers(range, start, end)) covering.push_back(&range);
        // A selected group item removes its own interval, a covered one the whole interval of each
        // covering range. With a block from 9:00 to 10:00 under a range from 8:00 to 12:00, the
        // group's entries are looked up from 8:00 to 12:00.
        if (item.m_bGroupItem) {
            if (item.m_bSelected) removals.push_back({item.m_nGroup, start, end, {}, true});
            for (const CItemTime* range : covering)
                removals.push_back({item.m_nGroup, range->m_dtStart, range->GetEndTime(), {}, true});
            continue;
        }
        const auto entry = data->FindEntryBySerial(item.m_nSource);
        if (entry == data->m_arrEntries.end()) continue;
        if (item.m_bSelected) {
            removals.push_back({0, start, end, *entry, true});
            continue;
        }
        if (covering.empty()) continue;
        const auto activity = data->FindActivity(entry->m_nActivity);
        // An entry whose activity is not found goes whole. If the activity exists but does not
        // include the pane's entity, the lesson stays and just that entity is taken off it.
        const bool own = activity == data->m_arrActivities.end() || activity->HasEntityId(*data, pane->m_nEntity);
        removals.push_back({0, start, end, *entry, own});
    }
    if (removals.empty()) return;
    // The lessons go from the plan: the question names their activities first, then the stand-in
    // records that go with them, and those of the pane's person taken off lessons that stay.
    std::vector<CLessonNamed> lessons;
    // These pointers serve the wording of the question only; the removal loop works from the
    // copies in removals.
    std::vector<const CTimetableEntry*> going;
    std::vector<const CTimetableEntry*> standingIn;
    for (const Removal& removal : removals) {
        if (removal.group) {
            lessons.push_back({removal.group, 0});
            const auto entries = data->FindGroupEntriesInRange(removal.group, removal.start, removal.end);
            going.insert(going.end(), entries.begin(), entries.end());
        } else if (const CTimetableEntry* entry = data->FindSameEntry(removal.entry); removal.wholeEntry) {
            lessons.push_back({0, removal.entry.m_nActivity});
            going.push_back(entry);
        } else if (entry && std::any_of(entry->m_arrReplacements.begin(), entry->m_arrReplacements.end(),
                                        [&](const CReplacement& r) { return r.m_nEntity == pane->m_nEntity; })) {
            standingIn.push_back(entry);
        }
    }
    std::erase_if(standingIn, [&](const CTimetableEntry* entry) {
        return std::find(going.begin(), going.end(), entry) != going.end();
    });
    // unique drops only adjacent duplicates, hence the sort. Two items showing the same entry then
    // count as one; the order itself does not matter, as only the size is used.
    std::sort(standingIn.begin(), standingIn.end());
    standingIn.erase(std::unique(standingIn.begin(), standingIn.end()), standingIn.end());
    const int standIns = static_cast<int>(standingIn.size());
    CString question;
    if (lessons.empty()) {
        const auto entity = data->FindEntity(pane->m_nEntity);
        if (standIns == 0 || entity == data->m_arrEntities.end()) return;
        question.Format(LoadResString(IDS_CONFIRM_REMOVE_REPLACEMENTS), entity->m_strName.GetString(), standIns);
    } else {
        question = LessonRemovalQuestion(*data, lessons, going, standIns);
    }
    if (data->Answerer().Ask(question, LoadResString(IDS_CONFIRM_CAPTION), MessageButtons::YesNo,
                             MessageIcon::Question) != MessageAnswer::Yes)
        return;
    CWaitCursor wait;
    // The undo step has to be taken before the first removal, so that it holds the plan with the
    // lessons still in it.
    data->SaveUndo();
    for (const Removal& removal : removals) {
        if (removal.group)
            data->RemoveGroupEntriesInRange(removal.group, removal.start, removal.end);
        else if (removal.wholeEntry)
            data->RemoveEntry(removal.entry);
        else
            data->RemoveEntityFromEntry(pane->m_nEntity, removal.entry);
    }
    // Called once after the loop, so the plan is checked with all removals done rather than after
    // each one.
    RecheckAndRefresh(*data, TRUE);
}

void CWndTimeTable::OnUpdateRemove(CCmdUI* cmdUI) {
    const CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    cmdUI->Enable(pane && !pane->m_arrItems.empty() && pane->m_nSelectionMode != CTimeTableCtrlView::kSelectNothing);
}

LRESULT CWndTimeTable::OnDeleteKey(WPARAM, LPARAM) {
    const CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    // The key arrives as a message and not through the command's enabled state, so the condition
    // of OnUpdateRemove is repeated; the two must stay in step.
    if (pane && !pane->m_arrItems.empty() && pane->m_nSelectionMode != CTimeTableCtrlView::kSelectNothing) OnRemove();
    return 0;
}

// Only the value 1 selects; any other value clears the selection.
LRESULT CWndTimeTable::OnSelectAllKey(WPARAM, LPARAM selectAll) {
    CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    if (!pane) return 0;
    if (selectAll == 1)
        pane->SelectAll();
    else
        pane->ClearSelection();
    RefreshPanelMode(GetPanel().m_nMode);
    return 0;
}

// Any existing selection, even a single item, is cleared first; a second call then selects
// everything.
void CWndTimeTable::OnToggleSelectAll() {
    CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    if (!pane) return;
    if (pane->m_nSelectionMode != CTimeTableCtrlView::kSelectNothing) {
        pane->ClearSelection();
        if (pane->GetBody().GetSafeHwnd()) pane->GetBody().Invalidate(FALSE);
    } else {
        pane->SelectAll();
    }
    RefreshPanelMode(GetPanel().m_nMode);
}

void CWndTimeTable::OnUpdateToggleSelectAll(CCmdUI* cmdUI) {
    const CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    // A pane without items can still have a selection mode set, and the command must then stay
    // available to clear it.
    cmdUI->Enable(pane && (!pane->m_arrItems.empty() || pane->m_nSelectionMode != CTimeTableCtrlView::kSelectNothing));
}

void CWndTimeTable::OnUpdateSwapSelectionKind(CCmdUI* cmdUI) {
    const CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    cmdUI->Enable(pane && pane->m_nSelectionMode != CTimeTableCtrlView::kSelectNothing);
}

void CWndTimeTable::OnUpdateTogglePinnedRanges(CCmdUI* cmdUI) {
    const CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    cmdUI->Enable(!m_arrPinnedRanges.empty() || (pane && pane->m_nSelectionMode == CTimeTableCtrlView::kSelectRanges &&
                                                 !pane->m_arrSelectedRanges.empty()));
}

// Turns selected items into time ranges or ranges back into items, depending on the pane's mode;
// with nothing selected it does neither.
void CWndTimeTable::OnSwapSelectionKind() {
    CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    if (!pane) return;
    if (pane->m_nSelectionMode == CTimeTableCtrlView::kSelectItems)
        pane->SelectionToRanges();
    else if (pane->m_nSelectionMode == CTimeTableCtrlView::kSelectRanges)
        pane->RangesToSelection();
}

// Pinned ranges are dropped if there are any, whatever is selected now; otherwise the selected
// ranges become the pinned ones. Replacing pinned ranges therefore takes two calls, with a new
// selection in between, because each call clears the selection.
void CWndTimeTable::OnTogglePinnedRanges() {
    CTimeTableCtrlView* pane = m_wndTimeTable.GetActivePane();
    if (!pane) return;
    if (!m_arrPinnedRanges.empty())
        m_arrPinnedRanges.clear();
    else if (pane->m_nSelectionMode == CTimeTableCtrlView::kSelectRanges)
        m_arrPinnedRanges = pane->m_arrSelectedRanges;
    // Must follow the copy above, which reads the ranges from the selection being cleared.
    pane->ClearSelection();
    if (pane->GetBody().GetSafeHwnd()) pane->GetBody().Invalidate(FALSE);
}
