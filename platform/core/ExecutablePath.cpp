/*
 * Reads the /proc link to the running program, retrying with a doubled buffer.
 */
#include "platform/core/ExecutablePath.h"

#include <unistd.h>

namespace platform {

std::string ExecutablePath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) return {};
        // readlink truncates silently, so a full buffer, 256 of 256, may hold a cut path.
        if (static_cast<size_t>(n) < path.size()) {
            path.resize(static_cast<size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace platform
