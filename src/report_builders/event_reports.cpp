/*
 * Turns a list of report events into HTML tables in one of two layouts. BuildEntityEventReport
 * starts a table when the entity changes and writes an event as rows of label and value;
 * BuildDayEventReport starts one when the day changes and divides it into sections by kind and,
 * within them, into hour slots. Both walk the list once in the order given and compare an event
 * with the state left by those before it, so the order of the list decides the grouping. Each
 * layout skips the kinds that it does not show. The events' texts are escaped here, as they are
 * joined to the markup.
 */
#include "report_builders/event_reports.h"

#include "model/lesson_hours.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/timetable_entry.h"
#include "report_builders/report_event.h"
#include "report_builders/report_markup.h"
#include "report_builders/report_options.h"
#include "resource_ids.h"

namespace {

// The two row constants leave their row open and kValueCell leaves its cell open, so the code that
// uses them writes the closing tags.
constexpr const wchar_t* kRowStart = L"<tr style=\"background-color:#e7e7ce;\">";
constexpr const wchar_t* kValueCell = L"<td style=\"background-color:#f0f0e0;\" align=\"right\">";
constexpr const wchar_t* kEventRow = L"<tr style=\"background-color:#f0f0e0;\">";


// The result is already escaped and goes straight into markup; escaping it again would garble
// names that contain special characters.
CString Name(const CScheduleData& data, int id) { return EscapeHtml(GetEntityNameOf(data, id)); }

CString Heading(const CReportOptions& options, const wchar_t* colours, const CString& text) {
    CString heading;
    // The text goes in as markup, so callers escape its variable parts. colours has to end with a
    // semicolon, because further properties follow it in the same style.
    heading.Format(L"<h1 class=\"sheet-head\" style=\"%s margin:0 0 0 -10px; padding:4px 15px 8px 15px; "
                   L"color:#ffffff; %s font-weight:bold;\">%s</h1><br>",
                   colours, ReportFont(options, 6).GetString(), text.GetString());
    return heading;
}

CString TableStart(const CReportOptions& options, bool pageBreak) {
    CString table;
    // The table is left open for the caller to fill and close. Without pageBreak no break style is
    // added, which is how the last table avoids a blank page after it.
    table.Format(L"<table class=\"kept-groups\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"98%%\" "
                 L"style=\"border-color:silver; background-color:#f0f0e0; border-collapse:collapse; margin-left:10px; "
                 L"%s%s\">",
                 ReportFont(options).GetString(), pageBreak ? PageBreakStyle(false) : L"");
    return table;
}

// Entity report -------------------------------------------------------------------------------

bool IsEntryOnlyKind(int kind) { return kind >= CReportEvent::kLinked && kind <= CReportEvent::kNewlyPlaced; }

CString LabelRow(UINT label, const CString& value, bool wide = false) {
    CString row;
    // The value is placed as markup because some callers pass a mark span; plain text must be
    // escaped before it gets here.
    row.Format(L"%s<td align=\"right\"%s>%s:</td>%s%s</td></tr>", kRowStart, wide ? L" width=\"20%\"" : L"",
               ResText(label).GetString(), kValueCell, value.GetString());
    return row;
}

void AppendEntityDetails(const CScheduleData& data, const CReportOptions& options, const CReportEvent& event,
                         CString& out) {
    // The two branches read the fields differently: for an absence, text is shown as its time,
    // while for the other kinds text is the lesson and the time comes from whenText.
    if (event.kind == CReportEvent::kAbsence) {
        out += LabelRow(IDS_EVENT_CATEGORY, EscapeHtml(event.category));
        out += LabelRow(IDS_REPORT_WHEN, EscapeHtml(event.text));
        if (!event.allDay) out += LabelRow(IDS_EVENT_ABSENCE_LENGTH, FormatHoursMinutes(event.length));
        out += LabelRow(IDS_EVENT_PAID, FlagMarkSpan(options, 2, event.paid));
        out += LabelRow(IDS_BALANCE_APPROVED, FlagMarkSpan(options, 2, event.approved));
        out += LabelRow(IDS_EVENT_FUND, EscapeHtml(event.fund));
        if (!event.reason.IsEmpty()) out += LabelRow(IDS_EVENT_REASON, EscapeHtml(event.reason));
    } else {
        out += LabelRow(IDS_REPORT_WHEN, EscapeHtml(event.whenText));
        out += LabelRow(IDS_LESSON, EscapeHtml(event.text) + L" " + EscapeHtml(event.rooms));
        out += LabelRow(IDS_EVENT_PAID_FUND, FlagMarkSpan(options, 2, event.paid) + L"&nbsp;" + EscapeHtml(event.fund));
        out += LabelRow(IDS_EVENT_LENGTH, FormatHoursMinutes(event.length));
        // The row is left out when the second id matches no entity, so that the label does not
        // stand beside nothing.
        if (data.FindEntity(event.secondEntityId) != data.m_arrEntities.end())
            out += LabelRow(IDS_EVENT_INSTEAD_OF, Name(data, event.secondEntityId));
    }
    if (!event.remark.IsEmpty()) out += LabelRow(IDS_EVENT_REMARK, EscapeHtml(event.remark));
    // A blank row across both columns sets the event off from the next. It is part of the event's
    // own row group.
    out += L"<tr style=\"background-color:#ffffff;\"><td colspan=\"2\">&nbsp;</td></tr>";
}

// Whether another entity's events follow position i.
bool HasLaterEntity(const std::vector<CReportEvent>& events, std::size_t i) {
    // Searches to the end of the list and passes over the kinds that this report skips. Looking at
    // the next event alone could ask for a page break with no table to follow, or miss one.
    for (std::size_t k = i + 1; k < events.size(); ++k)
        if (!IsEntryOnlyKind(events[k].kind) && events[k].entityId != events[i].entityId) return true;
    return false;
}

// Day report ----------------------------------------------------------------------------------

bool IsReportedKind(int kind) { return kind >= CReportEvent::kReplacement && kind <= CReportEvent::kNewlyPlaced; }

// A range test that depends on the order of the kinds in CReportEvent. The row spans and the
// writing of the remark rows all rely on it: if they disagreed, the cells below would shift
// sideways.
bool HasRemarkRow(const CReportEvent& event) {
    return !event.remark.IsEmpty() && event.kind >= CReportEvent::kReplacement && event.kind <= CReportEvent::kAbsence;
}

bool IsWholeDayAbsence(const CReportEvent& event) { return event.kind == CReportEvent::kAbsence && event.allDay; }

// Spreads the headings over the eight columns of the day table, the last one taking the spare
// columns: two headings fill 1 + 7, three fill 1 + 3 + 4, and seven fill six single columns + 2.
// The spans must match those in EventCells.
CString HeaderRow(std::initializer_list<UINT> ids) {
    CString row = kRowStart;
    std::size_t n = 0;
    for (UINT id : ids) {
        ++n;
        const bool last = n == ids.size();
        const wchar_t* span = ids.size() == 2 && n == 2  ? L" colspan=\"7\""
                              : ids.size() == 3 && n == 2 ? L" colspan=\"3\""
                              : ids.size() == 3 && n == 3 ? L" colspan=\"4\""
                              : last                      ? L" colspan=\"2\""
                                                          : L"";
        row.AppendFormat(L"<td%s>%s</td>", span, ResText(id).GetString());
    }
    return row + L"</tr>";
}

void AppendSection(const CReportOptions& options, int kind, CString& out) {
    UINT caption = 0;
    bool colon = false;
    switch (kind) {
    case CReportEvent::kReplacement: caption = IDS_EVENT_SECTION_REPLACEMENTS; break;
    case CReportEvent::kExtendingReplacement: caption = IDS_EVENT_SECTION_EXTENDING, colon = true; break;
    case CReportEvent::kMoved: caption = IDS_EVENT_SECTION_MOVED; break;
    case CReportEvent::kNewlyPlaced: caption = IDS_EVENT_SECTION_NEW; break;
    // Kinds without a case, absences among them, keep caption at 0 and get a caption row without
    // text.
    default: break;
    }
    // The section's caption and column header: print keeps them with the section's first rows and
    // repeats them where the section goes on to another sheet.
    out.AppendFormat(L"<tbody class=\"kept section-head\"><tr style=\"%s background-color:#ece9d8;\">"
                     L"<td align=\"right\" colspan=\"8\"><u>%s%s</u></td></tr>",
                     ReportFont(options, 4).GetString(), caption ? ResText(caption).GetString() : L"",
                     colon ? L":" : L"");
    switch (kind) {
    case CReportEvent::kReplacement:
    case CReportEvent::kExtendingReplacement:
        out += HeaderRow({IDS_LESSON, IDS_EVENT_STAND_IN, IDS_EVENT_ACTIVITY_MEMBERS, IDS_EVENT_ROOMS,
                          IDS_EVENT_PAID_COLUMN, IDS_EVENT_FUND_COLUMN, IDS_EVENT_REPLACED});
        break;
    case CReportEvent::kAbsence:
        out += HeaderRow({IDS_LESSON, IDS_EVENT_CATEGORY_COLUMN, IDS_STATS_NAME, IDS_EVENT_ABSENT_WHEN,
                          IDS_EVENT_REASON_COLUMN, IDS_EVENT_PAID, IDS_EVENT_APPROVED_FUND});
        break;
    case CReportEvent::kMoved: out += HeaderRow({IDS_LESSON, IDS_EVENT_ACTIVITY, IDS_EVENT_MOVED_FROM}); break;
    // Kinds not named above, such as newly placed entries, share the form with two headings, just
    // as EventCells gives them a single wide cell.
    default: out += HeaderRow({IDS_LESSON, IDS_EVENT_ACTIVITY}); break;
    }
    // The caption and headings are a closed group of their own; the caller opens another group for
    // the event rows.
    out += L"</tbody>";
}

// The cells of an event's row after the slot column.
CString EventCells(const CScheduleData& data, const CReportOptions& options, const CReportEvent& event) {
    // Each branch fills exactly seven columns: five single cells and a double one, 3 + 4, or one
    // cell of 7. The slot column to their left is the caller's task.
    CString cells;
    switch (event.kind) {
    case CReportEvent::kReplacement:
    case CReportEvent::kExtendingReplacement:
        cells.Format(L"<td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td colspan=\"2\">%s</td>",
                     Name(data, event.entityId).GetString(), EscapeHtml(event.text).GetString(),
                     EscapeHtml(event.rooms).GetString(), FlagMarkSpan(options, 2, event.paid).GetString(),
                     EscapeHtml(event.fund).GetString(), Name(data, event.secondEntityId).GetString());
        break;
    case CReportEvent::kAbsence:
        cells.Format(L"<td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td colspan=\"2\">%s %s</td>",
                     EscapeHtml(event.category).GetString(), Name(data, event.entityId).GetString(),
                     EscapeHtml(event.text).GetString(), EscapeHtml(event.reason).GetString(),
                     FlagMarkSpan(options, 0, event.paid).GetString(), FlagMarkSpan(options, 0, event.approved).GetString(),
                     EscapeHtml(event.fund).GetString());
        break;
    case CReportEvent::kMoved:
        // A timetable entry is made from the original start and the length just so that its
        // FormatWhenText can word the earlier time.
        cells.Format(L"<td colspan=\"3\">%s</td><td colspan=\"4\">%s</td>", EscapeHtml(event.text).GetString(),
                     EscapeHtml(CTimetableEntry(event.originalStart, event.length).FormatWhenText(data, 0, 0)).GetString());
        break;
    default: cells.Format(L"<td colspan=\"7\">%s</td>", EscapeHtml(event.text).GetString()); break;
    }
    return cells;
}

// The rows that the slot cell of the event at position first spans: the following events of the
// same day, kind and slot (whole-day absences have a cell of their own), with their remark rows.
int CountSlotRows(const CScheduleData& data, const std::vector<CReportEvent>& events, std::size_t first, int day,
                  int slot) {
    // The result is used as a row span, so remark rows count as well: three events in a slot, one
    // of them with a remark, give 4. The caller passes the day and slot of the first event, which
    // therefore counts itself.
    int rows = 0;
    for (std::size_t k = first; k < events.size(); ++k) {
        const CReportEvent& event = events[k];
        // Stops at the first event that differs instead of searching on, because a row span covers
        // only rows that stand together. A whole-day absence ends the count even if its start
        // falls in the same slot.
        if (event.kind != events[first].kind || IsWholeDayAbsence(event) || data.GetDayIndex(event.start) != day ||
            event.GetStartHourSlot(data) != slot)
            break;
        rows += HasRemarkRow(event) ? 2 : 1;
    }
    return rows;
}

bool HasLaterDay(const CScheduleData& data, const std::vector<CReportEvent>& events, std::size_t i, int day) {
    // Only kinds that this report writes count. A later day with nothing but other kinds gets no
    // table, so it must not cause a page break.
    for (std::size_t k = i + 1; k < events.size(); ++k)
        if (IsReportedKind(events[k].kind) && data.GetDayIndex(events[k].start) != day) return true;
    return false;
}

}  // namespace

