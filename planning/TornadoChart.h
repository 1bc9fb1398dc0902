// The tornado chart drawn on any device context: at the plan quantity, the
// profit when price, unit cost, fixed costs or quantity alone moves by -10 %
// and +10 %, as horizontal bars around the plan profit, widest swing on top.
#pragma once

#include "analysis/PlanningFigures.h"
#include "planning/DrawingCells.h"
#include "platform/core/CString.h"
#include "platform/gdi/CDC.h"

// `fontHeight` is the character height in the context's units.
DrawingCells TornadoChartCells(CDC& dc, const CRect& area, const TornadoFigures& tornado, int fontHeight);
void DrawTornadoChart(CDC& dc, const CRect& area, const TornadoFigures& tornado, int fontHeight);
// What the chart shows, in words for screen readers.
CString DescribeTornadoChart(const TornadoFigures& tornado);
