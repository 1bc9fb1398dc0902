/*
 * Plays the services' one beep whatever the type, and reports success.
 */
#include "platform/user/shell/MessageBeep.h"

#include "platform/user/shell/Services.h"

BOOL MessageBeep(UINT) {
    Services().Beep();
    return TRUE;
}
