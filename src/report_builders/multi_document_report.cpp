#include "report_builders/multi_document_report.h"

#include <algorithm>
#include <unordered_map>

#include "model/entity.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "report_builders/event_reports.h"
#include "report_builders/report_event.h"
#include "report_builders/report_event_collection.h"
#include "report_builders/report_event_filter.h"
#include "report_builders/report_event_orders.h"
#include "report_builders/report_markup.h"
#include "report_builders/report_notice.h"
#include "report_builders/report_options.h"
#include "resource_ids.h"

namespace {

constexpr const wchar_t* kEventRowStart = L"<tr style=\"background-color:#e7e7ce;\">";

// The working day of the entity on the plan day of start; the stored length when the day is not
// one of the days an entity keeps.
COleDateTimeSpan WorkingDayLength(const CScheduleData& store, const CEntity& entity, const CAbsence& absence) {
    const int day = store.GetDayIndex(absence.m_dtStart);
    if (day < 0 || day >= kMaxPlanDays) return absence.m_tsLength;
    // The seconds are cut to whole minutes and turned into a fraction of a day, the unit of the
    // span: 8:00 to 15:30 is 27000 seconds, 450 minutes, 0.3125. An end before the start gives
    // zero.
    const __time64_t seconds = entity.m_tDayEnd[day] - entity.m_tDayStart[day];
    return COleDateTimeSpan(static_cast<double>(std::max<__time64_t>(seconds, 0) / 60) / 1440.0);
}

// The stand-ins of the persons in one walk over the timetable; persons maps an id of the store to
// the person of the open document.
void CollectReplacements(const CScheduleData& data, const CScheduleData& store,
                         const std::unordered_map<int, const CEntity*>& persons, std::vector<CReportEvent>& events) {
    const CPlanIndex index(store);
    for (const CTimetableEntry& entry : store.m_arrEntries) {
        for (const CReplacement& record : entry.m_arrReplacements) {
            const auto found = persons.find(record.m_nEntity);
            if (found == persons.end()) continue;
            const CEntity& person = *found->second;
            const auto activity = store.FindActivity(entry.m_nActivity);
            if (activity == store.m_arrActivities.end()) continue;
            CReportEvent event;
            // The extending mark alone is not enough: the person must also be busy during the
            // entry in the plan of the same file, otherwise the event is an ordinary replacement.
            event.kind = record.m_bExtending && IsEntityBusyDuring(store, index, record.m_nEntity, entry)
                             ? CReportEvent::kExtendingReplacement
                             : CReportEvent::kReplacement;
            event.entityId = person.m_nId;
            event.hasGroup = activity->m_nGroup != 0 ? 1 : 0;
            event.start = entry.m_dtStart;
            event.length = entry.m_tsLength;
            event.paid = event.approved = record.m_bPaid;
            event.text = activity->GetDisplayName();
            event.fund = record.m_strFund;
            event.remark = record.m_strRemark;
            event.company = person.m_strCompany;
            event.dayTitle = entry.m_dtStart.Format(L"%d/%m/%Y");
            event.whenText = entry.FormatLessonSpan(store, 60);
            const auto replaced = store.FindEntity(record.m_nReplacing);
            // The replaced person's id is only valid in the store, so it is translated to the open
            // document too; 0 means that no match was found there.
            if (replaced != store.m_arrEntities.end())
                event.secondEntityId = FindPersonByNameAndCode(data, replaced->m_strName, replaced->m_strCode);
            events.push_back(std::move(event));
        }
    }
}

// Both arguments are the same person: person comes from the open document and gives the id and
// company, entity comes from the store and gives the absences and the working hours.
void CollectAbsences(const CScheduleData& store, const CEntity& person, const CEntity& entity,
                     std::vector<CReportEvent>& events) {
    for (const CAbsence& absence : entity.m_arrAbsences) {
        CReportEvent event;
        event.kind = CReportEvent::kAbsence;
        event.entityId = person.m_nId;
        event.allDay = absence.m_bWholeDay;
        event.approved = absence.m_bApproved;
        event.paid = absence.m_bPaid;
        event.category = absence.m_strCategory;
        event.reason = absence.m_strReason;
        event.remark = absence.m_strRemark;
        event.fund = absence.m_strFund;
        event.start = absence.m_dtStart;
        event.company = person.m_strCompany;
        event.dayTitle = absence.m_dtStart.Format(L"%d/%m/%Y");
        if (absence.m_bWholeDay) {
            event.length = WorkingDayLength(store, entity, absence);
            event.text = LoadResString(IDS_EVENT_WHOLE_DAY);
        } else {
            event.length = absence.m_tsLength;
            // The event's start and length must be set before its times of day are asked for. If
            // either time is unknown, the text stays empty.
            const __time64_t from = event.GetStartTimeOfDay(), to = event.GetEndTimeOfDay();
            if (from != CReportEvent::kNoTime && to != CReportEvent::kNoTime)
                event.text =
                    CTimetableEntry(store, store.GetDayIndex(absence.m_dtStart), from, to).FormatLessonSpan(store, 60);
        }
        events.push_back(std::move(event));
    }
}

bool PassesWindowAndFilter(const CReportEvent& event, const CReportFilter& filter, const COleDateTime& from,
                           const COleDateTime& to) {
    // An event is dropped only if it ends before from or starts after to; one that merely overlaps
    // the window stays, with its full length. Since to is a moment and not a day, a value of 31
    // March 0:00 drops an event that starts at 8:00 on that day.
    if (CompareTimesApprox(from, event.start + event.length) == 1 || CompareTimesApprox(event.start, to) == 1)
        return false;
    if (!filter.filterOn) return true;
    if (!filter.PassesEntityFilter(event.entityId) || !filter.PassesCompanyFilter(event.company)) return false;
    if (event.kind == CReportEvent::kAbsence && !filter.PassesCategoryFilter(event.category)) return false;
    return filter.PassesFundFilter(event.fund);
}

CString MarkCell(const CReportOptions& options, int flag) { return L"<td>" + FlagMarkSpan(options, 2, flag) + L"</td>"; }

CString SummaryRow(const COleDateTimeSpan& plus, const COleDateTimeSpan& minus) {
    // The sign is decided on whole minutes, so that a difference of seconds shows no minus sign.
    // The balance itself is always taken as larger less smaller: plus 3:00 and minus 4:30 give
    // 1:30 with the sign put in front.
    const bool gain = WholeMinutes(minus.m_span) < WholeMinutes(plus.m_span);
    const bool even = WholeMinutes(minus.m_span) == WholeMinutes(plus.m_span);
    const COleDateTimeSpan balance = gain ? plus - minus : minus - plus;
    // Print keeps the total with the person's last row, so that no sheet holds the total alone.
    CString row;
    row.Format(L"<tr class=\"kept-with-previous\" style=\"background-color:#e7e7ce;\"><td></td><td></td><td></td><td></td>"
               L"<td></td><td>%s: %s%s</td><td>%s</td><td>%s</td></tr></table>",
               ResText(IDS_BALANCE_SUMMARY).GetString(), gain || even ? L"" : L"-",
               FormatHoursMinutes(balance).GetString(), FormatHoursMinutes(minus).GetString(),
               FormatHoursMinutes(plus).GetString());
    return row;
}

// Leaves the table open; SummaryRow writes the closing tag, so each call needs one later call of
// that function.
void AppendPersonStart(const CScheduleData& data, const CReportOptions& options, int personId, CString& out) {
    const auto person = data.FindEntity(personId);
    const CString name = person != data.m_arrEntities.end() ? person->m_strName : CString();
    const CString code = person != data.m_arrEntities.end() ? person->m_strCode : CString();
    // The person's heading and the column header go on with the table wherever print takes it.
    out.AppendFormat(L"<h1 class=\"sheet-head\" style=\"border-bottom:#666600 6px solid; background-color:#333300; "
                     L"margin:0 0 0 -10px; "
                     L"padding:4px 15px 8px 15px; color:#ffffff; %s font-weight:bold;\">%s: %s %s</h1><br>",
                     ReportFont(options, 6).GetString(), ResText(IDS_BALANCE_OF).GetString(),
                     EscapeHtml(name).GetString(), EscapeHtml(code).GetString());
    out.AppendFormat(L"<table class=\"kept-groups\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"98%%\" "
                     L"style=\"border-color:silver; background-color:#f0f0e0; border-collapse:collapse; "
                     L"margin-left:10px; %s\">",
                     ReportFont(options).GetString());
    out += L"<thead>";
    out += kEventRowStart;
    // These six headings and the minus and plus columns after them set the order of the eight
    // cells that the event rows and the summary row must keep.
    for (UINT id : {IDS_BALANCE_DATE, IDS_BALANCE_KIND, IDS_EVENT_ACTIVITY, IDS_EVENT_PAID, IDS_BALANCE_APPROVED,
                    IDS_BALANCE_FUND})
        out.AppendFormat(L"<td>%s</td>", ResText(id).GetString());
    out += L"<td>-</td><td>+</td></tr></thead>";
}

}  // namespace

