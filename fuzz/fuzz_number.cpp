// Any input text reads as a finite number, reading is stable under its own
// rounding, and grouping only ever adds or moves dots.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/NumberFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const int decimals : {0, 2}) {
        for (const bool dotSwitch : {true, false}) {
            const double value = ReadNumberFromText(text, decimals, dotSwitch);
            if (!std::isfinite(value)) __builtin_trap();
            const std::string again = FormatNumberText(value, decimals, false, false);
            if (ReadNumberFromText(again, decimals, false) != value) __builtin_trap();
        }
    }
    if (!std::isfinite(ParseNumber(text))) __builtin_trap();

    CString grouped{std::string(text)};
    GroupThousands(grouped);
    CString plain{std::string(text)};
    plain.Trim();
    std::string groupedDigits = grouped.str();
    std::string plainDigits = plain.str();
    std::erase(groupedDigits, '.');
    std::erase(plainDigits, '.');
    if (groupedDigits != plainDigits) __builtin_trap();
    return 0;
}
