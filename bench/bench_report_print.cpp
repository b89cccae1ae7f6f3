// Printing a long report to PDF on the school plan, on Qt's offscreen platform: the entity
// pages of the first classes (each on its own page, every plan day) are shown in the browser,
// then the engine lays them out as PDF in the background. Counters: the PDF's size and pages,
// and the longest time the event loop went without turning while the pages were laid out (how
// long the window would not have answered input). Then the print preview of every report kind of
// the page on the large template with every class ticked, as long as the planner waits for it:
// the sheets laid out, read and the first drawn at the preview's size; beside it the processor
// time of the browser's helper processes meanwhile (the page's process lays the sheets out),
// which a busy machine changes far less than the clock. Last, a preview cancelled with Escape:
// how long its work goes on after the key.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/ui/page_preview_dialog.h"
#include "platform/ui_web/html_view.h"
#include "platform/ui_web/pdf_pages.h"
#include "reports/wnd_html.h"
#include "support/bench_frame.h"
#include "support/large_template.h"
#include "support/process_tree.h"

namespace {

struct Shell : CBenchShell {
    Shell() : CBenchShell(Prepare()) {
        const std::filesystem::path school =
            std::filesystem::path(VORN_SHARED_DIR) / "fixtures/documents/school-dated.xml";
        loaded = app.data.Load(CString(school.c_str()), FALSE) != FALSE;
    }
    static const char* Prepare() {
        CHtmlView::PrepareEngine();
        RegisterFramePage(kPageReports, [] { return std::make_unique<CWndHTML>(); });
        return "bench_report_print";
    }
    CWndHTML& Page() { return *static_cast<CWndHTML*>(frame->FindPage(kPageReports)); }
    bool loaded = false;
};

Shell& TheShell() {
    static Shell* shell = new Shell;
    return *shell;
}

// The page objects of a PDF (not the page tree nodes).
int CountPages(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (at + 11 >= pdf.size() || pdf[at + 11] != 's') ++pages;
    return pages;
}

// Runs the event loop until the print ends; the longest time it went without turning (a timer
// that should fire every 10 ms: how late it comes is how long the loop stalled).
qint64 WaitForPrint(const bool& done) {
    qint64 longestStall = 0;
    QEventLoop loop;
    QElapsedTimer since;
    since.start();
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        longestStall = std::max(longestStall, since.restart());
        if (done) loop.quit();
    });
    tick.start();
    loop.exec();
    return longestStall;
}

void BM_PrintEntityPagesToPdf(benchmark::State& state) {
    Shell& shell = TheShell();
    if (!shell.loaded) {
        state.SkipWithError("the school plan did not load");
        return;
    }
    CWndHTML& page = shell.Page();
    page.m_entityIds.clear();
    for (const CEntity& entity : shell.app.data.m_arrEntities)
        if (entity.m_nType == kEntityClass && page.m_entityIds.size() < static_cast<std::size_t>(state.range(0)))
            page.m_entityIds.push_back(entity.m_nId);
    page.m_dayIndexes.clear();
    for (int d = 0; d < shell.app.data.m_nDays; ++d) page.m_dayIndexes.push_back(d);
    page.SendMessage(WM_COMMAND, ID_REPORT_ENTITY_PAGES, 0);
    CHtmlCtrl& browser = page.GetBrowser();
    QByteArray pdf;
    qint64 longestStall = 0;
    for (auto _ : state) {
        pdf.clear();
        bool done = false;
        browser.BeginPrintToPdf([&](const QByteArray& bytes) {
            pdf = bytes;
            done = true;
            return true;
        });
        longestStall = std::max(longestStall, WaitForPrint(done));
    }
    state.counters["classes"] = static_cast<double>(page.m_entityIds.size());
    state.counters["MB"] = static_cast<double>(pdf.size()) / (1024.0 * 1024.0);
    state.counters["pages"] = CountPages(pdf);
    state.counters["longest_stall_ms"] = static_cast<double>(longestStall);
}
// The report page on the large template with every class and every day ticked; nullptr (the
// benchmark skipped) when the template did not load.
CWndHTML* LargeTemplateWithEveryClassTicked(benchmark::State& state) {
    Shell& shell = TheShell();
    static const bool large = [&shell] {
        LoadLargeTemplate(shell.app.data);
        return !shell.app.data.m_arrEntities.empty();
    }();
    if (!large) {
        state.SkipWithError("the large template did not load");
        return nullptr;
    }
    CWndHTML& page = shell.Page();
    page.m_entityIds.clear();
    for (const CEntity& entity : shell.app.data.m_arrEntities)
        if (entity.m_nType == kEntityClass) page.m_entityIds.push_back(entity.m_nId);
    page.m_dayIndexes.clear();
    for (int d = 0; d < shell.app.data.m_nDays; ++d) {
        page.m_dayIndexes.push_back(d);
        shell.app.data.m_bReportSwitches[d] = 1;
    }
    return &page;
}