// Ids differ between documents, so name and code identify a person, both without regard to case.
// An equal code wins wherever it stands; failing that, the first namesake without a code is taken.
// With namesakes 4 (no code) and 9 (code B), B finds 9 and C finds 4. If 9 were the only one, C
// would find 0.
int FindPersonByNameAndCode(const CScheduleData& store, const CString& name, const CString& code) {
    if (name.IsEmpty()) return 0;
    int withoutCode = 0;
    for (const CEntity& entity : store.m_arrEntities) {
        if (entity.m_strName.CompareNoCase(name) != 0) continue;
        if (entity.m_strCode.CompareNoCase(code) == 0) return entity.m_nId;
        if (withoutCode == 0 && entity.m_strCode.IsEmpty()) withoutCode = entity.m_nId;
    }
    return withoutCode;
}

// Appends to events without clearing them, so the files add up. False means only that the file did
// not load; a plan without entities returns true and leaves weekTemplate as the caller set it.
bool CollectMultiDocumentEvents(const CScheduleData& data, const CReportFilter& filter, const CString& path,
                                std::vector<CReportEvent>& events, bool* weekTemplate) {
    CScheduleData store;
    store.SetServices({&data.Host(), &data.Settings(), &data.Answerer(), &data.Clipboard()});
    if (!store.Load(path, FALSE)) return false;
    if (store.m_arrEntities.empty()) return true;
    if (weekTemplate) *weekTemplate = store.HasDefaultStartDate();
    std::unordered_map<int, const CEntity*> persons;
    for (int id : filter.entityIds) {
        const auto person = data.FindEntity(id);
        if (person == data.m_arrEntities.end()) continue;
        const int storeId = FindPersonByNameAndCode(store, person->m_strName, person->m_strCode);
        const auto entity = store.FindEntity(storeId);
        // Two selected persons can match the same store entity, for instance namesakes with
        // different codes when the store has one without a code. The first selected then gets its
        // events and the second is skipped, so no hours count twice.
        if (entity == store.m_arrEntities.end() || !persons.emplace(storeId, &*person).second) continue;
        CollectAbsences(store, *person, *entity, events);
    }
    // This waits until the map is complete, because a single walk over the entries serves all the
    // persons.
    CollectReplacements(data, store, persons, events);
    return true;
}

