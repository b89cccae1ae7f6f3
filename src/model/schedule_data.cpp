/*
 * Keeps a plan's records and answers questions about them: it sets up and resets the plan, finds
 * records, turns times into day numbers and titles, and measures the entries for the solver.
 * Lookups hand back the collection's end when they find nothing, and the methods built on them
 * test for that before they use the record. The host, settings, answerer and clipboard are reached
 * through pointers that fall back on members of this object. While the plan has no entities, its
 * start dates come from the settings and not from the stored fields.
 */
#include "model/schedule_data.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "model/participation_rules.h"
#include "model/plan_index.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"

namespace {

constexpr COLORREF kDefaultSlotColours[CScheduleData::kStateSlots] = {
    RGB(0, 0, 0),     RGB(0, 0, 255),   RGB(0, 128, 0),    RGB(255, 0, 0),   RGB(255, 255, 0),
    RGB(128, 255, 255), RGB(255, 128, 64), RGB(196, 196, 196), RGB(128, 0, 255), RGB(128, 255, 255),
};

// Weekday names in the language pack run from this id to kLastWeekdayId.
constexpr UINT kFirstWeekdayId = 60642;
// Both ends belong to the run, so it spans 60648 - 60642 + 1 = 7 ids.
constexpr UINT kLastWeekdayId = 60648;

// Throws so that -1 is never stored as a day start. In ResetToNew this happens before any
// collection is cleared.
__time64_t DefaultDayStart() {
    const __time64_t t = MakeTimeOfDay(7, 0);
    if (t == -1) throw std::invalid_argument("day start cannot be made");
    return t;
}

}  // namespace

// The service pointers are set before the body runs because the body already asks Settings() for
// the plan date.
CScheduleData::CScheduleData()
    : m_pHost(&m_defaultHost),
      m_pSettings(&m_defaultSettings),
      m_pAnswerer(&m_defaultAnswerer),
      m_pClipboard(&m_defaultClipboard) {
    std::fill(std::begin(m_bReportSwitches), std::end(m_bReportSwitches), 1);
    for (int i = 0; i < kStateSlots; ++i) {
        // The last slot starts with colour 0 and brush 0 here; ResetDisplayScheme gives it its
        // colour from the table and brush 5.
        m_crSlotColours[i] = i < kStateSlots - 1 ? kDefaultSlotColours[i] : 0;
        m_nSlotBrushes[i] = i < kStateSlots - 1 ? i : 0;
        m_nStateSlots[i] = i;
    }
    CFile::GetStatus(LoadResString(kDefaultDocumentNameId), m_fileStatus);
    m_dtStartDate = Settings().GetDefaultPlanDate();
    m_dtFirstWeekday = Settings().GetDefaultPlanDate();
    m_tDayStart = DefaultDayStart();
}

CScheduleData::~CScheduleData() {
    // The undo copies go first, then the live collections.
    DiscardUndo();
}

// A null service selects this object's own default, so the pointers always have a target. Services
// passed in are not owned and must live as long as they are set here.
void CScheduleData::SetServices(const ModelServices& services) {
    m_pHost = services.host ? services.host : &m_defaultHost;
    m_pSettings = services.settings ? services.settings : &m_defaultSettings;
    m_pAnswerer = services.answerer ? services.answerer : &m_defaultAnswerer;
    m_pClipboard = services.clipboard ? services.clipboard : &m_defaultClipboard;
}

void CScheduleData::ReadDefaultFileStatus() {
    CFileStatus status;
    if (CFile::GetStatus(LoadResString(kDefaultDocumentNameId), status))
        m_fileStatus = status;
    else
        m_fileStatus.m_szFullName = status.m_szFullName;
}

void CScheduleData::ResetDisplayScheme() {
    for (int i = 0; i < kStateSlots; ++i) {
        m_crSlotColours[i] = kDefaultSlotColours[i];
        // The last index points to 5, in the brushes and in the state slots alike; every other
        // index points to itself.
        m_nSlotBrushes[i] = i < kStateSlots - 1 ? i : 5;
        m_nStateSlots[i] = i < kStateSlots - 1 ? i : 5;
    }
}

