/*
 * Builds the side panel's lists by scanning the document's activities, entities, entries or groups
 * and testing each candidate against the first pane's selection, the given item or the given
 * entity. Each list function lays down its headings before its items, and the group number of an
 * item must be one of those headings; an early return therefore still gives a list with headings.
 * The placement and free-time tests share a plan index built once per list. Without a usable
 * selection, the lists of placeable activities and joinable people fall back to the current
 * entity's activities.
 */
#include "timetable/timetable_panel_lists.h"

#include <algorithm>
#include <unordered_set>

#include "model/description_texts.h"
#include "model/entities_as_read.h"
#include "model/linked_entities.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "resource_ids.h"
#include "timetable/time_table_ctrl_view.h"

namespace {

// All bits are set, so an item with this kind has a bit in common with every non-zero mask of
// kinds.
constexpr int kEveryKind = -1;

// Asked of the system at each call, as the user can change the colour scheme while the program
// runs.
COLORREF WindowColour() { return GetSysColor(COLOR_WINDOW); }

void AddGroups(CPanelList& list, std::initializer_list<CPanelListGroup> groups) {
    list.m_arrGroups.insert(list.m_arrGroups.end(), groups);
}

// The braces fill CPanelItem by position, in another order than the parameters. Several
// neighbouring fields are plain numbers, so a swap would compile without a word.
void AddItem(CPanelList& list, int image, const CString& caption, const CString& text, COLORREF back, int kind,
             int group, int id) {
    list.m_arrItems.push_back(CPanelItem{caption, text, kind, image, group, back, id});
}

CString PlainText(const CScheduleData& data, const CActivity& activity, const CEntity& entity) {
    return FormatActivityEntryPlainText(data, activity, entity.m_nId, nullptr, entity.m_nType);
}

// A trial entry for the placement tests, never added to the document. ListJoinableEntities passes
// activity 0, as a selected range has no activity yet.
CTimetableEntry EntryOver(int activityId, const CItemTime& range) {
    CTimetableEntry entry(range.m_dtStart, range.m_tsDuration);
    entry.m_nActivity = activityId;
    return entry;
}

// The cancelled entries that overlap one of the intervals; the people they involve are freed.
std::vector<const CTimetableEntry*> CancelledEntriesOver(const CScheduleData& data,
                                                         const std::vector<CItemTime>& intervals) {
    // The pointers lead into m_arrEntries and hold only while that list is unchanged.
    std::vector<const CTimetableEntry*> cancelled;
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        if (!entry.IsLinkedState(data)) continue;
        for (const CItemTime& interval : intervals) {
            if (IntervalsOverlap(entry.m_dtStart, entry.GetEndTime(), interval.m_dtStart, interval.GetEndTime())) {
                cancelled.push_back(&entry);
                // One hit is enough: without the break, an entry that reaches into two intervals
                // would be listed twice.
                break;
            }
        }
    }
    return cancelled;
}

bool FreedBy(const CScheduleData& data, const CEntity& entity, const std::vector<const CTimetableEntry*>& cancelled) {
    // Taking part in one of the cancelled entries is enough; with no cancelled entries nobody
    // counts as freed.
    return std::any_of(cancelled.begin(), cancelled.end(),
                       [&](const CTimetableEntry* entry) { return entity.TakesPartIn(data, *entry); });
}

// The display name up to its first blank.
CString FirstWord(const CString& name) {
    CString word = name;
    // "Maths 7b" gives "Maths" and a name without a blank stays whole. A name that begins with a
    // blank gives an empty word, as the blank is then found at 0.
    const int blank = word.Find(L' ');
    if (blank >= 0) word = word.Left(blank);
    word.TrimRight();
    return word;
}

}  // namespace

// The pointers lead into the pane's own item list, so they must not be kept once its items are
// rebuilt.
std::vector<const CTimeTableItem*> SelectedItemsOf(const CTimeTableCtrlView& pane) {
    std::vector<const CTimeTableItem*> items;
    for (const CTimeTableItem& item : pane.m_arrItems)
        if (item.m_bSelected) items.push_back(&item);
    return items;
}

