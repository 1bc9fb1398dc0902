// A static control: text, centred text, an icon or a sunken frame. It lets
// the mouse through to its parent.
#pragma once

#include "platform/user/window/CWnd.h"

class CStatic : public CWnd {
public:
    HICON SetIcon(HICON icon);
    HICON GetIcon() const { return m_icon; }

private:
    HICON m_icon = nullptr;
};
