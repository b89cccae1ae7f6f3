// Drag landings and the Ctrl+Z after them on the school-like plan (large-template.xml: its
// groups, rooms and parallel lessons), timed as the user waits for them: the main frame with
// every page on Qt's offscreen platform, from the release (or the key) until the program is idle
// again: the edit, the plan check, the refresh of the pages, the paint of what changed, the
// idle-time command states and the paint they cause.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "model/placement_refusal.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "planner/magnet_messages.h"
#include "planner/wnd_magnet.h"
#include "support/all_pages_shell.h"
#include "support/large_template.h"
#include "support/window_bench.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/time_table_messages.h"
#include "timetable/wnd_time_table.h"

namespace {

struct Shell : CAllPagesShell {
    Shell() : CAllPagesShell("bench_drag_landings", LoadLargeTemplate) {
        if (app.data.FindCurrentEntity() == app.data.m_arrEntities.end())
            app.data.m_nCurrentEntity = BusiestTeacher(app.data);
        Settle();
    }
    // What the event loop does after an input event until it waits again: the posted repaints,
    // the idle-time command states, and the repaints those cause.
    void Settle() {
        QApplication::processEvents();
        app.OnIdle(0);
        QApplication::processEvents();
    }
};

// Kept to the end of the process: the windows must not outlive the toolkit at exit.
Shell& TheShell() {
    static Shell* shell = new Shell;
    return *shell;
}

// Whether the entry can go the hours on: not past the last bell, and no one new over their
// OVERLAPS limit.
bool CanMove(CScheduleData& data, std::uint64_t serial, int hours) {
    const auto entry = data.FindEntryBySerial(serial);
    if (entry == data.m_arrEntries.end()) return false;
    const COleDateTime before = entry->m_dtStart;
    CTimetableEntry later(before + COleDateTimeSpan(0, hours, 0, 0), entry->m_tsLength);
    later.m_nActivity = entry->m_nActivity;
    if (!DescribeAfterLastBell(data, entry->m_nActivity, later).m_strText.IsEmpty()) return false;
    const std::vector<int> overLimit = data.FindEntitiesOverLimit();
    entry->m_dtStart = later.m_dtStart;
    const bool free = data.FindEntitiesOverLimit() == overLimit;
    entry->m_dtStart = before;
    return free;
}

// A lesson as the drags find it again after each landing and undo: its activity and its start;
// with the hours of its first move.
struct Lesson {
    int activity = 0;
    COleDateTime start;
    int hours = 1;
    bool Is(int activityId, const COleDateTime& at) const {
        return activityId == activity && WholeMinutes(at - start) == 0;
    }
};

// Whether the plan holds the lesson where the drag left it; the lesson is followed there.
bool Follow(const CScheduleData& data, Lesson& lesson, const Lesson& wanted) {
    for (const CTimetableEntry& entry : data.m_arrEntries)
        if (wanted.Is(entry.m_nActivity, entry.m_dtStart)) {
            lesson = wanted;
            return true;
        }
    return false;
}

// A lesson of the current entity on the timetable, moved by hours as the grid does while the
// pointer drags it; the release hands the moved item to the page.
struct TimetableDrag {
    Shell& shell = TheShell();
    CWndTimeTable* page = nullptr;
    CTimeTableCtrlView* pane = nullptr;
    Lesson lesson, wanted;

    bool Prepare() {
        shell.Show(kPageTimeTable);
        page = &shell.Get<CWndTimeTable>(kPageTimeTable);
        pane = &page->GetControl().GetPane(0);
        for (const CTimeTableItem& item : pane->m_arrItems) {
            if (item.m_bGroupItem || item.m_nState != kStateMovable || item.m_rect.IsRectEmpty()) continue;
            for (int hours : {1, -1})
                if (CanMove(shell.app.data, item.m_nSource, hours)) {
                    lesson = {item.m_nActivity, item.m_dtStart, hours};
                    return true;
                }
        }
        return false;
    }
    // The item as the drag leaves it; false when the grid no longer shows the lesson.
    bool Move() {
        for (CTimeTableItem& item : pane->m_arrItems)
            if (!item.m_bGroupItem && lesson.Is(item.m_nActivity, item.m_dtStart)) {
                item.m_dtStart += COleDateTimeSpan(0, lesson.hours, 0, 0);
                wanted = {item.m_nActivity, item.m_dtStart, -lesson.hours};
                return true;
            }
        return false;
    }
    void Release() {
        page->SendMessage(WM_TT_ITEMS_CHANGED, 0, 0);
        pane->GetBody().Invalidate(FALSE);
        shell.Settle();
    }
    bool Landed() { return Follow(shell.app.data, lesson, wanted); }
};

// A magnet of the board, moved by hours and released; the page writes it back.
struct MagnetDrag {
    Shell& shell = TheShell();
    CWndMagnet* page = nullptr;
    Lesson lesson, wanted;

