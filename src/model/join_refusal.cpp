#include "model/join_refusal.h"

#include "model/schedule_data.h"

namespace {

constexpr UINT kLocationSetId = 62404;
constexpr UINT kRoomTakenId = 62405;

}  // namespace

UINT JoinRefusalText(const CScheduleData& data, const CActivity& activity, const CEntity& entity, UINT generic) {
    if (entity.m_nType != kEntityRoom || entity.m_bUnavailable || activity.HasEntity(entity)) return generic;
    if (!activity.m_strLocation.IsEmpty()) return kLocationSetId;
    return activity.GetRoomConflict(data, entity.m_nId) == 2 ? kRoomTakenId : generic;
}
