// The dialog controls the system binds to members. They are plain windows
// over the native control; the dialog template decides which native control.
#pragma once

#include "CWnd.h"

class CStatic : public CWnd {
public:
    HICON SetIcon(HICON icon);
    HICON GetIcon() const { return m_icon; }

private:
    HICON m_icon = nullptr;
};

class CEdit : public CWnd {};

class CButton : public CWnd {};
