// The fixed costs line by line, grouped as a German profitability preview
// groups them, with what the founder takes out to live. Every amount is kept
// as typed (the German way, read with two decimals when it is used), so a
// breakdown goes into the profile and a calculation file exactly as the user
// left it. A line that is empty counts as 0; a negative amount lowers its
// group's sum (a subsidy, a sublet room).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class CostGroup { Operating, Depreciation, Interest, Repayment, Private };
constexpr size_t kCostGroupCount = 5;

enum class CostPeriod { Month, Year };

constexpr size_t kMaxLinesPerGroup = 100;
// Characters, not bytes: a name is cut only between whole characters.
constexpr size_t kMaxLineNameChars = 200;
constexpr int kMonthsPerYear = 12;
inline constexpr char kDefaultWorkingDays[] = "20";

struct CostGroupInfo {
    CostGroup group;
    const char* title;    // as the window and the report head the group
    const char* fileKey;  // the lines' keys in the profile and the file
};

inline constexpr std::array<CostGroupInfo, kCostGroupCount> kCostGroups{{
    {CostGroup::Operating, "Betriebliche Fixkosten", "betrieb"},
    {CostGroup::Depreciation, "Abschreibungen", "abschreibung"},
    {CostGroup::Interest, "Zinsen", "zinsen"},
    {CostGroup::Repayment, "Tilgung", "tilgung"},
    {CostGroup::Private, "Privat", "privat"},
}};

const CostGroupInfo& InfoOf(CostGroup group);

struct FixedCostLine {
    CostGroup group = CostGroup::Operating;
    std::string name;
    std::string amount;  // as typed
    CostPeriod period = CostPeriod::Month;

    bool operator==(const FixedCostLine&) const = default;
};

struct FixedCostBreakdown {
    // In group order; within a group in the order the user put them.
    std::vector<FixedCostLine> lines;
    std::string workingDays = kDefaultWorkingDays;  // "Arbeitstage je Monat", as typed

    bool operator==(const FixedCostBreakdown&) const = default;

    size_t CountIn(CostGroup group) const;
    // Where a new line of the group goes: after its last line.
    size_t EndOf(CostGroup group) const;
    // False when the group holds kMaxLinesPerGroup lines already.
    bool Insert(size_t index, FixedCostLine line);
    void Erase(size_t index);
};

// The prefilled names with empty amounts, as a new founder starts.
FixedCostBreakdown DefaultFixedCostBreakdown();
// The user has entered something: an amount in any line, or different lines
// or working days than the prefilled ones. Only such a breakdown is stored
// in a calculation file, shown in the report and compared.
bool IsFilledIn(const FixedCostBreakdown& breakdown);
// Some line holds an amount that is not blank: the sums mean something.
bool HasAmounts(const FixedCostBreakdown& breakdown);

// A name as it is kept: at most kMaxLineNameChars characters, no control
// characters (a pasted line break becomes a blank).
std::string KeptLineName(std::string_view name);
