// The browser control on the offscreen platform: written HTML, script calls, "app:" links,
// the context menu, printing and copying.
#include "platform/ui_web/html_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QPointingDevice>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/scripted_answerer.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The page that owns the browser: records the commands and context menus it receives.
class CPageWnd : public CWnd {
public:
    std::vector<Received> log;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND || message == WM_CONTEXTMENU) log.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A browser that takes the right button over and hands WM_CONTEXTMENU to its parent, as the
// report page's browser does.
class CForwardingView : public CHtmlView {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override {
        const UINT m = pMsg->message;
        if (m == WM_CONTEXTMENU || m == WM_RBUTTONDOWN || m == WM_RBUTTONUP || m == WM_RBUTTONDBLCLK) {
            wchar_t name[64] = {};
            GetClassName(pMsg->hwnd, name, 64);
            if (CString(name) == HTMLVIEW_BROWSER_CLASS) {
                if (m == WM_RBUTTONUP) GetParent()->SendMessage(WM_CONTEXTMENU, pMsg->wParam, pMsg->lParam);
                return TRUE;
            }
        }
        return CHtmlView::PreTranslateMessage(pMsg);
    }
};

const CHtmlView::AppCommand kCommands[] = {
    {L"zoomin", 33093},
    {L"ZoomOut", 33094},
    {L"zoomin", 33095},  // a second entry of the same name posts a second command
    {nullptr, 0},
};

class HtmlViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(page.CreateEx(0, nullptr, L"page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480), &page, 59648));
        view.m_commandMap = kCommands;
        vorn_test::ProcessEvents();
    }
    void TearDown() override {
        view.DestroyWindow();
        page.DestroyWindow();
    }

    CString Eval(const wchar_t* function) {
        CString value;
        EXPECT_TRUE(view.CallScript(function, {}, &value, vorn_test::kPatienceMs)) << CString(function).ToUtf8();
        return value;
    }

    // Mouse input on the engine's widget, as a user's click arrives.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QWidget* target = view.GetBrowser()->focusProxy();
        ASSERT_NE(target, nullptr);
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(target, &e);
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, at, button);
        Mouse(QEvent::MouseButtonRelease, at, button);
    }
    CPageWnd page;
    CForwardingView view;
};

// Counts the wheel events that reach the engine's widgets (the view hands them on there).
struct WheelsReaching : QObject {
    explicit WheelsReaching(QWidget* engine) : engine(engine) { QCoreApplication::instance()->installEventFilter(this); }
    ~WheelsReaching() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* e) override {
        if (e->type() == QEvent::Wheel && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget == engine || engine->isAncestorOf(widget)) ++count;
        }
        return false;
    }
    QWidget* engine;
    int count = 0;
};

const wchar_t* const kPage =
    L"<!DOCTYPE html><html><head><title>Week plan</title><script>"
    L"function text(){return document.getElementById('t').textContent;}"
    L"function join(a,b){return a+'|'+b;}"
    L"function place(id){var r=document.getElementById(id).getBoundingClientRect();"
    L"return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);}"
    L"</script></head><body style='margin:0'>"
    L"<p id='t'>Grüße aus Zürich – עדכן</p>"
    L"<a id='l1' href='app:zoomin' style='display:block;height:40px'>in</a>"
    L"<a id='l2' href='APP:ZOOMIN' style='display:block;height:40px'>IN</a>"
    L"<a id='l3' href='App:zoomOut' style='display:block;height:40px'>out</a>"
    L"<a id='l4' href='app:unknown' style='display:block;height:40px'>none</a>"
    L"</body></html>";

QPoint Place(CHtmlView& view, const wchar_t* id) {
    CString at;
    EXPECT_TRUE(view.CallScript(L"place", {id}, &at, vorn_test::kPatienceMs));
    const int comma = at.Find(L',');
    return QPoint(std::stoi(at.Left(comma).GetString()), std::stoi(at.Mid(comma + 1).GetString()));
}

std::vector<WPARAM> Commands(const CPageWnd& page) {
    std::vector<WPARAM> ids;
    for (const auto& r : page.log)
        if (r.message == WM_COMMAND) ids.push_back(r.wParam);
    return ids;
}

// Notes whether the watched widget was painted while the view had no engine yet.
class CPaintedBeforeEngine : public QObject {
public:
    explicit CPaintedBeforeEngine(CHtmlView& view) : m_view(view) {}
    bool paintedWithoutEngine = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_view.GetBrowserWindow()->GetWidget()->findChild<QWebEngineView*>())
            paintedWithoutEngine = true;
        return QObject::eventFilter(watched, event);
    }

private:
    CHtmlView& m_view;
};

// The engine starts when the view is first on screen (or a page is written), not when it is
// made: a view behind a hidden page costs nothing, and an address asked for meanwhile is
// loaded once it starts. On screen it starts after the window around it is painted, so the
// window shows at once and the engine's start follows.
TEST(HtmlViewStart, EngineStartsWhenTheViewIsFirstShownOrWritten) {
    auto engineOf = [](CHtmlView& view) { return view.GetBrowserWindow()->GetWidget()->findChild<QWebEngineView*>(); };
    CWnd hidden;
    ASSERT_TRUE(hidden.CreateEx(0, nullptr, L"page", WS_POPUP, CRect(0, 0, 320, 240), nullptr, 0));
    CHtmlView shown, written;
    ASSERT_TRUE(shown.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &hidden, 1));
    ASSERT_TRUE(written.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &hidden, 2));
    shown.Navigate(L"about:blank");
    vorn_test::ProcessEvents();
    EXPECT_EQ(engineOf(shown), nullptr);
    EXPECT_EQ(engineOf(written), nullptr);
    EXPECT_FALSE(shown.HasDocument());

    ASSERT_EQ(written.WriteHtml(L"<p id=x>hidden</p>", vorn_test::kPatienceMs), S_OK);
    EXPECT_NE(engineOf(written), nullptr);
    EXPECT_EQ(engineOf(shown), nullptr);

    CPaintedBeforeEngine watch(shown);
    shown.GetBrowserWindow()->GetWidget()->installEventFilter(&watch);
    hidden.ShowWindow(SW_SHOW);
    EXPECT_EQ(engineOf(shown), nullptr) << "the engine started as the window was shown";
    vorn_test::ProcessEvents();
    shown.GetBrowserWindow()->GetWidget()->removeEventFilter(&watch);
    EXPECT_TRUE(watch.paintedWithoutEngine);
    ASSERT_NE(engineOf(shown), nullptr);
    EXPECT_TRUE(shown.WaitForDocument(vorn_test::kPatienceMs));
    EXPECT_TRUE(shown.HasDocument());
    shown.DestroyWindow();
    written.DestroyWindow();
    hidden.DestroyWindow();
}

