// While a modal window is up, the keyboard can always reach it: a window it
// blocks that gets activated (a click on the disabled owner, the window
// manager's choice) hands the activation on to the modal window, as Windows
// brings a box forward; and Qt's own boxes (message boxes, the file and print
// dialogs) take the system keys as the layer's dialogs do: Alt+F4 closes
// them, Alt+Space opens their system menu, Alt and a character types nothing.
#pragma once

namespace platform::qt {

// Installs both once; every modal path calls it before its box shows.
void KeepModalWindowsReachable();

}  // namespace platform::qt
