#pragma once
// The old id to new id of every collection that a save renumbered (CScheduleData::RenumberIds),
// so that whatever holds ids outside the store (the pages, their selections and side lists)
// can follow its records to their new ids.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "model/dense_ids.h"

// Old id to new id of one collection; an id of no record maps to 0. Where two records share an
// id, the first one's number counts.
class CIdMap {
public:
    template <class Collection>
    void Number(const Collection& collection) {
        m_map.clear();
        m_dense.clear();
        // Ids from 0 to a few times the count (as a store keeps them) are looked up in a table;
        // others in a map.
        int next = 0;
        if (const int largest = LargestDenseId(collection); largest >= 0) {
            m_dense.assign(static_cast<std::size_t>(largest) + 1, 0);
            for (const auto& record : collection) {
                int& slot = m_dense[static_cast<std::size_t>(record.m_nId)];
                ++next;
                if (slot == 0) slot = next;
            }
            return;
        }
        m_map.reserve(collection.size());
        for (const auto& record : collection) m_map.emplace(record.m_nId, ++next);
    }
    int operator()(int old) const {
        if (!m_dense.empty() || m_map.empty())
            return old >= 0 && static_cast<std::size_t>(old) < m_dense.size() ? m_dense[static_cast<std::size_t>(old)] : 0;
        const auto hit = m_map.find(old);
        return hit == m_map.end() ? 0 : hit->second;
    }
    // Whether every record kept its id.
    bool KeepsEveryId() const {
        for (std::size_t old = 0; old < m_dense.size(); ++old)
            if (m_dense[old] != 0 && static_cast<std::size_t>(m_dense[old]) != old) return false;
        for (const auto& [old, renumbered] : m_map)
            if (old != renumbered) return false;
        return true;
    }
    // Maps every id of the list in place; ids of no record are dropped.
    void MapList(std::vector<int>& ids) const {
        auto kept = ids.begin();
        for (int id : ids)
            if (const int n = (*this)(id)) *kept++ = n;
        ids.erase(kept, ids.end());
    }

private:
    std::vector<int> m_dense;  // old id to new id, when the ids are small
    std::unordered_map<int, int> m_map;
};

class CIdRenumbering {
public:
    bool KeepsEveryId() const {
        return m_entities.KeepsEveryId() && m_activities.KeepsEveryId() && m_groups.KeepsEveryId() &&
               m_chimeSets.KeepsEveryId();
    }

    CIdMap m_entities;
    CIdMap m_activities;
    CIdMap m_groups;
    CIdMap m_chimeSets;
};
