// Virtual-key codes for Qt keys.
#pragma once

#include "VirtualKeys.h"

namespace platform::qt {
// The virtual-key code of a Qt key, 0 when there is none.
UINT VirtualKeyOf(int qtKey);
}
