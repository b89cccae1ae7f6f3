// Edits of the large generated plan (1,500 entities, 20,000 entries, 6 days) timed as the user
// gets them: the main frame with every page the program has, on Qt's offscreen platform, from
// the input to the windows painted (the edit, the plan check, the refresh of the pages and the
// paint of what changed). A drag landing on the timetable (the busiest teacher's lesson an hour
// later, then back) and on the magnet board, the clean-up "Delete entities without lessons" and
// Ctrl+Z after it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "controls/app_document.h"
#include "controls/main_tab_ctrl.h"
#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "options_engine/clean_ups.h"
#include "planner/magnet_messages.h"
#include "planner/wnd_magnet.h"
#include "support/all_pages_shell.h"
#include "support/magnet_pick.h"
#include "support/window_bench.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/time_table_messages.h"
#include "timetable/wnd_time_table.h"

namespace {

struct Shell : CAllPagesShell {
    Shell() : CAllPagesShell("bench_user_commands") {
        app.data.m_nCurrentEntity = BusiestTeacher(app.data);
        RecheckAndRefresh(app.data, TRUE);
        Settle();
    }
    // The pending repaints done, as the event loop does them after an input event.
    static void Settle() { QApplication::processEvents(); }
};

// Kept to the end of the process: the windows must not outlive the toolkit at exit.
Shell& TheShell() {
    static Shell* shell = new Shell;
    return *shell;
}

// The first lesson of the pane that can go an hour later without putting anyone new over their
// OVERLAPS limit: its serial.
std::uint64_t MovableLesson(CScheduleData& data, const CTimeTableCtrlView& pane) {
    const std::vector<int> overLimit = data.FindEntitiesOverLimit();
    for (const CTimeTableItem& item : pane.m_arrItems) {
        if (item.m_bGroupItem || item.m_nState != kStateMovable || item.m_rect.IsRectEmpty()) continue;
        CTimetableEntry& entry = *data.FindEntryBySerial(item.m_nSource);
        const COleDateTime before = entry.m_dtStart;
        entry.m_dtStart = before + COleDateTimeSpan(0, 1, 0, 0);
        const bool free = data.FindEntitiesOverLimit() == overLimit;
        entry.m_dtStart = before;
        if (free) return item.m_nSource;
    }
    return 0;
}

// A lesson of the busiest teacher moved an hour later (then back) as the grid does while the
// pointer drags it; the release is timed: the grid hands the moved item to the page, which
// writes it back under undo, checks the plan and redraws.
void BM_TimetableDragLanding(benchmark::State& state) {
    Shell& shell = TheShell();
    shell.Show(kPageTimeTable);
    CWndTimeTable& page = shell.Get<CWndTimeTable>(kPageTimeTable);
    CTimeTableCtrlView& pane = page.GetControl().GetPane(0);
    const std::uint64_t serial = MovableLesson(shell.app.data, pane);
    if (serial == 0) {
        state.SkipWithError("no lesson that can move an hour");
        return;
    }
    int direction = 1, kept = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CTimeTableItem* item = nullptr;
        for (CTimeTableItem& candidate : pane.m_arrItems)
            if (!candidate.m_bGroupItem && candidate.m_nSource == serial) item = &candidate;
        if (!item) {
            state.SkipWithError("the lesson was not shown");
            break;
        }
        item->m_dtStart += COleDateTimeSpan(0, direction, 0, 0);
        const COleDateTime wanted = item->m_dtStart;
        Shell::Settle();
        state.ResumeTiming();
        page.SendMessage(WM_TT_ITEMS_CHANGED, 0, 0);
        pane.GetBody().Invalidate(FALSE);
        Shell::Settle();
        state.PauseTiming();
        const auto entry = shell.app.data.FindEntryBySerial(serial);
        if (entry != shell.app.data.m_arrEntries.end() && WholeMinutes(entry->m_dtStart - wanted) == 0) ++kept;
        direction = -direction;
        ++rounds;
        state.ResumeTiming();
    }
    state.counters["kept"] = rounds ? static_cast<double>(kept) / rounds : 0.0;
}
BENCHMARK(BM_TimetableDragLanding)->Unit(benchmark::kMillisecond);

