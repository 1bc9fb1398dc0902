// The report as a document: its pages in order, each with the test that says
// whether this report has it. A further page is one more entry of the list.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPageDC.h"
#include "report/BreakEvenReport.h"

// A page the report can have: whether this report has it, and its drawing.
struct ReportPageKind {
    bool (*due)(const BreakEvenReport& report);
    void (*draw)(CDC& dc, const BreakEvenReport& report);
};

// How many pages this report has.
int ReportPageCount(const BreakEvenReport& report);
// "Seite 2 von 3" for the page `draw` draws.
CString PageNumberText(const BreakEvenReport& report, void (*draw)(CDC&, const BreakEvenReport&));

// What the PDF says of itself: its title (the calculation's name, else the
// report's), its subject and the program that made it.
CString ReportDocumentTitle(const BreakEvenReport& report);
CString ReportDocumentSubject(const BreakEvenReport& report);
CString ReportDocumentCreator();

// The whole document: its pages between StartDoc and EndDoc. False when the
// device refused (the document is then aborted).
bool PrintReport(CPageDC& dc, const BreakEvenReport& report, const char* output = nullptr);
