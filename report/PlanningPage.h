// The report's page "Planung", laid out on any device context as the first
// page is (report/ReportSheet.h): the planning window's two inputs and the
// amounts computed with, every result row, the sensitivity table and the
// tornado chart, drawn as vectors by the planning window's own drawing code.
#pragma once

#include "platform/gdi/CDC.h"
#include "report/BreakEvenReport.h"

void DrawPlanningPage(CDC& dc, const BreakEvenReport& report);
