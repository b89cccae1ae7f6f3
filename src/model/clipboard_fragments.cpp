/*
 * Turns plan records into small XML texts for the clipboard and reads such texts back into a plan.
 * The builders share BuildFragment, which supplies the declaration and the DOCUMENT root. On the
 * way in, LoadFragment tells an unreadable clipboard, which ends a paste as cancelled, from
 * foreign text, which is refused. The contacts and tasks pastes first read the whole fragment into
 * local vectors and then change the plan, so a damaged record found halfway adds nothing; the
 * timetable paste hands its items back for the page to place. The contacts preview reads like the
 * paste, but silently.
 */
#include "model/clipboard_fragments.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "model/document_values.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "model/xml_text_writer.h"
#include "platform/core/text_scan.h"

namespace {

constexpr UINT kNotAFragmentId = 60444;
constexpr UINT kPasteCaptionId = 60445;
constexpr UINT kPastedMemberMissingId = 63041;
// The problem kind of a member left out of a paste: severe, as a record lost is.
constexpr int kMissingMemberKind = 13;
constexpr const wchar_t* kDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n";

// A fragment: the declaration and a DOCUMENT element whose children body writes.
template <class Body>
CString BuildFragment(const CString* period, Body body) {
    CXmlTextWriter out(kDeclaration);
    out.Start(L"DOCUMENT");
    // Contacts fragments carry PERIOD, and their paste is refused without a valid one. Tasks and
    // timetable fragments pass null and go without it.
    if (period) out.Attribute(L"PERIOD", *period);
    body(out);
    out.End();
    return CString(out.GetWideText());
}

CString FormatPeriod(const CScheduleData& data) { return data.GetStartDate().Format(L"%d/%m/%Y"); }

// Takes the day first, as FormatPeriod writes it: "05/09/2024" gives 5, 9, 2024, handed over as
// year, month, day. The status check turns away a date that does not exist, such as 31/02.
bool ReadDate(const CString& text, COleDateTime& date) {
    int v[3];
    if (!ReadFragmentNumbers(text, L"/", 3, v)) return false;
    date = COleDateTime(v[2], v[1], v[0], 0, 0, 0);
    return date.GetStatus() == COleDateTime::valid;
}

// Both separators become blanks, so "05/09/2024 08:30" is read as the five numbers 5, 9, 2024, 8
// and 30. Seconds are set to zero.
bool ReadStart(const CString& text, COleDateTime& start) {
    int v[5];
    if (!ReadFragmentNumbers(text, L"/:", 5, v)) return false;
    start = COleDateTime(v[2], v[1], v[0], v[3], v[4], 0);
    return start.GetStatus() == COleDateTime::valid;
}

// A time span counts in days, so "1:30" gives 1/24 + 30/1440 = 0.0625. Minutes are not held below
// 60: "0:90" gives the same length.
bool ReadLength(const CString& text, COleDateTimeSpan& length) {
    int v[2];
    if (!ReadFragmentNumbers(text, L":", 2, v)) return false;
    length = COleDateTimeSpan(v[0] / 24.0 + v[1] / 1440.0);
    return length.GetStatus() == COleDateTimeSpan::valid;
}

// Tells the user and gives back Refused, so that a caller can report and leave in one return
// statement.
PasteOutcome Refuse(CScheduleData& data) {
    CString text;
    text.LoadString(kNotAFragmentId);
    CString caption;
    caption.LoadString(kPasteCaptionId);
    data.Answerer().Ask(text, caption, MessageButtons::Ok, MessageIcon::Warning);
    return PasteOutcome::Refused;
}

// Reads the clipboard into xml and enters its DOCUMENT. False when the clipboard cannot be read;
// refused (with its message) when the text is no well-formed document with a DOCUMENT root.
enum class LoadResult { Unreadable, Foreign, Loaded };
LoadResult LoadFragment(CScheduleData& data, CXmlDocument& xml) {
    if (!xml.LoadFromClipboard(data.Clipboard())) return LoadResult::Unreadable;
    if (!xml.IsWellFormed() || !xml.FindElement(L"DOCUMENT")) return LoadResult::Foreign;
    return LoadResult::Loaded;
}

// Reads an entity card against the plan start date of the document it was copied from, so that
// its day windows fall on the same plan days as there.
CEntity ReadPastedEntity(CScheduleData& data, CXmlDocument& xml, const COleDateTime& period) {
    // The destructor puts the plan's own start date back also when ReadXml throws. The callers
    // catch that exception and carry on with the plan, which would otherwise keep the start date
    // of the other document.
    struct StartDateScope {
        CScheduleData& data;
        COleDateTime saved;
        ~StartDateScope() { data.m_dtStartDate = saved; }
    } scope{data, data.m_dtStartDate};
    data.m_dtStartDate = period;
    CEntity entity;
    entity.ReadXml(xml, data);
    return entity;
}

}  // namespace

