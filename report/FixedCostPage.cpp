// The page from top to bottom: title and date, the groups with their lines
// and sums, the results with the rule they follow, and the disclaimer at the
// foot. The results keep their room at the bottom: where a long breakdown
// does not fit above them, a group's remaining lines are counted in one line
// (their amounts stay in the group's sum).
#include "report/FixedCostPage.h"

#include <algorithm>
#include <array>
#include <string>

#include "analysis/FixedCostText.h"
#include "platform/gdi/DCStateGuard.h"
#include "report/ReportDocument.h"
#include "report/ReportSheet.h"

namespace labels = report_labels;

namespace {

using namespace report_sheet;

constexpr int kCaptionWidth = 250;
constexpr int kLineHeight = 15;
// A heading, the business's sum, three answers of a row and a wrapped row
// each, and the rule's three lines.
constexpr int kResultsHeight = 26 + kRowHeight + 3 * (kRowHeight + 35) + 60;

class FixedCostLayout : public ReportSheet {
public:
    FixedCostLayout(CDC& dc, const BreakEvenReport& report) : ReportSheet(dc, true), m_report(report) {}

    void Run() {
        DrawHeader(labels::kFixedCostTitle, m_report.date, m_report.inputs.name, m_report.inputs.note);
        DrawLines();
        DrawResults();
        DrawFooter(PageNumberText(m_report, DrawFixedCostPage));
    }

private:
    void DrawLines() {
        DrawHeading(labels::kFixedCostLines);
        const int linesEnd = m_bottom - kFooterHeight - 6 - kResultsHeight;
        const std::array<size_t, kCostGroupCount> shown = LinesShown(linesEnd);
        for (const CostGroupInfo& info : kCostGroups) {
            const ExactAmount& sum = m_report.fixedCosts.sums.groups[static_cast<size_t>(info.group)];
            DrawRow(info.title, FixedCostAmountText(sum) + " im Jahr", kCaptionWidth);
            size_t drawn = 0;
            size_t left = 0;
            for (const FixedCostLine& line : m_report.inputs.breakdown.lines) {
                if (line.group != info.group || !HasAmount(line)) continue;
                // A name that wraps takes more than its share: the room decides.
                if (drawn == shown[static_cast<size_t>(info.group)] || m_y + 2 * kLineHeight > linesEnd) {
                    ++left;
                    continue;
                }
                DrawLine(line);
                ++drawn;
            }
            if (left > 0)
                m_y +=
                    Text(left == 1
                             ? CString("und eine weitere Zeile, in der Summe enthalten")
                             : CString(
                                   ("und " + std::to_string(left) + " weitere Zeilen, in der Summe enthalten").c_str()),
                         m_left + 16, m_y, m_right, kSmallHeight, false) +
                    2;
            m_y += 4;
        }
    }

    static bool HasAmount(const FixedCostLine& line) {
        return line.amount.find_first_not_of(" \t") != std::string::npos;
    }

    // How many lines of each group the room above the results holds: shared
    // out a line at a time, so that every group shows its first lines; a
    // group cut short keeps a line for saying how many are left out.
    std::array<size_t, kCostGroupCount> LinesShown(int linesEnd) const {
        std::array<size_t, kCostGroupCount> wanted{};
        for (const FixedCostLine& line : m_report.inputs.breakdown.lines)
            if (HasAmount(line)) ++wanted[static_cast<size_t>(line.group)];
        const int groupsHeight = static_cast<int>(kCostGroupCount) * (kRowHeight + 4);
        size_t room = static_cast<size_t>(std::max(0, (linesEnd - m_y - groupsHeight) / kLineHeight));
        size_t total = 0;
        for (const size_t count : wanted) total += count;
        if (total <= room) return wanted;
        room -= std::min(room, kCostGroupCount);
        std::array<size_t, kCostGroupCount> shown{};
        for (bool given = true; given && room > 0;) {
            given = false;
            for (size_t g = 0; g < kCostGroupCount && room > 0; ++g)
                if (shown[g] < wanted[g]) {
                    ++shown[g];
                    --room;
                    given = true;
                }
        }
        return shown;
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
        m_y += 6;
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
