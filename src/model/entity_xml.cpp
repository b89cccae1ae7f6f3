/*
 * Turns an entity into an ENTITY element and back. WriteXml leaves out many values that equal what
 * ReadXml supplies for a missing attribute, so a default changed on one side has to change on the
 * other too. Day windows travel as SCHEDULE children that carry a calendar date instead of a slot
 * number. Both directions lean on the plan's day start, day count and start date, so these must be
 * set in the schedule data before an entity is read or written. Rooms get no such children; their
 * windows are rebuilt from the plan on reading.
 */
#include <algorithm>
#include <cmath>

#include "model/attribute_values.h"
#include "model/document_values.h"
#include "model/entity.h"
#include "model/file_value_text.h"
#include "model/record_xml.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "model/xml_text_writer.h"

namespace {

// Whether the date is worth writing: every valid date but the default the reader supplies.
bool IsWrittenDate(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::valid && date != GetUnplacedDate();
}

// An absent attribute stands for the date that IsWrittenDate holds back, so the default survives
// saving and loading. An invalid date is held back as well and comes back as the default.
COleDateTime ReadDateOr1970(std::wstring_view text) { return text.empty() ? GetUnplacedDate() : ParseFileDate(text); }

// The SCHEDULE elements of the entity's day windows that are not empty.
void WriteDayWindows(CXmlTextWriter& out, const CEntity& entity, const CScheduleData& data) {
    // Day windows to the minute; a window that is empty after raising its start is left out.
    const int days = std::clamp(data.m_nDays, 0, kMaxPlanDays);
    CFileValueText& value = out.Values();
    const CLocalClock dayStart = value.LocalClock(data.m_tDayStart);
    const COleDateTime startDate = data.GetStartDate();
    for (int i = 0; i < days; ++i) {
        // With a plan day from 8:00, a window of 7:00 to 12:00 becomes 8:00 to 12:00 and is
        // written with END alone; one of 6:00 to 7:30 ends before its raised start and is dropped.
        const __time64_t start = entity.m_tDayStart[i] < data.m_tDayStart ? data.m_tDayStart : entity.m_tDayStart[i];
        const CLocalClock startClock = value.LocalClock(start);
        const CLocalClock endClock = value.LocalClock(entity.m_tDayEnd[i]);
        // Both clocks are put on one arbitrary date with zero seconds, so that hours and minutes
        // alone decide: a window of 8:00:10 to 8:00:50 counts as empty.
        const COleDateTime s(2000, 1, 1, startClock.hour, startClock.minute, 0);
        const COleDateTime e(2000, 1, 1, endClock.hour, endClock.minute, 0);
        if (CompareTimesApprox(e, s) != 1) continue;
        out.Start(L"SCHEDULE");
        out.Attribute(L"DAY", value.FileDate(startDate + COleDateTimeSpan(static_cast<double>(i))));
        // Equal clocks are equal texts: the start is written only where it is not the plan's.
        if (startClock.hour != dayStart.hour || startClock.minute != dayStart.minute)
            out.Attribute(L"START", value.ClockTime(startClock.hour, startClock.minute));
        out.Attribute(L"END", value.ClockTime(endClock.hour, endClock.minute));
        out.End();
    }
}

}  // namespace

void CEntity::WriteXml(CXmlTextWriter& out, const CScheduleData& data) const {
    out.Start(L"ENTITY");
    auto set = [&](const wchar_t* name, const CString& value) { out.Attribute(name, value); };
    // Leaves out an empty text. TAG goes through set instead, so it is present even when the name
    // is empty.
    auto setText = [&](const wchar_t* name, const CString& value) {
        if (!value.IsEmpty()) set(name, value);
    };

    out.IntAttribute(L"ID", m_nId);
    setText(L"EDUCATOR", m_strEducator);
    if (m_nDefaultPlace != 0) out.IntAttribute(L"DEFAULT", m_nDefaultPlace);
    WriteChimeSetAttribute(out, data, m_nChimeSet);
    set(L"TAG", m_strName);
    out.IntAttribute(L"TYPE", m_nType);
    WriteLookAttributes(out, m_crBackground, GetSysColor(COLOR_WINDOW), m_crForeground, m_nHatch);
    if (m_bUnavailable) set(L"AVAILABLE", L"FALSE");
    if (IsWrittenDate(m_dtRegistration)) set(L"REGISTRATION", FormatFileDate(m_dtRegistration));
    if (IsWrittenDate(m_dtCompletion)) set(L"COMPLETION", FormatFileDate(m_dtCompletion));
    setText(L"JOB", m_strJob);
    setText(L"DEPARTMENT", m_strDepartment);
    setText(L"COMPANY", m_strCompany);
    setText(L"OFFICE", m_strOffice);
    setText(L"ADDRESS", m_strAddress);
    setText(L"PHONE", m_strPhone);
    setText(L"PHONE2", m_strPhone2);
    setText(L"CODE", m_strCode);
    setText(L"FAX", m_strFax);
    setText(L"EMAIL", m_strEmail);
    // Stored for staff alone, zero included; for the other types the value is dropped and reads
    // back as 100.
    if (m_nType == kEntityTeacher || m_nType == kEntityOtherStaff) out.IntAttribute(L"DAYS", m_nDays);
    if (m_nAllowedDoors != 0) out.IntAttribute(L"ALLOWED_DOORS", m_nAllowedDoors);
    if (m_nAllowedWindows != 0) out.IntAttribute(L"ALLOWED_WINDOWS", m_nAllowedWindows);
    // The default is 1, not 0: an overlap of 0 has to be written, since its absence would read
    // back as 1.
    if (m_nOverlaps != 1) out.IntAttribute(L"OVERLAPS", m_nOverlaps);
    if (m_nType != kEntityRoom) WriteDayWindows(out, *this, data);
    out.End();
}