// On false, values may already hold the numbers read before the fault, so callers use the array
// only on true.
bool ReadFragmentNumbers(CString text, const wchar_t* separators, int count, int* values) {
    for (const wchar_t* s = separators; *s; ++s) text.Replace(*s, L' ');
    int start = 0;
    int n = 0;
    // Tokenize skips runs of blanks and sets start to -1 when no token is left, which ends the
    // loop; a token seen inside it thus has at least one character.
    for (CString token = text.Tokenize(L" ", start); start >= 0; token = text.Tokenize(L" ", start)) {
        // One number too many is refused before it could be written past the end of values.
        if (n == count) return false;
        const int first = (token[0] == L'-' || token[0] == L'+') ? 1 : 0;
        // A sign without digits is refused. At most nine digits are let through, so the largest
        // value is 999999999, which still fits an int.
        if (first == token.GetLength() || token.GetLength() - first > 9) return false;
        for (int i = first; i < token.GetLength(); ++i)
            if (token[i] < L'0' || token[i] > L'9') return false;
        values[n++] = _wtoi(token);
    }
    return n == count;
}

void SetClipboardText(IClipboard& clipboard, const CString& text) { clipboard.SetText(text); }

BOOL GetClipboardText(IClipboard& clipboard, CString& text) {
    if (!clipboard.GetText(text)) text.Empty();
    return TRUE;
}

CString BuildContactsEntityFragment(const CScheduleData& data, const std::vector<int>& entityIds) {
    const CString period = FormatPeriod(data);
    return BuildFragment(&period, [&](CXmlTextWriter& out) {
        for (int id : entityIds) {
            // Ids that the plan does not have are passed over, so the fragment can hold fewer
            // cards than ids were given, or none.
            const auto entity = data.FindEntity(id);
            if (entity != data.m_arrEntities.end()) entity->WriteXml(out, data);
        }
    });
}

CString BuildContactsChimeSetFragment(const CScheduleData& data, const std::vector<int>& chimeSetIds) {
    const CString period = FormatPeriod(data);
    return BuildFragment(&period, [&](CXmlTextWriter& out) {
        for (int id : chimeSetIds) {
            const auto set = data.FindChimeSet(id);
            if (set != data.m_arrChimeSets.end()) set->WriteXml(out, set->m_nId);
        }
    });
}

CString BuildTasksActivityFragment(const CScheduleData& data, const std::vector<int>& activityIds) {
    return BuildFragment(nullptr, [&](CXmlTextWriter& out) {
        for (int id : activityIds) {
            const auto activity = data.FindActivity(id);
            if (activity != data.m_arrActivities.end()) activity->WriteXml(out, data);
        }
    });
}

// Whole entity records are written here, though PasteTasksFragment takes only their keys from them
// with ReadXmlKey.
CString BuildTasksEntityFragment(const CScheduleData& data, const std::vector<int>& entityIds) {
    return BuildFragment(nullptr, [&](CXmlTextWriter& out) {
        for (int id : entityIds) {
            const auto entity = data.FindEntity(id);
            if (entity != data.m_arrEntities.end()) entity->WriteXml(out, data);
        }
    });
}

CString BuildTimetableFragment(const CScheduleData& data, const std::vector<const CTimetableEntry*>& entries) {
    return BuildFragment(nullptr, [&](CXmlTextWriter& out) {
        for (const CTimetableEntry* entry : entries) {
            // Null entries are skipped. So are entries whose activity is not in the plan, since
            // the item could not name it.
            if (!entry) continue;
            const auto activity = data.FindActivity(entry->m_nActivity);
            if (activity == data.m_arrActivities.end()) continue;
            out.Start(L"SCHEDULE");
            out.Attribute(L"ACTIVITY", activity->m_strName);
            out.Attribute(L"LEVEL", activity->m_strLevel);
            // ReadStart and ReadLength take these two texts apart again, so the order of the
            // numbers and the separators must change on both sides together.
            out.Attribute(L"START", entry->m_dtStart.Format(L"%d/%m/%Y %H:%M"));
            out.Attribute(L"DURATION", FormatHoursMinutes(entry->m_tsLength));
            out.End();
        }
    });
}

