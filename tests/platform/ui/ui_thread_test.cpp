// Window calls from worker threads: refused and reported; the cross-thread messages; waiting
// for a worker while events keep flowing.
#include "platform/ui/ui_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/color_dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/folder_dialog.h"
#include "platform/ui/icon.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/rgn.h"
#include "platform/ui/scripted_answerer.h"
#include "platform/ui/test_support.h"
#include "platform/ui/thread_messages.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/win_thread.h"
#include "platform/ui/window_api.h"
#include "platform/ui/wnd.h"

namespace {

// Calls window functions from a worker thread and checks that each is reported by name and leaves
// the window as it was, while posted messages and wait cursor changes still get through. The
// fixture installs a handler that collects the reports and creates one visible window that logs
// its application messages. Workers are mostly joined before the events are processed, so what
// they posted is still queued at that point and is delivered by the test itself. The mutex guards
// the list of reports, which the handler fills from the worker's side.
std::mutex g_reportMutex;
std::vector<std::string> g_reports;

void RecordReport(const char* call) {
    std::lock_guard<std::mutex> lock(g_reportMutex);
    g_reports.emplace_back(call);
}

// Logs messages from WM_USER upwards only, so the system's own traffic, such as showing or
// painting, cannot disturb the exact comparisons of the log.
class CLogWnd : public CWnd {
public:
    std::vector<std::pair<UINT, WPARAM>> log;
    // Atomic because a worker polls it while the window's thread sets it; the log itself is left
    // to the window's thread.
    std::atomic<bool> sawStep{false};
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_USER) {
            log.emplace_back(message, wParam);
            sawStep = true;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class UiThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler is global to the process, so the previous one is kept and put back in
        // TearDown.
        m_previous = vorn_ui::SetWrongThreadHandler(&RecordReport);
        g_reports.clear();
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 80, 60), nullptr, 0));
        // The period of 100 seconds keeps it from firing during a quick test.
        wnd.SetTimer(7, 100000);  // a timer a worker must not stop
        // Messages left from creating the window are handled here, before a test begins to look.
        vorn_test::ProcessEvents();
    }
    void TearDown() override {
        wnd.DestroyWindow();
        vorn_ui::SetWrongThreadHandler(m_previous);
    }
    // Blocks the user-interface thread until the work is done, so no event is handled meanwhile.
    // Work that needs this thread to answer would hang here.
    static void RunOnWorker(const std::function<void()>& work) {
        std::thread worker(work);
        worker.join();
    }
    CLogWnd wnd;

private:
    vorn_ui::WrongThreadHandler m_previous = nullptr;
};

// The name is the one the report must carry. It is that of the underlying call, not always of the
// method used: MoveWindow is reported as SetWindowPos, SetWindowText as SendMessage and
// ModifyStyle as SetWindowLongPtr.
struct WorkerCallCase {
    const char* name;
    std::function<void(CWnd&)> call;
};

