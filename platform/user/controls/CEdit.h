// An edit control; every change of its text, typed or set, reaches the
// parent as WM_COMMAND with EN_CHANGE.
#pragma once

#include "platform/user/window/CWnd.h"

class CEdit : public CWnd {
public:
    // The selection as character positions; start == end when nothing is selected.
    void GetSel(int& start, int& end) const;
};