// Puts the plan back to an empty, untitled one. The settings fields and collections are all reset
// before the host is told, so pages that refresh find the empty plan.
void CScheduleData::ResetToNew(BOOL refresh) {
    ReadDefaultFileStatus();
    m_bUntitled = true;
    m_bOwnVersionKnown = false;

    m_nCurrentEntity = 0;
    m_nDays = 6;
    m_dtFirstWeekday = Settings().GetDefaultPlanDate();
    m_dtStartDate = Settings().GetDefaultPlanDate();
    m_tDayStart = DefaultDayStart();
    m_nTitleFormat = 0;

    ResetDisplayScheme();
    m_nSolverSelection = 0;
    m_dwSolverWord = 0;

    DiscardUndo();
    m_arrEntities.clear();
    m_arrActivities.clear();
    m_arrChimeSets.clear();
    m_arrKeys.clear();
    m_arrEntries.clear();
    m_arrGroups.clear();
    ClearDerivedLists();

    if (refresh) Host().RefreshPages(PageRefresh::AfterReset);
}

// Drops the lists that were worked out from the records. They would otherwise describe records
// that are gone, so ResetToNew calls this after clearing the collections.
void CScheduleData::ClearDerivedLists() {
    NotePlanChanged();
    m_arrProblems.clear();
    m_arrSolverIds.clear();
    m_arrUnderPlanned.clear();
    m_arrActivityWeights.clear();
    m_arrEntityWeights.clear();
    m_arrFreeSlots.clear();
}

// Lookups ------------------------------------------------------------------------------------

CEntityArray::iterator CScheduleData::FindEntity(int id) {
    // Id 0 stands for no entity and is answered without a search. After a reset m_nCurrentEntity
    // is 0, so FindCurrentEntity gives the end.
    return id == 0 ? m_arrEntities.end() : m_arrEntities.Find(id);
}

CEntityArray::const_iterator CScheduleData::FindEntity(int id) const {
    return id == 0 ? m_arrEntities.end() : m_arrEntities.Find(id);
}

CActivityArray::iterator CScheduleData::FindActivity(int id) { return m_arrActivities.Find(id); }
CActivityArray::const_iterator CScheduleData::FindActivity(int id) const { return m_arrActivities.Find(id); }
CChimeSetArray::iterator CScheduleData::FindChimeSet(int id) { return m_arrChimeSets.Find(id); }
CChimeSetArray::const_iterator CScheduleData::FindChimeSet(int id) const { return m_arrChimeSets.Find(id); }
CActivityGroupArray::iterator CScheduleData::FindGroup(int id) { return m_arrGroups.Find(id); }
CActivityGroupArray::const_iterator CScheduleData::FindGroup(int id) const { return m_arrGroups.Find(id); }

CTimetableEntryArray::iterator CScheduleData::FindEntryBySerial(std::uint64_t serial) {
    return m_arrEntries.Find(static_cast<long long>(serial));
}

CTimetableEntryArray::const_iterator CScheduleData::FindEntryBySerial(std::uint64_t serial) const {
    return m_arrEntries.Find(static_cast<long long>(serial));
}

CEntityArray::iterator CScheduleData::FindEntityByName(const CString& name, int type) {
    // Walks the array, so the first match in its order wins. The type must be equal: types 1 and 2
    // are told apart here, although CompareEntities sorts them as one.
    return std::find_if(m_arrEntities.begin(), m_arrEntities.end(),
                        [&](const CEntity& e) { return e.m_nType == type && e.m_strName == name; });
}

CEntityArray::const_iterator CScheduleData::FindEntityByName(const CString& name, int type) const {
    return std::find_if(m_arrEntities.begin(), m_arrEntities.end(),
                        [&](const CEntity& e) { return e.m_nType == type && e.m_strName == name; });
}

bool CScheduleData::HasEntityNamed(const CString& name, int type) const {
    return FindEntityByName(name, type) != m_arrEntities.end();
}

