// The old id to new id map of a save: small ids go through a table, any others through a map,
// and both answer alike.
#include <gtest/gtest.h>

#include <vector>

#include "model/id_renumbering.h"

namespace {

struct Record {
    int m_nId;
};

struct IdMapCase {
    const char* what;
    std::vector<int> ids;      // of the records, in collection order
    std::vector<int> asked;    // old ids looked up
    std::vector<int> numbers;  // their new ids
    bool keepsEveryId;
};
const IdMapCase kIdMaps[] = {
    {"numbered in order", {1, 2, 3}, {0, 1, 2, 3, 4, -1}, {0, 1, 2, 3, 0, 0}, true},
    {"gaps and another order", {7, 2, 30}, {2, 7, 30, 3, 31, 0}, {2, 1, 3, 0, 0, 0}, false},
    {"a shared id counts its first record", {5, 5, 1}, {5, 1}, {1, 3}, false},
    {"an id of 0 is a record's id", {0, 1}, {0, 1, 2}, {1, 2, 0}, false},
    {"a negative id", {-4, 2}, {-4, 2, 0, 1}, {1, 2, 0, 0}, false},
    {"a shared negative id counts its first record", {-3, -3, 1}, {-3, 1}, {1, 3}, false},
    {"a huge id", {1, 2000000000}, {1, 2000000000, 2, 1999999999}, {1, 2, 0, 0}, false},
    {"a huge id moved", {2000000000, 1}, {2000000000, 1}, {1, 2}, false},
    {"no records", {}, {0, 1}, {0, 0}, true},
};

TEST(IdMap, GivesEachRecordItsPositionAndDropsIdsOfNoRecord) {
    for (const IdMapCase& c : kIdMaps) {
        std::vector<Record> records;
        for (int id : c.ids) records.push_back(Record{id});
        CIdMap map;
        map.Number(records);
        for (std::size_t i = 0; i < c.asked.size(); ++i)
            EXPECT_EQ(map(c.asked[i]), c.numbers[i]) << c.what << ": id " << c.asked[i];
        EXPECT_EQ(map.KeepsEveryId(), c.keepsEveryId) << c.what;

        // A list keeps the order of the ids it keeps.
        std::vector<int> list = c.asked;
        map.MapList(list);
        std::vector<int> expected;
        for (int n : c.numbers)
            if (n != 0) expected.push_back(n);
        EXPECT_EQ(list, expected) << c.what;
    }
}

TEST(IdMap, NumberingAgainForgetsTheFormerCollection) {
    CIdMap map;
    map.Number(std::vector<Record>{{-1}, {9}});
    map.Number(std::vector<Record>{{3}});
    EXPECT_EQ(map(-1), 0);
    EXPECT_EQ(map(9), 0);
    EXPECT_EQ(map(3), 1);
}

}  // namespace
