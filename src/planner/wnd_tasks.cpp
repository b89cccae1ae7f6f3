// The tasks page: creation, the update broadcast, the full refill and the synchronisation of the
// diary, the side panel's list and its application, drops, double clicks and the scroll timer.
#include "planner/wnd_tasks.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "controls/app_document.h"
#include "frame/main_frame.h"
#include "frame/recheck_keeping_problems.h"
#include "model/description_texts.h"
#include "model/join_refusal.h"
#include "model/linked_entities.h"
#include "model/plan_check.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "planner/diary_messages.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/cmd_ui_state.h"
#include "platform/ui/win_app.h"
#include "resource_ids.h"

// Shows the activities of the document's current entity as rows of a diary and keeps them in step
// with the document. Update is the way in for document changes: a hidden page mostly just marks
// itself dirty, a visible one goes through Refresh, which either synchronises the existing rows
// (Rebuild) or empties and refills the diary (RefreshPanel). Both build a CPlanIndex and share the
// row, member and time builders. Edits from drops and the side panel ask the document whether an
// entity may join, record refusals as problems, and clear m_bRefillFully beforehand when the rows
// should survive the next refresh.
CTasksDialogs CWndTasks::s_dialogs;

// The WM_DIARY_ messages report what the user did in the diary. Each command is paired with an
// update handler; commands without a condition of their own share OnUpdateDefault or
// OnUpdateNeedsRows.
BEGIN_MESSAGE_MAP(CWndTasks, CMyView)
    ON_WM_CREATE()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_MESSAGE(WM_DIARY_DBLCLK, &CWndTasks::OnEditRequest)
    ON_MESSAGE(WM_DIARY_DROP_CURRENT, &CWndTasks::OnDropCurrentEntity)
    ON_MESSAGE(WM_DIARY_DROP_ENTITY, &CWndTasks::OnDropEntity)
    ON_MESSAGE(WM_DIARY_SHOW_STATUS, &CWndTasks::OnShowStatus)
    ON_MESSAGE(WM_DIARY_NAVIGATE, &CWndTasks::OnNavigate)
    ON_COMMAND(ID_CONTACTS_ADD, &CWndTasks::OnNewTask)
    ON_UPDATE_COMMAND_UI(ID_CONTACTS_ADD, &CWndTasks::OnUpdateNewTask)
    ON_COMMAND(ID_CONTACTS_EDIT, &CWndTasks::OnEditTask)
    ON_UPDATE_COMMAND_UI(ID_CONTACTS_EDIT, &CWndTasks::OnUpdateEditTask)
    ON_COMMAND(ID_CONTACTS_DELETE, &CWndTasks::OnDelete)
    ON_UPDATE_COMMAND_UI(ID_CONTACTS_DELETE, &CWndTasks::OnUpdateDelete)
    ON_COMMAND(ID_EDIT_COPY, &CWndTasks::CopyToClipboard)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CWndTasks::OnUpdateCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CWndTasks::PasteFromClipboard)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CWndTasks::OnUpdatePaste)
    ON_COMMAND(ID_TOGGLE_SPLIT, &CWndTasks::OnSplit)
    ON_UPDATE_COMMAND_UI(ID_TOGGLE_SPLIT, &CWndTasks::OnUpdateDefault)
    ON_COMMAND(ID_DIARY_EXPAND_ALL, &CWndTasks::OnExpandAll)
    ON_UPDATE_COMMAND_UI(ID_DIARY_EXPAND_ALL, &CWndTasks::OnUpdateExpandAll)
    ON_COMMAND(ID_DIARY_COLLAPSE_ALL, &CWndTasks::OnCollapseAll)
    ON_UPDATE_COMMAND_UI(ID_DIARY_COLLAPSE_ALL, &CWndTasks::OnUpdateCollapseAll)
    ON_COMMAND(ID_SELECT_ALL_CARDS, &CWndTasks::OnToggleSelectAll)
    ON_UPDATE_COMMAND_UI(ID_SELECT_ALL_CARDS, &CWndTasks::OnUpdateNeedsRows)
    ON_COMMAND(ID_DISSOLVE_GROUPS, &CWndTasks::OnDissolveGroups)
    ON_UPDATE_COMMAND_UI(ID_DISSOLVE_GROUPS, &CWndTasks::OnUpdateDefault)
    ON_COMMAND(ID_GROUP_TASKS, &CWndTasks::OnGroupTasks)
    ON_UPDATE_COMMAND_UI(ID_GROUP_TASKS, &CWndTasks::OnUpdateDefault)
    ON_COMMAND(ID_REMOVE_TASK_ENTRIES, &CWndTasks::OnRemoveEntries)
    ON_UPDATE_COMMAND_UI(ID_REMOVE_TASK_ENTRIES, &CWndTasks::OnUpdateDefault)
    ON_COMMAND(ID_TASK_QUOTA, &CWndTasks::OnTaskQuota)
    ON_UPDATE_COMMAND_UI(ID_TASK_QUOTA, &CWndTasks::OnUpdateNeedsRows)
    ON_COMMAND(ID_TASK_ASSOCIATIONS, &CWndTasks::OnAssociations)
    ON_UPDATE_COMMAND_UI(ID_TASK_ASSOCIATIONS, &CWndTasks::OnUpdateDefault)
    ON_COMMAND(ID_SHOW_PANEL_FITTING_ENTITIES, &CWndTasks::OnShowPanelFittingEntities)
    ON_UPDATE_COMMAND_UI(ID_SHOW_PANEL_FITTING_ENTITIES, &CWndTasks::OnUpdateDefault)
    ON_COMMAND(ID_SHOW_PANEL_FITTING_ROOMS, &CWndTasks::OnShowPanelFittingRooms)
    ON_UPDATE_COMMAND_UI(ID_SHOW_PANEL_FITTING_ROOMS, &CWndTasks::OnUpdateDefault)
    ON_COMMAND(ID_SHOW_TASKS_REPORT, &CWndTasks::OnShowReport)
    ON_UPDATE_COMMAND_UI(ID_SHOW_TASKS_REPORT, &CWndTasks::OnUpdateDefault)
