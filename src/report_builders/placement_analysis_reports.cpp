/*
 * Runs the placement analysis on a store and writes its result lists as HTML tables with a bar of
 * stars per row. Each report first constructs a CPlacementAnalysis: its constructor does the whole
 * analysis and leaves the lists in the store, and its destructor hides the progress. So the object
 * must come before any use of the lists and live until the table is done. The store is changed by
 * this, and the entity and free slot reports empty their own list at the end.
 */
#include "report_builders/placement_analysis_reports.h"

#include <cmath>
#include <initializer_list>

#include "model/description_texts.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "report_builders/report_cell_markup.h"
#include "report_builders/report_markup.h"
#include "report_builders/report_notice.h"
#include "report_builders/report_options.h"
#include "resource_ids.h"
#include "solver_engine/solver_preparation.h"
#include "solver_engine/solver_work.h"

namespace {

// Stands for the full bar when some free slot weighs nothing; it is both the mark
// BuildFreeSlotReport tests for and the value such slots get.
constexpr double kZeroWeightReference = 9999999.0;

// Runs the analysis and leaves its lists in the store; labels[0..6] name the steps (0 for a
// step the kind does not run). The progress bar runs over the steps and the writing; a quiet
// analysis shows none.
class CPlacementAnalysis {
public:
    CPlacementAnalysis(CScheduleData& data, const UINT (&labels)[7], int kind, bool quiet = false)
        : m_data(data), m_quiet(quiet) {
        if (!quiet) {
            IProgress& bar = data.Host().ShowProgress(LoadResString(labels[0]));
            // Kind 7 runs six steps, kinds 8 and 9 run seven; the range is one more, so the bar is
            // not full while the table is still being written.
            bar.SetRange(0, kind == 7 ? 7 : 8);
            bar.SetPos(0);
            bar.SetStep(1);
        }
        // Working data of the solver steps: handed to the collecting of slot options and released
        // in the last step.
        CSolverWork work;
        // Each step shows its label, runs and moves the bar on by one.
        auto step = [&](UINT label, auto&& run) {
            if (quiet) {
                run(nullptr);
                return;
            }
            IProgress& current = data.Host().ShowProgress(LoadResString(label));
            run(&current);
            current.StepIt();
        };
        // The unplaced entries added here are taken out in the last step, so the reports read the
        // store without them.
        step(labels[0], [&](IProgress*) { data.CreateUnplacedEntries(); });
        step(labels[1], [&](IProgress*) { CollectSlotOptions(data, nullptr, work, true); });
        step(labels[2], [&](IProgress*) { FixPlacedEntries(data); });
        step(labels[3], [&](IProgress*) { WeighSlotConflicts(nullptr, data); });
        step(labels[4], [&](IProgress*) { data.BuildActivityWeights(); });
        // The activity weights are built for every kind; kinds 8 and 9 add one list of their own.
        if (kind == 8) step(labels[5], [&](IProgress*) { data.BuildEntityWeights(); });
        if (kind == 9) step(labels[5], [&](IProgress* current) { data.BuildFreeSlotList(current); });
        step(labels[6], [&](IProgress*) {
            data.RemoveUnplacedEntries();
            FreeSolverWork(work);
        });
    }
    ~CPlacementAnalysis() {
        if (!m_quiet) m_data.Host().HideProgress();
    }
    CPlacementAnalysis(const CPlacementAnalysis&) = delete;
    CPlacementAnalysis& operator=(const CPlacementAnalysis&) = delete;

private:
    CScheduleData& m_data;
    bool m_quiet;
};

const UINT kActivityWeightLabels[7] = {IDS_PROGRESS_A_UNPLACED, IDS_PROGRESS_A_SLOTS,      IDS_PROGRESS_A_FIX,
                                       IDS_PROGRESS_A_WEIGH,    IDS_PROGRESS_A_ACTIVITIES, 0,
                                       IDS_PROGRESS_A_REMOVE};

// The report's title and the column header, which print repeats on every sheet the table goes on to.
CString HeaderRow(const CReportOptions& options, UINT title, std::initializer_list<UINT> ids) {
    CString row = L"<thead>" + TableTitleRow(options, ResText(title), static_cast<int>(ids.size()), L"Navy") + L"<tr>";
    for (UINT id : ids) row.AppendFormat(L"<td>%s</td>", ResText(id).GetString());
    return row + L"</tr></thead>";
}

}  // namespace

