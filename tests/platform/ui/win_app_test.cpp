// The application object: profile, recent files, the event loop with idle processing, the
// wait cursor, worker threads, shell opening and the language pack as resource source.
#include "platform/ui/win_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <vector>

#include "platform/core/language_pack.h"
#include "platform/core/load_res_string.h"
#include "platform/core/settings_store.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/command_line_info.h"
#include "platform/ui/idle_hooks.h"
#include "platform/ui/recent_file_list.h"
#include "platform/ui/shell_execute.h"
#include "platform/ui/test_support.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/win_thread.h"
#include "platform/ui/window_api.h"
#include "platform/ui/wnd.h"

namespace {

// Runs application objects through their life: settings written by one and read by the next, the
// loop from Run to its exit code, and workers that post to windows. Files go into a temporary
// directory that is removed with the test. Tests that enter the loop first arm a timer that ends
// it with code 99, a value none of them expects, so a loop that fails to stop becomes a failed
// comparison. Global settings such as the shell opener and the resource pack are exchanged for the
// test and put back at its end.
CString TempPath(const QTemporaryDir& dir, const char* name) {
    return CString(dir.filePath(QString::fromUtf8(name)).toStdWString());
}

// Ends a loop that a fault would leave running; nothing is posted once the test's guard is gone.
void QuitLater(const QObject* guard, int ms = vorn_test::kPatienceMs) {
    // The guard is the timer's context object: Qt drops the call when it is destroyed, so a
    // finished test cannot end the loop of a later one.
    QTimer::singleShot(ms, guard, [] { PostQuitMessage(99); });
}

TEST(WinAppProfileTest, ValuesGoToTheSettingsFileAndReadBack) {
    QTemporaryDir dir;
    const CString path = TempPath(dir, "settings.ini");
    {
        // The first application is gone before the second is made, so the values below can only
        // come from the file.
        CWinApp app(L"Planner");
        app.SetProfilePath(path);
        EXPECT_TRUE(app.WriteProfileString(L"Settings", L"Language", L"English"));
        EXPECT_TRUE(app.WriteProfileInt(L"Settings", L"MaxTabs", 42));
        EXPECT_TRUE(app.WriteProfileString(L"Settings", L"Fontname", L"Arial"));
    }
    CWinApp app(L"Planner");
    app.SetProfilePath(path);
    EXPECT_EQ(app.GetProfileString(L"Settings", L"Language"), L"English");
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"MaxTabs", 30), 42u);
    // Written above as Fontname, read here as FontName.
    EXPECT_EQ(app.GetProfileString(L"Settings", L"FontName"), L"Arial");  // names ignore case
    EXPECT_EQ(app.GetProfileString(L"Settings", L"Missing", L"dflt"), L"dflt");
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"Missing", 30), 30u);
}

TEST(WinAppProfileTest, RecentFilesKeepTheNewestFirstAndSurviveARestart) {
    QTemporaryDir dir;
    const CString path = TempPath(dir, "settings.ini");
    {
        CWinApp app;
        app.SetProfilePath(path);
        app.LoadStdProfileSettings(4);
        ASSERT_NE(app.m_pRecentFileList, nullptr);
        // After five paths the list of four holds e, d, c, b, with a pushed out. B.XML then
        // matches b without regard to case, moves to the front and brings its new spelling along,
        // giving B, e, d, c.
        for (const wchar_t* p : {L"/p/a.xml", L"/p/b.xml", L"/p/c.xml", L"/p/d.xml", L"/p/e.xml", L"/p/B.XML"})
            app.AddToRecentFileList(p);
        EXPECT_EQ(app.m_pRecentFileList->GetPaths(),
                  (std::vector<CString>{L"/p/B.XML", L"/p/e.xml", L"/p/d.xml", L"/p/c.xml"}));
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    CWinApp app;
    app.SetProfilePath(path);
    app.LoadStdProfileSettings(4);
    EXPECT_EQ(app.m_pRecentFileList->GetPaths(),
              (std::vector<CString>{L"/p/B.XML", L"/p/e.xml", L"/p/d.xml", L"/p/c.xml"}));
    EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File1"), L"/p/B.XML");
    // A shorter list written over a longer one leaves no stale entries behind.
    app.m_pRecentFileList->Remove(0);
    app.SaveStdProfileSettings();
    // Three paths remain after the removal, so the fourth entry written earlier must be gone.
    EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File4"), L"");
}

TEST(WinAppTest, CommandLineNamesTheFileToOpen) {
    CCommandLineInfo info;
    info.ParseParam(L"nologo", TRUE, FALSE);
    info.ParseParam(L"/home/user/plan.xml", FALSE, FALSE);
    info.ParseParam(L"second.xml", FALSE, TRUE);
    // The first file name is kept; second.xml, which comes later, does not replace it.
    EXPECT_EQ(info.m_strFileName, L"/home/user/plan.xml");
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_FALSE(info.m_bShowSplash);
    CCommandLineInfo none;
    EXPECT_EQ(none.m_nShellCommand, CCommandLineInfo::FileNew);
}

// Idle calls grow their count while OnIdle asks for more, stop when it returns FALSE, and
// start again at 0 only after a posted message.
class CIdleApp : public CWinApp {
public:
    std::vector<LONG> counts;
    BOOL OnIdle(LONG lCount) override {
        counts.push_back(lCount);
        // The third call is the one with count 2, which returns FALSE and lets the loop sleep.
        if (counts.size() == 3) {
            // The loop must now sleep until this message arrives, however long that takes.
            QTimer::singleShot(50, [] { PostMessage(nullptr, WM_APP + 5, 0, 0); });
        }
        // The fourth call can only come after the posted message has woken the loop; it ends the
        // run with the code the test expects.
        if (counts.size() == 4) PostQuitMessage(7);
        // TRUE for counts 0 and 1, FALSE for 2, which gives the sequence 0, 1, 2 and then 0 again.
        return lCount < 2;
    }
};

TEST(WinAppRunTest, IdleCountsUpStopsAndRestartsOnNewMessages) {
    CIdleApp app;
    QObject guard;
    QuitLater(&guard);
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 2, 0}));
}