CEntityArray::iterator CScheduleData::FindCurrentEntity() { return FindEntity(m_nCurrentEntity); }
CEntityArray::const_iterator CScheduleData::FindCurrentEntity() const { return FindEntity(m_nCurrentEntity); }

CEntityArray::iterator CScheduleData::GetNextEntity() {
    auto current = FindCurrentEntity();
    if (current == m_arrEntities.end()) return current;
    // After the last entity this is the end, the same answer as for no current entity.
    return current + 1;
}

CEntityArray::iterator CScheduleData::GetPreviousEntity() {
    auto current = FindCurrentEntity();
    // The first entity has none before it; the end is returned because stepping back from the
    // beginning is not allowed.
    if (current == m_arrEntities.end() || current == m_arrEntities.begin()) return m_arrEntities.end();
    return current - 1;
}

// Looks from start onwards for another activity of the current entity with a similar name; to go
// on after a match, pass the position behind it. Names are similar when they are equal apart from
// case, or when one contains the other with case respected: "math" matches "MATH" and "math 2",
// but not "MATH 2".
CActivityArray::iterator CScheduleData::FindSimilarActivity(const CActivity& activity, CActivityArray::iterator start) {
    const auto current = FindCurrentEntity();
    if (current == m_arrEntities.end()) return m_arrActivities.end();
    return std::find_if(start, m_arrActivities.end(), [&](const CActivity& other) {
        if (other.m_nId == activity.m_nId || !other.HasEntity(*current)) return false;
        return other.m_strName.CompareNoCase(activity.m_strName) == 0 || other.m_strName.Find(activity.m_strName) >= 0 ||
               activity.m_strName.Find(other.m_strName) >= 0;
    });
}

// A plan with a single chime set gives that one for any entity id, even an unknown one. Otherwise
// a class has its own set or the plan's default, and other entities get the set on which their
// activities agree, 0 when there is none.
int CScheduleData::GetEntityChimeSetId(int entityId, const CPlanIndex* index) const {
    if (m_arrChimeSets.size() == 1) return m_arrChimeSets.front().m_nId;
    const auto entity = FindEntity(entityId);
    if (entity == m_arrEntities.end()) return 0;
    if (entity->m_nType == kEntityClass) return entity->m_nChimeSet != 0 ? entity->m_nChimeSet : m_nDefaultChimeSet;
    int shared = 0;
    // Returns false at the first disagreement. Activities without a set have no say: sets 0, 3, 3
    // give 3, while 3, 4 makes the whole answer 0.
    const auto share = [&](const CActivity& activity) {
        const int chimeSet = activity.m_nChimeSet != 0 ? activity.m_nChimeSet : activity.m_nDerivedChimeSet;
        if (chimeSet == 0) return true;
        if (shared != 0 && shared != chimeSet) return false;
        shared = chimeSet;
        return true;
    };
    // The index yields positions in m_arrActivities, so it must have been built for the array as
    // it stands now. It saves testing every activity for the entity.
    if (index) {
        for (std::size_t position : index->ActivitiesOf(entityId))
            if (!share(m_arrActivities[position])) return 0;
        return shared;
    }
    for (const CActivity& activity : m_arrActivities)
        if (activity.HasEntity(*entity) && !share(activity)) return 0;
    return shared;
}

// Plan days ------------------------------------------------------------------------------------

COleDateTime CScheduleData::GetStartDate() const {
    return m_arrEntities.empty() ? Settings().GetDefaultPlanDate() : m_dtStartDate;
}

COleDateTime CScheduleData::GetFirstWeekdayDate() const {
    return m_arrEntities.empty() ? Settings().GetDefaultPlanDate() : m_dtFirstWeekday;
}

COleDateTime CScheduleData::GetDayDate(int n) const { return m_dtStartDate + COleDateTimeSpan(static_cast<double>(n)); }