// Activities still short of their time get it added to the caption and a colour of their own. The
// selection plays no part, which is why the other lists can fall back to this one.
CPanelList ListEntityActivities(const CScheduleData& data) {
    CPanelList list;
    AddGroups(list, {{1, IDS_TT_PANEL_IN_GROUPS}, {2, IDS_TT_PANEL_SINGLE}, {3, IDS_TT_PANEL_NO_DURATION}});
    const auto entity = data.FindCurrentEntity();
    if (entity == data.m_arrEntities.end()) return list;
    for (const CActivity& activity : data.m_arrActivities) {
        if (!activity.HasEntityId(data, entity->m_nId)) continue;
        const bool complete = data.IsActivityComplete(activity.m_nId) != 0;
        CString caption = PlainText(data, activity, *entity);
        if (!complete) caption.Format(L"%s %s", caption.GetString(), data.FormatActivityTime(activity.m_nId).GetString());
        // A missing duration decides first: 0 minutes gives heading 3 even inside a group. With 90
        // minutes, an activity of group 7 goes under 1 and one without a group under 2.
        const int group = WholeMinutes(activity.m_tsDuration) == 0 ? 3 : activity.m_nGroup != 0 ? 1 : 2;
        // The image goes by the group alone, so a grouped activity without a duration keeps image
        // 5 under heading 3.
        AddItem(list, activity.m_nGroup != 0 ? 5 : 2, caption, CString(), complete ? WindowColour() : kPanelShortOfTime,
                0, group, activity.m_nId);
    }
    return list;
}

CPanelList ListPlaceableActivities(const CScheduleData& data, const CTimeTableCtrlView& first) {
    if (first.m_arrSelectedRanges.empty()) return ListEntityActivities(data);
    CPanelList list;
    list.m_nColumnTitle = IDS_TT_PLACEABLE_COLUMN;
    list.m_nColumnWidth = 105;
    list.m_nMenuFlags = 0;
    AddGroups(list, {{1, IDS_TT_PLACEABLE},
                     {2, IDS_TT_PLACED_COMPLETE},
                     {3, IDS_TT_PLACEMENT_UNSAFE},
                     {4, IDS_TT_PANEL_NO_DURATION}});
    const auto entity = data.FindCurrentEntity();
    if (entity == data.m_arrEntities.end()) return list;
    // Built once and passed to all the tests below, so the plan must not change until the list is
    // finished.
    const CPlanIndex index(data);
    for (const CActivity& activity : data.m_arrActivities) {
        if (!activity.HasEntityId(data, entity->m_nId)) continue;
        // One range that cannot take the activity drops it. Each range is tried on its own, not as
        // if the others were already filled.
        const bool fits = std::all_of(first.m_arrSelectedRanges.begin(), first.m_arrSelectedRanges.end(),
                                      [&](const CItemTime& range) {
                                          return data.CanPlaceEntry(activity.m_nId, 0, EntryOver(activity.m_nId, range),
                                                                    &index) != 0;
                                      });
        if (!fits) continue;
        // Compared in whole minutes. An activity without a duration counts as complete, since 0
        // placed is at least 0 required; the choice of heading below relies on that to reach
        // heading 4.
        const bool complete =
            WholeMinutes(data.GetActivityTotalDuration(activity.m_nId)) >= WholeMinutes(activity.m_tsDuration);
        bool unsafe = false;
        // Only activities still short of time are asked, and the first unsafe range settles it, as
        // the || then skips further calls.
        if (!complete)
            for (const CItemTime& range : first.m_arrSelectedRanges)
                unsafe = unsafe || !data.IsPlacementSafe(activity.m_nId, EntryOver(activity.m_nId, range), &index);
        // With 90 minutes required, 90 placed gives heading 2, while 45 placed gives 1, or 3 when
        // a range is unsafe.
        int group = 1, image = 2;
        if (complete)
            group = WholeMinutes(activity.m_tsDuration) == 0 ? 4 : 2;
        else if (unsafe)
            group = 3, image = 15;
        // Must follow the choice above, as it replaces image 15 too: an unsafe activity of a group
        // shows only by its heading.
        if (activity.m_nGroup != 0) image = 5;
        AddItem(list, image, PlainText(data, activity, *entity), data.FormatActivityTime(activity.m_nId),
                WindowColour(), kEveryKind, group, activity.m_nId);
    }
    return list;
}

