/*
 * Turns one hour of an entity's day plan into the markup of a table cell. BuildPlanCellHtml
 * computes the cell or fetches it through the index, then passes it to the fixed, the empty or the
 * block format according to its kind, group and number of entries. Several entries become an inner
 * table, whose cells are made first and then set as the text of one outer block cell. The optional
 * CCellClasses is handed down the whole way: with it a cell gets its look from a class attribute,
 * without it from its own attributes, so both branches of a format have to be changed together.
 */
#include "report_builders/report_cell_markup.h"

#include <string>

#include "model/description_texts.h"
#include "model/html_color.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/readable_text_colour.h"
#include "resource_ids.h"
#include "report_builders/cell_classes.h"
#include "report_builders/day_plan_cell.h"
#include "report_builders/day_plan_index.h"
#include "report_builders/report_markup.h"
#include "report_builders/report_options.h"

namespace {

// The text is inserted as it is, so it must already be markup. 08:05 with "Art" gives "08:05 :
// Art". As 00:00 means no caption, a lesson that really starts at midnight shows none.
CString CaptionOf(__time64_t captionTime, const CString& text) {
    if (CompareTime64Approx(captionTime, MakeTimeOfDay(0, 0)) == 0) return text;
    CString caption;
    caption.Format(L"%02d:%02d : %s", GetLocalHour(captionTime), GetLocalMinute(captionTime), text.GetString());
    return caption;
}

// The cell of entry i of the hour with its caption time for an entity without a chime set: the
// start of its lesson when it starts in the row's hour.
CString EntryCell(const CScheduleData& data, const CDayPlanCell& cell, std::size_t i, int chime, int detail,
                  bool coloured, int span, CCellClasses* classes) {
    const CTimetableEntry& entry = cell.entries[i];
    __time64_t caption = MakeTimeOfDay(0, 0);
    if (chime == 0 && CompareTimesApprox(entry.m_dtStart, cell.time) == 0)
        caption = TimeOfDayOf(entry.GetLessonStart(data));
    return FormatEntryBlockCell(data, cell, i, detail != 0, coloured, span, true, caption, classes);
}

// The cells must be complete td elements, since they go into a single table row. The doubled
// percent signs come out of Format as one, giving a width of 100%.
CString InnerTable(const CReportOptions& options, const wchar_t* background, const CString& cells) {
    CString table;
    table.Format(L"<table style=\"%s background-color:%s; width:100%%; height:100%%;\" align=\"center\" "
                 L"cellpadding=\"3\" cellspacing=\"0\" border=\"1\"><tr>%s</tr></table>",
                 ReportFont(options).GetString(), background, cells.GetString());
    return table;
}

}  // namespace

// The cells below are the bulk of a long report; they are put together piece by piece rather
// than through the formatter.

CString SpanAttribute(int span, bool useRowSpan) {
    // Zero and negative spans are treated like 1: no attribute is written and the cell takes up
    // one row or column. A span of 3 with useRowSpan gives rowspan="3".
    if (span <= 1) return CString();
    CString attribute = useRowSpan ? L" rowspan=\"" : L" colspan=\"";
    attribute += CString(std::to_wstring(span));
    attribute += L'"';
    return attribute;
}

// Text goes into the cell unescaped, so callers escape names or pass finished markup such as an
// inner table. The gradient is chosen by hatch alone and ignores coloured; callers that want a
// plain white cell have to pass a hatch of 6 or less, as those below do when colours are off.
CString FormatBlockCell(const CScheduleData& data, int hatch, const CString& text, COLORREF background,
                        COLORREF textColour, int border, int span, __time64_t captionTime, bool coloured,
                        bool useRowSpan, CCellClasses* classes) {
    const CString caption = CaptionOf(captionTime, text);
    // Another declaration is appended directly after this one in both branches below, so the
    // border style has to end with its own semicolon.
    const CString borderStyle = BorderStyle(FormatHtmlColor(GetStateColour(data, border)));
    const CString backgroundText = coloured ? FormatHtmlColor(background) : CString(L"White");
    // Hatch 7 and 9 run from the text colour across to the background; the others from the
    // background down to the text colour.
    CString gradient;
    if (hatch > 6) {
        const bool horizontal = hatch == 7 || hatch == 9;
        gradient = horizontal ? L" background-image:linear-gradient(to right, " : L" background-image:linear-gradient(to bottom, ";
        gradient += FormatHtmlColor(horizontal ? textColour : background);
        gradient += L", ";
        gradient += FormatHtmlColor(horizontal ? background : textColour);
        gradient += L");";
    }
    // A plain cell has its text colour adjusted to the background that is really painted, which is
    // white when colours are off. In a gradient the text colour is already one of the two fill
    // colours, so the text is black instead.
    const CString fontColour = hatch <= 6
                                   ? FormatHtmlColor(ReadableTextColour(coloured ? background : RGB(255, 255, 255), textColour))
                                   : CString(L"black");
    CString cell = L"<td";
    cell += SpanAttribute(span, useRowSpan);
    // All declarations, including the font colour, are joined into one string, because the class
    // replaces both the style attribute and the font element of the branch below.
    if (classes) {
        CString declarations = L"background-color:";
        declarations += backgroundText;
        declarations += L"; ";
        declarations += borderStyle;
        declarations += L" color:";
        declarations += fontColour;
        declarations += L";";
        declarations += gradient;
        cell += classes->Attribute(declarations);
        cell += L">";
        cell += caption;
        cell += L"</td>";
        return cell;
    }
    cell += L" bgcolor=\"";
    cell += backgroundText;
    cell += L"\" style=\"";
    cell += borderStyle;
    cell += gradient;
    cell += L"\"><font color=\"";
    cell += fontColour;
    cell += L"\">";
    cell += caption;
    cell += L"</font></td>";
    return cell;
}

