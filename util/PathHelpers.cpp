#include "util/PathHelpers.h"

#include <cstring>

#include "platform/core/ModulePath.h"

char* GetModuleDirectory(char* directory) {
    char path[MAX_PATH] = "";
    char drive[MAX_PATH] = "";
    char folder[MAX_PATH] = "";
    if (GetModuleFileNameA(nullptr, path, MAX_PATH) != 0) _splitpath(path, drive, folder, nullptr, nullptr);
    // Both parts come from one path of less than MAX_PATH bytes, so they fit together.
    const size_t driveLength = std::strlen(drive);
    std::memcpy(directory, drive, driveLength);  // NOLINT(bugprone-not-null-terminated-result): the folder ends it
    std::memcpy(directory + driveLength, folder, std::strlen(folder) + 1);
    return directory;
}

bool FileExists(const char* path) {
    if (!path) return false;
    if (strnlen(path, MAX_PATH) >= static_cast<size_t>(MAX_PATH)) return false;
    return _access(path, 0) == 0;
}

void AddTrailingBackslash(CString& directory) {
    if (directory.IsEmpty()) return;
    directory.TrimRight(PATH_SEPARATOR);
    directory += PATH_SEPARATOR;
}
