// The report's first page, laid out on any device context: a page of a PDF
// or a printer, or a picture of the sheet (report/ReportSheet.h).
#pragma once

#include "platform/gdi/CDC.h"
#include "report/BreakEvenReport.h"

// The chart's size on the page.
constexpr int kReportChartWidth = 642;
constexpr int kReportChartHeight = 382;

void DrawReportPage(CDC& dc, const BreakEvenReport& report);