END_MESSAGE_MAP()

namespace {

// The time of day of t on the date.
COleDateTime OnDate(const COleDateTime& date, __time64_t t) {
    // Year, month and day come from the date, hour and minute from t, and seconds are dropped:
    // 14:30:45 on the date becomes 14:30:00. A negative hour or minute counts as 0, so the
    // constructor is not handed one.
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), std::max(0, GetLocalHour(t)),
                        std::max(0, GetLocalMinute(t)), 0);
}

// Turns a timetable entry into what the diary paints. The group is passed in because an entry
// holds just its activity's id, and the callers have already looked the activity up.
CDiaryTimeRecord MakeRecord(const CScheduleData& data, const CTimetableEntry& entry, int groupId) {
    CDiaryTimeRecord record;
    record.m_nGroup = groupId;
    record.m_nActivity = entry.m_nActivity;
    record.m_dtStart = entry.m_dtStart;
    record.m_tsLength = entry.m_tsLength;
    // The window colours are defaults. GetDrawColours takes the three values by reference and may
    // replace them, so they must be set before the call.
    record.m_crBackground = GetSysColor(COLOR_WINDOW);
    record.m_crHatch = GetSysColor(COLOR_WINDOWTEXT);
    record.m_nHatch = 6;
    entry.GetDrawColours(data, record.m_crBackground, record.m_crHatch, record.m_nHatch);
    record.m_nState = entry.GetState(data);
    return record;
}

}  // namespace

// Appends to the document's problem list without looking for duplicates. The callers here use kind
// 12 when the entity is in the task already and 13 for the other refusals.
void CWndTasks::AddProblem(CScheduleData& data, int kind, const CString& text, int record) {
    CProblem problem;
    problem.m_nKind = kind;
    problem.m_strText = text;
    problem.m_nRecord = record;
    data.m_arrProblems.push_back(std::move(problem));
}

CWndTasks::CWndTasks() { m_bIncludeType5 = 1; }
CWndTasks::~CWndTasks() = default;

// Base window first, then the diary, because the drop target and the day hours below need the
// diary member set up. A result of -1 makes window creation fail.
int CWndTasks::OnCreate(LPCREATESTRUCT cs) {
    if (CMyView::OnCreate(cs) == -1) return -1;
    if (!m_wndDiary.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kDiaryId)) return -1;
    // Entries dragged from the side list are dropped on the task rows.
    GetPanel().m_wndList.m_pDropTarget = &m_wndDiary;
    // Provisional hours of 8:00 to 15:00 for the slots, so the diary has a day to draw before
    // RefreshPanel supplies those of the document or entity.
    for (int i = 0; i < CDiaryCtrl::kDaySlots; ++i) {
        m_wndDiary.m_tDayStart[i] = MakeTimeOfDay(8, 0);
        m_wndDiary.m_tDayEnd[i] = MakeTimeOfDay(15, 0);
    }
    // The page may be created before there is a document; the six provisional days then start
    // today instead of at the default plan date.
    const CScheduleData* data = GetAppDocument();
    m_wndDiary.SetDays(6, data ? data->Settings().GetDefaultPlanDate() : COleDateTime::GetCurrentTime(), MakeTimeOfDay(7, 0));
    return 0;
}

// Sent rather than posted, so the closing has been handled before the caller goes on to change
// rows. A pinned panel stays open whatever the caller is about to do.
void CWndTasks::ClosePanelUnlessPinned() {
    if (GetPanel().m_bPinned) return;
    SendMessage(CWndPanel::kClosed, 0, 0);
}

// The update broadcast ----------------------------------------------------------------------------------

void CWndTasks::Refresh() {
    // m_bRefillFully set to 0 is a request for one refresh only: the rows are then synchronised in
    // place. An empty diary has nothing to synchronise and is refilled regardless. The flag goes
    // back to 1 below, so whoever wants the rows kept must clear it before each change.
    if (!m_bRefillFully && !m_wndDiary.IsEmpty()) Rebuild();
    else RefreshPanel();
    m_bRefillFully = 1;
}

// Handles one broadcast. The kind decides whether a hidden page reacts, whether the panel closes
// and whether the rows are filled or just emptied.
void CWndTasks::Update(int kind) {
    if (!GetSafeHwnd()) return;
    // A hidden page puts the work off: m_bDirty makes OnShowWindow refill it later. The two
    // excepted kinds go on even when hidden, since they drop collapsed states and rows that must
    // not outlive the change.
    if (!IsWindowVisible() && kind != kUpdateShowContacts && kind != kUpdateNewDocument) {
        m_bDirty = 1;
        return;
    }
    m_bDirty = 0;
    if (IsWindowVisible() && kind == kUpdateMaximized) {
        m_wndDiary.ScrollToTop();
        GetPanel().RepaintHeader();
        Refresh();
        return;
    }
    // Collapsed states are dropped for both kinds, but only a new document goes on to Refresh;
    // kUpdateShowContacts leaves the diary empty and returns.
    if (kind == kUpdateShowContacts || kind == kUpdateNewDocument) {
        m_wndDiary.ClearCollapsed();
        ClosePanelUnlessPinned();
        if (kind == kUpdateShowContacts) {
            m_wndDiary.Clear();
            m_wndDiary.Relayout();
            // Does not prevent a full refill: while the diary is still empty, Refresh takes the
            // RefreshPanel branch even with this flag at 0.
            m_bRefillFully = 0;
            return;
        }
    }
    // The panel's list is filled for one current entity, so it is closed when another becomes
    // current.
    if (kind == kUpdateCurrentEntity) ClosePanelUnlessPinned();
    Refresh();
}

