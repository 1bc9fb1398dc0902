// The values of the Windows profile's section "intl": on Linux from the user's
// locale as the environment names it (LC_ALL, LC_NUMERIC / LC_TIME, LANG), on
// Windows from the user's regional settings. The process locale is never changed.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct IntlValues {
    std::optional<std::string> decimal;  // "sDecimal"
    std::optional<std::string> date;     // "sDate"
    std::optional<std::string> time;     // "sTime"
};

// A value is absent when the locale cannot be loaded or does not name it.
IntlValues ReadIntlFromLocale();

// The separator a strftime date or time format puts between its fields:
// its first literal character other than white space (else white space),
// with %D, %F, %T and %R read as the formats they stand for.
std::optional<std::string> SeparatorOfTimeFormat(const char* format);

}  // namespace platform