// An index beyond the entries throws, because at() checks it. An entry whose activity is no longer
// in the store becomes an empty cell that keeps its span, so the table's rows still line up, but
// loses its caption.
CString FormatEntryBlockCell(const CScheduleData& data, const CDayPlanCell& cell, std::size_t i, bool participants,
                             bool coloured, int span, bool useRowSpan, __time64_t captionTime, CCellClasses* classes) {
    const CTimetableEntry& entry = cell.entries.at(i);
    if (data.FindActivity(entry.m_nActivity) == data.m_arrActivities.end())
        return FormatEmptyBlockCell(span, useRowSpan, classes);
    COLORREF background = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
    // Hatch 6 is the plain fill. It stays in force with colours off, so that no gradient is drawn
    // over the white background.
    int hatch = 6;
    if (coloured) entry.GetDrawColours(data, background, text, hatch);
    return FormatBlockCell(data, hatch, cell.DescribeEntry(i, participants), background, text, entry.m_nState, span,
                           captionTime, coloured, useRowSpan, classes);
}

// Linked hours have no case of their own and take the default colours. With colours off they share
// their grey with absent and unavailable hours, while free hours stay lighter.
CString FormatFixedCell(int kind, bool coloured, int span, CCellClasses* classes) {
    const wchar_t* colour;
    switch (kind) {
    case CDayPlanCell::Free: colour = coloured ? L"#FFFFC0" : L"#E0E0E0"; break;
    case CDayPlanCell::Absent:
    case CDayPlanCell::Unavailable: colour = coloured ? L"#E0E000" : L"#C0C0C0"; break;
    default: colour = coloured ? L"#E0E0E0" : L"#C0C0C0"; break;
    }
    CString cell = L"<td";
    cell += SpanAttribute(span, true);
    if (classes) {
        // The colour is a plain pointer, so it is wrapped in a CString to make the plus signs join
        // strings.
        cell += classes->Attribute(L"background-color:" + CString(colour) + L";");
    } else {
        cell += L" bgcolor=\"";
        cell += colour;
        cell += L"\"";
    }
    cell += L"><br></td>";
    return cell;
}

CString FormatEmptyBlockCell(int span, bool useRowSpan, CCellClasses* classes) {
    CString cell = L"<td";
    cell += SpanAttribute(span, useRowSpan);
    if (classes)
        cell += classes->Attribute(L"background-color:#FFFFFF; border:1px solid #E0E0E0;") + L"></td>";
    else
        cell += L" bgcolor=\"#FFFFFF\" style=\"border:1px solid #E0E0E0;\"></td>";
    return cell;
}

