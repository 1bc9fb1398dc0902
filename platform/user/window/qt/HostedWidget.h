// A Qt widget that belongs to a CWnd: every event it receives is translated
// into the window messages Win32 would send, in Win32's order, and the native
// behaviour runs only as the window's default processing.
#pragma once

#include <functional>

#include <QEvent>
#include <QPoint>
#include <QWidget>

#include "platform/core/CallTrace.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace platform::qt {

using BaseEvent = std::function<bool(QEvent*)>;

// Returns what QWidget::event would return.
bool DispatchEvent(QWidget* widget, QEvent* event, const BaseEvent& baseEvent);
// The message loop's pre-translation: the target first, then its parents;
// true when one of them took the message.
bool PassesPreTranslation(CWnd* wnd, MSG* msg);
// A message taken from the queue (posted, a timer, a tracking report, a
// character): it passes the pre-translation of the window and its parents,
// then is sent. GetMessagePos then tells where the pointer was when it was
// queued (`queuedAt`), or now.
void DispatchQueued(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, const QPoint* queuedAt = nullptr);

template <class Base>
class HostedWidget : public Base {
public:
    using Base::Base;
    ~HostedWidget() override { ForgetWidget(this); }

protected:
    bool event(QEvent* e) override {
        platform::TraceCall();
        return DispatchEvent(this, e, [this](QEvent* ev) { return Base::event(ev); });
    }
};

}  // namespace platform::qt
