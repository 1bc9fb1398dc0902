// The resolution a window is shown at: 96 on an ordinary screen, 192 where
// every pixel of the program is drawn as two by two device pixels.
#pragma once

#include "platform/core/win_types.h"

struct HWND__;
using HWND = HWND__*;

UINT GetDpiForWindow(HWND hwnd);
