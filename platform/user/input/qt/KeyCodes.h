// Which PC key a Qt key event stands for, as Windows names it.
#pragma once

#include <Qt>

#include "platform/user/input/VirtualKeys.h"

class QKeyEvent;

namespace platform::qt {

struct PcKey {
    UINT virtualKey = 0;  // 0 when Windows has no code for the key
    UINT scanCode = 0;    // 0 when the event carries no native key code
    bool extended = false;
};

// `nativeScanCode` is the X key code Qt reports on X11 and Wayland (the Linux
// input code plus 8), which names the physical key whatever the layout.
PcKey PcKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);
PcKey PcKeyOf(const QKeyEvent* event);

}  // namespace platform::qt
