// A system menu on screen, for the layer's dialogs and for Qt's own boxes
// alike: each item of the menu as Qt's popup, its key ("\tAlt+F4") shown
// at the right.
#pragma once

#include "platform/core/win_types.h"

class CMenu;
class QPoint;
class QWidget;

namespace platform::qt {

// Shows `menu` at a screen point until an item is chosen (its command id) or
// the menu is dismissed (0).
UINT RunSystemMenu(const CMenu& menu, QWidget* parent, const QPoint& global);

}  // namespace platform::qt
