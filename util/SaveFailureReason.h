// Why a file could not be written, in one German sentence for a message box.
#pragma once

#include "platform/core/CString.h"

// `error` is the errno of the failed step; 0 when the system named none.
CString SaveFailureReason(int error);
