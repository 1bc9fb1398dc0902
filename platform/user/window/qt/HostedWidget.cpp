#include "platform/user/window/qt/HostedWidget.h"

#include <cstdlib>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>

#include "platform/user/input/qt/CursorTarget.h"
#include "platform/user/input/qt/InputState.h"
#include "platform/user/input/qt/KeyInput.h"
#include "platform/user/shell/Services.h"
#include "platform/user/shell/qt/QtTranslations.h"
#include "platform/user/window/qt/DropTarget.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/PostedMessage.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace platform::qt {

namespace {

bool Alive(CWnd* wnd, const QPointer<QWidget>& widget) { return widget && WindowOf(widget) == wnd; }

struct ButtonMessages {
    UINT down, up, doubleClick;
};

// Null for buttons Windows has no messages for here (back, forward ...).
const ButtonMessages* MessagesOf(Qt::MouseButton button) {
    static constexpr ButtonMessages left{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    static constexpr ButtonMessages right{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    static constexpr ButtonMessages middle{WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    switch (button) {
    case Qt::LeftButton: return &left;
    case Qt::RightButton: return &right;
    case Qt::MiddleButton: return &middle;
    default: return nullptr;
    }
}

// The time of the event, when the display gave it one; else the layer's clock.
qint64 EventTime(const QInputEvent* event) {
    return event->timestamp() ? static_cast<qint64>(event->timestamp()) : static_cast<qint64>(Services().TickCount());
}

// Windows decides at the second press whether it makes a double click: same
// window, same button, within the double-click time and distance, and not the
// third press of a run.
struct LastPress {
    QPointer<QWidget> widget;
    Qt::MouseButton button = Qt::NoButton;
    qint64 time = 0;
    QPoint global;
    bool wasSecond = false;
};
LastPress g_lastPress;
// Qt follows a second press with a double-click event of its own.
Qt::MouseButton g_pressJustTranslated = Qt::NoButton;

bool IsSecondPress(QWidget* widget, const QMouseEvent* event) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    const qint64 time = EventTime(event);
    const QPoint global = event->globalPosition().toPoint();
    const int distance = hints->mouseDoubleClickDistance();
    const bool second = !g_lastPress.wasSecond && g_lastPress.widget == widget &&
                        g_lastPress.button == event->button() && time >= g_lastPress.time &&
                        time - g_lastPress.time <= hints->mouseDoubleClickInterval() &&
                        std::abs(global.x() - g_lastPress.global.x()) <= distance &&
                        std::abs(global.y() - g_lastPress.global.y()) <= distance;
    g_lastPress = LastPress{widget, event->button(), time, global, second};
    return second;
}

// The window Windows finds under the pointer: the deepest visible child of
// the top-level window at that point (static controls let the pointer
// through); null when the pointer is outside that window. Qt keeps sending
// a pressed widget the moves and the release (its implicit grab); Windows
// does that only for a window that took the capture.
CWnd* WindowUnderPointer(QWidget* receiver, const QPoint& global) {
    QWidget* top = receiver->window();
    const QPoint local = top->mapFromGlobal(global);
    if (!top->rect().contains(local)) return nullptr;
    QWidget* hit = top->childAt(local);
    for (QWidget* w = hit ? hit : top; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (CWnd* wnd = WindowOf(w)) return wnd;
    return nullptr;
}

// The window that takes the pointer there: under a disabled window, the
// parent of the outermost disabled one; nothing while the top-level window
// is disabled.
CWnd* EnabledWindowAt(CWnd* under) {
    if (!under || !WidgetOf(under)) return nullptr;
    CWnd* target = under;
    for (CWnd* w = under; w; w = w->GetParent()) {
        const bool topLevel = WidgetOf(w)->isWindow();
        if (!w->IsWindowEnabled()) {
            if (topLevel) return nullptr;
            target = w->GetParent();
        }
        if (topLevel) break;
    }
    return target;
}

MSG QueuedMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD time) {
    return MSG{wnd->m_hWnd, message, wParam, lParam, time, MessagePos()};
}

// The message a Qt mouse event makes for `target`: WM_MOUSEMOVE, or the
// button's down, up or double-click message; 0 for a button Windows has no
// message for here (back, forward ...).
UINT MouseMessageFor(CWnd* target, QMouseEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove) return WM_MOUSEMOVE;
    const ButtonMessages* messages = MessagesOf(event->button());
    if (!messages) return 0;
    if (type == QEvent::MouseButtonRelease) return messages->up;
    // A double-click event of Qt's own that follows no press is a second press by Qt's judgement.
    const bool second = IsSecondPress(WidgetOf(target), event) || type == QEvent::MouseButtonDblClick;
    if (type == QEvent::MouseButtonPress) g_pressJustTranslated = event->button();
    return second && PlatformAccess::State(target)->classDoubleClicks ? messages->doubleClick : messages->down;
}

// Win32 asks the window under the pointer about the cursor before every mouse
// message that is not captured. `shown` is the widget whose cursor Qt shows.
// False when the answer destroyed the window.
bool AskForCursor(CWnd* target, QWidget* shown, UINT message) {
    const QPointer<QWidget> guard = WidgetOf(target);
    CursorTargetScope scope(guard, shown);
    target->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(target->m_hWnd),
                        MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(message)));
    return Alive(target, guard);
}

