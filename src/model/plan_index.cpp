/*
 * Answers who takes part in what, and when, from lists of positions in the store's arrays instead
 * of walks over the whole timetable. The constructor gathers ids and positions in one pass over
 * the activities and one over the entries, then builds the lists by member, room, group, activity
 * and named entity. The order by start, the room roles and the lists per entity and day are made
 * at the first question that needs them, behind a once flag or a lock, so const queries may fill
 * them. Positions go stale with any edit of those arrays; the cache at the end compares the inputs
 * and builds a new index when they differ.
 */
#include "model/plan_index.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "model/dense_ids.h"
#include "model/schedule_data.h"
#include "model/time_values.h"

namespace {

// Stands in for a list that does not exist, so a lookup can return a reference even when it finds
// nothing.
const CPlanIndex::Positions kNone;

// The key of the entries without a day number: every day number lies far inside the range.
constexpr std::int64_t kNoDayNumber = INT64_MIN;

// The mark of an id without a position yet while the lists are built.
constexpr std::uint32_t kNoPosition = UINT32_MAX;

const CPlanIndex::Positions& Lookup(const std::unordered_map<int, CPlanIndex::Positions>& map, int key) {
    const auto hit = map.find(key);
    return hit == map.end() ? kNone : hit->second;
}

// The largest id of a collection when its ids are dense, else -1: no table.
template <class Collection>
int DenseIds(const Collection& collection) {
    // Held at -1 from below, because the tables are sized by this value plus 1 or plus 2 and must
    // not get a negative size.
    return std::max(-1, LargestDenseId(collection));
}

}  // namespace

// A counting sort: the first pass counts the positions per id, the sums turn the counts into start
// offsets, the second pass fills the items. With largest id 2 and the pairs (1,0), (1,0), (2,0),
// (1,3), m_first becomes 0,0,2,3 and m_items 0,3,0: id 1 owns the slots 0 and 1, id 2 the slot 2.
// The pairs must come in rising position, since a repeated pair is recognised only by comparing it
// with the previous position of its id.
void CPlanIndex::CListsById::Build(int largestDenseId, const std::vector<CIdAt>& gathered) {
    m_first.assign(static_cast<std::size_t>(largestDenseId) + 2, 0);
    // Per dense id the last position counted, then where its next one goes.
    std::vector<std::uint32_t> last(m_first.size() - 1, kNoPosition);
    for (const CIdAt& at : gathered) {
        if (!IsDense(at.id)) continue;
        std::uint32_t& previous = last[static_cast<std::size_t>(at.id)];
        if (previous == at.position) continue;
        previous = at.position;
        // Counted one slot further on, so that after the sums m_first[id] is where the id's list
        // starts and m_first[id + 1] where it ends.
        ++m_first[static_cast<std::size_t>(at.id) + 1];
    }
    for (std::size_t id = 1; id < m_first.size(); ++id) m_first[id] += m_first[id - 1];
    m_items.resize(m_first.back());
    // From here on the same vector holds the next free slot of each id. The final offset is left
    // out, being the end of the last list and not the start of one.
    std::copy(m_first.begin(), m_first.end() - 1, last.begin());
    for (const CIdAt& at : gathered) {
        if (!IsDense(at.id)) {
            std::vector<std::uint32_t>& list = m_sparse[at.id];
            if (list.empty() || list.back() != at.position) list.push_back(at.position);
            continue;
        }
        std::uint32_t& next = last[static_cast<std::size_t>(at.id)];
        // Must skip exactly the repeats that the count skipped, or a list would run into its
        // neighbour's slots. The first test keeps the comparison inside the id's own list: without
        // it, an id whose first position equals the last one of the id before it would lose that
        // position, and id 0 would read before the array.
        if (next != m_first[static_cast<std::size_t>(at.id)] && m_items[next - 1] == at.position) continue;
        m_items[next++] = at.position;
    }
}

