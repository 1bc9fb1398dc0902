/*
 * Answers the profile calls from two sources. GetProfileStringA knows only the section "intl" and
 * serves it from the locale or an override, without touching a file; the private profile functions
 * resolve a path with ProfilePath and pass the work to platform::ini. Readers fall back to the
 * caller's default, or to an empty string when that is null.
 */
#include "platform/core/Profile.h"

#include <climits>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/core/AnsiText.h"
#include "platform/core/CString.h"
#include "platform/core/IniFile.h"
#include "platform/core/SystemDirectories.h"

namespace {

std::mutex g_intlMutex;
std::optional<platform::IntlValues> g_intlOverride;

// The override is copied out under the mutex, and the lock is released before the locale is read.
platform::IntlValues CurrentIntlValues() {
    {
        const std::lock_guard<std::mutex> lock(g_intlMutex);
        if (g_intlOverride) return *g_intlOverride;
    }
    return platform::ReadIntlFromLocale();
}

}  // namespace

namespace platform {

std::string ProfilePath(const char* fileName) {
    if (!fileName || !fileName[0]) return {};
    // A name with a slash is used as it stands; a bare name goes into the Windows directory.
    if (std::strchr(fileName, '/')) return fileName;
    const std::string folder = WindowsDirectory();
    if (folder.empty()) return {};
    // The root folder already ends in a slash: "/" and "a.ini" give "/a.ini", not "//a.ini".
    return folder == "/" ? "/" + std::string(fileName) : folder + "/" + fileName;
}

std::string ReadPrivateProfileText(const char* section, const char* key, const char* defaultValue, size_t maxChars,
                                   const char* fileName) {
    const std::string_view fallback = defaultValue ? defaultValue : "";
    const std::string path = ProfilePath(fileName);
    std::optional<std::string> value;
    if (section && key && !path.empty()) value = ini::ReadValue(path, section, key);
    std::string text = value ? std::move(*value) : std::string(fallback);
    // The limit is passed on as an int, so larger counts are clamped before the cast instead of
    // wrapping.
    const int limit = maxChars > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(maxChars);
    text.resize(utf8::ByteOffsetOfChar(text, limit));
    return text;
}

void OverrideIntlValuesForTesting(const IntlValues* values) {
    const std::lock_guard<std::mutex> lock(g_intlMutex);
    if (values) g_intlOverride = *values;
    else g_intlOverride.reset();
}

}  // namespace platform

DWORD GetProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size) {
    const std::string_view fallback = defaultValue ? defaultValue : "";
    if (!section || !key || !platform::ini::NamesEqual(section, "intl"))
        return static_cast<DWORD>(utf8::CopyCut(fallback, buffer, size));

    const platform::IntlValues values = CurrentIntlValues();
    // Stays null for an unknown key; that and a value the locale does not supply both lead to the
    // default.
    const std::optional<std::string>* value = nullptr;
    if (platform::ini::NamesEqual(key, "sDecimal")) value = &values.decimal;
    else if (platform::ini::NamesEqual(key, "sDate")) value = &values.date;
    else if (platform::ini::NamesEqual(key, "sTime")) value = &values.time;
    return static_cast<DWORD>(utf8::CopyCut(value && *value ? std::string_view(**value) : fallback, buffer, size));
}

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                               const char* fileName) {
    const std::string_view fallback = defaultValue ? defaultValue : "";
    if (!buffer || size == 0) return 0;
    const std::string path = platform::ProfilePath(fileName);
    if (!section || !key || path.empty()) return static_cast<DWORD>(utf8::CopyCut(fallback, buffer, size));
    // A profile written on Windows holds its values in the ANSI code page.
    std::optional<std::string> value = platform::ini::ReadValue(path, section, key);
    // Only text from the file is converted; the default is copied unconverted. An entry that
    // exists but is empty stays empty and does not bring in the default.
    if (value) value = platform::AnsiToUtf8(*value);
    return static_cast<DWORD>(utf8::CopyCut(value ? std::string_view(*value) : fallback, buffer, size));
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName) {
    const std::string path = platform::ProfilePath(fileName);
    if (!section || path.empty()) return FALSE;
    std::optional<std::string_view> keyText;
    std::optional<std::string_view> valueText;
    if (key) keyText = key;
    // A value without a key is ignored: a null key removes the whole section, a null value just
    // the entry.
    if (key && value) valueText = value;
    return platform::ini::WriteValue(path, section, keyText, valueText) ? TRUE : FALSE;
}
