#pragma once
// The order in which the exhaustive search decides on its open entries, kept as they change so
// that the next one costs a logarithm of the plan instead of a look at every entry. The first
// open entry of each class of interchangeable entries (in search order) stands for its class;
// among those the one with the fewest options left for each dead end it took part in, i.e. the
// smallest live / (1 + failures) as an exact fraction, then the one under the most pressure,
// then the first in search order.
//
// The owner tells every change: an entry decided or open again, and the options left or the
// failures of an entry changed. Changes are taken in when the next entry is asked for, so that
// many strikes of one entry between two decisions cost one update.
#include <set>
#include <vector>

class CPlacementModel;

class CVariableOrder {
public:
    // The searched variables in search order, with their options left, failures and decisions
    // (-1 open) as they stand now.
    void Build(const CPlacementModel& model, const std::vector<int>& searched, const std::vector<int>& assigned);
    void Open(int v);
    void Close(int v);
    // The options left or the failures of the variable changed.
    void Touch(int v);
    // The open variable to decide on next, -1 none.
    int First(const std::vector<int>& live, const std::vector<int>& failures);

    struct Key {
        long long m_nLive = 0;
        long long m_nFailures = 0;
        double m_dPressure = 0.0;  // finite
        int m_nPosition = -1;      // in search order; -1: the class has no open entry
        bool operator==(const Key&) const = default;
    };
    // Every class's representative in order, with what it is ordered by: for checks.
    std::vector<Key> Keys(const std::vector<int>& live, const std::vector<int>& failures);

private:
    struct KeyOrder {
        bool operator()(const Key& a, const Key& b) const;
    };
    void MarkChanged(int cls);

    std::vector<int> m_arrSearched;
    std::vector<int> m_arrPosition;           // per variable: in search order, -1 not searched
    std::vector<int> m_arrClass;              // per variable
    std::vector<double> m_arrPressure;        // per variable
    std::vector<std::set<int>> m_arrOpen;     // per class: the positions of its open entries
    std::vector<Key> m_arrKey;                // per class: its key in m_setFirst
    std::set<Key, KeyOrder> m_setFirst;       // the class representatives, the next one first
    std::vector<int> m_arrChanged;            // classes whose key may be out of date
    std::vector<char> m_arrIsChanged;
};
