#pragma once
// The texts of the contacts page's delete of entities: the question, which names what goes with
// the entities, and the refusal, which names the record that still holds one and what to do.
#include <vector>

#include "platform/core/cstring.h"

class CScheduleData;

// The question before the selected entities are deleted; it names each kind of record that goes
// with them (absences, rewards, stand-in records, keys, home rooms...) with its count.
CString EntityDeleteQuestion(const CScheduleData& data, const std::vector<int>& ids);
// Why none of the selected entities can be deleted, naming the first entity, the activity or
// lesson that holds it and the command that frees it.
CString EntityDeleteRefusal(const CScheduleData& data, const std::vector<int>& ids);
