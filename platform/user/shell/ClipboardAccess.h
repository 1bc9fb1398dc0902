// Putting data on the clipboard as Windows programs do: open it for a window,
// empty it, hand over global memory blocks one format each, close it. The
// formats reach other programs on closing: CF_TEXT (UTF-8 text, ending in a
// NUL) as text/plain, the registered format "PNG" as image/png, and a
// registered name that is a MIME type as itself.
#pragma once

#include "platform/core/GlobalMemory.h"
#include "platform/core/win_types.h"

struct HWND__;
using HWND = HWND__*;

constexpr UINT CF_TEXT = 1;

BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
// The clipboard owns the block from now on; null when the clipboard is not open.
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
BOOL CloseClipboard();
