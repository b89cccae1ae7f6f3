// Reading the document's XML text into the store.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/attribute_values.h"
#include "model/document_values.h"
#include "model/element_name.h"
#include "model/record_lookups.h"
#include "model/record_orders.h"
#include "model/record_xml.h"
#include "model/schedule_data.h"
#include "model/strict_order.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "platform/core/load_res_string.h"

namespace {

constexpr UINT kReadingLabelId = 60408;
constexpr UINT kDefaultChimeSetNameId = 60409;
// What the reading of a damaged file leaves out, and why.
constexpr UINT kDroppedLessonNoActivityId = 63002;
constexpr UINT kDroppedLessonNoTimeId = 63003;
constexpr UINT kDroppedLessonOutsideId = 63004;
constexpr UINT kDroppedMemberId = 63005;
constexpr UINT kDroppedAbsenceNoEntityId = 63006;
constexpr UINT kDroppedAbsenceNoDayId = 63007;
constexpr UINT kDroppedRewardId = 63008;
constexpr UINT kDroppedStandInId = 63009;
constexpr UINT kDroppedStandInNoLessonId = 63010;
constexpr UINT kDroppedKeyId = 63011;

// Collections whose ids MakeIdsUnique repairs.
enum IdSection { kEntityIds, kGroupIds, kActivityIds };

// The date of the text at the given clock time; the clock time must be one.
COleDateTime DateAtClockTime(const COleDateTime& day, std::wstring_view clock) {
    int hour = 0, minute = 0;
    ParseClockTime(clock, hour, minute);
    if (day.GetStatus() != COleDateTime::valid) return day;
    // A whole day, as the file's dates are, takes the time the way the calendar constructor
    // adds it, without splitting the day into its parts first.
    const DATE days = day;
    if (days == std::floor(days) && days >= COleDateTime::kMinDate && days <= COleDateTime::kMaxDate) {
        const double time = (hour * 3600 + minute * 60) / 86400.0;
        return COleDateTime(days >= 0 ? days + time : days - time);
    }
    return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute, 0);
}

// The start of an entry from its DAY and START. A plan's entries come in order of time, many
// at the same day and start as the one before: those take its start without reading it again.
class CEntryStarts {
public:
    COleDateTime Start(const CAttributeValues& values) {
        const std::wstring_view dayText = values.View(L"DAY");
        if (!m_bDayKnown || dayText != m_strDay) {
            m_day = ParseFileDate(dayText);
            m_strDay.assign(dayText);
            m_bDayKnown = true;
            m_bStartKnown = false;
        }
        const std::wstring_view startText = values.View(L"START");
        if (!m_bStartKnown || startText != m_strStart) {
            m_strStart.assign(startText);
            m_bStartKnown = false;
            m_start = values.Parsed(L"START", [this](std::wstring_view clock) { return DateAtClockTime(m_day, clock); });
            m_bStartKnown = true;
        }
        return m_start;
    }

private:
    std::wstring m_strDay;
    std::wstring m_strStart;
    COleDateTime m_day;
    COleDateTime m_start;
    bool m_bDayKnown = false;
    bool m_bStartKnown = false;
};

// Walks the child elements of the document's main element; fn gets each child's name. The
// document is left on the element it started on.
template <class Fn>
void ForEachChild(CXmlDocument& doc, Fn fn) {
    doc.EnterElement();
    while (doc.FindElement()) fn(doc.GetNodeNameView());
    doc.LeaveElement();
}

// Makes room in the collection for a record of each child (a section holds little else), so
// that a large plan's records are not moved again and again while the collection grows.
template <class Collection>
void ReserveForChildren(const CXmlDocument& doc, Collection& collection) {
    collection.reserve(collection.size() + static_cast<std::size_t>(doc.CountChildElements()));
}

