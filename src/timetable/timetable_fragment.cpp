/*
 * Copies timetable entries to the clipboard as a text fragment and pastes such a fragment into the
 * current entity's plan. A paste first reads and checks every SCHEDULE element, and one bad
 * element refuses the whole paste before the document is touched. Only then is each entry matched
 * to an activity of the entity and placed where the plan allows it. Entries without a match or a
 * place become problem lines while the others still go in.
 */
#include "timetable/timetable_fragment.h"

#include "model/clipboard_fragments.h"
#include "model/placement_refusal.h"
#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"
#include "timetable/time_table_item.h"

namespace {

// One SCHEDULE element, read and checked.
struct PastedEntry {
    CString m_strName;
    COleDateTime m_dtStart;
    COleDateTimeSpan m_tsLength;
};

// Reads and checks one element; 0 when it can be pasted, else the id of the reason.
UINT ReadPastedEntry(const CScheduleData& data, const CXmlDocument& xml, PastedEntry& entry) {
    entry.m_strName = xml.GetAttribute(L"ACTIVITY");
    int start[5] = {}, length[2] = {};
    if (entry.m_strName.IsEmpty() || !ReadFragmentNumbers(xml.GetAttribute(L"START"), L"/:", 5, start) ||
        !ReadFragmentNumbers(xml.GetAttribute(L"DURATION"), L":", 2, length))
        return IDS_PASTE_BAD_FIELDS;
    // A name of one letter is part of nearly every activity name.
    if (entry.m_strName.GetLength() < 2) return IDS_PASTE_SHORT_NAME;
    // START lists the day before the month and the year third, then the hour and the minute.
    const int day = start[0], month = start[1], year = start[2], hour = start[3], minute = start[4];
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return IDS_PASTE_BAD_FIELDS;
    entry.m_dtStart = COleDateTime(year, month, day, hour, minute, 0);
    if (entry.m_dtStart.GetStatus() != COleDateTime::valid) return IDS_PASTE_BAD_FIELDS;
    const COleDateTime planStart = data.GetStartDate();
    const COleDateTime dayOf(year, month, day, 0, 0, 0);
    // The difference in days from the plan's start, with 0.001 day (about 86 seconds) of slack for
    // floating-point error. In a plan of 7 days, 0 to 6 pass and 7 is refused.
    const double dayNumber = static_cast<double>(dayOf) - static_cast<double>(planStart);
    if (dayNumber < -0.001 || dayNumber > data.m_nDays - 1 + 0.001) return IDS_PASTE_OUTSIDE_PLAN;
    if (length[0] < 0 || length[1] < 0 || length[1] > 59) return IDS_PASTE_BAD_FIELDS;
    if (length[0] >= 24) return IDS_PASTE_BAD_LENGTH;
    const int minutes = length[0] * 60 + length[1];
    if (minutes < 1) return IDS_PASTE_BAD_LENGTH;
    entry.m_tsLength = COleDateTimeSpan(0, 0, minutes, 0);
    // An entry may end exactly at midnight: 23:00 for 60 minutes gives 1440 and passes, 61 minutes
    // does not.
    if (hour * 60 + minute + minutes > 24 * 60) return IDS_PASTE_OUTSIDE_DAY;
    return 0;
}

// The element number counts from 1 and appears only in the general message; callers pass 0 when
// the clipboard holds no usable fragment.
FragmentPaste Refuse(CScheduleData& data, int element, UINT reasonId) {
    CString text;
    if (reasonId == IDS_PASTE_NOT_A_FRAGMENT)
        text = LoadResString(IDS_PASTE_NOT_A_FRAGMENT);
    else
        text.Format(LoadResString(IDS_PASTE_REFUSED), element, LoadResString(reasonId).GetString());
    data.Answerer().Ask(text, LoadResString(IDS_PASTE_CAPTION), MessageButtons::Ok, MessageIcon::Warning);
    return FragmentPaste::Refused;
}

// The search text of a pasted name: the last word of the Activities list that contains it, else
// the name itself.
CString SearchText(CScheduleData& data, const CString& name) {
    // There is no break, so a later word replaces an earlier one. The result contains the pasted
    // name, which makes the activity search at least as strict as the name alone.
    CString search = name;
    for (const CString& word : data.Settings().GetWordList(WordList::Activities))
        if (word.Find(name) >= 0) search = word;
    return search;
}

// Besides informing the user, these lines decide at the end of a paste whether the filter is
// switched for the recheck.
void AddProblem(CScheduleData& data, const CString& text) {
    CProblem problem;
    problem.m_nKind = 12;
    problem.m_strText = text;
    problem.m_nRecord = data.m_nCurrentEntity;
    problem.m_dtDate = data.GetStartDate();
    data.m_arrProblems.push_back(problem);
}

void AddProblem(CScheduleData& data, UINT textId, const CString& name) {
    CString text;
    text.Format(LoadResString(textId), name.GetString());
    AddProblem(data, text);
}

}  // namespace

