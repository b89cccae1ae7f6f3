/*
 * Keeps one key per class of variables in an ordered set, so that the next variable to decide on
 * is at its beginning. Open, Close and Touch only note which classes may have a stale key; First
 * recomputes those keys from the caller's live and failure counts before it answers. Build must
 * come first, as it sizes the tables that the others index.
 */
#include "solver_engine/variable_order.h"

#include "solver_engine/placement_model.h"

bool CVariableOrder::KeyOrder::operator()(const Key& a, const Key& b) const {
    // live(a) / (1 + failures(a)) < live(b) / (1 + failures(b)), exactly.
    const long long x = a.m_nLive * (1 + b.m_nFailures);
    const long long y = b.m_nLive * (1 + a.m_nFailures);
    if (x != y) return x < y;
    if (a.m_dPressure != b.m_dPressure) return a.m_dPressure > b.m_dPressure;
    // Positions differ between classes, so no two representatives compare equal and the set drops
    // none of them.
    return a.m_nPosition < b.m_nPosition;
}

void CVariableOrder::Build(const CPlacementModel& model, const std::vector<int>& searched,
                           const std::vector<int>& assigned) {
    const std::size_t count = static_cast<std::size_t>(model.VariableCount());
    m_arrSearched = searched;
    m_arrPosition.assign(count, -1);
    m_arrClass.assign(count, 0);
    m_arrPressure.assign(count, 0.0);
    // The per-class tables are sized by the number of variables too, so class numbers must lie
    // below it.
    m_arrOpen.assign(count, {});
    // Default keys have position -1, which tells First that the class has no node in the emptied
    // set.
    m_arrKey.assign(count, Key());
    m_setFirst.clear();
    m_arrChanged.clear();
    m_arrIsChanged.assign(count, 0);
    for (std::size_t p = 0; p < searched.size(); ++p) {
        const int v = searched[p];
        const auto& var = model.GetVariable(v);
        m_arrPosition[static_cast<std::size_t>(v)] = static_cast<int>(p);
        m_arrClass[static_cast<std::size_t>(v)] = var.m_nClass;
        m_arrPressure[static_cast<std::size_t>(v)] = var.m_dPressure;
        if (assigned[static_cast<std::size_t>(v)] == -1) Open(v);
    }
}

void CVariableOrder::MarkChanged(int cls) {
    char& changed = m_arrIsChanged[static_cast<std::size_t>(cls)];
    // The flag keeps a class in the list once, however often it is marked before the next First.
    if (changed) return;
    changed = 1;
    m_arrChanged.push_back(cls);
}

void CVariableOrder::Open(int v) {
    // Variables outside the search are ignored, so the owner may report them as well.
    if (static_cast<std::size_t>(v) >= m_arrPosition.size() || m_arrPosition[static_cast<std::size_t>(v)] < 0) return;
    const int cls = m_arrClass[static_cast<std::size_t>(v)];
    // The set holds positions, not variables, so its first element is the earliest open entry in
    // search order.
    m_arrOpen[static_cast<std::size_t>(cls)].insert(m_arrPosition[static_cast<std::size_t>(v)]);
    MarkChanged(cls);
}

void CVariableOrder::Close(int v) {
    if (static_cast<std::size_t>(v) >= m_arrPosition.size() || m_arrPosition[static_cast<std::size_t>(v)] < 0) return;
    const int cls = m_arrClass[static_cast<std::size_t>(v)];
    m_arrOpen[static_cast<std::size_t>(cls)].erase(m_arrPosition[static_cast<std::size_t>(v)]);
    MarkChanged(cls);
}

void CVariableOrder::Touch(int v) {
    if (static_cast<std::size_t>(v) >= m_arrPosition.size() || m_arrPosition[static_cast<std::size_t>(v)] < 0) return;
    // Only the class's first open entry counts; another one is looked at when it becomes first.
    const int cls = m_arrClass[static_cast<std::size_t>(v)];
    const auto& open = m_arrOpen[static_cast<std::size_t>(cls)];
    if (open.empty() || *open.begin() != m_arrPosition[static_cast<std::size_t>(v)]) return;
    MarkChanged(cls);
}

int CVariableOrder::First(const std::vector<int>& live, const std::vector<int>& failures) {
    for (int cls : m_arrChanged) {
        // Reset so that a change after this call puts the class on the list again.
        m_arrIsChanged[static_cast<std::size_t>(cls)] = 0;
        // This copy is the exact key the node was stored under. It must stay unchanged until the
        // extract, which finds the node by it even though the live and failure counts have moved
        // on.
        Key& key = m_arrKey[static_cast<std::size_t>(cls)];
        const auto& open = m_arrOpen[static_cast<std::size_t>(cls)];
        // The class's node is taken out and goes back with its new key, without a new allocation.
        auto node = key.m_nPosition >= 0 ? m_setFirst.extract(key) : decltype(m_setFirst)::node_type();
        // A node taken out is freed here, and the reset key records that the class is absent from
        // the set.
        if (open.empty()) {
            key = Key();
            continue;
        }
        const int position = *open.begin();
        const std::size_t v = static_cast<std::size_t>(m_arrSearched[static_cast<std::size_t>(position)]);
        key = {live[v], failures[v], m_arrPressure[v], position};
        if (node) {
            node.value() = key;
            m_setFirst.insert(std::move(node));
        } else {
            m_setFirst.insert(key);
        }
    }
    m_arrChanged.clear();
    if (m_setFirst.empty()) return -1;
    return m_arrSearched[static_cast<std::size_t>(m_setFirst.begin()->m_nPosition)];
}

std::vector<CVariableOrder::Key> CVariableOrder::Keys(const std::vector<int>& live, const std::vector<int>& failures) {
    // Called for its effect: it takes in the pending changes, so the copy shows current keys.
    First(live, failures);
    return {m_setFirst.begin(), m_setFirst.end()};
}
