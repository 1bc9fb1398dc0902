// Mouse events as a display delivers them: to the top-level QWindow, so that
// Qt's own routing picks the widget under the pointer (and keeps a pressed
// widget as its receiver, as it does on a screen). Positions are given in the
// coordinates of the widget the driver was made for. Times are under the
// test's control, so a second press makes a double click only when meant to.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestmouse.h>

class Mouse {
public:
    explicit Mouse(QWidget* widget) : m_widget(widget) {}
    void Move(QPoint p) { Send(QEvent::MouseMove, Qt::NoButton, p); }
    // Unless asked otherwise, never the second press of a double click.
    void Press(Qt::MouseButton b, QPoint p, bool afterAPause = true) {
        if (afterAPause) m_time += 2000;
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
    // Press, release, press, release: Qt adds its double-click event after the second press.
    void DoubleClick(Qt::MouseButton b, QPoint p) {
        Click(b, p);
        m_buttons |= b;
        Send(QEvent::MouseButtonPress, b, p);
        Release(b, p);
    }
    // The next event comes `ms` later than it would.
    void Wait(int ms) { m_time += static_cast<quint64>(ms); }
    // Events follow each other this far apart.
    static constexpr int kStepMs = 20;

private:
    void Send(QEvent::Type type, Qt::MouseButton button, QPoint p) {
        m_time += kStepMs;
        QWidget* top = m_widget->window();
        top->winId();  // a window handle even before the first show
        QWindow* window = top->windowHandle();
        const QPointF inWindow(m_widget->mapTo(top, p));
        qt_handleMouseEvent(window, inWindow, window->mapToGlobal(inWindow), m_buttons, button, type, Qt::NoModifier,
                            static_cast<int>(m_time));
    }
    QWidget* m_widget;
    Qt::MouseButtons m_buttons;
    static inline quint64 m_time = 100000;
};
