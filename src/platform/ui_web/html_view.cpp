#include "platform/ui_web/html_view.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QOpenGLContext>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QWheelEvent>

#include <signal.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/colors.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/dialog_answerer.h"
#include "platform/ui/font.h"
#include "platform/ui/native_control.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_class.h"
#include "platform/ui_web/later_texts.h"
#include "platform/ui_web/pdf_pages.h"

// Qt's setter of the context that all OpenGL contexts share (exported by Qt GUI, declared only
// in its private headers).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();

namespace vorn_web {

namespace {

// Pages written by WriteHtml are served from memory under this scheme, so that their size is
// not limited the way data: addresses are, and so that they may show local image files.
constexpr char kPageScheme[] = "vornpage";
constexpr char kAppScheme[] = "app";

// Written pages come from numbered hosts of the page scheme. The engine shows the pages of one
// host, one after another, in one page process, which spares starting a process (a quarter of a
// second) for each. That process keeps the documents it showed until its garbage collector
// runs, and with large pages behind it that collection costs seconds in the middle of a later
// load. So a view moves on to a new host, and so to a process started afresh that drops the old
// one's memory whole, once the pages its host has shown add up to more than this. A large page
// still goes to the process that has shown only small ones: it has little to collect, and the
// large page is spared the start of a process.
//
// Starting that process would hold up the next page by a quarter of a second or more. So once
// the budget is passed, and the page that passed it has drawn, a hidden page loads an empty
// page from the next host: its process starts while the planner reads, and the engine, which
// runs one process per host, shows the view's next page there.
constexpr qsizetype kPageProcessBudget = 512 * 1024;

// The page processes stopped for a cancelled print (see CHtmlPage), each with the time it started,
// by which it is told from a later process of the same number. A process still stopped some time
// after its page went, or when the program ends, is ended: stopped, it never hears that its page
// or the program went.
struct CStoppedProcess {
    pid_t pid;
    QByteArray started;
};

// The fields of a process's status line from the third on (after its name, which may hold
// spaces); none when there is no such process.
QList<QByteArray> ProcessStatus(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

QByteArray ProcessStart(pid_t pid) {
    const QList<QByteArray> fields = ProcessStatus(pid);
    return fields.size() > 19 ? fields[19] : QByteArray();
}

// The processor time of a process in clock ticks (-1: no such process).
long long ProcessorTicks(qint64 pid) {
    const QList<QByteArray> fields = ProcessStatus(pid);
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

class CStoppedProcesses {
public:
    ~CStoppedProcesses() {
        for (const CStoppedProcess& p : m_stopped) End(p);
    }
    void Add(pid_t pid) { m_stopped.push_back({pid, ProcessStart(pid)}); }
    void End(pid_t pid) {
        for (auto it = m_stopped.begin(); it != m_stopped.end(); ++it)
            if (it->pid == pid) {
                End(*it);
                m_stopped.erase(it);
                return;
            }
    }

private:
    static void End(const CStoppedProcess& p) {
        if (!p.started.isEmpty() && ProcessStart(p.pid) == p.started) ::kill(p.pid, SIGKILL);
    }
    std::vector<CStoppedProcess> m_stopped;
};

CStoppedProcesses& StoppedProcesses() {
    static CStoppedProcesses stopped;
    return stopped;
}

// The path of the empty page that starts a host's process ahead of its first written page.
constexpr char kSparePath[] = "/";

// How long a copy waits for the clipboard to take what the engine copied.
constexpr int kCopyWaitMs = 2000;

// The text of the page each view shows, by view.
std::map<QString, QByteArray>& Pages() {
    static std::map<QString, QByteArray> pages;
    return pages;
}

QString ToQt(const CString& s) { return QString::fromStdWString(s.GetString()); }

// Hosts are numbered in the whole process, so that no two views share one by chance.
int NewPageHost() {
    static int hosts = 0;
    return ++hosts;
}

// The waits under way in SpinUntil, innermost last.
struct CSpinWait {
    const std::function<bool()>* done;
    QEventLoop* loop;
};
std::vector<CSpinWait>& SpinWaits() {
    static std::vector<CSpinWait> waits;
    return waits;
}

// Ends at once the waits whose condition now holds, rather than at their next look.
void WakeSpinWaits() {
    for (const CSpinWait& wait : SpinWaits())
        if ((*wait.done)()) wait.loop->quit();
}

// Runs the event loop until done() holds or the time is up; returns done().
bool SpinUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done()) return true;
    QEventLoop loop;
    SpinWaits().push_back({&done, &loop});
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    tick.start();
    deadline.start(timeoutMs);
    loop.exec();
    SpinWaits().pop_back();
    return done();
}

}  // namespace

// Serves written pages; requests for "app:" addresses that get past the navigation check
// (frames, scripts) are refused.
class CHtmlPageHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const QUrl url = job->requestUrl();
        if (url.scheme() != QLatin1String(kPageScheme)) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        if (CHtmlView::s_takeRequest && CHtmlView::s_takeRequest(job)) return;
        QByteArray text;
        if (url.path() != QLatin1String(kSparePath)) {
            auto it = Pages().find(url.path().mid(1));
            if (it == Pages().end()) {
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
                return;
            }
            text = it->second;
        }
        auto* buffer = new QBuffer(job);
        buffer->setData(text);
        buffer->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
    }
};

// Calls its work once the watched widget (its parent) has been shown and painted, after that
// paint is on screen: the engine starts for a view once the window around it shows, and the
// owner's work after the engine's first page shows. A widget that is shown but not painted
// within a moment has the work done then.
class CShowWatcher : public QObject {
public:
    static constexpr int kUnpaintedStartMs = 250;

