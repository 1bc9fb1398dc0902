// The Windows profile functions. GetProfileStringA knows section "intl"
// ("sDecimal", "sDate", "sTime"), answered from the user's locale. The private
// profile functions work on INI files (see IniFile.h); a file name without a
// directory lives in the Windows directory (SystemDirectories.h).
//
// Reads copy the value, or the default when the file, section or key is
// missing, into the buffer cut to size - 1 bytes without splitting a UTF-8
// character, and return the number of bytes copied.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/IntlSettings.h"
#include "platform/core/win_types.h"

DWORD GetProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size);

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                               const char* fileName);

// Sets the key's value; a null value removes the key, a null key the section.
// The file is replaced atomically: on FALSE (full disk, read-only folder, a
// value with a line break) the old file is left exactly as it was.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);

namespace platform {
// The profile read of the application object: the value, or the default, cut
// to at most maxChars whole characters (a buffer of maxChars + 1 characters
// in the single-byte code page the system counts in).
std::string ReadPrivateProfileText(const char* section, const char* key, const char* defaultValue, size_t maxChars,
                                   const char* fileName);

// The full path a profile file name stands for; empty when there is none.
std::string ProfilePath(const char* fileName);

// For tests: section "intl" answers from these values instead of the locale;
// nullptr goes back to the locale.
void OverrideIntlValuesForTesting(const IntlValues* values);
}  // namespace platform
