// A button-class control; a click reaches the parent as WM_COMMAND with BN_CLICKED.
#pragma once

#include "platform/user/window/CWnd.h"

class CButton : public CWnd {};
