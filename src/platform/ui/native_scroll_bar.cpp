// The "SCROLLBAR" control over QScrollBar: SBS_HORZ or SBS_VERT, reporting to its parent with
// WM_HSCROLL or WM_VSCROLL and itself as the long parameter.
#include <QScrollBar>

#include <algorithm>

#include "platform/ui/control_defs.h"
#include "platform/ui/native_control.h"
#include "platform/ui/window_api.h"
#include "platform/ui/window_record.h"

namespace vorn_ui {

namespace {

// Holds the scroll state in a SCROLLINFO record and uses the Qt bar as its display and input. A
// user action is reported to the parent first, and the parent answers by setting a position, which
// reaches Apply while the report is still being sent. The Qt bar is then put back to the recorded
// position, so a parent that ignores the report leaves the thumb in place. The m_updating flag
// marks the control's own moves of the bar, so that they are not reported as the user's.
class ScrollBarControl : public CNativeControl {
public:
    explicit ScrollBarControl(HWND h) : CNativeControl(h) {
        m_bar = new QScrollBar((Style() & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        m_bar->setFocusPolicy(Qt::NoFocus);
        m_info = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        Apply();
        QObject::connect(m_bar, &QAbstractSlider::actionTriggered, this, [this](int action) {
            if (m_updating) return;
            // A disabled arrow is turned into no action and not returned early, because Qt has
            // already moved the slider position and the reset below must still undo it.
            if (ArrowDisabled(action)) action = QAbstractSlider::SliderNoAction;
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: Report(SB_LINEDOWN, 0); break;
            case QAbstractSlider::SliderSingleStepSub: Report(SB_LINEUP, 0); break;
            case QAbstractSlider::SliderPageStepAdd: Report(SB_PAGEDOWN, 0); break;
            case QAbstractSlider::SliderPageStepSub: Report(SB_PAGEUP, 0); break;
            case QAbstractSlider::SliderToMinimum: Report(SB_TOP, 0); break;
            case QAbstractSlider::SliderToMaximum: Report(SB_BOTTOM, 0); break;
            default: break;
            }
            // The owner moves the thumb (SetScrollPos); Qt's own move is undone.
            UpdatingScope scope(m_updating);
            m_bar->setSliderPosition(m_info.nPos);
        });
        // A click on the thumb that does not move it lets go where the thumb stands.
        QObject::connect(m_bar, &QAbstractSlider::sliderPressed, this, [this] { m_info.nTrackPos = m_info.nPos; });
        QObject::connect(m_bar, &QAbstractSlider::sliderMoved, this, [this](int pos) {
            if (m_updating) return;
            // Stored before the report so that a parent asking for SIF_TRACKPOS while handling it
            // gets the full position, not the 16 bits in the message.
            m_info.nTrackPos = pos;
            Report(SB_THUMBTRACK, pos);
        });
        QObject::connect(m_bar, &QAbstractSlider::sliderReleased, this, [this] {
            if (m_updating) return;
            // The tracked position is used because nPos changes only when the parent sets it. The
            // end of the scroll is reported last.
            Report(SB_THUMBPOSITION, m_info.nTrackPos);
            Report(SB_ENDSCROLL, 0);
        });
        SetQtWidget(m_bar);
    }

    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case SBM_SETPOS: {
            const int old = m_info.nPos;
            m_info.nPos = static_cast<int>(wParam);
            Apply();
            return old;
        }
        case SBM_GETPOS: return m_info.nPos;
        case SBM_ENABLE_ARROWS: {
            const UINT arrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
            // FALSE tells the caller that nothing changed. The whole bar is greyed only when both
            // arrows are disabled.
            if (arrows == m_disabledArrows) return FALSE;
            m_disabledArrows = arrows;
            m_bar->setEnabled(arrows != ESB_DISABLE_BOTH);
            return TRUE;
        }
        case SBM_SETRANGE:
            m_info.nMin = static_cast<int>(wParam);
            m_info.nMax = static_cast<int>(lParam);
            Apply();
            return m_info.nPos;
        case SBM_GETRANGE:
            if (wParam) *reinterpret_cast<int*>(wParam) = m_info.nMin;
            if (lParam) *reinterpret_cast<int*>(lParam) = m_info.nMax;
            return 0;
        case SBM_SETSCROLLINFO: {
            const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
            if (!info) return m_info.nPos;
            // Only the parts named in the mask are taken, and all are stored before the one Apply.
            // A new range and position sent together are thus checked against each other: going
            // from 0..10 to 0..100 with position 50 keeps 50.
            if (info->fMask & SIF_RANGE) {
                m_info.nMin = info->nMin;
                m_info.nMax = info->nMax;
            }
            if (info->fMask & SIF_PAGE) m_info.nPage = info->nPage;
            if (info->fMask & SIF_POS) m_info.nPos = info->nPos;
            Apply();
            return m_info.nPos;
        }
        case SBM_GETSCROLLINFO: {
            auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
            if (!info) return FALSE;
            // The caller's mask chooses what is filled in; fields it does not name keep their
            // contents.
            const UINT mask = info->fMask;
            if (mask & SIF_RANGE) {
                info->nMin = m_info.nMin;
                info->nMax = m_info.nMax;
            }
            if (mask & SIF_PAGE) info->nPage = m_info.nPage;
            if (mask & SIF_POS) info->nPos = m_info.nPos;
            if (mask & SIF_TRACKPOS) info->nTrackPos = m_info.nTrackPos;
            return TRUE;
        }
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            // The wheel over a bar turns the window the bar scrolls, as it does over that window.
            return ::DefWindowProc(Window(), message, wParam, lParam);
        default: return CNativeControl::WndProc(message, wParam, lParam);
        }
    }

protected:
    UINT CtlColorMessage() const override { return 0; }
    UINT DlgCode(const MSG*) const override { return DLGC_WANTARROWS; }

private:
    // The position stays within min .. max - page + 1.
    void Apply() {
        const int page = static_cast<int>(m_info.nPage);
        // With range 0 to 100 and page 10 the last position is 100 - 9 = 91, where the page just
        // shows the end. A page of 0 counts like 1 and allows 100. A page longer than the range
        // gives nMin, which leaves one position and keeps the bounds of the clamp in order.
        const int top = std::max(m_info.nMin, m_info.nMax - std::max(page - 1, 0));
        m_info.nPos = std::clamp(m_info.nPos, m_info.nMin, top);
        // Setting the value while the user holds the thumb makes Qt emit sliderMoved, which would
        // go back to the parent as a new drag.
        UpdatingScope scope(m_updating);
        m_bar->setRange(m_info.nMin, top);
        m_bar->setPageStep(std::max(page, 1));
        m_bar->setValue(m_info.nPos);
    }

    // Qt cannot grey one arrow; a disabled one simply does nothing.
    bool ArrowDisabled(int action) const {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return (m_disabledArrows & ESB_DISABLE_LTUP) != 0;
        case QAbstractSlider::SliderSingleStepAdd: return (m_disabledArrows & ESB_DISABLE_RTDN) != 0;
        default: return false;
        }
    }

    // Sent, not posted, so the parent has set its new position by the time this returns. The
    // position is cut to 16 bits: 70000 arrives as 4464, and the full value is in nTrackPos during
    // a drag.
    void Report(UINT code, int pos) {
        HWND parent = Parent();
        if (!parent) return;
        const UINT message = (Style() & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        SendMessage(parent, message, MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(Window()));
    }

    QScrollBar* m_bar = nullptr;
    SCROLLINFO m_info;
    UINT m_disabledArrows = ESB_ENABLE_BOTH;
};

}  // namespace

CNativeControl* CreateScrollBarControl(HWND h) { return new ScrollBarControl(h); }

}  // namespace vorn_ui
