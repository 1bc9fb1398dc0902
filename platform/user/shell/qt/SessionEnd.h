// A desktop ends its session by sending SIGTERM (SIGHUP when the terminal
// goes; Windows asks the program first): the main window then gets WM_CLOSE,
// as when the user closes it, so whatever its close handler keeps is kept.
// Without a main window the loop ends.
#pragma once

namespace platform::qt {

// Call once, after the application object of Qt exists.
void CloseMainWindowAtSessionEnd();

}  // namespace platform::qt