// A view with a starting note shows the note in its place while the engine starts and its
// first page loads, then the page; a view without one shows the engine's view at once. The
// owner's work for after the start runs once, when the first page is on show: run during the
// engine's start, it would hold the first page back.
TEST(HtmlViewStart, TheStartingNoteShowsUntilTheFirstPageHasLoaded) {
    auto engineOf = [](CHtmlView& view) { return view.GetBrowserWindow()->GetWidget()->findChild<QWebEngineView*>(); };
    // How many pixels of the view's place differ from its top left corner.
    auto marked = [](CHtmlView& view) {
        const QImage picture = view.GetBrowserWindow()->GetWidget()->grab().toImage();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) != picture.pixel(0, 0);
        return count;
    };
    for (const bool withNote : {true, false}) {
        CWnd page;
        ASSERT_TRUE(page.CreateEx(0, nullptr, L"page", WS_POPUP, CRect(0, 0, 320, 240), nullptr, 0));
        CHtmlView view;
        ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &page, 1));
        if (withNote) view.SetStartingNote(L"Preparing the report...");
        int started = 0;
        bool pageShownFirst = false;
        view.m_onFirstPageShown = [&] {
            ++started;
            pageShownFirst = view.HasDocument() && engineOf(view)->isVisible();
        };
        // Shown with no page asked for yet: the engine starts, and its first page comes later.
        page.ShowWindow(SW_SHOW);
        vorn_test::ProcessEvents();
        ASSERT_NE(engineOf(view), nullptr) << withNote;
        EXPECT_EQ(started, 0) << withNote;
        EXPECT_EQ(engineOf(view)->isVisible(), !withNote) << withNote;
        EXPECT_EQ(marked(view) > 0, withNote) << withNote;
        ASSERT_EQ(view.WriteHtml(L"<p>shown</p>", vorn_test::kPatienceMs), S_OK);
        EXPECT_TRUE(engineOf(view)->isVisible()) << withNote;
        vorn_test::ProcessEventsUntil([&started] { return started != 0; });
        EXPECT_EQ(started, 1) << withNote;
        EXPECT_TRUE(pageShownFirst) << withNote;
        view.Navigate(L"about:blank");
        ASSERT_TRUE(view.WaitForDocument(vorn_test::kPatienceMs));
        // Past the moment the view would have called it for this page: once it is painted, or a
        // quarter of a second after its load (a timer) if it is not.
        ASSERT_TRUE(vorn_test::ProcessEventsUntilTimer(300));
        EXPECT_EQ(started, 1) << withNote;
        view.DestroyWindow();
        page.DestroyWindow();
    }
}

TEST_F(HtmlViewTest, WrittenHtmlIsShownAndScriptFunctionsAnswer) {
    CString value;
    EXPECT_FALSE(view.CallScript(L"text", {}, &value));  // no document yet
    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    EXPECT_TRUE(view.HasDocument());
    EXPECT_EQ(Eval(L"text"), L"Grüße aus Zürich – עדכן");
    ASSERT_TRUE(view.CallScript(L"join", {L"1.100000", L"a'b\"c"}, &value, vorn_test::kPatienceMs));
    EXPECT_EQ(value, L"1.100000|a'b\"c");
    EXPECT_FALSE(view.CallScript(L"zoom", {L"1.1"}, &value));  // the page has no such function
    ASSERT_EQ(view.WriteHtml(L"", vorn_test::kPatienceMs), S_OK);  // an empty text gives an empty page
    EXPECT_FALSE(view.CallScript(L"text", {}, &value));
}

TEST_F(HtmlViewTest, WriteRightAfterANavigationWaitsForTheWrittenPage) {
    // The blank page is still loading when the text is written; its end must not count as the
    // written page's.
    for (int i = 0; i < 5; ++i) {
        view.Navigate(L"about:blank");
        ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK) << i;
        EXPECT_EQ(Eval(L"text"), L"Grüße aus Zürich – עדכן") << i;
    }
}

TEST_F(HtmlViewTest, PagesLargerThanTwoMegabytesAreShown) {
    CString html = L"<html><body><script>function last(){return document.getElementById('end').textContent;}</script>";
    const CString row = L"<div>0123456789012345678901234567890123456789012345678901234567890123456789</div>";
    for (int i = 0; i < 40000; ++i) html += row;
    html += L"<p id='end'>the end</p></body></html>";
    ASSERT_GT(html.GetLength(), 2 * 1024 * 1024);
    // A generous wait: a busy machine may take long over a page this size.
    ASSERT_EQ(view.WriteHtml(html, 120000), S_OK);
    EXPECT_EQ(Eval(L"last"), L"the end");
}

