#include "util/NumberFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/FixedPoint.h"
#include "util/RegionalSettings.h"

namespace {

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

// A plain number text (an optional sign, digits, a comma with digits after it)
// grouped in one pass; false for anything else, which GroupDigits takes.
bool GroupPlainNumber(std::string_view text, std::string& grouped) {
    auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t digitsBegin = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    const size_t digitsEnd = i;
    if (digitsEnd == digitsBegin) return false;
    if (i < text.size()) {
        if (text[i] != ',' || i + 1 == text.size()) return false;
        for (++i; i < text.size(); ++i)
            if (!isDigit(text[i])) return false;
    }

    const size_t digits = digitsEnd - digitsBegin;
    grouped.assign(text.size() + (digits - 1) / 3, '.');
    char* out = grouped.data();
    out = std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(digitsBegin), out);
    for (size_t d = 0; d < digits; ++d) {
        if (d > 0 && (digits - d) % 3 == 0) ++out;  // the dot is there already
        *out++ = text[digitsBegin + d];
    }
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(digitsEnd), text.end(), out);
    return true;
}

}  // namespace

std::string FormatNumberText(double value, int decimals, bool regional, bool grouping) {
    // The conversion "%.2f" for 2 decimals writes, without parsing a format.
    std::string text = platform::FixedPointText(value, std::max(decimals, 0));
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
    std::string grouped;
    if (GroupPlainNumber(text.str(), grouped)) {
        text = CString(std::move(grouped));
        return;
    }
    std::string plain = text.str();
    GroupDigits(plain, ',', '.');
    text = CString(std::move(plain));
}
