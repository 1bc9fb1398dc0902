// Opening documents and addresses through the desktop.
#pragma once

#include "CWnd.h"
#include "Cursor.h"

// Only the verb "open" is known, and only for web and mail addresses (http,
// https, mailto): the address goes to the desktop's opener, never to a shell.
// Returns a value above 32 on success, 5 for anything that is not such an
// address, 2 when the desktop could not open it.
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* directory, int showCommand);
