/*
 * Builds display text from the names of entities given by id. One method joins the class names
 * into a list; the other returns a staff name only when exactly one turns up. For a timetable
 * entry, the second skips staff who are absent or replaced out, then also counts the entry's
 * replacements, so a substitute can supply the answer.
 */
#include "model/schedule_data.h"
#include "model/time_values.h"

CString CScheduleData::JoinMemberNames(const std::vector<int>& ids) const {
    CString text;
    for (int id : ids) {
        const auto entity = FindEntity(id);
        if (entity == m_arrEntities.end() || entity->m_nType != kEntityClass) continue;
        text += entity->m_strName + L", ";
    }
    // TrimRight strips any run of commas and spaces, so a comma that ends the last name goes along
    // with the separator.
    text.TrimRight(L", ");
    return text;
}

CString CScheduleData::GetSingleMemberName(const std::vector<int>& ids, const CTimetableEntry* entry,
                                           const CPlanIndex* index) const {
    const COleDateTime start = entry ? entry->m_dtStart : GetUnplacedDate();
    const COleDateTime end = entry ? entry->GetEndTime() : GetUnplacedDate();
    const CString* found = nullptr;
    // False once a second staff member turns up: the answer is then empty.
    auto take = [&](const CEntity& entity) {
        if (!IsStaffEntityType(entity.m_nType)) return true;
        // Hits are counted, not compared, so one person met twice also gives an empty answer.
        if (found) return false;
        found = &entity.m_strName;
        return true;
    };
    for (int id : ids) {
        const auto entity = FindEntity(id);
        if (entity == m_arrEntities.end()) continue;
        if (entry && (entity->IsAbsent(start, end) ||
                      entity->IsReplacedOut(*this, start, end, entry->m_nActivity, index)))
            continue;
        if (!take(*entity)) return CString();
    }
    if (entry) {
        for (const CReplacement& replacement : entry->m_arrReplacements) {
            const auto entity = FindEntity(replacement.m_nEntity);
            if (entity == m_arrEntities.end() || entity->IsAbsent(start, end)) continue;
            if (!take(*entity)) return CString();
        }
    }
    return found ? *found : CString();
}