int CountStars(double value, double reference) {
    if (reference == 0.0) return 0;
    const double quotient = value / reference;
    // Written as a negated test so that a quotient that is not a number gives no stars too.
    if (!(quotient >= 0.0)) return 0;
    // The root lifts small values: a quarter of the reference gives 5 x 0.5 = 2.5, so 2 stars, and
    // the reference itself gives 5.
    const double stars = std::floor(5.0 * std::sqrt(quotient));
    // A value above the reference gets more than 5 stars; the cap bounds the bar's length and
    // keeps the cast within the range of int.
    return stars > 100.0 ? 100 : static_cast<int>(stars);
}

CString FormatStarBar(double value, double reference) {
    return L"<span style=\"font-family:&quot;DejaVu Sans&quot;, sans-serif;\">" +
           CString(L'\x2605', CountStars(value, reference)) + L"</span>";
}

void RehearsePlacementAnalysis(CScheduleData& data) {
    // The object is destroyed at once, but the list it built stays in the store.
    const CPlacementAnalysis analysis(data, kActivityWeightLabels, 7, true);
}

void BuildActivityWeightReport(CScheduleData& data, const CReportOptions& options, CString& out) {
    CPlacementAnalysis analysis(data, kActivityWeightLabels, 7);
    CString rows;
    // The first record sets the scale at five stars; the list's order decides which one that is.
    const double reference = data.m_arrActivityWeights.empty() ? 0.0 : data.m_arrActivityWeights[0].m_dWeight;
    // Built after the analysis, as it has to match the store the steps leave behind, and shared by
    // all rows.
    const CPlanIndex index(data);
    for (const CActivityWeight& record : data.m_arrActivityWeights) {
        const auto activity = data.FindActivity(record.m_nActivity);
        if (activity == data.m_arrActivities.end()) continue;
        rows.AppendFormat(L"<tr style=\"color:%s;\"><td>%s</td><td bgcolor=\"white\">%s</td><td bgcolor=\"white\">%s</td>"
                         L"<td bgcolor=\"white\">%s</td><td bgcolor=\"white\">%d</td><td bgcolor=\"white\">%d</td>"
                         L"<td bgcolor=\"white\">%s</td></tr>",
                         GetOverrunColour(activity->ComputeFreeSlotTime(data, &index),
                                          activity->GetRemainingTime(data, &index)),
                         EscapeHtml(activity->GetDisplayName()).GetString(),
                         EscapeHtml(FormatActivityMembersOfType(data, record, kEntityTeacher)).GetString(),
                         EscapeHtml(FormatActivityMembersOfType(data, record, kEntityClass)).GetString(),
                         FormatHoursMinutes(record.m_tsRemaining).GetString(), record.m_nSlots, record.m_nDays,
                         FormatStarBar(record.m_dWeight, reference).GetString());
    }
    // Tests the rows, not the list: records whose activity was not found leave no row, and a table
    // with only a header would follow.
    if (rows.IsEmpty()) {
        out += ReportNotice(options, IDS_REPORT_ALL_TIME_PLACED);
        return;
    }
    out += OpenReportTable(options);
    out += HeaderRow(options, IDS_REPORT_NAME_ACTIVITY_WEIGHTS,
                     {IDS_WEIGHT_ACTIVITY, IDS_WEIGHT_STAFF, IDS_WEIGHT_CLASSES, IDS_WEIGHT_MISSING, IDS_WEIGHT_SLOTS,
                      IDS_WEIGHT_DAYS, IDS_WEIGHT_BAR});
    out += rows + L"</table>";
}

