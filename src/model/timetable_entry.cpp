/*
 * Makes, copies, moves and orders timetable entries. Identity runs through the first half:
 * constructors and copies draw a new serial from NextSerial, copy assignment leaves the target's
 * serial alone because CopyFieldsFrom passes over it, and moves take the source's serial along.
 * The sorting at the end comes in two forms that must give the same order, so a change to one
 * belongs in the other too: LessEntryByStartAndName compares two entries directly, while
 * OrderEntriesByStartAndName compares keys prepared beforehand and returns positions, leaving the
 * entries where they are.
 */
#include "model/timetable_entry.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "model/schedule_data.h"
#include "model/time_values.h"

// Each thread takes serials from the shared counter a block at a time, so that making entries
// (a load makes one per stored entry) seldom touches the counter; serials stay unique and never 0.
std::uint64_t CTimetableEntry::NextSerial() {
    constexpr std::uint64_t kBlock = 1024;
    static std::atomic<std::uint64_t> counter{0};
    // end is one past the thread's last serial. Equal values mean that the block is used up, which
    // is also how a thread starts, so its first call fetches a block. Serials a thread leaves
    // unused are skipped, and across threads they do not tell the order of creation.
    thread_local std::uint64_t next = 0, end = 0;
    if (next == end) {
        // The first refill reads 0 and hands out 1 to 1024 (end is 1025), the next one, on
        // whichever thread, 1025 to 2048. The + 1 keeps 0 out. Relaxed order is enough because
        // nothing but the counter itself is shared through it.
        next = counter.fetch_add(kBlock, std::memory_order_relaxed) + 1;
        end = next + kBlock;
    }
    return next++;
}

CTimetableEntry::CTimetableEntry() : m_nSerial(NextSerial()) {}

CTimetableEntry::CTimetableEntry(const COleDateTime& start, const COleDateTimeSpan& length)
    : m_dtStart(start), m_tsLength(length), m_dtUnmovedStart(start), m_nSerial(NextSerial()) {}

CTimetableEntry::CTimetableEntry(const CScheduleData& data, int day, __time64_t start, __time64_t end)
    : m_nSerial(NextSerial()) {
    // The date comes from the plan day alone; start contributes just its local hour and minute.
    const COleDateTime date = data.GetDayDate(day);
    m_dtStart = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), GetLocalHour(start), GetLocalMinute(start), 0);
    m_dtUnmovedStart = m_dtStart;
    // Integer division drops the odd seconds before the minutes become a fraction of a day: 5430
    // seconds give 90 minutes, which is 0.0625.
    m_tsLength = COleDateTimeSpan(static_cast<double>((end - start) / 60) / 1440.0);
}

CTimetableEntry::CTimetableEntry(const CTimetableEntry& other) : m_nSerial(NextSerial()) { CopyFieldsFrom(other); }

CTimetableEntry& CTimetableEntry::operator=(const CTimetableEntry& other) {
    if (this != &other) CopyFieldsFrom(other);
    return *this;
}

// Must stay noexcept: a growing std::vector copies its elements when their move may throw, and a
// copy draws a new serial, so stored entries would lose their identity. A new field has to be
// added here, in the move assignment and in CopyFieldsFrom.
CTimetableEntry::CTimetableEntry(CTimetableEntry&& other) noexcept
    : m_nActivity(other.m_nActivity),
      m_bLinked(other.m_bLinked),
      m_dtStart(other.m_dtStart),
      m_tsLength(other.m_tsLength),
      m_nState(other.m_nState),
      m_bState3(other.m_bState3),
      m_bState6(other.m_bState6),
      m_dwWork(other.m_dwWork),
      m_arrReplacements(std::move(other.m_arrReplacements)),
      m_arrRooms(std::move(other.m_arrRooms)),
      m_dtUnmovedStart(other.m_dtUnmovedStart),
      m_strRemark(std::move(other.m_strRemark)),
      m_arrSlots(std::move(other.m_arrSlots)),
      m_arrPairs(std::move(other.m_arrPairs)),
      m_nWorkOrder(other.m_nWorkOrder),
      m_dWorkWeight(other.m_dWorkWeight),
      m_nSerial(other.m_nSerial) {}

CTimetableEntry& CTimetableEntry::operator=(CTimetableEntry&& other) noexcept {
    if (this == &other) return *this;
    m_nActivity = other.m_nActivity;
    m_dtStart = other.m_dtStart;
    m_dtUnmovedStart = other.m_dtUnmovedStart;
    m_tsLength = other.m_tsLength;
    m_dwWork = other.m_dwWork;
    m_strRemark = std::move(other.m_strRemark);
    m_nState = other.m_nState;
    m_arrSlots = std::move(other.m_arrSlots);
    m_arrReplacements = std::move(other.m_arrReplacements);
    m_arrRooms = std::move(other.m_arrRooms);
    m_arrPairs = std::move(other.m_arrPairs);
    m_nWorkOrder = other.m_nWorkOrder;
    m_dWorkWeight = other.m_dWorkWeight;
    m_bState3 = other.m_bState3;
    m_bState6 = other.m_bState6;
    m_bLinked = other.m_bLinked;
    m_nSerial = other.m_nSerial;
    return *this;
}