TEST(WinAppRunTest, FirstIdleCallRunsTheIdleHooksAndAsksForMore) {
    CWinApp app;
    int runs = 0;
    const int cookie = AddIdleHook([&] { ++runs; });
    EXPECT_TRUE(app.OnIdle(0));
    // The second call wants no more idle time and does not run the hook again, so the total stays
    // at 1.
    EXPECT_FALSE(app.OnIdle(1));
    RemoveIdleHook(cookie);
    EXPECT_EQ(runs, 1);
}

// Has no idle work, so that only messages and timers drive the loop, and counts how often
// ExitInstance runs.
class CQuietApp : public CWinApp {
public:
    int exits = 0;
    int ExitInstance() override {
        ++exits;
        return CWinApp::ExitInstance();
    }
    BOOL OnIdle(LONG) override { return FALSE; }
};

TEST(WinAppRunTest, DestroyingTheMainWindowEndsTheLoop) {
    CQuietApp app;
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    app.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    // Put off by 20 ms so that the window is destroyed while Run is already in its loop.
    QTimer::singleShot(20, [&] { main.DestroyWindow(); });
    QObject guard;
    QuitLater(&guard);
    // A result of 0 shows that the loss of the main window ended the loop, and not the 99 of the
    // guard timer.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.exits, 1);
    EXPECT_FALSE(::IsWindow(main.m_hWnd));
}

class CFailingApp : public CQuietApp {
public:
    BOOL InitInstance() override { return FALSE; }
};

TEST(WinAppRunTest, FailedStartRunsExitWithoutTheLoop) {
    // The application object must exist before AfxWinMain, which finds it through the framework
    // and is not given it.
    CFailingApp app;
    // A writable array, because argv takes char* and a string literal is constant.
    char name[] = "planner";
    char* argv[] = {name, nullptr};
    EXPECT_NE(AfxWinMain(1, argv), 0);
    EXPECT_EQ(app.exits, 1);
}

