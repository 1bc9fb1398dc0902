// Any input text reads as a finite number, reading is stable under its own
// rounding, a field reads a whole-character prefix of at most 127 bytes, and
// grouping only ever adds or moves dots.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/NumberFormat.h"

namespace {

// Lead bytes UTF-8 allows, followed by as many continuation bytes as they
// announce; only in such text is "part of a character" defined.
bool WellFormed(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80                    ? 1
                              : lead >= 0xC2 && lead <= 0xDF ? 2
                              : (lead >> 4) == 14            ? 3
                              : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                             : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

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

    // A field reads at most 127 bytes and never the first part of a character;
    // whatever it reads is written back the German way without loss of sign.
    const std::string_view read = FieldTextRead(text);
    if (read.size() > 127 || text.substr(0, read.size()) != read) __builtin_trap();
    if (read.size() < text.size() && WellFormed(text) && (static_cast<unsigned char>(text[read.size()]) & 0xC0) == 0x80)
        __builtin_trap();
    const FieldNumber field = ReadFieldNumber(text, 2);
    if (!std::isfinite(field.value) || field.value != ReadNumberFromFieldText(text, 2, true)) __builtin_trap();
    const std::string german = GermanNumber(field.value, 2).str();
    if (german.empty() || (german.front() == '-') != (RoundAsRead(field.value, 2) < 0)) __builtin_trap();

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