// A set of ids: those counted up from 1 (as the program gives them) are marked in a table by
// id, others in a hash set.
class CIdMarks {
public:
    // For count ids, the largest of them given, and as many again above it.
    CIdMarks(int largest, std::size_t count)
        : m_table(largest >= 0 && static_cast<std::size_t>(largest) <= 4 * count + 4096
                      ? static_cast<std::size_t>(largest) + count + 1
                      : 0) {}
    // Marks the id; false when it was marked already.
    bool Mark(int id) {
        if (!InTable(id)) return m_set.insert(id).second;
        if (m_table[static_cast<std::size_t>(id)]) return false;
        m_table[static_cast<std::size_t>(id)] = true;
        return true;
    }

private:
    bool InTable(int id) const { return id >= 0 && static_cast<std::size_t>(id) < m_table.size(); }

    std::vector<bool> m_table;
    std::unordered_set<int> m_set;
};

void AddUniqueString(const CString& text, std::vector<CString>& list) {
    for (const CString& item : list)
        if (item.CompareNoCase(text) == 0) return;
    list.push_back(text);
}

}  // namespace

void CScheduleData::ReadXml(CXmlDocument& doc) {
    IProgress& progress = Host().ShowProgress(LoadResString(kReadingLabelId));
    progress.SetRange(0, 9);
    progress.SetStep(1);
    // The progress bar goes away whether or not the sections were complete.
    struct HideOnExit {
        IModelHost& host;
        ~HideOnExit() { host.HideProgress(); }
    } hide{Host()};
    // The entities' day windows read thousands of times of day; the zone setting stays meanwhile.
    const CTimeOfDayZoneHold zoneHold;

    if (doc.FindElement(L"DOCUMENT")) {
        ForEachChild(doc, [&](std::wstring_view name) {
            if (IsElementName(name, L"GENERAL"))
                ReadGeneralSection(doc);
            else if (IsElementName(name, L"CHIMES"))
                ReadChimesSection(doc);
            else if (IsElementName(name, L"ENTITIES"))
                ReadEntitiesSection(doc);
            else if (IsElementName(name, L"AVAILABILITY"))
                ReadAvailabilitySection(doc);
            else if (IsElementName(name, L"REWARDS"))
                ReadRewardsSection(doc);
            else if (IsElementName(name, L"GROUPS"))
                ReadGroupsSection(doc);
            else if (IsElementName(name, L"ACTIVITIES"))
                ReadActivitiesSection(doc);
            else if (IsElementName(name, L"TIMETABLE"))
                ReadTimetableSection(doc);
            else if (IsElementName(name, L"REPLACEMENTS"))
                ReadReplacementsSection(doc);
            else if (IsElementName(name, L"KEYS"))
                ReadKeysSection(doc);
            progress.StepIt();
        });
    }

    if (m_arrChimeSets.empty()) {
        // A Lessons list that cannot be read gives the hourly lessons.
        CChimeSet chimeSet;
        chimeSet.LoadLessonTimes(Settings());
        chimeSet.m_strName = LoadResString(kDefaultChimeSetNameId);
        AddOrReplaceChimeSet(chimeSet);
    }
    DropDanglingReferences();
    if (!m_arrEntities.empty()) {
        m_nCurrentEntity = m_arrEntities.front().m_nId;
        m_nCurrentChimeSet = GetEntityChimeSetId(m_nCurrentEntity);
    }
}

