// Where a window is and how it shows: rectangles, moving, showing, painting.
#include <algorithm>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/HostedWidget.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

// Paints at once, within the call. While paintSent is set, DispatchEvent skips the pre-translation
// that a paint from the queue goes through. The old value is put back rather than cleared, so a
// repaint nested in another leaves the outer one's mark alone.
void RepaintNow(CWnd* wnd) {
    QWidget* widget = platform::qt::WidgetOf(wnd);
    if (!widget) return;
    auto* state = PlatformAccess::State(wnd);
    const bool saved = state->paintSent;
    state->paintSent = true;
    const QPointer<QWidget> guard = widget;
    widget->repaint();
    // The paint handler may have destroyed the window or handed its widget to another CWnd, so the
    // state is touched only while the widget still belongs to this one.
    if (guard && platform::qt::WindowOf(guard) == wnd) state->paintSent = saved;
}

}  // namespace

void CWnd::GetClientRect(RECT* rect) const {
    if (!rect) return;
    *rect = RECT{};
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return;
    const QPoint origin = m_native->clientOrigin;
    // The origin is the border on one side and counts twice: a width of 200 with an origin of 2
    // leaves 196. A widget smaller than its borders gives 0, not a negative size.
    rect->right = std::max(0, widget->width() - 2 * origin.x());
    rect->bottom = std::max(0, widget->height() - 2 * origin.y());
}

void CWnd::GetWindowRect(RECT* rect) const {
    if (!rect) return;
    *rect = RECT{};
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return;
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    rect->left = topLeft.x();
    rect->top = topLeft.y();
    // Right and bottom lie one past the last pixel, so right minus left is the width; QRect's own
    // right() would be one less.
    rect->right = topLeft.x() + widget->width();
    rect->bottom = topLeft.y() + widget->height();
}

void CWnd::ScreenToClient(POINT* point) const {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget || !point) return;
    // Qt's coordinates start at the widget's corner, client coordinates inside the border: widget
    // point (12, 7) with origin (2, 2) becomes (10, 5). ClientToScreen adds the origin before
    // mapping, which undoes this.
    const QPoint p = widget->mapFromGlobal(QPoint(point->x, point->y)) - m_native->clientOrigin;
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ClientToScreen(POINT* point) const {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget || !point) return;
    const QPoint p = widget->mapToGlobal(QPoint(point->x, point->y) + m_native->clientOrigin);
    point->x = p.x();
    point->y = p.y();
}

void CWnd::ScreenToClient(RECT* rect) const {
    if (!rect) return;
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(RECT* rect) const {
    if (!rect) return;
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return;
    // Qt wants a size where the RECT holds edges: {10, 20, 110, 70} becomes 100 by 50 at (10, 20).
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (repaint) widget->update();
}

void CWnd::InvalidateRect(const RECT* rect, BOOL) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return;
    // The rectangle is in client coordinates and is shifted by the origin for Qt; null marks the
    // whole widget. Either way update() only schedules the paint.
    if (rect) {
        const QPoint origin = m_native->clientOrigin;
        widget->update(
            QRect(rect->left + origin.x(), rect->top + origin.y(), rect->right - rect->left, rect->bottom - rect->top));
    } else {
        widget->update();
    }
}

void CWnd::ValidateRect(const RECT*) {
    // Qt clears what a paint event covered by itself; nothing stays marked.
}

BOOL CWnd::RedrawWindow(const RECT* update, void*, UINT flags) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    if (flags & RDW_INVALIDATE) InvalidateRect(update, (flags & RDW_ERASE) ? TRUE : FALSE);
    // Comes after the invalidation and repaints the whole widget, whatever rectangle was given.
    if (flags & RDW_UPDATENOW) RepaintNow(this);
    return TRUE;
}

void CWnd::UpdateWindow() { RepaintNow(this); }

BOOL CWnd::ShowWindow(int command) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    // Read before the switch, because the result tells how the window was, not whether the command
    // worked.
    const BOOL wasVisible = widget->isVisible();
    switch (command) {
    case SW_HIDE: widget->hide(); break;
    case SW_MINIMIZE: widget->showMinimized(); break;
    case SW_RESTORE: widget->showNormal(); break;
    default: widget->show(); break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    QWidget* widget = platform::qt::WidgetOf(this);
    return widget && widget->isVisible();
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return FALSE;
    if (!(flags & SWP_NOMOVE)) widget->move(x, y);
    if (!(flags & SWP_NOSIZE)) {
        // A fixed size also keeps the user from resizing a top-level window; a child just takes
        // the new size.
        if (widget->isWindow()) widget->setFixedSize(cx, cy);
        else widget->resize(cx, cy);
    }
    return TRUE;
}

void CWnd::CenterWindow(CWnd*) {
    QWidget* widget = platform::qt::WidgetOf(this);
    if (!widget) return;
    QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect work = screen->availableGeometry();
    // move() places a top-level window by its frame, so the frame's size is what gets centred: 400
    // by 300 in a work area of 1920 by 1040 at (0, 0) lands at (760, 370).
    const QSize frame = widget->frameGeometry().size();
    widget->move(work.left() + (work.width() - frame.width()) / 2, work.top() + (work.height() - frame.height()) / 2);
}

BOOL CWnd::IsIconic() const {
    QWidget* widget = platform::qt::WidgetOf(this);
    return widget && widget->isMinimized();
}