// Each thread remembers whether it is the user-interface thread: asked again, on either side,
// the answer stays that thread's own.
TEST_F(UiThreadTest, EachThreadIsToldWhetherItIsTheUserInterfaceThreadEveryTimeItAsks) {
    EXPECT_TRUE(vorn_ui::OnUiThread());
    std::vector<bool> onWorker;
    RunOnWorker([&onWorker] {
        // Asked twice on the same thread, so that a remembered answer is tested as well as the
        // first one.
        onWorker.push_back(vorn_ui::OnUiThread());
        onWorker.push_back(vorn_ui::OnUiThread());
    });
    EXPECT_EQ(onWorker, (std::vector<bool>{false, false}));
    EXPECT_TRUE(vorn_ui::OnUiThread());
    EXPECT_TRUE(vorn_ui::RequireUiThread("a call on the user-interface thread"));
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(UiThreadTest, WindowCallsFromAWorkerAreCaughtAndChangeNothing) {
    const WorkerCallCase cases[] = {
        {"EnableWindow", [](CWnd& w) { EXPECT_FALSE(w.EnableWindow(FALSE)); }},
        {"ShowWindow", [](CWnd& w) { w.ShowWindow(SW_HIDE); }},
        {"SetWindowPos", [](CWnd& w) { w.MoveWindow(5, 5, 200, 200); }},
        {"InvalidateRgn", [](CWnd& w) { w.Invalidate(); }},
        {"GetDC", [](CWnd& w) { EXPECT_EQ(::GetDC(w.m_hWnd), nullptr); }},
        {"SetFocus", [](CWnd& w) { w.SetFocus(); }},
        {"SetTimer", [](CWnd& w) { EXPECT_EQ(w.SetTimer(1, 10), 0u); }},
        {"KillTimer", [](CWnd& w) { EXPECT_FALSE(w.KillTimer(7)); }},
        {"SetCapture", [](CWnd& w) { w.SetCapture(); }},
        {"SendMessage", [](CWnd& w) { w.SetWindowText(L"from worker"); }},
        {"SendNotifyMessage", [](CWnd& w) { EXPECT_FALSE(w.SendNotifyMessage(WM_USER + 1)); }},
        {"DestroyWindow", [](CWnd& w) { EXPECT_FALSE(w.DestroyWindow()); }},
        {"SetWindowLongPtr", [](CWnd& w) { w.ModifyStyle(0, WS_BORDER | WS_DISABLED); }},
        {"SetParent", [](CWnd& w) { w.SetParent(nullptr); }},
        {"SetWindowRgn", [](CWnd& w) {
             HRGN rgn = CreateRectRgn(0, 0, 10, 10);
             // A window takes over the region only when the call succeeds; after a refusal it
             // still belongs to the caller, who must delete it.
             if (!w.SetWindowRgn(rgn, TRUE)) DeleteObject(rgn);
         }},
        {"LockWindowUpdate", [](CWnd& w) { EXPECT_FALSE(w.LockWindowUpdate()); }},
        {"ShowScrollBar", [](CWnd& w) { w.ShowScrollBar(SB_VERT, TRUE); }},
        {"ScrollWindow", [](CWnd& w) { EXPECT_FALSE(w.ScrollWindow(0, 5)); }},
        {"SetCursor", [](CWnd&) { ::SetCursor(LoadCursor(nullptr, IDC_CROSS)); }},
        {"TrackPopupMenu", [](CWnd& w) {
             CMenu menu;
             menu.CreatePopupMenu();
             menu.AppendMenu(MF_STRING, 1, L"One");
             EXPECT_FALSE(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &w));
         }},
        {"MessageBox", [](CWnd& w) { EXPECT_EQ(w.MessageBox(L"From a worker"), 0); }},
        {"CFileDialog::DoModal", [](CWnd&) { EXPECT_EQ(CFileDialog(TRUE).DoModal(), IDCANCEL); }},
        {"CFolderDialog::DoModal", [](CWnd&) { EXPECT_EQ(CFolderDialog(L"Folder").DoModal(), IDCANCEL); }},
        {"CColorDialog::DoModal", [](CWnd&) { EXPECT_EQ(CColorDialog().DoModal(), IDCANCEL); }},
    };
    CScriptedAnswerer answerer;  // a dialog that got through would be answered, not shown
    for (const auto& c : cases) {
        // Cleared for each case, so that the report checked below belongs to this call.
        g_reports.clear();
        RunOnWorker([&] { c.call(wnd); });
        ASSERT_FALSE(g_reports.empty()) << c.name;
        // Only the first report is compared, because one call may lead to several.
        EXPECT_EQ(g_reports.front(), c.name);
        // Anything the worker managed to queue is delivered now, so a delayed effect would show in
        // the checks below.
        vorn_test::ProcessEvents();
        // An ASSERT, since the remaining checks and cases need a live window.
        ASSERT_TRUE(::IsWindow(wnd.m_hWnd)) << c.name;
        EXPECT_TRUE(wnd.IsWindowEnabled()) << c.name;
        EXPECT_TRUE(wnd.IsWindowVisible()) << c.name;
        CRect rc;
        wnd.GetWindowRect(&rc);
        EXPECT_EQ(rc.Width(), 80) << c.name;
        CString text;
        wnd.GetWindowText(text);
        EXPECT_EQ(text, CString(L"page")) << c.name;
        EXPECT_EQ(wnd.GetStyle(), static_cast<DWORD>(WS_POPUP | WS_VISIBLE)) << c.name;
        // Would catch the WM_USER + 1 of the SendNotifyMessage case, had it been delivered.
        EXPECT_TRUE(wnd.log.empty()) << c.name;
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << c.name;
    }
    EXPECT_TRUE(answerer.m_messageBoxes.empty());
    EXPECT_TRUE(wnd.KillTimer(7));  // still running: only the user-interface thread stops it
}

