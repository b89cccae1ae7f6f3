#pragma once
// Why an entity may not join an activity, where the rule gives a reason the user can act on.
#include "platform/core/cstring.h"
#include "platform/core/win_types.h"

class CActivity;
class CEntity;
class CScheduleData;

// The text (entity name, task text) that says why the entity cannot join the activity: for a
// room, the activity has a Location, which stands in for rooms, or one of its lessons would take
// the room from another lesson; for anything else the generic text.
UINT JoinRefusalText(const CScheduleData& data, const CActivity& activity, const CEntity& entity, UINT generic);

// The whole text that says why the entity cannot join the activity, shown as taskText: it is
// marked unavailable, is in the task already, or one of the task's lessons (named by day and
// time) clashes with another of theirs, finds them away or outside their hours, or names them
// already; for a room, the texts above. Empty when it may join.
CString JoinRefusalReason(const CScheduleData& data, const CActivity& activity, const CEntity& entity,
                          const CString& taskText, UINT generic);
