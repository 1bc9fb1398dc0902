// The running module: its handle, its file name, and the C runtime's path
// splitting and access test on the layer's UTF-8 paths.
#pragma once

#include "platform/core/PathLimits.h"
#include "platform/core/win_types.h"

#ifdef _WIN32
#include <io.h>
#include <stdlib.h>
// Windows' C runtime has both under these names, for paths in the ANSI code
// page; the layer's, for UTF-8 paths, stand in for them.
#define _splitpath QuorvexSplitPath
#define _access QuorvexAccess
#endif

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

// The handle of the program's own module (never null).
HINSTANCE AfxGetInstanceHandle();

// Full path of the running executable. A null module means the program itself.
// A path that does not fit is cut to size - 1 bytes (never inside a UTF-8
// character) and size is returned; otherwise the length without terminator.
// Returns 0 when the path cannot be obtained.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// Splits a path into drive (always empty here), directory (up to and including
// the last '/'), file name and extension (from the last '.' of the file name).
// Every part that is asked for must hold MAX_PATH bytes; longer parts are cut.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);

// Mode 0 tests existence, 2 writing, 4 reading, 6 both. Returns 0 or -1.
int _access(const char* path, int mode);

namespace platform {
// For tests: the program's file is taken to be `path` (its folder is then the
// program's folder); nullptr goes back to the running executable.
void OverrideModuleFileForTesting(const char* path);
}  // namespace platform
