// A Qt widget that belongs to a CWnd: every event it receives is translated
// into the window messages Win32 would send, in Win32's order, and the native
// behaviour runs only as the window's default processing.
#pragma once

#include <QEvent>
#include <QWidget>

#include <functional>

#include "win_types.h"

class CWnd;

namespace platform::qt {

using BaseEvent = std::function<bool(QEvent*)>;

// Returns what QWidget::event would return.
bool DispatchEvent(QWidget* widget, QEvent* event, const BaseEvent& baseEvent);
// A message taken from the queue (posted, a timer, a tracking report): it
// passes the pre-translation of the window and its parents, then is sent.
void DispatchQueued(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);
void ForgetWidget(QWidget* widget);

template <class Base>
class HostedWidget : public Base {
public:
    using Base::Base;
    ~HostedWidget() override { ForgetWidget(this); }

protected:
    bool event(QEvent* e) override {
        return DispatchEvent(this, e, [this](QEvent* ev) { return Base::event(ev); });
    }
};

// The event type that carries a posted window message.
QEvent::Type PostedMessageEventType();

// A posted window message rides on a Qt event to the target widget, so a
// message to a window destroyed in the meantime is dropped with the widget.
struct PostedMessage : QEvent {
    PostedMessage(UINT msg, WPARAM w, LPARAM l)
        : QEvent(PostedMessageEventType()), message(msg), wParam(w), lParam(l) {}
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

}  // namespace platform::qt