// Catches up on the updates missed while hidden. It calls RefreshPanel directly, not Refresh,
// because any number of changes may have been put off and m_bRefillFully describes just the next
// one.
void CWndTasks::OnShowWindow(BOOL show, UINT status) {
    CMyView::OnShowWindow(show, status);
    const CScheduleData* data = GetAppDocument();
    // An empty document is shown too: the diary must not keep the rows of the one before.
    if (!show || !data || !m_bDirty) return;
    ClosePanelUnlessPinned();
    RefreshPanel();
    m_bDirty = 0;
}

// The full refill -------------------------------------------------------------------------------------------

void CWndTasks::RefreshPanel() {
    // Everything is emptied before the document is looked at, so each early return below leaves no
    // rows of an earlier document or entity behind.
    CScheduleData* data = GetAppDocument();
    m_wndDiary.Clear();
    m_wndDiary.m_nSelectionKind = CDiaryCtrl::kSelectNothing;
    if (!data) return;
    // Without entities there are no working hours to derive, so the slots get a fixed 7:00 to
    // 16:00 and the diary shows the plan's days with no rows.
    if (data->m_arrEntities.empty()) {
        for (int i = 0; i < CDiaryCtrl::kDaySlots; ++i) {
            m_wndDiary.m_tDayStart[i] = MakeTimeOfDay(7, 0);
            m_wndDiary.m_tDayEnd[i] = MakeTimeOfDay(16, 0);
        }
        m_wndDiary.SetDays(data->m_nDays, data->GetStartDate(), data->m_tDayStart);
        m_wndDiary.Relayout();
        CMyView::RefreshPanel();
        return;
    }
    const auto current = data->FindCurrentEntity();
    if (current == data->m_arrEntities.end()) {
        m_wndDiary.Relayout();
        return;
    }
    // Fills the diary's hours for the week. This has to come before the loop below, which compares
    // those hours with the entity's own to find the blocked parts.
    data->DeriveEntityWeekHours(current->m_nId, m_wndDiary.m_tDayStart, m_wndDiary.m_tDayEnd);
    m_wndDiary.SetDays(data->m_nDays, data->GetStartDate(), data->m_tDayStart);
    // Equipment gets the days but no blocked times and no rows. Rebuild makes the same exception,
    // and the two must agree or a synchronisation would add rows that a refill leaves out.
    if (current->m_nType != kEntityEquipment) {
        m_wndDiary.m_bCurrentUnavailable = current->m_bUnavailable;
        // Absences are blocked at their full length; they are not cut to the day's hours here.
        for (const CAbsence& absence : current->m_arrAbsences)
            m_wndDiary.m_arrBlocked.push_back({absence.m_dtStart, absence.m_dtStart + absence.m_tsLength});
        for (int n = 0; n < kMaxPlanDays; ++n) {
            const COleDateTime date = data->GetDayDate(n);
            // Where the diary's day is longer than the entity's, the difference is blocked. With a
            // diary day of 8:00 to 16:00 and an entity working 9:00 to 14:00, this blocks 14:00 to
            // 16:00 and the next test blocks 8:00 to 9:00.
            if (CompareTime64Approx(m_wndDiary.m_tDayEnd[n], current->m_tDayEnd[n]) == 1)
                m_wndDiary.m_arrBlocked.push_back({OnDate(date, current->m_tDayEnd[n]), OnDate(date, m_wndDiary.m_tDayEnd[n])});
            if (CompareTime64Approx(m_wndDiary.m_tDayStart[n], current->m_tDayStart[n]) == -1)
                m_wndDiary.m_arrBlocked.push_back({OnDate(date, m_wndDiary.m_tDayStart[n]), OnDate(date, current->m_tDayStart[n])});
        }
        // The index yields positions in the document's activity and entry arrays, so it may be
        // used only while those arrays stay unchanged. It is built once here and handed down,
        // which spares each row a search of its own.
        const CPlanIndex index(*data);
        for (std::size_t position : index.ActivitiesOf(current->m_nId))
            AddActivityRow(*data, data->m_arrActivities[position], index);
        FillCurrentTimes(*data, index);
        m_wndDiary.SortRows();
        m_wndDiary.ClearSelection();
    }
    m_wndDiary.Relayout();
    CMyView::RefreshPanel();
}

