// Stops a Debug build where the program broke a rule of an interface, saying
// which on standard error; release builds carry on. Not for bad input: input
// is never a reason to stop.
#pragma once

#ifdef NDEBUG
inline void DebugCheck(bool, const char*) {}
#else
#include <cstdio>
#include <cstdlib>

inline void DebugCheck(bool holds, const char* message) {
    if (holds) return;
    std::fprintf(stderr, "%s\n", message);
    std::abort();
}
#endif