    CShowWatcher(std::function<void()> start, QWidget* parent) : QObject(parent), m_start(std::move(start)) {
        if (parent->isVisible()) Shown();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !m_shown) {
            Shown();
        } else if (event->type() == QEvent::Paint && m_shown) {
            // Posted: the paint under way is drawn and put on screen first.
            QTimer::singleShot(0, this, [this] { Start(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Shown() {
        m_shown = true;
        QTimer::singleShot(kUnpaintedStartMs, this, [this] { Start(); });
    }
    void Start() {
        if (!m_start) return;
        const std::function<void()> start = std::move(m_start);
        m_start = nullptr;
        deleteLater();
        start();
    }

    std::function<void()> m_start;
    bool m_shown = false;
};

class CHtmlPage : public QWebEnginePage {
public:
    CHtmlPage(CHtmlView* owner, QObject* parent) : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent), m_owner(owner) {}

    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!m_owner) return false;
        BOOL cancel = FALSE;
        const std::wstring address = url.toString(QUrl::FullyEncoded).toStdWString();
        m_owner->OnBeforeNavigate2(address.c_str(), &cancel);
        if (cancel) return false;
        // Loads the view starts itself (Navigate, WriteHtml) were announced when they began.
        if (isMainFrame && type != NavigationTypeTyped) m_owner->NavigationAccepted(url);
        return true;
    }

    // The view that shows the page; none once that view is destroyed. The page itself goes
    // later, with the window's widget, and may still report a load or a print until then.
    CHtmlView* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }

    // The engine lays a print out to its end, however long. A page whose print is no longer
    // wanted stops its process at once and goes a moment later, the process with it. But while
    // the engine and the process still arrange the print between them, from the print's request
    // until the process has asked the engine for its preview (just after the page hears
    // "beforeprint"), the page's deletion ends the whole program: a page ends once its process
    // has worked on past that request, or once the print has ended.
    void EndWithProcess() {
        m_ending = true;
        EndWhenSafe();
    }
    void PrintAsked() {
        m_printing = true;
        m_layingOut = false;
    }
    void PrintEnded() {
        m_printing = false;
        if (m_ending) EndWhenSafe();
    }
    // Heard by the page as its layout for print begins (see FitToSheetScript).
    static constexpr char kLayingOutNote[] = "vorn:laying-out-for-print";

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        if (message != QLatin1String(kLayingOutNote)) {
            QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
            return;
        }
        m_layingOut = true;
        m_ticksAtLayout = ProcessorTicks(renderProcessPid());
        if (m_ending) {
            EndWhenSafe();
        } else if (m_owner && CHtmlView::s_onLayingOut) {
            CHtmlView::s_onLayingOut(*m_owner);
        }
    }

private:
    // The process has asked for its preview once it has worked this long since "beforeprint":
    // the request follows it at once, and the layout takes far longer.
    static constexpr long long kPastRequestTicks = 5;
    static constexpr int kPastRequestPollMs = 10;
    static constexpr int kStoppedPageDropMs = 2000;
    void EndWhenSafe() {
        if (m_stopped) return;
        if (m_printing) {
            if (!m_layingOut) return;
            const long long ticks = ProcessorTicks(renderProcessPid());
            if (ticks >= 0 && m_ticksAtLayout >= 0 && ticks - m_ticksAtLayout < kPastRequestTicks) {
                QTimer::singleShot(kPastRequestPollMs, this, [this] { EndWhenSafe(); });
                return;
            }
        }
        m_stopped = true;
        const qint64 pid = renderProcessPid();
        if (pid <= 0) {
            deleteLater();
            return;
        }
        // The engine ends the process of a page it deletes; one still there a while later is ended.
        StoppedProcesses().Add(static_cast<pid_t>(pid));
        ::kill(static_cast<pid_t>(pid), SIGSTOP);
        QTimer::singleShot(kStoppedPageDropMs, this, [this, pid] {
            delete this;
            QTimer::singleShot(kStoppedPageDropMs, [pid] { StoppedProcesses().End(static_cast<pid_t>(pid)); });
        });
    }

    CHtmlView* m_owner;
    bool m_printing = false;
    bool m_layingOut = false;
    bool m_ending = false;
    bool m_stopped = false;
    long long m_ticksAtLayout = -1;
};

namespace {

// The engine's views draw in software (see PrepareEngine) and need no OpenGL. Qt WebEngine's own
// start-up routine would still make a shared OpenGL context with the application, which loads the
// system's OpenGL driver: a fifth of a second, sixty megabytes and a dozen threads before the first
// window shows. An empty context stands in for it, so that the routine makes none.
QOpenGLContext* s_standInShareContext = nullptr;

void DeleteStandInShareContext() {
    if (qt_gl_global_share_context() == s_standInShareContext) qt_gl_set_global_share_context(nullptr);
    delete s_standInShareContext;
    s_standInShareContext = nullptr;
}

// Runs as the application is made, before the engine's start-up routine (the later one added
// runs first).
void StandInShareContext() {
    if (qt_gl_global_share_context()) return;
    s_standInShareContext = new QOpenGLContext;
    qt_gl_set_global_share_context(s_standInShareContext);
    qAddPostRoutine(DeleteStandInShareContext);
}

void InstallHandlers() {
    static CHtmlPageHandler* handler = nullptr;
    if (handler) return;
    handler = new CHtmlPageHandler(QCoreApplication::instance());
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    profile->installUrlSchemeHandler(kPageScheme, handler);
    profile->installUrlSchemeHandler(kAppScheme, handler);
}

void RegisterBrowserClass() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, HTMLVIEW_BROWSER_CLASS, &wc)) return;
    wc.lpszClassName = HTMLVIEW_BROWSER_CLASS;
    wc.hInstance = AfxGetInstanceHandle();
    RegisterClass(&wc);
}

}  // namespace
}  // namespace vorn_web

