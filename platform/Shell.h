// Opening documents and addresses through the desktop.
#pragma once

#include "CWnd.h"
#include "Cursor.h"

// Only the verb "open" is known; the file is handed to the desktop's opener as
// an address, never to a shell. Returns a value above 32 on success, 2 when
// the desktop could not open it.
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* directory, int showCommand);
