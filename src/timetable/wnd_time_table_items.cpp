// Filling a pane of the timetable page from the document: the entity's day windows, absences,
// the intervals freed by cancelled entries, an item per entry and a merged item per block of an
// activity group.
#include <algorithm>
#include <map>
#include <numeric>

#include "controls/app_document.h"
#include "model/description_texts.h"
#include "model/lesson_hours.h"
#include "model/merge_sort.h"
#include "model/participation_rules.h"
#include "model/plan_index.h"
#include "model/time_values.h"
#include "platform/ui/wait_cursor.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/wnd_time_table.h"

// Turns one entity of the document into the contents of a timetable pane. FillView empties the
// pane, sets its day windows, adds absences and entries, and sorts the items at the end.
// AddEntryItems decides for each entry whether it is left out, marks a freed interval, becomes an
// item of its own or is collected as a CGroupBlock. The collected blocks are merged only after the
// loop, so a group gets one item per merged stretch. That merging relies on the order defined
// here: earlier starts first, and the longer block first at equal starts.
bool CompareGroupBlocks(const CGroupBlock& a, const CGroupBlock& b) {
    const int start = CompareTimesApprox(a.m_dtStart, b.m_dtStart);
    if (start != 0) return start < 0;
    const int aLength = WholeMinutes(a.m_tsLength), bLength = WholeMinutes(b.m_tsLength);
    if (aLength != bLength) return aLength > bLength;
    return a.m_nGroup < b.m_nGroup;
}

// Measures from the block's start to the new end and leaves the block alone when that falls below
// the minimum. With a minimum of 60, a block starting at 9:00 grows for a new end of 10:10 (70
// minutes) but not for 9:50 (50 minutes).
void ExtendGroupBlock(CGroupBlock& block, const COleDateTime& newEnd, int minimumMinutes) {
    const COleDateTimeSpan length = newEnd - block.m_dtStart;
    if (WholeMinutes(length) >= minimumMinutes) block.m_tsLength = length;
}

// Blocks of different groups stay apart even where they overlap: each group item stands for the
// entries of its own group only.
void MergeGroupBlocks(std::vector<CGroupBlock>& blocks) {
    // Each block is compared only with the latest kept block of its group, so the starts have to
    // ascend.
    StableMergeSort(blocks, CompareGroupBlocks);
    std::vector<CGroupBlock> merged;
    // Holds positions rather than pointers, because push_back may move the elements of merged.
    std::map<int, std::size_t> current;  // group id -> its block being merged into
    for (const CGroupBlock& block : blocks) {
        const auto found = current.find(block.m_nGroup);
        if (found != current.end()) {
            CGroupBlock& into = merged[found->second];
            const COleDateTime intoEnd = into.m_dtStart + into.m_tsLength;
            const COleDateTime end = block.m_dtStart + block.m_tsLength;
            if (IntervalsOverlap(into.m_dtStart, intoEnd, block.m_dtStart, end)) {
                // A block that ends inside the kept one changes nothing. For 9:00-10:00 followed
                // by 9:30-10:30 the later end gives 90 minutes, so the kept block becomes
                // 9:00-10:30.
                if (CompareTimesApprox(end, intoEnd) == 1) ExtendGroupBlock(into, end, 60);
                continue;
            }
        }
        // The first block of a group, or one clear of the kept block, starts a new stretch that
        // later blocks of the group are compared with.
        current[block.m_nGroup] = merged.size();
        merged.push_back(block);
    }
    blocks = std::move(merged);
}

