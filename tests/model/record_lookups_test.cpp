// The lookup table of a write pass answers as the store's own lookups, whether the ids go into
// its table or are asked of the store.
#include <gtest/gtest.h>

#include <vector>

#include "model/record_lookups.h"
#include "model/schedule_data.h"

namespace {

struct LookupCase {
    const char* what;
    std::vector<int> ids;  // of the records of each collection, in collection order
};
const LookupCase kLookups[] = {
    {"numbered in order", {1, 2, 3}},
    {"gaps and another order", {7, 2, 30}},
    {"a shared id", {5, 5, 1}},
    {"an id of 0", {0, 1}},
    {"a negative id", {-4, 2}},
    {"a huge id", {1, 2000000000}},
    {"no records", {}},
};
const int kAsked[] = {0, 1, 2, 3, 4, 5, 7, 30, 31, -1, -4, 2000000000, 1999999999};

TEST(RecordLookups, AnswerAsTheStoreDoes) {
    for (const LookupCase& c : kLookups) {
        CScheduleData data;
        for (int id : c.ids) {
            data.m_arrEntities.emplace_back().m_nId = id;
            data.m_arrActivities.emplace_back().m_nId = id;
            data.m_arrChimeSets.emplace_back().m_nId = id;
        }
        const CRecordLookups lookups(data);
        const CStoreLookups store(data);
        for (int id : kAsked) {
            EXPECT_EQ(lookups.FindEntity(id), store.FindEntity(id)) << c.what << ", " << id;
            EXPECT_EQ(lookups.FindActivity(id), store.FindActivity(id)) << c.what << ", " << id;
            EXPECT_EQ(lookups.FindChimeSet(id), store.FindChimeSet(id)) << c.what << ", " << id;
        }
    }
}

// Whether an entity has the name and type written beside its id: the same answer with the table
// of names that a read pass keeps as without it.
TEST(RecordLookups, NamesAnswerAsTheEntitiesDo) {
    const struct {
        const wchar_t* name;
        int type;
    } kEntities[] = {{L"5a", 0}, {L"Ann Lee", 1}, {L"", 2}, {L"A101", 4}, {L"5a", 1}};
    const struct {
        const wchar_t* name;
        int type;
    } kAsked[] = {{L"5a", 0}, {L"5a", 1}, {L"5A", 0}, {L"5", 0}, {L"5ab", 0}, {L"Ann Lee", 1},
                  {L"Ann Lea", 1}, {L"", 2}, {L"", 0}, {L"A101", 4}, {L"A101", 3}};
    CScheduleData data;
    for (const auto& e : kEntities) {
        CEntity& entity = data.m_arrEntities.emplace_back();
        entity.m_strName = e.name;
        entity.m_nType = e.type;
    }
    const CRecordLookups plain(data), named(data, true);
    for (const CEntity& entity : data.m_arrEntities)
        for (const auto& a : kAsked) {
            const bool expected = entity.m_strName.str() == a.name && entity.m_nType == a.type;
            EXPECT_EQ(plain.IsNamed(entity, a.name, a.type), expected) << entity.m_strName.str() << " asked " << a.name << ", " << a.type;
            EXPECT_EQ(named.IsNamed(entity, a.name, a.type), expected) << entity.m_strName.str() << " asked " << a.name << ", " << a.type;
        }
}

}  // namespace