// Selected ranges list who is free in all of them; selected items list who can join every one.
// Both ways end in the same add step, which turns the marks into kind and colour.
CPanelList ListJoinableEntities(CScheduleData& data, const CTimeTableCtrlView& first) {
    const std::vector<const CTimeTableItem*> items = SelectedItemsOf(first);
    const bool ranges = first.m_nSelectionMode == CTimeTableCtrlView::kSelectRanges && !first.m_arrSelectedRanges.empty();
    // An empty selection of either sort leaves here, so past the ranges branch there is at least
    // one selected item.
    if (!ranges && (first.m_nSelectionMode != CTimeTableCtrlView::kSelectItems || items.empty())) return ListEntityActivities(data);
    CPanelList list;
    const bool dated = !data.HasDefaultStartDate();
    list.m_nColumnTitle = dated ? IDS_TT_JOINABLE_DATED : IDS_TT_JOINABLE_TEMPLATE;
    list.m_nColumnWidth = 195;
    AddGroups(list, {{0, IDS_GROUP_CLASSES}, {1, IDS_GROUP_STAFF}, {2, IDS_GROUP_ASSISTANTS}});
    const int current = data.m_nCurrentEntity;

    auto add = [&](const CEntity& entity, bool linked, bool like, bool freed) {
        // Assistants are asked for first, so they get heading 2 whatever IsStaffEntityType says of
        // them.
        const int group = entity.m_nType == kEntityAssistant ? 2 : IsStaffEntityType(entity.m_nType) ? 1 : 0;
        // The kind is a set of bits: 1 is in each item, linked adds 4, like adds 2 and freed adds
        // 8. Somebody linked and like gets 5 | 2 = 7, and 15 when freed as well.
        int kind = (linked ? 5 : 1) | (like ? 2 : 0);
        // An item has one colour but may have several marks: freed wins over like, and like over
        // linked. The kind still keeps them all.
        COLORREF colour = like ? kPanelLikeActivity : linked ? kPanelLinked : WindowColour();
        if (freed) {
            kind |= 8;
            colour = kPanelFreed;
        }
        // Images for entities start at 6 and follow the type numbers, so the image list must keep
        // the same order as the types.
        AddItem(list, 6 + entity.m_nType, entity.m_strName, CString(), colour, kind, group, entity.m_nId);
    };

    if (ranges) {
        list.m_nMenuFlags = 13;
        const CPlanIndex index(data);
        const std::vector<const CTimetableEntry*> cancelled = CancelledEntriesOver(data, first.m_arrSelectedRanges);
        for (const CEntity& entity : EntitiesAsRead(data)) {
            // The current entity already belongs to what is placed in the ranges, and rooms and
            // equipment are not people.
            if (entity.m_nId == current || entity.m_nType == kEntityRoom || entity.m_nType == kEntityEquipment) continue;
            const bool free = std::all_of(
                first.m_arrSelectedRanges.begin(), first.m_arrSelectedRanges.end(),
                [&](const CItemTime& range) { return entity.CanTakeEntry(data, EntryOver(0, range), &index); });
            if (!free) continue;
            // Linked and like stay false for ranges. Freed needs a cancelled entry in just one of
            // the ranges, although the person must be free in all of them.
            add(entity, false, false, FreedBy(data, entity, cancelled));
        }
        return list;
    }

    // Flag 2 is set for a single item only, matching the like mark, which is worked out only then.
    list.m_nMenuFlags = items.size() == 1 ? 15 : 13;
    const CPlanIndex index(data);
    const std::unordered_set<int> linkedToCurrent = LinkedEntities(data, index, current);
    // The front item exists because an empty selection has already returned. What is derived from
    // it is used only when it is the sole selected item.
    const CTimeTableItem& single = *items.front();
    const std::vector<const CTimetableEntry*> cancelled =
        CancelledEntriesOver(data, {CItemTime(single.m_dtStart, single.m_tsLength, 0, 0)});
    for (const CEntity& entity : EntitiesAsRead(data)) {
        if (entity.m_nType == kEntityRoom || entity.m_nType == kEntityEquipment) continue;
        // With the default start date the question is whether the person may join the activity.
        // Otherwise it is about the one entry: not taking part yet, not absent and able to take
        // it. There, a selected group item or an item whose entry is gone fails for everybody and
        // leaves the list empty.
        const bool joins = std::all_of(items.begin(), items.end(), [&](const CTimeTableItem* item) {
            if (!dated) return data.CanAddEntityToActivity(item->m_nActivity, entity.m_nId) != 0;
            const auto entry = data.FindEntryBySerial(item->m_nSource);
            if (item->m_bGroupItem || entry == data.m_arrEntries.end()) return false;
            return !index.TakesPartIn(entity, *entry) && !entity.IsAbsent(item->m_dtStart, item->GetEndTime()) &&
                   entity.CanTakeEntry(data, *entry, &index);
        });
        if (!joins) continue;
        bool linked = false, like = false, freed = false;
        if (items.size() == 1) {
            linked = linkedToCurrent.count(entity.m_nId) != 0;
            const auto activity = data.FindActivity(single.m_nActivity);
            // Only the first word of the name is compared, so what follows it, such as a class,
            // does not narrow the search.
            if (activity != data.m_arrActivities.end())
                like = data.EntityHasActivityLike(entity.m_nId, FirstWord(activity->GetDisplayName()));
            freed = FreedBy(data, entity, cancelled);
        }
        add(entity, linked, like, freed);
    }
    return list;
}

