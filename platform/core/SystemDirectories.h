// The system and Windows directories of the platform. The Windows directory is
// where profile files without a directory live, created when missing: on Linux
// $XDG_CONFIG_HOME, else ~/.config; on Windows the folder Quorvex in the
// user's application data (the program's own folder is not the user's to write).
#pragma once

#include <string>

#include "platform/core/win_types.h"

// Both write the directory without a trailing separator and return its length.
// When the buffer is too small they write an empty text and return the size
// needed, terminator included; 0 when the directory cannot be obtained.
UINT GetSystemDirectoryA(char* buffer, UINT size);
UINT GetWindowsDirectoryA(char* buffer, UINT size);

namespace platform {
// The Windows directory as text (empty when there is no home directory).
std::string WindowsDirectory();
}  // namespace platform
