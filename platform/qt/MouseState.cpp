/*
 * Answers Win32-style questions about cursor and keys from Qt's state. A CursorTargetScope names
 * the widget that SetCursor acts on while the scope lives. KeyState collects key events through
 * Record, and IsDown reads them back, except for the generic modifiers, which it asks Qt for
 * directly.
 */
#include "MouseState.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "Cursor.h"
#include "KeyCodes.h"

namespace platform::qt {

namespace {
// A QPointer, so a target destroyed in the meantime reads as null instead of dangling.
QPointer<QWidget>& CursorTarget() {
    static QPointer<QWidget> target;
    return target;
}

// X11 keysyms of the keys that exist on both sides.
constexpr quint32 kShiftL = 0xffe1, kShiftR = 0xffe2, kControlL = 0xffe3, kControlR = 0xffe4, kAltL = 0xffe9,
                  kAltR = 0xffea, kAltGr = 0xfe03;
}  // namespace

// Scopes nest: the old target is saved before the new one is set, and the destructor puts it back.
CursorTargetScope::CursorTargetScope(QWidget* widget) : m_previous(CursorTarget()) { CursorTarget() = widget; }
CursorTargetScope::~CursorTargetScope() { CursorTarget() = m_previous; }
QWidget* CursorTargetScope::Current() { return CursorTarget(); }

KeyState& KeyState::Instance() {
    static KeyState state;
    return state;
}

void KeyState::Record(const QKeyEvent* event, bool down) {
    unsigned key = VirtualKeyOf(event->key());
    // Qt reports the same key for left and right modifiers, so the native keysym, where known,
    // overrides the generic code.
    switch (event->nativeVirtualKey()) {
    case kShiftL: key = VK_LSHIFT; break;
    case kShiftR: key = VK_RSHIFT; break;
    case kControlL: key = VK_LCONTROL; break;
    case kControlR: key = VK_RCONTROL; break;
    case kAltL: key = VK_LMENU; break;
    case kAltR:
    case kAltGr: key = VK_RMENU; break;
    default: break;
    }
    if (key == 0) return;
    // A set, so auto-repeated presses still need just one release.
    if (down) m_down.insert(key);
    else m_down.erase(key);
}

bool KeyState::IsDown(unsigned virtualKey) const {
    // Queried live, so a modifier released while another application had the focus does not seem
    // stuck.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    switch (virtualKey) {
    case VK_SHIFT: return modifiers & Qt::ShiftModifier;
    case VK_CONTROL: return modifiers & Qt::ControlModifier;
    case VK_MENU: return modifiers & Qt::AltModifier;
    default: return m_down.count(virtualKey) > 0;
    }
}

}  // namespace platform::qt

namespace {
struct StandardCursor {
    int id;
    QCursor cursor;
};
}  // namespace

// Handles point at static objects built on the first call, so they stay valid across calls and
// must not be freed.
HCURSOR LoadCursor(HINSTANCE, int id) {
    static StandardCursor arrow{IDC_ARROW, QCursor(Qt::ArrowCursor)};
    static StandardCursor ibeam{IDC_IBEAM, QCursor(Qt::IBeamCursor)};
    static StandardCursor hand{IDC_HAND, QCursor(Qt::PointingHandCursor)};
    switch (id) {
    case IDC_ARROW: return reinterpret_cast<HCURSOR>(&arrow);
    case IDC_IBEAM: return reinterpret_cast<HCURSOR>(&ibeam);
    case IDC_HAND: return reinterpret_cast<HCURSOR>(&hand);
    default: return nullptr;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    QWidget* target = platform::qt::CursorTargetScope::Current();
    if (!target || !cursor) return nullptr;
    // The cast holds only for handles that came from LoadCursor.
    target->setCursor(reinterpret_cast<StandardCursor*>(cursor)->cursor);
    return nullptr;
}
