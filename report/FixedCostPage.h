// The report's page "Fixkosten und Mindestumsatz", laid out on any device
// context as the other pages are (report/ReportSheet.h): the cost lines that
// hold an amount, grouped with each group's yearly sum, the business's fixed
// costs and the three answers for the year, the month and the working day.
#pragma once

#include "platform/gdi/CDC.h"
#include "report/BreakEvenReport.h"

void DrawFixedCostPage(CDC& dc, const BreakEvenReport& report);
