/*
 * Finds the separator in a strftime format by walking it once, skipping conversions and returning
 * the first literal character that is not a blank. "%d.%m.%Y" gives "."; a format with no literal
 * at all gives nullopt.
 */
#include "platform/core/IntlSettings.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::optional<std::string> SeparatorOfTimeFormat(const char* format) {
    if (!format) return std::nullopt;
    const std::string_view text(format);
    // First blank seen, used only if nothing better follows: "%d %m" gives a space, "%d. %m" the
    // dot.
    std::optional<std::string> space;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '%') {
            // Flags, width and an E or O modifier are skipped, so "%-d/%m" still gives "/".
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
        // The length is clipped to what is left, in case the text ends inside a character.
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

}  // namespace platform
