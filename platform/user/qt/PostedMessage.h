// A posted window message rides on a Qt event to the target widget, so a
// message to a window destroyed in the meantime is dropped with the widget.
#pragma once

#include <QEvent>

#include "win_types.h"

namespace platform::qt {

// The event type that carries a posted window message.
QEvent::Type PostedMessageEventType();

struct PostedMessage : QEvent {
    PostedMessage(UINT msg, WPARAM w, LPARAM l)
        : QEvent(PostedMessageEventType()), message(msg), wParam(w), lParam(l) {}
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

}  // namespace platform::qt
