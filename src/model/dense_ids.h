#pragma once
// Whether a collection's ids are few and small enough to be looked up in a table indexed by id.
#include <algorithm>

// The largest id of the collection when every id lies from 0 to a few times the count (as the
// store gives them), so that a table indexed by id stays small; -1 otherwise.
template <class Collection>
int LargestDenseId(const Collection& collection) {
    const long long limit = 64 + 4 * static_cast<long long>(collection.size());
    int largest = 0;
    for (const auto& record : collection) {
        if (record.m_nId < 0 || record.m_nId > limit) return -1;
        largest = std::max(largest, record.m_nId);
    }
    return largest;
}