void CScheduleData::ReadGeneralSection(CXmlDocument& doc) {
    const int pos = doc.GetMainPos();
    auto get = [&](const wchar_t* name) { return doc.GetAttributeAt(pos, name); };

    // A date that is missing or forms no date stands for the application's default plan date.
    auto dateOrDefault = [&](const CString& text) {
        const COleDateTime date = ParseFileDate(text);
        return date.GetStatus() == COleDateTime::valid ? date : Settings().GetDefaultPlanDate();
    };
    m_dtFirstWeekday = dateOrDefault(get(L"FIRST_WEEKDAY"));
    m_dtStartDate = dateOrDefault(get(L"DATE"));
    // The entities keep 21 day windows.
    const int days = ParseFileInt(get(L"DAYS"));
    m_nDays = days == 0 ? 6 : std::clamp(days, 1, kMaxPlanDays);
    // The solver's population and run limit, held to the ranges its parameter page offers.
    const int population = ParseFileInt(get(L"POPULATION"));
    m_nPopulation = population == 0 ? 250 : std::clamp(population, 100, 1000);
    const int duration = ParseFileInt(get(L"DURATION"));
    m_nDuration = duration == 0 ? 100 : std::clamp(duration, 5, 1000);
    m_nHourIndex = ParseFileInt(get(L"HOUR_INDX"));
    const CString titleFormat = get(L"TITLE_FORMAT");
    m_nTitleFormat = titleFormat.IsEmpty() ? 0 : titleFormat == L"DATE" ? 1 : 2;
    for (int n = 0; n < 8; ++n) m_nStateSlots[n] = n;
}

void CScheduleData::ReadChimesSection(CXmlDocument& doc) {
    const int defaultId = ParseFileInt(doc.GetAttributeAt(doc.GetMainPos(), L"DEFAULT"));
    m_nDefaultChimeSet = defaultId == 0 ? 1 : defaultId;
    ForEachChild(doc, [&](std::wstring_view name) {
        if (!IsElementName(name, L"CHIME")) return;
        CChimeSet chimeSet;
        chimeSet.ReadXml(doc);
        AddOrReplaceChimeSet(chimeSet);
    });
}

void CScheduleData::ReadEntitiesSection(CXmlDocument& doc) {
    ReserveForChildren(doc, m_arrEntities);
    // Every entity starts as a copy of one made here: making the day windows of each anew
    // would ask the time zone for every entity of a large plan.
    const CEntity blank(m_tDayStart, m_nDays);
    ForEachChild(doc, [&](std::wstring_view name) {
        if (!IsElementName(name, L"ENTITY")) return;
        m_arrEntities.push_back(blank);
        m_arrEntities.back().ReadXml(doc, *this);
    });
    MakeIdsUnique(kEntityIds);
    // The ids are unique now, so the order is strict and a file written in it (as the program
    // writes) is in order already.
    const StrictById<CompareEntities> order{CompareEntities()};
    if (!std::is_sorted(m_arrEntities.begin(), m_arrEntities.end(), order)) m_arrEntities.Sort(order);
    m_nCurrentEntity = m_arrEntities.empty() ? 0 : m_arrEntities.front().m_nId;
    m_nCurrentChimeSet = GetEntityChimeSetId(m_nCurrentEntity);
}

void CScheduleData::ReadAvailabilitySection(CXmlDocument& doc) {
    ForEachChild(doc, [&](std::wstring_view name) {
        if (!IsElementName(name, L"ABSENCE")) return;
        const CAttributeValues values(doc, doc.GetMainPos());
        const auto entity = FindEntity(values.Int(L"ENTITY"));
        if (entity == m_arrEntities.end()) {
            NoteDroppedRecord(kDroppedAbsenceNoEntityId, values.Text(L"DAY").GetString(), values.Int(L"ENTITY"));
            return;
        }

        // An absence without a day it can be put on is dropped, as entries outside the plan are.
        const COleDateTime day = values.Date(L"DAY");
        if (day.GetStatus() != COleDateTime::valid) {
            NoteDroppedRecord(kDroppedAbsenceNoDayId, entity->m_strName.GetString(), values.Text(L"DAY").GetString());
            return;
        }
        CAbsence absence;
        const auto atClock = [&day](std::wstring_view clock) { return DateAtClockTime(day, clock); };
        if (!values.View(L"START").empty()) {
            absence.m_dtStart = values.Parsed(L"START", atClock);
            absence.m_tsLength = values.Span(L"DURATION");
            absence.m_bWholeDay = 0;
        } else {
            // A whole-day absence; its own time and length, when written, stand beside the day.
            const CString wholeDayLength = values.Text(L"WHOLE_DAY_DURATION");
            absence.m_dtStart = values.View(L"WHOLE_DAY_START").empty() ? DateAtClockTime(day, L"01:00")
                                                                        : values.Parsed(L"WHOLE_DAY_START", atClock);
            absence.m_tsLength = wholeDayLength.IsEmpty() ? COleDateTimeSpan(1.0 / 24.0) : ParseFileSpan(wholeDayLength);
            absence.m_bWholeDay = 1;
        }
        absence.m_strCategory = values.Text(L"CATEGORY");
        absence.m_strReason = values.Text(L"REASON");
        absence.m_strFund = values.Text(L"FUND");
        absence.m_bApproved = values.Flag(L"APPROVED") ? 1 : 0;
        absence.m_bPaid = values.Flag(L"PAID") ? 1 : 0;
        absence.m_strRemark = values.Text(L"REMARK");
        entity->m_arrAbsences.push_back(absence);
    });
}

