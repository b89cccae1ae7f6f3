// Store edit operations: lookups by name and the name lists of the dialogs and report filters.
#include <algorithm>

#include "model/schedule_data.h"

namespace {

// Answers questions about names in the store: which record bears a name, and which names a dialog
// or filter can offer. The finders that return iterators share one template, which walks an array
// in order and gives its end when nothing matches. The list builders push into the caller's vector
// after one of two duplicate tests, and the test chosen decides whether "Gym" and "gym" become one
// row or two. Some builders clear the vector first and others keep what it holds, so their callers
// must know which they use.
bool ContainsExact(const std::vector<CString>& names, const CString& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool ContainsNoCase(const std::vector<CString>& names, const CString& name) {
    return std::any_of(names.begin(), names.end(), [&](const CString& n) { return n.CompareNoCase(name) == 0; });
}

// Array is deduced as const or not from the calling member, so one body serves both kinds of
// finder. The comparison is case-sensitive, the first match in array order wins, and an empty name
// finds nothing, even if some record has no name.
template <class Array, class Pred>
auto FindNamed(Array& records, const CString& name, Pred typeMatches) {
    if (name.IsEmpty()) return records.end();
    return std::find_if(records.begin(), records.end(),
                        [&](const auto& r) { return typeMatches(r) && r.m_strName.Compare(name) == 0; });
}

}  // namespace

CEntityArray::iterator CScheduleData::FindKind4EntityByName(const CString& name) {
    return FindNamed(m_arrEntities, name, [](const CEntity& e) { return e.m_nType == kEntityRoom; });
}

CEntityArray::iterator CScheduleData::FindKind0EntityByName(const CString& name) {
    return FindNamed(m_arrEntities, name, [](const CEntity& e) { return e.m_nType == kEntityClass; });
}

CEntityArray::iterator CScheduleData::FindKind1Or2EntityByName(const CString& name) {
    return FindNamed(m_arrEntities, name, [](const CEntity& e) { return IsStaffEntityType(e.m_nType); });
}

CChimeSetArray::iterator CScheduleData::FindChimeSetByName(const CString& name) {
    return FindNamed(m_arrChimeSets, name, [](const CChimeSet&) { return true; });
}

CChimeSetArray::const_iterator CScheduleData::FindChimeSetByName(const CString& name) const {
    return FindNamed(m_arrChimeSets, name, [](const CChimeSet&) { return true; });
}

// Ignores case and entity type. A record matching both name and code wins at once; otherwise the
// last one with the name is taken. With Smith/A as id 3 and Smith/B as id 7, code "a" gives 3 and
// code "C" gives 7. An empty or unknown name gives 0.
int CScheduleData::FindEntityIdByNameAndCode(const CString& name, const CString& code) const {
    if (name.IsEmpty()) return 0;
    int lastByName = 0;
    for (const CEntity& entity : m_arrEntities) {
        if (entity.m_strName.CompareNoCase(name) != 0) continue;
        if (entity.m_strCode.CompareNoCase(code) == 0) return entity.m_nId;
        lastByName = entity.m_nId;
    }
    return lastByName;
}

// Adds to what names already holds. With allNames set, equal names are repeated, one row for each
// room in store order; without it, a name already present in any case is left out.
void CScheduleData::CollectKind4Names(std::vector<CString>& names, BOOL allNames) const {
    for (const CEntity& entity : m_arrEntities) {
        if (entity.m_nType != kEntityRoom) continue;
        if (!allNames && ContainsNoCase(names, entity.m_strName)) continue;
        names.push_back(entity.m_strName);
    }
}

// Does not clear names, so rows the caller put there stay first and also count as duplicates.
void CScheduleData::CollectChimeNames(std::vector<CString>& names) const {
    for (const CChimeSet& chimeSet : m_arrChimeSets)
        if (!ContainsExact(names, chimeSet.m_strName)) names.push_back(chimeSet.m_strName);
}

void CScheduleData::GetActivityNames(std::vector<CString>& names) const {
    names.clear();
    for (const CActivity& activity : m_arrActivities)
        if (!ContainsNoCase(names, activity.m_strName)) names.push_back(activity.m_strName);
}

void CScheduleData::CollectAbsenceCategories(std::vector<CString>& names) const {
    names.clear();
    for (const CEntity& entity : m_arrEntities)
        for (const CAbsence& absence : entity.m_arrAbsences)
            if (!absence.m_strCategory.IsEmpty() && !ContainsExact(names, absence.m_strCategory))
                names.push_back(absence.m_strCategory);
    // The settings' words follow the categories in use, so a category found only in the plan's
    // absences is still offered.
    for (const CString& category : Settings().GetWordList(WordList::Categories))
        if (!ContainsExact(names, category)) names.push_back(category);
}

// A company is listed only while at least one staff entity that is not marked unavailable belongs
// to it; the spelling met first is kept.
void CScheduleData::CollectCompanies(std::vector<CString>& names) const {
    names.clear();
    for (const CEntity& entity : m_arrEntities) {
        if (!IsStaffEntityType(entity.m_nType) || entity.m_bUnavailable) continue;
        if (!entity.m_strCompany.IsEmpty() && !ContainsNoCase(names, entity.m_strCompany))
            names.push_back(entity.m_strCompany);
    }
}

// An empty fund is taken like any other, so a single empty row appears when a replacement or an
// absence names none.
void CScheduleData::CollectFunds(std::vector<CString>& names) const {
    names.clear();
    for (const CTimetableEntry& entry : m_arrEntries)
        for (const CReplacement& replacement : entry.m_arrReplacements)
            if (!ContainsExact(names, replacement.m_strFund)) names.push_back(replacement.m_strFund);
    for (const CEntity& entity : m_arrEntities)
        for (const CAbsence& absence : entity.m_arrAbsences)
            if (!ContainsExact(names, absence.m_strFund)) names.push_back(absence.m_strFund);
    for (const CString& funder : Settings().GetWordList(WordList::Funders))
        if (!ContainsExact(names, funder)) names.push_back(funder);
}

// Reduces text to a known activity word before searching. The last list entry contained in text
// wins: with "Maths" and "group" listed in that order, "Maths group 2" is searched as "group". If
// no entry occurs in it, the whole text is the word.
bool CScheduleData::EntityHasActivityLike(int entityId, const CString& text) const {
    const auto entity = FindEntity(entityId);
    if (entity == m_arrEntities.end()) return false;
    CString word = text;
    // An empty list entry occurs in every text and would match every activity.
    for (const CString& entry : Settings().GetWordList(WordList::Activities))
        if (!entry.IsEmpty() && text.Find(entry) >= 0) word = entry;
    // One and the same activity must both have the entity and contain the word; the search is
    // case-sensitive.
    return std::any_of(m_arrActivities.begin(), m_arrActivities.end(), [&](const CActivity& activity) {
        return activity.HasEntity(*entity) && activity.m_strName.Find(word) >= 0;
    });
}

int CScheduleData::CountReportFlags() const {
    return static_cast<int>(std::count_if(std::begin(m_bReportSwitches), std::end(m_bReportSwitches),
                                          [](int flag) { return flag != 0; }));
}

// Fills names with a copy, so adding the absence's own category at the end leaves the settings'
// list unchanged.
void BuildAbsenceCategoryList(std::vector<CString>& names, IAppSettings& settings, const CString& category) {
    names = settings.GetWordList(WordList::Categories);
    // A new absence has no category yet: the list offers no empty row for it.
    if (!category.IsEmpty() && !ContainsNoCase(names, category)) names.push_back(category);
}
