/*
 * Reads and writes a window's text in the place its kind of widget keeps it, with a dynamic
 * property for widgets that have none. TextOf and SetTextOf test the types in the same order, so a
 * text that was set is read back from the same place; a change to one chain belongs in the other
 * too.
 */
#include "platform/user/window/qt/WidgetText.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include "platform/user/controls/qt/GroupBoxWidget.h"

namespace platform::qt {

namespace {
constexpr const char* kTextProperty = "quorvexWindowText";
}

QString TextOf(const QWidget* widget) {
    if (!widget) return {};
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (auto* group = dynamic_cast<const GroupBoxWidget*>(widget)) return group->title();
    // Tested before QLabel, so a label that is itself a top-level window answers with its title,
    // not its contents.
    if (widget->isWindow()) return widget->windowTitle();
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    return widget->property(kTextProperty).toString();
}

void SetTextOf(QWidget* widget, const QString& text) {
    if (!widget) return;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
        // The marked letter is the dialog's to handle (IsDialogMessage), not a shortcut of Qt's.
        button->setShortcut(QKeySequence());
    } else if (auto* group = dynamic_cast<GroupBoxWidget*>(widget)) {
        group->setTitle(text);
    } else if (widget->isWindow()) {
        widget->setWindowTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else {
        widget->setProperty(kTextProperty, text);
        // Setting a dynamic property repaints nothing by itself.
        widget->update();
    }
}

}  // namespace platform::qt
