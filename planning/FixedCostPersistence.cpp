/*
 * Stores the fixed-cost breakdown as numbered parts plus a count key and puts it together again at
 * the next start. Saving builds name=value lines, escapes them into one long line and cuts that
 * into parts; restoring does the same steps backwards. Each check that fails on the way back
 * yields the default breakdown instead of the entries read so far.
 */
#include "planning/FixedCostPersistence.h"

#include <charconv>
#include <string>
#include <vector>

#include "files/CalculationFormat.h"
#include "files/FixedCostSection.h"
#include "platform/core/IniFile.h"
#include "platform/core/Profile.h"
#include "platform/user/shell/CWinApp.h"

namespace ini = platform::ini;

namespace {

constexpr const char* kSection = "FIXKOSTEN";
constexpr const char* kPartsKey = "teile";
constexpr const char* kPartKeyPrefix = "aufstellung";
// Well below the longest line the profile reads; a full breakdown (500
// lines of long texts) takes a handful of parts.
constexpr size_t kPartBytes = 256 * 1024;
constexpr int kMostParts = 64;

std::string PartKey(int part) { return kPartKeyPrefix + std::to_string(part); }

// Never between the bytes of one character.
size_t CutAt(const std::string& text, size_t at) {
    // The cut steps back while it stands on a continuation byte: with "ä" stored as C3 A4 and the
    // limit on A4, it moves to C3, and the whole character starts the next part.
    if (at >= text.size()) return text.size();
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace

FixedCostBreakdown RestoreFixedCosts() {
    CWinApp* app = AfxGetApp();
    if (!app) return DefaultFixedCostBreakdown();
    const CString partsText = app->GetProfileString(kSection, kPartsKey, "");
    int parts = 0;
    const std::string_view digits = partsText.str();
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parts);
    // The number must fill the whole value: "3" passes, while "3x", an empty value, 0 and 65 all
    // lead to the default breakdown.
    if (error != std::errc() || end != digits.data() + digits.size() || parts < 1 || parts > kMostParts)
        return DefaultFixedCostBreakdown();
    std::string escaped;
    for (int part = 1; part <= parts; ++part)
        escaped += platform::ReadPrivateProfileText(kSection, PartKey(part).c_str(), "", ini::kMaxLineBytes,
                                                    app->m_pszProfileName);
    // Unescaping has to wait until the parts are joined, because CutAt respects characters but not
    // escape sequences, so one sequence may be spread over two parts.
    const std::string text = UnescapeValue(escaped);
    std::vector<SectionEntry> entries;
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        const ini::Line line = ini::Classify(std::string_view(text).substr(start, stop - start));
        ++number;
        if (line.kind != ini::LineKind::Entry) return DefaultFixedCostBreakdown();
        entries.push_back({number, std::string(line.name), std::string(line.value)});
        start = stop + 1;
    }
    FixedCostBreakdown breakdown;
    std::vector<KeptEntry> unknown;
    // Entries the reader does not know land in a local list and are dropped here.
    if (!ReadFixedCostEntries(entries, breakdown, unknown).ok()) return DefaultFixedCostBreakdown();
    return breakdown;
}

void SaveFixedCosts(const FixedCostBreakdown& breakdown) {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // Parts left from a longer breakdown go with the section.
    app->WriteProfileString(kSection, nullptr, nullptr);
    // The section is already cleared at this point, so a breakdown that is not filled in leaves no
    // count behind, and the next start shows the default lines.
    if (!IsFilledIn(breakdown)) return;
    std::string text;
    for (const auto& [key, value] : FixedCostEntries(breakdown))
        text.append(key).append("=").append(value).append("\n");
    // One line of the profile per part: the line breaks become "\n".
    const std::string escaped = EscapeValue(text);
    int parts = 0;
    for (size_t start = 0; start < escaped.size() && parts < kMostParts;) {
        const size_t stop = CutAt(escaped, start + kPartBytes);
        app->WriteProfileString(kSection, PartKey(++parts).c_str(), escaped.substr(start, stop - start).c_str());
        start = stop;
    }
    // The count goes last: if writing stops earlier, the cleared section has no count, and
    // restoring falls back to the default instead of reading some of the parts.
    app->WriteProfileString(kSection, kPartsKey, std::to_string(parts).c_str());
}
