#include "MessageBeep.h"

#include "Services.h"

BOOL MessageBeep(UINT) {
    Services().Beep();
    return TRUE;
}
