// Where the keyboard goes when a window goes: Windows activates the owner of
// an active window that is hidden or destroyed, and a dialog being activated
// gives the focus back to the control that had it. Qt leaves that to the
// window system, which without a window manager gives the keyboard to nobody.
#pragma once

class QWidget;

namespace platform::qt {

// `control` has just got the focus: its top-level window gets it back there.
void NoteFocusOfWindow(QWidget* control);

// Hides `widget`; a top-level window that held the keyboard hands it to its
// owner (when that is shown and enabled), with the focus on the owner's
// control that had it last.
void HideAndActivateOwner(QWidget* widget);

// Makes `window` the active window at once, with the focus on `control` when
// that is still an enabled control of it; the window system follows.
void ActivateWithFocus(QWidget* window, QWidget* control);

}  // namespace platform::qt
