#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "util/NumberFormat.h"

namespace {

// A double holds 15 significant decimal digits for sure; beyond them its
// fixed-point text shows the noise of the binary fraction (98.765.429.999.
// 999.992.000). Large values are written with those 15 digits and zeros.
constexpr double kNoisyDigitsFrom = 1e15;
constexpr int kSignificantDigits = 15;

std::string FifteenDigitText(double value, int decimals) {
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1, value);
    const std::string text(scientific);
    const size_t e = text.find('e');
    std::string digits;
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
    // The program's own conversion ("%.2f" for 2 decimals), then the German separators.
    std::string text = std::fabs(value) >= kNoisyDigitsFrom ? FifteenDigitText(value, decimals)
                                                            : FormatNumberText(value, decimals, false, false);
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    std::replace(text.begin(), text.end(), '.', ',');
    CString german(std::move(text));
    GroupThousands(german);
    return german;
}