    bool Prepare() {
        shell.Show(kPageMagnet);
        page = &shell.Get<CWndMagnet>(kPageMagnet);
        for (CMagnetRow& row : page->GetControl().GetRows())
            for (const CMagnetItem& magnet : row.m_arrMagnets) {
                if (magnet.m_bGroupItem || magnet.HasMergedEntries() || magnet.m_nState != kStateMovable) continue;
                for (int hours : {1, -1})
                    if (CanMove(shell.app.data, magnet.m_nEntry, hours)) {
                        page->GetControl().SelectRow(row.m_nEntityId);
                        lesson = {magnet.m_nActivity, magnet.m_dtEntryStart, hours};
                        shell.Settle();
                        return true;
                    }
            }
        return false;
    }
    bool Move() {
        CMagnetRow* row = page->GetControl().GetCurrentRow();
        if (!row) return false;
        for (CMagnetItem& magnet : row->m_arrMagnets)
            if (!magnet.m_bGroupItem && lesson.Is(magnet.m_nActivity, magnet.m_dtEntryStart)) {
                magnet.m_dtEntryStart += COleDateTimeSpan(0, lesson.hours, 0, 0);
                wanted = {magnet.m_nActivity, magnet.m_dtEntryStart, -lesson.hours};
                return true;
            }
        return false;
    }
    void Release() {
        page->SendMessage(WM_MB_MAGNETS_EDITED, 0, 0);
        shell.Settle();
    }
    bool Landed() { return Follow(shell.app.data, lesson, wanted); }
};

// The landing, timed; the next round moves the lesson back.
template <typename Drag>
void TimeLandings(benchmark::State& state, Drag& drag) {
    int kept = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!drag.Move()) {
            state.SkipWithError("the lesson was not shown");
            break;
        }
        drag.shell.Settle();
        state.ResumeTiming();
        drag.Release();
        state.PauseTiming();
        kept += drag.Landed();
        ++rounds;
        state.ResumeTiming();
    }
    state.counters["kept"] = rounds ? static_cast<double>(kept) / rounds : 0.0;
}

// Ctrl+Z after the landing, timed: the program's Undo command, then the idle loop.
template <typename Drag>
void TimeUndos(benchmark::State& state, Drag& drag) {
    CScheduleData& data = drag.shell.app.data;
    int kept = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Lesson before = drag.lesson;
        if (!drag.Move()) {
            state.SkipWithError("the lesson was not shown");
            break;
        }
        drag.shell.Settle();
        drag.Release();
        kept += drag.Landed();
        state.ResumeTiming();
        data.Undo(TRUE);
        drag.shell.Settle();
        drag.lesson = before;
        ++rounds;
    }
    state.counters["kept"] = rounds ? static_cast<double>(kept) / rounds : 0.0;
}

// Runs the timing on a drag that found its lesson.
template <typename Drag>
void OnSchool(benchmark::State& state, void (*time)(benchmark::State&, Drag&)) {
    Drag drag;
    if (drag.Prepare())
        time(state, drag);
    else
        state.SkipWithError("no lesson that can move an hour");
}

void BM_TimetableDragLandingSchool(benchmark::State& state) { OnSchool<TimetableDrag>(state, TimeLandings); }
BENCHMARK(BM_TimetableDragLandingSchool)->Unit(benchmark::kMillisecond);

void BM_UndoAfterTimetableDrag(benchmark::State& state) { OnSchool<TimetableDrag>(state, TimeUndos); }
BENCHMARK(BM_UndoAfterTimetableDrag)->Unit(benchmark::kMillisecond);

void BM_MagnetDragLandingSchool(benchmark::State& state) { OnSchool<MagnetDrag>(state, TimeLandings); }
BENCHMARK(BM_MagnetDragLandingSchool)->Unit(benchmark::kMillisecond);

void BM_UndoAfterMagnetDrag(benchmark::State& state) { OnSchool<MagnetDrag>(state, TimeUndos); }
BENCHMARK(BM_UndoAfterMagnetDrag)->Unit(benchmark::kMillisecond);

}  // namespace
