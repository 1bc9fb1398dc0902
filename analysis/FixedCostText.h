// The fixed-cost answers in words, as the Fixkosten window, the planning
// window and the report show them: rounded once, German form, or the
// sentence why there is no figure. From 10^15 on a figure is named too
// large to show in full, as the planning figures are.
#pragma once

#include <string>

#include "analysis/FixedCostAnswers.h"
#include "platform/core/CString.h"

// "22.858 Stück, 73.142,86 €", or the sentence why there is no figure.
CString FixedCostPeriodText(const FixedCostPeriodFigures& figures);
// "1.200,00 €", "-50,00 €": an amount rounded half away from zero to the cent.
// Without the unit, as a field takes it: "1.200,00"; empty when too large.
CString FixedCostNumberText(const ExactAmount& amount);
CString FixedCostAmountText(const ExactAmount& amount);
// For a spreadsheet: "840", "42000,00" (rounded as the texts round), empty
// where the text is a sentence.
std::string FixedCostCsvNumber(const FixedCostFigure& figure, bool pieces);
std::string FixedCostCsvAmount(const ExactAmount& amount);
// How the window and the report name a line's period.
const char* PeriodName(CostPeriod period);
