/*
 * Splits the option text into words and looks for one that equals a given word or begins with a
 * given prefix. Both searches go through FindWord, which returns the byte position of the first
 * match; OptionNumber uses that position to find its digits. With "INDEX=2,inv" and the prefix
 * "index=", the match is at 0, the digits start at 6 and the comma ends the number 2.
 */
#include "image/BmpOptions.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string_view>

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Calls match(word) for every word; returns the position of the first match.
template <typename Match>
int FindWord(const char* options, Match match) {
    if (!options) return -1;
    const std::string_view text(options);
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsSeparator(text[i])) ++i;
        // Trailing separators leave an empty word, which is skipped; the INT_MAX test keeps the
        // position from overflowing the cast.
        if (i > start && start <= INT_MAX && match(text.substr(start, i - start))) return static_cast<int>(start);
    }
    return -1;
}

}  // namespace

int HasOption(const char* options, const char* word) {
    if (!word) return -1;
    return FindWord(options, [word](std::string_view w) { return SameNoCase(w, word); });
}

int FindOptionPrefix(const char* options, const char* prefix) {
    if (!prefix) return -1;
    const std::string_view p(prefix);
    return FindWord(options,
                    [p](std::string_view w) { return w.size() >= p.size() && SameNoCase(w.substr(0, p.size()), p); });
}

int OptionNumber(const char* options, const char* prefix, int fallback) {
    const int position = FindOptionPrefix(options, prefix);
    if (position < 0) return fallback;
    // A position of 0 or more means neither pointer was null.
    const char* digits = options + position + std::strlen(prefix);
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*digits)); ++digits) {
        value = value * 10 + (*digits - '0');
        // Checked after each digit, so the long long cannot overflow however many follow.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}
