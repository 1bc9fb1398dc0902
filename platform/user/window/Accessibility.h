// What assistive technology (a screen reader) is told about a window beyond
// what its class already says. Edits of a dialog template are named after the
// text label on their row (see CDialog); buttons and static texts speak their
// own text. A window that paints its own text, or shows only a picture, names
// itself here.
#pragma once

#include "platform/user/window/CWnd.h"

// The window's accessible name; an empty text takes back the name set here
// (a button then speaks its text again). FALSE without a window.
BOOL SetAccessibleName(CWnd* wnd, const char* name);
// A longer account of what the window shows; it is announced after the name.
BOOL SetAccessibleDescription(CWnd* wnd, const char* description);
// The window is a link to `address` (empty while it has none): a reader calls
// it a link, speaks its name (the text it shows, SetAccessibleName) and can
// tell where it leads; the reader's click action clicks it. FALSE without a
// window.
BOOL SetAccessibleLink(CWnd* wnd, const char* address);