// Whatever the handlers did, no capture outlives the last button, whichever it was.
struct CaptureEndsWithTheLastButton {
    const QMouseEvent* event;
    ~CaptureEndsWithTheLastButton() {
        if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton && CaptureWindow())
            SetCaptureWindow(nullptr);
    }
};

// Counts the mouse events translated, so an enter can tell whether one followed it.
unsigned g_mouseEventsTranslated = 0;

bool TranslateMouse(QWidget* widget, QMouseEvent* event, const BaseEvent& baseEvent) {
    ++g_mouseEventsTranslated;
    const CaptureEndsWithTheLastButton captureCheck{event};
    const QEvent::Type type = event->type();
    const QPoint global = event->globalPosition().toPoint();
    NoteMouseEvent(global, event->buttons(), event->modifiers());
    CWnd* wnd = WindowOf(widget);
    CWnd* under = EnabledWindowAt(WindowUnderPointer(widget, global));
    NotePointerWindow(under);
    // Where Windows sends a mouse message: the capture first.
    CWnd* target = CaptureWindow() ? CaptureWindow() : under;

    if (type == QEvent::MouseButtonDblClick && g_pressJustTranslated == event->button()) {
        g_pressJustTranslated = Qt::NoButton;
        // Told already by the press; the native control may still select a word.
        if (target == wnd) baseEvent(event);
        event->accept();
        return true;
    }
    g_pressJustTranslated = Qt::NoButton;

    event->accept();
    if (!target) return true;
    QWidget* targetWidget = WidgetOf(target);
    const QPointer<QWidget> guard = targetWidget;

    const UINT message = MouseMessageFor(target, event);
    if (!message) return true;  // accepted above: no parent hears it either

    const QPoint local = target == wnd ? event->position().toPoint() : targetWidget->mapFromGlobal(global);
    const QPoint client = local - ClientOrigin(targetWidget);
    const LPARAM position = MAKELPARAM(static_cast<WORD>(static_cast<short>(client.x())),
                                       static_cast<WORD>(static_cast<short>(client.y())));
    const WPARAM flags = MouseKeyFlags();

    if (!CaptureWindow() && !AskForCursor(target, widget, message)) return true;

    MSG msg = QueuedMessage(target, message, flags, position, static_cast<DWORD>(EventTime(event)));
    if (!PassesPreTranslation(target, &msg) && Alive(target, guard)) {
        std::function<void()> native;
        if (target == wnd)
            native = [&] {
                baseEvent(event);
                // A button takes the pointer while it is held, so that letting go
                // outside leaves it unpressed and unclicked, as a Windows button.
                if (message == WM_LBUTTONDOWN && qobject_cast<QAbstractButton*>(targetWidget) && Alive(target, guard))
                    SetCaptureWindow(target);
            };
        PlatformAccess::Deliver(target, message, flags, position, std::move(native));
        if (Alive(target, guard)) NotePointerOver(target);
    }
    CheckTrackedLeaves();
    // Windows hands a mouse message to one window only: Qt must not pass it on to the parent.
    event->accept();
    return true;
}

