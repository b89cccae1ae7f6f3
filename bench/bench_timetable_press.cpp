// The press that starts a timetable drag, timed as the user gets it: the main frame with the
// timetable page over the school-like plan of the shared fixtures (large-template.xml), showing
// class 10a as the program does after start-up. A press on the move strip of the class's first
// Economics lesson, from the mouse event to the windows painted and the idle command states
// updated: the swap marks of every other lesson of the week (with the three-way search where a
// direct exchange does not fit), the clash blocks, the latest end and the repaints.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

#include <memory>

#include "frame/main_frame.h"
#include "model/schedule_data.h"
#include "support/large_template_shell.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/wnd_time_table.h"

namespace {

struct Shell : CLargeTemplateShell {
    Shell() : CLargeTemplateShell(Register()) {
        SelectPage(kPageTimeTable);
        Settle();
    }
    static const char* Register() {
        RegisterFramePage(kPageTimeTable, [] { return std::make_unique<CWndTimeTable>(); });
        return "bench_timetable_press";
    }
    CWndTimeTable& Page() { return *static_cast<CWndTimeTable*>(frame->FindPage(kPageTimeTable)); }
};

// Kept to the end of the process: the windows must not outlive the toolkit at exit.
Shell& TheShell() {
    static Shell* shell = new Shell;
    return *shell;
}

// Each press comes well after the one before, as a user's presses do: two presses on one spot
// within the double-click time would make the second a double click, which marks nothing.
void SendMouse(CWnd& wnd, QEvent::Type type, CPoint at) {
    static quint64 clock = 0;
    clock += 10000;
    QWidget* widget = wnd.GetWidget();
    const QPointF local(at.x, at.y);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    event.setTimestamp(clock);
    QCoreApplication::sendEvent(widget, &event);
}

void BM_PressOnALessonOfAFullClass(benchmark::State& state) {
    Shell& shell = TheShell();
    CTimeTableCtrlView& pane = shell.Page().GetControl().GetPane(0);
    // The class's first Economics lesson of the week.
    const CTimeTableItem* economics = nullptr;
    for (const CTimeTableItem& item : pane.m_arrItems) {
        if (item.m_bGroupItem || item.m_rect.IsRectEmpty() || item.m_strTitle.Find(L"Economics") < 0) continue;
        if (!economics || item.m_dtStart < economics->m_dtStart) economics = &item;
    }
    if (!economics) {
        state.SkipWithError("class 10a shows no Economics lesson");
        return;
    }
    const CPoint grip(economics->m_rect.left + 4, economics->m_rect.CenterPoint().y);
    CWnd& body = pane.GetBody();
    for (auto _ : state) {
        SendMouse(body, QEvent::MouseButtonPress, grip);
        shell.Settle();
        state.PauseTiming();
        SendMouse(body, QEvent::MouseButtonRelease, grip);
        shell.Settle();
        state.ResumeTiming();
    }
    int marked = 0;
    SendMouse(body, QEvent::MouseButtonPress, grip);
    for (const CTimeTableItem& item : pane.m_arrItems) marked += item.m_nSwapMark != 0;
    SendMouse(body, QEvent::MouseButtonRelease, grip);
    shell.Settle();
    state.counters["items"] = static_cast<double>(pane.m_arrItems.size());
    state.counters["marked"] = marked;
}
BENCHMARK(BM_PressOnALessonOfAFullClass)->Unit(benchmark::kMillisecond);

}  // namespace

VORN_BENCH_SHELL_MAIN()

