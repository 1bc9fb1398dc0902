// The warning sounds; all of them are the desktop's beep here.
#pragma once

#include "platform/core/win_types.h"

BOOL MessageBeep(UINT type);
