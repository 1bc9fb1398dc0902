// The price table's cells in the planning window's area: ordinary figures
// stand whole; figures far too wide for their column show "###" instead of
// a cut number that would read as a smaller one, and headings keep their
// first letters.
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "analysis/PlanningFigures.h"
#include "chart/ChartFonts.h"
#include "planning/PlanningDrawing.h"
#include "planning/SensitivityTable.h"
#include "platform/gdi/SelectionGuard.h"
#include "platform/gdi/qt/ImageDC.h"

namespace {

// The table's area in the window: its placeholder less the white margin.
const CRect kArea(0, 0, 409, 178);

// Each text mark of the table, row by row (the heading first), and whether
// it fits its box in the table's font.
struct TableTexts {
    std::vector<std::vector<CellMark>> rows;
    std::vector<std::vector<bool>> fits;
};

TableTexts TextsOf(const PlanningInputs& inputs) {
    QImage image(kArea.Width(), kArea.Height(), QImage::Format_RGB32);
    platform::qt::ImageDC dc(image);
    const DrawingCells cells = SensitivityTableCells(dc, kArea, ComputePlanning(inputs), kPlanningFontHeight);
    CFont font;
    CreateLabelFont(font, -kPlanningFontHeight);
    SelectionGuard useFont(dc, font);
    TableTexts table;
    int rowTop = -1;
    for (const DrawingCell& cell : cells.cells)
        for (const CellMark& mark : cell.marks) {
            if (mark.kind != CellMark::Kind::Text) continue;
            if (mark.rect.top != rowTop) {
                table.rows.emplace_back();
                table.fits.emplace_back();
                rowTop = mark.rect.top;
            }
            table.rows.back().push_back(mark);
            table.fits.back().push_back(dc.GetTextExtent(mark.text).cx <= mark.rect.Width());
        }
    return table;
}

TEST(SensitivityTable, OrdinaryFiguresStandWhole) {
    // 200 / 120 / 2,000 at 40 pieces, the 0 % row: margin 80, break-even
    // 2,000 / 80 = 25 pieces, profit 40 x 80 - 2,000 = 1,200.
    const TableTexts table = TextsOf({200, 120, 2000, 40.0, std::nullopt});
    ASSERT_EQ(table.rows.size(), 10u);
    const std::vector<CellMark>& current = table.rows[5];
    ASSERT_EQ(current.size(), 6u);
    EXPECT_EQ(current[0].text, "0 %");
    EXPECT_EQ(current[1].text, "200,00 €");
    EXPECT_EQ(current[2].text, "80,00 €");
    EXPECT_EQ(current[3].text, "25,00 Stück");
    EXPECT_EQ(current[5].text, "1.200,00 €");
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (size_t c = 0; c < table.rows[r].size(); ++c) {
            EXPECT_TRUE(table.fits[r][c]) << table.rows[r][c].text;
            EXPECT_NE(table.rows[r][c].text, "###");
        }
}

TEST(SensitivityTable, FiguresTooWideShowHashesNeverACutNumber) {
    // A price of 999,999,999,999 euros: every money column is far wider than
    // a sixth of the table.
    const TableTexts table = TextsOf({999999999999.0, 120, 2000, 40.0, std::nullopt});
    ASSERT_EQ(table.rows.size(), 10u);
    int hashes = 0;
    for (size_t r = 1; r < table.rows.size(); ++r)
        for (size_t c = 0; c < table.rows[r].size(); ++c) {
            const CellMark& mark = table.rows[r][c];
            EXPECT_TRUE(table.fits[r][c]) << "row " << r << " shows " << mark.text.str() << " cut";
            if (mark.text == "###") ++hashes;
        }
    // The new price (1e12 less its change) cannot stand in any row.
    for (size_t r = 1; r < table.rows.size(); ++r) EXPECT_EQ(table.rows[r][1].text, "###") << "row " << r;
    EXPECT_GE(hashes, 9);
    // The percent column still fits, and a heading cut short keeps its start.
    EXPECT_EQ(table.rows[5][0].text, "0 %");
    int cutHeadings = 0;
    for (size_t c = 0; c < table.rows[0].size(); ++c) {
        if (table.fits[0][c]) continue;
        ++cutHeadings;
        EXPECT_FALSE(table.rows[0][c].format & DT_RIGHT) << table.rows[0][c].text.str();
    }
    EXPECT_GE(cutHeadings, 1);
}

}  // namespace
