#pragma once
// Why the plan refuses to put a lesson at a time, as lines of the message panel: each names the
// lesson, the time and who stands in the way (double-booked, absent or not available then), or
// the bell schedule whose last lesson it would outlast.
#include <cstdint>
#include <vector>

#include "model/problem.h"

class CActivity;
class CPlanIndex;
class CScheduleData;
class CTimetableEntry;

// An entry of the activity cannot go where `at` puts it: it would end after the last lesson of
// its bell schedule, or the first member of the activity who is absent or not available then, or
// who takes part in another lesson then, names the reason. The stored entry with serial
// skipSerial (the one being moved) is not counted. The text is empty when nothing stands in the
// way.
CProblem DescribePlacementRefusal(const CScheduleData& data, int activityId, const CTimetableEntry& at,
                                  std::uint64_t skipSerial);

// Who keeps an entry of the activity from `at`, as DescribePlacementRefusal finds it, without the
// words: whether anything does, and the record its line would name (the member in the way, 0 for
// the last bell). The index of the store, built while nothing edits it, spares the walks over
// the whole timetable that a line's wording needs.
struct CPlacementRefuser {
    bool refused = false;
    int record = 0;
};
CPlacementRefuser FindPlacementRefuser(const CScheduleData& data, const CActivity& activity, const CTimetableEntry& at,
                                       const CPlanIndex& index);

// An entry of the activity cannot go where `at` puts it because it would end after the last
// lesson of its bell schedule; an empty text when it would not.
CProblem DescribeAfterLastBell(const CScheduleData& data, int activityId, const CTimetableEntry& at);

// The stored entries `moved` (dragged) and `target` cannot exchange places: the first of the two
// that cannot take the other's start with its own length names why (its end after the last bell,
// a member away then, or a member in another lesson then, the two themselves left out). The text
// is empty when nothing stands in the way.
CProblem DescribeSwapRefusal(const CScheduleData& data, const CTimetableEntry& moved, const CTimetableEntry& target);
// The same for the stored entries with these serials; an empty text when one is not stored.
CProblem DescribeSwapRefusal(const CScheduleData& data, std::uint64_t movedSerial, std::uint64_t targetSerial);

// An entry of the activity cannot go where `at` puts it because it clashes with the stored entry
// `other`: names a member both share, or else the other lesson alone.
CProblem DescribeClashRefusal(const CScheduleData& data, int activityId, const CTimetableEntry& at,
                              const CTimetableEntry& other);

// An edit put entities over their overlap limit that were not over it before (overLimitBefore,
// sorted); the edit still stands and the problem list holds the overlap-limit problems. One line
// per such entity: the edited entry (of the serials in edited) that it takes part in and that
// clashes with another of its lessons, else the first entry its limit breaks at.
std::vector<CProblem> DescribeOverLimitRefusal(const CScheduleData& data, const std::vector<int>& overLimitBefore,
                                               const std::vector<std::uint64_t>& edited);
