/*
 * Works out which magnet rows an edit can have touched by comparing the document with what the
 * last build recorded. Take stores the rows, days, marks and hashes of a build; FindRowsToBuild
 * goes on only if these still match and the undo snapshot's entries hash to the stored value. It
 * then compares the current entries with the snapshot, collects the entity ids of the changed
 * ones, widens the set for groups and returns the rows with those ids.
 */
#include "planner/magnet_board_source.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "model/entry_changes.h"
#include "model/schedule_data.h"

namespace {

class CHash {
public:
    // Each value is mixed into the running one, so the order of the calls counts as well as the
    // values. Unsigned overflow simply wraps.
    void Add(std::uint64_t value) { m_value = (m_value ^ value) * 0x100000001b3ull + (m_value >> 29); }
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    // The step through 32 bits keeps a negative number from being sign-extended: -1 is added as
    // 4294967295.
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(const CString& text) {
        Add(static_cast<std::uint64_t>(
            std::hash<std::wstring_view>()(std::wstring_view(text.GetString(), static_cast<std::size_t>(text.GetLength())))));
    }
    void Add(const COleDateTime& time) {
        Add(time.m_dt);
        Add(static_cast<int>(time.GetStatus()));
    }
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = 0xcbf29ce484222325ull;
};

// The values of every entry, in order, that the board's magnets and open places are made of.
std::uint64_t HashEntries(const CTimetableEntryArray& entries) {
    CHash hash;
    hash.Add(static_cast<std::uint64_t>(entries.size()));
    for (const CTimetableEntry& entry : entries) {
        hash.Add(entry.GetSerial());
        hash.Add(entry.m_nActivity);
        hash.Add(entry.m_dtStart);
        hash.Add(entry.m_dtUnmovedStart);
        hash.Add(entry.m_tsLength.m_span);
        hash.Add(static_cast<int>(entry.m_tsLength.GetStatus()));
        hash.Add(entry.m_strRemark);
        hash.Add(entry.m_nState);
        // Packs three flags into one number: with values of 0 or 1, state 3 and linked set without
        // state 6 give 5.
        hash.Add(entry.m_bState3 * 4 + entry.m_bState6 * 2 + entry.m_bLinked);
        // Each list is preceded by its length, so an id cannot pass from the end of one list to
        // the start of the next unnoticed: rooms 4 and 7 go in as 2, 4, 7.
        hash.Add(static_cast<int>(entry.m_arrRooms.size()));
        for (const int room : entry.m_arrRooms) hash.Add(room);
        hash.Add(static_cast<int>(entry.m_arrPairs.size()));
        for (const CRoomPair& pair : entry.m_arrPairs) {
            hash.Add(pair.m_nRoom);
            hash.Add(pair.m_nEntity);
        }
        hash.Add(static_cast<int>(entry.m_arrReplacements.size()));
        for (const CReplacement& replacement : entry.m_arrReplacements) {
            hash.Add(replacement.m_nEntity);
            hash.Add(replacement.m_nReplacing);
            hash.Add(replacement.m_bPaid * 2 + replacement.m_bExtending);
            hash.Add(replacement.m_strRemark);
            hash.Add(replacement.m_strFund);
        }
    }
    return hash.Value();
}

// The entries one collection holds and the other lacks or holds with other values, from both.
std::vector<const CTimetableEntry*> ChangedEntries(const CTimetableEntryArray& now, const CTimetableEntryArray& before) {
    std::vector<const CTimetableEntry*> changed;
    // Both versions are kept because an entry that moved from one entity to another changes the
    // row it left as well as the one it joined. The pointers lead into the two collections and
    // last only as long as those stay unchanged.
    ForEachChangedEntry(now, before, [&](const CTimetableEntry& a, const CTimetableEntry* b) {
        changed.push_back(&a);
        if (b) changed.push_back(b);
    });
    return changed;
}

// The other collections the magnets are made of, counted: a guard against records added or
// removed without an undo snapshot.
std::uint64_t RecordCounts(const CScheduleData& data) {
    CHash hash;
    hash.Add(static_cast<std::uint64_t>(data.m_arrActivities.size()));
    hash.Add(static_cast<std::uint64_t>(data.m_arrGroups.size()));
    hash.Add(static_cast<std::uint64_t>(data.m_arrEntities.size()));
    hash.Add(data.m_nDays);
    return hash.Value();
}

}  // namespace

