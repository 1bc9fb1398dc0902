#include "platform/core/FixedPoint.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace platform {

namespace {

constexpr int kSignificantDigits = 17;
// Every digit of a double past this many decimals is a zero.
constexpr int kMaxDecimals = 1100;

// Adds one unit in the last place of a digit string; false when the carry ran
// off the front (999 becomes 000).
bool IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

// The magnitude as 17 significant digits d.ddd... x 10^exponent, rounded up
// when the first dropped digit of its exact decimal value is 5 or more.
void SeventeenDigits(double magnitude, std::string& digits, int& exponent) {
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    const int scale = binaryExponent - 53;  // magnitude = integer * 2^scale
    // Enough digits for the exact decimal expansion, so nothing is rounded yet.
    int precision = scale >= 0 ? 20 + scale * 31 / 100 : 20 + (-scale * 70 + 99) / 100;
    precision = std::clamp(precision, kSignificantDigits + 1, 780);

    char text[800];
    const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, precision);
    const std::string_view printed(text, static_cast<size_t>(result.ptr - text));
    const size_t e = printed.find('e');
    digits.assign(1, printed[0]);
    digits.append(printed.data() + 2, kSignificantDigits - 1);
    const char firstDropped = printed[kSignificantDigits + 1];
    std::from_chars(printed.data() + e + (printed[e + 1] == '+' ? 2 : 1), printed.data() + printed.size(), exponent);
    if (firstDropped >= '5' && !IncrementDigits(digits)) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    }
}

}  // namespace

std::string FixedPointText(double value, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return text + "nan";
    if (std::isinf(value)) return text + "inf";

    // The result is the integer `kept` times 10^-decimals.
    std::string kept;
    if (value != 0.0) {
        std::string digits;
        int exponent = 0;
        SeventeenDigits(std::fabs(value), digits, exponent);
        const std::int64_t keep = static_cast<std::int64_t>(exponent) + 1 + decimals;
        if (keep >= kSignificantDigits) {
            kept = digits + std::string(static_cast<size_t>(keep - kSignificantDigits), '0');
        } else if (keep >= 0) {
            kept = digits.substr(0, static_cast<size_t>(keep));
            if (digits[static_cast<size_t>(keep)] >= '5' && !IncrementDigits(kept)) kept.insert(kept.begin(), '1');
        }
    }
    const size_t width = static_cast<size_t>(decimals) + 1;
    if (kept.size() < width) kept.insert(0, width - kept.size(), '0');
    const size_t integerDigits = kept.size() - static_cast<size_t>(decimals);
    text.append(kept, 0, integerDigits);
    if (decimals > 0) {
        text += '.';
        text.append(kept, integerDigits, std::string::npos);
    }
    return text;
}

}  // namespace platform