// Gives the number of whole days by which t lies after the start, or -1 when t is not later than
// it. A time exactly on a day's boundary still counts to the day before: start + 2.3 gives 2, but
// start + 2 gives 1.
int CScheduleData::GetDayIndex(const COleDateTime& t) const {
    const COleDateTime start = GetStartDate();
    if (CompareTimesApprox(t, start) != 1) return -1;
    // Whole days that can be taken off t while it stays later than the start: begin just below
    // the estimate and step up, so the answer is the tolerant comparison's own.
    const double estimate = std::floor(static_cast<double>(t - start));
    // The cap keeps the conversion within int. Starting one below the estimate leaves the last
    // step to the tolerant comparison: for start + 2 the estimate is 2, n begins at 1 and stays
    // there.
    int n = estimate > 1 ? static_cast<int>(std::min(estimate, 1e9)) - 1 : 0;
    // Every time these steps meet lies after 30 December 1899 when the start does: there a date
    // is its own linear value, and whole days come off it as off a number.
    const bool plain = start.m_dt >= 1.0;
    // Before that date an OLE date's fraction counts away from zero, so a plain subtraction could
    // land on the wrong time of day; the span's arithmetic is used there.
    const auto lessDays = [&](int days) {
        return plain ? COleDateTime(t.m_dt - days) : t - COleDateTimeSpan(static_cast<double>(days));
    };
    while (n > 0 && CompareTimesApprox(lessDays(n), start) != 1) --n;
    while (CompareTimesApprox(lessDays(n + 1), start) == 1) ++n;
    return n;
}

bool CScheduleData::HasDefaultStartDate() const {
    if (m_arrEntities.empty()) return true;
    int year = 0, month = 0, day = 0;
    // Any day of January 2000 counts, not just the first; a date that cannot be split into parts
    // does not.
    return GetStartDate().GetDateParts(year, month, day) && year == 2000 && month == 1;
}

bool CScheduleData::IsInPlanDaytime(const COleDateTime& t) const {
    if (t.GetStatus() != COleDateTime::valid) return false;
    const COleDateTime start = GetStartDate();
    // Taken at midnight, so that times on the first day before the start's own time of day still
    // belong to the plan.
    const COleDateTime firstDay(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0);
    if (CompareTimesApprox(t, firstDay) == -1) return false;
    if (CompareTimesApprox(t, firstDay + COleDateTimeSpan(static_cast<double>(m_nDays))) == 1) return false;
    const int hour = t.GetHour();
    // Hour 17 is included as a whole: 17:59 passes and 18:00 does not.
    return hour >= 6 && hour <= 17;
}

CString CScheduleData::FormatDayTitle(int n) const {
    // The index must be 0, 1 or 2, as the table has no other entries; 0 is the last weekday id, 1
    // the first and 2 the one after it.
    static const UINT kWeekdayByFirstIndex[] = {kLastWeekdayId, kFirstWeekdayId, kFirstWeekdayId + 1};
    const UINT first = kWeekdayByFirstIndex[GetFirstWeekDayIndex(GetFirstWeekdayDate())];
    const UINT span = kLastWeekdayId - kFirstWeekdayId + 1;
    const UINT steps = n > 0 ? static_cast<UINT>(n) % span : 0;
    // Wraps round after the last id: from 60648 one step gives (6 + 1) % 7 = 0, which is 60642. A
    // negative n keeps the first weekday.
    const UINT weekdayId = kFirstWeekdayId + (first - kFirstWeekdayId + steps) % span;

    const CString weekday = LoadResString(weekdayId);
    CString title;
    switch (m_nTitleFormat) {
    case 0: title.Format(L"%s", weekday); break;
    case 1: title.Format(L"%s %s", weekday, GetDayDate(n).Format(L"%d/%m/%Y")); break;
    case 2: title = GetDayDate(n).Format(L"%d/%m/%Y"); break;
    // An unknown format leaves the title empty.
    default: break;
    }
    return title;
}

// Texts, notification and whole-document operations --------------------------------------------

void CScheduleData::NotifyAllViews(int kind) { Host().BroadcastUpdate(kind); }

