// Opening documents and addresses through the desktop.
#pragma once

#include <cstdint>

#include "platform/user/input/Cursor.h"
#include "platform/user/window/CWnd.h"

// Only the verb "open" is known, and only for web and mail addresses (http,
// https, mailto): the address goes to the desktop's opener, never to a shell.
// Returns a value above 32 on success, 5 for anything that is not such an
// address, 2 when the desktop could not open it.
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters, const char* directory,
                        int showCommand);

constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;

struct SHELLEXECUTEINFO {
    DWORD cbSize = 0;
    DWORD fMask = 0;
    HWND hwnd = nullptr;
    const char* lpVerb = nullptr;
    const char* lpFile = nullptr;
    const char* lpParameters = nullptr;
    const char* lpDirectory = nullptr;
    int nShow = 0;
    HINSTANCE hInstApp = nullptr;
    void* lpIDList = nullptr;
    const char* lpClass = nullptr;
    void* hkeyClass = nullptr;
    DWORD dwHotKey = 0;
    void* hIcon = nullptr;
    void* hProcess = nullptr;
};
using SHELLEXECUTEINFOA = SHELLEXECUTEINFO;

// The request form of ShellExecuteA, with its rules. On failure it answers
// FALSE and the reason is left for GetLastError (2: the desktop could not open
// it, 5: not a web or mail address or not "open", 87: no request or a wrong
// cbSize); hInstApp receives ShellExecuteA's value.
BOOL ShellExecuteExA(SHELLEXECUTEINFO* info);

// The calling thread's last error code.
DWORD GetLastError();
void SetLastError(DWORD code);

#ifdef _WIN32
using HRESULT = long;  // as Qt's Windows headers declare it: 32 bits there
#else
using HRESULT = std::int32_t;
#endif
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// The id the desktop knows the program by: its launcher (desktop entry) is
// named after it, and windows opened afterwards carry it, so docks and task
// bars show them under the launcher's icon and name. At most 128 characters
// of letters, digits, '-', '_' and '.', in dot-separated parts none of which
// is empty (reverse DNS, such as "org.example.tool"); anything else is
// E_INVALIDARG and changes nothing.
HRESULT SetCurrentProcessExplicitAppUserModelID(const wchar_t* appId);
