#include "platform/core/FixedPoint.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr int kSignificantDigits = 17;
// Every digit of a double past this many decimals is a zero.
constexpr int kMaxDecimals = 1100;

// d.ddd... x 10^exponent with kSignificantDigits digits.
struct SignificantDigits {
    char digits[kSignificantDigits];
    int exponent = 0;
};

// Adds one unit in the last place of a digit string; false when the carry ran
// off the front (999 becomes 000).
bool IncrementDigits(char* begin, char* end) {
    while (end != begin) {
        --end;
        if (*end != '9') {
            ++*end;
            return true;
        }
        *end = '0';
    }
    return false;
}

int ExponentOf(const char* e, const char* end) {
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    return exponent;
}

// Takes the first kSignificantDigits digits of a scientific print and rounds
// them up when the first dropped digit is 5 or more.
void TakeRounded(const char* printed, const char* end, SignificantDigits& out) {
    const char* e = std::find(printed, end, 'e');
    out.digits[0] = printed[0];
    std::memcpy(out.digits + 1, printed + 2, kSignificantDigits - 1);
    out.exponent = ExponentOf(e, end);
    if (printed[kSignificantDigits + 1] >= '5' && !IncrementDigits(out.digits, out.digits + kSignificantDigits)) {
        out.digits[0] = '1';
        ++out.exponent;
    }
}

// From the exact decimal expansion, which may take hundreds of digits.
void ExactSignificantDigits(double magnitude, SignificantDigits& out) {
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    const int scale = binaryExponent - 53;  // magnitude = integer * 2^scale
    // Enough digits for the exact decimal expansion, so nothing is rounded yet.
    int precision = scale >= 0 ? 20 + scale * 31 / 100 : 20 + (-scale * 70 + 99) / 100;
    precision = std::clamp(precision, kSignificantDigits + 1, 780);

    char text[800];
    const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, precision);
    TakeRounded(text, result.ptr, out);
}

// From 19 correctly rounded digits, which lie within half a unit of their last
// digit from the exact value. Only where the 18th and 19th read "50" can the
// exact value lie on either side of the half; false then.
bool ShortSignificantDigits(double magnitude, SignificantDigits& out) {
    constexpr int kShortPrecision = kSignificantDigits + 1;
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kShortPrecision);
    if (text[kSignificantDigits + 1] == '5' && text[kSignificantDigits + 2] == '0') return false;
    TakeRounded(text, result.ptr, out);
    return true;
}

// The text of `sign` and the integer held by `head` followed by `zeros` zeros,
// times 10^-decimals.
std::string Assemble(bool negative, const char* head, size_t headLength, size_t zeros, int decimals) {
    const size_t fraction = static_cast<size_t>(decimals);
    const size_t length = headLength + zeros;
    const size_t padding = length < fraction + 1 ? fraction + 1 - length : 0;
    const size_t integerDigits = padding + length - fraction;

    std::string text(static_cast<size_t>(negative) + padding + length + (fraction > 0 ? 1 : 0), '0');
    char* out = text.data() + static_cast<size_t>(negative);
    if (negative) text[0] = '-';
    // Digits before the point come from padding, head and zeros in that order.
    size_t position = padding;
    auto copy = [&](const char* from, size_t count) {
        for (size_t i = 0; i < count; ++i, ++position) out[position + (position >= integerDigits ? 1 : 0)] = from[i];
    };
    copy(head, headLength);
    if (fraction > 0) out[integerDigits] = '.';
    return text;
}

std::string Text(double value, int decimals, bool (*significantDigits)(double, SignificantDigits&)) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return negative ? "-nan" : "nan";
    if (std::isinf(value)) return negative ? "-inf" : "inf";
    if (value == 0.0) return Assemble(negative, nullptr, 0, 0, decimals);

    SignificantDigits significant;
    if (!significantDigits(std::fabs(value), significant)) ExactSignificantDigits(std::fabs(value), significant);
    // The result is the integer `kept` times 10^-decimals.
    const std::int64_t keep = static_cast<std::int64_t>(significant.exponent) + 1 + decimals;
    if (keep >= kSignificantDigits)
        return Assemble(negative, significant.digits, kSignificantDigits,
                        static_cast<size_t>(keep - kSignificantDigits), decimals);
    if (keep < 0) return Assemble(negative, nullptr, 0, 0, decimals);
    char kept[kSignificantDigits + 1];
    kept[0] = '0';
    std::memcpy(kept + 1, significant.digits, static_cast<size_t>(keep));
    const size_t length = static_cast<size_t>(keep) + 1;
    if (significant.digits[keep] >= '5' && !IncrementDigits(kept + 1, kept + length)) {
        kept[0] = '1';
        return Assemble(negative, kept, length, 0, decimals);
    }
    return Assemble(negative, kept + 1, length - 1, 0, decimals);
}

bool NoShortForm(double, SignificantDigits&) { return false; }

}  // namespace

std::string FixedPointText(double value, int decimals) { return Text(value, decimals, ShortSignificantDigits); }

std::string ExactFixedPointText(double value, int decimals) { return Text(value, decimals, NoShortForm); }

}  // namespace platform