// Rebuilds the list of times at which the current entity is busy, from the entries of its
// activities. It clears the list first, so RefreshPanel and Rebuild can both call it without
// doubling records.
void CWndTasks::FillCurrentTimes(const CScheduleData& data, const CPlanIndex& index) {
    m_wndDiary.m_arrCurrentTimes.clear();
    const auto current = data.FindCurrentEntity();
    if (current == data.m_arrEntities.end()) return;
    for (std::size_t a : index.ActivitiesOf(current->m_nId)) {
        const CActivity& activity = data.m_arrActivities[a];
        for (std::size_t e : index.EntriesOfActivity(activity.m_nId)) {
            const CTimetableEntry& entry = data.m_arrEntries[e];
            // An entry of one of the entity's activities does not count when the entity is not
            // available for that entry.
            if (!entry.IsEntityAvailable(data, *current)) continue;
            CDiaryTimeRecord record = MakeRecord(data, entry, activity.m_nGroup);
            if (activity.m_nGroup) {
                const auto group = data.FindGroup(activity.m_nGroup);
                // The probe carries just the entry's start and length, so the count asks what else
                // of the entity's falls in that time under the group's common chime set. One
                // clashing entry is not enough for the mark; it takes two or more. A group id with
                // no group behind it gives no clash.
                const CTimetableEntry probe(record.m_dtStart, record.m_tsLength);
                record.m_bGroupClash = group != data.m_arrGroups.end() &&
                                       current->CountClashingEntries(data, group->GetCommonChimeSetId(data), probe, &index) > 1;
            }
            m_wndDiary.m_arrCurrentTimes.push_back(record);
        }
    }
}

// Adds the row, then its group if that is new, then its members. The caller sorts and lays out
// afterwards, once for all rows.
void CWndTasks::AddActivityRow(const CScheduleData& data, const CActivity& activity, const CPlanIndex& index) {
    COLORREF back = GetSysColor(COLOR_WINDOW), fore = GetSysColor(COLOR_WINDOWTEXT);
    int hatch = 6;
    // A row has no timetable entry of its own. An entry with just the activity id filled in lets
    // it use the same colour rules as the painted entries.
    CTimetableEntry probe;
    probe.m_nActivity = activity.m_nId;
    probe.GetDrawColours(data, back, fore, hatch);
    const auto current = data.FindCurrentEntity();
    // Without a current entity both values fall back to 0.
    const int currentId = current == data.m_arrEntities.end() ? 0 : current->m_nId;
    const int layout = current == data.m_arrEntities.end() ? 0 : current->m_nType;
    m_wndDiary.AddRow(FormatActivityEntryPlainText(data, activity, currentId, nullptr, layout), back, fore, hatch,
                      activity.GetMeetingLengthCode(), activity.m_nId, data.FormatActivityTime(activity.m_nId),
                      activity.m_nGroup);
    // A group's quota text is made once, for its first row.
    if (activity.m_nGroup && !m_wndDiary.FindGroup(activity.m_nGroup)) {
        const auto group = data.FindGroup(activity.m_nGroup);
        if (group != data.m_arrGroups.end())
            m_wndDiary.AddGroup(group->m_strName, group->m_crBackground, data.FormatGroupTime(group->m_nId, &index),
                                group->m_nId);
    }
    // Must follow AddRow: members are attached by activity id, so the row has to be there already.
    AddRowMembers(data, activity, index);
}

// Attaches an activity's members and rooms to its row. Ids that no longer name an entity are
// skipped.
void CWndTasks::AddRowMembers(const CScheduleData& data, const CActivity& activity, const CPlanIndex& index) {
    const auto add = [&](int id) {
        const auto entity = data.FindEntity(id);
        if (entity == data.m_arrEntities.end()) return;
        m_wndDiary.AddRowMember(activity.m_nId, entity->m_strName, entity->m_nType, id, entity->m_bUnavailable);
        // Times are kept per entity, not per row: a teacher found in five rows has them built for
        // the first one and reused for the other four. Rebuild therefore empties them before it
        // starts, or old times would be kept.
        if (!m_wndDiary.FindEntityTimes(id)) m_wndDiary.AddEntityTimes(BuildEntityTimes(data, id, index));
    };
    for (int id : activity.m_arrMembers) add(id);
    for (int id : activity.m_arrRooms) add(id);
}

// Cuts an interval, in place, to the current entity's working hours on the day of its start. With
// hours of 8:00 to 15:00, an interval of 7:00 to 9:30 becomes 8:00 to 9:30, and one of 16:00 to
// 17:00 returns false. On false the caller must drop the interval; start and end are then
// unchanged.
bool CWndTasks::ClipToCurrentDay(const CScheduleData& data, COleDateTime& start, COleDateTime& end) const {
    const auto current = data.FindCurrentEntity();
    if (current == data.m_arrEntities.end()) return false;
    // An interval before the plan's first day has no day of its own and is left out.
    const int day = data.GetDayIndex(start);
    // The day indexes the entity's arrays of hours below, so it has to lie from 0 to kMaxPlanDays
    // - 1.
    if (day < 0 || day >= kMaxPlanDays) return false;
    const COleDateTime dayStart = OnDate(start, current->m_tDayStart[day]);
    const COleDateTime dayEnd = OnDate(start, current->m_tDayEnd[day]);
    if (start > dayEnd || end < dayStart) return false;
    if (start < dayStart) start = dayStart;
    if (end > dayEnd) end = dayEnd;
    return true;
}

