/*
 * Builds the markup text of the info tip that describes one entity: a heading, a table of day
 * counts and time sums, a table of times per category and, when one is set, the educator.
 * BuildInfoTip first rebuilds the entity's item list, because the item-day count and the placed
 * times are read from it. It then takes its values from the entity's summing methods and passes
 * them to the row helpers. The helpers append to the same string, so the order of the calls is the
 * order of the rows.
 */
#include "model/category_spans.h"
#include "model/description_texts.h"
#include "model/entity.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"

namespace {

constexpr UINT kWorkingDaysId = 60488;
constexpr UINT kItemDaysId = 60489;
// BuildInfoTip adds the gap index 0, 1 or 2 to this id, so the three texts must keep consecutive
// ids in this order.
constexpr UINT kGapsFirstId = 60490;  // before, between, after: 60490 to 60492
constexpr UINT kAbsencesId = 60493;
constexpr UINT kFundTimeId = 60494;
constexpr UINT kWeeklyAvailableId = 60495;
constexpr UINT kDaySpansId = 60496;
constexpr UINT kByCategoryId = 60497;
constexpr UINT kCategorySingleId = 60498;
constexpr UINT kCategoryWithoutClassesId = 60501;
constexpr UINT kCategoryWithClassesId = 60502;
constexpr UINT kTimeId = 60503;
constexpr UINT kPlannedId = 60504;
constexpr UINT kPlacedId = 60505;
constexpr UINT kAbsenceLossId = 60506;
constexpr UINT kPlacedMergedId = 60507;
constexpr UINT kEducatorId = 60508;
constexpr UINT kCategoryGroupedId = 60536;
constexpr UINT kEntityHeaderId = 60841;

void AddCountRow(CString& tip, int count, UINT labelId) {
    tip.AppendFormat(L"<tr><td>%d</td><td align=\"right\">%s</td></tr>", count, LoadResString(labelId));
}

void AddSpanRow(CString& tip, const COleDateTimeSpan& span, UINT labelId) {
    tip.AppendFormat(L"<tr><td>%s</td><td align=\"right\">%s</td></tr>", FormatHoursMinutes(span), LoadResString(labelId));
}

// One row of the category table: categories 3, 2 and 1, or 2 and 1 for a type-0 entity.
void AddCategoryRow(CString& tip, bool type0, const CCategorySpans& sums, UINT labelId) {
    // The cells follow the order of the header cells that BuildInfoTip writes, so a column moved
    // here must be moved there too. A type-0 entity has no column for m_tsOther.
    if (type0)
        tip.AppendFormat(L"<tr><td><center>%s</center></td><td><center>%s</center></td><td>%s</td></tr>",
                         FormatHoursMinutes(sums.m_tsGrouped), FormatHoursMinutes(sums.m_tsUngrouped), LoadResString(labelId));
    else
        tip.AppendFormat(L"<tr><td><center>%s</center></td><td><center>%s</center></td><td><center>%s</center></td>"
                         L"<td>%s</td></tr>",
                         FormatHoursMinutes(sums.m_tsOther), FormatHoursMinutes(sums.m_tsGrouped),
                         FormatHoursMinutes(sums.m_tsUngrouped),
                         LoadResString(labelId));
}

}  // namespace

// Only a type-0 entity with both parts set gets the joined form: department "A" and code "12" give
// "A/12". With either part empty the plain code is returned, so no stray slash appears.
CString CEntity::GetFullCode() const {
    if (m_nType == kEntityClass && !m_strDepartment.IsEmpty() && !m_strCode.IsEmpty()) {
        CString text;
        text.Format(L"%s/%s", m_strDepartment, m_strCode);
        return text;
    }
    return m_strCode;
}