// An empty result means that the caller gets no td at all. For a covered hour this is needed: the
// row span of a cell further up already fills the place, and another td would push the rest of the
// row to the right.
CString BuildPlanCellHtml(const CScheduleData& data, const CReportOptions& options, int entityId, int dayIndex,
                          __time64_t hour, bool sectionStart, __time64_t sectionEnd,
                          const CDayPlanIndex* index, CCellClasses* classes) {
    const auto entity = data.FindEntity(entityId);
    if (entity == data.m_arrEntities.end()) return CString();
    const int detail = options.m_detailChoice;
    const bool coloured = options.m_useColours != 0;
    const int chime = data.GetEntityChimeSetId(entityId, index ? &index->Plan() : nullptr);
    const bool activityBlocks = detail == 2;
    const bool lessonAxis = data.Settings().GetTimeAxisMode() != 0;
    // Plan days count from 0 at the start date, so dayIndex 2 is two days after it.
    const COleDateTime day = data.GetStartDate() + COleDateTimeSpan(static_cast<double>(dayIndex));
    // With an index, own is not computed here but passed to GetComputedCell to say which cell is
    // wanted. Everything after that must read cell and not own.
    CDayPlanCell own(data, entityId, day, hour, index);
    if (!index) own.Compute(activityBlocks, lessonAxis, sectionStart);
    const CDayPlanCell& cell = index ? index->GetComputedCell(own, activityBlocks, lessonAxis, sectionStart) : own;
    if (cell.kind == CDayPlanCell::Covered) return CString();
    // Only busy and linked cells can stretch over several rows. The section end is a bare time of
    // day and has to be placed on this day before the span can be measured against it.
    const int span = cell.kind == CDayPlanCell::Busy || cell.kind == CDayPlanCell::Linked
                         ? cell.GetRowSpan(activityBlocks, lessonAxis, AtTimeOfDay(day, sectionEnd))
                         : 1;
    if (cell.kind != CDayPlanCell::Busy) return FormatFixedCell(cell.kind, coloured, span, classes);

    // A block with a group is shown as the group, in its colours and under its escaped name. At
    // detail 2 an inner table of the entries takes the place of the name.
    if (cell.groupId != 0) {
        const auto group = data.FindGroup(cell.groupId);
        if (group == data.m_arrGroups.end()) return FormatEmptyBlockCell(span, true, classes);
        COLORREF background = GetSysColor(COLOR_WINDOW), foreground = GetSysColor(COLOR_WINDOWTEXT);
        int hatch = 6;
        if (coloured) background = group->m_crBackground, foreground = group->m_crForeground, hatch = group->m_nHatch;
        CString text = EscapeHtml(group->m_strName);
        if (detail == 2) {
            CString cells;
            // The inner cells have span 1 because the outer cell carries the row span. Captions
            // work the same way: the entries show their own start, so the outer cell is given
            // 00:00.
            for (std::size_t i = 0; i < cell.entries.size(); ++i) cells += EntryCell(data, cell, i, chime, 1, coloured, 1, classes);
            text = InnerTable(options, L"Silver", cells);
        }
        return FormatBlockCell(data, hatch, text, background, foreground, 8, span, MakeTimeOfDay(0, 0), coloured,
                               true, classes);
    }
    // A single entry is the block cell itself and takes the span. Several entries share one outer
    // cell through an inner table, side by side in one row.
    if (cell.entries.size() == 1) return EntryCell(data, cell, 0, chime, detail, coloured, span, classes);
    CString cells;
    for (std::size_t i = 0; i < cell.entries.size(); ++i) cells += EntryCell(data, cell, i, chime, detail, coloured, 1, classes);
    return FormatBlockCell(data, 6, InnerTable(options, L"White", cells), GetSysColor(COLOR_WINDOW),
                           GetSysColor(COLOR_WINDOWTEXT), 0, span, MakeTimeOfDay(0, 0), coloured, true, classes);
}

// The number of cells varies from none to three, since an empty code or an empty date text leaves
// its cell out. A class with a code and only a registration date gives two.
CString BuildReportDateCells(const CEntity& entity) {
    if (entity.m_nType != kEntityClass) return CString();
    CString cells;
    if (!entity.m_strCode.IsEmpty())
        cells.AppendFormat(L"<td align=\"center\">%s %s</td>", ResText(IDS_REPORT_CODE).GetString(),
                           EscapeHtml(entity.m_strCode).GetString());
    // The array refers to the entity's dates instead of copying them, which is fine as it is used
    // only within this call.
    const struct {
        UINT label;
        const COleDateTime& date;
    } dates[] = {{IDS_REPORT_REGISTRATION, entity.m_dtRegistration}, {IDS_REPORT_COMPLETION, entity.m_dtCompletion}};
    for (const auto& d : dates) {
        const CString text = ReportDateText(d.date);
        if (!text.IsEmpty())
            cells.AppendFormat(L"<td align=\"center\">%s %s</td>", ResText(d.label).GetString(), text.GetString());
    }
    return cells;
}

// Both parameters have the same type, so swapped arguments would compile unnoticed: the limit
// comes first here, but second in IsSpanLonger.
const wchar_t* GetOverrunColour(const COleDateTimeSpan& limit, const COleDateTimeSpan& span) {
    return IsSpanLonger(span, limit) ? L"red" : L"black";
}
