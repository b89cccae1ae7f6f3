/*
 * Packs entity names end to end for Matches to compare by position.
 */
#include "model/record_lookups.h"

CEntityNames::CEntityNames(const CEntityArray& entities) {
    if (entities.empty()) return;
    m_first = &entities[0];
    m_keys.reserve(entities.size());
    for (const CEntity& entity : entities) {
        const std::wstring& name = entity.m_strName.str();
        // Must precede the append: names of lengths 3 and 2 get offsets 0 and 3.
        m_keys.push_back(Key{m_chars.size(), name.size(), entity.m_nType});
        m_chars += name;
    }
}
