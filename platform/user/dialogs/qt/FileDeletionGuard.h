// Choosing a file never deletes one. Qt's own file dialog deletes the chosen
// file, or a folder with everything in it, on the Delete key or its context
// menu's item; the program opens such dialogs itself and through Qt's print
// dialog (its "..." button), and neither may delete anything.
#pragma once

class QFileDialog;

namespace platform::qt {

// Turns off the Delete shortcut and hides the delete item of one dialog.
void KeepFilesFromDeletion(QFileDialog& dialog);

// Does the same for every file dialog the application shows from now on,
// including those Qt opens on its own; installed once.
void KeepEveryFileDialogFromDeleting();

}  // namespace platform::qt
