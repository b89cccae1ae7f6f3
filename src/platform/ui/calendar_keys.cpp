#include "platform/ui/calendar_keys.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace vorn_ui {

CalendarKeys::CalendarKeys(QCalendarWidget* calendar, std::function<bool(Key, const QString&)> onKey,
                           std::function<void()> onOpen)
    : QObject(calendar),
      m_calendar(calendar),
      m_grid(calendar->findChild<QAbstractItemView*>()),
      m_onKey(std::move(onKey)),
      m_onOpen(std::move(onOpen)) {
    calendar->setDateEditEnabled(false);
    calendar->installEventFilter(this);
    // The keys reach the grid of days, which has the focus inside the calendar.
    if (m_grid) m_grid->installEventFilter(this);
}

namespace {

// The keys with which the grid of days picks a day or moves to another.
bool MovesOrPicksADay(int key) {
    static constexpr int kKeys[] = {Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Left,     Qt::Key_Right, Qt::Key_Up,
                                    Qt::Key_Down,   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

}  // namespace

bool CalendarKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == m_calendar) {
        // A popup calendar has the keys itself, not its grid: the focus stays in the field.
        if (QWidget* popup = m_calendar->window(); popup != m_calendar && popup->windowType() == Qt::Popup)
            popup->installEventFilter(this);
        if (m_onOpen) m_onOpen();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (command) return false;
    const bool used = [&] {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return m_onKey(Key::Finish, QString());
        case Qt::Key_Backspace: return m_onKey(Key::Backspace, QString());
        case Qt::Key_Escape: return m_onKey(Key::Cancel, QString());
        default: return text.size() == 1 && text[0].isPrint() && m_onKey(Key::Text, text);
        }
    }();
    if (used) return true;
    // A popup has the keys, not its grid: Return and the arrows go on to the grid, unless the grid
    // has the popup's focus (the key then came up from the grid, which had it first). A key the
    // grid leaves is not handed on a second time.
    auto* popup = qobject_cast<QWidget*>(watched);
    if (m_grid && !m_handingOn && popup && watched != m_calendar && watched != m_grid &&
        popup->focusWidget() != m_grid && MovesOrPicksADay(key->key())) {
        m_handingOn = true;
        QCoreApplication::sendEvent(m_grid, event);
        m_handingOn = false;
        return true;
    }
    return false;
}

}  // namespace vorn_ui