// Collects when another entity is busy, absent or off duty, all cut to the current entity's day,
// so that the diary can set it against the current entity's free time.
CDiaryEntityTimes CWndTasks::BuildEntityTimes(const CScheduleData& data, int entityId, const CPlanIndex& index) const {
    CDiaryEntityTimes times;
    times.m_nEntity = entityId;
    // The entries of the entity's activities and those whose replacements or rooms name it.
    const CPlanIndex::Range naming = index.EntriesNaming(entityId);
    std::vector<std::size_t> positions(naming.begin(), naming.end());
    for (std::size_t a : index.ActivitiesOf(entityId)) {
        const auto& entries = index.EntriesOfActivity(data.m_arrActivities[a].m_nId);
        positions.insert(positions.end(), entries.begin(), entries.end());
    }
    // An entry can be found both by name and through its activity. Sorting brings equal positions
    // together and unique removes the repeats: 7, 3, 7 becomes 3, 7. Without this the entry would
    // be recorded twice.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (std::size_t e : positions) {
        const CTimetableEntry& entry = data.m_arrEntries[e];
        // Linked entries are left out of the entity's times.
        if (entry.GetState(data) == kStateLinked) continue;
        const auto activity = data.FindActivity(entry.m_nActivity);
        CDiaryTimeRecord record = MakeRecord(data, entry, activity == data.m_arrActivities.end() ? 0 : activity->m_nGroup);
        COleDateTime start = record.m_dtStart, end = record.m_dtStart + record.m_tsLength;
        if (!ClipToCurrentDay(data, start, end)) continue;
        record.m_dtStart = start;
        record.m_tsLength = end - start;
        times.m_arrTimes.push_back(record);
    }
    const auto entity = data.FindEntity(entityId);
    const auto current = data.FindCurrentEntity();
    // The entries need neither lookup, but absences and working hours do, so whatever was
    // collected so far is returned when either entity is gone.
    if (entity == data.m_arrEntities.end() || current == data.m_arrEntities.end()) return times;
    for (const CAbsence& absence : entity->m_arrAbsences) {
        COleDateTime start = absence.m_dtStart, end = absence.m_dtStart + absence.m_tsLength;
        if (ClipToCurrentDay(data, start, end)) times.m_arrAbsences.push_back({start, end});
    }
    // Records time in which the entity is not at work as a busy record with the state
    // kStateMemberAway, which tells it apart from a real entry.
    const auto gap = [&](COleDateTime start, COleDateTime end) {
        if (!ClipToCurrentDay(data, start, end)) return;
        CDiaryTimeRecord record;
        record.m_dtStart = start;
        record.m_tsLength = end - start;
        record.m_nState = kStateMemberAway;
        times.m_arrTimes.push_back(record);
    };
    // Bounded by both the plan's length and the size of the arrays of hours.
    for (int d = 0; d < std::min(data.m_nDays, kMaxPlanDays); ++d) {
        const COleDateTime date = data.GetDayDate(d);
        // A day whose start and end lie less than 180 seconds apart counts as a day off. If the
        // current entity is off, there is nothing to compare and the day is skipped.
        if (std::abs(GetLocalSecondsOfDay(current->m_tDayEnd[d]) - GetLocalSecondsOfDay(current->m_tDayStart[d])) < 180)
            continue;
        const bool works = std::abs(GetLocalSecondsOfDay(entity->m_tDayEnd[d]) - GetLocalSecondsOfDay(entity->m_tDayStart[d])) >= 180;
        if (works) {
            // Only the parts of the current entity's day that the other does not cover become
            // gaps. If the current one works 8:00 to 15:00 and the other 9:00 to 14:00, the gaps
            // are 8:00 to 9:00 and 14:00 to 15:00.
            if (CompareTime64Approx(entity->m_tDayStart[d], current->m_tDayStart[d]) == 1)
                gap(OnDate(date, current->m_tDayStart[d]), OnDate(date, entity->m_tDayStart[d]));
            if (CompareTime64Approx(entity->m_tDayEnd[d], current->m_tDayEnd[d]) == -1)
                gap(OnDate(date, entity->m_tDayEnd[d]), OnDate(date, current->m_tDayEnd[d]));
        } else {
            // The entity is off all day, so a twelve-hour block from the plan's day start is
            // offered and gap cuts it to the current entity's hours: 7:00 to 19:00 becomes 8:00 to
            // 15:00 for someone working those hours.
            const COleDateTime from = OnDate(date, data.m_tDayStart);
            gap(from, from + COleDateTimeSpan(0, 12, 0, 0));
        }
    }
    return times;
}

// The synchronisation -------------------------------------------------------------------------------------------

void CWndTasks::Rebuild() {
    CScheduleData* data = GetAppDocument();
    ClosePanelUnlessPinned();
    // AddRowMembers builds an entity's times only if the diary has none for it, so the old ones
    // must go first to be built again from the changed document.
    m_wndDiary.ClearEntityTimes();
    if (!data) return;
    const auto current = data->FindCurrentEntity();
    if (!data->m_arrEntities.empty() && current != data->m_arrEntities.end() && current->m_nType != kEntityEquipment) {
        const CPlanIndex index(*data);
        // Rows of activities that are gone leave as well.
        std::vector<int> gone;
        // The ids are collected first and removed afterwards, because RemoveRow changes the very
        // array this loop walks.
        for (const CDiaryRow& row : m_wndDiary.m_arrRows)
            if (data->FindActivity(row.m_nActivity) == data->m_arrActivities.end()) gone.push_back(row.m_nActivity);
        for (int id : gone) m_wndDiary.RemoveRow(id);
        for (const CActivity& activity : data->m_arrActivities) {
            const bool takesPart = activity.HasEntity(*current);
            const int row = m_wndDiary.FindRow(activity.m_nId);
            if (!takesPart) {
                if (row != CDiaryCtrl::kNone) m_wndDiary.RemoveRow(activity.m_nId);
                continue;
            }
            // AddActivityRow fills in the members and the group too, so a new row needs none of
            // the rewriting below.
            if (row == CDiaryCtrl::kNone) {
                AddActivityRow(*data, activity, index);
                continue;
            }
            // Looked up anew in each pass, since adding or removing a row for an earlier activity
            // may have moved the others. It must not be kept across such a call.
            CDiaryRow& r = m_wndDiary.m_arrRows[row];
            r.m_strCaption = FormatActivityEntryPlainText(*data, activity, current->m_nId, nullptr, current->m_nType);
            r.m_crBackground = activity.m_crBackground;
            r.m_crHatch = activity.m_crForeground;
            r.m_nHatch = activity.m_nHatch;
            r.m_nGroup = activity.m_nGroup;
            // AddRowMembers only adds, so without this the members would be listed twice after a
            // synchronisation.
            r.m_arrMembers.clear();
            // An existing row may have moved into a group the diary does not know yet. The quota
            // text stays empty here because the loop over the groups further down writes it for
            // each of them.
            if (activity.m_nGroup && !m_wndDiary.FindGroup(activity.m_nGroup)) {
                const auto group = data->FindGroup(activity.m_nGroup);
                if (group != data->m_arrGroups.end())
                    m_wndDiary.AddGroup(group->m_strName, group->m_crBackground, CString(), group->m_nId);
            }
            AddRowMembers(*data, activity, index);
        }
        FillCurrentTimes(*data, index);
        // Scheduled times may have changed for rows the loop above did not otherwise touch in this
        // respect, so the time texts of rows and groups are all written again.
        for (CDiaryRow& row : m_wndDiary.m_arrRows) row.m_strSecondText = data->FormatActivityTime(row.m_nActivity);
        for (CDiaryGroup& group : m_wndDiary.m_arrGroups) group.m_strQuota = data->FormatGroupTime(group.m_nGroup, &index);
    }
    m_wndDiary.SortRows();
    m_wndDiary.ClearSelection();
    m_wndDiary.Relayout();
    CMyView::RefreshPanel();
    m_wndDiary.Invalidate();
}

