// The reports tab timed as the user gets it, on the school-like plan of the shared fixtures
// (large-template.xml): the main frame with the contacts page in front, as after start-up,
// and the reports page, on Qt's offscreen platform. First the first visit of the tab, on
// which the browser engine starts: from the tab's selection to the page's frame painted, to
// its browser's first page loaded and to that page painted by the engine's widget, which is
// when the user sees it (the benchmark runs once, as the engine starts once per process). Then
// "Activity weights" chosen: from the command to the report shown, the analysis, the HTML, the
// browser's load and the engine's first paint of the loaded page included; the first time on its
// own (once, as it follows the first visit once per process), then the times after. Then reports
// with every class ticked the same way, and a page of one line, which every report costs at least.
// Every report follows the tab's first visit and a moment's look at its page, also in a benchmark
// run on its own.
// Run on an X server (QT_QPA_PLATFORM=xcb, DISPLAY set), the first visit also pays what the window
// system asks of the browser's start there, which the offscreen platform does not.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QWebEngineView>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

#include "frame/main_frame.h"
#include "frame/wnd_contacts.h"
#include "model/schedule_data.h"
#include "platform/ui_web/html_view.h"
#include "reports/wnd_html.h"
#include "resource_ids.h"
#include "support/large_template_shell.h"
#include "support/process_tree.h"

