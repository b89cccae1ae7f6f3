/*
 * Explains why a lesson cannot go to a time, as a problem line naming the lesson, the time and
 * whoever is in the way. The placement and swap checks build a probe entry, which carries the
 * lesson's activity and the wanted time, test it against the last bell first and then walk the
 * activity's members until one is away or busy. What counts as busy is passed in by each caller,
 * so describing a refusal and merely finding the refuser use the same walk. A problem with an
 * empty text means that no reason was found. The store is only read, and over-limit lines are
 * built from the problem list it already holds.
 */
#include "model/placement_refusal.h"

#include <algorithm>
#include <utility>

#include "model/lesson_hours.h"
#include "model/schedule_data.h"
#include "model/time_clash.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"

namespace {

constexpr int kSevereRefusal = 13;
// The lists beside the ids give the order in which the strings are passed to Format; the
// placeholders of each resource text must match it in number and order.
constexpr UINT kDoubleBookedId = 62400;     // lesson, time, who, other lesson
constexpr UINT kDoubleBookedAnyId = 62401;  // lesson, time, who
constexpr UINT kMemberAwayId = 62402;       // lesson, time, who
constexpr UINT kClashesWithId = 62403;      // lesson, time, other lesson
constexpr UINT kRefusalAfterLastBellId = 63100;  // lesson, time, bell schedule

CString LessonName(const CScheduleData& data, int activityId) {
    const auto activity = data.FindActivity(activityId);
    return activity == data.m_arrActivities.end() ? CString() : activity->GetDisplayName();
}

CString WhenText(const CScheduleData& data, const CTimetableEntry& at) { return at.FormatWhenText(data, 0, 0); }

// A stored lesson other than `at` (and the entries with serials skip and skip2) that the entity
// takes part in and that clashes with `at` in time.
const CTimetableEntry* FindLessonAt(const CScheduleData& data, const CEntity& entity, const CTimetableEntry& at,
                                    std::uint64_t skip, std::uint64_t skip2 = 0) {
    // The first match in store order is returned, though others may clash too. The pointer leads
    // into m_arrEntries and holds only while that vector is unchanged.
    const int chimeSet = at.GetChimeSetId(data);
    for (const CTimetableEntry& stored : data.m_arrEntries) {
        // The address test leaves out `at` when it is itself a stored entry. A probe is a separate
        // object, so the stored entry it stands for must be named by its serial; 0 skips nothing.
        if (&stored == &at || (skip != 0 && stored.GetSerial() == skip) || (skip2 != 0 && stored.GetSerial() == skip2))
            continue;
        if (stored.IsLinkedState(data) || !IsSameDay(stored.m_dtStart, at.m_dtStart)) continue;
        if (!EntriesClashInTime(data, stored, chimeSet, at)) continue;
        if (entity.TakesPartIn(data, stored)) return &stored;
    }
    return nullptr;
}

// The record is the id of the entity in the way, or 0 when the refusal is not about one entity.
CProblem Refusal(int record, const CString& text) {
    CProblem problem;
    problem.m_nKind = kSevereRefusal;
    problem.m_nRecord = record;
    problem.m_strText = text;
    return problem;
}

// "<lesson> cannot go to <time>: <who> would be double-booked [with <other>]."
CProblem DoubleBooked(const CScheduleData& data, int activityId, const CTimetableEntry& at, const CEntity& entity,
                      const CTimetableEntry* other) {
    CString text;
    // The other lesson can be unknown although the clash is certain; the shorter text then leaves
    // it out.
    if (other)
        text.Format(LoadResString(kDoubleBookedId), LessonName(data, activityId).GetString(),
                    WhenText(data, at).GetString(), entity.m_strName.GetString(),
                    LessonName(data, other->m_nActivity).GetString());
    else
        text.Format(LoadResString(kDoubleBookedAnyId), LessonName(data, activityId).GetString(),
                    WhenText(data, at).GetString(), entity.m_strName.GetString());
    return Refusal(entity.m_nId, text);
}

// "<lesson> cannot go to <time>: <who> is absent or not available then."
CProblem MemberAway(const CScheduleData& data, const CActivity& activity, const CTimetableEntry& at,
                    const CEntity& member) {
    CString text;
    text.Format(LoadResString(kMemberAwayId), activity.GetDisplayName().GetString(), WhenText(data, at).GetString(),
                member.m_strName.GetString());
    return Refusal(member.m_nId, text);
}

// The first member who keeps the activity's lesson from standing at the probe's time, away then or
// busy. clashAt (member, busy) tells whether the member is busy then and sets busy to that lesson
// where it is known. No member when every member is free.
struct MemberInTheWay {
    // Null when nobody is in the way; otherwise it points into the store's entities and holds only
    // while they are unchanged.
    const CEntity* member = nullptr;
    bool away = false;
    // Null for a member who is away, and also for a busy one whose other lesson was not found.
    const CTimetableEntry* busy = nullptr;
};

template <class ClashAt>
MemberInTheWay FindMemberInTheWay(const CScheduleData& data, const CActivity& activity, const CTimetableEntry& probe,
                                  ClashAt clashAt) {
    const COleDateTime start = probe.m_dtStart, end = probe.GetEndTime();
    for (const int id : activity.m_arrMembers) {
        const auto member = data.FindEntity(id);
        if (member == data.m_arrEntities.end()) continue;
        // Absence is tested before clashes, so a member who is both away and busy is reported as
        // away. The order of m_arrMembers decides which of several members is named.
        if (!member->IsAvailable(data, start, end) || member->IsAbsent(start, end)) return {&*member, true, nullptr};
        const CTimetableEntry* busy = nullptr;
        if (clashAt(*member, busy)) return {&*member, false, busy};
    }
    return {};
}

// The same as a line: nothing (an empty text) when every member is free.
template <class ClashAt>
CProblem DescribeMemberInTheWay(const CScheduleData& data, const CActivity& activity, const CTimetableEntry& probe,
                                ClashAt clashAt) {
    const MemberInTheWay found = FindMemberInTheWay(data, activity, probe, clashAt);
    if (!found.member) return CProblem();
    if (found.away) return MemberAway(data, activity, probe, *found.member);
    return DoubleBooked(data, activity.m_nId, probe, *found.member, found.busy);
}

}  // namespace