void BuildMultiDocumentReport(const CScheduleData& data, const CReportOptions& options, const CReportFilter& filter,
                              const COleDateTime& from, const COleDateTime& to, const std::vector<CString>& paths,
                              CString& out) {
    // The report names the dates it covers, so that a run over the wrong dates shows.
    const CString first = from.Format(L"%d/%m/%Y"), last = to.Format(L"%d/%m/%Y");
    CString range;
    range.Format(IDS_REPORT_BALANCE_RANGE, first.GetString(), last.GetString());
    out.AppendFormat(L"<h2 style=\"%s\">%s</h2>", ReportFont(options, 4).GetString(), EscapeHtml(range).GetString());
    if (paths.empty()) {
        out += ReportNotice(options, IDS_REPORT_NO_PLAN_FILES);
        return;
    }
    std::vector<CReportEvent> events;
    int templates = 0, dated = 0;
    for (const CString& path : paths) {
        bool weekTemplate = false;
        if (!CollectMultiDocumentEvents(data, filter, path, events, &weekTemplate)) continue;
        // A file that did not load adds to neither count, and a plan without entities counts as
        // dated.
        ++(weekTemplate ? templates : dated);
    }
    std::erase_if(events, [&](const CReportEvent& event) { return !PassesWindowAndFilter(event, filter, from, to); });
    // The loop below starts a new table whenever the id changes, so a person's events from
    // different files must stand together or the balance would be split.
    SortEventsByEntity(events);
    // Week templates hold no stand-ins or absences at all: no window of dates would find any.
    if (events.empty() && templates > 0 && dated == 0) {
        out += ReportNotice(options, IDS_REPORT_BALANCE_TEMPLATES);
        return;
    }
    if (events.empty()) {
        CString none;
        none.Format(IDS_REPORT_NO_BALANCE_EVENTS, first.GetString(), last.GetString());
        out += ReportNotice(options, none);
        return;
    }

    // Zero means that no table is open yet, which keeps the first person from being preceded by a
    // summary row.
    int personId = 0;
    COleDateTimeSpan plus(0.0), minus(0.0);
    for (const CReportEvent& event : events) {
        if (event.entityId != personId) {
            if (personId != 0) out += SummaryRow(plus, minus) + L"<br>";
            plus = minus = COleDateTimeSpan(0.0);
            personId = event.entityId;
            AppendPersonStart(data, options, personId, out);
        }
        if (event.kind == CReportEvent::kAbsence) {
            out.AppendFormat(L"%s<td>%s</td><td>%s</td><td>%s</td>%s%s<td>%s</td><td>%s</td><td></td></tr>", kEventRowStart,
                             EscapeHtml(event.dayTitle).GetString(), ResText(IDS_BALANCE_ABSENCE).GetString(),
                             EscapeHtml(event.category).GetString(), MarkCell(options, event.paid).GetString(),
                             MarkCell(options, event.approved).GetString(), EscapeHtml(event.fund).GetString(),
                             FormatHoursMinutes(event.length).GetString());
            if (!event.approved) minus += event.length;
        } else {
            // "(for ...)" only when the substitution names whom it replaces.
            CString what = EscapeHtml(event.text);
            const CString replaced = GetEntityNameOf(data, event.secondEntityId);
            if (!replaced.IsEmpty())
                what.AppendFormat(L" (%s %s)", ResText(IDS_BALANCE_FOR).GetString(), EscapeHtml(replaced).GetString());
            out.AppendFormat(L"%s<td>%s</td><td>%s</td><td>%s</td>%s%s<td>%s</td><td></td><td>%s</td></tr>",
                             kEventRowStart, EscapeHtml(event.dayTitle).GetString(),
                             ResText(IDS_BALANCE_REPLACEMENT).GetString(), what.GetString(),
                             MarkCell(options, event.paid).GetString(), MarkCell(options, event.approved).GetString(),
                             EscapeHtml(event.fund).GetString(), FormatHoursMinutes(event.length).GetString());
            // Both kinds of replacement count alike here, and one that is not approved is listed
            // without being added.
            if (event.approved) plus += event.length;
        }
    }
    // The loop closes a table only when another person follows, so the last one is closed here.
    if (personId != 0) out += SummaryRow(plus, minus);
}
