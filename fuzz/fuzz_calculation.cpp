// Any bytes can be given to the calculation reader: it never crashes, and
// whatever it accepts it writes again so that the same calculation reads back,
// unknown keys included, and writing that once more gives the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/CalculationFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxCalculationBytes) return 0;
    Calculation read;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!ParseCalculation(bytes, read).ok()) return 0;
    const std::string text = CalculationText(read);
    Calculation again;
    if (!ParseCalculation(text, again).ok()) __builtin_trap();
    if (!(again == read)) __builtin_trap();
    if (CalculationText(again) != text) __builtin_trap();
    return 0;
}