// The fields of a process's status line from the third on (after its name); none once it is gone.
QList<QByteArray> ProcessStatus(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// The state of a process as the system lists it ('T': stopped), 0 once it has ended (a process
// that has ended but is not yet reaped counts); and the processor time it has used, in ticks.
char ProcessState(qint64 pid) {
    const QList<QByteArray> fields = ProcessStatus(pid);
    return fields.isEmpty() || fields[0] == "Z" ? 0 : fields[0].at(0);
}
long long ProcessorTicks(qint64 pid) {
    const QList<QByteArray> fields = ProcessStatus(pid);
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : 0;
}
bool ProcessEnded(qint64 pid) { return ProcessState(pid) == 0; }

// Small pages written one after another are shown by one page process, which spares starting
// one for each; so is a large page after them. The page after a large one goes to another
// process: the process that showed a large page would spend seconds collecting it during later
// loads, so it ends. That other process was started ahead, while the large page was read, by a
// hidden page of the view, so that the next page does not wait for a process to start. Text that a
// page holds back counts as the page's own.
TEST_F(HtmlViewTest, PagesShareAPageProcessUntilItHasShownALargeOne) {
    const auto pageWith = [](const wchar_t* id, int rows) {
        CString html = L"<html><body><script>function mark(){return document.body.id;}</script>";
        for (int i = 0; i < rows; ++i) html += L"<div>0123456789012345678901234567890123456789</div>";
        return html + L"</body><script>document.body.id='" + id + L"';</script></html>";
    };
    const CString small = pageWith(L"small", 10), large = pageWith(L"large", 20000);
    ASSERT_GT(large.GetLength(), 800 * 1024);
    // A large page that holds its text back: the page's process takes that text all the same.
    CString held = large;
    held.Replace(L"</script><div>", L"</script><script type=\"text/html\"><div>");
    held.Replace(L"</div></body>", L"</div></script></body>");
    held.Replace(L"'large'", L"'held'");
    QWebEngineView* engine = view.GetBrowser();
    const auto process = [engine] { return engine->page()->renderProcessPid(); };
    // The view starts the next process ahead, if it does, once the page it shows has drawn: the
    // wheel turned over the view then first reaches the engine.
    const auto drawn = [this, engine] {
        WheelsReaching reaching(engine);
        return vorn_test::ProcessEventsUntil([&] {
            vorn_test::Wheel(view.GetBrowserWindow(), CPoint(10, 10), -120);
            vorn_test::ProcessEvents(10);
            return reaching.count > 0;
        });
    };
    // The hidden pages the view keeps (those it let go are deleted first).
    const auto hiddenPages = [engine] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QWebEnginePage*> pages = engine->findChildren<QWebEnginePage*>();
        return std::count_if(pages.begin(), pages.end(), [engine](QWebEnginePage* p) { return p != engine->page(); });
    };
    // The process of the hidden page that starts the next one ahead (0: none runs).
    const auto startedAhead = [engine] {
        for (QWebEnginePage* p : engine->findChildren<QWebEnginePage*>())
            if (p != engine->page() && p->renderProcessPid() != 0) return p->renderProcessPid();
        return qint64(0);
    };
    enum Process { kSame, kStartedAhead };
    const struct {
        const char* step;
        const CString& html;
        const wchar_t* mark;
        Process process;
    } kSteps[] = {
        {"a second small page", small, L"small", kSame},
        {"a third small page", small, L"small", kSame},
        {"a large page after small ones", large, L"large", kSame},
        {"a small page after the large one", small, L"small", kStartedAhead},
        {"the next small page", small, L"small", kSame},
        {"a large page again", large, L"large", kSame},
        {"a large page after a large one", large, L"large", kStartedAhead},
        {"a small page after them", small, L"small", kStartedAhead},
        {"a page that holds a large text back", held, L"held", kSame},
        {"a small page after that one", small, L"small", kStartedAhead},
    };
    ASSERT_EQ(view.WriteHtml(small, vorn_test::kPatienceMs), S_OK);
    qint64 last = process();
    ASSERT_NE(last, 0);
    for (const auto& s : kSteps) {
        qint64 ahead = 0;
        if (s.process == kStartedAhead) {
            ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return (ahead = startedAhead()) != 0; })) << s.step;
            EXPECT_NE(ahead, last) << s.step;
        } else {
            ASSERT_TRUE(drawn()) << s.step;
            EXPECT_EQ(hiddenPages(), 0) << s.step;
        }
        ASSERT_EQ(view.WriteHtml(s.html, 120000), S_OK) << s.step;
        EXPECT_EQ(Eval(L"mark"), s.mark) << s.step;
        if (s.process == kSame) {
            EXPECT_EQ(process(), last) << s.step;
        } else {
            EXPECT_EQ(process(), ahead) << s.step;
            EXPECT_TRUE(vorn_test::ProcessEventsUntil([last] { return ProcessEnded(last); })) << s.step;
        }
        last = process();
    }
}

// Whether the loads a page reported from its start ran one at a time, each ended under the
// address it started with (an empty text), or else what went wrong. The engine reports the loads
// of a page as one while they overlap, and then its reports no longer say which page has loaded.
std::string OneLoadAtATime(const std::vector<QWebEngineLoadingInfo>& loads) {
    std::string reported;
    for (const QWebEngineLoadingInfo& load : loads)
        reported += (load.status() == QWebEngineLoadingInfo::LoadStartedStatus ? " started " : " ended ") +
                    load.url().toString().toStdString();
    std::optional<QUrl> running;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const QString url = loads[i].url().toString();
        if (loads[i].status() == QWebEngineLoadingInfo::LoadStartedStatus) {
            if (running)
                return "a load of " + url.toStdString() + " started while " + running->toString().toStdString() +
                       " ran; reported:" + reported;
            running = loads[i].url();
        } else if (!running || *running != loads[i].url()) {
            return "a load of " + url.toStdString() + " ended that had not started; reported:" + reported;
        } else {
            running.reset();
        }
    }
    return running ? "the load of " + running->toString().toStdString() + " never ended; reported:" + reported
                   : std::string();
}

// Records the pages made in a view and the loads they report, from their start.
class CPageLoads : public QObject {
public:
    explicit CPageLoads(QWebEngineView* view) : m_view(view) { view->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_view && event->type() == QEvent::ChildAdded) {
            // Made just now: the page is whole once the event loop runs again, before it reports.
            QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
            QTimer::singleShot(0, this, [this, child] {
                auto* page = qobject_cast<QWebEnginePage*>(child.data());
                if (!page) return;
                m_newest = page;
                connect(page, &QWebEnginePage::loadingChanged, this,
                        [this, page](const QWebEngineLoadingInfo& info) { m_loads[page].push_back(info); });
            });
        }
        return QObject::eventFilter(watched, event);
    }
    // The page made last, while it lasts.
    QWebEnginePage* Newest() const { return m_newest.data(); }
    const std::vector<QWebEngineLoadingInfo>& Of(const QWebEnginePage* page) { return m_loads[page]; }
    bool Ended(const QWebEnginePage* page) {
        const auto& loads = Of(page);
        return std::any_of(loads.begin(), loads.end(), [](const QWebEngineLoadingInfo& load) {
            return load.status() != QWebEngineLoadingInfo::LoadStartedStatus;
        });
    }

private:
    QWebEngineView* m_view;
    QPointer<QWebEnginePage> m_newest;
    std::map<const QWebEnginePage*, std::vector<QWebEngineLoadingInfo>> m_loads;
};

