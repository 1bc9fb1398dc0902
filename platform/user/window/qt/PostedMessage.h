// A posted window message rides on a Qt event to the target widget, so a
// message to a window destroyed in the meantime is dropped with the widget.
#pragma once

#include <QEvent>
#include <QPoint>

#include "platform/core/win_types.h"

namespace platform::qt {

// The event type that carries a posted window message.
QEvent::Type PostedMessageEventType();

struct PostedMessage : QEvent {
    PostedMessage(UINT msg, WPARAM w, LPARAM l, QPoint pointerNow)
        : QEvent(PostedMessageEventType()), message(msg), wParam(w), lParam(l), pointer(pointerNow) {}
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    QPoint pointer;  // the pointer's screen position when the message was posted
};

}  // namespace platform::qt
