/*
 * Answers the program's own path by asking the Win32 module query.
 */
#include "platform/core/ExecutablePath.h"

#include "platform/core/win32/NativeCalls.h"

namespace platform {

std::string ExecutablePath() { return win32::ModuleFilePath(); }

}  // namespace platform
