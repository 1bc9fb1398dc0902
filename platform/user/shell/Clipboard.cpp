/*
 * Numbers format names by their position in one growing list: the first gets 0xC000, the next
 * 0xC001. Names are never removed or reordered, so a number stays valid for the life of the
 * process.
 */
#include "platform/user/shell/Clipboard.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

UINT RegisterClipboardFormatA(const char* name) {
    if (!name || !*name) return 0;
    auto& names = Names();
    const std::string wanted(name);
    for (size_t i = 0; i < names.size(); ++i)
        if (SameName(names[i], wanted)) return kFirstRegistered + static_cast<UINT>(i);
    // The range holds 0x4000 names; one already registered is still found when it is full.
    if (names.size() > kLastRegistered - kFirstRegistered) return 0;
    names.push_back(wanted);
    return kFirstRegistered + static_cast<UINT>(names.size() - 1);
}

std::string ClipboardFormatName(UINT format) {
    const auto& names = Names();
    // The lower bound comes first because the unsigned subtraction would wrap below it.
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size()) return {};
    return names[format - kFirstRegistered];
}
