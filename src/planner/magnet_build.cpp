/*
 * Fills board rows with magnets, open places and absence blocks. BuildMagnetsOf makes one builder
 * per call, which first counts the rows that share each ungrouped activity and then builds row by
 * row; the count decides when shared magnets may be moved out instead of copied. Group magnets are
 * made for each row, with the group's state and chime set looked up once and kept.
 * BuildAbsenceBlocks is a pass of its own and touches only the rows' absences.
 */
#include "planner/magnet_build.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "model/participation_rules.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/ui/window_defs.h"

namespace {

// What one ungrouped activity gives every row that takes part in it: its magnets and the
// entries of state 7 (open places), in entry order. Made when the first row asks for them; the
// last row that asks takes the magnets over instead of a copy.
struct ActivityMagnets {
    // Needed beside the vectors because an activity without entries is also finished with both
    // empty. It stays true after the magnets have been moved out, so they are not made again.
    bool built = false;
    int rowsLeft = 0;  // rows that have yet to take the magnets
    std::vector<CMagnetItem> magnets;
    std::vector<std::size_t> openPlaces;  // entry positions
};

class CMagnetBuilder {
public:
    // Positions, the index and m_pCurrent all refer to the given data, so the plan must not change
    // while the builder lives. Without marks, or when the current entity is not found, m_pCurrent
    // stays null and no magnet is marked.
    CMagnetBuilder(const CScheduleData& data, bool markCurrent) : m_data(data), m_index(data), m_bMark(markCurrent) {
        if (markCurrent) {
            const auto current = data.FindCurrentEntity();
            if (current != data.m_arrEntities.end()) m_pCurrent = &*current;
        }
        // emplace keeps the first position when two groups have the same id.
        for (std::size_t i = 0; i < data.m_arrGroups.size(); ++i) m_groupPosition.emplace(data.m_arrGroups[i].m_nId, i);
        // Sized once and not resized later, so the references that Activity returns stay valid.
        m_activities.resize(data.m_arrActivities.size());
    }

    // Counts the rows that will take each ungrouped activity's magnets (as AddActivityMagnets
    // walks them).
    void CountRows(const std::vector<CMagnetRow*>& rows) {
        // The skips here must match those in BuildRow and AddActivityMagnets. A count that is too
        // low would move the magnets out while another row still needs them; one that is too high
        // would only cost a copy.
        for (const CMagnetRow* row : rows) {
            const auto entity = m_data.FindEntity(row->m_nEntityId);
            if (entity == m_data.m_arrEntities.end()) continue;
            for (const std::size_t position : m_index.ActivitiesOf(entity->m_nId))
                if (m_data.m_arrActivities[position].m_nGroup == 0) ++m_activities[position].rowsLeft;
        }
    }

    void BuildRow(CMagnetRow& row) {
        // Cleared before the entity is looked up, so a row whose entity is not in the plan ends up
        // empty.
        row.m_arrMagnets.clear();
        row.m_arrOpenPlaces.clear();
        const auto entity = m_data.FindEntity(row.m_nEntityId);
        if (entity != m_data.m_arrEntities.end()) {
            AddActivityMagnets(row, *entity);
            AddGroupMagnets(row, *entity);
        }
        // Runs once both kinds of magnets are in the row.
        row.Normalise();
    }

private:
    // The entity's ungrouped activities, in collection order, with their entries in order.
    void AddActivityMagnets(CMagnetRow& row, const CEntity& entity) {
        for (const std::size_t position : m_index.ActivitiesOf(entity.m_nId)) {
            const CActivity& activity = m_data.m_arrActivities[position];
            if (activity.m_nGroup != 0) continue;
            ActivityMagnets& built = Activity(position);
            // For an activity shared by three rows the count goes from 3 to 2 to 1 with copies,
            // and the third row brings it to 0 and moves the magnets out.
            if (--built.rowsLeft == 0)
                row.m_arrMagnets.insert(row.m_arrMagnets.end(), std::make_move_iterator(built.magnets.begin()),
                                        std::make_move_iterator(built.magnets.end()));
            else
                row.m_arrMagnets.insert(row.m_arrMagnets.end(), built.magnets.begin(), built.magnets.end());
            // Open places are shared only as entry positions, because whether one is offered
            // depends on the row's entity: it must not be absent at that time and must be able to
            // take the entry.
            for (const std::size_t e : built.openPlaces) {
                const CTimetableEntry& entry = m_data.m_arrEntries[e];
                if (entity.IsAbsent(entry.m_dtStart, entry.m_dtStart + entry.m_tsLength)) continue;
                if (!entity.CanTakeEntry(m_data, entry, &m_index)) continue;
                row.m_arrOpenPlaces.emplace_back(entry.m_dtStart, entry.m_tsLength, 0, m_data.GetDayIndex(entry.m_dtStart));
            }
        }
    }