void CopyTimetableFragment(const CScheduleData& data, const std::vector<CTimeTableItem>& items) {
    std::vector<const CTimetableEntry*> entries;
    for (const CTimeTableItem& item : items) {
        // A group item's source is the page's own key, not an entry serial, so looking it up could
        // find an unrelated entry.
        if (item.m_bGroupItem) continue;
        const auto entry = data.FindEntryBySerial(item.m_nSource);
        if (entry != data.m_arrEntries.end()) entries.push_back(&*entry);
    }
    SetClipboardText(data.Clipboard(), BuildTimetableFragment(data, entries));
}

FragmentPaste PasteTimetableFragment(CScheduleData& data, int* filterSetting) {
    const auto entity = data.FindCurrentEntity();
    if (entity == data.m_arrEntities.end()) return FragmentPaste::Refused;
    IModelHost& host = data.Host();
    host.BeginWaitCursor();
    // Ends the wait cursor on every way out, including the refusals below.
    struct WaitCursor {
        IModelHost& host;
        ~WaitCursor() { host.EndWaitCursor(); }
    } wait{host};

    CXmlDocument xml;
    if (!xml.LoadFromClipboard(data.Clipboard()) || !xml.IsWellFormed() || !xml.FindElement(L"DOCUMENT"))
        return Refuse(data, 0, IDS_PASTE_NOT_A_FRAGMENT);
    xml.EnterElement();
    std::vector<PastedEntry> pasted;
    while (xml.FindElement(L"SCHEDULE")) {
        PastedEntry entry;
        if (const UINT reason = ReadPastedEntry(data, xml, entry))
            return Refuse(data, static_cast<int>(pasted.size()) + 1, reason);
        pasted.push_back(entry);
    }
    if (pasted.empty()) return Refuse(data, 0, IDS_PASTE_NOT_A_FRAGMENT);

    data.m_arrProblems.clear();
    // Must come after the last refusal and before the first AddEntry, so that one undo takes back
    // the whole paste.
    data.SaveUndo();
    int placed = 0;
    for (const PastedEntry& item : pasted) {
        const CString search = SearchText(data, item.m_strName);
        const CActivity* match = nullptr;
        for (const CActivity& activity : data.m_arrActivities) {
            // The first activity in document order that belongs to the entity and contains the
            // search text wins.
            if (activity.HasEntity(*entity) && activity.m_strName.Find(search) >= 0) {
                match = &activity;
                break;
            }
        }
        if (!match) {
            AddProblem(data, IDS_PASTE_NO_ACTIVITY, item.m_strName);
            continue;
        }
        CTimetableEntry entry(item.m_dtStart, item.m_tsLength);
        entry.m_nActivity = match->m_nId;
        // Entries placed earlier in this loop are already in the document, so the outcome can
        // depend on the order of the fragment.
        if (data.CanPlaceEntry(match->m_nId, 0, entry)) {
            data.AddEntry(entry, FALSE);
            ++placed;
        } else if (CProblem why = DescribePlacementRefusal(data, match->m_nId, entry, 0); !why.m_strText.IsEmpty()) {
            // The line says who or what stands in the way, as a refused drop does.
            AddProblem(data, why.m_strText);
        } else {
            AddProblem(data, IDS_PASTE_CANNOT_PLACE, item.m_strName);
        }
    }

    // A paste that placed nothing changed nothing: the edit before it stays undoable.
    if (placed == 0) data.RestorePreviousUndo();
    // The caller's filter is 15 only during the recheck and then gets its old value back. The flag
    // is taken beforehand, so both steps agree even if the recheck alters the problem list.
    const int saved = filterSetting ? *filterSetting : 0;
    const bool problems = !data.m_arrProblems.empty();
    if (problems && filterSetting) *filterSetting = 15;
    RecheckAndRefresh(data, FALSE);
    if (problems && filterSetting) *filterSetting = saved;
    // Also returned when nothing was placed; the problem lines then tell why.
    return FragmentPaste::Pasted;
}
