// The report's page "Vergleich", laid out on any device context as the other
// pages are (report/ReportSheet.h): what each column is (the current inputs,
// or a file with its path), the comparison table drawn by the planning
// window's own drawing code, and what the marks mean.
#pragma once

#include "platform/gdi/CDC.h"
#include "report/BreakEvenReport.h"

void DrawComparisonPage(CDC& dc, const BreakEvenReport& report);