// Answers the requests of the page scheme that a test takes from the view (the empty page that
// starts a page process ahead, what that page loads) with the texts given; those of the paths held
// only once released.
class CHeldRequests {
public:
    explicit CHeldRequests(std::function<std::optional<QByteArray>(const QUrl&)> textOf) : m_textOf(std::move(textOf)) {
        CHtmlView::s_takeRequest = [this](QWebEngineUrlRequestJob* job) {
            const std::optional<QByteArray> text = m_textOf(job->requestUrl());
            if (!text) return false;
            const QString path = job->requestUrl().path();
            m_asked.push_back(path);
            if (Held(path))
                m_held.push_back({job, *text});
            else
                Answer(job, *text);
            return true;
        };
    }
    ~CHeldRequests() { CHtmlView::s_takeRequest = nullptr; }
    // The requests of these paths are held from now on; those held of other paths are answered.
    void Hold(std::vector<QString> paths) {
        m_heldPaths = std::move(paths);
        for (auto& [job, text] : std::exchange(m_held, {})) {
            if (!job) continue;  // its page has gone
            if (Held(job->requestUrl().path()))
                m_held.push_back({job, text});
            else
                Answer(job, text);
        }
    }
    void Release() { Hold({}); }
    bool Asked(const QString& path) const { return std::find(m_asked.begin(), m_asked.end(), path) != m_asked.end(); }

private:
    bool Held(const QString& path) const {
        return std::find(m_heldPaths.begin(), m_heldPaths.end(), path) != m_heldPaths.end();
    }
    static void Answer(QWebEngineUrlRequestJob* job, const QByteArray& text) {
        auto* body = new QBuffer(job);
        body->setData(text);
        body->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), body);
    }
    std::function<std::optional<QByteArray>(const QUrl&)> m_textOf;
    std::vector<QString> m_heldPaths;
    std::vector<std::pair<QPointer<QWebEngineUrlRequestJob>, QByteArray>> m_held;
    std::vector<QString> m_asked;
};

// The page written after a large one comes whatever step of its start the page process started
// ahead for it has reached: just made, its process started, loading the empty page the view gave
// it, or ready. Written while that empty page loaded, it was reported loaded while the empty page
// showed, or never reported at all. The test brings each step about: it holds the empty page back,
// and a script that page loads (so that the page has come and is loading), until the view, with
// the page written, waits for that load; for the last step, until the load has ended. The loads of
// the page that was started ahead run one at a time.
TEST_F(HtmlViewTest, ThePageAfterALargeOneComesWhateverStepTheProcessStartedAheadIsAt) {
    const CString small = L"<html><body><script>function mark(){return 'small';}</script></body></html>";
    // Over the view's budget for one page process, and quick to read.
    CString large = L"<html><body><script>function mark(){return 'large';}</script><!--";
    for (int i = 0; i < 12000; ++i) large += L"0123456789012345678901234567890123456789012345678";
    large += L"--></body></html>";
    ASSERT_GT(large.GetLength(), 560 * 1024);
    // The empty page, which loads a script: held, it keeps the page loading once it has come.
    const QString emptyPage = QStringLiteral("/"), script = QStringLiteral("/held.js");
    CHeldRequests requests([&](const QUrl& url) -> std::optional<QByteArray> {
        if (url.path() == emptyPage) return QByteArray("<html><head><script src='held.js'></script></head></html>");
        if (url.path() == script) return QByteArray();
        return std::nullopt;
    });
    QWebEngineView* engine = view.GetBrowser();
    CPageLoads reported(engine);
    // The hidden page that starts the next process: the page made last, while the view does not
    // show it (pages the view has let go of may linger a while).
    const auto spareNow = [engine, &reported] {
        QWebEnginePage* newest = reported.Newest();
        return newest != engine->page() ? newest : nullptr;
    };
    // Generous: starting a page process takes seconds on a busy machine.
    constexpr int kWaitMs = 120000;
    enum Step { kJustMade, kProcessStarted, kLoading, kLoaded };
    const struct {
        Step step;
        const char* name;
    } kSteps[] = {{kJustMade, "just made"}, {kProcessStarted, "process started"}, {kLoading, "loading its page"},
                  {kLoaded, "ready"}};
    for (const auto& s : kSteps) {
        requests.Hold({emptyPage, script});
        ASSERT_EQ(view.WriteHtml(large, kWaitMs), S_OK) << s.name;
        QPointer<QWebEnginePage> spare;
        ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return (spare = spareNow()) != nullptr; }, kWaitMs)) << s.name;
        const QWebEnginePage* const page = spare.data();
        const auto loaded = [&] { return reported.Ended(page); };
        switch (s.step) {
        case kJustMade: break;
        case kProcessStarted:
            ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return spare && spare->renderProcessPid() != 0; }, kWaitMs));
            break;
        case kLoading:
            requests.Hold({script});
            ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return requests.Asked(script); }, kWaitMs));
            break;
        case kLoaded:
            requests.Release();
            ASSERT_TRUE(vorn_test::ProcessEventsUntil(loaded, kWaitMs));
            break;
        }
        EXPECT_EQ(loaded(), s.step == kLoaded) << s.name;
        // Released at the view's first wait during the write: by then it has taken the page
        // started ahead.
        bool takenWhileLoading = false;
        QObject during;
        QTimer::singleShot(0, &during, [&] {
            takenWhileLoading = engine->page() == page && !loaded();
            requests.Release();
        });
        ASSERT_EQ(view.WriteHtml(small, kWaitMs), S_OK) << s.name;
        EXPECT_EQ(takenWhileLoading, s.step != kLoaded) << s.name;
        EXPECT_EQ(Eval(L"mark"), L"small") << s.name;
        EXPECT_EQ(OneLoadAtATime(reported.Of(page)), "") << s.name;
    }
}

// A written page shows local picture files named by "file:" addresses (a report's chosen
// background is one), also once its view has moved on to another page process.
TEST_F(HtmlViewTest, WrittenPagesShowLocalPictures) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("back.png"));
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(path));
    const CString html = L"<html><head><script>function width(){return document.getElementById('p').naturalWidth;}"
                         L"</script></head><body><img id='p' src='file://" +
                         CString(path.toStdWString()) + L"'></body></html>";
    CString large = L"<html><body>";
    for (int i = 0; i < 20000; ++i) large += L"<div>0123456789012345678901234567890123456789</div>";
    large += L"</body></html>";
    ASSERT_EQ(view.WriteHtml(html, vorn_test::kPatienceMs), S_OK);
    EXPECT_EQ(Eval(L"width"), L"24");
    ASSERT_EQ(view.WriteHtml(large, 120000), S_OK);
    ASSERT_EQ(view.WriteHtml(html, vorn_test::kPatienceMs), S_OK);
    EXPECT_EQ(Eval(L"width"), L"24");
}

TEST_F(HtmlViewTest, AppLinksInAnyCasePostCommandsToTheParent) {
    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    const struct {
        const wchar_t* link;
        std::vector<WPARAM> commands;
    } kCases[] = {
        {L"l1", {33093, 33095}},
        {L"l2", {33093, 33095}},
        {L"l3", {33094}},
        {L"l4", {}},
    };
    for (const auto& c : kCases) {
        page.log.clear();
        Click(Place(view, c.link));
        // Then a link whose command comes last: the engine asks for the links in the order they
        // were clicked, so the first one's commands have been posted by then.
        Click(Place(view, L"l3"));
        std::vector<WPARAM> expected = c.commands;
        expected.push_back(33094);
        vorn_test::ProcessEventsUntil([&] { return Commands(page) == expected; });
        EXPECT_EQ(Commands(page), expected) << CString(c.link).ToUtf8();
        // No navigation took place: the page is still there.
        EXPECT_TRUE(view.HasDocument());
        EXPECT_EQ(Eval(L"text"), L"Grüße aus Zürich – עדכן");
    }
}

