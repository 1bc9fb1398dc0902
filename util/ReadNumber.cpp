#include <algorithm>

#include "platform/core/CallTrace.h"
#include "platform/user/window/CWnd.h"
#include "util/NumberFormat.h"

namespace {

// The window text buffer of the reading, terminator included.
constexpr size_t kTextBufferSize = 128;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An optional sign, digits with dots between them as the user groups them,
// and optionally a comma with digits: the German number and nothing else.
bool IsPlainGermanNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    const size_t comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    if (whole.empty() || !IsDigit(whole.front()) || !IsDigit(whole.back())) return false;
    if (!std::all_of(whole.begin(), whole.end(), [](char c) { return IsDigit(c) || c == '.'; })) return false;
    if (comma == std::string_view::npos) return true;
    const std::string_view fraction = text.substr(comma + 1);
    return !fraction.empty() && std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

}  // namespace

std::string_view FieldTextRead(std::string_view text) { return utf8::PrefixWithinBytes(text, kTextBufferSize - 1); }

double RoundAsRead(double value, int decimals) { return ParseNumber(FormatNumberText(value, decimals, false, false)); }

double ReadNumberFromText(std::string_view text, int decimals, bool dotSwitch) {
    std::string number(text);
    if (dotSwitch) std::erase(number, '.');
    std::replace(number.begin(), number.end(), ',', '.');
    // The rounding goes through the fixed-point text, which may be longer than
    // the window text (1e200 at 2 decimals): it is built in a string, never in
    // the 128-byte buffer.
    return RoundAsRead(ParseNumber(number), decimals);
}

double ReadNumberFromFieldText(std::string_view text, int decimals, bool dotSwitch) {
    return ReadNumberFromText(FieldTextRead(text), decimals, dotSwitch);
}

FieldNumber ReadFieldNumber(std::string_view text, int decimals) {
    FieldNumber number;
    number.value = ReadNumberFromFieldText(text, decimals, true);
    if (FieldTextRead(text).size() != text.size() || !IsPlainGermanNumber(text)) return number;
    std::string typed(text);
    std::erase(typed, '.');
    std::replace(typed.begin(), typed.end(), ',', '.');
    number.exact = ParseNumber(typed) == number.value;
    return number;
}

double ReadNumberFromWindow(int decimals, CWnd* wnd, bool dotSwitch) {
    platform::TraceCall();
    CString text;
    if (wnd) wnd->GetWindowText(text);
    return ReadNumberFromFieldText(text.str(), decimals, dotSwitch);
}
