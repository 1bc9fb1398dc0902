/*
 * Accepts the verb "open" or a null verb and passes the file to Services().OpenUrl; owner,
 * parameters, directory and show command are ignored.
 */
#include "Shell.h"

#include <cstring>

#include "Services.h"

namespace {
constexpr std::intptr_t kSuccess = 42;
constexpr std::intptr_t kNotFound = 2;
}  // namespace

HINSTANCE ShellExecuteA(HWND, const char* verb, const char* file, const char*, const char*, int) {
    const bool open = !verb || std::strcmp(verb, "open") == 0;
    if (!open || !file || !*file) return reinterpret_cast<HINSTANCE>(kNotFound);
    return reinterpret_cast<HINSTANCE>(Services().OpenUrl(file) ? kSuccess : kNotFound);
}