namespace {

using ContactsRecord = std::variant<CEntity, CChimeSet>;

// The records of a contacts fragment, read before anything is added, so that a damaged fragment
// adds nothing: Done when read; Refused when the clipboard holds no such fragment (the user
// told when tell); Cancelled when it holds nothing readable.
PasteOutcome ReadContactsRecords(CScheduleData& data, std::vector<ContactsRecord>& records, bool tell) {
    // The preview passes false for tell, so looking at the clipboard shows no message; the paste
    // passes true.
    const auto refuse = [&] { return tell ? Refuse(data) : PasteOutcome::Refused; };
    CXmlDocument xml;
    const LoadResult loaded = LoadFragment(data, xml);
    if (loaded == LoadResult::Unreadable) return PasteOutcome::Cancelled;
    COleDateTime period;
    // PERIOD belongs to DOCUMENT and is therefore read before EnterElement goes down to the
    // children. The entity cards below need it as their start date.
    if (loaded == LoadResult::Foreign || !ReadDate(xml.GetAttribute(L"PERIOD"), period)) return refuse();
    xml.EnterElement();
    try {
        // Elements with other names are passed over without an error.
        while (xml.FindElement()) {
            const CString name = xml.GetNodeName();
            if (name == L"ENTITY") {
                records.emplace_back(ReadPastedEntity(data, xml, period));
            } else if (name == L"CHIME") {
                CChimeSet set;
                set.ReadXml(xml);
                records.emplace_back(std::move(set));
            }
        }
    } catch (const CDocumentFormatError&) {
        // Records read before the throw stay in the vector, so callers may use it only when the
        // outcome is Done.
        return refuse();
    } catch (const std::invalid_argument&) {
        return refuse();
    }
    // A well-formed fragment with neither a card nor a chime set is refused too, so Done means at
    // least one record.
    return records.empty() ? refuse() : PasteOutcome::Done;
}

// Gives the set as its document element, so that two sets count as the same when they would be
// written alike.
CString ChimeSetText(const CChimeSet& set) {
    CXmlTextWriter out;
    set.WriteXml(out, set.m_nId);
    return CString(out.GetWideText());
}

}  // namespace

ContactsPastePreview PreviewContactsPaste(CScheduleData& data) {
    ContactsPastePreview preview;
    std::vector<ContactsRecord> records;
    // The default preview has changesNothing false: a clipboard without a usable fragment is not
    // reported as a paste that would change nothing.
    if (ReadContactsRecords(data, records, false) != PasteOutcome::Done) return preview;
    bool changes = false;
    for (const ContactsRecord& record : records) {
        const CChimeSet* pasted = std::get_if<CChimeSet>(&record);
        // Sets are matched by name without regard to case, so a pasted "MAIN" finds "Main". For an
        // entity card pasted is null and the result is end(), which leads it into the branch for
        // added records.
        const auto existing = pasted ? std::find_if(data.m_arrChimeSets.begin(), data.m_arrChimeSets.end(),
                                                    [&](const CChimeSet& set) {
                                                        return set.m_strName.CompareNoCase(pasted->m_strName) == 0;
                                                    })
                                     : data.m_arrChimeSets.end();
        if (existing == data.m_arrChimeSets.end()) {
            changes = true;  // a card or a new chime set is added
            continue;
        }
        // The copy keeps the id and name of the plan's set and takes only the pasted intervals, so
        // a different id or a different case of the name does not count as a change.
        CChimeSet merged = *existing;
        merged.m_arrIntervals = pasted->m_arrIntervals;
        if (ChimeSetText(merged) == ChimeSetText(*existing)) {
            preview.unchangedChimeSets.push_back(existing->m_strName);
        } else {
            preview.replacedChimeSets.push_back(existing->m_strName);
            changes = true;
        }
    }
    // At least one record was read by now, so true means that each of them was a chime set with
    // the bell times the plan already has.
    preview.changesNothing = !changes;
    return preview;
}

PasteOutcome PasteContactsFragment(CScheduleData& data) {
    std::vector<ContactsRecord> records;
    if (const PasteOutcome read = ReadContactsRecords(data, records, true); read != PasteOutcome::Done) return read;
    for (auto& record : records) {
        if (CEntity* entity = std::get_if<CEntity>(&record)) {
            // Cancelling ends the loop, so the records after this one are not added.
            if (!entity->AddPasted(data)) return PasteOutcome::Cancelled;
        } else {
            data.MergeChimeSet(std::get<CChimeSet>(record));
        }
    }
    return PasteOutcome::Done;
}