void CScheduleData::ReadRewardsSection(CXmlDocument& doc) {
    ForEachChild(doc, [&](std::wstring_view name) {
        if (!IsElementName(name, L"FUND")) return;
        const int pos = doc.GetMainPos();
        const auto entity = FindEntity(ParseFileInt(doc.GetAttributeAt(pos, L"ENTITY")));
        if (entity == m_arrEntities.end()) {
            NoteDroppedRecord(kDroppedRewardId, doc.GetAttributeAt(pos, L"TAG").GetString(),
                              ParseFileInt(doc.GetAttributeAt(pos, L"ENTITY")));
            return;
        }
        CFund fund;
        fund.m_strName = doc.GetAttributeAt(pos, L"TAG");
        fund.m_tsLength = ParseFileSpan(doc.GetAttributeAt(pos, L"DURATION"));
        entity->m_arrFunds.push_back(fund);
        AddUniqueString(fund.m_strName, Settings().GetWordList(WordList::Rewards));
    });
}

void CScheduleData::ReadGroupsSection(CXmlDocument& doc) {
    ReserveForChildren(doc, m_arrGroups);
    ForEachChild(doc, [&](std::wstring_view name) {
        if (!IsElementName(name, L"GROUP")) return;
        const int pos = doc.GetMainPos();
        const CAttributeValues values(doc, pos);
        CActivityGroup group;
        group.m_nId = values.Int(L"ID");
        group.m_strName = values.Text(L"TAG");
        ReadLookAttributes(doc, pos, GetSysColor(COLOR_BTNSHADOW), group.m_crBackground, group.m_crForeground,
                           group.m_nHatch);
        m_arrGroups.push_back(std::move(group));
    });
    MakeIdsUnique(kGroupIds);
}

void CScheduleData::ReadActivitiesSection(CXmlDocument& doc) {
    ReserveForChildren(doc, m_arrActivities);
    // The entities stay as they are while the activities are read; their members are checked
    // against the entities' names.
    const CRecordLookups lookups(*this, true);
    std::vector<CUnmatchedMember> droppedMembers;
    ForEachChild(doc, [&](std::wstring_view name) {
        if (!IsElementName(name, L"ACTIVITY")) return;
        CActivity activity;
        droppedMembers.clear();
        activity.ReadXml(doc, *this, lookups, &droppedMembers);
        for (const CUnmatchedMember& member : droppedMembers)
            NoteDroppedRecord(kDroppedMemberId, member.m_strName.GetString(), activity.m_strName.GetString());
        // An activity whose members were all taken out is kept with its rooms and lessons: the
        // program writes it so, and the store holds it while the program runs.
        m_arrActivities.push_back(std::move(activity));
    });
    MakeIdsUnique(kActivityIds);
}