TEST(WaitCursorTest, NestedWaitsShowTheHourglassUntilTheLastEnds) {
    ASSERT_EQ(AfxGetWaitCursorCount(), 0);
    CWinApp app;
    {
        CWaitCursor outer;
        // The count goes to 1 with the outer object, to 2 here, back to 1 at EndWaitCursor and to
        // 0 when the block ends; the hourglass stays until that last step.
        app.BeginWaitCursor();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        app.EndWaitCursor();
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    app.EndWaitCursor();  // an end too many changes nothing
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

// A worker that posts its progress to a window; the window sees the messages on the
// user-interface thread, in order.
class CProgressWnd : public CWnd {
public:
    std::vector<WPARAM> steps;
    bool onUiThread = true;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER + 18) {
            steps.push_back(wParam);
            // Once false it stays false, so a single message handled on a wrong thread is enough
            // to fail the test.
            onUiThread = onUiThread && QThread::currentThread() == QApplication::instance()->thread();
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

UINT Worker(LPVOID param) {
    auto* wnd = static_cast<CProgressWnd*>(param);
    for (WPARAM i = 1; i <= 5; ++i) ::PostMessage(wnd->m_hWnd, WM_USER + 18, i, 0);
    // An arbitrary value that the test reads back as the thread's exit code.
    return 3;
}

TEST(WinThreadTest, WorkerPostsToAWindowAndCanBeWaitedFor) {
    CProgressWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"page", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CWinThread* thread = AfxBeginThread(&Worker, &wnd, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    // ResumeThread returns the suspend count from before the call, which is 1 for a thread created
    // suspended.
    EXPECT_EQ(thread->ResumeThread(), 1u);
    ASSERT_TRUE(thread->Wait(vorn_test::kPatienceMs));
    EXPECT_EQ(thread->GetExitCode(), 3u);
    // With m_bAutoDelete off the test owns the object, and may delete it only after the wait and
    // the reading of the exit code.
    delete thread;
    vorn_test::ProcessEvents();
    EXPECT_EQ(wnd.steps, (std::vector<WPARAM>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(wnd.onUiThread);
    wnd.DestroyWindow();
}

// Atomic, as many workers count at the same time while the test reads.
std::atomic<int> g_autoRuns{0};
UINT CountRun(LPVOID) {
    ++g_autoRuns;
    return 0;
}

TEST(WinThreadTest, AutoDeletingWorkersRunToTheirEnd) {
    // Workers that end at once delete themselves while AfxBeginThread may still be starting
    // them; the thread object must outlive that start.
    constexpr int kWorkers = 200;
    g_autoRuns = 0;
    // The pointers are only compared with null and not kept: each object may already have deleted
    // itself.
    for (int i = 0; i < kWorkers; ++i) ASSERT_NE(AfxBeginThread(&CountRun, nullptr), nullptr);
    for (int i = 0; i < vorn_test::kPatienceMs / 10 && g_autoRuns < kWorkers; ++i) QThread::msleep(10);
    EXPECT_EQ(g_autoRuns.load(), kWorkers);
}

TEST(ShellExecuteTest, OpenGoesToTheOpenerOtherVerbsFail) {
    std::vector<CString> opened;
    ShellOpener previous = SetShellOpener([&](const CString& target) {
        opened.push_back(target);
        return true;
    });
    // ShellExecute reports success by a value above 32; values up to 32 are errors.
    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, L"open", L"https://example.org/", nullptr, nullptr, SW_SHOW)), 32);
    SHELLEXECUTEINFO info;
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = L"www.example.org";
    info.nShow = SW_SHOWMAXIMIZED;
    EXPECT_TRUE(ShellExecuteEx(&info));
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, L"print", L"/tmp/a.txt", nullptr, nullptr, SW_SHOW)), 32);
    // An empty target fails without reaching the opener, as the list below shows.
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, L"open", L"", nullptr, nullptr, SW_SHOW)), 32);
    EXPECT_EQ(opened, (std::vector<CString>{L"https://example.org/", L"www.example.org"}));
    // An opener that returns false must turn into an error value for the caller.
    SetShellOpener([](const CString&) { return false; });
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, nullptr, L"x.txt", nullptr, nullptr, SW_SHOW)), 32);
    SetShellOpener(previous);
}

TEST(ResourcePackTest, StringsAndBitmapsComeFromTheCurrentPack) {
    QTemporaryDir dir;
    QImage dot(16, 16, QImage::Format_RGB32);
    dot.fill(QColor(0, 128, 255));
    ASSERT_TRUE(dot.save(dir.filePath(QStringLiteral("dot.png"))));
    QFile rc(dir.filePath(QStringLiteral("Test.rc")));
    ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
    // The script names the picture by a relative path, so dot.png has to lie beside Test.rc.
    rc.write("#define IDB_DOT 310\n"
             "IDB_DOT BITMAP \"dot.png\"\n"
             "STRINGTABLE\nBEGIN\n  61001 \"Nothing to print.\"\nEND\n");
    rc.close();
    CLanguagePack pack;
    ASSERT_TRUE(pack.Load(TempPath(dir, "Test.rc")).ok);
    // The current pack is a global pointer, and this one is a local object; the previous pack is
    // put back before it goes out of scope.
    CLanguagePack* previous = CLanguagePack::GetCurrent();
    AfxSetResourcePack(&pack);
    EXPECT_EQ(LoadResString(61001), L"Nothing to print.");
    CString text;
    EXPECT_TRUE(text.LoadString(61001));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(310));
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 16);
    CBitmap missing;
    // The script defines no 311, so loading has to fail.
    EXPECT_FALSE(missing.LoadBitmap(311));
    AfxSetResourcePack(previous);
}

}  // namespace
