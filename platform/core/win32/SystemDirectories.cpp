#include "platform/core/SystemDirectories.h"

#include <cstring>

#include "platform/core/win32/NativeCalls.h"

namespace {

// The program's folder under Program Files is not the user's to write: the
// profile lives in the user's application data, shared by every copy.
constexpr const char* kProfileFolder = "Quorvex";

UINT CopyDirectory(const std::string& path, char* buffer, UINT size) {
    if (path.empty()) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    if (!buffer || path.size() >= size) {
        if (buffer && size > 0) buffer[0] = '\0';
        return static_cast<UINT>(path.size() + 1);
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<UINT>(path.size());
}

}  // namespace

namespace platform {

std::string WindowsDirectory() {
    std::string dir = win32::ApplicationDataFolder();
    if (dir.empty()) return {};
    dir += '/';
    dir += kProfileFolder;
    win32::MakeFolders(dir);
    return dir;
}

}  // namespace platform

UINT GetSystemDirectoryA(char* buffer, UINT size) {
    return CopyDirectory(platform::win32::SystemFolder(), buffer, size);
}

UINT GetWindowsDirectoryA(char* buffer, UINT size) { return CopyDirectory(platform::WindowsDirectory(), buffer, size); }