namespace {

struct Shell : CLargeTemplateShell {
    Shell() : CLargeTemplateShell(Prepare()) {
        SelectPage(kPageContacts);
        Settle();
    }
    // The browser engine is prepared before the Qt application exists, as the program does.
    static const char* Prepare() {
        CHtmlView::PrepareEngine();
        RegisterFramePage(kPageContacts, [] { return std::make_unique<CWndContacts>(); });
        RegisterFramePage(kPageReports, [] { return std::make_unique<CWndHTML>(); });
        return "bench_reports_tab";
    }
    CWndHTML& Page() { return *static_cast<CWndHTML*>(frame->FindPage(kPageReports)); }
};

// Kept to the end of the process: the windows must not outlive the toolkit at exit.
Shell& TheShell() {
    static Shell* shell = new Shell;
    return *shell;
}

bool Ready(benchmark::State& state, Shell& shell) {
    if (shell.Page().IsReady()) return true;
    state.SkipWithError("the reports page is missing");
    return false;
}

// Notes when the page's frame has been painted, when its browser's page has loaded and when
// that page has been painted, each for the first time since the clock started. It watches
// every event of the application, as the engine makes its widgets while it starts.
class CPaintWatch : public QObject {
public:
    CPaintWatch(QWidget* frame, CHtmlView& browser) : m_frame(frame), m_browser(browser) {}
    QElapsedTimer* clock = nullptr;
    qint64 framePaintedAt = -1, pageLoadedAt = -1, pagePaintedAt = -1;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (clock && pageLoadedAt < 0 && m_browser.HasDocument()) pageLoadedAt = clock->elapsed();
        if (event->type() == QEvent::Paint && clock) {
            if (watched == m_frame && framePaintedAt < 0) framePaintedAt = clock->elapsed();
            if (pagePaintedAt < 0 && m_browser.HasDocument() && InEngineView(watched)) pagePaintedAt = clock->elapsed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A widget of the engine's view in the browser's place (the view itself or one inside it).
    bool InEngineView(QObject* object) const {
        QWidget* place = m_browser.GetBrowserWindow()->GetWidget();
        for (QObject* o = object; o && o != place; o = o->parent())
            if (qobject_cast<QWebEngineView*>(o)) return true;
        return false;
    }
    QWidget* m_frame;
    CHtmlView& m_browser;
};

// How long the planner looks at the tab's first page before choosing a report: less than a
// person takes to see the page and move the pointer to a report.
constexpr qint64 kLookAtFirstPageMs = 300;

// The tab's first visit, once per process as the engine starts once: selects the tab and waits
// until the browser's first page is painted (at most 30 s). The watch notes the times on the clock.
bool s_firstVisitMade = false;
void MakeFirstVisit(Shell& shell, CPaintWatch& watch, QElapsedTimer& clock) {
    s_firstVisitMade = true;
    qApp->installEventFilter(&watch);
    clock.start();
    watch.clock = &clock;
    shell.SelectPage(kPageReports);
    shell.Settle();
    while (watch.pagePaintedAt < 0 && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    watch.clock = nullptr;
    qApp->removeEventFilter(&watch);
}

CPaintWatch PageWatch(Shell& shell) {
    CWndHTML& page = shell.Page();
    // The page's own row of choices stands for its frame: it is painted with the tabs and the bar.
    return CPaintWatch(page.GetDetailCombo().GetWidget(), page.GetBrowser());
}

// The tab in front for a benchmark of its reports. Each follows the tab's first visit, also when
// it runs on its own: the planner sees the page for a moment before choosing a report on it.
void ShowReportsTab(Shell& shell) {
    if (!s_firstVisitMade) {
        CPaintWatch watch = PageWatch(shell);
        QElapsedTimer clock;
        MakeFirstVisit(shell, watch, clock);
    }
    static bool seen = false;
    if (!seen) {
        seen = true;
        QElapsedTimer looking;
        looking.start();
        while (looking.elapsed() < kLookAtFirstPageMs) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    shell.SelectPage(kPageReports);
    shell.Settle();
}

void BM_ReportsTabFirstVisit(benchmark::State& state) {
    Shell& shell = TheShell();
    if (!Ready(state, shell)) return;
    CPaintWatch watch = PageWatch(shell);
    QElapsedTimer clock;
    for (auto _ : state) MakeFirstVisit(shell, watch, clock);
    if (watch.pagePaintedAt < 0) state.SkipWithError("the browser's first page was not painted within 30 s");
    state.counters["frame_ms"] = static_cast<double>(watch.framePaintedAt);
    state.counters["loaded_ms"] = static_cast<double>(watch.pageLoadedAt);
    state.counters["report_ms"] = static_cast<double>(watch.pagePaintedAt);
    shell.Settle();
}
BENCHMARK(BM_ReportsTabFirstVisit)->Iterations(1)->Unit(benchmark::kMillisecond);

// Counts the paints of the engine's widgets and notes the count when a page has loaded: the
// report is shown once the engine has painted after that.
class CEnginePaints : public QObject {
public:
    explicit CEnginePaints(CHtmlCtrl& browser) {
        QWidget* view = browser.GetBrowser();
        for (QWidget* w : view->findChildren<QWidget*>()) w->installEventFilter(this);
        view->installEventFilter(this);
        browser.m_onLoadEnded = [this, previous = browser.m_onLoadEnded](bool ok) {
            if (previous) previous(ok);
            atLoad = count;
        };
    }
    bool PaintedSinceLoad() const { return count > atLoad; }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return QObject::eventFilter(watched, event);
    }

private:
    int count = 0;
    int atLoad = 0;
};

// From what shows a page to that page on screen: loaded into the browser and painted there.
void ShowOnScreen(Shell& shell, const std::function<void()>& show) {
    static CEnginePaints* paints = new CEnginePaints(shell.Page().GetBrowser());
    show();
    shell.Settle();
    // A large page may be painted while it still loads, with no paint after: two of its animation
    // frames after the load say as well that it is laid out and drawn.
    CHtmlCtrl& browser = shell.Page().GetBrowser();
    browser.CallScript(L"eval", {L"window.benchFrames = 0; requestAnimationFrame(function() {"
                                 L" requestAnimationFrame(function() { window.benchFrames = 1; }); }); 0"});
    const auto framesRan = [&] {
        CString ran;
        return browser.CallScript(L"eval", {L"window.benchFrames"}, &ran) && ran == L"1";
    };
    QElapsedTimer clock;
    clock.start();
    while (!paints->PaintedSinceLoad() && !framesRan() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// From the command to the report on screen: built, loaded into the browser and painted there.
void ChooseReport(Shell& shell, UINT command) {
    ShowOnScreen(shell, [&] { shell.Page().SendMessage(WM_COMMAND, command, 0); });
}

void ChooseActivityWeights(Shell& shell) { ChooseReport(shell, ID_REPORT_ACTIVITY_WEIGHTS); }

void BM_FirstActivityWeightsReport(benchmark::State& state) {
    Shell& shell = TheShell();
    if (!Ready(state, shell)) return;
    ShowReportsTab(shell);
    for (auto _ : state) ChooseActivityWeights(shell);
}
BENCHMARK(BM_FirstActivityWeightsReport)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ActivityWeightsReport(benchmark::State& state) {
    Shell& shell = TheShell();
    CWndHTML& page = shell.Page();
    if (!Ready(state, shell)) return;
    ShowReportsTab(shell);
    for (auto _ : state) ChooseActivityWeights(shell);
    state.counters["chars"] = static_cast<double>(page.m_html.GetLength());
}
BENCHMARK(BM_ActivityWeightsReport)->Unit(benchmark::kMillisecond);

// A report chosen with every class and every day of the plan ticked, from the command to the
// report on screen, the engine's layout and paint of the page included: every kind of the
// page's own reports (the activity weights above). The problems report and the analyses of
// the placement ignore the choice. Beside the time, the processor time of the browser's helper
// processes meanwhile (the page's process lays the report out and draws it; one that ends
// meanwhile is left out), which a busy machine changes far less than the clock.
void BM_ReportOnScreen(benchmark::State& state) {
    Shell& shell = TheShell();
    CWndHTML& page = shell.Page();
    if (!Ready(state, shell)) return;
    ShowReportsTab(shell);
    page.m_entityIds.clear();
    for (const CEntity& entity : shell.app.data.m_arrEntities)
        if (entity.m_nType == kEntityClass) page.m_entityIds.push_back(entity.m_nId);
    page.m_dayIndexes.clear();
    for (int d = 0; d < shell.app.data.m_nDays; ++d) page.m_dayIndexes.push_back(d);
    double helpers = 0;
    for (auto _ : state) {
        // Another report in between, so that each time the engine has a new page to lay out.
        state.PauseTiming();
        ChooseActivityWeights(shell);
        const std::map<pid_t, double> helpersBefore = bench_process::HelpersProcessorMs();
        state.ResumeTiming();
        ChooseReport(shell, static_cast<UINT>(state.range(0)));
        state.PauseTiming();
        helpers += bench_process::HelpersProcessorMsSince(helpersBefore);
        state.ResumeTiming();
    }
    state.counters["chars"] = static_cast<double>(page.m_html.GetLength());
    state.counters["helpers_cpu_ms"] = helpers / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReportOnScreen)
    ->ArgName("command")
    ->Arg(ID_REPORT_PROBLEMS)
    ->Arg(ID_REPORT_GRID_COLUMNS)
    ->Arg(ID_REPORT_GRID_ROWS)
    ->Arg(ID_REPORT_ENTITY_PAGES)
    ->Arg(ID_REPORT_DAY_PAGES)
    ->Arg(ID_REPORT_ACTIVITY_MATRIX)
    ->Arg(ID_REPORT_STATISTICS)
    ->Arg(ID_REPORT_ENTITY_WEIGHTS)
    ->Arg(ID_REPORT_FREE_SLOTS)
    ->Arg(ID_REPORT_DAY_END)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// What every report costs besides its own building and markup: a page of one line through the
// report page's own way to the browser (the page's head with its styles and scripts included),
// from the call to the page on screen.
void BM_NearEmptyReportOnScreen(benchmark::State& state) {
    Shell& shell = TheShell();
    CWndHTML& page = shell.Page();
    if (!Ready(state, shell)) return;
    ShowReportsTab(shell);
    for (auto _ : state) {
        // Another report in between, as for the reports above.
        state.PauseTiming();
        ChooseActivityWeights(shell);
        state.ResumeTiming();
        ShowOnScreen(shell, [&] { page.ShowReportBody(L"<p>-</p>"); });
    }
}
BENCHMARK(BM_NearEmptyReportOnScreen)->Iterations(8)->Unit(benchmark::kMillisecond);

// "Activity weights" right after a long report, from the command to the report on screen. A page
// process that has shown more than half a megabyte is let go, so the report after a long one
// is shown by another process, which the browser starts while the planner reads the long one.
// The long report is a table of a megabyte through the report page's own way to the browser.
void BM_SmallReportAfterALongOne(benchmark::State& state) {
    Shell& shell = TheShell();
    CWndHTML& page = shell.Page();
    if (!Ready(state, shell)) return;
    ShowReportsTab(shell);
    CString longBody = L"<table>";
    for (int row = 0; row < 8000; ++row) {
        CString cells;
        cells.Format(L"<tr><td>%d</td><td>Lesson of class 5a</td><td>Room 101</td><td>Mon 1-2</td></tr>", row);
        longBody += cells;
    }
    longBody += L"</table>";
    for (auto _ : state) {
        state.PauseTiming();
        ShowOnScreen(shell, [&] { page.ShowReportBody(longBody); });
        state.counters["long_chars"] = static_cast<double>(page.m_html.GetLength());
        // The planner reads the long report for a moment.
        QElapsedTimer reading;
        reading.start();
        while (reading.elapsed() < 1500) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.ResumeTiming();
        ChooseActivityWeights(shell);
    }
    state.counters["chars"] = static_cast<double>(page.m_html.GetLength());
}
BENCHMARK(BM_SmallReportAfterALongOne)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace

VORN_BENCH_SHELL_MAIN()
