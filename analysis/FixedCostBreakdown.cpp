/*
 * Holds the rules for the list of cost lines: which order they keep, how many a group may have,
 * what a new breakdown starts with and how a name is trimmed. Lines stay sorted by the order of
 * the CostGroup enumerators, and Insert and EndOf find a group's range by comparing those values.
 * The default breakdown is also the yardstick by which IsFilledIn tells whether the user changed
 * something.
 */
#include "analysis/FixedCostBreakdown.h"

#include <algorithm>

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

// Indexes by the enumerator's value, so kCostGroups has to list the groups in enum order.
const CostGroupInfo& InfoOf(CostGroup group) { return kCostGroups[static_cast<size_t>(group)]; }

size_t FixedCostBreakdown::CountIn(CostGroup group) const {
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [group](const FixedCostLine& line) { return line.group == group; }));
}

// Lines of earlier groups count too, so a group without lines ends where it would begin, and at 0
// when nothing comes before it.
size_t FixedCostBreakdown::EndOf(CostGroup group) const {
    size_t end = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].group <= group) end = i + 1;
    return end;
}

bool FixedCostBreakdown::Insert(size_t index, FixedCostLine line) {
    if (CountIn(line.group) >= kMaxLinesPerGroup) return false;
    // Never between the lines of another group.
    size_t begin = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].group < line.group) begin = i + 1;
    // With three Operating lines and one Interest line, an Interest line asked for at 0 goes to 3
    // and one asked for at 9 goes to 4. The lower bound cannot pass the upper one, as std::clamp
    // requires, because EndOf counts the earlier groups as well.
    index = std::clamp(index, begin, EndOf(line.group));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
    return true;
}

void FixedCostBreakdown::Erase(size_t index) {
    if (index < lines.size()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
}

FixedCostBreakdown DefaultFixedCostBreakdown() {
    FixedCostBreakdown breakdown;
    auto add = [&](CostGroup group, const char* name, CostPeriod period) {
        breakdown.lines.push_back(FixedCostLine{group, name, "", period});
    };
    // The lines are appended without Insert, so these calls themselves have to follow the group
    // order.
    for (const char* name :
         {"Miete und Nebenkosten", "Personal", "Versicherungen", "Fahrzeug", "Werbung", "Beratung", "Sonstiges"})
        add(CostGroup::Operating, name, CostPeriod::Month);
    // Depreciation and interest come from the accountant's yearly figures.
    add(CostGroup::Depreciation, "Abschreibungen", CostPeriod::Year);
    add(CostGroup::Interest, "Zinsen", CostPeriod::Year);
    add(CostGroup::Repayment, "Tilgung", CostPeriod::Month);
    for (const char* name :
         {"Unternehmerlohn/Lebenshaltung", "Kranken- und Pflegeversicherung", "Altersvorsorge", "Einkommensteuer"})
        add(CostGroup::Private, name, CostPeriod::Month);
    return breakdown;
}

bool HasAmounts(const FixedCostBreakdown& breakdown) {
    return std::any_of(breakdown.lines.begin(), breakdown.lines.end(),
                       [](const FixedCostLine& line) { return !IsBlank(line.amount); });
}

bool IsFilledIn(const FixedCostBreakdown& breakdown) {
    return HasAmounts(breakdown) || !(breakdown == DefaultFixedCostBreakdown());
}

std::string KeptLineName(std::string_view name) {
    std::string kept;
    kept.reserve(std::min(name.size(), kMaxLineNameChars * 4));
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool continuation = (byte & 0xC0) == 0x80;
        // Only a byte that starts a UTF-8 character is counted, so "ä" with its two bytes counts
        // once. The loop stops at the first byte of character 201, which leaves the 200th
        // complete.
        if (!continuation && characters++ == kMaxLineNameChars) break;
        kept += byte < 0x20 || byte == 0x7F ? ' ' : name[i];
    }
    return kept;
}
