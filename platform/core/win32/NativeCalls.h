// The Windows calls the layer's core needs, behind a header free of
// <windows.h>, whose names and types would clash with the layer's own.
// Paths are UTF-8 with '/' or '\' between their parts.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// A path for the wide-character calls: backslashes, and an absolute path too
// long for the classic limit gets the "\\?\" prefix that lifts it.
std::wstring WidePath(const std::string& utf8);

// The program's file, with '/' between its parts; empty when unknown.
std::string ModuleFilePath();
// Windows' system folder, with '/'; empty when unknown.
std::string SystemFolder();
// The user's roaming application data folder, with '/'; empty when unknown.
std::string ApplicationDataFolder();
// A value of the user's regional settings (a LOCALE_S... constant); empty when unset.
std::string UserLocaleInfo(unsigned long type);
// The constants UserLocaleInfo takes.
unsigned long LocaleDecimalSeparator();
unsigned long LocaleDateSeparator();
unsigned long LocaleTimeSeparator();

// Renames `from` over `to` in one step, also over a read-only `to`, which
// stays read-only. False with errno set.
bool ReplaceFileWith(const std::string& from, const std::string& to);
// Makes a folder and the ones above it; existing ones are fine.
void MakeFolders(const std::string& path);

}  // namespace platform::win32
