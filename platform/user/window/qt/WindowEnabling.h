// Whether a window takes input: Windows keeps one enabled bit per window
// (WS_DISABLED), and a window gets no input while it or a window it sits in
// is disabled, though its own bit and look stay as they are.
#pragma once

class CWnd;

namespace platform::qt {

bool TakesInput(const CWnd* wnd);

}  // namespace platform::qt
