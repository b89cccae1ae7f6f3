/*
 * Keeps one process-wide listener and passes it each non-empty text; it starts empty, so until one
 * is set the drawing code's calls do nothing.
 */
#include "platform/ui/drawn_text_listener.h"

#include <utility>

namespace vorn_ui {

namespace {
DrawnTextListener& TheDrawnTextListener() {
    static DrawnTextListener listener;
    return listener;
}
}  // namespace

DrawnTextListener ListenToDrawnText(DrawnTextListener listener) { return std::exchange(TheDrawnTextListener(), std::move(listener)); }

void TellDrawnText(const QString& text) {
    if (TheDrawnTextListener() && !text.isEmpty()) TheDrawnTextListener()(text);
}

}  // namespace vorn_ui
