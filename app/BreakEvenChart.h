// The chart on screen: every change of price, cost or fixed costs throws it
// away, reads the inputs and, when they admit a break-even quantity, builds
// a new chart window over the chart area and feeds it.
#pragma once

#include "platform/core/GdiTypes.h"
#include "platform/user/window/CWnd.h"

class CDataChart;

// The chart on screen, or null. The recalculation deletes the old chart at
// the start of every call; the last one lives until the process ends.
extern CDataChart* g_pDataChart;
// The chart area in the dialog's client coordinates, taken from its placeholder control.
extern CRect g_rcChart;

struct BreakEvenFields {
    CWnd* cost = nullptr;
    CWnd* price = nullptr;
    CWnd* fixedCosts = nullptr;
    CWnd* priceChange = nullptr;  // read and not used
};

void RecalculateBreakEven(CWnd* dialog, const BreakEvenFields& fields);
