/*
 * Switches off deleting in Qt's file dialogs, for one dialog directly or, through an event filter
 * on the application, for each one as it is shown.
 */
#include "platform/user/dialogs/qt/FileDeletionGuard.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QPointer>
#include <QShortcut>

namespace platform::qt {

namespace {

class FileDialogWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // Show, not creation: Qt builds the dialog's shortcuts and actions in its constructor.
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(receiver)) KeepFilesFromDeletion(*dialog);
        // The filter only looks on, so the event still reaches its receiver.
        return false;
    }
};

}  // namespace

// Can be repeated on the same dialog without harm, which matters as the watch calls it at every
// Show.
void KeepFilesFromDeletion(QFileDialog& dialog) {
    for (QShortcut* shortcut : dialog.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(QKeySequence::Delete)) shortcut->setEnabled(false);
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->objectName() == QStringLiteral("qt_delete_action")) {
            action->setVisible(false);
            action->setShortcut(QKeySequence());
        }
}

void KeepEveryFileDialogFromDeleting() {
    static QPointer<QObject> installed;
    // Without an application nothing is installed and a later call can still do it. The watch
    // belongs to qApp, so the QPointer turns null when the application is destroyed.
    if (installed || !qApp) return;
    auto* watch = new FileDialogWatch(qApp);
    qApp->installEventFilter(watch);
    installed = watch;
}

}  // namespace platform::qt
