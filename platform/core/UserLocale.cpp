/*
 * Reads the user's number, date and time conventions through locale objects of their own, so the
 * process-wide locale stays as it was.
 */
#include <langinfo.h>
#include <locale.h>

#include "platform/core/IntlSettings.h"

namespace platform {

namespace {

class ScopedLocale {
public:
    // The empty name takes the locale from the environment; the handle is null when that locale
    // cannot be loaded, and Info then answers nothing.
    explicit ScopedLocale(int mask) : m_locale(newlocale(mask, "", static_cast<locale_t>(nullptr))) {}
    ~ScopedLocale() {
        if (m_locale) freelocale(m_locale);
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    std::optional<std::string> Info(nl_item item) const {
        if (!m_locale) return std::nullopt;
        const char* value = nl_langinfo_l(item, m_locale);
        if (!value || !value[0]) return std::nullopt;
        // Copied, since the text must not be used after the locale is freed.
        return std::string(value);
    }

private:
    locale_t m_locale;
};

}  // namespace

IntlValues ReadIntlFromLocale() {
    IntlValues values;
    const ScopedLocale numeric(LC_NUMERIC_MASK);
    values.decimal = numeric.Info(RADIXCHAR);
    const ScopedLocale time(LC_TIME_MASK);
    if (const auto format = time.Info(D_FMT)) values.date = SeparatorOfTimeFormat(format->c_str());
    if (const auto format = time.Info(T_FMT)) values.time = SeparatorOfTimeFormat(format->c_str());
    return values;
}

}  // namespace platform