namespace {

// Adds the replacement or room a REPLACE element names to the entry; one that names no entity
// is noted as dropped, with the lesson's activity, day and start.
void ReadReplace(CScheduleData& data, CXmlDocument& doc, CTimetableEntry& entry) {
    const CAttributeValues values(doc, doc.GetMainPos());
    const auto entity = data.FindEntity(values.Int(L"ENTITY"));
    if (entity == data.m_arrEntities.end()) {
        const auto activity = data.FindActivity(entry.m_nActivity);
        const CString activityName = activity == data.m_arrActivities.end() ? CString() : activity->m_strName;
        data.NoteDroppedRecord(kDroppedStandInId, values.Int(L"ENTITY"), activityName.GetString(),
                               entry.m_dtStart.Format(L"%d/%m/%Y").GetString(), entry.m_dtStart.Format(L"%H:%M").GetString());
        return;
    }
    const int id = entity->m_nId;
    const bool inRooms = std::find(entry.m_arrRooms.begin(), entry.m_arrRooms.end(), id) != entry.m_arrRooms.end();
    if (entity->m_nType == kEntityRoom) {
        if (!inRooms) entry.m_arrRooms.push_back(id);
        return;
    }
    const bool inReplacements = std::any_of(entry.m_arrReplacements.begin(), entry.m_arrReplacements.end(),
                                            [&](const CReplacement& r) { return r.m_nEntity == id; });
    if (inRooms || inReplacements) return;
    CReplacement replacement;
    replacement.m_nEntity = id;
    replacement.m_nReplacing = values.Int(L"REPLACING");
    replacement.m_bPaid = values.Flag(L"PAID") ? 1 : 0;
    replacement.m_bExtending = values.Flag(L"EXTENDING") ? 1 : 0;
    replacement.m_strFund = values.Text(L"FUND");
    replacement.m_strRemark = values.Text(L"REMARK");
    entry.m_arrReplacements.push_back(replacement);
}

// Whether the entity exists and takes part in the entry, among the entries read so far. Only a
// linked entry of the same activity with replacement records replaces a member out of an entry:
// replacing lists the activities of those read so far, so that the answer needs no walk over the
// entries where there is none.
bool TakesPart(const CScheduleData& data, int id, const CTimetableEntry& entry,
               const std::unordered_set<int>& replacing) {
    const auto entity = data.FindEntity(id);
    if (entity == data.m_arrEntities.end()) return false;
    if (entity->m_nType == kEntityRoom || replacing.count(entry.m_nActivity)) return entity->TakesPartIn(data, entry);
    const auto activity = data.FindActivity(entry.m_nActivity);
    return activity != data.m_arrActivities.end() && (entry.HasParticipant(id) || activity->HasEntity(*entity));
}

}  // namespace

