// The two price questions: after a price cut by p percent, by how much must
// the sales volume grow to keep the gross profit; after a price increase, by
// how much may it shrink. It does not deal with reading the fields; it is
// given the rounded price, cost and change and returns the text to show.
#pragma once

#include "CString.h"

enum class PriceDirection { Decrease, Increase };

// Price and cost as read with 0 decimals, the change with 2 decimals (its sign is ignored).
CString AnalysePriceChange(PriceDirection direction, double price, double cost, double priceChange);