CPlanIndex::Range CPlanIndex::CListsById::Find(int id) const {
    if (IsDense(id)) {
        const auto at = static_cast<std::size_t>(id);
        // An id inside the table that nothing mentions has equal offsets and gives an empty range.
        return Range(m_items.data() + m_first[at], m_items.data() + m_first[at + 1]);
    }
    const auto hit = m_sparse.find(id);
    return hit == m_sparse.end() ? Range() : Range(hit->second.data(), hit->second.data() + hit->second.size());
}

CPlanIndex::CPlanIndex(const CScheduleData& data) : CPlanIndex(data, nullptr) {}

// When given, look is called for each entry in timetable order during the walk. The lists are not
// built yet at that moment, so it must not question this index.
CPlanIndex::CPlanIndex(const CScheduleData& data, const std::function<void(const CTimetableEntry&)>& look)
    : m_data(data) {
    // One walk over the records gathers the ids and positions of every list: the records are
    // large and, in a large plan, more than the caches hold, so the lists are counted and
    // filled from what was gathered rather than from a second walk over them.
    std::vector<CIdAt> members, rooms, groups, entriesOfActivity, naming;
    groups.reserve(data.m_arrActivities.size());
    entriesOfActivity.reserve(data.m_arrEntries.size());
    for (std::size_t i = 0; i < data.m_arrActivities.size(); ++i) {
        const CActivity& activity = data.m_arrActivities[i];
        const auto position = static_cast<std::uint32_t>(i);
        for (int id : activity.m_arrMembers) members.push_back({id, position});
        for (int id : activity.m_arrRooms) rooms.push_back({id, position});
        groups.push_back({activity.m_nGroup, position});
    }
    for (std::size_t i = 0; i < data.m_arrEntries.size(); ++i) {
        const CTimetableEntry& entry = data.m_arrEntries[i];
        const auto position = static_cast<std::uint32_t>(i);
        entriesOfActivity.push_back({entry.m_nActivity, position});
        // Replacements and the entry's own rooms go into one list. An entity named twice by the
        // same entry is still listed once, because Build drops the repeat.
        for (const CReplacement& replacement : entry.m_arrReplacements) naming.push_back({replacement.m_nEntity, position});
        for (int room : entry.m_arrRooms) naming.push_back({room, position});
        if (entry.m_bLinked && !entry.m_arrReplacements.empty()) m_replacesOut.insert(entry.m_nActivity);
        if (look) look(entry);
    }
    // Members, rooms and named entities are all entity ids, so one bound serves the three tables.
    // An id outside it is kept in the sparse map.
    const int entityIds = DenseIds(data.m_arrEntities);
    m_members.Build(entityIds, members);
    m_rooms.Build(entityIds, rooms);
    m_groups.Build(DenseIds(data.m_arrGroups), groups);
    m_entriesOfActivity.Build(DenseIds(data.m_arrActivities), entriesOfActivity);
    m_naming.Build(entityIds, naming);
    // Each activity id is looked up once, not once per entry.
    m_entriesOfActivity.ForEach([&](int activityId, Range positions) {
        if (data.FindActivity(activityId) == data.m_arrActivities.end())
            m_withoutActivity.insert(m_withoutActivity.end(), positions.begin(), positions.end());
    });
    // The positions were collected activity by activity; sorting puts them back in timetable
    // order.
    std::sort(m_withoutActivity.begin(), m_withoutActivity.end());
}

const CEntriesByStart& CPlanIndex::ByStart() const {
    // Callers that arrive together wait for a single build, after which the list is only read.
    std::call_once(m_byStartBuilt, [this] {
        m_byStart.Reserve(m_data.m_arrEntries.size());
        for (std::size_t i = 0; i < m_data.m_arrEntries.size(); ++i) m_byStart.Add(m_data.m_arrEntries[i], i);
        m_byStart.Finish();
    });
    return m_byStart;
}