CString FlagMarkSpan(const CReportOptions& options, int sizeDelta, int flag) {
    // Ballot boxes of the report font: the symbol fonts of other systems are not at hand here.
    CString span;
    // The flag is read as yes or no: zero gives the second mark, another value the first. The
    // result is markup and must not be escaped.
    span.Format(L"<span style=\"%s\">%s</span>", ReportFont(options, sizeDelta).GetString(),
                flag ? L"&#9745;" : L"&#9746;");
    return span;
}

void BuildEntityEventReport(const CScheduleData& data, const CReportOptions& options,
                            const std::vector<CReportEvent>& events, CString& out) {
    // Kept apart from entityId because an event may carry the id 0, which the starting value alone
    // could not tell from a table already begun.
    bool tableOpen = false;
    int entityId = 0;
    COleDateTime lastDate = GetUnplacedDate();
    CString lastKind;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const CReportEvent& event = events[i];
        if (IsEntryOnlyKind(event.kind)) continue;
        // Only the entity of the current table is compared, so events should come grouped by
        // entity: one that returns later in the list gets a second heading and table.
        if (!tableOpen || event.entityId != entityId) {
            if (tableOpen) out += L"</table>";
            entityId = event.entityId;
            // Both are reset so that the new table begins with its own row for kind and date, even
            // when its first event shares them with the last event of the table before.
            lastDate = GetUnplacedDate();
            lastKind.Empty();
            // Stand-ins without an entity get a table of their own but no heading.
            if (data.FindEntity(entityId) != data.m_arrEntities.end())
                out += Heading(options, L"border-bottom:#996633 6px solid; background-color:#663300;",
                               ResText(IDS_EVENTS_OF) + L": " + Name(data, entityId));
            out += TableStart(options, options.m_separatePages && HasLaterEntity(events, i));
            tableOpen = true;
        }
        // A row names the kind and the date of the events under it; print keeps it with the
        // first event under it and repeats it above the events that go on to another sheet.
        // Each event's rows are one group that print keeps on one sheet.
        if (!IsSameDay(event.start, lastDate) || event.GetKindName() != lastKind) {
            lastDate = event.start;
            lastKind = event.GetKindName();
            CString row;
            row.Format(L"<tbody class=\"kept section-head\">%s<td align=\"right\" width=\"20%%\">%s:</td>%s%s</td></tr>"
                       L"</tbody>",
                       kRowStart, EscapeHtml(event.GetKindName()).GetString(), kValueCell,
                       event.start.Format(L"%d/%m/%Y").GetString());
            out += row;
        }
        out += L"<tbody class=\"kept\">";
        AppendEntityDetails(data, options, event, out);
        out += L"</tbody>";
    }
    // When no event was of a kind shown here, no table was opened and out stays as it was.
    if (tableOpen) out += L"</table>";
}

