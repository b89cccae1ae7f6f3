// The "msctls_progress32" control over QProgressBar.
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

#include "platform/ui/common_control_defs.h"
#include "platform/ui/native_control.h"
#include "platform/ui/window_record.h"

namespace vorn_ui {

namespace {

// Keeps the range, position and step in its own fields and shows them through a Qt bar that may
// lag behind. The messages that move the bar end in SetPos, which clamps the position and decides
// whether to draw now or later. Queries are answered from the fields, so they are right even while
// a redraw is waiting.
class ProgressControl : public CNativeControl {
public:
    explicit ProgressControl(HWND h) : CNativeControl(h) {
        m_bar = new QProgressBar;
        m_bar->setTextVisible(false);
        m_bar->setOrientation((Style() & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
        m_bar->setRange(m_low, m_high);
        m_bar->setValue(m_pos);
        SetQtWidget(m_bar);
    }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case PBM_SETRANGE: {
            // The old limits are packed as two 16-bit halves, the low limit in the low word: 0 and
            // 100 give 0x00640000. Limits beyond 16 bits are cut in this result; PBM_GETRANGE
            // gives them whole.
            const LRESULT old = MAKELRESULT(m_low, m_high);
            SetRange(LOWORD(lParam), HIWORD(lParam));
            return old;
        }
        case PBM_SETRANGE32: {
            const LRESULT old = MAKELRESULT(m_low, m_high);
            SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
            return old;
        }
        case PBM_GETRANGE: {
            if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{m_low, m_high};
            // A nonzero wParam asks for the low limit, zero for the high one.
            return wParam ? m_low : m_high;
        }
        case PBM_SETPOS: return SetPos(static_cast<int>(wParam));
        case PBM_DELTAPOS: return SetPos(m_pos + static_cast<int>(wParam));
        case PBM_GETPOS: return m_pos;
        case PBM_SETSTEP: {
            const int old = m_step;
            m_step = static_cast<int>(wParam);
            return old;
        }
        case PBM_STEPIT: {
            // Stepping past the end wraps round to the start, as the system's bar does.
            int next = m_pos + m_step;
            // With range 0 to 100 and step 10, position 95 gives 105 and wraps to 5. A step of -10
            // from 3 gives -7 and wraps to 93. An overshoot longer than the range is then clamped
            // by SetPos.
            if (m_high > m_low && next > m_high) next = m_low + (next - m_high);
            else if (m_high > m_low && next < m_low) next = m_high - (m_low - next);
            return SetPos(next);
        }
        case PBM_SETBARCOLOR:
        case PBM_SETBKCOLOR: {
            QPalette p = m_bar->palette();
            p.setColor(message == PBM_SETBARCOLOR ? QPalette::Highlight : QPalette::Base, QColorOf(static_cast<COLORREF>(lParam)));
            m_bar->setPalette(p);
            return static_cast<LRESULT>(CLR_DEFAULT);
        }
        default: return CNativeControl::WndProc(message, wParam, lParam);
        }
    }

protected:
    UINT CtlColorMessage() const override { return 0; }

private:
    // The limits are stored as given, so a query returns them in the caller's order, while Qt gets
    // them sorted. SetPos runs again because the old position may lie outside the new range.
    void SetRange(int low, int high) {
        m_low = low;
        m_high = high;
        m_bar->setRange(std::min(low, high), std::max(low, high));
        SetPos(m_pos);
    }

    // A check steps the bar thousands of times in a few milliseconds; the bar is drawn at once
    // at most every kRedrawMs (so a long task still shows it moving), and otherwise takes the
    // last position when the event loop next runs.
    LRESULT SetPos(int pos) {
        const int old = m_pos;
        m_pos = std::clamp(pos, std::min(m_low, m_high), std::max(m_low, m_high));
        // The bar already shows this position. A redraw still waiting does no harm, since it reads
        // m_pos when it runs.
        if (m_pos == m_bar->value()) return old;
        // The first change finds the timer not started and is drawn at once. After a draw at 0 ms,
        // changes at 10 and 20 ms share one queued redraw, and one at 45 ms is drawn directly if
        // the event loop has not run in between.
        if (!m_drawn.isValid() || m_drawn.elapsed() >= kRedrawMs) {
            m_bar->setValue(m_pos);
            m_drawn.start();
        } else if (!m_showPending) {
            // The flag allows one queued redraw at a time, so thousands of steps do not fill the
            // event queue. The lambda takes m_pos as it is then, and so shows the newest position.
            m_showPending = true;
            QTimer::singleShot(0, this, [this] {
                m_showPending = false;
                m_bar->setValue(m_pos);
            });
        }
        return old;
    }

    static constexpr qint64 kRedrawMs = 40;
    QElapsedTimer m_drawn;
    bool m_showPending = false;

    QProgressBar* m_bar = nullptr;
    int m_low = 0, m_high = 100, m_pos = 0, m_step = 10;
};

}  // namespace

CNativeControl* CreateProgressControl(HWND h) { return new ProgressControl(h); }

}  // namespace vorn_ui
