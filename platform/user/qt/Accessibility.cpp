/*
 * Sets the name and description that assistive technology reads for the widget behind a window.
 * Both setters fail when the window has no widget, take null as empty text, and store the text
 * before announcing it, so a listener that asks back gets the new value.
 */
#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QWidget>

#include "qt/WidgetAccess.h"

namespace {

// A screen reader that listens hears the change, as it would on Windows.
void Announce(QWidget* widget, QAccessible::Event change) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(widget, change);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

BOOL SetAccessibleName(CWnd* wnd, const char* name) {
    QWidget* widget = platform::qt::WidgetOf(wnd);
    if (!widget) return FALSE;
    const QString text = QString::fromUtf8(name ? name : "");
    // Setting the same text again succeeds without an event, so it is not announced twice.
    if (widget->accessibleName() == text) return TRUE;
    widget->setAccessibleName(text);
    Announce(widget, QAccessible::NameChanged);
    return TRUE;
}

BOOL SetAccessibleDescription(CWnd* wnd, const char* description) {
    QWidget* widget = platform::qt::WidgetOf(wnd);
    if (!widget) return FALSE;
    const QString text = QString::fromUtf8(description ? description : "");
    if (widget->accessibleDescription() == text) return TRUE;
    widget->setAccessibleDescription(text);
    Announce(widget, QAccessible::DescriptionChanged);
    return TRUE;
}