void CScheduleData::SetActivityColoursByName(const CString& text, BOOL setBackground, COLORREF background,
                                             BOOL setForeground, COLORREF foreground, BOOL setHatch, int hatch) {
    bool matched = false;
    for (CActivity& activity : m_arrActivities) {
        // The text may stand anywhere in the name, so one call can recolour several activities.
        if (activity.m_strName.Find(text) < 0) continue;
        matched = true;
        if (setBackground) activity.m_crBackground = background;
        if (setForeground) activity.m_crForeground = foreground;
        if (setHatch) activity.m_nHatch = hatch;
    }
    // Sent once after the loop, so the views are not updated for each activity.
    if (matched) NotifyAllViews(kUpdateRecords);
}

// Flag and state are released together. With m_bLinked at 0 the entry counts in
// GetActivityTotalDuration again; states other than linked are kept.
void CScheduleData::ClearAbsencesAndReplacements() {
    for (CEntity& entity : m_arrEntities) entity.m_arrAbsences.clear();
    for (CTimetableEntry& entry : m_arrEntries) {
        entry.m_arrReplacements.clear();
        entry.m_bLinked = 0;
        if (entry.m_nState == kStateLinked) entry.m_nState = kStateMovable;
    }
}

COleDateTimeSpan CScheduleData::GetActivityTotalDuration(int activityId) const {
    COleDateTimeSpan total(0.0);
    for (const CTimetableEntry& entry : m_arrEntries)
        if (entry.m_nActivity == activityId && !entry.m_bLinked) total += entry.m_tsLength;
    return total;
}

namespace {

// Shared by CountEntriesToPlace and GetClashRatio, so that both speak of the same entries. An
// entry with a replacement or without slots is left out whatever its state.
bool CountsForSolver(const CScheduleData& data, const CTimetableEntry& entry) {
    const int state = entry.GetState(data);
    return state != kStateFixed && state != kStateSubstituted && state != kStateLinked &&
           entry.m_arrReplacements.empty() && !entry.m_arrSlots.empty();
}

}  // namespace

int CScheduleData::CountEntriesToPlace() const {
    int count = 0;
    for (const CTimetableEntry& entry : m_arrEntries)
        if (CountsForSolver(*this, entry)) ++count;
    return count;
}

// Number of clashing pairs among the solver's entries, divided by n. Three entries of one activity
// make 6 ordered pairs, halved to 3; with n = 3 the ratio is 1.0. The time taken grows with the
// square of the number of entries.
double CScheduleData::GetClashRatio(int n) const {
    if (n == 0) return 0.0;
    std::vector<const CTimetableEntry*> counted;
    for (const CTimetableEntry& entry : m_arrEntries)
        if (CountsForSolver(*this, entry)) counted.push_back(&entry);
    long long pairs = 0;
    for (const CTimetableEntry* e : counted) {
        const auto a = FindActivity(e->m_nActivity);
        for (const CTimetableEntry* r : counted) {
            if (e == r) continue;
            // Entries of one activity clash with each other, even when the activity itself cannot
            // be found.
            if (e->m_nActivity == r->m_nActivity) {
                ++pairs;
                continue;
            }
            const auto b = FindActivity(r->m_nActivity);
            if (a == m_arrActivities.end() || b == m_arrActivities.end()) continue;
            // Activities of one group do not count as clashing, even if they share members. Group
            // 0 means ungrouped, so two such activities are not treated as a group.
            const bool sameGroup = a->m_nGroup != 0 && a->m_nGroup == b->m_nGroup;
            if (!sameGroup && ActivitiesShareLimitedMember(*this, *a, *b)) ++pairs;
        }
    }
    return static_cast<double>(pairs) * 0.5 / n;
}

bool CScheduleData::HasEntryInStateOne() const {
    return std::any_of(m_arrEntries.begin(), m_arrEntries.end(),
                       [&](const CTimetableEntry& entry) { return entry.GetState(*this) == kStateTentative; });
}

void CScheduleData::RefreshFileStatus(const CString& path) {
    CFileStatus status;
    CFile::GetStatus(path, status);
    // Taken over whether or not the reading succeeded, unlike in ReadDefaultFileStatus, so nothing
    // of the former file's status remains.
    m_fileStatus = status;
}
