// The window text of whatever widget backs a window.
#pragma once

#include <QString>

class QWidget;

namespace platform::qt {
QString TextOf(const QWidget* widget);
void SetTextOf(QWidget* widget, const QString& text);
}  // namespace platform::qt
