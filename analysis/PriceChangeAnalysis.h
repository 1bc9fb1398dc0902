// The two price questions: after a price cut by p percent, by how much must
// the sales volume grow to keep the gross profit; after a price increase, by
// how much may it shrink. It does not deal with reading the fields; it is
// given the rounded price, cost and change. PriceChangeFiguresFor gives the
// answer as figures for any display; AnalysePriceChange words it as the
// window's message box does.
#pragma once

#include "platform/core/CString.h"

enum class PriceDirection { Decrease, Increase };

enum class PriceChangeOutcome {
    NoPrice,         // the price is not above 0
    NoChange,        // the change is 0
    NoMargin,        // the cost per unit is not below the price
    NotRecoverable,  // a cut that reaches the whole margin: no volume makes up for it
    Volume,          // `volume` is the answer
};

struct PriceChangeFigures {
    PriceChangeOutcome outcome = PriceChangeOutcome::NoPrice;
    double change = 0;  // the change in percent, without its sign
    double margin = 0;  // the margin in percent of the price
    double volume = 0;  // percent more (after a cut) or less (after an increase) the volume may be
};

// Price and cost as read with 0 decimals, the change with 2 decimals (its sign is ignored).
PriceChangeFigures PriceChangeFiguresFor(PriceDirection direction, double price, double cost, double priceChange);
CString AnalysePriceChange(PriceDirection direction, double price, double cost, double priceChange);