// The side panel --------------------------------------------------------------------------------------------------

void CWndTasks::FillPanelList() {
    CScheduleData* data = GetAppDocument();
    // The default iterator only stands in when there is no document; the test below checks data
    // first, so it is not compared.
    const auto current = data ? data->FindCurrentEntity() : CEntityArray::iterator();
    if (!data || current == data->m_arrEntities.end()) {
        ClosePanelUnlessPinned();
        return;
    }
    IProgress& progress = data->Host().ShowProgress(LoadResString(IDS_FILLING_TASK_PANEL));
    progress.SetRange(0, static_cast<int>(data->m_arrEntities.size()));
    progress.SetPos(0);
    progress.SetStep(1);
    CWndPanel& panel = GetPanel();
    panel.m_wndList.RemoveAllGroups();
    panel.m_wndList.EnableGroupView(TRUE);
    const CPlanIndex index(*data);
    const std::unordered_set<int> linkedToCurrent = LinkedEntities(*data, index, current->m_nId);
    // Whether the current entity may join an activity, by activity id: people share activities.
    std::unordered_map<int, bool> joinable;
    // Remembers each answer. An activity shared by three listed entities is put to the document
    // once and then read from the map twice.
    auto canJoin = [&](const CActivity& activity) {
        const auto known = joinable.find(activity.m_nId);
        if (known != joinable.end()) return known->second;
        const bool can = data->CanAddEntityToActivity(activity.m_nId, current->m_nId, &index) != 0;
        joinable.emplace(activity.m_nId, can);
        return can;
    };
    int group = 1;
    for (const CEntity& p : data->m_arrEntities) {
        progress.StepIt();
        // Entities of the current one's own type are listed, and staff as well unless the current
        // entity is a class. Those not linked to the current entity are then dropped.
        const bool otherStaff = IsStaffEntityType(p.m_nType) && current->m_nType != kEntityClass;
        if (p.m_nType != current->m_nType && !otherStaff) continue;
        if (linkedToCurrent.count(p.m_nId) == 0) continue;
        // Gathered before the group is inserted, so an entity with nothing to offer leaves no
        // empty heading. The pointers refer into the document's activities, which this method does
        // not change.
        std::vector<const CActivity*> candidates;
        for (std::size_t a : index.ActivitiesOf(p.m_nId)) {
            const CActivity& activity = data->m_arrActivities[a];
            if (activity.HasEntity(*current) || !canJoin(activity)) continue;
            candidates.push_back(&activity);
        }
        if (candidates.empty()) continue;
        panel.InsertGroup(p.m_strName, group);
        for (const CActivity* activity : candidates) {
            const CString text = FormatActivityEntryPlainText(*data, *activity, current->m_nId, nullptr, current->m_nType);
            const bool complete = data->IsActivityComplete(activity->m_nId) != 0;
            CString caption = text;
            // An activity that is not complete shows its time text after the caption and gets a
            // reddish background.
            if (!complete) caption.Format(L"%s %s", text.GetString(), data->FormatActivityTime(activity->m_nId).GetString());
            panel.AddItem(0, caption, CString(), complete ? GetSysColor(COLOR_WINDOW) : RGB(0xFF, 0xC4, 0xC4),
                          activity->m_nGroup ? 5 : 2, group, activity->m_nId);
        }
        // Advanced only after a group was really inserted, so the numbers run on from 1 without
        // holes.
        ++group;
    }
    data->Host().HideProgress();
    panel.Fill();
}

