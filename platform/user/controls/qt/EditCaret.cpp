#include "platform/user/controls/qt/EditCaret.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

#include "platform/core/CallTrace.h"

namespace platform::qt {

namespace {

constexpr const char* kWatchProperty = "quorvexCaretWatch";

// Whether the caret is on screen as the edit's last accepted key press left
// it: the press restarts the blink with the caret shown and asks for its
// paint; a tick of the blink (a timer of the edit's text control), a change
// of focus or anything else the watch cannot follow ends that.
class CaretWatch : public QObject {
public:
    explicit CaretWatch(QLineEdit* edit) : QObject(edit) {
        edit->installEventFilter(this);
        // Qt's edit keeps its text, caret and blink timer in a child object.
        for (QObject* child : edit->children())
            if (child != this && !child->isWidgetType()) child->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::Show:
        case QEvent::EnabledChange:
        case QEvent::ReadOnlyChange:
        case QEvent::StyleChange: shownByPress = false; break;
        default: break;
        }
        return false;
    }

    bool shownByPress = false;
};

CaretWatch* WatchOf(QLineEdit* edit) {
    if (auto* watch = static_cast<CaretWatch*>(edit->property(kWatchProperty).value<void*>())) return watch;
    auto* watch = new CaretWatch(edit);
    edit->setProperty(kWatchProperty, QVariant::fromValue(static_cast<void*>(watch)));
    return watch;
}

}  // namespace

void DeliverKeyToControl(QWidget* widget, QKeyEvent* event, const std::function<void()>& native) {
    TraceCall();
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit || !native) {
        if (native) native();
        return;
    }
    CaretWatch* watch = WatchOf(edit);
    // The key may end the edit.
    const QPointer<QLineEdit> alive = edit;
    if (event->type() == QEvent::KeyPress) {
        watch->shownByPress = false;
        native();
        if (alive) watch->shownByPress = event->isAccepted();
        return;
    }
    const bool repaintShownCaret = event->type() == QEvent::KeyRelease && watch->shownByPress && edit->updatesEnabled();
    watch->shownByPress = false;
    if (!repaintShownCaret) {
        native();
        return;
    }
    edit->setAttribute(Qt::WA_UpdatesDisabled, true);
    native();
    if (alive) edit->setAttribute(Qt::WA_UpdatesDisabled, false);
}

}  // namespace platform::qt
