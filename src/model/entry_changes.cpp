/*
 * Compares two versions of a timetable and reports the entries that differ. Entries are paired by
 * serial, by position when both collections list the same serials in the same order and through a
 * hash map otherwise; each pair is then compared value by value.
 */
#include "model/entry_changes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace {

bool SameReplacement(const CReplacement& a, const CReplacement& b) {
    return a.m_nEntity == b.m_nEntity && a.m_nReplacing == b.m_nReplacing && a.m_bPaid == b.m_bPaid &&
           a.m_bExtending == b.m_bExtending && a.m_strRemark == b.m_strRemark && a.m_strFund == b.m_strFund;
}

}  // namespace

// The serial is not compared, as it says which entry this is, not what it holds. Replacements must
// agree in number and order. A field added to the entry has to be added here, or a change to it
// alone goes unreported.
bool SameEntryValues(const CTimetableEntry& a, const CTimetableEntry& b) {
    return a.m_nActivity == b.m_nActivity && a.m_dtStart == b.m_dtStart && a.m_dtUnmovedStart == b.m_dtUnmovedStart &&
           a.m_tsLength == b.m_tsLength && a.m_dwWork == b.m_dwWork && a.m_strRemark == b.m_strRemark &&
           a.m_nState == b.m_nState && a.m_arrRooms == b.m_arrRooms && a.m_arrPairs == b.m_arrPairs &&
           a.m_nWorkOrder == b.m_nWorkOrder && a.m_dWorkWeight == b.m_dWorkWeight && a.m_bState3 == b.m_bState3 &&
           a.m_bState6 == b.m_bState6 && a.m_bLinked == b.m_bLinked &&
           std::equal(a.m_arrReplacements.begin(), a.m_arrReplacements.end(), b.m_arrReplacements.begin(),
                      b.m_arrReplacements.end(), SameReplacement);
}

void ForEachChangedEntry(const CTimetableEntryArray& now, const CTimetableEntryArray& before,
                         const std::function<void(const CTimetableEntry&, const CTimetableEntry*)>& visit) {
    const auto compare = [&](const CTimetableEntry& a, const CTimetableEntry* b) {
        if (!b || !SameEntryValues(a, *b)) visit(a, b);
    };
    // A move leaves both collections in step; anything else pairs the entries by serial.
    const bool inStep = now.size() == before.size() &&
                        std::equal(now.begin(), now.end(), before.begin(), [](const auto& a, const auto& b) {
                            return a.GetSerial() == b.GetSerial();
                        });
    if (inStep) {
        for (std::size_t i = 0; i < now.size(); ++i) compare(now[i], &before[i]);
        return;
    }
    // Example: before holds serials 1, 2, 3 and now holds 1, 3, 4. Entries 1 and 3 are compared, 4
    // is visited with null, and 2 stays in the map for the last loop. The map points into before,
    // so visit must not alter that collection.
    std::unordered_map<std::uint64_t, const CTimetableEntry*> earlier;
    for (const CTimetableEntry& entry : before) earlier.emplace(entry.GetSerial(), &entry);
    for (const CTimetableEntry& entry : now) {
        const auto found = earlier.find(entry.GetSerial());
        compare(entry, found == earlier.end() ? nullptr : found->second);
        if (found != earlier.end()) earlier.erase(found);
    }
    // What is left exists in before alone. The map sets the order of these visits, so callers
    // cannot rely on it.
    for (const auto& [serial, entry] : earlier) compare(*entry, nullptr);
}
