// One saved calculation: the texts of the inputs exactly as typed (nothing is
// converted to numbers on the way), a name, a free note, and whatever a file
// held that this version does not know, so that saving it again keeps it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/FixedCostBreakdown.h"

struct KeptEntry {
    std::string section;
    std::string key;
    std::string rawValue;  // as it stood in the file, escapes included

    bool operator==(const KeptEntry&) const = default;
};

struct Calculation {
    std::string name;
    std::string note;
    std::string price;
    std::string cost;
    std::string fixedCosts;
    std::string priceChange;
    std::string planQuantity;
    std::string targetProfit;
    // The fixed costs line by line; none in a file without them.
    std::optional<FixedCostBreakdown> breakdown;
    std::vector<KeptEntry> unknown;

    bool operator==(const Calculation&) const = default;
};
