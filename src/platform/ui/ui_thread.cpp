/*
 * Compares the calling thread with the application object's thread and passes a mismatch to a
 * replaceable handler, held in an atomic because different threads may load it.
 */
#include "platform/ui/ui_thread.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cassert>
#include <cstdio>

namespace vorn_ui {

namespace {

void ReportToStderr(const char* call) {
    std::fprintf(stderr, "%s called from a thread other than the user-interface thread\n", call);
#ifndef NDEBUG
    assert(!"a window was touched from a worker thread");
#endif
}

std::atomic<WrongThreadHandler> g_handler{&ReportToStderr};

}  // namespace

bool OnUiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return true;
    // Asked on every message: each thread keeps its answer for the application it asked about.
    thread_local const QCoreApplication* askedAbout = nullptr;
    thread_local bool answer = false;
    // askedAbout starts null and app is not null here, so a thread's first call makes the
    // comparison.
    if (app != askedAbout) {
        answer = QThread::currentThread() == app->thread();
        askedAbout = app;
    }
    return answer;
}

WrongThreadHandler SetWrongThreadHandler(WrongThreadHandler handler) {
    // Null is never stored, so RequireUiThread calls what it loads unchecked.
    return g_handler.exchange(handler ? handler : &ReportToStderr);
}

bool RequireUiThread(const char* call) {
    if (OnUiThread()) return true;
    // The handler runs on the refused thread, not the user-interface one.
    g_handler.load()(call);
    return false;
}

}  // namespace vorn_ui
