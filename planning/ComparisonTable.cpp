/*
 * Turns comparison columns into a laid-out drawing, into the answer whether that drawing would
 * fit, and into a spoken description. The layout finds the best values and the footnotes first,
 * because their number decides the row height, then measures the captions and adds cells from top
 * to bottom. Measuring uses whichever font the context has selected, so the font has to be
 * selected before each measurement. Drawing is just layout followed by painting, which lets a
 * caller keep the cells and compare them later.
 */
#include "planning/ComparisonTable.h"

#include <algorithm>
#include <array>

#include "analysis/PlanningText.h"
#include "chart/ChartFonts.h"
#include "platform/gdi/SelectionGuard.h"

namespace {

constexpr COLORREF kBestShade = RGB(200, 235, 200);
constexpr COLORREF kRuleColor = RGB(160, 160, 160);
constexpr const char* kDash = "–";
// The inputs come first; a rule sets the figures apart from them.
constexpr size_t kFirstFigureRow = 6;

// The reasons behind the dashes, each once, in the order they first appear.
std::vector<const char*> FootnotesOf(const std::vector<ComparisonColumn>& columns) {
    std::vector<const char*> notes;
    for (size_t row = 0; row < kComparisonRowCount; ++row)
        for (const ComparisonColumn& column : columns) {
            const PlanningFigure& cell = column.cells[row];
            if (!cell.Known() && std::find(notes.begin(), notes.end(), cell.reason) == notes.end())
                notes.push_back(cell.reason);
        }
    return notes;
}

// The marks are indexed by column first and row second. One mark anywhere is enough for the note
// that explains them.
bool AnyBest(const BestCells& best) {
    return std::any_of(best.begin(), best.end(), [](const auto& column) {
        return std::find(column.begin(), column.end(), true) != column.end();
    });
}

// A text with its extent in the font selected when it was measured.
struct MeasuredText {
    CString text;
    CSize extent;
};

// The text, cut at a whole character and ended with "…" where it is wider than `width`.
MeasuredText Fitted(CDC& dc, const CString& text, int width) {
    // No line of the table holds more; a name pasted a thousand times over costs no time.
    constexpr size_t kMostBytes = 256;
    const std::string& whole = text.str();
    // A text of up to 256 bytes is returned whole if it fits. A longer one is not measured whole
    // and goes straight to the cutting.
    if (whole.size() <= kMostBytes) {
        const CSize extent = dc.GetTextExtent(text);
        if (extent.cx <= width) return MeasuredText{text, extent};
    }
    // Where each character begins, so a cut never splits one.
    std::vector<size_t> cuts;
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
    for (size_t i = 0; i < whole.size() && i <= kMostBytes; ++i)
        if ((static_cast<unsigned char>(whole[i]) & 0xC0) != 0x80) cuts.push_back(i);
    auto fits = [&](size_t k) { return dc.GetTextExtent(CString(whole.substr(0, cuts[k])) + "…").cx <= width; };
    // The longest start that fits with its "…", found by halving.
    size_t low = 0, high = cuts.size();
    // low is a start taken to fit, high one that does not or the end of the list. For "Angebot"
    // with room for four letters and the "…", the middles are 3 (fits), 5 (too wide) and 4 (fits),
    // which gives "Ange…". Start 0 is never measured, so the narrowest result is the bare "…",
    // even where that is too wide.
    while (high - low > 1) {
        const size_t middle = (low + high) / 2;
        if (fits(middle)) low = middle;
        else high = middle;
    }
    const CString cut = CString(whole.substr(0, cuts.empty() ? 0 : cuts[low])) + "…";
    return MeasuredText{cut, dc.GetTextExtent(cut)};
}

// Where the columns stand: the captions' column as wide as its widest
// caption (a third of the width at most), the rest shared by the columns.
struct ColumnLayout {
    int pad = 0;
    int captionWidth = 0;
    int columnWidth = 0;
    // Each caption's extent, in the order of kComparisonRows.
    std::array<CSize, kComparisonRowCount> captions{};
};

// With the table's font selected.
ColumnLayout LayoutFor(CDC& dc, int width) {
    ColumnLayout layout;
    // Half a digit's width, but at least 2 units, so small fonts keep a gap too.
    layout.pad = std::max(2, dc.GetTextExtent("0").cx / 2);
    for (size_t row = 0; row < kComparisonRowCount; ++row) {
        layout.captions[row] = dc.GetTextExtent(kComparisonRows[row].caption);
        layout.captionWidth = std::max(layout.captionWidth, static_cast<int>(layout.captions[row].cx));
    }
    // At width 900, with a widest caption of 200 and a pad of 5, the captions get min(220, 300) =
    // 220 and the columns share 680. Past the cap a caption can be wider than its box and is then
    // clipped when drawn.
    layout.captionWidth = std::min(layout.captionWidth + 4 * layout.pad, width / 3);
    // Divided by the greatest number of columns, not by those present, so adding a calculation
    // does not move the others.
    layout.columnWidth = (width - layout.captionWidth) / static_cast<int>(kComparisonColumnsMax);
    return layout;
}

}  // namespace

