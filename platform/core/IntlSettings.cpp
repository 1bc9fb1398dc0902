#include "platform/core/IntlSettings.h"

#include <algorithm>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace platform {

namespace {

size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

class ScopedLocale {
public:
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
        return std::string(value);
    }

private:
    locale_t m_locale;
};

}  // namespace

std::optional<std::string> SeparatorOfTimeFormat(const char* format) {
    if (!format) return std::nullopt;
    const std::string_view text(format);
    std::optional<std::string> space;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '%') {
            ++i;
            while (i < text.size() && std::strchr("_-0^#", text[i])) ++i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
            if (i < text.size() && (text[i] == 'E' || text[i] == 'O')) ++i;
            if (i >= text.size()) break;
            switch (text[i++]) {
            case 'T':
            case 'R': return ":";
            case 'D': return "/";
            case 'F': return "-";
            case '%': return "%";
            default: break;
            }
            continue;
        }
        const size_t len = std::min(Utf8SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string literal(text.substr(i, len));
        i += len;
        if (literal == " " || literal == "\t") {
            if (!space) space = literal;
            continue;
        }
        return literal;
    }
    return space;
}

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
