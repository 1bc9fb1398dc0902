/*
 * Hands web and mail addresses to the desktop's opener through Services() and reports the outcome
 * as a number in the Windows manner. ShellExecuteExA checks the request record, calls
 * ShellExecuteA and splits its value at 32: above it is success, anything else becomes the calling
 * thread's last error. A successful call leaves the last error as it was.
 */
#include "platform/user/shell/Shell.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/user/shell/Services.h"

namespace {

// Callers may only rely on the value being above 32; ShellExecuteExA tests for nothing more.
constexpr std::intptr_t kSuccess = 42;
constexpr std::intptr_t kNotFound = 2;
constexpr std::intptr_t kAccessDenied = 5;

// Only web and mail addresses are opened: an address from a data file must
// never make the desktop run a program or open a local file.
bool IsWebAddress(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos) return false;
    // A local path fails here too: "C:\tool.exe" gives the scheme "C", which is not in the list
    // below.
    std::string scheme = address.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, const char* verb, const char* file, const char*, const char*, int) {
    // A null verb counts as "open"; the comparison is case-sensitive.
    const bool open = !verb || std::strcmp(verb, "open") == 0;
    if (!open || !file || !*file) return reinterpret_cast<HINSTANCE>(kNotFound);
    if (!IsWebAddress(file)) return reinterpret_cast<HINSTANCE>(kAccessDenied);
    return reinterpret_cast<HINSTANCE>(Services().OpenUrl(file) ? kSuccess : kNotFound);
}

namespace {
thread_local DWORD t_lastError = 0;
}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

BOOL ShellExecuteExA(SHELLEXECUTEINFO* info) {
    if (!info || info->cbSize != sizeof(SHELLEXECUTEINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->hInstApp =
        ShellExecuteA(info->hwnd, info->lpVerb, info->lpFile, info->lpParameters, info->lpDirectory, info->nShow);
    const auto value = reinterpret_cast<std::intptr_t>(info->hInstApp);
    if (value > 32) return TRUE;
    SetLastError(static_cast<DWORD>(value));
    return FALSE;
}
