#include "util/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "util/RegionalSettings.h"

namespace {

constexpr int kSignificantDigits = 17;
// Beyond this the digits of any double are zeros anyway.
constexpr int kMaxDecimals = 1100;

// Adds one unit in the last place of a digit string; returns false when the
// carry ran off the front (999 becomes 000).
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

// The magnitude as exactly 17 significant digits d.ddd... x 10^exponent,
// rounded up when the first dropped digit of its exact decimal value is 5 or
// more (halves away from zero, as the Windows runtime's fixed-point conversion
// does; glibc rounds exactly, ties to even).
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
    std::string all;
    all.reserve(e);
    for (size_t i = 0; i < e; ++i)
        if (printed[i] != '.') all += printed[i];
    std::from_chars(printed.data() + e + (printed[e + 1] == '+' ? 2 : 1), printed.data() + printed.size(), exponent);

    digits = all.substr(0, kSignificantDigits);
    if (all[kSignificantDigits] >= '5' && !IncrementDigits(digits)) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    }
}

// Fixed-point text with '.' as decimal point.
std::string FixedText(double value, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const bool negative = std::signbit(value);
    std::string text = negative ? "-" : "";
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

// Groups a number text whose decimal separator is `decimal` with `group`.
void GroupDigits(std::string& text, char decimal, char group) {
    const size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
    const std::string saved = text;

    const size_t split = text.find(decimal);
    std::string integer = text.substr(0, split);
    const std::string fraction = split == std::string::npos ? std::string() : text.substr(split + 1);
    std::string sign;
    if (!integer.empty() && (integer[0] == '-' || integer[0] == '+')) {
        sign = integer.substr(0, 1);
        integer.erase(0, 1);
    }
    std::erase(integer, group);

    // Groups count characters, so a stray multi-byte character is never cut.
    std::vector<size_t> starts;
    for (size_t i = 0; i < integer.size(); ++i)
        if ((static_cast<unsigned char>(integer[i]) & 0xC0) != 0x80) starts.push_back(i);
    const size_t n = starts.size();
    auto chars = [&](size_t from, size_t count) {
        if (count == 0 || from >= n) return std::string();
        const size_t begin = starts[from];
        const size_t end = from + count < n ? starts[from + count] : integer.size();
        return integer.substr(begin, end - begin);
    };
    std::string result = chars(0, n % 3);
    for (size_t i = n % 3; i < n; i += 3) {
        if (!result.empty()) result += group;
        result += chars(i, 3);
    }
    result.insert(0, sign);
    if (!fraction.empty()) {
        result += decimal;
        result += fraction;
    }

    // A text ending in the decimal separator (123,) would lose it: keep the
    // original digits then.
    std::string plainResult = result;
    std::string plainSaved = saved;
    std::erase(plainResult, group);
    std::erase(plainSaved, group);
    text = plainResult == plainSaved ? result : plainSaved;
}

}  // namespace

std::string FormatNumberText(double value, int decimals, bool regional, bool grouping) {
    std::string text = FixedText(value, decimals);
    if (!regional) return text;
    // An empty regional separator keeps the '.'.
    const char separator = RegionalDecimalSeparator();
    if (separator != '\0') std::replace(text.begin(), text.end(), '.', separator);
    if (grouping) {
        const char decimal = separator != '\0' ? separator : '.';
        GroupDigits(text, decimal, decimal == '.' ? ',' : '.');
    }
    return text;
}

char* FormatNumber(char* buffer, double value, int decimals, bool regional, bool grouping) {
    const std::string text = FormatNumberText(value, decimals, regional, grouping);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

void GroupThousands(CString& text) {
    std::string plain = text.str();
    GroupDigits(plain, ',', '.');
    text = CString(std::move(plain));
}
