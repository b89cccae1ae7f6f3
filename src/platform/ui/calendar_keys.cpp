#include "platform/ui/calendar_keys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace vorn_ui {

CalendarKeys::CalendarKeys(QCalendarWidget* calendar, std::function<bool(Key, const QString&)> onKey,
                           std::function<void()> onOpen)
    : QObject(calendar), m_calendar(calendar), m_onKey(std::move(onKey)), m_onOpen(std::move(onOpen)) {
    calendar->setDateEditEnabled(false);
    calendar->installEventFilter(this);
    // The keys reach the grid of days, which has the focus inside the calendar.
    if (auto* view = calendar->findChild<QAbstractItemView*>()) view->installEventFilter(this);
}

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
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return m_onKey(Key::Finish, QString());
    case Qt::Key_Backspace: return m_onKey(Key::Backspace, QString());
    case Qt::Key_Escape: return m_onKey(Key::Cancel, QString());
    default: break;
    }
    return text.size() == 1 && text[0].isPrint() && m_onKey(Key::Text, text);
}

}  // namespace vorn_ui