// A room must pass for every selected item; one conflict removes it, while a milder one only moves
// it to the second heading. When the pane is not selecting items, the list has headings but no
// rooms.
CPanelList ListFreeRooms(const CScheduleData& data, const CTimeTableCtrlView& first) {
    CPanelList list;
    list.m_nColumnTitle = IDS_TT_FREE_ROOMS_COLUMN;
    list.m_nColumnWidth = 195;
    list.m_nMenuFlags = 13;
    AddGroups(list, {{1, IDS_TT_ROOMS_FREE}, {2, IDS_TT_ROOMS_SHARED}});
    if (first.m_nSelectionMode != CTimeTableCtrlView::kSelectItems) return list;
    const std::vector<const CTimeTableItem*> items = SelectedItemsOf(first);
    const CPlanIndex index(data);
    const std::unordered_set<int> linkedToCurrent = LinkedEntities(data, index, data.m_nCurrentEntity);
    for (const CEntity& room : EntitiesAsRead(data)) {
        if (room.m_nType != kEntityRoom || room.m_nId == data.m_nCurrentEntity) continue;
        bool excluded = false, shared = false;
        for (const CTimeTableItem* item : items) {
            const auto entry = data.FindEntryBySerial(item->m_nSource);
            if (item->m_bGroupItem || entry == data.m_arrEntries.end()) {
                excluded = true;
                break;
            }
            const int role = entry->GetRoomRole(data, room.m_nId);
            // A role of 1 to 3 in the entry itself settles this item, without a look at other
            // entries.
            if (role >= 1 && role <= 3) continue;
            const int elsewhere = entry->GetBestRoomRoleElsewhere(data, room.m_nId, &index);
            // Roles 1 and 2 elsewhere rule the room out, 3 and 4 only mark it as shared. Two items
            // that give 0 and 3 put it under heading 2; 3 and then 1 drop it, as exclusion is
            // tested before the shared mark is used.
            if (elsewhere == 1 || elsewhere == 2) {
                excluded = true;
                break;
            }
            if (elsewhere == 3 || elsewhere == 4) shared = true;
        }
        if (excluded) continue;
        const bool linked = linkedToCurrent.count(room.m_nId) != 0;
        // The kinds 5 and 1 use the same bits as in ListJoinableEntities, with 4 for linked.
        AddItem(list, 6 + kEntityRoom, room.m_strName, CString(), linked ? kPanelLinked : WindowColour(), linked ? 5 : 1,
                shared ? 2 : 1, room.m_nId);
    }
    return list;
}