TEST_F(HtmlViewTest, RightClickShowsNoBrowserMenuAndReachesTheParent) {
    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    const QPoint at = Place(view, L"t");
    Click(at, Qt::RightButton);
    vorn_test::ProcessEventsUntil([this] {
        return std::any_of(page.log.begin(), page.log.end(), [](const Received& r) { return r.message == WM_CONTEXTMENU; });
    });
    vorn_test::ProcessEvents(100);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMenu*>(w) && w->isVisible()) << "the engine showed its menu";
    std::vector<Received> menus;
    for (const auto& r : page.log)
        if (r.message == WM_CONTEXTMENU) menus.push_back(r);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(menus[0].lParam), at.x());
    EXPECT_EQ(GET_Y_LPARAM(menus[0].lParam), at.y());
}

bool IsPdf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.size() > 500 && f.read(5) == "%PDF-";
}

TEST_F(HtmlViewTest, PagePrintsToPdfDirectlyThroughThePrintDialogAndInPreview) {
    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    QTemporaryDir dir;
    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    const QString preview = dir.filePath(QStringLiteral("preview.pdf"));
    EXPECT_TRUE(view.PrintToPdf(CString(direct.toStdWString()), vorn_test::kPatienceMs));
    EXPECT_TRUE(IsPdf(direct));

    CScriptedAnswerer answerer;
    answerer.AnswerPrintToPdf(CString(printed.toStdWString()));
    answerer.AnswerPreviewToPdf(CString(preview.toStdWString()));
    std::vector<CHtmlView::PrintStep> steps;
    view.m_onPrint = [&steps](CHtmlView::PrintStep step) { steps.push_back(step); };
    view.ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER);
    // The pages are laid out in the background: a second print waits for the first to end.
    EXPECT_TRUE(view.IsPrinting());
    view.ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_PROMPTUSER);
    EXPECT_TRUE(answerer.m_previews.empty());
    ASSERT_TRUE(view.WaitForPrint(vorn_test::kPatienceMs));
    view.ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_PROMPTUSER);
    ASSERT_TRUE(view.WaitForPrint(vorn_test::kPatienceMs));
    EXPECT_TRUE(IsPdf(printed));
    EXPECT_TRUE(IsPdf(preview));
    ASSERT_EQ(answerer.m_previews.size(), 1u);
    EXPECT_EQ(answerer.m_previews[0].documentName, L"Week plan");
    // The preview drew the page before it was printed.
    ASSERT_EQ(answerer.m_previewPages.size(), 1u);
    EXPECT_FALSE(answerer.m_previewPages[0].isNull());
    EXPECT_EQ(answerer.m_unanswered, 0);
    using Step = CHtmlView::PrintStep;
    EXPECT_EQ(steps, (std::vector<Step>{Step::Started, Step::LaidOut, Step::Printed, Step::Started, Step::LaidOut,
                                        Step::Printed}));
}

TEST_F(HtmlViewTest, CancelledPrintWritesNothingAndTheNextOneRuns) {
    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    QTemporaryDir dir;
    const QString dropped = dir.filePath(QStringLiteral("dropped.pdf"));
    const QString next = dir.filePath(QStringLiteral("next.pdf"));
    CScriptedAnswerer answerer;
    answerer.AnswerPrintToPdf(CString(dropped.toStdWString()));
    view.ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER);
    view.CancelPrint();
    EXPECT_FALSE(view.IsPrinting());
    // Asked for while the engine may still lay out the cancelled one.
    EXPECT_TRUE(view.PrintToPdf(CString(next.toStdWString()), vorn_test::kPatienceMs));
    EXPECT_TRUE(IsPdf(next));
    EXPECT_FALSE(QFile::exists(dropped));
}

// A print cancelled while the page is arranged for its sheets is not laid out: the engine starts
// no print of it (the page hears "beforeprint" once a print starts), and the next one runs.
TEST_F(HtmlViewTest, APrintCancelledWhileThePageIsArrangedIsNotLaidOut) {
    ASSERT_EQ(view.WriteHtml(L"<html><head><script>window.prints=0;"
                             L"document.addEventListener('vornprintcolumns',function(){"
                             L"var end=Date.now()+1500;while(end>Date.now());});"
                             L"window.addEventListener('beforeprint',function(){++window.prints;});"
                             L"</script></head><body><p>Week plan</p></body></html>", vorn_test::kPatienceMs),
              S_OK);
    bool used = false;
    ASSERT_TRUE(view.BeginPrintToPdf([&used](const QByteArray&) { return used = true; }));
    view.CancelPrint();
    QTemporaryDir dir;
    const QString next = dir.filePath(QStringLiteral("next.pdf"));
    ASSERT_TRUE(view.PrintToPdf(CString(next.toStdWString()), vorn_test::kPatienceMs));
    EXPECT_TRUE(IsPdf(next));
    EXPECT_FALSE(used);
    CString prints;
    ASSERT_TRUE(view.CallScript(L"eval", {L"window.prints"}, &prints, vorn_test::kPatienceMs));
    EXPECT_EQ(prints.ToUtf8(), "1");
}

// Cancel in the print dialog begins no print: nothing is laid out, written or heard of, and the
// command says it did not run.
TEST_F(HtmlViewTest, CancelInThePrintDialogBeginsNoPrint) {
    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    std::vector<CHtmlView::PrintStep> steps;
    view.m_onPrint = [&steps](CHtmlView::PrintStep step) { steps.push_back(step); };
    CScriptedAnswerer answerer;
    answerer.CancelPrint();
    EXPECT_FALSE(view.ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER));
    EXPECT_EQ(answerer.m_printDialogs.size(), 1u);
    EXPECT_FALSE(view.IsPrinting());
    EXPECT_TRUE(steps.empty());
}

// The text of each page of a PDF file.
QStringList PdfPageTexts(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.pop_back();
    for (QString& page : pages) page = page.simplified();
    return pages;
}

