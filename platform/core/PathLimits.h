// Path limits and the separator, in one place. Buffers that hold a path are
// MAX_PATH bytes, terminator included.
#pragma once

#include <climits>

constexpr int MAX_PATH = PATH_MAX;
constexpr char PATH_SEPARATOR = '/';
