// Text that may have been written on Windows in its ANSI code page: bytes that
// form valid UTF-8 are taken as they are; any other text is read as a whole as
// Windows-1252 and turned into UTF-8, so "Preis\xE4nderung" becomes
// "Preisänderung" and a text is never half one encoding and half the other.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The bytes unchanged when they are valid UTF-8, else their Windows-1252
// reading in UTF-8 (the five unassigned bytes become the C1 controls of the
// same number, as Windows reads them).
std::string AnsiToUtf8(std::string_view bytes);

}  // namespace platform
