#include "platform/user/controls/qt/GroupBoxWidget.h"

#include <QPainter>

namespace platform::qt {

GroupBoxWidget::GroupBoxWidget(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {}

void GroupBoxWidget::setTitle(const QString& title) {
    m_title = title;
    update();
}

void GroupBoxWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int lineY = metrics.height() / 2;
    const QRect frame(0, lineY, width() - 1, height() - lineY - 1);
    // Etched: a shadow line with a light line just inside it.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (m_title.isEmpty()) return;
    const int textWidth = metrics.horizontalAdvance(m_title);
    const QRect titleRect(7, 0, textWidth + 4, metrics.height());
    painter.fillRect(titleRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(titleRect, Qt::AlignCenter, m_title);
}

}  // namespace platform::qt
