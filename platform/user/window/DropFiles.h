// Files dropped on a window from a file manager, the Windows way: a window
// that accepts them (DragAcceptFiles) is posted WM_DROPFILES with a drop
// handle when files are dropped on it or on any of its children that does
// not take them itself; the handler asks the handle for the files and the
// point, then frees it with DragFinish. Only local files count: a drop that
// holds none (text, a web address) goes its usual way, into an edit field for
// example.
#pragma once

#include "platform/core/win_types.h"

struct HWND__;
using HWND = HWND__*;
struct HDROP__;
using HDROP = HDROP__*;

void DragAcceptFiles(HWND window, BOOL accept);

// With index 0xFFFFFFFF the number of files; with no buffer the length of
// file `index` in bytes (without the terminator); else copies it, cut to
// `size` - 1 bytes, and returns the bytes copied. 0 for no such file.
UINT DragQueryFileA(HDROP drop, UINT index, char* file, UINT size);
// The point of the drop in the client coordinates of the window it went to.
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);
