/*
 * Builds a plan with no slack: n classes, n teachers and n rooms, each needing exactly as many
 * hours as the plan has. Rounds pair every class with a teacher and a room of its own, so playing
 * the rounds one after another would be a timetable without conflicts. Only the summed hours per
 * trio survive, as activities with unplaced one-hour entries in a drawn order. One generator feeds
 * all draws in turn, so an added draw changes everything after it.
 */
#include "support/tight_plan.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <tuple>

#include "model/schedule_data.h"
#include "model/time_values.h"

void GenerateTightPlan(CScheduleData& data, int n, int days, int hoursPerDay, int meetings, unsigned seed) {
    data.ResetToNew(FALSE);
    data.m_dtStartDate = COleDateTime(2024, 9, 2, 0, 0, 0);
    data.m_dtFirstWeekday = COleDateTime(2000, 1, 3, 0, 0, 0);
    data.m_nDays = days;
    for (int i = 1; i <= 3 * n; ++i) {
        CEntity entity;
        entity.m_nId = i;
        entity.m_nType = i <= n ? 0 : i <= 2 * n ? 1 : 4;
        entity.m_strName.Format(i <= n ? L"Class %d" : i <= 2 * n ? L"Teacher %d" : L"Room %d", i);
        for (int d = 0; d < days; ++d) entity.m_tDayEnd[d] = MakeTimeOfDay(7 + hoursPerDay, 0);
        data.m_arrEntities.push_back(entity);
    }
    std::mt19937 random(seed);
    std::vector<int> teachers(static_cast<std::size_t>(n)), rooms(static_cast<std::size_t>(n));
    std::map<std::tuple<int, int, int>, int> hours;  // (class, teacher, room) -> meetings
    const int total = days * hoursPerDay;
    // Needs meetings above zero. With 45 hours and meetings of 4 there are 11 rounds, the last one
    // 5 hours long; a plan shorter than one meeting gets a single round of all its hours.
    const int rounds = std::max(1, total / meetings);
    for (int r = 0; r < rounds; ++r) {
        std::iota(teachers.begin(), teachers.end(), 0);
        std::iota(rooms.begin(), rooms.end(), 0);
        std::shuffle(teachers.begin(), teachers.end(), random);
        std::shuffle(rooms.begin(), rooms.end(), random);
        // The last round also takes the hours the rounds leave over.
        const int length = r + 1 < rounds ? meetings : total - meetings * (rounds - 1);
        // A trio drawn again in a later round adds to its hours instead of becoming a second
        // activity.
        for (int c = 0; c < n; ++c)
            hours[{c, teachers[static_cast<std::size_t>(c)], rooms[static_cast<std::size_t>(c)]}] += length;
    }
    int id = 1;
    for (const auto& [triple, count] : hours) {
        const auto [c, t, room] = triple;
        CActivity activity;
        activity.m_nId = id;
        activity.m_strName.Format(L"Lesson %d", id);
        // Entity ids run classes, teachers, rooms: with n = 10 the trio (2, 4, 7) becomes 3, 15
        // and 28.
        activity.m_arrMembers = {c + 1, n + t + 1, 2 * n + room + 1};
        activity.m_tsDuration = COleDateTimeSpan(0, count, 0, 0);
        activity.m_tsMeeting = COleDateTimeSpan(0, 1, 0, 0);
        data.m_arrActivities.push_back(activity);
        for (int k = 0; k < count; ++k) {
            CTimetableEntry entry(GetUnplacedDate(), COleDateTimeSpan(0, 1, 0, 0));
            entry.m_nActivity = id;
            entry.m_nState = kStateMovable;
            data.m_arrEntries.push_back(entry);
        }
        ++id;
    }
    // A drawn order, so that the search is not led by the rounds.
    std::vector<unsigned> key(data.m_arrEntries.size());
    for (unsigned& k : key) k = random();
    std::size_t i = 0;
    std::map<std::uint64_t, unsigned> keyOf;
    // Keys go by serial because positions change while sorting; equal keys keep the order of
    // creation.
    for (const CTimetableEntry& entry : data.m_arrEntries) keyOf[entry.GetSerial()] = key[i++];
    data.m_arrEntries.StableSort(
        [&](const CTimetableEntry& a, const CTimetableEntry& b) { return keyOf[a.GetSerial()] < keyOf[b.GetSerial()]; });
}
