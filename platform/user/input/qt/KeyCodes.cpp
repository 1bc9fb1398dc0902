#include "platform/user/input/qt/KeyCodes.h"

#include <QKeyEvent>

namespace platform::qt {

namespace {

// The X key code is the Linux input code plus 8; Linux numbers the keys of the
// main block, the function keys up to F12 and the number pad as the PC's own
// scan codes do (Esc 1 ... F12 88). The others are Windows' extended keys.
constexpr quint32 kXKeyCodeOffset = 8;

struct Extended {
    quint32 linuxCode;
    UINT scanCode;
};
constexpr Extended kExtendedKeys[] = {
    {96, 0x1C},   // Enter of the number pad
    {97, 0x1D},   // right Ctrl
    {98, 0x35},   // / of the number pad
    {99, 0x37},   // Print
    {100, 0x38},  // right Alt (AltGr)
    {102, 0x47},  // Home
    {103, 0x48},  // Up
    {104, 0x49},  // Page Up
    {105, 0x4B},  // Left
    {106, 0x4D},  // Right
    {107, 0x4F},  // End
    {108, 0x50},  // Down
    {109, 0x51},  // Page Down
    {110, 0x52},  // Insert
    {111, 0x53},  // Delete
    {125, 0x5B},  // left Windows key
    {126, 0x5C},  // right Windows key
    {127, 0x5D},  // context-menu key
};
constexpr quint32 kLinuxNumLock = 69;
constexpr quint32 kLinuxPause = 119;
constexpr quint32 kLinuxLastPlain = 88;
constexpr quint32 kLinuxDigit1 = 2, kLinuxDigit0 = 11;

bool ScanCodeOf(quint32 nativeScanCode, PcKey& key) {
    if (nativeScanCode <= kXKeyCodeOffset) return false;
    const quint32 code = nativeScanCode - kXKeyCodeOffset;
    if (code == kLinuxNumLock) {
        key.scanCode = 0x45;
        key.extended = true;
        return true;
    }
    if (code == kLinuxPause) {
        key.scanCode = 0x45;
        key.extended = false;
        return true;
    }
    if (code <= kLinuxLastPlain) {
        key.scanCode = code;
        key.extended = false;
        return true;
    }
    for (const Extended& e : kExtendedKeys)
        if (e.linuxCode == code) {
            key.scanCode = e.scanCode;
            key.extended = true;
            return true;
        }
    return false;
}

UINT NumberPadKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_NUMPAD0 + static_cast<UINT>(qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return 0;
    }
}

UINT PlainKey(int qtKey) {
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<UINT>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return VK_LWIN;
    case Qt::Key_Super_R: return VK_RWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Semicolon:
    case Qt::Key_Udiaeresis: return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_NumberSign: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_Odiaeresis: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_ssharp: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_AsciiCircum:
    case Qt::Key_Dead_Circumflex: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_Dead_Acute: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_Adiaeresis: return VK_OEM_7;
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Bar: return VK_OEM_102;
    default: return 0;
    }
}

// Extended by what the key is, for events that carry no native key code.
bool IsExtendedKey(UINT vk, bool numberPad) {
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE: return !numberPad;  // the number pad's own navigation keys are not
    case VK_RETURN: return numberPad;
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_SNAPSHOT:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS: return true;
    default: return false;
    }
}

}  // namespace

PcKey PcKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
    PcKey key;
    const bool numberPad = modifiers & Qt::KeypadModifier;
    key.virtualKey = numberPad ? NumberPadKey(qtKey) : 0;
    if (!key.virtualKey) key.virtualKey = PlainKey(qtKey);
    const bool known = ScanCodeOf(nativeScanCode, key);
    if (!known) key.extended = IsExtendedKey(key.virtualKey, numberPad);
    // The digit row names its digits whatever Shift makes of them (! " § ...).
    if (known && !numberPad) {
        const quint32 code = nativeScanCode - kXKeyCodeOffset;
        if (code >= kLinuxDigit1 && code <= kLinuxDigit0)
            key.virtualKey = code == kLinuxDigit0 ? '0' : '1' + (code - kLinuxDigit1);
    }
    return key;
}

PcKey PcKeyOf(const QKeyEvent* event) { return PcKeyOf(event->key(), event->modifiers(), event->nativeScanCode()); }

}  // namespace platform::qt