// Fills m_roomRoles with positions in timetable order and m_roomRolesByStart with the same entries
// in order of start. It appends to the maps, so it must run once only: both callers go through
// m_roomRolesBuilt.
void CPlanIndex::BuildRoomRoles() const {
    const CScheduleData& data = m_data;
    // Per activity, the rooms its own lists and its type-0 members' default rooms may give a
    // role in each of its entries, one list after the other.
    std::vector<int> activityRooms;
    // The rooms of activity i lie from offset i up to offset i + 1, hence one element more than
    // there are activities. Activities with 2, 0 and 1 rooms give 0,2,2,3.
    std::vector<std::size_t> firstActivityRoom(data.m_arrActivities.size() + 1, 0);
    // Adds nothing for an id without an entity, for an entity of another type, or for a default
    // place of 0.
    const auto addDefaultRoom = [&](std::vector<int>& rooms, int id) {
        const auto entity = data.FindEntity(id);
        if (entity != data.m_arrEntities.end() && entity->m_nType == kEntityClass && entity->m_nDefaultPlace != 0)
            rooms.push_back(entity->m_nDefaultPlace);
    };
    for (std::size_t i = 0; i < data.m_arrActivities.size(); ++i) {
        const CActivity& activity = data.m_arrActivities[i];
        activityRooms.insert(activityRooms.end(), activity.m_arrRooms.begin(), activity.m_arrRooms.end());
        for (const CRoomPair& pair : activity.m_arrPairs) activityRooms.push_back(pair.m_nRoom);
        for (int id : activity.m_arrMembers) addDefaultRoom(activityRooms, id);
        firstActivityRoom[i + 1] = activityRooms.size();
    }
    // The lists of the rooms whose ids are dense, found once each rather than once per entry:
    // the elements of the maps stay where they are as the maps grow.
    const int largestDenseId = DenseIds(data.m_arrEntities);
    // With no dense ids the bound is -1, so no room passes and the empty pointer tables are not
    // touched.
    const auto inTable = [&](int room) { return room >= 0 && room <= largestDenseId; };
    std::vector<Positions*> rolesOf(static_cast<std::size_t>(largestDenseId + 1), nullptr);
    const auto rolesFor = [&](int room) -> Positions& {
        if (!inTable(room)) return m_roomRoles[room];
        Positions*& list = rolesOf[static_cast<std::size_t>(room)];
        if (!list) list = &m_roomRoles[room];
        return *list;
    };
    // The rooms of each entry, one list after the other.
    std::vector<int> entryRooms;
    entryRooms.reserve(data.m_arrEntries.size() * 2);
    std::vector<std::size_t> firstRoom(data.m_arrEntries.size() + 1, 0);
    std::vector<int> rooms;
    for (std::size_t i = 0; i < data.m_arrEntries.size(); ++i) {
        const CTimetableEntry& entry = data.m_arrEntries[i];
        // Every room the entry's room roles may name.
        rooms = entry.m_arrRooms;
        for (const CRoomPair& pair : entry.m_arrPairs) rooms.push_back(pair.m_nRoom);
        const auto activity = data.FindActivity(entry.m_nActivity);
        // An entry whose activity is not found still counts for its own rooms, its pairs and the
        // default rooms of its replacements.
        if (activity != data.m_arrActivities.end()) {
            const auto a = static_cast<std::size_t>(activity - data.m_arrActivities.begin());
            rooms.insert(rooms.end(), activityRooms.begin() + static_cast<std::ptrdiff_t>(firstActivityRoom[a]),
                         activityRooms.begin() + static_cast<std::ptrdiff_t>(firstActivityRoom[a + 1]));
        }
        for (const CReplacement& replacement : entry.m_arrReplacements) addDefaultRoom(rooms, replacement.m_nEntity);
        // The same room may come from the entry, its activity and a default place. Sorting and
        // dropping repeats, as 7,3,7 to 3,7, keeps the entry from being listed twice for one room
        // in either map.
        std::sort(rooms.begin(), rooms.end());
        rooms.erase(std::unique(rooms.begin(), rooms.end()), rooms.end());
        for (int room : rooms) rolesFor(room).push_back(i);
        entryRooms.insert(entryRooms.end(), rooms.begin(), rooms.end());
        firstRoom[i + 1] = entryRooms.size();
    }
    std::vector<CEntriesByStart*> byStartOf(rolesOf.size(), nullptr);
    // Every list is created before the dealing starts, so each dense room met below already has
    // its pointer in byStartOf.
    for (const auto& [room, entries] : m_roomRoles) {
        CEntriesByStart& list = m_roomRolesByStart[room];
        list.Reserve(entries.size());
        if (inTable(room)) byStartOf[static_cast<std::size_t>(room)] = &list;
    }
    // Walks the entries once in order of start and hands each to the lists of its rooms, so one
    // sorted order serves all rooms.
    ByStart().DealOut([&](std::size_t i, auto deal) {
        for (std::size_t r = firstRoom[i]; r < firstRoom[i + 1]; ++r) {
            const int room = entryRooms[r];
            deal(inTable(room) ? *byStartOf[static_cast<std::size_t>(room)] : m_roomRolesByStart[room]);
        }
    });
    for (auto& [room, list] : m_roomRolesByStart) list.Finish();  // in order already: nothing to sort
}

