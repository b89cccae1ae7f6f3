#include "options_engine/options_model.h"

#include <cmath>

#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {

constexpr int kMaxDays = 21;

MessageAnswer Ask(CScheduleData& data, const CString& text) {
    return data.Answerer().Ask(text, CString(), MessageButtons::YesNoCancel, MessageIcon::Question);
}

// The question before a dated plan's start date moves: it names, for each answer, the lessons,
// absences and stand-in records that go, with the plan's days as they will be. Moving takes the
// absences along, so a stand-in record never outlives the absence it answers.
MessageAnswer AskMoveEntries(CScheduleData& data, const COleDateTime& newStart, int days, int planDays) {
    const CStartDateMoveCounts counts = data.CountStartDateMove(newStart, days, planDays);
    CString text;
    text.Format(IDS_CONFIRM_MOVE_ENTRIES, data.GetStartDate().Format(L"%d/%m/%Y").GetString(),
                newStart.Format(L"%d/%m/%Y").GetString(), counts.lessons, counts.absencesOutside,
                counts.lessonsOutside, counts.standInsOfLessonsOutside);
    return Ask(data, text);
}

// The question before a dated plan becomes a week template: it names how many absences and
// stand-in records the change deletes, and how many lessons lose their mark of a move (a week
// template keeps no first place of a lesson).
MessageAnswer AskWeekTemplate(CScheduleData& data) {
    int absences = 0, standIns = 0, moved = 0;
    for (const CEntity& entity : data.m_arrEntities) absences += static_cast<int>(entity.m_arrAbsences.size());
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        standIns += static_cast<int>(entry.m_arrReplacements.size());
        if (CompareTimesApprox(entry.m_dtStart, entry.m_dtUnmovedStart) != 0) ++moved;
    }
    CString text;
    text.Format(IDS_CONFIRM_NEW_START_DATE, absences, standIns, moved);
    return Ask(data, text);
}

}  // namespace

void COptionsModel::LoadFromDocument() {
    m_nPlanKind = m_data.HasDefaultStartDate() ? 0 : 1;
    m_dtChosenStart = m_data.GetStartDate();
    m_dtFirstWeekday = m_data.GetFirstWeekdayDate();
    m_nDays = m_data.m_nDays;
    m_nHourIndex = m_data.m_nHourIndex;
    m_nTitleFormat = m_data.m_nTitleFormat;
}

int COptionsModel::DaysToChosenStart() const {
    const COleDateTime from = m_data.GetStartDate();
    const double seconds = std::round(std::fabs((m_dtChosenStart - from).GetTotalSeconds()));
    const int days = static_cast<int>(seconds / 86400.0);
    return CompareTimesApprox(m_dtChosenStart, from) < 0 ? -days : days;
}

std::vector<COptionsModel::Mark> COptionsModel::ValidateSettings() {
    std::vector<Mark> marks;
    m_bResetAccepted = false;
    if (m_nPlanKind == 0 && (m_data.HasAbsences() || m_data.HasReplacements())) {
        if (AskWeekTemplate(m_data) == MessageAnswer::Yes)
            m_bResetAccepted = true;
        else
            marks.push_back({Row::PlanKind, IDS_OPTIONS_MARK_WEEK_TEMPLATE});
    }
    if (!m_data.m_arrEntries.empty() && m_nDays != m_data.m_nDays)
        marks.push_back({Row::Days, IDS_OPTIONS_MARK_DAYS_WITH_ENTRIES});
    if (m_nDays < 1) marks.push_back({Row::Days, IDS_OPTIONS_MARK_DAYS_TOO_FEW});
    if (m_nDays > kMaxDays) marks.push_back({Row::Days, IDS_OPTIONS_MARK_DAYS_TOO_MANY});
    if (m_nPlanKind == 1) {
        if (IsSameDay(m_dtChosenStart, m_dtFirstWeekday))
            marks.push_back({Row::StartDate, IDS_OPTIONS_MARK_REFERENCE_WEEK});
        if (DaysToChosenStart() % 7 != 0) marks.push_back({Row::StartDate, IDS_OPTIONS_MARK_WHOLE_WEEKS});
    } else {
        m_dtChosenStart = m_dtFirstWeekday;
    }
    return marks;
}

bool COptionsModel::Apply(std::vector<Mark>& marks) {
    marks = ValidateSettings();
    for (const Mark& mark : marks) KeepDocumentValue(mark.row);
    ApplySettings();
    return marks.empty();
}

void COptionsModel::KeepDocumentValue(Row row) {
    if (row == Row::Days) {
        m_nDays = m_data.m_nDays;
        return;
    }
    m_nPlanKind = m_data.HasDefaultStartDate() ? 0 : 1;
    m_dtChosenStart = m_nPlanKind == 0 ? m_dtFirstWeekday : m_data.GetStartDate();
}

void COptionsModel::ApplySettings() {
    // The question is put before anything changes: the undo snapshot, taken ahead of the first
    // change, then holds the calendar settings together with the entries they date.
    const bool moveDated = !IsSameDay(m_dtChosenStart, m_data.GetStartDate()) &&
                           (!m_data.m_arrEntries.empty() || m_data.HasAbsences() || m_data.HasReplacements());
    const MessageAnswer answer = moveDated && m_nPlanKind == 1
                                     ? AskMoveEntries(m_data, m_dtChosenStart, DaysToChosenStart(), m_nDays)
                                     : MessageAnswer::Yes;
    // A change of the calendar settings alone is an edit too: Undo takes back the last one.
    const bool settingsChange =
        (!m_data.m_arrEntities.empty() && !IsSameDay(m_data.m_dtFirstWeekday, m_dtFirstWeekday)) ||
        m_data.m_nDays != m_nDays || m_data.m_nTitleFormat != m_nTitleFormat || m_data.m_nHourIndex != m_nHourIndex ||
        (!moveDated && !IsSameDay(m_dtChosenStart, m_data.GetStartDate()));
    if (m_bResetAccepted || (moveDated && answer != MessageAnswer::Cancel) || settingsChange) m_data.SaveUndo();

    if (!m_data.m_arrEntities.empty()) m_data.m_dtFirstWeekday = m_dtFirstWeekday;
    if (m_bResetAccepted) {
        m_data.ResetForNewStartDate();
        m_bResetAccepted = false;
    }
    m_data.m_nDays = m_nDays;
    m_data.m_nTitleFormat = m_nTitleFormat;
    m_data.m_nHourIndex = m_nHourIndex;
    if (!IsSameDay(m_dtChosenStart, m_data.GetStartDate())) {
        if (m_data.m_arrEntries.empty() && !m_data.HasAbsences() && !m_data.HasReplacements()) {
            m_data.m_dtStartDate = m_dtChosenStart;
        } else if (answer == MessageAnswer::Cancel) {
            m_dtChosenStart = m_data.GetStartDate();
        } else {
            const int days = DaysToChosenStart();
            m_data.m_dtStartDate = m_dtChosenStart;
            if (answer == MessageAnswer::Yes)
                m_data.ShiftPlanByDays(days);
            else
                m_data.RemoveEntriesOutsidePlan();
        }
    }
    m_data.Host().BroadcastUpdate(kUpdateNewDocument);
}
