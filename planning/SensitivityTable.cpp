#include "planning/SensitivityTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "analysis/PlanningText.h"
#include "chart/ChartFonts.h"
#include "platform/gdi/SelectionGuard.h"

namespace {

constexpr size_t kColumns = std::size(kSensitivityColumns);
constexpr COLORREF kCurrentRowShade = RGB(232, 232, 232);
constexpr COLORREF kRuleColor = RGB(160, 160, 160);
constexpr const char* kDash = "–";
constexpr const char* kTooWide = "###";

std::array<PlanningFigure, kColumns - 1> CellsOf(const SensitivityRow& row) {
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

// A cell's text with its width in the table's font, measured once a layout.
struct MeasuredText {
    CString text;
    int width = 0;
};
using MeasuredRow = std::array<MeasuredText, kColumns>;

MeasuredRow Measured(CDC& dc, const std::array<CString, kColumns>& texts) {
    MeasuredRow row;
    for (size_t c = 0; c < row.size(); ++c) row[c] = MeasuredText{texts[c], dc.GetTextExtent(texts[c]).cx};
    return row;
}

// Each column as wide as its widest text, the room left over shared out
// evenly. The longest text of a column stands in for its widest: digits are
// all alike, and measuring every cell on every keystroke costs more than the
// table's paint.
// `crowded` tells whether some column got less room than its widest text.
std::vector<int> ColumnEdges(const CRect& area, const std::vector<MeasuredRow>& rows, int pad, bool& crowded) {
    std::vector<long long> widths(kColumns, 0);
    for (size_t c = 0; c < kColumns; ++c) {
        const MeasuredText* longest = &rows.front()[c];
        for (size_t r = 1; r < rows.size(); ++r)
            if (rows[r][c].text.GetLength() > longest->text.GetLength()) longest = &rows[r][c];
        widths[c] = std::max<long long>(rows.front()[c].width, longest->width) + pad;
    }
    long long total = 0;
    for (long long w : widths) total += w;
    const long long room = area.Width();
    crowded = total > room;
    std::vector<int> edges{area.left};
    long long x = area.left;
    for (size_t c = 0; c < kColumns; ++c) {
        const long long w = widths[c];
        // Too narrow an area shrinks every column alike.
        x += total <= room ? w + (room - total) / static_cast<long long>(kColumns) : w * room / std::max(1LL, total);
        edges.push_back(static_cast<int>(x));
    }
    edges.back() = area.right;
    return edges;
}

// How a row's cells are laid out: the columns' edges, the gap inside each,
// the line's height and, in a crowded table, the width of kTooWide.
struct RowLayout {
    std::vector<int> edges;
    int pad = 0;
    int lineHeight = 0;
    bool crowded = false;
    int tooWideWidth = 0;
};

// A row's cells, each as wide as its column. In a crowded table a figure
// that does not fit its column shows as spreadsheets show it, "###": cut, it
// would read as a smaller number. A heading that does not fit keeps its
// first letters.
void AddRow(DrawingCells& drawing, const RowLayout& layout, int top, int bottom, const MeasuredRow& row, bool heading) {
    const std::vector<int>& edges = layout.edges;
    for (size_t c = 0; c < kColumns; ++c) {
        const CRect box(edges[c] + layout.pad, top, edges[c + 1] - layout.pad, bottom);
        const MeasuredText& cell = row[c];
        const bool fits = !layout.crowded || cell.width <= box.Width();
        drawing.Add(CRect(edges[c], top, edges[c + 1], bottom));
        const UINT format = (fits || !heading ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        if (fits || heading) drawing.AddText(cell.text, CSize(cell.width, layout.lineHeight), box, format);
        else drawing.AddText(kTooWide, CSize(layout.tooWideWidth, layout.lineHeight), box, format);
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

    std::vector<MeasuredRow> rows;
    rows.reserve(1 + figures.sensitivity.size());
    std::array<CString, kColumns> texts;
    std::copy(std::begin(kSensitivityColumns), std::end(kSensitivityColumns), texts.begin());
    rows.push_back(Measured(dc, texts));
    for (const SensitivityRow& row : figures.sensitivity) {
        texts[0] = PercentChangeText(row.percent);
        const auto cells = CellsOf(row);
        for (size_t c = 0; c < cells.size(); ++c) texts[c + 1] = SensitivityCellText(cells[c]);
        rows.push_back(Measured(dc, texts));
    }
    const CSize zero = dc.GetTextExtent("0");
    RowLayout layout;
    layout.edges = ColumnEdges(area, rows, std::max(4, static_cast<int>(zero.cx)), layout.crowded);
    layout.pad = std::max(2, static_cast<int>(zero.cx) / 2);
    layout.lineHeight = zero.cy;
    if (layout.crowded) layout.tooWideWidth = dc.GetTextExtent(kTooWide).cx;

    DrawingCells drawing;
    drawing.fontHeight = fontHeight;
    AddRow(drawing, layout, area.top, area.top + rowHeight, rows.front(), true);
    drawing.Add(CRect());
    drawing.AddLine(area.left, area.top + rowHeight, area.right, area.top + rowHeight, kRuleColor);
    int top = area.top + rowHeight;
    for (size_t i = 0; i < figures.sensitivity.size(); ++i) {
        if (figures.sensitivity[i].percent == 0) {
            drawing.Add(CRect());
            drawing.AddFill(CRect(area.left, top + 1, area.right, top + rowHeight), kCurrentRowShade);
        }
        AddRow(drawing, layout, top, top + rowHeight, rows[i + 1], false);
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
        const auto cells = CellsOf(row);
        for (size_t c = 0; c < cells.size(); ++c)
            text += CString(c ? ", " : ": ") + kSensitivityColumns[c + 1] + " " + PlanningFigureText(cells[c]);
        text += ". ";
    }
    text.Trim();
    return text;
}
