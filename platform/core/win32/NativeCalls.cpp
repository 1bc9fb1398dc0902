/*
 * Wraps Win32 calls in functions that take and give UTF-8. Paths going in pass through WidePath,
 * which turns '/' into '\' and lifts the length limit; paths coming out pass through
 * WithForwardSlashes. The queries report failure as an empty string, while ReplaceFileWith returns
 * false and has ErrnoOf translate the Windows error.
 */
#include "platform/core/win32/NativeCalls.h"

#include <cerrno>
#include <windows.h>

// After <windows.h>, which it builds on.
#include <shlobj.h>

namespace platform::win32 {

namespace {

// A code without a match becomes EIO, so the caller still gets a nonzero errno.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return EIO;
    }
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The layer's paths have '/' between their parts, as Qt's do.
std::string WithForwardSlashes(std::wstring_view path) {
    std::string utf8 = Narrow(path);
    for (char& c : utf8)
        if (c == '\\') c = '/';
    return utf8;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    // This call only measures and the next one fills. With an explicit length no terminator is
    // counted, so the string's size is exact; with flags 0, invalid bytes are replaced rather than
    // refused.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring WidePath(const std::string& utf8) {
    std::wstring path = Widen(utf8);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    // Below the classic limit (a folder's name must leave room for 8.3 names)
    // every call takes the path as it is.
    if (path.size() < 248 || path.rfind(L"\\\\?\\", 0) == 0) return path;
    // Only absolute paths can take the prefix; a relative one or "C:name" is returned without it.
    const bool unc = path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
    const bool drive = path.size() > 2 && path[1] == L':' && IsSeparator(path[2]);
    if (!unc && !drive) return path;
    // The prefix turns off the parsing of "." and "..": resolve them first.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    // The measured size includes the terminator and this length does not, so a length of size or
    // more means the text did not fit.
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    // A long path under "//server/share" starts with "\\?\UNC\server\share", its two leading
    // separators dropped; one under "C:/a" starts with "\\?\C:\a".
    return unc ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
}

std::string ModuleFilePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A length equal to the buffer's means the path was cut, so the buffer doubles, from 260
        // to 520 and on, until there is room to spare.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // Gives back the plain form of a prefixed path: "\\?\UNC\server\x" becomes "\\server\x" and
    // "\\?\C:\x" becomes "C:\x".
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) path = L"\\\\" + path.substr(8);
    else if (path.rfind(L"\\\\?\\", 0) == 0) path.erase(0, 4);
    return WithForwardSlashes(path);
}

std::string SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // For a buffer that is too small the call returns the size needed, which must not be taken for
    // a length.
    if (length == 0 || length >= MAX_PATH) return {};
    return WithForwardSlashes(std::wstring_view(folder, length));
}

std::string ApplicationDataFolder() {
    PWSTR folder = nullptr;
    std::string utf8;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder)))
        utf8 = WithForwardSlashes(folder);
    // Needed on failure as well; a null pointer is accepted.
    CoTaskMemFree(folder);
    return utf8;
}

std::string UserLocaleInfo(unsigned long type) {
    wchar_t value[LOCALE_NAME_MAX_LENGTH] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, LOCALE_NAME_MAX_LENGTH);
    // The length counts the terminator: a value of "." gives 2, an empty value 1 and a failure 0.
    if (length <= 1) return {};
    return Narrow(std::wstring_view(value, static_cast<size_t>(length - 1)));
}

unsigned long LocaleDecimalSeparator() { return LOCALE_SDECIMAL; }
unsigned long LocaleDateSeparator() { return LOCALE_SDATE; }
unsigned long LocaleTimeSeparator() { return LOCALE_STIME; }

bool ReplaceFileWith(const std::string& from, const std::string& to) {
    const std::wstring source = WidePath(from);
    const std::wstring target = WidePath(to);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    // MoveFileExW does not replace a read-only file, so the attribute is lifted here and put back
    // if the move fails.
    if (readOnly) SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Saved first, because restoring the attributes may change the last error.
        const DWORD error = GetLastError();
        if (readOnly) SetFileAttributesW(target.c_str(), attributes);
        errno = ErrnoOf(error);
        return false;
    }
    // The name now belongs to the new file, so its own attributes are read again and gain the
    // read-only bit.
    if (readOnly) SetFileAttributesW(target.c_str(), GetFileAttributesW(target.c_str()) | FILE_ATTRIBUTE_READONLY);
    return true;
}

void MakeFolders(const std::string& path) {
    const std::wstring wide = WidePath(path);
    for (size_t pos = 1; pos <= wide.size(); ++pos) {
        // Parents come first: "C:\a\b" skips "C:", makes "C:\a", then "C:\a\b". Results are not
        // looked at, so an existing folder does not stop the walk.
        if (pos != wide.size() && wide[pos] != L'\\') continue;
        const std::wstring prefix = wide.substr(0, pos);
        // Drive roots and the "\\?\" prefix are not folders to make.
        if (prefix.back() == L':' || prefix.back() == L'?' || prefix.size() <= 2) continue;
        CreateDirectoryW(prefix.c_str(), nullptr);
    }
}

}  // namespace platform::win32
