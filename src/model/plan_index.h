#pragma once
// Lookups over a store that the heavy rules share while they run: the activities of an entity
// and of a group, the entries of an activity, the entries that name an entity in their
// replacement records or own room lists, the entries in which a room may have a role, and the
// entries near a stretch of time.
//
// The index is built at the start of an operation and passed down to the rules it calls; it
// holds positions in the store's collections and the entries' times as they were then. It is
// valid only while nothing edits the store: an operation that changes the collections, or the
// members, rooms, groups, replacement records or times of their records, builds a new one. The
// entries by start and the lists of entries by room role are made when first asked for (once,
// also when several threads share the index): many operations never read them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/entries_by_start.h"
#include "platform/core/ole_date_time.h"

class CEntity;
class CScheduleData;
class CTimetableEntry;

class CPlanIndex {
public:
    using Positions = std::vector<std::size_t>;

    // A list of positions the index holds, valid as long as the index.
    class Range {
    public:
        Range() = default;
        Range(const std::uint32_t* first, const std::uint32_t* last) : m_first(first), m_last(last) {}
        const std::uint32_t* begin() const { return m_first; }
        const std::uint32_t* end() const { return m_last; }
        std::size_t size() const { return static_cast<std::size_t>(m_last - m_first); }
        bool empty() const { return m_first == m_last; }
        std::size_t front() const { return *m_first; }
        std::size_t operator[](std::size_t i) const { return m_first[i]; }

    private:
        const std::uint32_t* m_first = nullptr;
        const std::uint32_t* m_last = nullptr;
    };

    explicit CPlanIndex(const CScheduleData& data);
    // The same, where the walk over the entries that builds the index also shows each entry to
    // look, in collection order: for a caller that has to look at every entry too, so that a
    // large timetable is read once.
    CPlanIndex(const CScheduleData& data, const std::function<void(const CTimetableEntry&)>& look);

    // Positions of the activities that have the entity (as CActivity::HasEntityId answers: the
    // room list for a room, the member list otherwise), ascending, each once.
    Range ActivitiesOf(int entityId) const;
    // Positions of the activities whose member list holds the id, whatever it names, ascending.
    Range ActivitiesListingMember(int id) const;
    // Positions of the activities of a group, ascending.
    Range ActivitiesOfGroup(int groupId) const;
    // Positions of the entries of an activity, in collection order.
    Range EntriesOfActivity(int activityId) const;
    // Positions of the entries of the activities that have the entity (ActivitiesOf), ascending,
    // each once. Made for an entity when first asked for and kept: the rules of the day plan ask
    // for the same few entities over and over.
    const Positions& EntriesOfActivitiesOf(int entityId) const;
    // Those of them that may start on the day of `day`, ascending: the entries whose start has
    // that day number (DayNumber) and those whose start has none, which IsSameDay compares by
    // their calendar parts. All of them when `day` has no day number. Made for an entity, for
    // all its days at once, when first asked for and kept.
    const Positions& EntriesOfActivitiesOfOnDay(int entityId, const COleDateTime& day) const;
    // Positions of the entries whose replacement records or own room list name the id, ascending.
    Range EntriesNaming(int entityId) const;
    // Positions of the entries whose activity is not in the store, ascending.
    const Positions& EntriesWithoutActivity() const { return m_withoutActivity; }
    // Positions, ascending, of the entries in which a room may have a role (GetRoomRole not 0):
    // those whose own rooms or pairs, whose activity's rooms or pairs, or whose type-0
    // participants' default rooms name it.
    const Positions& EntriesWithRoomRole(int roomId) const;
    // Positions of every entry in which an entity that is not a room may take part
    // (CEntity::TakesPartIn): the entries of its activities and those that name it, ascending,
    // each once. Rooms take part through roles that pairs and default rooms give too; for them
    // ask the rules themselves.
    void GetEntriesInvolving(int entityId, Positions& out) const;
    // Positions, ascending, of the entries whose interval may share time with start to end: a
    // superset of those that IntersectIntervals finds longer than zero.
    void GetEntriesNear(const COleDateTime& start, const COleDateTime& end, Positions& out) const;
    // The same among the entries in which the room may have a role.
    void GetRoomEntriesNear(int roomId, const COleDateTime& start, const COleDateTime& end, Positions& out) const;
    // The answers of CEntity::TakesPartIn and CEntity::TakesPartDuring, without the walks over
    // the whole timetable where the index shows they cannot change the answer.
    bool TakesPartIn(const CEntity& entity, const CTimetableEntry& entry) const;
    bool TakesPartDuring(const CEntity& entity, const CTimetableEntry& entry) const;

