/*
 * Checks that looking up records by id in a CRecordArray gives the position a plain walk from the
 * front gives. A long random run changes one array step by step and compares both answers after
 * each step, once with ids close together and once far apart; fixed cases then cover extreme ids,
 * shared ids and copies. Ids may be edited in place, but an edit that makes two records share an
 * id must be followed by InvalidateIndex.
 */
#include "model/record_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace {

struct Item {
    int m_nId = 0;
    int m_nValue = 0;
};

using Array = CRecordArray<Item>;

// The answer of a walk from the front.
std::size_t Walk(const Array& array, int id) {
    // The first match wins and a missing id gives size(), which settles what FindIndex must answer
    // for shared and absent ids.
    for (std::size_t i = 0; i < array.size(); ++i)
        if (array[i].m_nId == id) return i;
    return array.size();
}

void ExpectSameAsWalk(const Array& array, int spread, const char* step) {
    // The ids in use are 0 to 39 times the spread, so -1 and 40 ask just outside them.
    for (int n = -1; n <= 40; ++n)
        for (int id : {n * spread, n * spread + 1})
            ASSERT_EQ(array.FindIndex(id), Walk(array, id)) << step << ", id " << id;
}

// Keys one apart are mapped by a table of positions, keys far apart by a hash map; both must
// answer as the walk does.
class RecordArrayBySpread : public testing::TestWithParam<int> {};

TEST_P(RecordArrayBySpread, LookupsMatchAWalkThroughEveryKindOfChange) {
    const int spread = GetParam();
    std::mt19937 random(7);
    Array array;
    for (int i = 0; i < 2000; ++i) {
        const int id = static_cast<int>(random() % 40) * spread;
        switch (random() % 8) {
        case 0: array.push_back({id, i}); break;
        case 1: array.insert(array.begin() + static_cast<long>(array.empty() ? 0 : random() % array.size()), {id, i}); break;
        case 2:
            if (!array.empty()) array.erase(array.begin() + static_cast<long>(random() % array.size()));
            break;
        case 3: array.Sort([](const Item& a, const Item& b) { return a.m_nValue > b.m_nValue; }); break;
        case 4:
            // Keys edited in place, as a renumbering does; a key that another record holds
            // needs the map dropped.
            if (!array.empty()) {
                // This is asked before the edit, because afterwards the walk would find the edited
                // record itself.
                const bool taken = Walk(array, id) != array.size();
                array[random() % array.size()].m_nId = id;
                if (taken) array.InvalidateIndex();
            }
            break;
        case 5: array.EraseIf([&](const Item& r) { return r.m_nId == id; }); break;
        case 6: {
            Array other = array;
            other.push_back({id, i});
            array.swap(other);
            break;
        }
        default: array.emplace_back(Item{id, i}); break;
        }
        ExpectSameAsWalk(array, spread, "after a change");
        // An ASSERT leaves only the helper it stands in, so the loop has to stop itself.
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, RecordArrayBySpread, testing::Values(1, 1000003));

TEST(RecordArray, KeysAtTheEndsOfTheRangeAreFound) {
    // The two ends lie 4294967295 apart, more than an int holds, so a distance between ids
    // reckoned in int would overflow.
    constexpr long long kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    const Array array{{static_cast<int>(kLow), 1}, {static_cast<int>(kHigh), 2}, {0, 3}};
    EXPECT_EQ(array.Find(kLow)->m_nValue, 1);
    EXPECT_EQ(array.Find(kHigh)->m_nValue, 2);
    EXPECT_EQ(array.Find(0)->m_nValue, 3);
    EXPECT_EQ(array.Find(1), array.end());
    const Array close{{-3, 1}, {2, 2}};
    EXPECT_EQ(close.Find(-3)->m_nValue, 1);
    EXPECT_EQ(close.Find(2)->m_nValue, 2);
    EXPECT_EQ(close.Find(-4), close.end());
    EXPECT_EQ(close.Find(3), close.end());
}

TEST(RecordArray, DuplicateKeysFindTheFirst) {
    Array array{{5, 1}, {5, 2}, {6, 3}};
    EXPECT_EQ(array.Find(5)->m_nValue, 1);
    array.erase(array.begin());
    EXPECT_EQ(array.Find(5)->m_nValue, 2);
    EXPECT_EQ(array.Find(7), array.end());
}

TEST(RecordArray, CopiesAndSwapsCarryTheirOwnLookups) {
    Array a{{1, 10}, {2, 20}};
    Array b = a;
    // Id 3 is new to b, so no InvalidateIndex is needed, and a must still find its own id 1.
    b[0].m_nId = 3;
    EXPECT_EQ(a.Find(1)->m_nValue, 10);
    EXPECT_EQ(b.Find(1), b.end());
    EXPECT_EQ(b.Find(3)->m_nValue, 10);
    a.swap(b);
    EXPECT_EQ(a.Find(3)->m_nValue, 10);
    EXPECT_EQ(b.Find(1)->m_nValue, 10);
    EXPECT_EQ(b.Find(3), b.end());
}

}  // namespace
