/*
 * Turns an entry into display texts: its span of hours, its day and time, its rooms and its title.
 * Times of day first become slot numbers, which GetLessonCaption turns into captions, and numbered
 * format texts put the parts together. FormatTitle builds on FormatWhenText, while FormatRoomsText
 * passes the work to BuildEntryRoomsText, which can also escape names for markup and use a plan
 * index.
 */
#include "model/description_texts.h"
#include "model/lesson_hours.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/timetable_entry.h"

namespace {

// Each format text has to suit the arguments that its Format call below passes, so the two can be
// changed only together.
constexpr UINT kLessonSpanId = 60479;
constexpr UINT kLessonSingleId = 60480;
constexpr UINT kWhenHoursSpanId = 60481;
constexpr UINT kWhenLessonsSpanId = 60482;
constexpr UINT kWhenHourId = 60483;
constexpr UINT kWhenLessonId = 60484;
constexpr UINT kWhenPlainSpanId = 60485;
constexpr UINT kWhenPlainId = 60486;
constexpr UINT kRoomsLocationId = 60509;
constexpr UINT kEntryTitleId = 60510;

// The local time of day of a date value, as times of day are stored (1 January 2000).
__time64_t TimeOfDay(const COleDateTime& t) { return MakeTimeOfDay(t.GetHour(), t.GetMinute()); }

// Whole hours from a to b, within a day (0 to 23).
int HoursWithinDay(__time64_t a, __time64_t b) {
    // The remainder keeps the sign of the difference, so a negative one is moved up by a day: -21
    // hours, as from 22:00 to 01:00, become 3.
    const int hours = WholeHours(static_cast<double>(b - a) / 86400.0) % 24;
    return hours < 0 ? hours + 24 : hours;
}

// A room is named by its name: rooms of one building share an address.
CString RoomLabel(const CEntity& room, bool markup) {
    return markup ? EscapeHtmlLiteText(room.m_strName) : room.m_strName;
}

}  // namespace

CString CTimetableEntry::FormatLessonSpan(const CScheduleData& data, int thresholdMinutes) const {
    const int startSlot = GetHourSlot(data, TimeOfDay(m_dtStart));
    const int endSlot = GetHourSlot(data, TimeOfDay(GetEndTime()));
    CString text;
    // A length equal to the threshold still gets the single caption: with 60, an entry of 60
    // minutes shows its start and one of 61 shows both ends.
    if (WholeMinutes(m_tsLength) > thresholdMinutes)
        text.Format(kLessonSpanId, GetLessonCaption(data, 0, 0, startSlot),
                    GetLessonCaption(data, 0, 0, endSlot));
    else
        text.Format(kLessonSingleId, GetLessonCaption(data, 0, 0, startSlot));
    return text;
}

CString CTimetableEntry::FormatWhenText(const CScheduleData& data, int mode, int chimeSetId) const {
    const __time64_t start = TimeOfDay(m_dtStart);
    const __time64_t end = TimeOfDay(GetEndTime());
    const int a = HoursWithinDay(data.m_tDayStart, start);
    const int b = HoursWithinDay(data.m_tDayStart, end);
    const CString day = data.FormatDayTitle(data.GetDayIndex(m_dtStart));
    // Takes at least two whole hours; an entry of 60 minutes gives 1 and is shown by its start
    // caption alone.
    const bool severalSlots = HoursWithinDay(start, end) > 1;
    auto caption = [&](int i) { return GetLessonCaption(data, mode, chimeSetId, i); };

    CString text;
    if (CountLessons(data.Settings()) > 0) {
        // With a day start of 7:00, an entry from 9:00 to 12:00 has a = 2 and b = 5. A mode other
        // than 0 captions slots 2 and 5, mode 0 captions 2 and 4, the last slot begun before the
        // end.
        if (severalSlots && mode != 0)
            text.Format(kWhenLessonsSpanId, day, caption(a), caption(b));
        else if (severalSlots)
            text.Format(kWhenHoursSpanId, day, caption(a), caption(b - 1));
        else
            text.Format(mode != 0 ? kWhenLessonId : kWhenHourId, day, caption(a));
    } else if (severalSlots) {
        text.Format(kWhenPlainSpanId, day, caption(a), caption(b - 1));
    } else {
        text.Format(kWhenPlainId, day, caption(a));
    }
    return text;
}

CString BuildEntryRoomsText(const CScheduleData& data, const CTimetableEntry& entry, int entityId, bool markup,
                            const CPlanIndex* index) {
    const auto activity = data.FindActivity(entry.m_nActivity);
    // A location takes the place of rooms altogether, so none are looked up when it is set.
    if (activity != data.m_arrActivities.end() && !activity->m_strLocation.IsEmpty()) {
        CString text;
        text.Format(kRoomsLocationId, markup ? EscapeHtmlLiteText(activity->m_strLocation) : activity->m_strLocation);
        return text;
    }

    std::vector<int> candidates;
    entry.GetRoomsByAssociation(data, candidates, index);
    std::vector<const CEntity*> rooms;
    for (int id : candidates) {
        const auto room = data.FindEntity(id);
        if (room != data.m_arrEntities.end() && !entry.IsRoomTakenElsewhere(data, id, index))
            rooms.push_back(&*room);
    }

    CString text;
    if (rooms.size() >= 2) {
        // An id that matches no entity asks for the overview, in which each room is followed by
        // its occupants; a known entity gets just the rooms paired with it.
        if (data.FindEntity(entityId) == data.m_arrEntities.end()) {
            std::vector<int> occupants;
            for (const CEntity* room : rooms) {
                entry.GetRoomOccupants(data, room->m_nId, occupants);
                CString names;
                for (int id : occupants) {
                    const auto occupant = data.FindEntity(id);
                    if (occupant == data.m_arrEntities.end()) continue;
                    names += (markup ? EscapeHtmlLiteText(occupant->m_strName) : occupant->m_strName) + L", ";
                }
                names.TrimRight(L", ");
                // A room without anyone present gets no line of its own.
                if (occupants.empty()) continue;
                text += RoomLabel(*room, markup) + L": " + names + L"<br>";
            }
        } else {
            for (const CEntity* room : rooms)
                if (entry.HasAssociation(data, entityId, room->m_nId))
                    text += RoomLabel(*room, markup) + L", ";
        }
    }
    // Reached with a single room, and also when no pair matched above: the reader then sees the
    // full list of rooms instead of nothing.
    if (text.IsEmpty())
        for (const CEntity* room : rooms) text += RoomLabel(*room, markup) + L", ";
    // Takes off the last separator; a text from the overview ends in "<br>" and stays as it is.
    text.TrimRight(L", ");
    return text;
}

CString CTimetableEntry::FormatRoomsText(const CScheduleData& data, int entityId) const {
    return BuildEntryRoomsText(data, *this, entityId, false);
}

CString CTimetableEntry::FormatTitle(CScheduleData& data, int mode, int chimeSetId) const {
    const auto activity = data.FindActivity(m_nActivity);
    // A missing activity leaves this part empty, and the title still carries the day and time.
    const CString what = activity != data.m_arrActivities.end() ? FormatActivityWithMembers(data, *activity) : CString();
    CString text;
    text.Format(kEntryTitleId, what, FormatWhenText(data, mode, chimeSetId));
    return text;
}