void BuildDayEventReport(const CScheduleData& data, const CReportOptions& options,
                         const std::vector<CReportEvent>& events, CString& out) {
    bool dayOpen = false, slotOpen = false;
    // Day and slot count only while dayOpen and slotOpen are set. The kind has no such flag: 0
    // stands for no section begun in this table.
    int currentDay = -1, currentKind = 0, currentSlot = -1;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const CReportEvent& event = events[i];
        if (!IsReportedKind(event.kind)) continue;
        const int day = data.GetDayIndex(event.start);
        if (!dayOpen || day != currentDay) {
            // The row group of the day's last section is still open at this point, so it is closed
            // together with the table.
            if (dayOpen) out += L"</tbody></table><br>";
            dayOpen = true;
            currentDay = day;
            // Makes the new day start with a section caption even if the kind stays the same, and
            // keeps the next step from closing a row group that the new table has not opened.
            currentKind = 0;
            out += Heading(options, L"border-bottom:#669933 6px solid; background-color:#336600;",
                           ResText(IDS_EVENTS_ON) + L" " + EscapeHtml(event.dayTitle));
            out += TableStart(options, options.m_separatePages && HasLaterDay(data, events, i, day));
        }
        if (event.kind != currentKind) {
            if (currentKind != 0) out += L"</tbody>";
            currentKind = event.kind;
            // The same hour in a new section needs a new slot cell, because CountSlotRows stops at
            // a change of kind. A new day comes through here as well, since its kind was set back
            // to 0.
            slotOpen = false;
            AppendSection(options, currentKind, out);
            out += L"<tbody>";
        }
        // Built ahead of the branches because the rows differ only in what they put in the slot
        // column.
        const CString cells = EventCells(data, options, event);
        if (IsWholeDayAbsence(event)) {
            // The dash cell interrupts the slot, so a later event opens a new slot cell even for
            // the same hour. This matches the point at which CountSlotRows stops counting.
            slotOpen = false;
            out.AppendFormat(L"%s<td align=\"center\" rowspan=\"%d\">-</td>%s</tr>", kEventRow,
                             HasRemarkRow(event) ? 2 : 1, cells.GetString());
        } else {
            const int slot = event.GetStartHourSlot(data);
            // Only the first row of a slot writes the slot cell. Three events in one hour without
            // remarks give one cell that spans 3 rows, followed by two rows without a cell for the
            // slot.
            if (!slotOpen || slot != currentSlot) {
                slotOpen = true;
                currentSlot = slot;
                // The slot is captioned as the timetable's hour column captions it.
                out.AppendFormat(L"%s<td align=\"center\" rowspan=\"%d\">%s</td>%s</tr>", kEventRow,
                                 CountSlotRows(data, events, i, day, slot), GetHourText(data, slot).GetString(),
                                 cells.GetString());
            } else {
                // The span begun by the slot's first row already fills the first column here;
                // another slot cell would push this row's cells one column to the right.
                out.AppendFormat(L"%s%s</tr>", kEventRow, cells.GetString());
            }
        }
        // The remark goes with its event's row wherever print cuts a long slot.
        if (HasRemarkRow(event))
            out.AppendFormat(L"<tr class=\"kept-with-previous\"><td>%s%s</td><td colspan=\"6\">%s</td></tr>",
                             ResText(event.kind == CReportEvent::kAbsence ? IDS_DLG_ABSENCE_REMARK : IDS_EVENT_REMARK)
                                 .GetString(),
                             event.kind == CReportEvent::kAbsence ? L"" : L":", EscapeHtml(event.remark).GetString());
    }
    // After the loop the last section's row group and its table are still open. If no day was
    // opened, nothing is written.
    if (dayOpen) out += L"</tbody></table>";
}