using namespace vorn_web;

void CHtmlView::PrepareEngine() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    // The engine's sandbox refuses to run as root; only then it is switched off.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QWebEngineUrlScheme app(kAppScheme);
    app.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(app);
    QWebEngineUrlScheme page(kPageScheme);
    page.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    page.setFlags(QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(page);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qAddPreRoutine(StandInShareContext);
    // Web content is composited by the engine in software and drawn into the window like any
    // other widget. Composited through OpenGL, the first view would make Qt re-create the main
    // window for OpenGL, which takes half a second and repaints all of it, and composite every
    // later repaint of it through OpenGL; the pages look the same, and print as before.
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    // The engine asks Qt whether OpenGL may be used from several threads, which Qt answers by
    // loading the OpenGL driver and making a trial context as the engine starts. The program
    // makes no OpenGL context, so the trial is skipped.
    if (!qEnvironmentVariableIsSet("QT_OPENGL_NO_SANITY_CHECK")) qputenv("QT_OPENGL_NO_SANITY_CHECK", "1");
    // The engine's start launches two template processes that later page processes are forked
    // from, and waits for both: one for the page processes and one for helpers without a
    // sandbox. The program's pages need no such helper (a helper still starts on its own when
    // one is needed), so the second is not launched: on the Reports tab's first visit that
    // saves about a tenth of a second and two fifths of the engine's processor time.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--no-unsandboxed-zygote")) {
        flags += flags.isEmpty() ? "--no-unsandboxed-zygote" : " --no-unsandboxed-zygote";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView() {
    Pages().erase(QString::number(reinterpret_cast<quintptr>(this)));
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CHtmlView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, void* pContext) {
    if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext)) return FALSE;
    RegisterBrowserClass();
    CRect rc;
    GetClientRect(&rc);
    if (!m_browserWnd.CreateEx(0, HTMLVIEW_BROWSER_CLASS, L"", WS_CHILD | WS_VISIBLE, rc, this, 0)) return FALSE;
    // The engine costs a second and a hundred megabytes: it starts once the view is first on
    // screen and painted, or when the owner first needs a page.
    if (m_browserWnd.GetWidget()->isVisible()) {
        EnsureBrowser();
    } else {
        m_showWatcher = new CShowWatcher([this] { EnsureBrowser(); }, m_browserWnd.GetWidget());
        m_browserWnd.GetWidget()->installEventFilter(m_showWatcher);
    }
    return TRUE;
}

bool CHtmlView::EnsureBrowser() {
    if (m_view) return true;
    if (!::IsWindow(m_browserWnd.m_hWnd)) return false;
    if (m_showWatcher) m_showWatcher->deleteLater();
    InstallHandlers();
    CRect rc;
    GetClientRect(&rc);
    m_view = new QWebEngineView(m_browserWnd.GetWidget());
    m_page = new CHtmlPage(this, m_view);
    m_view->setPage(m_page);
    WatchLoads();
    // The engine's own menu never shows; the owner decides what a right click does.
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    // Input to the engine's widgets counts as input of the browser window.
    m_view->setProperty("vornHwnd", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(m_browserWnd.m_hWnd)));
    m_view->setGeometry(0, 0, rc.Width(), rc.Height());
    // The focus given to the browser window goes on to the engine, so that the keys reach the page.
    m_browserWnd.GetWidget()->setFocusProxy(m_view);
    // With a starting note, the view stays hidden until its first page has loaded: until then
    // the engine would show an empty white page in its place.
    if (m_browserWnd.m_note.IsEmpty()) m_view->show();
    if (!m_pendingUrl.isEmpty()) {
        const QUrl url = m_pendingUrl;
        m_pendingUrl.clear();
        NavigationAccepted(url);
        m_page->load(url);
    }
    return true;
}