// Leaves out m_nSerial on purpose: the copy constructor has already drawn a new one, and the copy
// assignment has to keep the target's.
void CTimetableEntry::CopyFieldsFrom(const CTimetableEntry& other) {
    m_nActivity = other.m_nActivity;
    m_dtStart = other.m_dtStart;
    m_dtUnmovedStart = other.m_dtUnmovedStart;
    m_tsLength = other.m_tsLength;
    m_dwWork = other.m_dwWork;
    m_strRemark = other.m_strRemark;
    m_nState = other.m_nState;
    m_arrSlots = other.m_arrSlots;
    m_arrReplacements = other.m_arrReplacements;
    m_arrRooms = other.m_arrRooms;
    m_arrPairs = other.m_arrPairs;
    m_nWorkOrder = other.m_nWorkOrder;
    m_dWorkWeight = other.m_dWorkWeight;
    m_bState3 = other.m_bState3;
    m_bState6 = other.m_bState6;
    m_bLinked = other.m_bLinked;
}

COleDateTime CTimetableEntry::GetEndTime() const { return m_dtStart + m_tsLength; }

void CTimetableEntry::SetState(int state) {
    // The flags add up and leave m_nState as it was: after 2, 3 and 7 the stored state is still 2,
    // with m_bState3 and m_bLinked both set. A later 2 clears them again.
    switch (state) {
    case kStateFaulty: m_bState3 = 1; break;
    case kStateMemberAway: m_bState6 = 1; break;
    case kStateLinked: m_bLinked = 1; break;
    default:
        m_nState = state;
        m_bState3 = m_bState6 = m_bLinked = 0;
        break;
    }
}

namespace {

// Whole minutes of a date on a straight number line, with the half-second bias; the lowest
// value for a date that is not valid.
long long MinuteKey(const COleDateTime& t) {
    if (t.GetStatus() != COleDateTime::valid) return std::numeric_limits<long long>::min();
    // The bias guards against rounding: 10:30 is minute 630 of its day, but held as a double a
    // hair too low it would be floored to 629.
    return static_cast<long long>(std::floor((COleDateTime::ToLinear(t.m_dt) + kHalfSecondBias) * 1440.0));
}

}  // namespace

bool LessEntryByStartAndName::operator()(const CTimetableEntry& a, const CTimetableEntry& b) const {
    const long long ka = MinuteKey(a.m_dtUnmovedStart);
    const long long kb = MinuteKey(b.m_dtUnmovedStart);
    if (ka != kb) return ka > kb;
    const auto activityA = m_data.FindActivity(a.m_nActivity);
    const auto activityB = m_data.FindActivity(b.m_nActivity);
    const bool hasA = activityA != m_data.m_arrActivities.end();
    const bool hasB = activityB != m_data.m_arrActivities.end();
    // With both activities missing neither entry comes first, which a strict order needs; with one
    // missing, the entry that has its activity leads.
    if (!hasA || !hasB) return hasA && !hasB;
    return activityA->GetDisplayName().Compare(activityB->GetDisplayName()) < 0;
}

std::vector<std::size_t> OrderEntriesByStartAndName(const CScheduleData& data,
                                                    const std::vector<CTimetableEntry>& entries) {
    // Each activity's display name becomes its rank among the names (equal names, equal ranks),
    // so that the sort compares numbers: the names are compared once per activity, not at
    // every comparison of two entries.
    const std::size_t activities = data.m_arrActivities.size();
    std::vector<CString> names(activities);
    for (std::size_t a = 0; a < activities; ++a) names[a] = data.m_arrActivities[a].GetDisplayName();
    std::vector<std::size_t> byName(activities);
    std::iota(byName.begin(), byName.end(), std::size_t{0});
    std::sort(byName.begin(), byName.end(),
              [&](std::size_t a, std::size_t b) { return names[a].Compare(names[b]) < 0; });
    std::vector<std::size_t> rankOf(activities);
    std::size_t rank = 0;
    for (std::size_t k = 0; k < activities; ++k) {
        // The names B, A, B sort to A, B, B and give the ranks 1, 0, 1 by activity position. How
        // the sort arranges equal names does not matter, since they share a rank.
        if (k > 0 && names[byName[k - 1]].Compare(names[byName[k]]) != 0) ++rank;
        rankOf[byName[k]] = rank;
    }
    struct Key {
        long long minute;
        std::size_t rank;  // past every name's when the activity is missing
    };
    // Ranks run up to activities - 1 at most, so the count itself sorts behind each of them.
    const std::size_t missing = activities;
    std::vector<Key> keys;
    keys.reserve(entries.size());
    for (const CTimetableEntry& entry : entries) {
        const auto activity = data.FindActivity(entry.m_nActivity);
        const bool found = activity != data.m_arrActivities.end();
        keys.push_back({MinuteKey(entry.m_dtUnmovedStart),
                        found ? rankOf[static_cast<std::size_t>(activity - data.m_arrActivities.begin())] : missing});
    }
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The comparison of LessEntryByStartAndName, on the keys.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const Key& a = keys[i];
        const Key& b = keys[j];
        if (a.minute != b.minute) return a.minute > b.minute;
        return a.rank < b.rank;
    });
    return order;
}