    // Makes the activity's magnets on the first request and returns the stored ones afterwards.
    // Nothing in them may depend on the asking row, since other rows receive the same items.
    ActivityMagnets& Activity(std::size_t position) {
        ActivityMagnets& built = m_activities[position];
        if (built.built) return built;
        built.built = true;
        const CActivity& activity = m_data.m_arrActivities[position];
        // Tells whether the current entity takes part in the activity, so one value serves every
        // magnet made here.
        const int mark = m_pCurrent && activity.HasEntity(*m_pCurrent) ? 1 : 0;
        const CString title = activity.GetDisplayName();
        for (const std::size_t e : m_index.EntriesOfActivity(activity.m_nId)) {
            const CTimetableEntry& entry = m_data.m_arrEntries[e];
            const int state = entry.GetState(m_data);
            // Such an entry becomes an open place and gets no magnet of its own.
            if (state == kStateLinked) {
                built.openPlaces.push_back(e);
                continue;
            }
            COLORREF background = m_crWindow, foreground = m_crWindowText;
            int hatch = 6;
            entry.GetDrawColours(m_data, background, foreground, hatch);
            CMagnetItem magnet(title, background, foreground, hatch, entry.m_dtStart,
                               entry.m_tsLength, state, 0);
            magnet.m_nEntry = entry.GetSerial();
            magnet.m_nActivity = activity.m_nId;
            magnet.m_nChimeSet = entry.GetChimeSetId(m_data);
            if (state == kStateRemark) magnet.m_strRemark = entry.m_strRemark;
            magnet.m_bCurrentEntity = mark;
            built.magnets.push_back(std::move(magnet));
        }
        return built;
    }

    // One group magnet per entry of a group in which the entity takes part: through the entry's
    // activity, as the entity of one of its replacements, or as one of its own rooms.
    void AddGroupMagnets(CMagnetRow& row, const CEntity& entity) {
        // Candidates: the entries of the entity's activities and those that name it.
        m_candidates.clear();
        // Ungrouped activities were handled by AddActivityMagnets, so only the grouped ones add
        // candidates.
        for (const std::size_t a : m_index.ActivitiesOf(entity.m_nId)) {
            if (m_data.m_arrActivities[a].m_nGroup == 0) continue;
            const auto& entries = m_index.EntriesOfActivity(m_data.m_arrActivities[a].m_nId);
            m_candidates.insert(m_candidates.end(), entries.begin(), entries.end());
        }
        const auto& naming = m_index.EntriesNaming(entity.m_nId);
        // An entry can come in twice, through its activity and by naming the entity; the sort and
        // unique below leave one.
        m_candidates.insert(m_candidates.end(), naming.begin(), naming.end());
        // Group by group in collection order, entry by entry in collection order.
        m_ordered.clear();
        for (const std::size_t e : m_candidates) {
            const auto activity = m_data.FindActivity(m_data.m_arrEntries[e].m_nActivity);
            if (activity == m_data.m_arrActivities.end() || activity->m_nGroup == 0) continue;
            const auto group = m_groupPosition.find(activity->m_nGroup);
            if (group == m_groupPosition.end()) continue;
            // Pairs sort by group position first and entry position second: (1,4), (0,9), (1,4)
            // become (0,9), (1,4).
            m_ordered.emplace_back(group->second, e);
        }
        std::sort(m_ordered.begin(), m_ordered.end());
        m_ordered.erase(std::unique(m_ordered.begin(), m_ordered.end()), m_ordered.end());
        for (const auto& [g, e] : m_ordered) {
            const CTimetableEntry& entry = m_data.m_arrEntries[e];
            // The candidates are only a preselection; TakesPart decides on each one.
            if (entry.GetState(m_data) == kStateLinked || !TakesPart(entity, entry)) continue;
            const CActivityGroup& group = m_data.m_arrGroups[g];
            CMagnetItem magnet(group.m_strName, group.m_crBackground, group.m_crForeground, group.m_nHatch,
                               entry.m_dtStart, entry.m_tsLength, GroupState(g, entry), 1);
            magnet.m_block = CItemTime(entry.m_dtStart, entry.m_tsLength, 0, 0);
            magnet.m_nEntry = entry.GetSerial();
            magnet.m_nActivity = entry.m_nActivity;
            magnet.m_nGroup = group.m_nId;
            magnet.m_nChimeSet = GroupChimeSet(g);
            // Here the mark is for the whole group: it is set if the current entity belongs to the
            // group, even when this entry's own activity does not include it.
            if (m_pCurrent) magnet.m_bCurrentEntity = group.HasEntity(m_data, m_pCurrent->m_nId) ? 1 : 0;
            row.m_arrMagnets.push_back(std::move(magnet));
        }
    }

