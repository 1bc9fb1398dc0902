// The font a window shows its text in, as a font handle (WM_GETFONT).
#pragma once

#include "platform/core/GdiTypes.h"

class CWnd;

namespace platform::qt {

// Null for a window without a widget. The handle stays valid while the
// window's font is unchanged and the window lives.
HFONT FontHandleOf(CWnd* wnd);

}  // namespace platform::qt