CString CEntity::BuildInfoTip(CScheduleData& data) {
    // The item list may be out of date, and CountItemDays, SumItemTime and SumItemTimeMerged read
    // it, so it is rebuilt before any value is taken. This is why building a tip changes the
    // entity.
    RebuildItems(data);

    CString tip;
    // The name is escaped because it lands inside markup, where a character such as < would
    // otherwise be read as a tag. The picture index is the type plus 6.
    tip.Format(L"<center><h2>%s %s <ilst index=%d width=16 height=16></h2></center><br><hr color=green><br>"
               L"<table border=1 bgcolor=white>",
               LoadResString(kEntityHeaderId), EscapeHtmlLiteText(m_strName), m_nType + 6);

    const int workingDays = CountWorkingDays(data);
    AddCountRow(tip, workingDays, kWorkingDaysId);
    const int itemDays = CountItemDays();
    // The item days get a row only when they differ from the working days.
    if (itemDays != workingDays) AddCountRow(tip, itemDays, kItemDaysId);
    COleDateTimeSpan gaps[4];
    SumGapTimes(data, gaps[0], gaps[1], gaps[2], gaps[3]);
    // Gaps are compared in whole minutes, so a tiny remainder of floating-point time does not
    // produce a row. Only the first three spans are gaps with a label here; gaps[3] is used
    // further down.
    for (int i = 0; i < 3; ++i)
        if (WholeMinutes(gaps[i]) != 0) AddSpanRow(tip, gaps[i], kGapsFirstId + i);
    const COleDateTimeSpan absences = SumAbsenceTime(data);
    if (WholeMinutes(absences) != 0) AddSpanRow(tip, absences, kAbsencesId);
    const COleDateTimeSpan funds = SumFundTime();
    if (WholeMinutes(funds) != 0) AddSpanRow(tip, funds, kFundTimeId);
    const COleDateTimeSpan weekly = GetWeeklyAvailableTime();
    AddSpanRow(tip, weekly, kWeeklyAvailableId);
    // The fourth span from SumGapTimes is shown only if it differs from the weekly time by whole
    // minutes, since it would otherwise repeat the row above.
    if (WholeMinutes(gaps[3]) != WholeMinutes(weekly)) AddSpanRow(tip, gaps[3], kDaySpansId);

    tip.AppendFormat(L"</table><br><right><h2>%s</h2></right><br><hr color=blue><br><table border=1 bgcolor=white>",
                     LoadResString(kByCategoryId));
    const bool type0 = m_nType == kEntityClass;
    if (type0)
        tip.AppendFormat(L"<tr><center><td>%s</td><td>%s</td></center><td>%s</td></tr>", LoadResString(kCategoryGroupedId),
                         LoadResString(kCategorySingleId), LoadResString(kTimeId));
    else
        tip.AppendFormat(L"<tr><center><td>%s</td><td>%s</td><td>%s</td></center><td>%s</td></tr>",
                         LoadResString(kCategoryWithoutClassesId), LoadResString(kCategoryGroupedId),
                         LoadResString(kCategoryWithClassesId), LoadResString(kTimeId));
    AddCategoryRow(tip, type0, SumActivityTime(data), kPlannedId);
    AddCategoryRow(tip, type0, SumItemTime(data), kPlacedId);
    // Absence losses and merged replacement times are shown only once the plan has a start date
    // other than the default.
    const bool dated = !data.HasDefaultStartDate();
    if (dated && WholeMinutes(absences) != 0)
        AddCategoryRow(tip, type0, SumAbsenceLoss(data), kAbsenceLossId);
    if (dated && !type0) {
        // Held in a variable because the sums are needed twice: to see whether any category has
        // time, and for the row itself.
        const CCategorySpans merged = SumItemTimeMerged(data);
        if (WholeMinutes(merged.m_tsUngrouped) != 0 || WholeMinutes(merged.m_tsGrouped) != 0 ||
            WholeMinutes(merged.m_tsOther) != 0)
            AddCategoryRow(tip, type0, merged, kPlacedMergedId);
    }
    tip += L"</table>";

    if (!m_strEducator.IsEmpty())
        tip.AppendFormat(L"<br><right><h2>%s</h2><br><hr color=red><br><h1>%s <ilst index=%d width=16 height=16></h1>"
                         L"</right>",
                         LoadResString(kEducatorId), EscapeHtmlLiteText(m_strEducator), 7);
    return tip;
}
