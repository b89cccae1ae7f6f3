/*
 * Turns the faults left in a placement into one line of log text, and formats the current time.
 * The broken rules come first as a count with their kinds, followed by a sentence for each of the
 * first few days over a Spread and a count of the remaining ones.
 */
#include "solver_engine/solver_log.h"

#include <algorithm>

#include "model/description_texts.h"
#include "model/schedule_data.h"
#include "platform/core/ole_date_time.h"
#include "solver_engine/placement_model.h"

namespace {

// The days over an activity's Spread named one by one; the rest are counted.
constexpr std::size_t kNamedSpreadDays = 5;

}  // namespace

CString FormatNow(const wchar_t* format) { return COleDateTime::GetCurrentTime().Format(format); }

CString DescribeHardFaults(const CScheduleData& data, const CHardFaults& faults) {
    // An activity's Spread is a setting of the placement, which the plan check does not list: its
    // days are named apart from the rules of the plan.
    const int rules = faults.Total() - faults.m_nPerDay;
    CString text;
    if (rules > 0) {
        const std::pair<int, UINT> kinds[] = {
            {faults.m_nDoubleBooked, IDS_SOLVER_FAULT_DOUBLE_BOOKED},
            {faults.m_nSameStart, IDS_SOLVER_FAULT_SAME_START},
            {faults.m_nLinks, IDS_SOLVER_FAULT_LINKS},
            {faults.m_nAway, IDS_SOLVER_FAULT_AWAY},
        };
        // Kinds without a fault are left out, so the commas are set by what is already named and
        // not by position in the table.
        CString named;
        for (const auto& [count, id] : kinds) {
            if (count == 0) continue;
            if (!named.IsEmpty()) named += L", ";
            named += LoadResString(id);
        }
        text = FormatCountLine(rules, IDS_SOLVER_HARD_FAULT_LEFT, IDS_SOLVER_HARD_FAULTS_LEFT, rules, named.GetString());
    }
    const std::size_t named = std::min(faults.m_arrDayExcess.size(), kNamedSpreadDays);
    for (std::size_t i = 0; i < named; ++i) {
        const CHardFaults::DayExcess& excess = faults.m_arrDayExcess[i];
        const auto activity = data.FindActivity(excess.m_nActivity);
        // An activity that is no longer in the data gives an empty name, and its day is still
        // reported.
        const CString name = activity != data.m_arrActivities.end() ? FormatActivityWithMembers(data, *activity) : CString();
        if (!text.IsEmpty()) text += L" ";
        text += FormatLogLine(IDS_SOLVER_SPREAD_EXCEEDED, name.GetString(), excess.m_nLessons,
                              data.FormatDayTitle(excess.m_nDay).GetString(), excess.m_nLimit);
    }
    if (faults.m_arrDayExcess.size() > named) {
        // With 7 days in excess, 5 are named and more is 2; with 6 it is 1, which takes the
        // singular text.
        const int more = static_cast<int>(faults.m_arrDayExcess.size() - named);
        if (!text.IsEmpty()) text += L" ";
        text += FormatCountLine(more, IDS_SOLVER_SPREAD_EXCEEDED_MORE_ONE, IDS_SOLVER_SPREAD_EXCEEDED_MORE, more);
    }
    return text;
}