// The pages chosen in the print dialog are those printed, by every way to the dialog: print, and
// the preview's print on the sheets laid out or on others chosen there.
TEST_F(HtmlViewTest, ThePagesChosenInThePrintDialogAreThoseThatPrint) {
    CString html = L"<html><body>";
    for (int sheet = 1; sheet <= 6; ++sheet) html.AppendFormat(L"<p style=\"break-after:page\">Sheet %d</p>", sheet);
    ASSERT_EQ(view.WriteHtml(html + L"</body></html>", vorn_test::kPatienceMs), S_OK);
    const QPageLayout turned(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                             QPageLayout::Millimeter);
    struct Case {
        const char* name;
        bool preview;
        std::optional<QPageLayout> sheets;
        CScriptedAnswerer::SheetRange range;
        QStringList printed;
    } const cases[] = {
        {"print", false, std::nullopt, {5, 6}, {"Sheet 5", "Sheet 6"}},
        {"preview", true, std::nullopt, {2, 4}, {"Sheet 2", "Sheet 3", "Sheet 4"}},
        {"preview_turned", true, turned, {6, 6}, {"Sheet 6"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        CScriptedAnswerer answerer;
        if (c.preview)
            answerer.AnswerPreviewToPdf(CString(pdf.toStdWString()), c.sheets, c.range);
        else
            answerer.AnswerPrintToPdf(CString(pdf.toStdWString()), c.range);
        EXPECT_TRUE(view.ExecWB(c.preview ? OLECMDID_PRINTPREVIEW : OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER));
        ASSERT_TRUE(view.WaitForPrint(vorn_test::kPatienceMs));
        EXPECT_EQ(PdfPageTexts(pdf).join(QStringLiteral(" | ")).toStdString(),
                  c.printed.join(QStringLiteral(" | ")).toStdString());
    }
}

// The engine's widgets are deleted some time after the view's window is destroyed, and the view
// itself may be gone by then: a print still laid out (and a load still under way) when the
// window goes ends without reaching the view. A second view's print, asked for later, shows
// that the engine has finished.
TEST_F(HtmlViewTest, WorkUnderWayWhenTheWindowIsDestroyedNeverReachesTheView) {
    CHtmlView gone;
    ASSERT_TRUE(gone.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &page, 2));
    ASSERT_EQ(gone.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    std::vector<CHtmlView::PrintStep> steps;
    gone.m_onPrint = [&steps](CHtmlView::PrintStep step) { steps.push_back(step); };
    bool used = false;
    ASSERT_TRUE(gone.BeginPrintToPdf([&used](const QByteArray&) { return used = true; }));
    gone.Navigate(L"about:blank");
    gone.DestroyWindow();
    // Waited for without a nested event loop, which would delete the destroyed window's widgets
    // at once.
    bool printed = false;
    ASSERT_TRUE(view.BeginPrintToPdf([&printed](const QByteArray& pdf) { return printed = !pdf.isEmpty(); }));
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([&printed] { return printed; }));
    vorn_test::ProcessEvents(200);
    EXPECT_FALSE(used);
    EXPECT_EQ(steps, std::vector<CHtmlView::PrintStep>{CHtmlView::PrintStep::Started});
}

TEST_F(HtmlViewTest, APageWithoutATitleHasNoneForThePrint) {
    ASSERT_EQ(view.WriteHtml(L"<html><body>no title</body></html>", vorn_test::kPatienceMs), S_OK);
    EXPECT_EQ(view.GetDocumentTitle(), L"");
    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    EXPECT_EQ(view.GetDocumentTitle(), L"Week plan");
}

TEST_F(HtmlViewTest, SelectAllAndCopyPutThePageTextOnTheClipboard) {
    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    QGuiApplication::clipboard()->clear();
    view.ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DONTPROMPTUSER);
    view.ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DONTPROMPTUSER);
    view.ExecWB(OLECMDID_CLEARSELECTION, OLECMDEXECOPT_DONTPROMPTUSER);
    vorn_test::ProcessEventsUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); });
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Grüße aus Zürich")));
}

// A page with texts in inert script elements, which it puts in place of their elements before a
// print or a selection; held() tells the texts it has been given.
constexpr const wchar_t* kHeldTextsPage =
    L"<html><head><script>"
    L"function held(){return Array.from(document.querySelectorAll('script[type=\"text/html\"]'))"
    L".map(function(s){return s.textContent;}).join('#');}"
    L"function place(){document.querySelectorAll('script[type=\"text/html\"]').forEach(function(s){"
    L"s.insertAdjacentHTML('beforebegin',s.textContent);s.remove();});}"
    L"document.addEventListener('vornprintcolumns',place);document.addEventListener('selectstart',place);"
    L"</script></head><body><p>shown first</p>"
    L"<script type=\"text/html\" class=\"a\"><p>held \"one\" &amp; more</p></script><p>shown between</p>"
    L"<script type=\"text/html\"><p>held two \\ Grüße – Zürich\nend</p></script>"
    L"<script type=\"text/html\"></script></body></html>";

// The texts of a page's inert script elements (type "text/html") reach the page in their own
// elements, in order, once the page has drawn; until then the page holds none of them. A print,
// select all or copy asked for before the page has drawn (here: hidden) finds them in place.
TEST_F(HtmlViewTest, InertScriptTextsReachThePageOnceDrawnAndBeforeAPrintOrACopy) {
    const CString page = kHeldTextsPage;
    const CString texts = L"<p>held \"one\" &amp; more</p>#<p>held two \\ Grüße – Zürich\nend</p>#";
    const auto held = [this] {
        CString value;
        return view.CallScript(L"held", {}, &value) ? value : CString(L"no page");
    };
    ASSERT_EQ(view.WriteHtml(page, vorn_test::kPatienceMs), S_OK);
    EXPECT_TRUE(vorn_test::ProcessEventsUntil([&] { return held() == texts; })) << held().ToUtf8();

    this->page.ShowWindow(SW_HIDE);
    ASSERT_EQ(view.WriteHtml(page, vorn_test::kPatienceMs), S_OK);
    // Past the moment a shown page that has not painted would have them (a quarter of a second
    // after its load, a timer).
    ASSERT_TRUE(vorn_test::ProcessEventsUntilTimer(300));
    EXPECT_EQ(held().ToUtf8(), "##") << "a page that has not drawn holds the texts";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    ASSERT_TRUE(view.PrintToPdf(CString(pdf.toStdWString()), vorn_test::kPatienceMs));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_EQ(printed.toStdString(), "shown first held \"one\" & more shown between held two \\ Grüße – Zürich end");

    ASSERT_EQ(view.WriteHtml(page, vorn_test::kPatienceMs), S_OK);
    ASSERT_TRUE(vorn_test::ProcessEventsUntilTimer(300));
    ASSERT_EQ(held().ToUtf8(), "##");
    QGuiApplication::clipboard()->clear();
    view.ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DONTPROMPTUSER);
    view.ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DONTPROMPTUSER);
    vorn_test::ProcessEventsUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); });
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Grüße – Zürich")))
        << QGuiApplication::clipboard()->text().toStdString();
}

