// What assistive technology (a screen reader) is told about a window beyond
// what its class already says. Edits of a dialog template are named after the
// text label on their row (see CDialog); buttons and static texts speak their
// own text. A window that paints its own text, or shows only a picture, names
// itself here.
#pragma once

#include <functional>

#include "platform/core/CString.h"
#include "platform/user/window/CWnd.h"

// The window's accessible name; an empty text takes back the name set here
// (a button then speaks its text again). FALSE without a window.
BOOL SetAccessibleName(CWnd* wnd, const char* name);
// A longer account of what the window shows; it is announced after the name.
BOOL SetAccessibleDescription(CWnd* wnd, const char* description);
// The same for a description that costs more to build than the window costs
// to paint (the account of every row of a table): `describe` builds it when a
// reader reads it, so it is always the current one and nobody pays for it
// while no reader listens. The window's role stays what it was. FALSE without
// a window.
BOOL SetAccessibleDescriber(CWnd* wnd, std::function<CString()> describe);
// What the describer gives may have changed: a reader that listens hears the
// new text, if it is new; otherwise nothing is built.
void AccessibleDescriptionChanged(CWnd* wnd);
// The window is a link to `address` (empty while it has none): a reader calls
// it a link, speaks its name (the text it shows, SetAccessibleName) and can
// tell where it leads; the reader's click action clicks it. FALSE without a
// window.
BOOL SetAccessibleLink(CWnd* wnd, const char* address);