void CHtmlView::WatchLoads() {
    // Only the end of the load the view waits for counts: a load that a newer one stopped (a
    // blank page still loading when a report is written) ends later and is passed over.
    QObject::connect(m_page.data(), &QWebEnginePage::loadingChanged, m_page.data(), [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
        if (!m_expectedUrl.isEmpty() && info.url() != m_expectedUrl) return;
        LoadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
}

void CHtmlView::LetGo(CHtmlPage* page) {
    if (!page) return;
    QObject::disconnect(page, &QWebEnginePage::loadingChanged, page, nullptr);
    page->Detach();
}

void CHtmlView::DropPage(CHtmlPage* page) {
    if (!page) return;
    LetGo(page);
    page->deleteLater();
}

LRESULT CHtmlView::CBrowserWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
        if (!m_note.IsEmpty()) {
            CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
            dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
            dc.SetBkMode(TRANSPARENT);
            dc.DrawText(m_note, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            dc.SelectObject(old);
        }
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CHtmlView::ShowEngineView() {
    if (!m_view || !m_view->isHidden()) return;
    m_browserWnd.m_note.Empty();
    m_view->show();
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: {
        // The browser fills the client area, whatever size the message names: owners send
        // WM_SIZE with 0 and 0 to have a child lay itself out again.
        CRect client;
        GetClientRect(&client);
        if (::IsWindow(m_browserWnd.m_hWnd)) m_browserWnd.MoveWindow(0, 0, client.Width(), client.Height());
        if (m_view) m_view->setGeometry(0, 0, client.Width(), client.Height());
        break;
    }
    case WM_SETFOCUS:
        if (m_view) m_view->setFocus();
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // The browser window hands the wheel up to here: the page under the pointer scrolls.
        if (m_view) {
            ScrollByWheel(message, wParam, lParam);
            return 0;
        }
        break;
    case WM_DESTROY:
        m_documentReady = false;
        m_loading = false;
        // The engine's widgets outlive this view until their deferred deletion: the loads and
        // prints the page still reports must not reach it, and the view no longer uses them.
        LetGo(m_page);
        m_page = nullptr;
        DropPage(m_sparePage);
        m_view = nullptr;
        break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CHtmlView::ScrollByWheel(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_wheelReady) return;
    const QPoint global(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    QWidget* target = m_view->childAt(m_view->mapFromGlobal(global));
    if (!target) target = m_view->focusProxy() ? m_view->focusProxy() : m_view.data();
    // Shift turns a wheel sideways; Control is left out, as the engine would zoom the page on its
    // own, past the zoom the owner keeps.
    const Qt::KeyboardModifiers modifiers = (LOWORD(wParam) & MK_SHIFT) ? Qt::ShiftModifier : Qt::NoModifier;
    vorn_ui::SendWheelToQt(target, message, wParam, lParam, Qt::NoButton, modifiers);
}

void CHtmlView::AwaitFirstFrames() {
    m_wheelReady = false;
    if (!m_page) return;
    const int serial = ++m_frameWaitSerial;
    QElapsedTimer since;
    since.start();
    PollFirstFrames(serial, since);
}

void CHtmlView::PollFirstFrames(int serial, QElapsedTimer since) {
    // Two animation frames of the page have run once the engine draws it and takes its input.
    static const QString kFramed = QStringLiteral(
        "(function(){if(window.vornFrames===undefined){window.vornFrames=0;"
        "requestAnimationFrame(function(){requestAnimationFrame(function(){window.vornFrames=2;});});}"
        "return window.vornFrames===2;})()");
    // The wait ends with the view, and with a later load's own wait.
    const auto current = [this, page = m_page, serial] { return page && page->Owner() && serial == m_frameWaitSerial; };
    m_page->runJavaScript(kFramed, QWebEngineScript::ApplicationWorld, [this, current, serial, since](const QVariant& framed) {
        if (!current()) return;
        // A page that runs no frames (its scripts stopped) takes the wheel after a while all the same.
        if (framed.toBool() || since.elapsed() >= kFirstFramesWaitMs) {
            m_wheelReady = true;
            // The page that passed its host's budget is drawn: the next host's process starts,
            // once the page also has the texts held back from it.
            if (m_spareWanted && !m_laterUnderWay) StartSpareHost();
            return;
        }
        if (m_view && !m_view->isVisible()) {
            // A hidden page runs no frames: the wait starts again once it shows.
            auto* watcher = new CShowWatcher(
                [this, current, serial] {
                    if (!current()) return;
                    QElapsedTimer shown;
                    shown.start();
                    PollFirstFrames(serial, shown);
                },
                m_view);
            m_view->installEventFilter(watcher);
            return;
        }
        QTimer::singleShot(kFramePollMs, m_page.data(), [this, current, serial, since] {
            if (current()) PollFirstFrames(serial, since);
        });
    });
}

void CHtmlView::NavigationAccepted(const QUrl& url) {
    m_expectedUrl = url;
    m_loading = true;
    m_documentReady = false;
}

void CHtmlView::LoadFinished(bool ok) {
    // A load that ends without an accepted navigation (a cancelled "app:" link) leaves the
    // page as it was.
    if (!m_loading) return;
    m_loading = false;
    m_lastLoadOk = ok;
    m_documentReady = ok;
    if (!ok) m_laterTexts.clear();
    // The texts held back are this page's, and it has none of them yet; a page loaded otherwise
    // than written waits for none.
    m_laterUnderWay = !m_laterTexts.isEmpty();
    ShowEngineView();
    AwaitFirstFrames();
    if (!m_laterTexts.isEmpty() && m_view) {
        // The texts held back reach the page once it is on screen: given while the engine still
        // draws its first screens, they would hold that drawing back.
        QWidget* painted = m_view->focusProxy() ? m_view->focusProxy() : m_view.data();
        auto* watcher = new CShowWatcher(
            [this, page = m_page, serial = m_frameWaitSerial] {
                if (page && page->Owner() && serial == m_frameWaitSerial) GiveLaterTexts();
            },
            painted);
        painted->installEventFilter(watcher);
    }
    if (m_onFirstPageShown && m_view) {
        // The engine paints its first page into its own widget a moment after the load ends;
        // the owner's work waits for that paint, so that it does not hold the page back.
        QWidget* painted = m_view->focusProxy() ? m_view->focusProxy() : m_view.data();
        auto* watcher = new CShowWatcher(
            [page = m_page, shown = std::move(m_onFirstPageShown)] {
                // Not once the view is gone: the engine's widgets outlive it for a moment.
                if (page && page->Owner()) shown();
            },
            painted);
        m_onFirstPageShown = nullptr;
        painted->installEventFilter(watcher);
    }
    if (ok && m_page) {
        const std::wstring url = m_page->url().toString().toStdWString();
        OnDocumentComplete(url.c_str());
    }
    WakeSpinWaits();
    if (m_printUse && !m_engineBusy && m_page) StartEnginePrint();
    if (m_onLoadEnded) m_onLoadEnded(ok);
    // After the owner's own scripts for the page (a zoom changes where things are).
    if (const std::optional<QPointF> to = std::exchange(m_scrollAfterLoad, std::nullopt); to && ok && m_page)
        m_page->runJavaScript(QStringLiteral("window.scrollTo(%1,%2)").arg(to->x()).arg(to->y()),
                              QWebEngineScript::ApplicationWorld);
}

void CHtmlView::Navigate(LPCTSTR lpszURL) {
    if (!lpszURL) return;
    m_laterTexts.clear();
    m_writtenLaterTexts.clear();
    m_laterUnderWay = false;
    m_scrollAfterLoad.reset();
    const QUrl url(QString::fromStdWString(lpszURL));
    if (!m_page) {
        // Loaded when the engine starts.
        m_pendingUrl = url;
        return;
    }
    NavigationAccepted(url);
    m_page->load(url);
}

HRESULT CHtmlView::WriteHtml(const CString& html, int timeoutMs) {
    if (!EnsureBrowser()) return E_FAIL;
    m_pendingUrl.clear();
    const QDeadlineTimer deadline(timeoutMs);
    const auto remainingMs = [&deadline] { return static_cast<int>(deadline.remainingTime()); };
    // The engine reports the loads of a page as one while they overlap: a load issued while
    // another is still under way (a blank page just asked for) may be reported as ended while
    // the other's page shows, or its end never reported. That one ends first.
    if (m_loading) WaitForDocument(remainingMs());
    const QString key = QString::number(reinterpret_cast<quintptr>(this));
    QByteArray& text = Pages()[key];
    CLaterTexts later = TakeLaterTexts(ToQt(html));
    text = later.page.toUtf8();
    const qsizetype laterSize = later.Size();
    m_laterTexts = std::move(later.texts);
    m_laterUnderWay = !m_laterTexts.isEmpty();
    m_writtenLaterTexts = m_laterTexts;
    m_writtenBytes = text.size() + laterSize;
    m_scrollAfterLoad.reset();
    // A print under way ends with the process that lays it out: the view moves on after it.
    if (m_pageHost == 0 || (m_pageHostBytes > kPageProcessBudget && !m_engineBusy && !IsPrinting())) {
        m_pageHost = TakeSparePage() ? m_spareHost : NewPageHost();
        m_spareHost = 0;
        m_spareWanted = false;
        m_pageHostBytes = 0;
    }
    // The texts given later go to the same process.
    m_pageHostBytes += text.size() + laterSize;
    // So does the empty page that a page started ahead loads first (its process starts with it,
    // which the written page would wait for all the same). The view shows that page by now: one
    // that no view shows may not end its load while the view waits.
    if (!SpinUntil([this] { return m_spareLoading != m_page; }, remainingMs())) return E_FAIL;
    // The wait for the old page's first frames ends here: the spare host starts once this page
    // has drawn, not while it loads.
    ++m_frameWaitSerial;
    LoadWrittenPage();
    m_spareWanted = m_pageHostBytes > kPageProcessBudget;
    if (!WaitForDocument(remainingMs())) return E_FAIL;
    return m_lastLoadOk ? S_OK : E_FAIL;
}

void CHtmlView::LoadWrittenPage() {
    // A new address each time, in the whole process (a later view may live at the address of
    // an earlier one), so that the engine never shows a cached page.
    static int serial = 0;
    QUrl url;
    url.setScheme(QLatin1String(kPageScheme));
    url.setHost(QStringLiteral("p%1").arg(m_pageHost));
    url.setPath(u'/' + QString::number(reinterpret_cast<quintptr>(this)));
    url.setQuery(QStringLiteral("n=%1").arg(++serial));
    NavigationAccepted(url);
    m_page->load(url);
}

void CHtmlView::StartSpareHost() {
    m_spareWanted = false;
    if (!m_view || m_sparePage) return;
    m_spareHost = NewPageHost();
    m_sparePage = new CHtmlPage(this, m_view);
    m_spareLoading = m_sparePage;
    QObject::connect(m_sparePage.data(), &QWebEnginePage::loadingChanged, m_sparePage.data(),
                     [this, page = m_sparePage](const QWebEngineLoadingInfo& info) {
                         if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus || page != m_spareLoading) return;
                         m_spareLoading = nullptr;
                         WakeSpinWaits();
                     });
    QUrl url;
    url.setScheme(QLatin1String(kPageScheme));
    url.setHost(QStringLiteral("p%1").arg(m_spareHost));
    url.setPath(QLatin1String(kSparePath));
    m_sparePage->load(url);
}

bool CHtmlView::TakeSparePage() {
    if (!m_sparePage || !m_view) return false;
    CHtmlPage* spare = m_sparePage;
    m_sparePage = nullptr;
    ReplacePage(spare);
    return true;
}

void CHtmlView::ReplacePage(CHtmlPage* page, bool endProcess) {
    CHtmlPage* old = m_page;
    QWidget* input = m_view->focusProxy();
    const bool focused = input && input->hasFocus();
    m_page = page;
    m_view->setPage(m_page);
    WatchLoads();
    if (!endProcess) {
        DropPage(old);
    } else if (old) {
        LetGo(old);
        old->EndWithProcess();
    }
    if (focused) m_view->setFocus();
}

void CHtmlView::ShowAgainOnFreshPage() {
    m_engineBusy = false;
    if (!m_page || !m_view) return;
    const QUrl shown = m_expectedUrl.isEmpty() ? m_page->url() : m_expectedUrl;
    const QPointF scrolled = m_page->scrollPosition();
    // The spare page's process has started; one still loading its empty page would hold the load.
    int host = 0;
    if (m_sparePage && m_spareLoading != m_sparePage) {
        host = std::exchange(m_spareHost, 0);
        CHtmlPage* spare = m_sparePage;
        m_sparePage = nullptr;
        ReplacePage(spare, true);
    } else {
        host = NewPageHost();
        ReplacePage(new CHtmlPage(this, m_view), true);
    }
    m_scrollAfterLoad = scrolled;
    if (shown.scheme() != QLatin1String(kPageScheme)) {
        NavigationAccepted(shown);
        m_page->load(shown);
        return;
    }
    m_pageHost = host;
    m_pageHostBytes = m_writtenBytes;
    m_laterTexts = m_writtenLaterTexts;
    m_laterUnderWay = !m_laterTexts.isEmpty();
    ++m_frameWaitSerial;
    LoadWrittenPage();
    m_spareWanted = m_pageHostBytes > kPageProcessBudget;
}

void CHtmlView::GiveLaterTexts(bool wait) {
    if (!m_page || !m_documentReady) return;
    // Scripts run in the order they are asked for: every later script finds the texts in place.
    if (!m_laterTexts.isEmpty())
        m_page->runJavaScript(LaterTextsScript(std::exchange(m_laterTexts, QStringList())),
                              [this, page = m_page, serial = m_frameWaitSerial](const QVariant&) {
                                  if (!page || !page->Owner() || serial != m_frameWaitSerial) return;
                                  m_laterUnderWay = false;
                                  // The spare host waits for the page's whole text: the process it starts
                                  // would hold that text back on a busy machine.
                                  if (m_spareWanted && m_wheelReady) StartSpareHost();
                              });
    // Commands of the engine's own (select all, copy) take another way to the page, which a busy
    // page serves first: they wait until the page has the texts, those asked for earlier too.
    if (wait) SpinUntil([this] { return !m_laterUnderWay || !m_page; }, kLaterTextsWaitMs);
}

BOOL CHtmlView::WaitForDocument(int timeoutMs) {
    return SpinUntil([this] { return !m_loading || !m_page; }, timeoutMs) ? TRUE : FALSE;
}

namespace {

// A call of the page's script function with the arguments, whose value is [true, its text] or
// [false, ''] when there is no such function, or [false, the error] when it failed.
QString ScriptCall(const CString& function, const std::vector<CString>& args) {
    QJsonArray list;
    for (const CString& a : args) list.append(ToQt(a));
    const QString name = QString::fromUtf8(QJsonDocument(QJsonArray{ToQt(function)}).toJson(QJsonDocument::Compact));
    const QString argText = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    // name is the one-element array [name]; the call reports failure instead of throwing.
    return QStringLiteral(
               "(function(){try{var f=window[%1[0]];if(typeof f!=='function')return [false,''];"
               "var r=f.apply(window,%2);return [true,(r===undefined||r===null)?'':String(r)];}"
               "catch(e){return [false,String(e)];}})()")
        .arg(name, argText);
}

}  // namespace

void CHtmlView::PostScript(const CString& function, const std::vector<CString>& args) {
    if (m_page && m_documentReady && !function.IsEmpty()) m_page->runJavaScript(ScriptCall(function, args));
}

BOOL CHtmlView::CallScript(const CString& function, const std::vector<CString>& args, CString* result, int timeoutMs) {
    if (!m_page || !m_documentReady || function.IsEmpty()) return FALSE;
    const QString script = ScriptCall(function, args);
    struct State {
        bool done = false;
        QVariant value;
    };
    auto state = std::make_shared<State>();
    m_page->runJavaScript(script, [state](const QVariant& v) {
        state->value = v;
        state->done = true;
    });
    if (!SpinUntil([state] { return state->done; }, timeoutMs)) return FALSE;
    const QVariantList answer = state->value.toList();
    if (answer.size() != 2 || !answer[0].toBool()) return FALSE;
    if (result) *result = CString(answer[1].toString().toStdWString());
    return TRUE;
}

BOOL CHtmlView::ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt) {
    if (!EnsureBrowser()) return FALSE;
    // Select all and copy take the whole page: the texts it is still to be given come first.
    if (cmdID == OLECMDID_SELECTALL || cmdID == OLECMDID_COPY) GiveLaterTexts(true);
    switch (cmdID) {
    case OLECMDID_SELECTALL: m_page->triggerAction(QWebEnginePage::SelectAll); break;
    case OLECMDID_COPY: {
        // The engine copies in its own processes; the command returns once the clipboard holds
        // the copy (or after a while when nothing was selected), so the caller can read it.
        // The watch ends with this block: the clipboard must never reach `copied` once it is gone.
        bool copied = false;
        QObject watch;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &watch, [&copied] { copied = true; });
        m_page->triggerAction(QWebEnginePage::Copy);
        SpinUntil([&copied] { return copied; }, kCopyWaitMs);
        break;
    }
    case OLECMDID_CLEARSELECTION: m_page->triggerAction(QWebEnginePage::Unselect); break;
    case OLECMDID_PRINT: return RunPrint(false, cmdexecopt != OLECMDEXECOPT_DONTPROMPTUSER);
    case OLECMDID_PRINTPREVIEW: return RunPrint(true, true);
    }
    return TRUE;
}

namespace {

// The margin of every sheet on each side, unless the print dialog asks for another.
constexpr double kSheetMarginMm = 10;

// The sheets the engine lays reports out on: A4 within its margins, upright unless the content
// needs the width of a turned sheet.
QPageLayout PrintLayout(bool landscape) {
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kSheetMarginMm, kSheetMarginMm, kSheetMarginMm, kSheetMarginMm), QPageLayout::Millimeter);
}

