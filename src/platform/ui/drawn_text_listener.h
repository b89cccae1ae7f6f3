#pragma once
// The one listener that hears each text a device context draws, as it is drawn (a line that
// does not fit is heard shortened, as it shows): a test reads with it what the windows' own
// painting puts on screen. No listener is set unless one is put in place.
#include <QString>

#include <functional>

namespace vorn_ui {

using DrawnTextListener = std::function<void(const QString& text)>;

// Puts the listener in place (an empty one: none) and gives back the one it replaces.
DrawnTextListener ListenToDrawnText(DrawnTextListener listener);
// Called by the drawing code for each text it draws.
void TellDrawnText(const QString& text);

}  // namespace vorn_ui