void BuildEntityWeightReport(CScheduleData& data, const CReportOptions& options, CString& out) {
    static const UINT kLabels[7] = {IDS_PROGRESS_E_UNPLACED,   IDS_PROGRESS_E_SLOTS,    IDS_PROGRESS_E_FIX,
                                    IDS_PROGRESS_E_WEIGH,      IDS_PROGRESS_E_ACTIVITIES, IDS_PROGRESS_E_ENTITIES,
                                    IDS_PROGRESS_E_REMOVE};
    CPlacementAnalysis analysis(data, kLabels, 8);
    if (data.m_arrEntityWeights.empty()) {
        out += ReportNotice(options, IDS_REPORT_NO_ENTITY_WEIGHTS);
        return;
    }
    out += OpenReportTable(options);
    out += HeaderRow(options, IDS_REPORT_NAME_ENTITY_WEIGHTS, {IDS_WEIGHT_TYPE, IDS_WEIGHT_NAME, IDS_WEIGHT_DIFFICULTY});
    const double reference = data.m_arrEntityWeights.empty() ? 0.0 : data.m_arrEntityWeights[0].m_dWeight;
    for (const CEntityWeight& record : data.m_arrEntityWeights)
        out.AppendFormat(L"<tr><td bgcolor=\"white\">%s</td><td bgcolor=\"white\">%s</td><td bgcolor=\"white\">%s</td></tr>",
                         EscapeHtml(record.m_strTypeName).GetString(), EscapeHtml(record.m_strName).GetString(),
                         FormatStarBar(record.m_dWeight, reference).GetString());
    out += L"</table>";
    data.m_arrEntityWeights.clear();
}

void BuildFreeSlotReport(CScheduleData& data, const CReportOptions& options, CString& out) {
    static const UINT kLabels[7] = {IDS_PROGRESS_A_UNPLACED,   IDS_PROGRESS_A_SLOTS,      IDS_PROGRESS_A_FIX,
                                    IDS_PROGRESS_A_WEIGH,      IDS_PROGRESS_A_ACTIVITIES, IDS_PROGRESS_A_FREE_SLOTS,
                                    IDS_PROGRESS_A_REMOVE};
    CPlacementAnalysis analysis(data, kLabels, 9);
    out += OpenReportTable(options);
    out += HeaderRow(options, IDS_REPORT_NAME_FREE_SLOTS,
                     {IDS_FREE_SLOT_ENTITY, IDS_REPORT_WHEN, IDS_FREE_SLOT_ACTIVITIES, IDS_WEIGHT_DIFFICULTY});
    double reference = 0.0;
    for (const CFreeSlot& record : data.m_arrFreeSlots) {
        // One slot of weight zero fixes the reference at the mark, which smaller weights after it
        // do not replace; otherwise the largest weight becomes the reference.
        if (record.m_dWeight == 0.0)
            reference = kZeroWeightReference;
        else if (record.m_dWeight > reference)
            reference = record.m_dWeight;
    }
    for (const CFreeSlot& record : data.m_arrFreeSlots) {
        double value;
        // Lighter slots get longer bars. With weights 1 and 4 the reference is 4: the values 3 and
        // 0 give 4 stars and none. With a zero weight in the list, the zero slots get 5 stars and
        // the others none.
        if (reference != kZeroWeightReference)
            value = reference - record.m_dWeight;
        else
            value = record.m_dWeight == 0.0 ? kZeroWeightReference : 0.0;
        const auto entity = data.FindEntity(record.m_nEntity);
        // A slot whose entity is not found is still listed, with an empty name.
        const CString name = entity != data.m_arrEntities.end() ? entity->m_strName : CString();
        // A throwaway entry of one hour, made only to format the slot's time.
        const CTimetableEntry slot(record.m_dtStart, COleDateTimeSpan(0, 1, 0, 0));
        out.AppendFormat(L"<tr><td bgcolor=\"white\">%s</td><td bgcolor=\"white\">%s</td><td bgcolor=\"white\">%d</td>"
                         L"<td bgcolor=\"white\">%s</td></tr>",
                         EscapeHtml(name).GetString(), EscapeHtml(slot.FormatWhenText(data, 0, 0)).GetString(),
                         record.m_nActivities, FormatStarBar(value, reference).GetString());
    }
    out += L"</table>";
    data.m_arrFreeSlots.clear();
}