CProblem DescribePlacementRefusal(const CScheduleData& data, int activityId, const CTimetableEntry& at,
                                  std::uint64_t skipSerial) {
    const auto activity = data.FindActivity(activityId);
    if (activity == data.m_arrActivities.end()) return CProblem();
    // The copy takes on the given activity, so `at` may come from an entry of another lesson and
    // stays untouched.
    CTimetableEntry probe(at);
    probe.m_nActivity = activityId;
    // A lesson that ends too late is refused for that alone, even if members are busy as well.
    if (CProblem late = DescribeAfterLastBell(data, activityId, probe); !late.m_strText.IsEmpty()) return late;
    return DescribeMemberInTheWay(data, *activity, probe, [&](const CEntity& member, const CTimetableEntry*& busy) {
        // The store's clash test alone decides whether the member is busy. FindLessonAt only looks
        // for a lesson to name, and the serial to skip affects that name, not the decision.
        if (!data.EntityHasClash(member.m_nId, activityId, probe, 0)) return false;
        busy = FindLessonAt(data, member, probe, skipSerial);
        return true;
    });
}

// Makes the same checks in the same order as DescribePlacementRefusal, but builds no text and
// hands the index to the clash test. An id of 0 beside true means the last bell refused; otherwise
// it is the id of the member in the way.
CPlacementRefuser FindPlacementRefuser(const CScheduleData& data, const CActivity& activity, const CTimetableEntry& at,
                                       const CPlanIndex& index) {
    CTimetableEntry probe(at);
    probe.m_nActivity = activity.m_nId;
    if (EndsAfterLastLesson(data, activity.m_nId, probe)) return {true, 0};
    const MemberInTheWay found = FindMemberInTheWay(data, activity, probe, [&](const CEntity& member, const CTimetableEntry*&) {
        return data.EntityHasClash(member.m_nId, activity.m_nId, probe, 0, &index) != 0;
    });
    if (!found.member) return {};
    return {true, found.member->m_nId};
}

CProblem DescribeAfterLastBell(const CScheduleData& data, int activityId, const CTimetableEntry& at) {
    const auto activity = data.FindActivity(activityId);
    if (activity == data.m_arrActivities.end() || !EndsAfterLastLesson(data, activityId, at)) return CProblem();
    // Only start and length are taken over, so nothing else that `at` carries gets into the
    // wording of the time.
    CTimetableEntry probe(at.m_dtStart, at.m_tsLength);
    probe.m_nActivity = activityId;
    const auto chimeSet = data.FindChimeSet(probe.GetChimeSetId(data));
    CString text;
    text.Format(LoadResString(kRefusalAfterLastBellId), activity->GetDisplayName().GetString(),
                WhenText(data, probe).GetString(),
                chimeSet == data.m_arrChimeSets.end() ? L"" : chimeSet->m_strName.GetString());
    return Refusal(0, text);
}