// Without a document the pane keeps what it shows. With an unknown entity id it ends up emptied,
// and the tooltips are still switched back on.
void CWndTimeTable::FillView(int paneIndex, int entityId) {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    m_wndTimeTable.SetClockFlag(!data->HasDefaultStartDate() && data->Settings().GetClock() ? 1 : 0);
    // The timer needs an existing window; setting it again under the same id on a refill replaces
    // it instead of adding a second one.
    if (m_wndTimeTable.GetClockFlag() && m_wndTimeTable.GetSafeHwnd())
        m_wndTimeTable.SetTimer(CTimeTableCtrl::kClockTimer, CTimeTableCtrl::kClockPeriod);
    CWaitCursor wait;
    // Pane 0 has its tips switched whichever pane is being filled; for paneIndex 0 both references
    // name the same body.
    CTimeTableCtrlBody& firstBody = m_wndTimeTable.GetPane(0).GetBody();
    firstBody.m_bToolTips = 0;
    CTimeTableCtrlView& pane = m_wndTimeTable.GetPane(paneIndex);
    pane.GetBody().m_bToolTips = 0;
    pane.ClearItems();
    const auto entity = data->FindEntity(entityId);
    if (entity != data->m_arrEntities.end()) {
        SetDayWindows(pane, *entity);
        pane.m_bUnavailable = entity->m_bUnavailable;
        if (!entity->m_bUnavailable) AddAbsenceBlocks(pane, *entity);
        // Equipment gets day windows and absences but no entry items.
        if (entity->m_nType != kEntityEquipment) {
            AddEntryItems(pane, *entity);
            // Group items are appended after all single entries, so the list needs sorting once
            // both kinds are in.
            pane.SortItems();
        }
        if (pane.GetBody().GetSafeHwnd()) pane.GetBody().Invalidate(FALSE);
        if (pane.GetHeader().GetSafeHwnd()) pane.GetHeader().Invalidate(FALSE);
    }
    // Both bodies: a swap applied in the pane left its tips off until this refill.
    firstBody.SetToolTipsOn(1);
    pane.GetBody().SetToolTipsOn(1);
}

void CWndTimeTable::SetDayWindows(CTimeTableCtrlView& pane, const CEntity& entity) {
    const CScheduleData* data = GetAppDocument();
    pane.m_nEntity = entity.m_nId;
    const __time64_t dayStart = data ? data->m_tDayStart : 0;
    for (int i = 0; i < CTimeTableCtrlView::kDaySlots; ++i) {
        const __time64_t start = entity.m_tDayStart[i];
        // An entity's day can't begin before the document's: with a day start of 8:00, an entity
        // start of 7:00 becomes 8:00 and one of 9:00 stays.
        pane.m_tDaySlotStart[i] = CompareTime64Approx(start, dayStart) == -1 ? dayStart : start;
        // The working time stops at the last lesson of the entity's bell schedule.
        pane.m_tDaySlotEnd[i] = data ? GetLessonDayEnd(*data, entity, i) : entity.m_tDayEnd[i];
    }
    m_wndTimeTable.ApplyDaySlotsToColumns(pane.GetPaneIndex());
}

void CWndTimeTable::AddAbsenceBlocks(CTimeTableCtrlView& pane, const CEntity& entity) {
    const CScheduleData* data = GetAppDocument();
    if (!data) return;
    for (const CAbsence& absence : entity.m_arrAbsences) {
        CItemTime block;
        block.Init(*data, absence.m_dtStart, absence.m_tsLength, absence.m_bWholeDay);
        pane.m_arrAbsences.push_back(block);
    }
}

