#include "planning/SensitivityTable.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "analysis/PlanningText.h"
#include "chart/ChartFonts.h"
#include "platform/gdi/SelectionGuard.h"

namespace {

constexpr int kColumns = static_cast<int>(std::size(kSensitivityColumns));
constexpr COLORREF kCurrentRowShade = RGB(232, 232, 232);
constexpr COLORREF kRuleColor = RGB(160, 160, 160);
constexpr const char* kDash = "–";
constexpr const char* kTooWide = "###";

std::vector<PlanningFigure> CellsOf(const SensitivityRow& row) {
    return {row.price, row.margin, row.breakEven, row.salesChange, row.planProfit};
}

bool ShowsReason(const PlanningFigure& figure) { return figure.reason == planning_reasons::kCannotMakeUp; }

// The reasons behind the dashes, each once, in the order they first appear.
std::vector<const char*> FootnotesOf(const PlanningFigures& figures) {
    std::vector<const char*> notes;
    for (const SensitivityRow& row : figures.sensitivity)
        for (const PlanningFigure& cell : CellsOf(row))
            if (!cell.Known() && !ShowsReason(cell) &&
                std::find(notes.begin(), notes.end(), cell.reason) == notes.end())
                notes.push_back(cell.reason);
    return notes;
}

// Each column as wide as its widest text, the room left over shared out
// evenly. The longest text of a column stands in for its widest: digits are
// all alike, and measuring every cell on every keystroke costs more than the
// table's paint.
// `crowded` tells whether some column got less room than its widest text.
std::vector<int> ColumnEdges(CDC& dc, const CRect& area, const std::vector<std::vector<CString>>& rows, bool& crowded) {
    const int pad = std::max(4, dc.GetTextExtent("0").cx);
    std::vector<long long> widths(kColumns, 0);
    for (int c = 0; c < kColumns; ++c) {
        const CString* longest = &rows.front()[static_cast<size_t>(c)];
        for (size_t r = 1; r < rows.size(); ++r)
            if (rows[r][static_cast<size_t>(c)].GetLength() > longest->GetLength())
                longest = &rows[r][static_cast<size_t>(c)];
        widths[static_cast<size_t>(c)] = std::max<long long>(dc.GetTextExtent(rows.front()[static_cast<size_t>(c)]).cx,
                                                             dc.GetTextExtent(*longest).cx) +
                                         pad;
    }
    long long total = 0;
    for (long long w : widths) total += w;
    const long long room = area.Width();
    crowded = total > room;
    std::vector<int> edges{area.left};
    long long x = area.left;
    for (int c = 0; c < kColumns; ++c) {
        const long long w = widths[static_cast<size_t>(c)];
        // Too narrow an area shrinks every column alike.
        x += total <= room ? w + (room - total) / kColumns : w * room / std::max(1LL, total);
        edges.push_back(static_cast<int>(x));
    }
    edges.back() = area.right;
    return edges;
}

// A row's cells, each as wide as its column. In a crowded table a figure
// that does not fit its column shows as spreadsheets show it, "###": cut, it
// would read as a smaller number. A heading that does not fit keeps its
// first letters.
void AddRow(DrawingCells& drawing, CDC& dc, const std::vector<int>& edges, int top, int bottom,
            const std::vector<CString>& texts, bool crowded, bool heading) {
    const int pad = std::max(2, dc.GetTextExtent("0").cx / 2);
    for (int c = 0; c < kColumns; ++c) {
        const CRect box(edges[c] + pad, top, edges[c + 1] - pad, bottom);
        const CString& text = texts[static_cast<size_t>(c)];
        const bool fits = !crowded || dc.GetTextExtent(text).cx <= box.Width();
        drawing.Add(CRect(edges[c], top, edges[c + 1], bottom));
        drawing.AddText(dc, fits || heading ? text : CString(kTooWide), box,
                        (fits || !heading ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

}  // namespace

CString SensitivityCellText(const PlanningFigure& figure) {
    if (figure.Known() || ShowsReason(figure)) return PlanningFigureText(figure);
    return kDash;
}

DrawingCells SensitivityTableCells(CDC& dc, const CRect& area, const PlanningFigures& figures, int fontHeight) {
    const std::vector<const char*> notes = FootnotesOf(figures);
    const int lines = 1 + static_cast<int>(figures.sensitivity.size()) + (notes.empty() ? 0 : 1);
    const int rowHeight = std::max(1, area.Height() / std::max(lines, 11));

    CFont font;
    CreateLabelFont(font, -fontHeight);
    SelectionGuard useFont(dc, font);

    std::vector<std::vector<CString>> rows{{std::begin(kSensitivityColumns), std::end(kSensitivityColumns)}};
    for (const SensitivityRow& row : figures.sensitivity) {
        std::vector<CString> texts{PercentChangeText(row.percent)};
        for (const PlanningFigure& cell : CellsOf(row)) texts.push_back(SensitivityCellText(cell));
        rows.push_back(std::move(texts));
    }
    bool crowded = false;
    const std::vector<int> edges = ColumnEdges(dc, area, rows, crowded);

    DrawingCells drawing;
    drawing.fontHeight = fontHeight;
    AddRow(drawing, dc, edges, area.top, area.top + rowHeight, rows.front(), crowded, true);
    drawing.Add(CRect());
    drawing.AddLine(area.left, area.top + rowHeight, area.right, area.top + rowHeight, kRuleColor);
    int top = area.top + rowHeight;
    for (size_t i = 0; i < figures.sensitivity.size(); ++i) {
        if (figures.sensitivity[i].percent == 0) {
            drawing.Add(CRect());
            drawing.AddFill(CRect(area.left, top + 1, area.right, top + rowHeight), kCurrentRowShade);
        }
        AddRow(drawing, dc, edges, top, top + rowHeight, rows[i + 1], crowded, false);
        top += rowHeight;
    }
    if (notes.empty()) return drawing;
    CString note = CString(kDash) + ": ";
    for (size_t i = 0; i < notes.size(); ++i) note += CString(i ? "; " : "") + notes[i];
    drawing.Add(CRect(area.left, top, area.right, top + rowHeight));
    drawing.AddText(dc, note, CRect(area.left + 2, top, area.right, top + rowHeight),
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return drawing;
}

void DrawSensitivityTable(CDC& dc, const CRect& area, const PlanningFigures& figures, int fontHeight) {
    PaintCells(dc, SensitivityTableCells(dc, area, figures, fontHeight));
}

CString DescribeSensitivityTable(const PlanningFigures& figures) {
    CString text = "Preisänderung. ";
    for (const SensitivityRow& row : figures.sensitivity) {
        text += PercentChangeText(row.percent);
        const std::vector<PlanningFigure> cells = CellsOf(row);
        for (size_t c = 0; c < cells.size(); ++c)
            text += CString(c ? ", " : ": ") + kSensitivityColumns[c + 1] + " " + PlanningFigureText(cells[c]);
        text += ". ";
    }
    text.Trim();
    return text;
}