    // What the index is built from, as numbers: the store's address, the entities' ids, types and
    // default places, the activities' ids, groups, members, rooms and pairs, and the entries'
    // activities, links, replacement records, rooms, pairs, starts and lengths, in collection
    // order. Two stores that list the same numbers have the same index.
    static void ListInputs(const CScheduleData& data, std::vector<std::uint64_t>& out);

private:
    const CEntriesByStart& ByStart() const;
    void BuildRoomRoles() const;

    // An id and a position of one list, in the order the lists are gathered.
    struct CIdAt {
        int id;
        std::uint32_t position;
    };

    // Position lists by id, built from the ids and positions gathered in one walk over the
    // records: the lists of the ids of a collection whose ids are dense (see LargestDenseId) lie
    // one after the other in one block, in the order of the ids, so that a walk over the ids
    // reads memory in order; any other id has a list of its own. The positions of one id come in
    // the order gathered (ascending); a repeat of the last one is dropped.
    class CListsById {
    public:
        void Build(int largestDenseId, const std::vector<CIdAt>& gathered);
        Range Find(int id) const;
        // Calls visit(id, positions) for every id with a list, in no particular order.
        template <class Visit>
        void ForEach(Visit visit) const {
            for (std::size_t id = 0; id + 1 < m_first.size(); ++id)
                if (m_first[id] != m_first[id + 1]) visit(static_cast<int>(id), Find(static_cast<int>(id)));
            for (const auto& entry : m_sparse) visit(entry.first, Find(entry.first));
        }

    private:
        bool IsDense(int id) const { return id >= 0 && static_cast<std::size_t>(id) + 1 < m_first.size(); }

        std::vector<std::uint32_t> m_first;  // dense id -> where its list starts in m_items; one more at the end
        std::vector<std::uint32_t> m_items;
        std::unordered_map<int, std::vector<std::uint32_t>> m_sparse;
    };

    const CScheduleData& m_data;
    // Activities with a linked entry that has replacement records: only those can replace a
    // member out of an entry.
    std::unordered_set<int> m_replacesOut;
    CListsById m_members;  // entity id -> activities listing it as member
    CListsById m_rooms;    // entity id -> activities listing it as room
    CListsById m_groups;
    CListsById m_entriesOfActivity;
    CListsById m_naming;
    Positions m_withoutActivity;
    mutable std::once_flag m_roomRolesBuilt;
    mutable std::unordered_map<int, Positions> m_roomRoles;  // room id -> entries in which it may have a role
    mutable std::unordered_map<int, CEntriesByStart> m_roomRolesByStart;
    mutable std::once_flag m_byStartBuilt;
    mutable CEntriesByStart m_byStart;
    mutable std::mutex m_entityEntriesLock;
    mutable std::unordered_map<int, Positions> m_entityEntries;  // entity id -> EntriesOfActivitiesOf
    // entity id -> day number -> EntriesOfActivitiesOfOnDay; the entries without a day number
    // under kNoDayNumber
    mutable std::unordered_map<int, std::unordered_map<std::int64_t, Positions>> m_entityDayEntries;
};

// An index kept between operations that ask many questions of an unchanged store (the presses
// of a timetable): Get builds it afresh only when what it is built from has changed since.
class CPlanIndexCache {
public:
    const CPlanIndex& Get(const CScheduleData& data);

private:
    std::vector<std::uint64_t> m_inputs;
    std::vector<std::uint64_t> m_scratch;
    std::unique_ptr<CPlanIndex> m_index;
};
