// Where the running program's file is, as the system tells it.
#pragma once

#include <string>

namespace platform {
// The full path with '/' between its parts; empty when it cannot be obtained.
std::string ExecutablePath();
}  // namespace platform
