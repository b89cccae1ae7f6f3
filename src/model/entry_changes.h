#pragma once
// The entries that differ between two versions of a timetable, such as the plan and its undo
// snapshot, whose entries name each other by serial.
#include <functional>

#include "model/schedule_data.h"

// Whether two versions of an entry hold the same values (the solver's candidate slots aside).
bool SameEntryValues(const CTimetableEntry& a, const CTimetableEntry& b);

// Calls visit for each entry of either collection that the other lacks or holds with other
// values: with the entry and its other version, or null where the other collection lacks it.
void ForEachChangedEntry(const CTimetableEntryArray& now, const CTimetableEntryArray& before,
                         const std::function<void(const CTimetableEntry&, const CTimetableEntry*)>& visit);
