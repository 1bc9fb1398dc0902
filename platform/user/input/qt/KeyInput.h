// Keys and the focus as Windows delivers them: each key message to the focus
// window only, with the PC key's codes in wParam and lParam, a character
// message after a key that types one; WM_SETFOCUS and WM_KILLFOCUS naming the
// window on the other side.
#pragma once

#include "platform/user/window/qt/HostedWidget.h"

class QFocusEvent;
class QKeyEvent;

namespace platform::qt {

bool TranslateKey(QWidget* widget, QKeyEvent* event, const BaseEvent& baseEvent);
bool TranslateFocus(CWnd* wnd, QWidget* widget, QFocusEvent* event, const BaseEvent& baseEvent);

}  // namespace platform::qt
