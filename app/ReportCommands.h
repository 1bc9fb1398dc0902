// What the chart's context menu and its keys do: copy the chart with the
// figures, save the report as PDF, SVG, PNG or CSV, print it. Every failure
// the user must know of is a German message box; nothing half-written stays.
#pragma once

#include "platform/core/CString.h"
#include "platform/user/window/CWnd.h"
#include "report/BreakEvenReport.h"
#include "report/ReportFiles.h"

// The entry that opens the planning window, in the chart's menu and the system menu.
constexpr const char* kPlanningMenuText = "&Planung...\tStrg+L";
constexpr const char* kFixedCostsMenuText = "&Fixkosten...\tStrg+K";

// Opens the chart's menu at a screen point and carries out the command chosen
// by posting it to the dialog.
void ShowChartMenu(CWnd* dialog, POINT screenPoint, bool chartShown);

// The chart as PNG (at the dialog's resolution) and the figures as text; false
// when the clipboard could not be opened.
bool CopyReport(CWnd* dialog, const BreakEvenReport& report, CSize chartSize);
// Asks for a file and saves the report in the format chosen.
void SaveReportAs(CWnd* dialog, const BreakEvenReport& report, CSize chartSize);
// Writes one format to `path`; on failure tells the user and returns false.
bool SaveReport(CWnd* dialog, const BreakEvenReport& report, CSize chartSize, const CString& path, ReportFormat format);
// Asks for a printer and prints the page.
void PrintReportPage(CWnd* dialog, const BreakEvenReport& report);
