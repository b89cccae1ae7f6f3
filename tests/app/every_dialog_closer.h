#pragma once
// Closes every dialog of the program as soon as it is the active window, and counts them: a
// command's dialog counts as its answer without blocking the test.
#include <QTimer>

#include "platform/ui/dialog.h"
#include "platform/ui/window_api.h"

class EveryDialogCloser {
public:
    EveryDialogCloser() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(GetActiveWindow()));
            if (!dialog || !dialog->IsWindowVisible() || dialog == m_last) return;
            m_last = dialog;
            ++closed;
            dialog->EndDialog(IDCANCEL);
        });
        m_timer.start();
    }
    // A dialog ended is forgotten, so that the next one of the same address counts again.
    void Forget() { m_last = nullptr; }
    int closed = 0;

private:
    QTimer m_timer;
    CDialog* m_last = nullptr;
};
