// Bringing a top-level window to the front with the keyboard focus, as a
// modeless window does when it is asked for again.
#pragma once

#include "platform/user/window/CWnd.h"

// Raises the window above its siblings and activates it; FALSE without a window.
BOOL SetForegroundWindow(HWND hwnd);