    // Being the replaced entity does not count by itself; such an entity takes part only through
    // the activity or the rooms.
    bool TakesPart(const CEntity& entity, const CTimetableEntry& entry) const {
        const auto activity = m_data.FindActivity(entry.m_nActivity);
        if (activity != m_data.m_arrActivities.end() && activity->HasEntity(entity)) return true;
        for (const CReplacement& replacement : entry.m_arrReplacements)
            if (replacement.m_nEntity == entity.m_nId) return true;
        return std::find(entry.m_arrRooms.begin(), entry.m_arrRooms.end(), entity.m_nId) != entry.m_arrRooms.end();
    }

    // The group's state at the entry's time. Parallel lessons of a group share their times, and
    // every row of an entry shows the same: kept per group and time.
    int GroupState(std::size_t g, const CTimetableEntry& entry) {
        // The times are compared as exact doubles. Two that differ by a rounding error get
        // separate keys, which costs a second calculation but does not change the result.
        const GroupTime key{g, entry.m_dtStart.m_dt, entry.m_tsLength.m_span,
                            static_cast<int>(entry.m_dtStart.GetStatus())};
        auto found = m_groupStates.find(key);
        if (found == m_groupStates.end())
            found = m_groupStates.emplace(key, GetGroupStateAt(m_data, entry, m_data.m_arrGroups[g], &m_index)).first;
        return found->second;
    }

    // Worked out on the first magnet of the group and reused for its later entries and rows.
    int GroupChimeSet(std::size_t position) {
        auto found = m_groupChimeSets.find(position);
        if (found == m_groupChimeSets.end())
            found = m_groupChimeSets.emplace(position, m_data.m_arrGroups[position].GetCommonChimeSetId(m_data, &m_index)).first;
        return found->second;
    }

    const CScheduleData& m_data;
    CPlanIndex m_index;
    bool m_bMark;
    const CEntity* m_pCurrent = nullptr;
    const COLORREF m_crWindow = GetSysColor(COLOR_WINDOW);
    const COLORREF m_crWindowText = GetSysColor(COLOR_WINDOWTEXT);
    std::unordered_map<int, std::size_t> m_groupPosition;  // first group of an id
    std::vector<ActivityMagnets> m_activities;  // by activity position
    std::unordered_map<std::size_t, int> m_groupChimeSets;
    // Group position, start, length and the start's status.
    using GroupTime = std::tuple<std::size_t, double, double, int>;
    std::map<GroupTime, int> m_groupStates;
    // Working lists of AddGroupMagnets, emptied on each call; as members they keep their capacity
    // from row to row.
    std::vector<std::size_t> m_candidates;
    std::vector<std::pair<std::size_t, std::size_t>> m_ordered;
};

}  // namespace

void BuildMagnetsOf(const CScheduleData& data, const std::vector<CMagnetRow*>& rows, bool markCurrent) {
    // Returns before any row is cleared, so without entries the rows keep what they held.
    if (data.m_arrEntries.empty()) return;
    CMagnetBuilder builder(data, markCurrent);
    builder.CountRows(rows);
    for (CMagnetRow* row : rows) builder.BuildRow(*row);
}

void BuildMagnets(const CScheduleData& data, std::vector<CMagnetRow>& rows, bool markCurrent) {
    std::vector<CMagnetRow*> all;
    all.reserve(rows.size());
    // The pointers hold because the vector of rows is not resized during the build.
    for (CMagnetRow& row : rows) all.push_back(&row);
    BuildMagnetsOf(data, all, markCurrent);
}

void BuildAbsenceBlocks(const CScheduleData& data, std::vector<CMagnetRow>& rows) {
    std::unordered_map<int, std::vector<CMagnetRow*>> byEntity;
    for (CMagnetRow& row : rows) {
        row.m_arrAbsences.clear();
        // Several rows may show the same entity, so each id leads to a list and every row in it
        // receives the blocks.
        byEntity[row.m_nEntityId].push_back(&row);
    }
    for (const CEntity& entity : data.m_arrEntities) {
        const auto found = byEntity.find(entity.m_nId);
        if (found == byEntity.end()) continue;
        for (const CAbsence& absence : entity.m_arrAbsences) {
            // Made once for each absence and copied into all the entity's rows.
            CItemTime block;
            block.Init(data, absence.m_dtStart, absence.m_tsLength, absence.m_bWholeDay);
            for (CMagnetRow* row : found->second) row->m_arrAbsences.push_back(block);
        }
    }
}
