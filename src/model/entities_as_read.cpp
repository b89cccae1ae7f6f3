/*
 * Sorts references to the store's entities by type class, then by name, leaving the store's own
 * order alone; the result is usable only while those entities stay in place.
 */
#include "model/entities_as_read.h"

#include <algorithm>

#include "model/schedule_data.h"
#include "platform/core/names_as_read.h"

namespace {

// Types 1 and 2 are one class of staff.
int EntityClass(int type) { return type == 2 ? 1 : type; }

}  // namespace

std::vector<std::reference_wrapper<const CEntity>> EntitiesAsRead(const CScheduleData& data) {
    std::vector<std::reference_wrapper<const CEntity>> entities(data.m_arrEntities.begin(), data.m_arrEntities.end());
    // Stable, so entities equal in class and name keep their store order.
    std::stable_sort(entities.begin(), entities.end(), [](const CEntity& a, const CEntity& b) {
        const int ca = EntityClass(a.m_nType), cb = EntityClass(b.m_nType);
        if (ca != cb) return ca < cb;
        return CompareNamesAsRead(a.m_strName.str(), b.m_strName.str()) < 0;
    });
    return entities;
}