void CScheduleData::ReadTimetableSection(CXmlDocument& doc) {
    const COleDateTime startDate = m_dtStartDate;
    const COleDateTime planEnd = startDate + COleDateTimeSpan(static_cast<double>(m_nDays));
    ReserveForChildren(doc, m_arrEntries);
    // The activities stay as they are while the entries are read.
    const CIdPositions<CActivityArray> activities(m_arrActivities);
    std::unordered_set<int> replacing;
    CEntryStarts starts;
    ForEachChild(doc, [&](std::wstring_view name) {
        if (!IsElementName(name, L"ENTRY")) return;
        const CAttributeValues values(doc, doc.GetMainPos());

        CTimetableEntry entry;
        entry.m_nActivity = values.Int(L"ACTIVITY");
        const int status = values.Int(L"STATUS");
        // A stored state outside 0..9 is read as 2, the state the rules reset it to.
        entry.SetState(status >= 0 && status <= 9 ? status : 2);
        entry.m_dtStart = starts.Start(values);
        const std::wstring_view original = values.View(L"ORIGINAL");
        if (original.empty())
            entry.m_dtUnmovedStart = entry.m_dtStart;
        else if (ParseFileInt(original) == 0)
            entry.m_dtUnmovedStart = GetUnplacedDate();
        else
            entry.m_dtUnmovedStart = startDate + COleDateTimeSpan(ParseFileInt(original) / 1440.0);
        entry.m_tsLength = values.Span(L"DURATION");
        entry.m_strRemark = values.Text(L"REMARK");

        // Entries of no activity, or outside the plan days, are dropped and named by the day
        // and start the file gives.
        auto drop = [&](UINT formatId) {
            const CString day = values.Text(L"DAY");
            const CString start = values.Text(L"START");
            if (formatId == kDroppedLessonNoActivityId) {
                NoteDroppedRecord(formatId, day.GetString(), start.GetString(), entry.m_nActivity);
                return;
            }
            NoteDroppedRecord(formatId, FindActivity(entry.m_nActivity)->m_strName.GetString(), day.GetString(),
                              start.GetString());
        };
        if (entry.m_nActivity == 0 || !activities.Has(entry.m_nActivity)) return drop(kDroppedLessonNoActivityId);
        if (entry.m_dtStart.GetStatus() != COleDateTime::valid) return drop(kDroppedLessonNoTimeId);
        if (CompareTimesApprox(startDate, entry.m_dtStart) == 1 || CompareTimesApprox(entry.GetEndTime(), planEnd) == 1)
            return drop(kDroppedLessonOutsideId);

        ForEachChild(doc, [&](std::wstring_view child) {
            if (IsElementName(child, L"REPLACEMENTS")) {
                ForEachChild(doc, [&](std::wstring_view replace) {
                    if (IsElementName(replace, L"REPLACE")) ReadReplace(*this, doc, entry);
                });
            } else if (IsElementName(child, L"ASSOCIATIONS")) {
                ForEachChild(doc, [&](std::wstring_view associate) {
                    if (!IsElementName(associate, L"ASSOCIATE")) return;
                    const CAttributeValues association(doc, doc.GetMainPos());
                    const int roomId = association.Int(L"ROOM");
                    const int entityId = association.Int(L"ENTITY");
                    const auto room = FindEntity(roomId);
                    if (room == m_arrEntities.end() || room->m_nType != kEntityRoom) return;
                    const auto activity = FindActivity(entry.m_nActivity);
                    const bool belongs =
                        activity->HasEntity(*room) ||
                        std::find(entry.m_arrRooms.begin(), entry.m_arrRooms.end(), roomId) != entry.m_arrRooms.end() ||
                        std::any_of(entry.m_arrReplacements.begin(), entry.m_arrReplacements.end(),
                                    [&](const CReplacement& r) { return r.m_nEntity == roomId; });
                    if (!belongs || !TakesPart(*this, entityId, entry, replacing)) return;
                    entry.m_arrPairs.push_back(CRoomPair{roomId, entityId});
                });
            }
        });
        if (entry.m_bLinked && !entry.m_arrReplacements.empty()) replacing.insert(entry.m_nActivity);
        m_arrEntries.push_back(std::move(entry));
    });
}

void CScheduleData::ReadReplacementsSection(CXmlDocument& doc) {
    ForEachChild(doc, [&](std::wstring_view name) {
        if (!IsElementName(name, L"REPLACE")) return;
        const int pos = doc.GetMainPos();
        const int activityId = ParseFileInt(doc.GetAttributeAt(pos, L"ACTIVITY"));
        const CString dayText = doc.GetAttributeAt(pos, L"DAY");
        const CString startText = doc.GetAttributeAt(pos, L"START");
        const COleDateTime start = CAttributeValues(doc, pos).Parsed(
            L"START", [&dayText](std::wstring_view clock) { return DateAtClockTime(ParseFileDate(dayText), clock); });
        const auto entry = FindEntryAt(activityId, start);
        if (entry != m_arrEntries.end())
            ReadReplace(*this, doc, *entry);
        else
            NoteDroppedRecord(kDroppedStandInNoLessonId, ParseFileInt(doc.GetAttributeAt(pos, L"ENTITY")), activityId,
                              dayText.GetString(), startText.GetString());
    });
}