// Windows tells a window the pointer came in by a WM_MOUSEMOVE, even when it
// comes back to the very pixel it left from, where Qt reports an enter and no
// move. An enter that Qt follows with a mouse event of its own needs none.
void TranslateEnter(QWidget* widget, const QEnterEvent* enter) {
    // Anywhere else the window system reports the move that brought the pointer there.
    if (enter->globalPosition().toPoint() != PointerPos()) return;
    const unsigned translatedBefore = g_mouseEventsTranslated;
    const QPointF local = enter->position(), global = enter->globalPosition();
    QTimer::singleShot(0, widget, [widget, translatedBefore, local, global] {
        CWnd* wnd = WindowOf(widget);
        if (!wnd || g_mouseEventsTranslated != translatedBefore || CaptureWindow() ||
            EnabledWindowAt(WindowUnderPointer(widget, global.toPoint())) != wnd)
            return;
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, QGuiApplication::mouseButtons(),
                         QGuiApplication::keyboardModifiers());
        TranslateMouse(widget, &move, [](QEvent*) { return true; });
    });
}

}  // namespace

bool PassesPreTranslation(CWnd* wnd, MSG* msg) {
    TraceCall(msg->message);
    for (CWnd* w = wnd; w; w = w->GetParent())
        if (w->PreTranslateMessage(msg)) return true;
    return false;
}

void DispatchQueued(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, const QPoint* queuedAt) {
    QWidget* widget = WidgetOf(wnd);
    if (!widget) return;
    const QPointer<QWidget> guard = widget;
    NoteMessagePos(queuedAt ? *queuedAt : PointerPos());
    MSG msg = QueuedMessage(wnd, message, wParam, lParam, 0);
    TraceCall(message);
    if (PassesPreTranslation(wnd, &msg)) return;
    if (Alive(wnd, guard)) wnd->SendMessage(msg.message, msg.wParam, msg.lParam);
}

bool DispatchEvent(QWidget* widget, QEvent* event, const BaseEvent& baseEvent) {
    CWnd* wnd = WindowOf(widget);
    if (!wnd) return baseEvent(event);
    auto* state = PlatformAccess::State(wnd);

    if (event->type() == PostedMessageEventType()) {
        const auto* posted = static_cast<const PostedMessage*>(event);
        DispatchQueued(wnd, posted->message, posted->wParam, posted->lParam, &posted->pointer);
        return true;
    }

    switch (event->type()) {
    case QEvent::Paint: {
        bool result = true;
        const QPointer<QWidget> guard = widget;
        // A paint from the queue passes the pre-translation; UpdateWindow's is sent past it.
        if (!state->paintSent) {
            NoteMessagePos(PointerPos());
            MSG msg = QueuedMessage(wnd, WM_PAINT, 0, 0, 0);
            if (PassesPreTranslation(wnd, &msg) || !Alive(wnd, guard)) return true;
        }
        state->painting = true;
        state->paintRegion = static_cast<QPaintEvent*>(event)->region();
        PlatformAccess::Deliver(wnd, WM_PAINT, 0, 0, [&] { result = baseEvent(event); });
        if (Alive(wnd, guard)) {
            state->painting = false;
            state->paintRegion = QRegion();
        }
        return result;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return TranslateMouse(widget, static_cast<QMouseEvent*>(event), baseEvent);
    case QEvent::KeyPress:
    case QEvent::KeyRelease: TraceCall(); return TranslateKey(widget, static_cast<QKeyEvent*>(event), baseEvent);
    case QEvent::Leave: {
        const bool result = baseEvent(event);
        NotePointerLeft(wnd);
        return result;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: return TranslateFocus(wnd, widget, static_cast<QFocusEvent*>(event), baseEvent);
    case QEvent::ContextMenu:
        // The menu key reached the dialog keyboard as a key already (X11 reports it twice).
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) return true;
        // A control's own menu (an edit's) is Qt's, and speaks German from its first showing.
        UseGermanQtTranslations();
        return baseEvent(event);
    case QEvent::Enter: {
        const bool result = baseEvent(event);
        TranslateEnter(widget, static_cast<QEnterEvent*>(event));
        return result;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return HandleFileDrag(widget, event) || baseEvent(event);
    case QEvent::Close:
        // Closing is the window's decision (WM_CLOSE), never Qt's.
        event->ignore();
        wnd->SendMessage(WM_CLOSE);
        return true;
    default: return baseEvent(event);
    }
}

}  // namespace platform::qt
