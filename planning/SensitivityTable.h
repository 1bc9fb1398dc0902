// The sensitivity table ("Preisänderung") drawn on any device context: the
// window's area, a report page, a picture. One row per price change, the
// current price highlighted; a figure that has no meaning shows a dash and
// its reason stands once below the table.
#pragma once

#include "analysis/PlanningFigures.h"
#include "planning/DrawingCells.h"
#include "platform/core/CString.h"
#include "platform/gdi/CDC.h"

// `fontHeight` is the character height in the context's units.
DrawingCells SensitivityTableCells(CDC& dc, const CRect& area, const PlanningFigures& figures, int fontHeight);
void DrawSensitivityTable(CDC& dc, const CRect& area, const PlanningFigures& figures, int fontHeight);
// The table in words for screen readers, a row per sentence.
CString DescribeSensitivityTable(const PlanningFigures& figures);
// A cell's text: the figure, "nicht auszugleichen", or a dash for a figure
// that has no meaning (its reason is the footnote).
CString SensitivityCellText(const PlanningFigure& figure);
