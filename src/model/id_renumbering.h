#pragma once
// The old id to new id of every collection that a save renumbered (CScheduleData::RenumberIds),
// so that whatever holds ids outside the store (the pages, their selections and side lists)
// can follow its records to their new ids.
#include <unordered_map>
#include <vector>

// Old id to new id of one collection; an id of no record maps to 0.
class CIdMap {
public:
    template <class Collection>
    void Number(const Collection& collection) {
        m_map.clear();
        m_map.reserve(collection.size());
        int next = 0;
        for (const auto& record : collection) m_map.emplace(record.m_nId, ++next);
    }
    int operator()(int old) const {
        const auto hit = m_map.find(old);
        return hit == m_map.end() ? 0 : hit->second;
    }
    // Whether every record kept its id.
    bool KeepsEveryId() const {
        for (const auto& [old, renumbered] : m_map)
            if (old != renumbered) return false;
        return true;
    }
    // Maps every id of the list in place; ids of no record are dropped.
    void MapList(std::vector<int>& ids) const {
        std::vector<int> mapped;
        mapped.reserve(ids.size());
        for (int id : ids)
            if (const int n = (*this)(id)) mapped.push_back(n);
        ids.swap(mapped);
    }

private:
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
