// The system commands (WM_SYSCOMMAND) beyond the ones every window knows.
#pragma once

#include "platform/core/win_types.h"

// A system key typed a character (lParam): Alt+Space opens the system menu,
// any other letter asks the menu bar for it.
constexpr UINT SC_KEYMENU = 0xF100;

class CMenu;

// The items every system menu starts with, as far as the window's styles
// allow them: "Minimieren" with WS_MINIMIZEBOX, then "Schließen".
void AppendStandardSystemItems(CMenu& menu, DWORD style);
