// The page from top to bottom: title and date, the groups with their lines
// and sums, the results with the rule they follow, and the disclaimer at the
// foot. The results keep their room at the bottom: where a long breakdown
// does not fit above them, a group's remaining lines are counted in one line
// (their amounts stay in the group's sum).
#include "report/FixedCostPage.h"

#include <algorithm>
#include <string>

#include "analysis/FixedCostText.h"
#include "platform/gdi/DCStateGuard.h"
#include "report/ReportSheet.h"

namespace labels = report_labels;

namespace {

using namespace report_sheet;

constexpr int kCaptionWidth = 250;
constexpr int kLineHeight = 15;
// Three answers of two rows each, the business's sum, a heading and the rule.
constexpr int kResultsHeight = 3 * 2 * kRowHeight + kRowHeight + 26 + 60;

class FixedCostLayout : public ReportSheet {
public:
    FixedCostLayout(CDC& dc, const BreakEvenReport& report) : ReportSheet(dc, true), m_report(report) {}

    void Run() {
        DrawHeader(labels::kFixedCostTitle, m_report.date);
        DrawLines();
        DrawResults();
        DrawFooter();
    }

private:
    void DrawLines() {
        DrawHeading(labels::kFixedCostLines);
        const int linesEnd = m_bottom - kFooterHeight - 6 - kResultsHeight;
        const FixedCostBreakdown& breakdown = m_report.inputs.breakdown;
        for (const CostGroupInfo& info : kCostGroups) {
            const double sum = m_report.fixedCosts.sums.groups[static_cast<size_t>(info.group)];
            DrawRow(info.title, FixedCostAmountText(sum) + " im Jahr", kCaptionWidth);
            int left = 0;
            for (const FixedCostLine& line : breakdown.lines) {
                if (line.group != info.group || line.amount.find_first_not_of(" \t") == std::string::npos) continue;
                if (m_y + 2 * kLineHeight > linesEnd) {
                    ++left;
                    continue;
                }
                DrawLine(line);
            }
            if (left > 0)
                m_y += Text(("und " + std::to_string(left) + " weitere Zeilen, in der Summe enthalten").c_str(),
                            m_left + 16, m_y, m_right, kSmallHeight, false);
            m_y += 4;
        }
    }

    void DrawLine(const FixedCostLine& line) {
        const CString name = line.name.empty() ? CString("(ohne Bezeichnung)") : CString(line.name.c_str());
        const CString amount = FixedCostAmountText(LineAmount(line)) + " " + PeriodName(line.period) + ", " +
                               FixedCostAmountText(YearlyAmount(line)) + " im Jahr";
        const int nameHeight = Text(name, m_left + 16, m_y, m_left + kCaptionWidth, kSmallHeight, false);
        const int amountHeight = Text(amount, m_left + kCaptionWidth + 10, m_y, m_right, kSmallHeight, false);
        m_y += std::max(kLineHeight, std::max(nameHeight, amountHeight) + 2);
    }

    void DrawResults() {
        // Below the lines, or where the results' room begins.
        m_y = std::max(m_y + 6, m_bottom - kFooterHeight - 6 - kResultsHeight);
        DrawHeading(labels::kFixedCostAnswers);
        const FixedCostAnswers& answers = m_report.fixedCosts;
        DrawRow(labels::kFixedCostBusiness, FixedCostAmountText(answers.sums.business), kCaptionWidth);
        const std::string& typedDays = m_report.inputs.breakdown.workingDays;
        const CString days = answers.answers[0].day.pieces.Known()
                                 ? CString(("je Arbeitstag (" + typedDays + " je Monat)").c_str())
                                 : CString("je Arbeitstag");
        for (size_t i = 0; i < answers.answers.size(); ++i) {
            const FixedCostAnswer& answer = answers.answers[i];
            DrawRow(kFixedCostAnswerCaptions[i], "im Jahr " + FixedCostPeriodText(answer.year), kCaptionWidth);
            const CString perMonth =
                "im Monat " + FixedCostPeriodText(answer.month) + "; " + days + " " + FixedCostPeriodText(answer.day);
            m_y += std::max(kRowHeight,
                            Text(perMonth, m_left + kCaptionWidth + 10, m_y + 3, m_right, kTextHeight, false) + 5);
        }
        Text(labels::kFixedCostRule, m_left, m_y + 4, m_right, kSmallHeight, false);
    }

    const BreakEvenReport& m_report;
};

}  // namespace

void DrawFixedCostPage(CDC& dc, const BreakEvenReport& report) {
    DCStateGuard keepState(dc);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    FixedCostLayout(dc, report).Run();
}
