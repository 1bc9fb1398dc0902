// The panel (background and frame) of a single-line edit, drawn by the
// application's style and then copied. Qt's edit repaints its whole panel on
// every key although only its text changed, and Fusion strokes an antialiased
// rounded rectangle for it each time. The picture is the device's pixels
// right after the style drew the panel, kept with the pixels that lay under it
// before: the same panel (rectangle, state, palette, transform, render hints)
// drawn over the same pixels again gives the same pixels, so those are copied
// in, within the paint's clip, instead of being drawn.
#pragma once

class QLineEdit;

namespace platform::qt {

// Gives the edit a style that draws its panel from such a picture where it can.
void KeepEditPanelPicture(QLineEdit* edit);

// How many panels were copied from a picture since the program started.
long long EditPanelsCopied();

}  // namespace platform::qt