// Checks a panel selection and lists what will be refused. In mode 1 the ids are activities for
// the current entity to join; in modes 2 and 3 they are entities for the flagged rows. TRUE does
// not mean that everything fits: single refusals become problems, and ApplyPanelSelection skips
// those pairs. FALSE means the selection cannot be applied at all.
BOOL CWndTasks::CanApplyPanelSelection(int mode, const std::vector<int>& ids) {
    CScheduleData* data = GetAppDocument();
    if (!data) return FALSE;
    // Starts a fresh list, so the problems found afterwards belong to this check alone.
    data->m_arrProblems.clear();
    const int currentId = data->m_nCurrentEntity;
    const auto problem = [&](int code, const CString& text, int id) { AddProblem(*data, code, text, id); };
    if (mode == 1) {
        for (int id : ids) {
            const auto activity = data->FindActivity(id);
            if (activity == data->m_arrActivities.end()) continue;
            CString text;
            if (activity->HasEntityId(*data, currentId)) {
                text.Format(IDS_ALREADY_IN_TASK, activity->GetDisplayName().GetString());
                problem(12, text, currentId);
            } else if (!data->CanAddEntityToActivity(id, currentId)) {
                text.Format(IDS_CANNOT_JOIN_TASK, activity->GetDisplayName().GetString());
                problem(13, text, currentId);
            }
        }
        return TRUE;
    }
    if (mode == 2 || mode == 3) {
        // With members or a time range selected there are no chosen rows to apply the entities to,
        // so the whole request is turned down.
        const int kind = m_wndDiary.m_nSelectionKind;
        if (kind == CDiaryCtrl::kSelectMembers || kind == CDiaryCtrl::kSelectRange) {
            problem(13, LoadResString(IDS_SELECT_ROWS_TO_APPLY), currentId);
            return FALSE;
        }
        for (int activityId : FlaggedActivities()) {
            const auto activity = data->FindActivity(activityId);
            if (activity == data->m_arrActivities.end()) continue;
            for (int id : ids) {
                const auto entity = data->FindEntity(id);
                if (entity == data->m_arrEntities.end()) continue;
                CString text;
                if (entity->m_nType == kEntityRoom) {
                    // A room is accepted only if the activity has no location text and the
                    // document lets the room serve it. ApplyPanelSelection repeats this test, so
                    // the two conditions must be changed together.
                    if (activity->m_strLocation.IsEmpty() && data->CanEntityUseActivity(activityId, id)) continue;
                    text.Format(JoinRefusalText(*data, *activity, *entity, IDS_ROOM_CANNOT_SERVE_TASK),
                                entity->m_strName.GetString(),
                                FormatActivityTitle(*data, *activity, id).GetString());
                } else {
                    if (data->CanAddEntityToActivity(activityId, id)) continue;
                    text.Format(IDS_ENTITY_CANNOT_SERVE_TASK, entity->m_strName.GetString(),
                                FormatActivityTitle(*data, *activity, id).GetString());
                }
                problem(13, text, id);
            }
        }
        return TRUE;
    }
    problem(13, LoadResString(IDS_PANEL_MODE_NOT_APPLICABLE), currentId);
    return FALSE;
}

// Carries out the selection with the meaning of ids described at CanApplyPanelSelection. Pairs
// that do not fit are passed over silently, as that check has reported them.
void CWndTasks::ApplyPanelSelection(int mode, const std::vector<int>& ids) {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    const int currentId = data->m_nCurrentEntity;
    if (mode == 1) {
        for (int id : ids) {
            const auto activity = data->FindActivity(id);
            if (activity == data->m_arrActivities.end() || activity->HasEntityId(*data, currentId)) continue;
            if (data->CanAddEntityToActivity(id, currentId)) activity->AddEntity(*data, currentId);
        }
        return;
    }
    for (int activityId : FlaggedActivities()) {
        for (int id : ids) {
            // Looked up and tested for each pair right before adding, so the decision takes in the
            // entities that earlier passes have already put into the activity.
            const auto activity = data->FindActivity(activityId);
            const auto entity = data->FindEntity(id);
            if (activity == data->m_arrActivities.end() || entity == data->m_arrEntities.end()) continue;
            if (entity->m_nType == kEntityRoom) {
                if (activity->m_strLocation.IsEmpty() && data->CanEntityUseActivity(activityId, id))
                    activity->AddEntity(*data, id);
            } else if (data->CanAddEntityToActivity(activityId, id)) {
                activity->AddEntity(*data, id);
            }
        }
    }
}

// Adds one entity to each flagged activity and records a problem for each one that cannot take it.
void CWndTasks::ApplyDroppedEntity(int entityId) {
    CScheduleData* data = GetAppDocument();
    if (!data || entityId == 0) return;
    const auto entity = data->FindEntity(entityId);
    if (entity == data->m_arrEntities.end()) return;
    bool snapshot = false;
    for (int activityId : FlaggedActivities()) {
        const auto activity = data->FindActivity(activityId);
        if (activity == data->m_arrActivities.end()) continue;
        const CString plain = FormatActivityPlainText(*data, *activity, 0);
        CString text;
        if (activity->HasEntityId(*data, entityId)) {
            text.Format(IDS_ENTITY_ALREADY_IN_TASK, entity->m_strName.GetString(), plain.GetString());
            AddProblem(*data, 12, text, entityId);
        } else if (data->CanAddEntityToActivity(activityId, entityId)) {
            // The undo state is saved once, just before the first real change. Dropping on three
            // rows is thus a single undo step, and a drop refused everywhere leaves none.
            if (!snapshot) data->SaveUndo();
            snapshot = true;
            activity->AddEntity(*data, entityId);
        } else {
            text.Format(JoinRefusalText(*data, *activity, *entity, IDS_ENTITY_CANNOT_JOIN_TASK),
                        entity->m_strName.GetString(), plain.GetString());
            AddProblem(*data, 13, text, activity->GetMainMemberId(*data));
        }
    }
}