// Rooms are looked up among the activities' rooms, other entities among their members. An id that
// no entity has gives an empty range, even if an activity still lists it.
CPlanIndex::Range CPlanIndex::ActivitiesOf(int entityId) const {
    const auto entity = m_data.FindEntity(entityId);
    if (entity == m_data.m_arrEntities.end()) return Range();
    return (entity->m_nType == kEntityRoom ? m_rooms : m_members).Find(entityId);
}

// Does not ask whether the entity exists or what type it has, unlike ActivitiesOf.
CPlanIndex::Range CPlanIndex::ActivitiesListingMember(int id) const { return m_members.Find(id); }

CPlanIndex::Range CPlanIndex::ActivitiesOfGroup(int groupId) const { return m_groups.Find(groupId); }

CPlanIndex::Range CPlanIndex::EntriesOfActivity(int activityId) const { return m_entriesOfActivity.Find(activityId); }

// The list is made at the first request for the entity and kept. The lock covers the making; the
// returned reference stays good after it is released, because the list is not changed again and
// map elements do not move.
const CPlanIndex::Positions& CPlanIndex::EntriesOfActivitiesOf(int entityId) const {
    const std::lock_guard<std::mutex> lock(m_entityEntriesLock);
    const auto [kept, made] = m_entityEntries.try_emplace(entityId);
    Positions& positions = kept->second;
    if (!made) return positions;
    for (std::size_t a : ActivitiesOf(entityId)) {
        const Range entries = EntriesOfActivity(m_data.m_arrActivities[a].m_nId);
        positions.insert(positions.end(), entries.begin(), entries.end());
    }
    // Activities that share an id share their entries too.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

const CPlanIndex::Positions& CPlanIndex::EntriesOfActivitiesOfOnDay(int entityId, const COleDateTime& day) const {
    std::int64_t number = 0;
    // A day without a number cannot narrow anything down, so the entity's whole list is returned.
    if (!DayNumber(day, number)) return EntriesOfActivitiesOf(entityId);
    // Fetched before the lock is taken: the call locks the same mutex, which is not recursive, and
    // would otherwise block forever.
    const Positions& all = EntriesOfActivitiesOf(entityId);
    const std::lock_guard<std::mutex> lock(m_entityEntriesLock);
    const auto [kept, made] = m_entityDayEntries.try_emplace(entityId);
    auto& days = kept->second;
    // The first request for an entity splits its entries over all days at once, each filed by its
    // start alone. With entries 2 and 5 on one day and 3 without a day number, that day's list
    // becomes 2,3,5, and any day without dated entries gets just 3.
    if (made) {
        Positions undated;
        for (std::size_t position : all) {
            std::int64_t at = kNoDayNumber;
            // Relies on a failed DayNumber leaving the mark in place, which sends the entry to the
            // undated.
            DayNumber(m_data.m_arrEntries[position].m_dtStart, at);
            (at == kNoDayNumber ? undated : days[at]).push_back(position);
        }
        // Entries without a day number may be on any day: each day's list holds them too.
        if (!undated.empty()) {
            for (auto& [number, positions] : days) {
                positions.insert(positions.end(), undated.begin(), undated.end());
                std::sort(positions.begin(), positions.end());
            }
            // Added after the loop, which would otherwise append the undated entries to their own
            // list.
            days.emplace(kNoDayNumber, std::move(undated));
        }
    }
    const auto found = days.find(number);
    if (found != days.end()) return found->second;
    const auto undated = days.find(kNoDayNumber);
    return undated != days.end() ? undated->second : kNone;
}

CPlanIndex::Range CPlanIndex::EntriesNaming(int entityId) const { return m_naming.Find(entityId); }

const CPlanIndex::Positions& CPlanIndex::EntriesWithRoomRole(int roomId) const {
    std::call_once(m_roomRolesBuilt, [this] { BuildRoomRoles(); });
    return Lookup(m_roomRoles, roomId);
}

// Joins the entries of the entity's activities with those that name it directly. An entry found
// both ways is kept once, and the result is in timetable order whatever out held before.
void CPlanIndex::GetEntriesInvolving(int entityId, Positions& out) const {
    out.clear();
    for (std::size_t a : ActivitiesOf(entityId)) {
        const Range entries = EntriesOfActivity(m_data.m_arrActivities[a].m_nId);
        out.insert(out.end(), entries.begin(), entries.end());
    }
    const Range naming = EntriesNaming(entityId);
    out.insert(out.end(), naming.begin(), naming.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void CPlanIndex::GetEntriesNear(const COleDateTime& start, const COleDateTime& end, Positions& out) const {
    ByStart().GetNear(start, end, out);
}

void CPlanIndex::GetRoomEntriesNear(int roomId, const COleDateTime& start, const COleDateTime& end,
                                    Positions& out) const {
    std::call_once(m_roomRolesBuilt, [this] { BuildRoomRoles(); });
    const auto hit = m_roomRolesByStart.find(roomId);
    // A room without a role in any entry has no list; out is cleared so that no positions of an
    // earlier call remain.
    if (hit == m_roomRolesByStart.end()) {
        out.clear();
        return;
    }
    hit->second.GetNear(start, end, out);
}

bool CPlanIndex::TakesPartIn(const CEntity& entity, const CTimetableEntry& entry) const {
    // A member is replaced out only through a linked entry of the same activity with
    // replacement records; without one the member simply takes part.
    if (entity.m_nType == kEntityRoom || m_replacesOut.count(entry.m_nActivity)) return entity.TakesPartIn(m_data, entry, this);
    // The short way for the remaining cases: the entity must be stored under a nonzero id and the
    // entry's activity must exist; then being named by the entry or belonging to the activity is
    // enough.
    if (entity.m_nId == 0 || m_data.FindEntity(entity.m_nId) == m_data.m_arrEntities.end()) return false;
    const auto activity = m_data.FindActivity(entry.m_nActivity);
    if (activity == m_data.m_arrActivities.end()) return false;
    return entry.HasParticipant(entity.m_nId) || activity->HasEntity(entity);
}

// Looks for an entry that overlaps this one in time and that the entity takes part in. The given
// entry is not left out of the search, so it can itself be the match. An entity marked unavailable
// gives false before any search.
bool CPlanIndex::TakesPartDuring(const CEntity& entity, const CTimetableEntry& entry) const {
    if (entity.m_nType == kEntityRoom) return entity.TakesPartDuring(m_data, entry, this);
    if (entity.m_bUnavailable) return false;
    const COleDateTime start = entry.m_dtStart;
    const COleDateTime end = entry.GetEndTime();
    // The entries involving the entity (GetEntriesInvolving), in any order: one is enough.
    const auto takesPart = [&](std::size_t e) {
        const CTimetableEntry& other = m_data.m_arrEntries[e];
        // The time tests come first, so that TakesPartIn is worked out only for entries that
        // really overlap.
        return CEntriesByStart::MayShareTime(other, start, end) && !other.IsLinkedState(m_data) &&
               IntervalsOverlap(other.m_dtStart, other.GetEndTime(), start, end) && TakesPartIn(entity, other);
    };
    for (std::size_t a : ActivitiesOf(entity.m_nId)) {
        const Range entries = EntriesOfActivity(m_data.m_arrActivities[a].m_nId);
        if (std::any_of(entries.begin(), entries.end(), takesPart)) return true;
    }
    const Range naming = EntriesNaming(entity.m_nId);
    return std::any_of(naming.begin(), naming.end(), takesPart);
}

// Flattens what the lists are built from into plain numbers, so that two states of a store can be
// compared in one step. A field that the lists newly depend on has to be added here too, or the
// cache would keep an outdated index.
void CPlanIndex::ListInputs(const CScheduleData& data, std::vector<std::uint64_t>& out) {
    out.clear();
    const auto number = [&out](int n) { out.push_back(static_cast<std::uint32_t>(n)); };
    const auto numbers = [&out, &number](const std::vector<int>& list) {
        // The length goes before the items, so that items moving between neighbouring lists show:
        // members 1,2 with no rooms give 2,1,2,0, while member 1 with room 2 gives 1,1,1,2.
        out.push_back(list.size());
        for (int n : list) number(n);
    };
    const auto rooms = [&out, &number](const std::vector<CRoomPair>& pairs) {
        out.push_back(pairs.size());
        for (const CRoomPair& pair : pairs) number(pair.m_nRoom);
    };
    // Compares bits and not values: a NaN equals itself this way and does not force a new index at
    // every call.
    const auto real = [&out](double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        out.push_back(bits);
    };
    // The index refers to the store it was built on, so another store with the same content needs
    // its own.
    out.push_back(reinterpret_cast<std::uintptr_t>(&data));
    out.push_back(data.m_arrEntities.size());
    for (const CEntity& entity : data.m_arrEntities) {
        number(entity.m_nId);
        number(entity.m_nType);
        number(entity.m_nDefaultPlace);
    }
    out.push_back(data.m_arrActivities.size());
    for (const CActivity& activity : data.m_arrActivities) {
        number(activity.m_nId);
        number(activity.m_nGroup);
        numbers(activity.m_arrMembers);
        numbers(activity.m_arrRooms);
        rooms(activity.m_arrPairs);
    }
    out.push_back(data.m_arrEntries.size());
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        number(entry.m_nActivity);
        number(entry.m_bLinked);
        out.push_back(entry.m_arrReplacements.size());
        for (const CReplacement& replacement : entry.m_arrReplacements) number(replacement.m_nEntity);
        numbers(entry.m_arrRooms);
        rooms(entry.m_arrPairs);
        real(entry.m_dtStart.m_dt);
        // The status counts as well as the number, since a time can keep its number while its
        // validity changes.
        number(entry.m_dtStart.GetStatus());
        real(entry.m_tsLength.m_span);
        number(entry.m_tsLength.GetStatus());
    }
}

// The returned reference holds until a later call finds changed inputs and replaces the index. No
// lock is taken here, so calls on one cache must not run at the same time.
const CPlanIndex& CPlanIndexCache::Get(const CScheduleData& data) {
    CPlanIndex::ListInputs(data, m_scratch);
    if (!m_index || m_scratch != m_inputs) {
        m_index = std::make_unique<CPlanIndex>(data);
        // Swapped after the index is built: if building throws, m_inputs still describes the old
        // index. The former list becomes the scratch buffer, and its memory serves the next
        // comparison.
        std::swap(m_inputs, m_scratch);
    }
    return *m_index;
}