// A copy asked for while the texts given to a shown page wait behind a script still running in
// it finds them in place: the engine's own select all and copy reach a busy page before scripts
// asked for earlier, and wait for the texts.
TEST_F(HtmlViewTest, ACopyWaitsForTheHeldTextsOnTheirWayToABusyPage) {
    this->page.ShowWindow(SW_HIDE);
    ASSERT_EQ(view.WriteHtml(kHeldTextsPage, vorn_test::kPatienceMs), S_OK);
    view.GetBrowser()->page()->runJavaScript(
        QStringLiteral("var busyUntil = performance.now() + 3000; while (performance.now() < busyUntil) {}"));
    this->page.ShowWindow(SW_SHOW);
    // Past the moment the shown page is given its texts (a quarter of a second, unpainted).
    ASSERT_TRUE(vorn_test::ProcessEventsUntilTimer(400));
    QGuiApplication::clipboard()->clear();
    view.ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DONTPROMPTUSER);
    view.ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DONTPROMPTUSER);
    EXPECT_TRUE(vorn_test::ProcessEventsUntil([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Grüße – Zürich")))
        << QGuiApplication::clipboard()->text().toStdString();
}

// A print cancelled while the engine lays the page out stops the page's process at once (the
// engine would lay out every sheet to its end, and a print asked for next would wait behind it),
// and that process ends soon after; the view shows its page again on a process of its own, with
// the texts it held back and scrolled where it was, and the next print runs. Each cancel comes as
// the layout begins, while the engine and the process still arrange the print between them: a
// page that went then would end the whole program.
TEST_F(HtmlViewTest, APrintCancelledWhileLaidOutStopsItsProcessAndThePageShowsAgain) {
    CString rows;
    for (int i = 0; i < 20000; ++i) rows.AppendFormat(L"<div>row %d of a long report</div>", i);
    CString html = kHeldTextsPage;
    html.Replace(L"<p>shown first</p>", L"<p>shown first</p>" + rows);
    const CString texts = L"<p>held \"one\" &amp; more</p>#<p>held two \\ Grüße – Zürich\nend</p>#";
    ASSERT_EQ(view.WriteHtml(html, vorn_test::kPatienceMs), S_OK);
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([this, &texts] { return Eval(L"held") == texts; }));
    QWebEngineView* engine = view.GetBrowser();
    const auto scrolled = [engine] { return engine->page()->scrollPosition().y(); };
    ASSERT_TRUE(view.CallScript(L"scrollTo", {L"0", L"3000"}));
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return scrolled() >= 2999; }));

    std::vector<qint64> cancelled;
    CHtmlView::s_onLayingOut = [&cancelled](CHtmlView& laying) {
        cancelled.push_back(laying.GetBrowser()->page()->renderProcessPid());
        laying.CancelPrint();
    };
    for (std::size_t round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        bool used = false;
        ASSERT_TRUE(view.BeginPrintToPdf([&used](const QByteArray&) { return used = true; }));
        ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return cancelled.size() == round; }));
        const qint64 process = cancelled.back();
        ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return ProcessState(process) == 'T' || ProcessState(process) == 0; }, 5000))
            << ProcessState(process);
        const long long ticks = ProcessorTicks(process);
        ASSERT_TRUE(view.WaitForDocument(vorn_test::kPatienceMs));
        EXPECT_NE(engine->page()->renderProcessPid(), process);
        EXPECT_TRUE(vorn_test::ProcessEventsUntil([this, &texts] { return Eval(L"held") == texts; }));
        EXPECT_TRUE(vorn_test::ProcessEventsUntil([&] { return scrolled() >= 2999; })) << scrolled();
        EXPECT_LE(ProcessorTicks(process), ticks) << "the cancelled layout went on";
        EXPECT_FALSE(used);
    }
    CHtmlView::s_onLayingOut = nullptr;
    for (const qint64 process : cancelled) EXPECT_TRUE(vorn_test::ProcessEventsUntil([process] { return ProcessEnded(process); }));
    QTemporaryDir dir;
    const QString next = dir.filePath(QStringLiteral("next.pdf"));
    ASSERT_TRUE(view.PrintToPdf(CString(next.toStdWString()), vorn_test::kPatienceMs));
    EXPECT_TRUE(IsPdf(next));
}

// Before it prints, the page hears of the sheet it prints on, laid out at the sheet's width: a
// page that fits an upright sheet gets the upright sheet's height, a wider one the turned
// sheet's (in pixels of 96 to the inch, within margins of 10 mm).
TEST_F(HtmlViewTest, APageHearsTheSheetItIsLaidOutOnBeforePrinting) {
    struct Case {
        const char* name;
        int tableWidth;
        const wchar_t* seen;
    } const cases[] = {{"upright", 300, L"sheet 1048 wide 719"}, {"turned", 1000, L"sheet 719 wide 1048"}};
    for (const Case& c : cases) {
        CString html;
        html.Format(L"<html><head><script>document.addEventListener('vornprintlayout',function(){"
                    L"var root=document.documentElement;document.getElementById('seen').textContent='sheet '+"
                    L"Math.round(parseFloat(root.getAttribute('data-sheet-height')))+' wide '+"
                    L"Math.round(root.getBoundingClientRect().width);});</script></head>"
                    L"<body><p id='seen'></p><table style='width:%dpx'><tr><td>x</td></tr></table></body></html>",
                    c.tableWidth);
        ASSERT_EQ(view.WriteHtml(html, vorn_test::kPatienceMs), S_OK);
        QTemporaryDir dir;
        ASSERT_TRUE(view.PrintToPdf(CString(dir.filePath(QStringLiteral("page.pdf")).toStdWString()), vorn_test::kPatienceMs));
        CString seen;
        ASSERT_TRUE(view.CallScript(L"eval", {L"document.getElementById('seen').textContent"}, &seen, vorn_test::kPatienceMs));
        EXPECT_EQ(seen.ToUtf8(), CString(c.seen).ToUtf8()) << c.name;
    }
}

