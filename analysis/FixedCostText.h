// The fixed-cost answers in words, as the Fixkosten window, the planning
// window and the report show them.
#pragma once

#include "analysis/FixedCostAnswers.h"
#include "platform/core/CString.h"

// "22.858 Stück, 73.142,86 €", or the sentence why there is no figure.
CString FixedCostPeriodText(const FixedCostPeriodFigures& figures);
// "1.200,00 €", "-50,00 €", or why there is no figure.
CString FixedCostAmountText(double amount);
// How the window and the report name a line's period.
const char* PeriodName(CostPeriod period);
