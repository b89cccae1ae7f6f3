#pragma once
// The keys typed into a calendar, handed to its owner.
//
// Qt's calendar reads digits typed into it by a form of its own (the locale's short date) in a
// small box, and a date it cannot read becomes its lowest date (14 September 1752). Here that
// reading is off: the printable keys typed into the calendar, and Backspace, Return and Escape,
// go to the owner, which reads them as a date field does. A key the owner does not use goes on
// to the calendar's grid of days (Return then picks the day shown, an arrow moves to another
// day), also from a popup, which gets the keys itself; Escape closes a popup.
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QObject>
#include <QString>

#include <functional>

namespace vorn_ui {

class CalendarKeys : public QObject {
public:
    enum class Key { Text, Backspace, Finish, Cancel };
    // onKey gets the key (with its text) and says whether it used it; onOpen is called each
    // time the calendar shows, before the user sees it.
    CalendarKeys(QCalendarWidget* calendar, std::function<bool(Key, const QString&)> onKey,
                 std::function<void()> onOpen = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCalendarWidget* m_calendar;
    QAbstractItemView* m_grid;
    bool m_handingOn = false;
    std::function<bool(Key, const QString&)> m_onKey;
    std::function<void()> m_onOpen;
};

}  // namespace vorn_ui