// Returns ids rather than rows, so callers can go on using them while the rows change; they still
// have to look each activity up.
std::vector<int> CWndTasks::FlaggedActivities() const {
    std::vector<int> ids;
    for (const CDiaryRow& row : m_wndDiary.m_arrRows)
        if (row.m_bFlagged) ids.push_back(row.m_nActivity);
    return ids;
}

// Messages of the diary --------------------------------------------------------------------------------------------

LRESULT CWndTasks::OnEditRequest(WPARAM wParam, LPARAM lParam) {
    // The whole id: activity and group ids are not cut to 16 bits.
    const int id = static_cast<int>(static_cast<unsigned>(wParam));
    // lParam says what the id names: 1 an activity, 2 a group. Other values are ignored.
    if (lParam == 1) EditActivity(id, false);
    else if (lParam == 2) EditGroup(id);
    return 0;
}

// The current entity is dropped on an activity, so the diary's dragged id is the activity here,
// unlike in OnDropEntity, where it is the entity.
LRESULT CWndTasks::OnDropCurrentEntity(WPARAM, LPARAM) {
    CScheduleData* data = GetAppDocument();
    if (!data) return 0;
    const int activityId = m_wndDiary.m_nDraggedId;
    const auto activity = data->FindActivity(activityId);
    const auto current = data->FindCurrentEntity();
    if (activity == data->m_arrActivities.end() || current == data->m_arrEntities.end() || activity->HasEntity(*current))
        return 0;
    data->SaveUndo();
    // Cleared before the change so that the refresh that follows it keeps the rows and
    // synchronises them.
    m_bRefillFully = 0;
    data->AddEntityToActivity(activityId, current->m_nId, TRUE);
    return 0;
}

// An entity is dropped on a row: wParam is the row's activity and the dragged id is the entity.
LRESULT CWndTasks::OnDropEntity(WPARAM wParam, LPARAM) {
    CScheduleData* data = GetAppDocument();
    if (!data) return 0;
    const int activityId = static_cast<int>(static_cast<unsigned>(wParam));
    const int entityId = m_wndDiary.m_nDraggedId;
    const auto activity = data->FindActivity(activityId);
    if (activity == data->m_arrActivities.end()) return 0;
    // Tested before SaveUndo, so a refused drop adds no undo step and does not touch
    // m_bRefillFully.
    if (!data->CanAddEntityToActivity(activityId, entityId)) {
        // Refused: the message panel says who could not join which task, as a refused paste does.
        const auto entity = data->FindEntity(entityId);
        const int row = m_wndDiary.FindRow(activityId);
        if (entity == data->m_arrEntities.end() || row < 0) return 0;
        CString text;
        text.Format(JoinRefusalText(*data, *activity, *entity, IDS_PASTED_ENTITY_CANNOT_JOIN),
                    entity->m_strName.GetString(),
                    m_wndDiary.m_arrRows[static_cast<std::size_t>(row)].m_strCaption.GetString());
        AddProblem(*data, 13, text, entityId);
        RecheckKeepingProblems(*data);
        return 0;
    }
    data->SaveUndo();
    // Has to come before RecheckAndRefresh: Refresh reads the flag once and sets it back to 1.
    m_bRefillFully = 0;
    activity->AddEntity(*data, entityId);
    RecheckAndRefresh(*data, TRUE);
    return 0;
}

LRESULT CWndTasks::OnShowStatus(WPARAM, LPARAM) {
    if (CScheduleData* data = GetAppDocument()) data->Host().SetStatusText(m_wndDiary.GetStatusText());
    return 0;
}

LRESULT CWndTasks::OnNavigate(WPARAM wParam, LPARAM) {
    CScheduleData* data = GetAppDocument();
    const int id = static_cast<int>(static_cast<unsigned>(wParam));
    // An id that no longer names an entity is ignored and the current entity stays.
    if (data && data->FindEntity(id) != data->m_arrEntities.end()) data->SetCurrentEntity(id);
    return 0;
}

// The scroll timer --------------------------------------------------------------------------------------------------

void CWndTasks::StartScrollTimer(int activityId) {
    m_nPendingActivity = activityId;
    if (GetSafeHwnd()) SetTimer(kScrollTimer, 100, nullptr);
}

void CWndTasks::OnTimer(UINT_PTR id) {
    if (id != kScrollTimer) return CMyView::OnTimer(id);
    // Windows timers repeat until killed; this one is meant to fire once for each request.
    KillTimer(kScrollTimer);
    if (!m_nPendingActivity) return;
    const int row = m_wndDiary.FindRow(m_nPendingActivity);
    const int d = m_wndDiary.GetVerticalOffset();
    // The row's last painted place, in the row-name column's client y.
    const int t = row == CDiaryCtrl::kNone ? 0 : m_wndDiary.m_arrRows[row].m_rect.top - d;
    const int b = row == CDiaryCtrl::kNone ? 0 : m_wndDiary.m_arrRows[row].m_rect.bottom - d;
    CRect header;
    m_wndDiary.GetHeader().GetClientRect(&header);
    const int h = header.Height();
    // Equal edges mean that the row does not exist or has no painted height yet, and there is no
    // place to scroll to.
    if (t != b) {
        int offset = d;
        // The row lies wholly above the visible part, so its top becomes the new offset. With an
        // offset of 300 and a row painted at 100 to 140, t is -200 and b is -160, which gives 300
        // - 200 = 100.
        if (b < 0) offset = d + t;
        else if (t > d + h) offset = 2 * (d + b) - (d + h) - t;
        m_wndDiary.ScrollToRow(m_nPendingActivity, std::max(0, offset));
    }
    // Cleared even when nothing was scrolled, so a request is not tried again later.
    m_nPendingActivity = 0;
}
