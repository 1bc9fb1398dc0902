// The native controls a dialog template asks for, each reporting its changes
// and clicks to its parent window as WM_COMMAND.
#pragma once

#include <QFont>

#include "platform/user/dialogs/Resources.h"

class QWidget;

namespace platform::qt {

// The stand-in for the described 8-point dialog font.
QFont DialogFont();
QWidget* MakeTemplateControl(const DialogItemTemplate& item, QWidget* parent);

}  // namespace platform::qt