TEST_F(UiThreadTest, PostingFromAWorkerIsNotReported) {
    RunOnWorker([&] {
        EXPECT_TRUE(::PostMessage(wnd.m_hWnd, WM_USER + 2, 7, 0));
        EXPECT_TRUE(PostCoalescedMessage(wnd.m_hWnd, WM_USER + 3, 8, 0));
    });
    vorn_test::ProcessEvents();
    EXPECT_TRUE(g_reports.empty());
    // The ordinary and the coalesced post arrive in the order they were made.
    EXPECT_EQ(wnd.log, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 2, 7}, {WM_USER + 3, 8}}));
}

TEST_F(UiThreadTest, SendNotifyMessageOnTheWindowsThreadIsHandledBeforeItReturns) {
    EXPECT_TRUE(::SendNotifyMessage(wnd.m_hWnd, WM_USER + 23, 4, 0));
    // No events are processed before this check, so the message must have been handled inside the
    // call.
    EXPECT_EQ(wnd.log, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 23, 4}}));
    EXPECT_FALSE(::SendNotifyMessage(nullptr, WM_USER + 23, 4, 0));
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(UiThreadTest, CoalescedPostsDeliverOnlyTheLatestValuePerWindowAndMessage) {
    RunOnWorker([&] {
        // The window's thread is blocked in the join during all 1000 posts, so none can be
        // delivered in between and only the value 1000 remains.
        for (WPARAM i = 1; i <= 1000; ++i) PostCoalescedMessage(wnd.m_hWnd, WM_USER + 18, i, 0);
        PostCoalescedMessage(wnd.m_hWnd, WM_USER + 19, 5, 0);
    });
    vorn_test::ProcessEvents();
    // Coalescing goes by message: the 5 sent as WM_USER + 19 neither replaces nor is replaced by
    // the values of WM_USER + 18.
    EXPECT_EQ(wnd.log, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 18, 1000}, {WM_USER + 19, 5}}));
    // Once delivered, the next post is a new message.
    wnd.log.clear();
    RunOnWorker([&] { PostCoalescedMessage(wnd.m_hWnd, WM_USER + 18, 1001, 0); });
    vorn_test::ProcessEvents();
    EXPECT_EQ(wnd.log, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 18, 1001}}));
}

TEST_F(UiThreadTest, CoalescedPostToADestroyedWindowIsDropped) {
    CLogWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    // Accepted while the window lives, and still waiting when the window is destroyed.
    EXPECT_TRUE(PostCoalescedMessage(other.m_hWnd, WM_USER + 18, 1, 0));
    other.DestroyWindow();
    vorn_test::ProcessEvents();  // must not reach the dead window
    EXPECT_FALSE(PostCoalescedMessage(other.m_hWnd, WM_USER + 18, 2, 0));
}

// The worker waits until the window has seen its post; a wait that stopped the events would
// never end.
struct HandshakeParam {
    CLogWnd* wnd;
    bool sawReply = false;
};

UINT PostAndAwaitReply(LPVOID p) {
    auto* param = static_cast<HandshakeParam*>(p);
    ::PostMessage(param->wnd->m_hWnd, WM_USER + 5, 1, 0);
    // Gives up after kPatienceMs / 10 rounds of 10 ms. If the events stop flowing, the worker
    // still ends and sawReply stays false, which fails the test instead of hanging it.
    for (int i = 0; i < vorn_test::kPatienceMs / 10 && !param->wnd->sawStep; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    param->sawReply = param->wnd->sawStep;
    return 0;
}

TEST_F(UiThreadTest, WaitingForAWorkerKeepsPostedMessagesFlowing) {
    HandshakeParam param{&wnd};
    // Started suspended so that m_bAutoDelete can be cleared before the worker runs; otherwise the
    // object could delete itself before Wait and delete use it.
    CWinThread* thread = AfxBeginThread(&PostAndAwaitReply, &param, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    // The worker's post can only be handled while this call runs, as nothing else here processes
    // events.
    EXPECT_TRUE(thread->Wait());
    delete thread;
    EXPECT_TRUE(param.sawReply);
}

TEST_F(UiThreadTest, WaitCursorFromAWorkerChangesOnTheUiThread) {
    // The count is compared with its starting value, so the test does not depend on it being 0.
    const int before = AfxGetWaitCursorCount();
    RunOnWorker([] { AfxDoWaitCursor(1); });
    // The worker's change takes effect on the user-interface thread, so events must run before the
    // count is read.
    vorn_test::ProcessEvents();
    EXPECT_EQ(AfxGetWaitCursorCount(), before + 1);
    RunOnWorker([] { AfxDoWaitCursor(-1); });
    vorn_test::ProcessEvents();
    EXPECT_EQ(AfxGetWaitCursorCount(), before);
    EXPECT_TRUE(g_reports.empty());
}

}  // namespace
