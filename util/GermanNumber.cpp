/*
 * Turns a double into German text in two steps: first a plain text with '.' as its decimal point,
 * then a pass that adds the thousands dots, the comma and the sign. Below 1e15 in size
 * platform::FixedPointText supplies the plain text, from there on FifteenDigitText does so in the
 * same form, and GermanNumber finishes both alike. Values that are not finite are answered before
 * either step.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/FixedPoint.h"
#include "util/NumberFormat.h"

namespace {

// A double holds 15 significant decimal digits for sure; beyond them its
// fixed-point text shows the noise of the binary fraction (98.765.429.999.
// 999.992.000). Large values are written with those 15 digits and zeros.
constexpr double kNoisyDigitsFrom = 1e15;
constexpr int kSignificantDigits = 15;

// 1.234567890123456e17 prints as 1.23456789012346e+17; its 15 digits get 17 + 1 - 15 = 3 zeros,
// and any decimals are zeros too.
std::string FifteenDigitText(double value, int decimals) {
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1, value);
    const std::string text(scientific);
    const size_t e = text.find('e');
    std::string digits;
    // Keeping digits only drops the sign and the decimal point, whatever character the locale uses
    // for it.
    for (size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') digits += text[i];
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string result = value < 0 ? "-" : "";
    result += digits;
    result.append(static_cast<size_t>(std::max(0, exponent + 1 - kSignificantDigits)), '0');
    if (decimals > 0) result += "." + std::string(static_cast<size_t>(decimals), '0');
    return result;
}

}  // namespace

CString GermanNumber(double value, int decimals) {
    if (!std::isfinite(value)) return "nicht berechenbar";
    decimals = std::max(decimals, 0);
    // The program's own conversion ("%.2f" for 2 decimals), then the German separators.
    const std::string plain = std::fabs(value) >= kNoisyDigitsFrom ? FifteenDigitText(value, decimals)
                                                                   : platform::FixedPointText(value, decimals);
    std::string_view number(plain);
    const bool negative = number.front() == '-';
    if (negative) number.remove_prefix(1);
    const size_t point = number.find('.');
    const std::string_view integer = number.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    // -0.001 with 2 decimals arrives as "-0.00" and loses its sign.
    const bool sign = negative && (integer.find_first_not_of('0') != std::string_view::npos ||
                                   fraction.find_first_not_of('0') != std::string_view::npos);

    // The size must be exact, as the rest writes through a bare pointer: 1234567.5 with one
    // decimal needs 7 + 2 + 2 = 11 characters.
    std::string german(static_cast<size_t>(sign) + integer.size() + (integer.size() - 1) / 3 +
                           (point == std::string_view::npos ? 0 : fraction.size() + 1),
                       '.');
    char* out = german.data();
    if (sign) *out++ = '-';
    for (size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) ++out;  // the dot is there already
        *out++ = integer[i];
    }
    if (point != std::string_view::npos) {
        *out++ = ',';
        fraction.copy(out, fraction.size());
    }
    return CString(std::move(german));
}
