/*
 * Turns the fields of a report event into the texts and times that lists and feeds show. The kind
 * decides which resource text is used and which fields go into it. Entity names are looked up by
 * id in the given data at each call, while the activity text and the day title are taken from the
 * event as they were stored. An id that is not found gives an empty name, or a text that does
 * without it. The time methods reduce start and end to a time of day and report kNoTime when there
 * is none.
 */
#include "report_builders/report_event.h"

#include "model/lesson_hours.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/timetable_entry.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {

// The date is dropped and only hour and minute are kept. Both an invalid date and a time that
// cannot be converted end up as kNoTime, so callers need to test for just one value.
__time64_t EventTimeOfDay(const COleDateTime& t) {
    if (t.GetStatus() != COleDateTime::valid) return CReportEvent::kNoTime;
    const int hour = t.GetHour(), minute = t.GetMinute();
    if (hour < 0 || minute < 0) return CReportEvent::kNoTime;
    const __time64_t time = MakeTimeOfDay(hour, minute);
    return time == -1 ? CReportEvent::kNoTime : time;
}

// The overloads differ only in their number of strings. The resource text must have exactly as
// many string placeholders as are passed, in the same order; the compiler cannot check this.
CString Formatted(UINT id, const CString& a) {
    CString text;
    text.Format(id, a.GetString());
    return text;
}

CString Formatted(UINT id, const CString& a, const CString& b) {
    CString text;
    text.Format(id, a.GetString(), b.GetString());
    return text;
}

CString Formatted(UINT id, const CString& a, const CString& b, const CString& c) {
    CString text;
    text.Format(id, a.GetString(), b.GetString(), c.GetString());
    return text;
}

CString Formatted(UINT id, const CString& a, const CString& b, const CString& c, const CString& d) {
    CString text;
    text.Format(id, a.GetString(), b.GetString(), c.GetString(), d.GetString());
    return text;
}

// Needed beside GetEntityNameOf, whose empty result does not tell a missing entity from one
// without a name.
bool HasEntity(const CScheduleData& data, int id) { return data.FindEntity(id) != data.m_arrEntities.end(); }

}  // namespace

CString GetEntityNameOf(const CScheduleData& data, int id) {
    const auto entity = data.FindEntity(id);
    return entity != data.m_arrEntities.end() ? entity->m_strName : CString();
}

CString CReportEvent::GetKindName() const {
    switch (kind) {
    case kReplacement: return LoadResString(IDS_EVENT_KIND_REPLACEMENT);
    case kExtendingReplacement: return LoadResString(IDS_EVENT_KIND_EXTENDING);
    case kAbsence: return LoadResString(IDS_EVENT_KIND_ABSENCE);
    case kLinked: return LoadResString(IDS_EVENT_KIND_LINKED);
    case kMoved: return LoadResString(IDS_EVENT_KIND_MOVED);
    case kNewlyPlaced: return LoadResString(IDS_EVENT_KIND_NEW);
    default: return CString();
    }
}

CString CReportEvent::FormatSummary(const CScheduleData& data, bool forFeed) const {
    const CString name = GetEntityNameOf(data, entityId);
    switch (kind) {
    case kReplacement: return forFeed ? Formatted(IDS_EVENT_FEED_REPLACEMENT, text) : text;
    case kExtendingReplacement:
        // This text is built from two names, so without the second entity the summary is empty. A
        // plain replacement uses the stored text and does not depend on it.
        if (!HasEntity(data, secondEntityId)) return CString();
        return Formatted(forFeed ? IDS_EVENT_FEED_EXTENDING : IDS_EVENT_ROW_EXTENDING, name,
                         GetEntityNameOf(data, secondEntityId));
    case kAbsence: return forFeed ? Formatted(IDS_EVENT_FEED_ABSENCE, name) : name;
    case kLinked: return forFeed ? Formatted(IDS_EVENT_FEED_LINKED, text) : text;
    case kMoved: return forFeed ? Formatted(IDS_EVENT_FEED_MOVED, text) : text;
    case kNewlyPlaced: return forFeed ? Formatted(IDS_EVENT_FEED_NEW, text) : text;
    default: return CString();
    }
}

CString CReportEvent::FormatDescription(const CScheduleData& data) const {
    const CString name = GetEntityNameOf(data, entityId);
    const bool hasSecond = HasEntity(data, secondEntityId);
    const CString second = GetEntityNameOf(data, secondEntityId);
    // These entries exist only to format a start and a length. The event keeps no earlier length,
    // so the old place is described with the present one: a 45-minute lesson moved from 8:00 to
    // 10:00 is shown with 45 minutes at both.
    const CTimetableEntry current(start, length), earlier(originalStart, length);
    CString description;
    switch (kind) {
    case kReplacement:
        description = hasSecond ? Formatted(IDS_EVENT_DESC_REPLACEMENT, name, second, text, dayTitle)
                                : Formatted(IDS_EVENT_DESC_REPLACEMENT_ONLY, name, text, dayTitle);
        break;
    case kExtendingReplacement:
        // Without the second entity the description stays empty here, unlike the plain
        // replacement, which has a shorter text for that case.
        if (hasSecond) description = Formatted(IDS_EVENT_DESC_EXTENDING, name, second, text, dayTitle);
        break;
    case kAbsence: {
        const auto entity = data.FindEntity(entityId);
        // A missing entity gets type -1 and so matches neither branch. Like an absent class, it
        // gets no absence sentence.
        const int type = entity != data.m_arrEntities.end() ? entity->m_nType : -1;
        if (type == kEntityOtherStaff)
            description = allDay ? Formatted(IDS_EVENT_DESC_ABSENT_DAY_2, name, dayTitle)
                                 : Formatted(IDS_EVENT_DESC_ABSENT_2, name, dayTitle, text);
        else if (type == kEntityTeacher)
            description = allDay ? Formatted(IDS_EVENT_DESC_ABSENT_DAY_1, name, dayTitle)
                                 : Formatted(IDS_EVENT_DESC_ABSENT_1, name, dayTitle, text);
        break;
    }
    case kLinked: description = Formatted(IDS_EVENT_DESC_LINKED, text, dayTitle); break;
    case kMoved:
        description = Formatted(IDS_EVENT_DESC_MOVED, text, earlier.FormatWhenText(data, 0, 0),
                                current.FormatWhenText(data, 0, 0));
        break;
    case kNewlyPlaced: description = Formatted(IDS_EVENT_DESC_NEW, text, current.FormatWhenText(data, 0, 0)); break;
    default: break;
    }
    // The remark is added for every kind, even when the description is still empty. Nothing is put
    // between the two, so any separator has to come from the resource text.
    if (!remark.IsEmpty()) description += Formatted(IDS_EVENT_DESC_REMARK, remark);
    return description;
}

__time64_t CReportEvent::GetStartTimeOfDay() const { return EventTimeOfDay(start); }

// An event that runs past midnight ends at a smaller time of day than it starts: 23:30 plus 60
// minutes gives 00:30. Callers cannot take the end to be later than the start.
__time64_t CReportEvent::GetEndTimeOfDay() const { return EventTimeOfDay(start + length); }

int CReportEvent::GetStartHourSlot(const CScheduleData& data) const {
    const __time64_t t = GetStartTimeOfDay();
    return t == kNoTime ? -1 : GetHourSlot(data, t);
}
