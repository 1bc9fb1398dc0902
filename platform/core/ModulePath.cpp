/*
 * Provides the program's module handle and file name, splits paths and tests access. Results go
 * into caller buffers through utf8::CopyCut, and the file name comes from the override when one is
 * set, otherwise from the executable.
 */
#include "platform/core/ModulePath.h"

#include <string>
#include <string_view>

#include "platform/core/CString.h"
#include "platform/core/ExecutablePath.h"
#include "platform/core/FileCalls.h"

namespace {

const char g_moduleMarker = 0;
std::string g_moduleOverride;

}  // namespace

HINSTANCE AfxGetInstanceHandle() {
    // One module per process: any stable address inside it serves as its handle.
    return reinterpret_cast<HINSTANCE>(const_cast<char*>(&g_moduleMarker));
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    // Only the program's own handle or null is known; others give an empty string and 0.
    if (module && module != AfxGetInstanceHandle()) {
        buffer[0] = '\0';
        return 0;
    }
    const std::string path = g_moduleOverride.empty() ? platform::ExecutablePath() : g_moduleOverride;
    if (path.empty()) {
        buffer[0] = '\0';
        return 0;
    }
    const size_t copied = utf8::CopyCut(path, buffer, size);
    return copied < path.size() ? size : static_cast<DWORD>(copied);
}

namespace platform {
void OverrideModuleFileForTesting(const char* path) { g_moduleOverride = path ? path : ""; }
}  // namespace platform

// "/opt/app/a.tar.gz" gives "/opt/app/", "a.tar" and ".gz"; ".profile" has an empty name and is
// all extension. Null outputs are skipped, and a null path counts as empty.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    const std::string_view whole = path ? path : "";
    const size_t slash = whole.rfind(PATH_SEPARATOR);
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view name = whole.substr(nameStart);
    const size_t dot = name.rfind('.');
    const size_t limit = static_cast<size_t>(MAX_PATH);

    if (drive) drive[0] = '\0';
    if (dir) utf8::CopyCut(whole.substr(0, nameStart), dir, limit);
    // Without a dot, npos as the count takes the whole name.
    if (fname) utf8::CopyCut(name.substr(0, dot), fname, limit);
    if (ext) utf8::CopyCut(dot == std::string_view::npos ? std::string_view() : name.substr(dot), ext, limit);
}

int _access(const char* path, int mode) {
    if (!path) return -1;
    // Mode bits other than 2 and 4 are ignored, so mode 1 tests existence like mode 0.
    int how = 0;
    if (mode & 2) how |= W_OK;
    if (mode & 4) how |= R_OK;
    return platform::AccessPath(path, how == 0 ? F_OK : how) == 0 ? 0 : -1;
}
