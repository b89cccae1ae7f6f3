#pragma once
// The order in which the lists, boards and cards show entities: by type as the store keeps them
// (teachers of both kinds together), and within a type by name as people read it, numbers by
// their value ("5a", "6a", ..., "10a", "12e"). The store keeps the order its files have.
#include <functional>
#include <vector>

#include "model/entity.h"

class CScheduleData;

std::vector<std::reference_wrapper<const CEntity>> EntitiesAsRead(const CScheduleData& data);
