#include "analysis/FixedCostText.h"

#include "analysis/PlanningText.h"

CString FixedCostPeriodText(const FixedCostPeriodFigures& figures) {
    if (!figures.pieces.Known()) return figures.pieces.reason;
    const CString pieces = PlanningFigureText(figures.pieces);
    if (!figures.revenue.Known()) return pieces;
    return pieces + ", " + PlanningFigureText(figures.revenue);
}

CString FixedCostAmountText(double amount) { return EuroText(amount); }

const char* PeriodName(CostPeriod period) { return period == CostPeriod::Year ? "jährlich" : "monatlich"; }
