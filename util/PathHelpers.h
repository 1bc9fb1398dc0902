// The executable's folder and small path tests. Paths use the platform's
// separator ('/') and limit (MAX_PATH bytes, terminator included); the
// Windows names (AddTrailingBackslash) stay.
#pragma once

#include "platform/core/CString.h"

// Writes the folder of the running executable, ending in the separator, into
// `directory` (MAX_PATH bytes) and returns it; empty when it is not known.
char* GetModuleDirectory(char* directory);

// True when the path names an existing file or folder. Paths of MAX_PATH
// bytes or more are never looked up.
bool FileExists(const char* path);

// Makes a non-empty folder text end in exactly one separator.
void AddTrailingBackslash(CString& directory);
