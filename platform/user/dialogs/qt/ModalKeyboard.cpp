#include "platform/user/dialogs/qt/ModalKeyboard.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/user/controls/CMenu.h"
#include "platform/user/dialogs/qt/SystemMenuPopup.h"
#include "platform/user/shell/MessageBeep.h"
#include "platform/user/window/SystemCommands.h"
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

// One of Qt's own boxes (a message box, the file or print dialog), which are
// no windows of ours, that `receiver` belongs to; null for any other window.
QWidget* QtBoxOf(QObject* receiver) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget) return nullptr;
    QWidget* top = widget->window();
    // A list a box's field pops up (the file name's completions) types into that field.
    if (top->windowType() == Qt::Popup && !qobject_cast<QMenu*>(top)) top = QApplication::activeModalWidget();
    return qobject_cast<QDialog*>(top) && !WindowOf(top) ? top : nullptr;
}

// The system menu of a box, as the layer's dialogs without a minimise box have it.
void ShowBoxSystemMenu(QWidget* box) {
    CMenu menu;
    AppendStandardSystemItems(menu, WS_SYSMENU);
    const QPointer<QWidget> guard = box;
    const UINT chosen = RunSystemMenu(menu, box, box->mapToGlobal(QPoint(0, 0)));
    if (guard && chosen == SC_CLOSE) box->close();
}

// Qt's own boxes get the system keys of the layer's dialogs, which no default
// processing gives them: Alt+F4 closes the box and Alt+Space opens its system
// menu, with or without a window manager; an Alt combination with a character
// that no mnemonic of the box took types nothing and beeps.
class QtBoxSystemKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != Qt::AltModifier) return false;
        QWidget* box = QtBoxOf(receiver);
        if (!box) return false;
        switch (key->key()) {
        case Qt::Key_F4: box->close(); return true;
        case Qt::Key_Space: ShowBoxSystemMenu(box); return true;
        default: break;
        }
        // Alt+Left and the other keys without a character keep their meaning in Qt's boxes.
        const QString text = key->text();
        if (text.isEmpty() || !text.front().isPrint()) return false;
        MessageBeep(0);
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
