// The comparison drawn on any device context: the planning window's area, a
// report page. A row per input and figure, a column per calculation; the
// best value of each row bold on green, a figure that has no meaning a dash
// with its reason once below the table.
#pragma once

#include <vector>

#include "analysis/Comparison.h"
#include "planning/DrawingCells.h"
#include "platform/core/CString.h"
#include "platform/gdi/CDC.h"

// `fontHeight` is the character height in the context's units. Room is kept
// for kComparisonColumnsMax columns; `hint` (may be null) stands in the room
// of the columns not there.
DrawingCells ComparisonTableCells(CDC& dc, const CRect& area, const std::vector<ComparisonColumn>& columns,
                                  int fontHeight, const char* hint = nullptr);
void DrawComparisonTable(CDC& dc, const CRect& area, const std::vector<ComparisonColumn>& columns, int fontHeight,
                         const char* hint = nullptr);
// Whether every figure fits its column at this width; where one does not,
// a page shows the rows as lines instead.
bool ComparisonTableFits(CDC& dc, int width, const std::vector<ComparisonColumn>& columns, int fontHeight);
// The table in words for screen readers, a row per sentence, the best values said so.
CString DescribeComparisonTable(const std::vector<ComparisonColumn>& columns);
// A cell's text: the figure, or a dash for a figure that has no meaning.
CString ComparisonCellText(const PlanningFigure& figure);
// What the marks mean, as the table's note says it.
inline constexpr char kBestValueNote[] = "Fett und grün hinterlegt: der beste Wert der Zeile";