void BM_PrintPreviewOfTheLargeTemplate(benchmark::State& state) {
    CWndHTML* ticked = LargeTemplateWithEveryClassTicked(state);
    if (!ticked) return;
    CWndHTML& page = *ticked;
    page.SendMessage(WM_COMMAND, static_cast<WPARAM>(state.range(0)), 0);
    CHtmlCtrl& browser = page.GetBrowser();
    browser.WaitForDocument();
    int pages = 0;
    qint64 longestStall = 0;
    const std::map<pid_t, double> helpersBefore = bench_process::HelpersProcessorMs();
    for (auto _ : state) {
        bool done = false;
        browser.BeginPrintToPdf([&](const QByteArray& bytes) {
            const CPdfPages sheets(bytes);
            pages = sheets.Count();
            if (pages > 0) sheets.Render(0, QSize(CPagePreviewDialog::kPageWidth, CPagePreviewDialog::kPageWidth));
            done = true;
            return true;
        });
        longestStall = std::max(longestStall, WaitForPrint(done));
    }
    state.counters["helpers_cpu_ms"] =
        bench_process::HelpersProcessorMsSince(helpersBefore) / static_cast<double>(state.iterations());
    state.counters["classes"] = static_cast<double>(page.m_entityIds.size());
    state.counters["pages"] = pages;
    state.counters["longest_stall_ms"] = static_cast<double>(longestStall);
}
// The processor time, in milliseconds, that the program and the processes it started have used.
double AllProcessorMs() {
    double total = bench_process::ProcessorMs(::getpid());
    for (const auto& [helper, ms] : bench_process::HelpersProcessorMs()) total += ms;
    return total;
}

// Runs the event loop for the time.
void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the program and its helpers have done no work for quietMs (no quarter
// of a second in which they used half a processor or more: an idle program with its engine uses a
// tenth, read in steps of ten milliseconds), at most limitMs; the time from the start until the
// end of the last quarter that had work, in milliseconds.
double LastWorkWithin(int quietMs, int limitMs) {
    constexpr int kWindowMs = 250;
    constexpr double kWorkMs = kWindowMs / 2.0;
    QElapsedTimer since;
    since.start();
    double lastWork = 0, before = AllProcessorMs();
    while (since.elapsed() < limitMs && since.elapsed() - lastWork < quietMs) {
        Spin(kWindowMs);
        const double now = AllProcessorMs();
        if (now - before >= kWorkMs) lastWork = static_cast<double>(since.elapsed());
        before = now;
    }
    return lastWork;
}

// The time from now until the process last used the processor, in milliseconds: watched in steps
// of five milliseconds until it has stopped, ended, or done nothing for quietMs.
double LastWorkOf(pid_t pid, int quietMs) {
    QElapsedTimer since;
    since.start();
    double lastWork = 0, before = bench_process::ProcessorMs(pid);
    while (since.elapsed() - lastWork < quietMs) {
        Spin(5);
        const std::vector<std::string> fields = bench_process::StatFields(pid);
        const std::string state = fields.empty() ? "Z" : fields[0];
        const double now = bench_process::ProcessorMs(pid);
        if (now > before) lastWork = static_cast<double>(since.elapsed());
        before = now;
        if (state == "T" || state == "Z") break;
    }
    return lastWork;
}

// Escape pressed while a print preview's sheets are laid out, a while after the preview was asked
// for (Pages per day on the large template, every class ticked): the time from the key until the
// page process that laid the preview out last worked, as the planner who prints something else
// next would wait behind that work. The iteration's time is that tail; the longest tail of all
// the program's work (the report shown again included) is given beside it.
void BM_CancelledPrintPreview(benchmark::State& state) {
    CWndHTML* ticked = LargeTemplateWithEveryClassTicked(state);
    if (!ticked) return;
    CWndHTML& page = *ticked;
    page.SendMessage(WM_COMMAND, ID_REPORT_DAY_PAGES, 0);
    CHtmlCtrl& browser = page.GetBrowser();
    browser.WaitForDocument();
    double longestTail = 0, longestCancelledTail = 0;
    for (auto _ : state) {
        LastWorkWithin(1000, 120000);
        bool used = false;
        browser.BeginPrintToPdf([&used](const QByteArray&) { return used = true; });
        Spin(static_cast<int>(state.range(0)));
        MSG escape{};
        escape.hwnd = page.GetSafeHwnd();
        escape.message = WM_KEYDOWN;
        escape.wParam = VK_ESCAPE;
        const pid_t layingOut = static_cast<pid_t>(browser.GetBrowser()->page()->renderProcessPid());
        if (!page.PreTranslateMessage(&escape) || browser.IsPrinting()) {
            state.SkipWithError("Escape did not cancel the preview");
            return;
        }
        const double cancelledTail = LastWorkOf(layingOut, 3000);
        const double tail = std::max(cancelledTail, LastWorkWithin(1500, 120000));
        if (used) state.SkipWithError("the preview was laid out before Escape");
        longestCancelledTail = std::max(longestCancelledTail, cancelledTail);
        longestTail = std::max(longestTail, tail);
        state.SetIterationTime(cancelledTail / 1000.0);
    }
    state.counters["longest_cancelled_tail_ms"] = longestCancelledTail;
    state.counters["longest_tail_ms"] = longestTail;
}

BENCHMARK(BM_CancelledPrintPreview)
    ->ArgName("escape_after_ms")
    ->Arg(500)
    ->Arg(3000)
    ->Arg(6000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PrintPreviewOfTheLargeTemplate)
    ->ArgName("command")
    ->Arg(ID_REPORT_ENTITY_PAGES)
    ->Arg(ID_REPORT_DAY_PAGES)
    ->Arg(ID_REPORT_GRID_COLUMNS)
    ->Arg(ID_REPORT_GRID_ROWS)
    ->Arg(ID_REPORT_ACTIVITY_MATRIX)
    ->Arg(ID_REPORT_STATISTICS)
    ->Arg(ID_REPORT_ACTIVITY_WEIGHTS)
    ->Arg(ID_REPORT_ENTITY_WEIGHTS)
    ->Arg(ID_REPORT_FREE_SLOTS)
    ->Arg(ID_REPORT_PROBLEMS)
    ->Arg(ID_REPORT_DAY_END)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PrintEntityPagesToPdf)->ArgName("classes")->Arg(1)->Arg(10)->Arg(40)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

VORN_BENCH_SHELL_MAIN()