PasteOutcome PasteTasksFragment(CScheduleData& data, std::vector<CEntity>& entityKeys) {
    entityKeys.clear();
    CXmlDocument xml;
    const LoadResult loaded = LoadFragment(data, xml);
    if (loaded == LoadResult::Unreadable) return PasteOutcome::Cancelled;
    if (loaded == LoadResult::Foreign) return Refuse(data);

    std::vector<CActivity> activities;
    std::vector<std::vector<CUnmatchedMember>> droppedMembers;  // of each activity
    std::vector<CEntity> keys;
    xml.EnterElement();
    try {
        while (xml.FindElement()) {
            const CString name = xml.GetNodeName();
            if (name == L"ACTIVITY") {
                CActivity activity;
                // Added before ReadXml so that the list can be filled by it. It stays in step with
                // activities, as a throw in between gives up the whole fragment.
                droppedMembers.emplace_back();
                activity.ReadXml(xml, data, &droppedMembers.back());
                activity.m_nGroup = 0;
                activities.push_back(std::move(activity));
            } else if (name == L"ENTITY") {
                // A key whose numbers cannot be read is left out.
                CEntity key;
                if (CEntity::ReadXmlKey(xml, key)) keys.push_back(std::move(key));
            }
        }
    } catch (const CDocumentFormatError&) {
        // No activity has been pasted at this point, and entityKeys is still empty from the clear
        // above.
        return Refuse(data);
    } catch (const std::invalid_argument&) {
        return Refuse(data);
    }
    // Keys alone are enough for a paste; only a fragment that gives neither activities nor keys is
    // refused.
    if (activities.empty() && keys.empty()) return Refuse(data);

    // Settled once before the loop: the pasted activities all go to the same current entity.
    const auto current = data.FindCurrentEntity();
    const bool forClass = current != data.m_arrEntities.end() && current->m_nType == kEntityClass;
    for (std::size_t i = 0; i < activities.size(); ++i) {
        // The activity is moved away here, so its display name is taken below from the last
        // activity in the plan, not from this vector.
        if (!data.PasteActivity(std::move(activities[i]))) return PasteOutcome::Cancelled;
        // The members another plan had that this one lacks are named; a task pasted for a class
        // leaves the classes it had anyway.
        const CString pasted = data.m_arrActivities.back().GetDisplayName();
        for (const CUnmatchedMember& member : droppedMembers[i]) {
            if (forClass && member.m_nType == kEntityClass) continue;
            CProblem problem;
            problem.m_nKind = kMissingMemberKind;
            problem.m_strText.Format(kPastedMemberMissingId, member.m_strName.GetString(), pasted.GetString());
            // The problem is tied to the entity the task was pasted for, as the missing member has
            // no record in this plan.
            problem.m_nRecord = data.m_nCurrentEntity;
            data.m_arrProblems.push_back(std::move(problem));
        }
    }
    // The keys are handed over only on success. After a refusal or a cancelled paste the caller
    // finds entityKeys empty.
    entityKeys = std::move(keys);
    return PasteOutcome::Done;
}

PasteOutcome ReadTimetableFragment(CScheduleData& data, std::vector<TimetableFragmentItem>& items) {
    items.clear();
    CXmlDocument xml;
    const LoadResult loaded = LoadFragment(data, xml);
    if (loaded == LoadResult::Unreadable) return PasteOutcome::Cancelled;
    if (loaded == LoadResult::Foreign) return Refuse(data);

    xml.EnterElement();
    while (xml.FindElement(L"SCHEDULE")) {
        TimetableFragmentItem item;
        item.m_strActivity = xml.GetAttribute(L"ACTIVITY");
        // One unreadable start or length drops just this item, unlike the contacts and tasks
        // pastes, where a format error refuses the whole fragment. The activity name is not looked
        // up here.
        if (ReadStart(xml.GetAttribute(L"START"), item.m_dtStart) &&
            ReadLength(xml.GetAttribute(L"DURATION"), item.m_tsLength))
            items.push_back(std::move(item));
    }
    // Reached with no items also when SCHEDULE elements were there but none had a readable start
    // and length.
    if (items.empty()) return Refuse(data);
    return PasteOutcome::Done;
}