// Replaces the entity's values with those of the element doc stands on. If a time of day cannot be
// made it throws CDocumentFormatError, which leaves the entity partly filled.
void CEntity::ReadXml(CXmlDocument& doc, const CScheduleData& data) {
    const int pos = doc.GetMainPos();
    const CAttributeValues values(doc, pos);

    m_nId = values.Int(L"ID");
    m_strEducator = values.Text(L"EDUCATOR");
    m_nDefaultPlace = values.Int(L"DEFAULT");
    m_nChimeSet = ReadChimeSetAttribute(doc, pos, data);
    m_strName = values.Text(L"TAG");
    m_nType = values.Int(L"TYPE");
    ReadLookAttributes(doc, pos, GetSysColor(COLOR_WINDOW), m_crBackground, m_crForeground, m_nHatch);
    m_bUnavailable = values.Flag(L"AVAILABLE") ? 1 : 0;
    m_dtRegistration = ReadDateOr1970(values.View(L"REGISTRATION"));
    m_dtCompletion = ReadDateOr1970(values.View(L"COMPLETION"));
    m_strJob = values.Text(L"JOB");
    m_strDepartment = values.Text(L"DEPARTMENT");
    m_strCompany = values.Text(L"COMPANY");
    m_strOffice = values.Text(L"OFFICE");
    m_strAddress = values.Text(L"ADDRESS");
    m_strPhone = values.Text(L"PHONE");
    m_strPhone2 = values.Text(L"PHONE2");
    m_strCode = values.Text(L"CODE");
    m_strFax = values.Text(L"FAX");
    m_strEmail = values.Text(L"EMAIL");
    const std::wstring_view days = values.View(L"DAYS");
    // The text is tested, not the number, so a stored 0 stays 0 and 100 is used just for a missing
    // or empty attribute.
    m_nDays = days.empty() ? 100 : ParseFileInt(days);
    m_nAllowedDoors = values.Int(L"ALLOWED_DOORS");
    m_nAllowedWindows = values.Int(L"ALLOWED_WINDOWS");
    const std::wstring_view overlaps = values.View(L"OVERLAPS");
    m_nOverlaps = overlaps.empty() ? 1 : ParseFileInt(overlaps);

    // The writer omits empty windows, so a day without a SCHEDULE element must end up with equal
    // start and end here, not with times the entity held before.
    for (int i = 0; i < kMaxPlanDays; ++i) m_tDayStart[i] = m_tDayEnd[i] = 0;
    const __time64_t dayStart = data.m_tDayStart;
    if (m_nType == kEntityRoom) {
        const __time64_t dayEnd = MakeTimeOfDay(23, 0);
        if (dayEnd == -1) throw CDocumentFormatError("time of day cannot be made");
        for (int i = 0; i < kMaxPlanDays; ++i) {
            m_tDayStart[i] = dayStart;
            // In a plan of 5 days, slots 0 to 4 run from the day start to 23:00; the slots after
            // them start and end at the day start, which makes them empty.
            m_tDayEnd[i] = i < data.m_nDays ? dayEnd : dayStart;
        }
        return;
    }

    const COleDateTime startDate = data.m_dtStartDate;
    while (doc.FindChildElement(L"SCHEDULE")) {
        const CAttributeValues window(doc, doc.GetChildPos());
        const COleDateTime day = window.Date(L"DAY");
        const std::wstring_view startText = window.View(L"START");
        __time64_t start = dayStart;
        // A missing START means the plan's day start, as the writer omits it when the two clocks
        // agree. An earlier START is raised to the day start, the same limit the writer applies.
        if (!startText.empty()) start = std::max(window.TimeOfDay(L"START"), dayStart);
        const std::wstring_view endText = window.View(L"END");
        __time64_t end = 0;
        if (endText.empty()) {
            end = MakeTimeOfDay(23, 0);
            if (end == -1) throw CDocumentFormatError("time of day cannot be made");
        } else {
            end = window.TimeOfDay(L"END");
        }
        // The window of plan day n is written with the date of that day: the slot is the number
        // of calendar days from the start date. A day outside the 21 slots has no window.
        if (day.GetStatus() != COleDateTime::valid || startDate.GetStatus() != COleDateTime::valid) continue;
        // Adding a half before rounding down gives the nearest whole day, so a difference stored
        // as 2.9999999 still lands in slot 3. The range is tested before the cast to int.
        const double offset = std::floor(static_cast<double>(day - startDate) + 0.5);
        if (offset < 0 || offset >= kMaxPlanDays) continue;
        const int slot = static_cast<int>(offset);
        // If two elements name the same day, the later one wins.
        m_tDayStart[slot] = start;
        m_tDayEnd[slot] = end;
    }
}