// The sheets the print dialog chose to print, counted from 1 (none: all of them). A printer that
// picks the sheets itself leaves the range to print at all.
QPageRanges ChosenSheets(const QPrinter& printer) {
    return printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
}

// The part of a sheet inside its margins, in CSS pixels.
QSizeF SheetPixels(const QPageLayout& layout) { return layout.paintRect(QPageLayout::Point).size() * (96.0 / 72.0); }

// Before printing, the page is laid out once as it prints (the root carries the class "printing"
// meanwhile, so that a page may style itself as its print media rules do) at the upright
// sheet's width. The page first hears the event "vornprintcolumns", with the widest sheet's
// width in its own pixels in the root's attribute "data-sheet-width", so that it may give a
// table too wide for that sheet a layout of narrower parts; then the right edge of its tables
// and pictures is measured. Content wider than the upright sheet turns the sheet; content wider
// than that is shrunk for print only by a zoom that brings its edge onto the sheet. Laid out
// then at the width it prints at, the page hears the event "vornprintlayout" with the height of
// a sheet in its own pixels in the root's attribute "data-sheet-height", so that it may arrange
// itself by sheets (scripts of the page run apart from this one and share only the document).
// The screen layout is put back in the same script, so nothing of it is drawn. The result is 2
// for a turned sheet, else 1. Sheets that the print dialog chose are both upright and turned.
// The page tells the view when the engine begins to lay it out for print (see CHtmlPage).
QString FitToSheetScript(QSizeF upright, QSizeF turned) {
    return QStringLiteral(
               "(function(){window.addEventListener('beforeprint',function(){console.log('%5');},{once:true});"
               "var id='vorn-print-fit',old=document.getElementById(id);if(old)old.remove();"
               "var root=document.documentElement,body=document.body;if(!root||!body)return 1;"
               "var upright=%1,turned=%2,uprightHeight=%3,turnedHeight=%4,saved=root.style.width;"
               "root.classList.add('printing');root.style.width=upright+'px';"
               "root.setAttribute('data-sheet-width',String(turned));"
               "document.dispatchEvent(new Event('vornprintcolumns'));root.removeAttribute('data-sheet-width');"
               "var right=0,all=body.querySelectorAll('table,img,pre');"
               "for(var i=0;i<all.length;++i){var r=all[i].getBoundingClientRect().right+window.scrollX;"
               "if(r>right)right=r;}"
               "var margin=parseFloat(getComputedStyle(body).marginRight)||0;"
               "var need=right+margin,wide=need>upright,zoom=need>turned?turned/need:1;"
               "root.style.width=(wide?turned:upright)/zoom+'px';"
               "root.setAttribute('data-sheet-height',String((wide?turnedHeight:uprightHeight)/zoom));"
               "document.dispatchEvent(new Event('vornprintlayout'));"
               "root.removeAttribute('data-sheet-height');root.style.width=saved;"
               "root.classList.remove('printing');"
               "if(!wide)return 1;"
               "if(zoom<1){var style=document.createElement('style');style.id=id;"
               "style.textContent='@media print{html{zoom:'+zoom+';}}';"
               "(document.head||root).appendChild(style);}return 2;})()")
        .arg(upright.width(), 0, 'f', 2)
        .arg(turned.width(), 0, 'f', 2)
        .arg(upright.height(), 0, 'f', 2)
        .arg(turned.height(), 0, 'f', 2)
        .arg(QLatin1String(CHtmlPage::kLayingOutNote));
}

