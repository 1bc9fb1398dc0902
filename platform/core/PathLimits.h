// Path limits and the separator, in one place. Buffers that hold a path are
// MAX_PATH bytes, terminator included.
#pragma once

#include <climits>

#ifdef _WIN32
// Windows' own 260 would cut the long paths the wide-character calls take; a
// path is kept in UTF-8 with '/' between its parts, as on Linux.
constexpr int MAX_PATH = 4096;
#else
constexpr int MAX_PATH = PATH_MAX;
#endif
constexpr char PATH_SEPARATOR = '/';
