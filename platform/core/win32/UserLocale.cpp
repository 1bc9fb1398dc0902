#include "platform/core/IntlSettings.h"
#include "platform/core/win32/NativeCalls.h"

namespace platform {

namespace {

std::optional<std::string> LocaleValue(unsigned long type) {
    std::string value = win32::UserLocaleInfo(type);
    if (value.empty()) return std::nullopt;
    return value;
}

}  // namespace

// The user's regional settings, where Windows keeps what its profile's
// section "intl" once held.
IntlValues ReadIntlFromLocale() {
    IntlValues values;
    values.decimal = LocaleValue(win32::LocaleDecimalSeparator());
    values.date = LocaleValue(win32::LocaleDateSeparator());
    values.time = LocaleValue(win32::LocaleTimeSeparator());
    return values;
}

}  // namespace platform