bool WritePdf(const CString& path, const QByteArray& pdf) {
    return !pdf.isEmpty() &&
           WriteFileAtomically(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

}  // namespace

CString CHtmlView::GetDocumentTitle() const {
    if (!m_page) return CString();
    const QString title = m_page->title();
    // Without a title of its own the engine names the page by its address.
    if (title.isEmpty() || title == m_page->url().toString() || title.startsWith(QLatin1String(kPageScheme) + u':'))
        return CString();
    return CString(title.toStdWString());
}

void CHtmlView::Notify(PrintStep step) {
    if (m_onPrint) m_onPrint(step);
}

BOOL CHtmlView::BeginPrintToPdf(std::function<bool(const QByteArray&)> use, const QPageLayout* sheets,
                                const QPageRanges& chosen) {
    if (!m_page || !use || IsPrinting()) return FALSE;
    m_printUse = std::move(use);
    m_askedSheets = sheets ? std::optional<QPageLayout>(*sheets) : std::nullopt;
    m_chosenSheets = chosen;
    Notify(PrintStep::Started);
    // A page on its way (shown again after a cancelled print) is laid out once it has come.
    if (!m_engineBusy && !m_loading) StartEnginePrint();
    return TRUE;
}

void CHtmlView::LayOutPdf(const std::optional<QPageLayout>& sheets, const QPageRanges& chosen,
                          std::function<void(const QByteArray& pdf, const QPageLayout& sheets)> done,
                          std::function<bool()> dropped) {
    // The page prints whole: the texts it is still to be given come first.
    GiveLaterTexts();
    QPointer<CHtmlPage> page = m_page;
    const QString fit = sheets ? FitToSheetScript(SheetPixels(*sheets), SheetPixels(*sheets))
                               : FitToSheetScript(SheetPixels(PrintLayout(false)), SheetPixels(PrintLayout(true)));
    m_page->runJavaScript(fit, QWebEngineScript::ApplicationWorld, [page, sheets, chosen, done, dropped](const QVariant& turned) {
        if (!page || !page->Owner()) return;
        const QPageLayout layout = sheets ? *sheets : PrintLayout(turned.toInt() == 2);
        // A print dropped while the page was arranged for its sheets is not laid out.
        if (dropped && dropped()) {
            done(QByteArray(), layout);
            return;
        }
        page->PrintAsked();
        page->printToPdf(
            [page, layout, done](const QByteArray& pdf) {
                if (!page) return;
                page->PrintEnded();
                if (page->Owner()) done(pdf, layout);
            },
            layout, chosen);
    });
}

void CHtmlView::StartEnginePrint() {
    m_engineBusy = true;
    const int serial = ++m_printSerial;
    LayOutPdf(
        m_askedSheets, m_chosenSheets,
        [this, serial](const QByteArray& pdf, const QPageLayout& sheets) {
            m_printedSheets = sheets;
            EnginePrinted(serial, pdf);
        },
        [this, serial] { return serial != m_printSerial; });
}

QByteArray CHtmlView::LayOutAgain(const QPageLayout& sheets, const QPageRanges& chosen, int timeoutMs) {
    if (!m_page) return {};
    auto laidOut = std::make_shared<std::optional<QByteArray>>();
    LayOutPdf(sheets, chosen, [laidOut](const QByteArray& pdf, const QPageLayout&) { *laidOut = pdf; });
    SpinUntil([laidOut] { return laidOut->has_value(); }, timeoutMs);
    return laidOut->value_or(QByteArray());
}

void CHtmlView::EnginePrinted(int serial, const QByteArray& pdf) {
    m_engineBusy = false;
    if (serial != m_printSerial || !m_printUse) {
        // A cancelled print; one asked for since starts now.
        if (m_printUse && m_page) StartEnginePrint();
        return;
    }
    Notify(PrintStep::LaidOut);
    // The use may show a modal preview: it runs after the engine's call has returned.
    QTimer::singleShot(0, m_view.data(), [this, page = m_page, pdf] {
        if (!page || !page->Owner()) return;
        auto use = std::move(m_printUse);
        m_printUse = nullptr;
        if (!use) return;
        m_printUsing = true;
        const bool ok = use(pdf);
        m_printUsing = false;
        Notify(ok ? PrintStep::Printed : PrintStep::Failed);
    });
}

void CHtmlView::CancelPrint() {
    if (!m_printUse) return;
    m_printUse = nullptr;
    ++m_printSerial;
    // The engine lays a print out to its end, however long, and a print asked for next would
    // wait behind it.
    if (m_engineBusy) ShowAgainOnFreshPage();
    Notify(PrintStep::Cancelled);
}

BOOL CHtmlView::WaitForPrint(int timeoutMs) {
    return SpinUntil([this] { return !IsPrinting(); }, timeoutMs) ? TRUE : FALSE;
}

BOOL CHtmlView::RunPrint(bool preview, bool prompt) {
    if (!m_page || IsPrinting()) return FALSE;
    CPrintQuestion q;
    q.owner = m_hWnd;
    q.documentName = GetDocumentTitle();
    if (preview) {
        return BeginPrintToPdf([this, q](const QByteArray& pdf) {
            const CPdfPages pages(pdf);
            if (pages.Count() == 0) return false;
            CPreviewPages shown;
            shown.count = pages.Count();
            shown.sheets = m_printedSheets;
            shown.pointSize = [&pages](int i) { return pages.PointSize(i); };
            shown.render = [&pages](int i, QSize pixels) { return pages.Render(i, pixels); };
            // A print that failed from the preview is reported when the preview closes. Sheets
            // that the print dialog changed (their size, turn or margins), or some of them
            // chosen, are laid out anew: the engine writes the PDF of the sheets chosen.
            bool failed = false;
            shown.print = [this, &pages, &shown, &failed](QPrinter& printer) {
                bool ok = false;
                const QPageRanges chosen = ChosenSheets(printer);
                if (printer.pageLayout().isEquivalentTo(shown.sheets) && chosen.isEmpty()) {
                    ok = pages.Print(printer);
                } else {
                    const CPdfPages again(LayOutAgain(printer.pageLayout(), chosen));
                    ok = again.Count() > 0 && again.Print(printer);
                }
                failed = failed || !ok;
                return ok;
            };
            GetDialogAnswerer().ShowPrintPreview(q, shown);
            return !failed;
        });
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!q.documentName.IsEmpty()) printer->setDocName(ToQt(q.documentName));
    if (!prompt) return BeginPrintToPdf([printer](const QByteArray& pdf) { return CPdfPages(pdf).Print(*printer); });
    // The dialog starts from the upright sheet; the page is laid out on the sheets it returns.
    printer->setPageLayout(PrintLayout(false));
    if (GetDialogAnswerer().AskPrint(q, *printer) != IDOK) return FALSE;
    const QPageLayout sheets = printer->pageLayout();
    return BeginPrintToPdf([printer](const QByteArray& pdf) { return CPdfPages(pdf).Print(*printer); }, &sheets,
                           ChosenSheets(*printer));
}

BOOL CHtmlView::PrintToPdf(const CString& path, int timeoutMs) {
    bool ok = false;
    if (!BeginPrintToPdf([&ok, path](const QByteArray& pdf) { return ok = WritePdf(path, pdf); })) return FALSE;
    if (!WaitForPrint(timeoutMs)) {
        CancelPrint();
        return FALSE;
    }
    return ok ? TRUE : FALSE;
}

void CHtmlView::OnBeforeNavigate2(LPCTSTR lpszURL, BOOL* pbCancel) {
    const CString url(lpszURL ? lpszURL : L"");
    if (url.Left(4).CompareNoCase(L"app:") == 0) {
        *pbCancel = TRUE;
        const QString name = QUrl::fromPercentEncoding(ToQt(url.Mid(4)).toUtf8());
        const std::wstring text = name.toStdWString();
        OnAppCmd(text.c_str());
    }
}

void CHtmlView::OnDocumentComplete(LPCTSTR) {}

void CHtmlView::OnAppCmd(LPCTSTR lpszName) {
    if (!m_commandMap || !lpszName) return;
    CWnd* parent = GetParent();
    if (!parent) return;
    for (const AppCommand* e = m_commandMap; e->name; ++e)
        if (CString(e->name).CompareNoCase(lpszName) == 0) parent->PostMessage(WM_COMMAND, static_cast<WPARAM>(e->command), 0);
}

QWebEngineView* CHtmlView::GetBrowser() {
    EnsureBrowser();
    return m_view.data();
}
