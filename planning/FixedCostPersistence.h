// The fixed-cost breakdown survives a restart: section "FIXKOSTEN" of the
// program's profile, written when the program closes. The entries are those
// of a calculation file's section (files/FixedCostSection.h), kept as one
// escaped text in a few keys, so that closing costs a few writes of the
// profile and not one per line. A damaged value counts as none: the window
// starts with the prefilled lines.
#pragma once

#include "analysis/FixedCostBreakdown.h"

FixedCostBreakdown RestoreFixedCosts();
void SaveFixedCosts(const FixedCostBreakdown& breakdown);