void CMagnetBoardSource::Take(const CScheduleData& data, bool marks, const CPageContent& content) {
    m_bTaken = true;
    m_arrRows = content.m_arrMagnetRows;
    m_arrDays = content.m_arrMagnetDays;
    m_bMarks = marks;
    m_nCurrentEntity = data.m_nCurrentEntity;
    m_nEntries = HashEntries(data.m_arrEntries);
    m_nRecords = RecordCounts(data);
}

bool CMagnetBoardSource::FindRowsToBuild(const CScheduleData& data, bool marks, const CPageContent& content,
                                         const std::vector<CMagnetRow>& rows, std::vector<int>& entityIds) const {
    entityIds.clear();
    // The current entity matters only while marks are shown; without them a change of it leaves
    // the magnets as they are.
    if (!m_bTaken || marks != m_bMarks || (marks && data.m_nCurrentEntity != m_nCurrentEntity)) return false;
    const auto sameRow = [](const CPageMagnetRow& a, const CPageMagnetRow& b) {
        return a.m_nEntity == b.m_nEntity && a.m_strCaption == b.m_strCaption && a.m_nType == b.m_nType;
    };
    const auto sameDay = [](const CPageMagnetDay& a, const CPageMagnetDay& b) {
        return a.m_strCaption == b.m_strCaption && a.m_dtDate == b.m_dtDate;
    };
    if (!std::equal(m_arrRows.begin(), m_arrRows.end(), content.m_arrMagnetRows.begin(), content.m_arrMagnetRows.end(),
                    sameRow) ||
        !std::equal(m_arrDays.begin(), m_arrDays.end(), content.m_arrMagnetDays.begin(), content.m_arrMagnetDays.end(),
                    sameDay))
        return false;
    const CTimetableEntryArray* before = data.GetUndoEntries();
    // The hash over all the snapshot's entries comes last, after the cheaper tests. A plan without
    // entries is turned down too: BuildMagnetsOf returns at once for it, so a build of single rows
    // could not take the last magnets away.
    if (!before || !data.IsUndoOfEntries() || data.m_arrEntries.empty() || RecordCounts(data) != m_nRecords ||
        HashEntries(*before) != m_nEntries)
        return false;
    std::unordered_set<int> ids, groups;
    for (const CTimetableEntry* entry : ChangedEntries(data.m_arrEntries, *before)) {
        const auto activity = data.FindActivity(entry->m_nActivity);
        // An entry without its activity stands in the way of every entity at its time.
        if (activity == data.m_arrActivities.end()) return false;
        ids.insert(activity->m_arrMembers.begin(), activity->m_arrMembers.end());
        ids.insert(entry->m_arrRooms.begin(), entry->m_arrRooms.end());
        // Both sides of a replacement count: the entity that steps in and the one it replaces.
        for (const CReplacement& replacement : entry->m_arrReplacements) {
            ids.insert(replacement.m_nEntity);
            ids.insert(replacement.m_nReplacing);
        }
        if (activity->m_nGroup != 0) groups.insert(activity->m_nGroup);
    }
    // A group's state at a time is that of all its entries then: every row of the group.
    if (!groups.empty()) {
        for (const CActivity& activity : data.m_arrActivities)
            if (groups.count(activity.m_nGroup)) ids.insert(activity.m_arrMembers.begin(), activity.m_arrMembers.end());
        const auto ofGroups = [&](int groupItem, int group) { return groupItem && groups.count(group) != 0; };
        // Rows can show a group without being members of its activities, for instance through a
        // room or a replacement, so the magnets now on the board are searched too.
        for (const CMagnetRow& row : rows)
            for (const CMagnetItem& magnet : row.m_arrMagnets) {
                bool shows = ofGroups(magnet.m_bGroupItem, magnet.m_nGroup);
                for (const CMergedEntry& merged : magnet.m_arrMerged) shows |= ofGroups(merged.m_bGroupItem, merged.m_nGroup);
                if (shows) ids.insert(row.m_nEntityId);
            }
    }
    // Ids without a row drop out here. The result follows the board's order, and an empty list
    // with true means that no row needs building.
    for (const CMagnetRow& row : rows)
        if (ids.count(row.m_nEntityId)) entityIds.push_back(row.m_nEntityId);
    return true;
}
