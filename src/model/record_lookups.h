#pragma once
// The store's entities, activities and chime sets by id, for a pass that makes many lookups and
// changes no id or collection meanwhile (writing the document, settling states before it).
//
// Built once, it answers as CScheduleData::FindEntity, FindActivity and FindChimeSet do (the
// first record with the id; entity id 0 never matches) without their lock and hash map. It
// belongs to the thread that built it; the store must not change shape or ids while it is used.
// CStoreLookups asks the same questions of the store, for code written once for both.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/dense_ids.h"
#include "model/schedule_data.h"

// Positions of a collection's records by id.
template <class Collection>
class CIdPositions {
public:
    using Record = typename Collection::value_type;

    explicit CIdPositions(const Collection& collection) : m_collection(collection) {
        // Ids from 0 to a few times the count (as a store keeps them) go into a table; with
        // others every lookup asks the collection.
        const int largest = LargestDenseId(collection);
        if (largest < 0) return;
        m_positions.assign(static_cast<std::size_t>(largest) + 1, kNone);
        for (std::size_t i = 0; i < collection.size(); ++i) {
            unsigned& slot = m_positions[static_cast<std::size_t>(collection[i].m_nId)];
            if (slot == kNone) slot = static_cast<unsigned>(i);
        }
        m_bDense = true;
    }

    // The first record with the id, or nullptr.
    const Record* Find(int id) const {
        if (!m_bDense) {
            const auto found = m_collection.Find(id);
            return found == m_collection.end() ? nullptr : &*found;
        }
        if (id < 0 || static_cast<std::size_t>(id) >= m_positions.size()) return nullptr;
        const unsigned position = m_positions[static_cast<std::size_t>(id)];
        return position == kNone ? nullptr : &m_collection[position];
    }
    bool Has(int id) const { return Find(id) != nullptr; }

private:
    static constexpr unsigned kNone = ~0u;
    const Collection& m_collection;
    std::vector<unsigned> m_positions;
    bool m_bDense = false;
};

// The names and types of a collection of entities by position, side by side apart from the large
// records, for a pass that checks many references against the name written beside the id.
class CEntityNames {
public:
    explicit CEntityNames(const CEntityArray& entities);
    // Whether the entity, one of the collection's, has the name and the type.
    bool Matches(const CEntity& entity, std::wstring_view name, int type) const {
        const Key& key = m_keys[static_cast<std::size_t>(&entity - m_first)];
        if (key.length != name.size() || key.type != type) return false;
        // Names are short: compared here rather than by a call.
        const wchar_t* chars = m_chars.data() + key.offset;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (chars[i] != name[i]) return false;
        return true;
    }

private:
    struct Key {
        std::size_t offset;
        std::size_t length;
        int type;
    };
    const CEntity* m_first = nullptr;
    std::vector<Key> m_keys;
    std::wstring m_chars;
};

class CRecordLookups {
public:
    // withNames: the entities' names are noted too, for a pass that asks IsNamed of many.
    explicit CRecordLookups(const CScheduleData& data, bool withNames = false)
        : m_entities(data.m_arrEntities), m_activities(data.m_arrActivities), m_chimeSets(data.m_arrChimeSets) {
        if (withNames) m_names.emplace(data.m_arrEntities);
    }

    const CEntity* FindEntity(int id) const { return id == 0 ? nullptr : m_entities.Find(id); }
    const CActivity* FindActivity(int id) const { return m_activities.Find(id); }
    const CChimeSet* FindChimeSet(int id) const { return m_chimeSets.Find(id); }
    // Whether the entity (one that FindEntity gave) has the name and the type.
    bool IsNamed(const CEntity& entity, std::wstring_view name, int type) const {
        if (m_names) return m_names->Matches(entity, name, type);
        return entity.m_strName.str() == name && entity.m_nType == type;
    }

private:
    CIdPositions<CEntityArray> m_entities;
    CIdPositions<CActivityArray> m_activities;
    CIdPositions<CChimeSetArray> m_chimeSets;
    std::optional<CEntityNames> m_names;
};

// The store's own lookups, as pointers.
class CStoreLookups {
public:
    explicit CStoreLookups(const CScheduleData& data) : m_data(data) {}

    const CEntity* FindEntity(int id) const { return Found(m_data.m_arrEntities, m_data.FindEntity(id)); }
    const CActivity* FindActivity(int id) const { return Found(m_data.m_arrActivities, m_data.FindActivity(id)); }
    const CChimeSet* FindChimeSet(int id) const { return Found(m_data.m_arrChimeSets, m_data.FindChimeSet(id)); }
    bool IsNamed(const CEntity& entity, std::wstring_view name, int type) const {
        return entity.m_strName.str() == name && entity.m_nType == type;
    }

private:
    template <class Collection>
    static const typename Collection::value_type* Found(const Collection& collection,
                                                        typename Collection::const_iterator found) {
        return found == collection.end() ? nullptr : &*found;
    }

    const CScheduleData& m_data;
};
