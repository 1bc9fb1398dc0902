/*
 * Finds the system and Windows directories and copies them into a caller's buffer. The system
 * directory is a constant; the Windows directory is worked out from the environment on each call
 * and its folders are made before it is returned. Both exported functions end in CopyDirectory,
 * which chooses between copying and reporting the size needed.
 */
#include "platform/core/SystemDirectories.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kSystemDirectory = "/usr/lib";

// A HOME that is unset or not absolute gives way to the user database, whose strings live in
// scratch until they are copied into the result.
std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    std::vector<char> scratch(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, scratch.data(), scratch.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

void StripTrailingSeparators(std::string& path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
}

// Like mkdir -p; existing directories are fine.
void MakeDirectories(const std::string& path) {
    // Parents come first: "/a/b" makes "/a", then "/a/b". Starting at 1 skips the root.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        const std::string prefix = path.substr(0, pos);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return;
    }
}

UINT CopyDirectory(const std::string& path, char* buffer, UINT size) {
    if (path.empty()) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    // The terminator needs room too: "/usr/lib" has 8 characters, so size 8 returns 9, while size
    // 9 copies and returns 8.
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
    std::string dir;
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        dir = xdg;
    } else {
        dir = HomeDirectory();
        if (dir.empty()) return {};
        StripTrailingSeparators(dir);
        if (dir != "/") dir += '/';
        dir += ".config";
    }
    StripTrailingSeparators(dir);
    MakeDirectories(dir);
    return dir;
}

}  // namespace platform

UINT GetSystemDirectoryA(char* buffer, UINT size) { return CopyDirectory(kSystemDirectory, buffer, size); }

UINT GetWindowsDirectoryA(char* buffer, UINT size) { return CopyDirectory(platform::WindowsDirectory(), buffer, size); }
