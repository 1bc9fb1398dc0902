#include "platform/user/controls/qt/GroupBoxWidget.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

namespace platform::qt {

GroupBoxWidget::GroupBoxWidget(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {}

void GroupBoxWidget::setTitle(const QString& title) {
    m_title = title;
    update();
}

void GroupBoxWidget::paintEvent(QPaintEvent* event) {
    const QFontMetrics metrics(font());
    const int lineY = metrics.height() / 2;
    const QRect frame(0, lineY, width() - 1, height() - lineY - 1);
    // A control inside the box that paints again asks for its own area only:
    // below the title and within the frame's lines there is nothing of ours.
    const QRect inside(QPoint(2, std::max(lineY + 2, metrics.height())), QPoint(frame.right() - 2, frame.bottom() - 2));
    if (event && inside.contains(event->rect())) return;
    QPainter painter(this);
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
