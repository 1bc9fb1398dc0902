/*
 * Reads the number at the front of a text, with '.' as decimal point, and ignores what follows it.
 * One scan finds where sign, digits, fraction and exponent end, and from_chars gets just that
 * stretch. A text without a number gives 0.0, the same as a real zero.
 */
#include <charconv>
#include <cmath>

#include "util/NumberFormat.h"

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view text, size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos;
}

}  // namespace

double ParseNumber(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    const size_t start = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const size_t intEnd = SkipDigits(text, pos);
    size_t end = intEnd;
    bool anyDigit = intEnd > pos;
    // Digits on one side of the dot are enough: "5." and ".5" count, a lone "." does not.
    if (end < text.size() && text[end] == '.') {
        const size_t fracEnd = SkipDigits(text, end + 1);
        anyDigit = anyDigit || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!anyDigit) return 0.0;
    // Without digits the exponent is dropped: "2e+" leaves end before the 'e' and reads as 2.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exp = end + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
        const size_t expEnd = SkipDigits(text, exp);
        if (expEnd > exp) end = expEnd;
    }

    // from_chars takes no '+' and never looks at the locale.
    size_t first = start;
    // A digit was found at or after start, so this index is inside the text.
    if (text[first] == '+') ++first;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + first, text.data() + end, value, std::chars_format::general);
    // Beyond the double range (1e400, 1e-400) reads as no number.
    if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}
