// The report's files and clipboard texts: the table as CSV for German
// spreadsheets, the figures as plain text, the page as PDF and the chart as
// SVG and PNG, and saving any of them without ever leaving a half-written file.
#pragma once

#include <string>

#include "platform/core/CString.h"
#include "report/BreakEvenReport.h"

enum class ReportFormat { Pdf, Svg, Png, Csv };

// The save dialog's filter list, in ReportFormat's order; without SVG where
// SVG cannot be written.
std::string ReportSaveFilter();
// The position (from 1) of a format in that list; that of PDF for one not offered.
int ReportFilterIndexOf(ReportFormat format);
// The file name the save dialog offers, before its extension.
constexpr const char* kReportBaseName = "Break-Even-Analyse";

// The format a save asks for: the extension typed wins, else the filter chosen
// (its position in ReportSaveFilter, from 1).
ReportFormat ReportFormatFor(const CString& extension, int filterIndex);

// Semicolons, decimal commas in quoted fields, UTF-8 with a byte order mark,
// CRLF line ends. Blocks apart by an empty line: title and date; the inputs
// with the amounts computed with; the results (or why there are none); the
// table with a header row and a row per line of the report's table.
std::string ReportCsv(const BreakEvenReport& report);
// The report for a text field: the inputs, the results and both price
// answers as "label: value" lines, then the table with tabs between the columns.
// The planning figures and the comparison follow where the report has them.
std::string ReportText(const BreakEvenReport& report);

std::string ReportPdf(const BreakEvenReport& report);
// The chart alone, as the page draws it, at the size it has on screen (PNG at
// `scale` device pixels per pixel); empty when no chart is due or it could
// not be drawn.
std::string ChartSvg(const BreakEvenReport& report, CSize size);
std::string ChartPng(const BreakEvenReport& report, CSize size, double scale);

// Writes `bytes` beside the target and renames it into place. False with a
// German reason when that failed; an older file of that name is then untouched.
bool WriteReportFile(const CString& path, const std::string& bytes, CString& reason);
