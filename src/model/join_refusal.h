#pragma once
// Why an entity may not join an activity, where the rule gives a reason the user can act on.
#include "platform/core/win_types.h"

class CActivity;
class CEntity;
class CScheduleData;

// The text (entity name, task text) that says why the entity cannot join the activity: for a
// room, the activity has a Location, which stands in for rooms, or one of its lessons would take
// the room from another lesson; for anything else the generic text.
UINT JoinRefusalText(const CScheduleData& data, const CActivity& activity, const CEntity& entity, UINT generic);