CProblem DescribeSwapRefusal(const CScheduleData& data, const CTimetableEntry& moved, const CTimetableEntry& target) {
    // Each lesson goes to the other's start with its own length; the two leave their places.
    const std::pair<const CTimetableEntry*, const CTimetableEntry*> moves[] = {{&moved, &target}, {&target, &moved}};
    for (const auto& [lesson, other] : moves) {
        const auto activity = data.FindActivity(lesson->m_nActivity);
        if (activity == data.m_arrActivities.end()) continue;
        CTimetableEntry probe(other->m_dtStart, lesson->m_tsLength);
        probe.m_nActivity = lesson->m_nActivity;
        if (CProblem late = DescribeAfterLastBell(data, activity->m_nId, probe); !late.m_strText.IsEmpty()) return late;
        CProblem inTheWay =
            DescribeMemberInTheWay(data, *activity, probe, [&](const CEntity& member, const CTimetableEntry*& busy) {
                // Both serials are skipped because both lessons leave their places; otherwise each
                // would be found standing in the other's way. Here the lesson found is itself the
                // decision, unlike in DescribePlacementRefusal.
                busy = FindLessonAt(data, member, probe, moved.GetSerial(), target.GetSerial());
                return busy != nullptr;
            });
        if (!inTheWay.m_strText.IsEmpty()) return inTheWay;
    }
    return CProblem();
}

CProblem DescribeSwapRefusal(const CScheduleData& data, std::uint64_t movedSerial, std::uint64_t targetSerial) {
    const auto moved = data.FindEntryBySerial(movedSerial);
    const auto target = data.FindEntryBySerial(targetSerial);
    // When either serial no longer leads to an entry there is nothing to describe, and the result
    // has an empty text.
    if (moved == data.m_arrEntries.end() || target == data.m_arrEntries.end()) return CProblem();
    return DescribeSwapRefusal(data, *moved, *target);
}

// Takes the clash as given and tests no times: it only looks for words. The first member who also
// takes part in the other lesson is named; without one, the text names just the two lessons. Only
// an unknown activity gives an empty result.
CProblem DescribeClashRefusal(const CScheduleData& data, int activityId, const CTimetableEntry& at,
                              const CTimetableEntry& other) {
    const auto activity = data.FindActivity(activityId);
    if (activity == data.m_arrActivities.end()) return CProblem();
    CTimetableEntry probe(at);
    probe.m_nActivity = activityId;
    for (const int id : activity->m_arrMembers) {
        const auto member = data.FindEntity(id);
        if (member != data.m_arrEntities.end() && member->TakesPartIn(data, other))
            return DoubleBooked(data, activityId, probe, *member, &other);
    }
    CString text;
    text.Format(LoadResString(kClashesWithId), activity->GetDisplayName().GetString(),
                WhenText(data, probe).GetString(), LessonName(data, other.m_nActivity).GetString());
    return Refusal(0, text);
}

std::vector<CProblem> DescribeOverLimitRefusal(const CScheduleData& data, const std::vector<int>& overLimitBefore,
                                               const std::vector<std::uint64_t>& edited) {
    std::vector<CProblem> lines;
    for (const CProblem& problem : data.m_arrProblems) {
        // The binary search needs overLimitBefore sorted in ascending order. With 4 and 9 in it
        // and problems for records 4, 7 and 9, only 7 gets a line, as the others were over their
        // limit before the edit.
        if (std::binary_search(overLimitBefore.begin(), overLimitBefore.end(), problem.m_nRecord)) continue;
        const auto entity = data.FindEntity(problem.m_nRecord);
        if (entity == data.m_arrEntities.end()) continue;
        const CTimetableEntry* lesson = nullptr;
        const CTimetableEntry* other = nullptr;
        // Edited entries come first, so that the line speaks of a lesson the user has just
        // changed. The first one that the entity takes part in and that clashes with another of
        // its lessons is used.
        for (const std::uint64_t serial : edited) {
            const auto entry = data.FindEntryBySerial(serial);
            if (entry == data.m_arrEntries.end() || !entity->TakesPartIn(data, *entry)) continue;
            if ((other = FindLessonAt(data, *entity, *entry, serial))) {
                lesson = &*entry;
                break;
            }
        }
        // No edited entry explains the problem, so the entity's own overlap violation supplies the
        // lesson. Its counterpart may still be null, which leads to the shorter text.
        if (!lesson) {
            const auto entry = data.FindEntryBySerial(entity->FindOverlapViolation(data, false));
            if (entry != data.m_arrEntries.end()) {
                lesson = &*entry;
                other = FindLessonAt(data, *entity, *entry, entry->GetSerial());
            }
        }
        // When no lesson was found either way, the store's problem is passed on as it is, so that
        // the entity is still reported.
        lines.push_back(lesson ? DoubleBooked(data, lesson->m_nActivity, *lesson, *entity, other) : problem);
    }
    return lines;
}
