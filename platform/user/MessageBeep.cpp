/*
 * Passes the beep to Services(), ignoring the argument, and reports success.
 */
#include "platform/user/MessageBeep.h"

#include "platform/user/Services.h"

BOOL MessageBeep(UINT) {
    Services().Beep();
    return TRUE;
}
