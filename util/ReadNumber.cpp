#include <algorithm>

#include "CWnd.h"
#include "util/NumberFormat.h"

namespace {
constexpr int kTextBufferSize = 128;
}

double ReadNumberFromText(std::string_view text, int decimals, bool dotSwitch) {
    std::string number(text);
    if (dotSwitch) std::erase(number, '.');
    std::replace(number.begin(), number.end(), ',', '.');
    // The rounding goes through the fixed-point text, which may be longer than
    // the window text (1e200 at 2 decimals): it is built in a string, never in
    // the 128-byte buffer.
    const double value = ParseNumber(number);
    return ParseNumber(FormatNumberText(value, decimals, false, false));
}

double ReadNumberFromWindow(int decimals, CWnd* wnd, bool dotSwitch) {
    char buffer[kTextBufferSize] = "";
    if (wnd) wnd->GetWindowText(buffer, kTextBufferSize);
    return ReadNumberFromText(buffer, decimals, dotSwitch);
}
