#include "platform/user/dialogs/qt/ModalKeyboard.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/user/window/qt/WidgetAccess.h"

namespace platform::qt {

namespace {

// A window the modal window does not block: itself, a window it owns, and
// the popups and tips that come and go with it.
bool BlockedBy(const QWindow* modal, const QWindow* window) {
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip) return false;
    for (const QWindow* w = window; w; w = w->transientParent())
        if (w == modal) return false;
    return true;
}

void ForwardActivation(QWindow* focused) {
    QWindow* modal = QGuiApplication::modalWindow();
    if (!focused || !modal || !modal->isVisible() || !BlockedBy(modal, focused)) return;
    // Later, once the window system has finished this activation.
    QTimer::singleShot(0, modal, [target = QPointer<QWindow>(modal)] {
        if (!target || !target->isVisible() || QGuiApplication::modalWindow() != target) return;
        target->raise();
        target->requestActivate();
    });
}

// Qt's own boxes are no windows of ours: no default processing closes them on Alt+F4.
class QtBoxSystemKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_F4 || (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != Qt::AltModifier)
            return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        QWidget* top = widget ? widget->window() : nullptr;
        if (!qobject_cast<QDialog*>(top) || WindowOf(top)) return false;
        top->close();
        return true;
    }
};

}  // namespace

void KeepModalWindowsReachable() {
    static QPointer<QObject> installed;
    if (installed || !qApp) return;
    auto* keys = new QtBoxSystemKeys(qApp);
    qApp->installEventFilter(keys);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, keys, &ForwardActivation);
    installed = keys;
}

}  // namespace platform::qt
