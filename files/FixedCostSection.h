// The fixed-cost breakdown as entries of an INI section, the same in a
// calculation file (section [Fixkosten]) and in the profile:
//
//   arbeitstage=20
//   betrieb1.name=Miete und Nebenkosten
//   betrieb1.betrag=1.200,00
//   betrieb1.zeitraum=monatlich          (or jährlich)
//   ... abschreibung<n>, zinsen<n>, tilgung<n>, privat<n>
//
// A line's number (1 to 100) orders it within its group; numbers need not
// follow each other, and any of a line's three keys may be missing (an empty
// name or amount, a monthly line). Values are escaped as every value of the
// file is (files/CalculationFormat.h). Keys that are none of these are kept.
#pragma once

#include <string>
#include <vector>

#include "analysis/FixedCostBreakdown.h"
#include "files/Calculation.h"

inline constexpr char kFixedCostSection[] = "Fixkosten";

struct SectionEntry {
    int line = 0;  // in the file, for messages
    std::string key;
    std::string rawValue;
};

struct FixedCostSectionError {
    int line = 0;
    std::string reason;  // German, naming the entry
    bool ok() const { return reason.empty(); }
};

// Key and raw (escaped) value of each entry, in the order they are written.
std::vector<std::pair<std::string, std::string>> FixedCostEntries(const FixedCostBreakdown& breakdown);

// Reads the section's entries into `breakdown` (which starts with no lines);
// entries it does not know go to `unknown`. Stops at the first damaged entry.
FixedCostSectionError ReadFixedCostEntries(const std::vector<SectionEntry>& entries, FixedCostBreakdown& breakdown,
                                           std::vector<KeptEntry>& unknown);