CPanelList ListEntryPeople(const CScheduleData& data, const CTimeTableItem* current) {
    CPanelList list;
    list.m_nColumnTitle = IDS_TT_ENTRY_PEOPLE_COLUMN;
    list.m_nColumnWidth = 195;
    AddGroups(list, {{0, IDS_TT_ENTRY_REPLACING},
                     {1, IDS_TT_ENTRY_ADDED},
                     {2, IDS_TT_ENTRY_EXTENDING},
                     {3, IDS_TT_ENTRY_OTHERS},
                     {4, IDS_TT_ENTRY_ROOMS}});
    if (!current || current->m_bGroupItem) return list;
    const auto entry = data.FindEntryBySerial(current->m_nSource);
    if (entry == data.m_arrEntries.end()) return list;
    // Set only once the entry is found, so 0 tells that the list belongs to no entry.
    list.m_nCurrentEntry = entry->GetSerial();
    for (const CReplacement& record : entry->m_arrReplacements) {
        const auto entity = data.FindEntity(record.m_nEntity);
        if (entity == data.m_arrEntities.end()) continue;
        // Extending comes before the question of who is replaced: an extending record goes under 2
        // even if it names somebody. Otherwise m_nReplacing 0 gives 1 and any other value 0.
        // Entities that are not staff go under 3 in every case.
        int group = record.m_bExtending ? 2 : record.m_nReplacing == 0 ? 1 : 0;
        if (!IsStaffEntityType(entity->m_nType)) group = 3;
        AddItem(list, 6 + entity->m_nType, entity->m_strName, CString(), record.m_bPaid ? WindowColour() : kPanelUnpaid,
                0, group, entity->m_nId);
    }
    // Only rooms entered on the entry itself are listed, and ids whose entity is gone are passed
    // over.
    for (const int id : entry->m_arrRooms) {
        const auto room = data.FindEntity(id);
        if (room != data.m_arrEntities.end())
            AddItem(list, 6 + kEntityRoom, room->m_strName, CString(), WindowColour(), 0, 4, id);
    }
    return list;
}

CPanelList ListGroupTimes(const CScheduleData& data, int entityId) {
    CPanelList list;
    AddGroups(list, {{1, IDS_TT_GROUP_NOTHING_PLACED},
                     {2, IDS_TT_GROUP_SHORT},
                     {3, IDS_TT_GROUP_COMPLETE},
                     {4, IDS_TT_GROUP_OVER},
                     {5, IDS_TT_PANEL_NO_DURATION}});
    // Gathers each group once, in the order of the activities, so a group with several activities
    // of the entity gets one line.
    std::vector<int> groups;
    for (const CActivity& activity : data.m_arrActivities)
        if (activity.m_nGroup != 0 && activity.HasEntityId(data, entityId) &&
            std::find(groups.begin(), groups.end(), activity.m_nGroup) == groups.end())
            groups.push_back(activity.m_nGroup);
    const CPlanIndex index(data);
    for (const int id : groups) {
        const auto group = data.FindGroup(id);
        if (group == data.m_arrGroups.end()) continue;
        const COleDateTimeSpan required = data.GetRequiredGroupTime(id, entityId, &index);
        const COleDateTimeSpan placed = data.GetPlacedGroupTime(id, entityId, &index);
        const int requiredMinutes = WholeMinutes(required), placedMinutes = WholeMinutes(placed);
        // Up to 4 placed minutes count as nothing placed. With 90 required, 0 placed gives 1, 45
        // gives 2, 90 gives 3 and 135 gives 4.
        int listGroup = placedMinutes <= 4                  ? 1
                        : requiredMinutes > placedMinutes   ? 2
                        : requiredMinutes < placedMinutes   ? 4
                                                            : 3;
        // Comes last so that it overrides the comparison: with nothing required, 30 placed minutes
        // would otherwise count as over.
        if (requiredMinutes == 0) listGroup = 5;
        CString caption = group->m_strName;
        COLORREF colour = WindowColour();
        // Only a group that matches its required time keeps the bare name. The others show the
        // placed time in brackets with the required time right behind it, and share one colour,
        // groups over their time included.
        if (listGroup != 3) {
            caption.Format(L"%s (%s)%s", group->m_strName.GetString(), FormatHoursMinutes(placed).GetString(),
                           FormatHoursMinutes(required).GetString());
            colour = kPanelShortOfTime;
        }
        AddItem(list, 16, caption, CString(), colour, 0, listGroup, id);
    }
    return list;
}