// The wheel and the paging keys scroll the page as in any other window: a wheel turned over the
// page, and Page Down after a click into it, go to the engine through the message filter. A wheel
// turned while a page comes up (on a busy machine, the moment can be long) or before a page
// written while hidden shows leaves the wheel working.
TEST_F(HtmlViewTest, WheelAndPageDownScrollThePage) {
    ASSERT_EQ(view.WriteHtml(L"<html><body><p>top</p><div style='height:5000px'></div></body></html>", vorn_test::kPatienceMs), S_OK);
    auto scrolledBy = [this] {
        CString y;
        EXPECT_TRUE(view.CallScript(L"eval", {L"String(window.scrollY)"}, &y, vorn_test::kPatienceMs));
        return y.IsEmpty() ? 0 : std::stoi(y.GetString());
    };
    const QPoint at(200, 200);
    const auto turnWheel = [this, at] {
        QWidget* engine = view.GetBrowser()->focusProxy();
        ASSERT_NE(engine, nullptr);
        QWheelEvent wheel(QPointF(at), QPointF(engine->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(engine, &wheel);
    };
    // The wheel turns from the moment the page is written: the view hands it on once the engine
    // can answer it, and the page then scrolls.
    const auto wheelScrolls = [&] {
        return vorn_test::ProcessEventsUntil([&] {
            turnWheel();
            vorn_test::ProcessEvents(20);
            return scrolledBy() > 0;
        });
    };
    EXPECT_TRUE(wheelScrolls()) << "the wheel";

    ASSERT_TRUE(view.CallScript(L"eval", {L"String(window.scrollTo(0, 0))"}, nullptr, vorn_test::kPatienceMs));
    Click(at);
    vorn_test::ProcessEvents(100);
    // Keys go where Qt's focus is, as a user's keys do.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &key);
    }
    EXPECT_TRUE(vorn_test::ProcessEventsUntil([&] { return scrolledBy() > 0; })) << "Page Down";

    view.ShowWindow(SW_HIDE);
    ASSERT_EQ(view.WriteHtml(L"<html><body><p>next</p><div style='height:5000px'></div></body></html>", vorn_test::kPatienceMs), S_OK);
    turnWheel();
    // A hidden page runs no frames: the wheel turned over its window is not handed to the engine
    // until the page shows and its frames run. The view asked the page whether it has drawn as
    // its load ended; a script asked for after that, in the same world, is answered after it, so
    // the view has had its answer by then.
    const auto answered = std::make_shared<bool>(false);
    view.GetBrowser()->page()->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                                             [answered](const QVariant&) { *answered = true; });
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([answered] { return *answered; }));
    WheelsReaching reaching(view.GetBrowser());
    vorn_test::Wheel(view.GetBrowserWindow(), CPoint(at.x(), at.y()), -120);
    vorn_test::DeliverPostedEvents();
    EXPECT_EQ(reaching.count, 0) << "the engine took the wheel before the page's first frames";
    view.ShowWindow(SW_SHOW);
    EXPECT_TRUE(wheelScrolls()) << "the wheel after a page written while hidden";
}

// After a large page the view goes on in a page whose process was started ahead: all that the
// view does with its page works there as on the first. A print under way when the page after
// the large one is written stays with the page and process that lay it out, and ends; the view
// moves on after it.
TEST_F(HtmlViewTest, TheViewWorksAsBeforeInThePageStartedAhead) {
    CString large = L"<html><body>";
    for (int i = 0; i < 20000; ++i) large += L"<div>0123456789012345678901234567890123456789</div>";
    large += L"</body></html>";
    QWebEngineView* engine = view.GetBrowser();
    const auto startedAhead = [engine] {
        const QList<QWebEnginePage*> pages = engine->findChildren<QWebEnginePage*>();
        return std::any_of(pages.begin(), pages.end(),
                           [engine](QWebEnginePage* p) { return p != engine->page() && p->renderProcessPid() != 0; });
    };
    const auto writeAfterALargePage = [&](const std::function<void()>& before) {
        ASSERT_EQ(view.WriteHtml(large, 120000), S_OK);
        ASSERT_TRUE(vorn_test::ProcessEventsUntil(startedAhead));
        if (before) before();
        ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
        EXPECT_EQ(Eval(L"text"), L"Grüße aus Zürich – עדכן");
    };

    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    QPointer<QWebEnginePage> first = engine->page();
    writeAfterALargePage(nullptr);
    EXPECT_TRUE(vorn_test::ProcessEventsUntil([&first] { return first.isNull(); })) << "the first page is kept";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    const struct {
        const char* what;
        std::function<bool()> works;
    } kChecks[] = {
        {"an app: link posts its command",
         [&] {
             page.log.clear();
             Click(Place(view, L"l3"));
             return vorn_test::ProcessEventsUntil([&] { return Commands(page) == std::vector<WPARAM>{33094}; }) &&
                    view.HasDocument();
         }},
        {"a right click reaches the parent",
         [&] {
             page.log.clear();
             Click(Place(view, L"t"), Qt::RightButton);
             return vorn_test::ProcessEventsUntil([&] {
                 return std::any_of(page.log.begin(), page.log.end(),
                                    [](const Received& r) { return r.message == WM_CONTEXTMENU; });
             });
         }},
        {"select all and copy",
         [&] {
             QGuiApplication::clipboard()->clear();
             view.ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DONTPROMPTUSER);
             view.ExecWB(OLECMDID_COPY, OLECMDEXECOPT_DONTPROMPTUSER);
             view.ExecWB(OLECMDID_CLEARSELECTION, OLECMDEXECOPT_DONTPROMPTUSER);
             return vorn_test::ProcessEventsUntil(
                 [] { return QGuiApplication::clipboard()->text().contains(QStringLiteral("Grüße aus Zürich")); });
         }},
        {"print to a PDF file", [&] { return view.PrintToPdf(CString(pdf.toStdWString()), vorn_test::kPatienceMs) && IsPdf(pdf); }},
        {"the page's title", [&] { return view.GetDocumentTitle() == L"Week plan"; }},
        {"a navigation loads", [&] {
             view.Navigate(L"about:blank");
             return view.WaitForDocument(vorn_test::kPatienceMs) && !view.CallScript(L"text", {});
         }},
    };
    for (const auto& c : kChecks) EXPECT_TRUE(c.works()) << c.what;

    bool printed = false;
    writeAfterALargePage([&] {
        ASSERT_TRUE(view.BeginPrintToPdf([&printed](const QByteArray&) { return printed = true; }));
    });
    EXPECT_TRUE(view.WaitForPrint(vorn_test::kPatienceMs));
    EXPECT_TRUE(printed);
    // The next page, after the print, goes on in the page started ahead.
    QPointer<QWebEnginePage> printedIn = engine->page();
    ASSERT_EQ(view.WriteHtml(kPage, vorn_test::kPatienceMs), S_OK);
    EXPECT_NE(engine->page(), printedIn.data());
    EXPECT_EQ(Eval(L"text"), L"Grüße aus Zürich – עדכן");
}

}  // namespace