CString ComparisonCellText(const PlanningFigure& figure) {
    return figure.Known() ? PlanningFigureText(figure) : CString(kDash);
}

DrawingCells ComparisonTableCells(CDC& dc, const CRect& area, const std::vector<ComparisonColumn>& columns,
                                  int fontHeight, const char* hint) {
    const BestCells best = FindBestCells(columns);
    std::vector<CString> notes;
    if (AnyBest(best)) notes.emplace_back(kBestValueNote);
    if (const std::vector<const char*> reasons = FootnotesOf(columns); !reasons.empty()) {
        CString note = CString(kDash) + ": ";
        for (size_t i = 0; i < reasons.size(); ++i) note += CString(i ? "; " : "") + reasons[i];
        notes.push_back(note);
    }
    const int lines = 1 + static_cast<int>(kComparisonRowCount) + static_cast<int>(notes.size());
    // Counting at least 16 lines keeps the row height steady while notes come and go: a height of
    // 480 gives 30 for up to 16 lines and 28 for 17.
    const int rowHeight = std::max(1, area.Height() / std::max(lines, 16));

    CFont font, bold;
    CreateLabelFont(font, -fontHeight);
    CreateLegendFont(bold, -fontHeight);
    // Declared after the fonts, so it is destroyed before them and the context does not hold a
    // deleted font.
    SelectionGuard useFont(dc, font);

    const ColumnLayout layout = LayoutFor(dc, area.Width());
    const int pad = layout.pad, captionWidth = layout.captionWidth, columnWidth = layout.columnWidth;
    // Also gives the right edge of the column before, so neighbours share an edge without a gap.
    auto columnLeft = [&](size_t c) { return area.left + captionWidth + static_cast<int>(c) * columnWidth; };
    // The hint stands where the missing columns would; the rules end before it.
    const bool showHint = hint && columns.size() < kComparisonColumnsMax;
    const int ruleRight = showHint ? columnLeft(columns.size()) : area.right;
    constexpr UINT kLine = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

    DrawingCells drawing;
    drawing.fontHeight = fontHeight;
    {
        SelectionGuard useBold(dc, bold);
        for (size_t c = 0; c < columns.size() && c < kComparisonColumnsMax; ++c) {
            // The cell has to be added before its marks, since the Add... calls for marks work on
            // the last cell.
            drawing.Add(CRect(columnLeft(c), area.top, columnLeft(c + 1), area.top + rowHeight));
            const MeasuredText title = Fitted(dc, CString(columns[c].title), columnWidth - 2 * pad);
            drawing.AddText(title.text, title.extent,
                            CRect(columnLeft(c) + pad, area.top, columnLeft(c + 1) - pad, area.top + rowHeight),
                            DT_RIGHT | kLine, true);
        }
    }
    // An empty cell takes its bounds from the line alone, which keeps the rule apart from the text
    // cells beside it.
    drawing.Add(CRect());
    drawing.AddLine(area.left, area.top + rowHeight, ruleRight, area.top + rowHeight, kRuleColor);

    int top = area.top + rowHeight;
    for (size_t row = 0; row < kComparisonRowCount; ++row) {
        if (row == kFirstFigureRow) {
            drawing.Add(CRect());
            drawing.AddLine(area.left, top, ruleRight, top, kRuleColor);
        }
        drawing.Add(CRect(area.left, top, columnLeft(0), top + rowHeight));
        drawing.AddText(kComparisonRows[row].caption, layout.captions[row],
                        CRect(area.left + pad, top, area.left + captionWidth, top + rowHeight), DT_LEFT | kLine);
        for (size_t c = 0; c < columns.size() && c < kComparisonColumnsMax; ++c) {
            const CString text = ComparisonCellText(columns[c].cells[row]);
            const CRect cell(columnLeft(c) + pad, top, columnLeft(c + 1) - pad, top + rowHeight);
            drawing.Add(CRect(columnLeft(c), top, columnLeft(c + 1), top + rowHeight));
            if (!best[c][row]) {
                drawing.AddText(dc, text, cell, DT_RIGHT | kLine);
                continue;
            }
            // Starting one unit lower leaves a rule drawn along the row's top edge visible.
            drawing.AddFill(CRect(columnLeft(c) + 1, top + 1, columnLeft(c + 1) - 1, top + rowHeight), kBestShade);
            // Bold has to be selected before AddText measures the text; the flag passed along
            // makes the painter choose the same font.
            SelectionGuard useBold(dc, bold);
            drawing.AddText(dc, text, cell, DT_RIGHT | kLine, true);
        }
        top += rowHeight;
    }
    if (showHint) {
        CRect room(columnLeft(columns.size()) + 2 * pad, area.top + rowHeight, area.right - pad, top);
        // Several lines do not centre themselves; the room they take tells where to start.
        CRect measured = room;
        // DT_CALCRECT draws nothing and only sets the rectangle to the size the wrapped hint
        // needs.
        dc.DrawText(hint, -1, &measured, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        // A hint taller than the room starts at its top instead of above it, and is clipped below.
        room.top += std::max(0, (room.Height() - measured.Height()) / 2);
        drawing.Add(CRect());
        drawing.AddClippedText(hint, room, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    for (const CString& note : notes) {
        // The notes continue below the last row and use the full width, under the hint's columns
        // too.
        drawing.Add(CRect(area.left, top, area.right, top + rowHeight));
        const MeasuredText fitted = Fitted(dc, note, area.Width() - 2 * pad);
        drawing.AddText(fitted.text, fitted.extent, CRect(area.left + pad, top, area.right - pad, top + rowHeight),
                        DT_LEFT | kLine);
        top += rowHeight;
    }
    return drawing;
}

void DrawComparisonTable(CDC& dc, const CRect& area, const std::vector<ComparisonColumn>& columns, int fontHeight,
                         const char* hint) {
    PaintCells(dc, ComparisonTableCells(dc, area, columns, fontHeight, hint));
}

bool ComparisonTableFits(CDC& dc, int width, const std::vector<ComparisonColumn>& columns, int fontHeight) {
    // The bold font of the marks is the wider one.
    CFont bold;
    CreateLegendFont(bold, -fontHeight);
    SelectionGuard useBold(dc, bold);
    const ColumnLayout layout = LayoutFor(dc, width);
    // Titles are left out of the test because they are shortened to their column when drawn; a
    // figure is never cut that way.
    for (const ComparisonColumn& column : columns)
        for (const PlanningFigure& cell : column.cells)
            if (dc.GetTextExtent(ComparisonCellText(cell)).cx > layout.columnWidth - 2 * layout.pad) return false;
    return true;
}

CString DescribeComparisonTable(const std::vector<ComparisonColumn>& columns) {
    const BestCells best = FindBestCells(columns);
    CString text = "Vergleich: ";
    for (size_t c = 0; c < columns.size(); ++c) text += CString(c ? ", " : "") + columns[c].title;
    text += ".";
    for (size_t row = 0; row < kComparisonRowCount; ++row) {
        text += CString(" ") + kComparisonRows[row].caption;
        for (size_t c = 0; c < columns.size(); ++c) {
            // Takes the figure's own text rather than the table's dash. Two calculations A and B
            // give a sentence like "Preis: A 10, B 12 (bester Wert)."
            text += CString(c ? ", " : ": ") + columns[c].title + " " + PlanningFigureText(columns[c].cells[row]);
            if (best[c][row]) text += " (bester Wert)";
        }
        text += ".";
    }
    return text;
}
