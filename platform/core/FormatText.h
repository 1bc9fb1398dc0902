// The layer's formatted printing (the printf family as the system calls it,
// through CString::Format). Every f and F conversion rounds as the described
// platform's runtime does (FixedPoint.h); the other conversions are glibc's.
// Numbers always use '.' as decimal point: the process locale plays no part.
// A %n conversion writes nothing.
#pragma once

#include <cstdarg>
#include <string>

namespace platform {

std::string FormatTextV(const char* format, va_list args);

}  // namespace platform
