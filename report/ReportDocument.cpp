/*
 * Prints the report as one document and supplies the texts that identify it. A single ordered list
 * pairs each page's test with its drawing function; the page count, the page number and the print
 * loop all walk that list with the same tests, so they agree on which pages exist and in what
 * order.
 */
#include "report/ReportDocument.h"

#include "report/ComparisonPage.h"
#include "report/FixedCostPage.h"
#include "report/PlanningPage.h"
#include "report/ReportPage.h"
#include "res/QuorvexResources.h"

namespace {

bool Always(const BreakEvenReport&) { return true; }
bool HasPlanning(const BreakEvenReport& report) { return report.hasPlanning; }
bool HasComparison(const BreakEvenReport& report) { return report.HasComparison(); }
bool HasFixedCosts(const BreakEvenReport& report) { return report.hasFixedCosts; }

// Every page the report can have, in the order they are printed.
constexpr ReportPageKind kPages[] = {
    {Always, DrawReportPage},
    {HasPlanning, DrawPlanningPage},
    {HasFixedCosts, DrawFixedCostPage},
    {HasComparison, DrawComparisonPage},
};

}  // namespace

int ReportPageCount(const BreakEvenReport& report) {
    int count = 0;
    for (const ReportPageKind& page : kPages) count += page.due(report) ? 1 : 0;
    return count;
}

// A page's number is its place among the due pages, so the count goes up before the comparison
// that ends the search. With fixed costs but no planning or comparison, DrawFixedCostPage gives
// "Seite 2 von 2".
CString PageNumberText(const BreakEvenReport& report, void (*draw)(CDC&, const BreakEvenReport&)) {
    int number = 0;
    for (const ReportPageKind& page : kPages) {
        if (page.due(report)) ++number;
        if (page.draw == draw) break;
    }
    CString text;
    text.Format("Seite %d von %d", number, ReportPageCount(report));
    return text;
}

CString ReportDocumentTitle(const BreakEvenReport& report) {
    return report.inputs.name.IsEmpty() ? CString(report_labels::kTitle) : report.inputs.name;
}

CString ReportDocumentSubject(const BreakEvenReport& report) {
    CString subject = CString(report_labels::kTitle) + " vom " + report.date;
    if (!report.inputs.note.IsEmpty()) subject += ": " + report.inputs.note;
    return subject;
}

CString ReportDocumentCreator() {
    const int* version = QuorvexVersion().productVersion;
    CString creator;
    creator.Format("Quorvex %d.%d.%d.%d", version[0], version[1], version[2], version[3]);
    return creator;
}

bool PrintReport(CPageDC& dc, const BreakEvenReport& report, const char* output) {
    DOCINFO info;
    // Must stay alive until printing ends its use of info, which holds only a pointer into this
    // string.
    const CString title = ReportDocumentTitle(report);
    info.lpszDocName = title.GetString();
    info.lpszOutput = output;
    // No document is open yet, so there is nothing to abort here, unlike in the failures below.
    if (dc.StartDoc(&info) <= 0) return false;
    for (const ReportPageKind& page : kPages) {
        if (!page.due(report)) continue;
        if (dc.StartPage() <= 0) {
            dc.AbortDoc();
            return false;
        }
        page.draw(dc, report);
        if (dc.EndPage() <= 0) {
            dc.AbortDoc();
            return false;
        }
    }
    if (dc.EndDoc() <= 0) {
        dc.AbortDoc();
        return false;
    }
    return true;
}