void CScheduleData::ReadKeysSection(CXmlDocument& doc) {
    ForEachChild(doc, [&](std::wstring_view name) {
        if (!IsElementName(name, L"KEY")) return;
        const int pos = doc.GetMainPos();
        CActivityKey key;
        key.m_strCode = doc.GetAttributeAt(pos, L"CODE");
        key.m_nActivity = ParseFileInt(doc.GetAttributeAt(pos, L"ACTIVITY"));
        key.m_nEntity = ParseFileInt(doc.GetAttributeAt(pos, L"ENTITY"));
        if (FindEntity(key.m_nEntity) == m_arrEntities.end() || key.m_nActivity == 0 ||
            FindActivity(key.m_nActivity) == m_arrActivities.end()) {
            NoteDroppedRecord(kDroppedKeyId, key.m_strCode.GetString(), key.m_nActivity, key.m_nEntity);
            return;
        }
        m_arrKeys.push_back(key);
    });
}

// Gives every record of the collection that has no id of its own (0 or below), or the id of an
// earlier record, a new id above all others, so that every reference names one record only and
// renumbering keeps it there. Runs at the end of the section, before later sections refer to
// the records; references by id name the first record that had the id.
void CScheduleData::MakeIdsUnique(int section) {
    auto repair = [](auto& collection) {
        int largest = 0;
        for (const auto& record : collection) largest = std::max(largest, record.m_nId);
        CIdMarks seen(largest, collection.size());
        // Every id that stays is marked before any new one is given, so that a new id never
        // takes the id of a later record.
        std::vector<std::size_t> renewed;
        for (std::size_t i = 0; i < collection.size(); ++i) {
            const int id = collection[i].m_nId;
            if (id <= 0 || !seen.Mark(id)) renewed.push_back(i);
        }
        // New ids go above the largest; once the largest id there is has been given, the
        // smallest ids no record holds.
        int free = 0;
        for (const std::size_t i : renewed) {
            if (largest < INT_MAX) {
                collection[i].m_nId = ++largest;
                seen.Mark(largest);
            } else {
                while (!seen.Mark(++free)) {
                }
                collection[i].m_nId = free;
            }
        }
        if (!renewed.empty()) collection.InvalidateIndex();
    };
    switch (section) {
    case kEntityIds: repair(m_arrEntities); break;
    case kGroupIds: repair(m_arrGroups); break;
    case kActivityIds: repair(m_arrActivities); break;
    default: break;
    }
}

// Clears references that name no record, and drops records that make no sense without theirs.
void CScheduleData::DropDanglingReferences() {
    auto hasEntity = [&](int id) { return FindEntity(id) != m_arrEntities.end(); };
    auto hasChimeSet = [&](int id) { return FindChimeSet(id) != m_arrChimeSets.end(); };
    for (CEntity& entity : m_arrEntities) {
        if (!hasEntity(entity.m_nDefaultPlace)) entity.m_nDefaultPlace = 0;
        if (!hasChimeSet(entity.m_nChimeSet)) entity.m_nChimeSet = 0;
    }
    for (CActivity& activity : m_arrActivities) {
        if (activity.m_nGroup != 0 && FindGroup(activity.m_nGroup) == m_arrGroups.end()) activity.m_nGroup = 0;
        if (!hasChimeSet(activity.m_nChimeSet)) activity.m_nChimeSet = 0;
    }
    // The activities are looked up in a table built once, and the entries are walked once more
    // only when some have lost their activity.
    const CIdPositions<CActivityArray> activities(m_arrActivities);
    bool activityGone = false;
    for (CTimetableEntry& entry : m_arrEntries) {
        if (!activities.Has(entry.m_nActivity)) {
            activityGone = true;
            continue;
        }
        for (CReplacement& replacement : entry.m_arrReplacements)
            if (!hasEntity(replacement.m_nReplacing)) replacement.m_nReplacing = 0;
    }
    if (activityGone)
        m_arrEntries.EraseIf([&](const CTimetableEntry& entry) { return !activities.Has(entry.m_nActivity); });
    if (!m_arrChimeSets.empty() && !hasChimeSet(m_nDefaultChimeSet)) m_nDefaultChimeSet = m_arrChimeSets.front().m_nId;
}
