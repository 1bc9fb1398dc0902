// Mouse events sent to a widget as Qt delivers them on a real display, with
// times under the test's control, so a second press makes a double click only
// when meant to: a double click is press, release, press, Qt's own
// double-click event, release.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

class Mouse {
public:
    explicit Mouse(QWidget* widget) : m_widget(widget) {}
    void Move(QPoint p) { Send(QEvent::MouseMove, Qt::NoButton, p); }
    void Press(Qt::MouseButton b, QPoint p) {
        m_time += 2000;  // never the second press of a double click
        m_buttons |= b;
        Send(QEvent::MouseButtonPress, b, p);
    }
    void Release(Qt::MouseButton b, QPoint p) {
        m_buttons &= ~Qt::MouseButtons(b);
        Send(QEvent::MouseButtonRelease, b, p);
    }
    void Click(Qt::MouseButton b, QPoint p) {
        Press(b, p);
        Release(b, p);
    }
    void DoubleClick(Qt::MouseButton b, QPoint p) {
        Click(b, p);
        m_buttons |= b;
        Send(QEvent::MouseButtonPress, b, p);
        Send(QEvent::MouseButtonDblClick, b, p);
        Release(b, p);
    }

private:
    void Send(QEvent::Type type, Qt::MouseButton button, QPoint p) {
        m_time += 20;
        QMouseEvent event(type, QPointF(p), QPointF(m_widget->mapToGlobal(p)), button, m_buttons, Qt::NoModifier);
        event.setTimestamp(m_time);
        QApplication::sendEvent(m_widget, &event);
    }
    QWidget* m_widget;
    Qt::MouseButtons m_buttons;
    static inline quint64 m_time = 100000;
};