void CWndTimeTable::AddEntryItems(CTimeTableCtrlView& pane, const CEntity& entity) {
    CScheduleData* data = GetAppDocument();
    if (!data || data->m_arrEntries.empty()) return;
    data->RebuildReplacementIndex();
    // Only the entries of the entity's activities and those naming it can involve it (a room
    // takes part through roles the index does not list, so it walks them all).
    const CPlanIndex index(*data);
    CPlanIndex::Positions positions;
    if (entity.m_nType == kEntityRoom) {
        positions.resize(data->m_arrEntries.size());
        std::iota(positions.begin(), positions.end(), std::size_t{0});
    } else {
        index.GetEntriesInvolving(entity.m_nId, positions);
    }
    std::vector<CGroupBlock> blocks;
    // Positions index straight into m_arrEntries, so no entry may be added or removed while this
    // loop runs.
    for (const std::size_t position : positions) {
        CTimetableEntry& entry = data->m_arrEntries[position];
        const auto activity = data->FindActivity(entry.m_nActivity);
        // The index only narrows the candidates; TakesPartIn has the final say. The activity check
        // comes first because the code below dereferences the iterator.
        if (activity == data->m_arrActivities.end() || !entity.TakesPartIn(*data, entry, &index)) continue;
        const int state = entry.GetState(*data);
        const COleDateTime end = entry.m_dtStart + entry.m_tsLength;
        // A linked entry that passes these checks never becomes an item: it leaves a freed
        // interval or nothing. Other linked entries carry on and are drawn like the rest.
        if (state == kStateLinked && !data->IsEntityReplacingElsewhere(entry, entity.m_nId) &&
            entry.IsEntityAvailable(*data, entity)) {
            // The entity is free again during a cancelled entry it could take.
            if (!entity.IsAbsent(entry.m_dtStart, end) && entity.CanTakeEntry(*data, entry, &index))
                pane.AddFreedInterval(entry.m_dtStart, entry.m_tsLength, entry.GetSerial());
            continue;
        }
        // Group 0 means the activity has no group. With grouping switched off, grouped entries
        // also get an item each.
        if (activity->m_nGroup != 0 && m_bGrouping) {
            blocks.push_back(CGroupBlock{activity->m_nGroup, entry.m_dtStart, entry.m_tsLength});
            continue;
        }
        // These defaults are what the item is drawn with when m_bEntryColours is off.
        COLORREF background = GetSysColor(COLOR_WINDOW), foreground = GetSysColor(COLOR_WINDOWTEXT);
        int hatch = 6;
        if (m_bEntryColours) entry.GetDrawColours(*data, background, foreground, hatch);
        CString title = FormatActivityEntryPlainText(*data, *activity, entity.m_nId, &entry, entity.m_nType, &index);
        // With no chime set chosen for the pane, the title is preceded by the lesson's start, as
        // in "08:15 : title".
        if (pane.m_nChimeSet == 0) {
            CString timed;
            timed.Format(L"%s : %s", entry.GetLessonStart(*data).Format(L"%H:%M").GetString(), title.GetString());
            title = timed;
        }
        CTimeTableItem item(title, background, foreground, hatch, entry.m_dtStart, entry.m_tsLength, state, 0);
        // The serial leads from the item back to its entry, which is how the select-by filter
        // finds it.
        item.m_nSource = entry.GetSerial();
        item.m_bHoliday = m_wndTimeTable.IsHolidayDate(entry.m_dtStart);
        item.m_nActivity = activity->m_nId;
        item.m_nGroup = activity->m_nGroup;
        item.m_nChimeSet = entry.GetChimeSetId(*data);
        item.m_nRoomCheck = entry.CheckRooms(*data, &index);
        if (state == kStateRemark) item.m_strRemark = entry.m_strRemark;
        pane.m_arrItems.push_back(std::move(item));
    }
    if (blocks.empty()) return;
    MergeGroupBlocks(blocks);
    for (const CGroupBlock& block : blocks) {
        const auto group = data->FindGroup(block.m_nGroup);
        // A block whose group id is not in the document yields no item.
        if (group == data->m_arrGroups.end()) continue;
        // A local entry that only carries the block's time into the state query; it is not added
        // to the document.
        const CTimetableEntry probe(block.m_dtStart, block.m_tsLength);
        const int state = GetGroupStateAt(*data, probe, *group, &index);
        CTimeTableItem item(group->m_strName,
                            m_bEntryColours ? group->m_crBackground : GetSysColor(COLOR_BTNFACE), group->m_crForeground,
                            group->m_nHatch, block.m_dtStart, block.m_tsLength, state, 1);
        item.m_block = CItemTime(block.m_dtStart, block.m_tsLength, 0, data->GetDayIndex(block.m_dtStart));
        // Group items have no entry serial, so each takes a fresh key. The counter isn't reset
        // here and keeps rising from one fill to the next.
        item.m_nSource = kGroupItemKey + m_nNextGroupKey++;
        item.m_nGroup = group->m_nId;
        item.m_nChimeSet = group->GetCommonChimeSetId(*data, &index);
        item.m_bHoliday = m_wndTimeTable.IsHolidayDate(block.m_dtStart);
        pane.m_arrItems.push_back(std::move(item));
    }
}