// A magnet of the current row moved an hour on the board and released: the page writes it
// back, checks and redraws. The next round moves it back.
void BM_MagnetDragLanding(benchmark::State& state) {
    Shell& shell = TheShell();
    shell.Show(kPageMagnet);
    CWndMagnet& page = shell.Get<CWndMagnet>(kPageMagnet);
    CMagnetCtrl& control = page.GetControl();
    int hours = 1, kept = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CMagnetItem* moved = PickMovableMagnet(control);
        if (!moved) break;
        moved->m_dtEntryStart += COleDateTimeSpan(0, hours, 0, 0);
        hours = -hours;
        const std::uint64_t serial = moved->m_nEntry;
        const COleDateTime wanted = moved->m_dtEntryStart;
        Shell::Settle();
        state.ResumeTiming();
        page.SendMessage(WM_MB_MAGNETS_EDITED, 0, 0);
        Shell::Settle();
        state.PauseTiming();
        const auto entry = shell.app.data.FindEntryBySerial(serial);
        if (entry != shell.app.data.m_arrEntries.end() && entry->m_dtStart == wanted) ++kept;
        ++rounds;
        state.ResumeTiming();
    }
    state.counters["kept"] = rounds ? static_cast<double>(kept) / rounds : 0.0;
}
BENCHMARK(BM_MagnetDragLanding)->Unit(benchmark::kMillisecond);

// The clean-up on the options page, with its check and refresh; Ctrl+Z between rounds, untimed.
void BM_DeleteEntitiesWithoutLessons(benchmark::State& state) {
    Shell& shell = TheShell();
    shell.Show(kPageOptions);
    CScheduleData& data = shell.app.data;
    std::size_t deleted = 0;
    for (auto _ : state) {
        const std::size_t before = data.m_arrEntities.size();
        RunCleanUp(data, CleanUp::EntitiesWithoutEntries);
        Shell::Settle();
        state.PauseTiming();
        deleted = before - data.m_arrEntities.size();
        data.Undo(TRUE);
        Shell::Settle();
        state.ResumeTiming();
    }
    state.counters["deleted"] = static_cast<double>(deleted);
}
BENCHMARK(BM_DeleteEntitiesWithoutLessons)->Unit(benchmark::kMillisecond);

// Ctrl+Z after the clean-up (argument: 0 on the options page, 1 on the timetable page): the
// snapshot swapped back, the plan check and the refresh.
void BM_UndoAfterCleanUp(benchmark::State& state) {
    Shell& shell = TheShell();
    shell.Show(state.range(0) == 0 ? kPageOptions : kPageTimeTable);
    CScheduleData& data = shell.app.data;
    for (auto _ : state) {
        state.PauseTiming();
        RunCleanUp(data, CleanUp::EntitiesWithoutEntries);
        Shell::Settle();
        state.ResumeTiming();
        data.Undo(TRUE);
        Shell::Settle();
    }
    state.counters["entities"] = static_cast<double>(data.m_arrEntities.size());
}
BENCHMARK(BM_UndoAfterCleanUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The plan check alone, as the commands above run it, without any page: the part of each
// command that is the check.
void BM_PlanCheckWithoutPages(benchmark::State& state) {
    CScheduleData data;
    GeneratePlan(data, LargePlanOptions());
    for (auto _ : state) RecheckAndRefresh(data, TRUE);
    state.counters["problems"] = static_cast<double>(data.m_arrProblems.size());
}
BENCHMARK(BM_PlanCheckWithoutPages)->Unit(benchmark::kMillisecond);

}  // namespace
