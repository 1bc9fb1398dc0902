// The report's one A4 page, laid out on any device context: a page of a PDF
// or a printer, or a picture of the sheet. Positions are in 96ths of an inch
// from the sheet's edge; a context on a printer reports where its printable
// area starts, and the page is moved by that much.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPageDC.h"
#include "report/BreakEvenReport.h"

// The chart's size on the page.
constexpr int kReportChartWidth = 642;
constexpr int kReportChartHeight = 382;

void DrawReportPage(CDC& dc, const BreakEvenReport& report);

// The whole document: one page between StartDoc and EndDoc. False when the
// device refused (the document is then aborted).
bool PrintReport(CPageDC& dc, const BreakEvenReport& report, const char* output = nullptr);
