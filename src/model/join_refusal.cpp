/*
 * Finds the text that explains why an entity cannot join an activity. JoinRefusalReason first asks
 * the store whether joining is allowed, then tests the causes from the entity itself to the single
 * lessons, and the first that applies is worded. Rooms are handed to JoinRefusalText, which picks
 * only a string id.
 */
#include "model/join_refusal.h"

#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"

namespace {

constexpr UINT kLocationSetId = 62404;
constexpr UINT kRoomTakenId = 62405;
// Why someone else than a room cannot join: (name, task) and, for a lesson, its day and time.
constexpr UINT kUnavailableId = 62933;
constexpr UINT kAlreadyInId = 62934;
constexpr UINT kLessonClashId = 62935;
constexpr UINT kLessonNamesThemId = 62936;
constexpr UINT kLessonOutsideHoursId = 62937;
constexpr UINT kLessonAwayId = 62938;

}  // namespace

UINT JoinRefusalText(const CScheduleData& data, const CActivity& activity, const CEntity& entity, UINT generic) {
    // The two special texts fit only an available room that is not yet in the activity.
    if (entity.m_nType != kEntityRoom || entity.m_bUnavailable || activity.HasEntity(entity)) return generic;
    if (!activity.m_strLocation.IsEmpty()) return kLocationSetId;
    // Only the answer 2 means that the room is taken; other conflicts get the generic text.
    return activity.GetRoomConflict(data, entity.m_nId) == 2 ? kRoomTakenId : generic;
}

CString JoinRefusalReason(const CScheduleData& data, const CActivity& activity, const CEntity& entity,
                          const CString& taskText, UINT generic) {
    // From here on joining is refused, so every path below gives a text.
    if (data.CanAddEntityToActivity(activity.m_nId, entity.m_nId)) return CString();
    CString text;
    const auto say = [&](UINT id) {
        text.Format(LoadResString(id), entity.m_strName.GetString(), taskText.GetString());
        return text;
    };
    if (entity.m_bUnavailable) return say(kUnavailableId);
    if (activity.HasEntity(entity)) return say(kAlreadyInId);
    if (entity.m_nType == kEntityRoom) return say(JoinRefusalText(data, activity, entity, generic));
    // The first lesson of the task that keeps them out; an absence is named before the hours,
    // which it takes away.
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        // Only the task's own lessons can keep the entity out.
        if (entry.m_nActivity != activity.m_nId) continue;
        UINT why = 0;
        // The order decides which reason is named when several hold for one lesson.
        if (data.EntityHasClash(entity.m_nId, activity.m_nId, entry, 0)) why = kLessonClashId;
        else if (entry.HasParticipant(entity.m_nId)) why = kLessonNamesThemId;
        else if (entity.IsAbsent(entry.m_dtStart, entry.GetEndTime())) why = kLessonAwayId;
        else if (!entry.IsEntityAvailable(data, entity)) why = kLessonOutsideHoursId;
        if (!why) continue;
        text.Format(LoadResString(why), entity.m_strName.GetString(), taskText.GetString(),
                    entry.m_dtStart.Format(L"%d/%m/%Y").GetString(), entry.m_dtStart.Format(L"%H:%M").GetString());
        return text;
    }
    // No single lesson explains the refusal, so the caller's text is used.
    return say(generic);
}
