#include "platform/user/input/qt/KeyInput.h"

#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "platform/core/CallTrace.h"
#include "platform/user/controls/qt/EditCaret.h"
#include "platform/user/input/qt/InputState.h"
#include "platform/user/input/qt/KeyCodes.h"
#include "platform/user/window/qt/NativeState.h"
#include "platform/user/window/qt/OwnerFocus.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "platform/user/window/qt/WindowEnabling.h"

namespace platform::qt {

namespace {

// Alt pressed with no other key before its release: its release is a system key too.
bool g_altAlone = false;

bool Alive(CWnd* wnd, const QPointer<QWidget>& widget) { return widget && WindowOf(widget) == wnd; }

HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

struct KeyMessage {
    UINT message;
    LPARAM lParam;
};

KeyMessage KeyMessageOf(const QKeyEvent* event, const PcKey& key) {
    const bool down = event->type() == QEvent::KeyPress;
    // What the modifiers are after this event: the Alt key's own press holds Alt, its release does not.
    const bool alt = event->modifiers() & Qt::AltModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool altKey = event->key() == Qt::Key_Alt;
    if (down && !event->isAutoRepeat()) g_altAlone = altKey;
    else if (down && !altKey) g_altAlone = false;

    bool system = !control && (alt || key.virtualKey == VK_F10);
    if (!down && altKey) system = g_altAlone && !control;

    LPARAM lParam = 1 | static_cast<LPARAM>((key.scanCode & 0xFF) << 16);
    if (key.extended) lParam |= KF_EXTENDED_BIT;
    if (system && alt) lParam |= KF_ALTDOWN_BIT;
    if (!down) lParam |= KF_REPEAT_BIT | KF_UP_BIT;
    else if (event->isAutoRepeat()) lParam |= KF_REPEAT_BIT;
    if (down) return {system ? WM_SYSKEYDOWN : WM_KEYDOWN, lParam};
    return {system ? WM_SYSKEYUP : WM_KEYUP, lParam};
}

// The characters a key press types, as Unicode code points; Delete types none on Windows.
QList<uint> CharactersOf(const QKeyEvent* event, const PcKey& key) {
    if (key.virtualKey == VK_DELETE) return {};
    return event->text().toUcs4();
}

}  // namespace

bool TranslateKey(QWidget* widget, QKeyEvent* event, const BaseEvent& baseEvent) {
    NoteKeyEvent(event);
    // Windows sends a key to the focus window only: Qt must not hand it on to the parents.
    event->accept();
    CWnd* wnd = WindowOf(widget);
    if (!TakesInput(wnd)) return true;
    // A held key repeats as further presses, with no releases in between.
    if (event->type() == QEvent::KeyRelease && event->isAutoRepeat()) return true;

    const PcKey key = PcKeyOf(event);
    const KeyMessage keyMessage = KeyMessageOf(event, key);
    TraceCall(keyMessage.message);
    const QPoint pointer = PointerPos();
    NoteMessagePos(pointer);
    MSG msg{wnd->m_hWnd,
            keyMessage.message,
            key.virtualKey,
            keyMessage.lParam,
            static_cast<DWORD>(event->timestamp()),
            POINT{pointer.x(), pointer.y()}};
    const QPointer<QWidget> guard = widget;
    if (PassesPreTranslation(wnd, &msg) || !Alive(wnd, guard)) return true;
    // A system key is the window's and the dialog's, never the native control's:
    // Alt+letter and Alt+Space type nothing, as in a Windows edit.
    const bool systemKey = msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP;
    std::function<void()> native;
    if (!systemKey) native = [&] { DeliverKeyToControl(widget, event, [&] { baseEvent(event); }); };
    PlatformAccess::Deliver(wnd, msg.message, msg.wParam, msg.lParam, std::move(native));
    event->accept();

    // The character follows the key down as a message of its own from the queue.
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return true;
    const UINT charMessage = msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    for (uint character : CharactersOf(event, key)) {
        if (!Alive(wnd, guard)) break;
        DispatchQueued(wnd, charMessage, character, msg.lParam);
    }
    return true;
}

namespace {

// The widget that had the focus before the change being told now, whether one
// of ours or not: Qt says so only after the focus events.
QPointer<QWidget> g_focusBefore;

void FollowFocusChanges() {
    static const bool connected = [] {
        QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) { g_focusBefore = now; });
        return true;
    }();
    (void)connected;
}

}  // namespace

bool TranslateFocus(CWnd* wnd, QWidget* widget, QFocusEvent* event, const BaseEvent& baseEvent) {
    FollowFocusChanges();
    const bool in = event->type() == QEvent::FocusIn;
    // The window on the other side, whether it is one of ours or a box's button.
    QWidget* other = in ? g_focusBefore.data() : QApplication::focusWidget();
    if (other == widget) other = nullptr;
    if (in) NoteFocusOfWindow(widget);
    bool result = true;
    PlatformAccess::Deliver(wnd, in ? WM_SETFOCUS : WM_KILLFOCUS, reinterpret_cast<WPARAM>(HandleOf(other)), 0,
                            [&] { result = baseEvent(event); });
    return result;
}

}  // namespace platform::qt
