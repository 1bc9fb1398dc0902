#include "report/ReportDocument.h"

#include "report/ComparisonPage.h"
#include "report/FixedCostPage.h"
#include "report/PlanningPage.h"
#include "report/ReportPage.h"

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

bool PrintReport(CPageDC& dc, const BreakEvenReport& report, const char* output) {
    DOCINFO info;
    info.lpszDocName = report_labels::kTitle;
    info.lpszOutput = output;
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
