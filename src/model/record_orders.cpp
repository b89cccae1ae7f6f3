#include "model/record_orders.h"

#include "model/schedule_data.h"

namespace {

// Types 1 and 2 are one class of staff.
int EntityClass(int type) { return type == kEntityOtherStaff ? kEntityTeacher : type; }

// The characters of an activity's display name (name, and a blank and the level when there is
// one), read in place: sorting a large plan compares names many times over.
class CDisplayNameChars {
public:
    explicit CDisplayNameChars(const CActivity& activity)
        : m_parts{&activity.m_strName.str(), &kBlank, &activity.m_strLevel.str()},
          m_count(activity.m_strLevel.IsEmpty() ? 1 : 3) {}
    // The next character; 0 after the last.
    wchar_t Next() {
        for (; m_part < m_count; ++m_part, m_at = 0)
            if (m_at < m_parts[m_part]->size()) return (*m_parts[m_part])[m_at++];
        return 0;
    }

private:
    static inline const std::wstring kBlank = L" ";
    const std::wstring* m_parts[3];
    int m_count;
    int m_part = 0;
    std::size_t m_at = 0;
};

// GetDisplayName().Compare of both names, which ends each name at its first NUL character.
int CompareDisplayNames(const CActivity& a, const CActivity& b) {
    CDisplayNameChars x(a), y(b);
    for (;;) {
        const wchar_t ca = x.Next();
        const wchar_t cb = y.Next();
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

}  // namespace

bool CompareEntities::operator()(const CEntity& a, const CEntity& b) const {
    const int ca = EntityClass(a.m_nType);
    const int cb = EntityClass(b.m_nType);
    if (ca != cb) return ca < cb;
    return a.m_strName.Compare(b.m_strName) < 0;
}

bool CompareActivities::operator()(const CActivity& a, const CActivity& b) const {
    if (a.m_nGroup == b.m_nGroup) return CompareDisplayNames(a, b) < 0;
    if (a.m_nGroup == 0) return true;
    if (b.m_nGroup == 0) return false;

    // Two different groups. Ordering by name alone would not be a strict order (two groups of
    // one name, or a group that is missing, tie with everything), so the group id breaks ties
    // and missing groups go last.
    const auto ga = m_data.FindGroup(a.m_nGroup);
    const auto gb = m_data.FindGroup(b.m_nGroup);
    const bool hasA = ga != m_data.m_arrGroups.end();
    const bool hasB = gb != m_data.m_arrGroups.end();
    if (hasA != hasB) return hasA;
    if (hasA) {
        const int names = ga->m_strName.Compare(gb->m_strName);
        if (names != 0) return names < 0;
    }
    return a.m_nGroup < b.m_nGroup;
}
