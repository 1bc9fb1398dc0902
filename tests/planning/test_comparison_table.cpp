// The comparison table on pixels: the best value of each row sits on its
// green shade in the column it belongs to, a table of one column shades
// nothing, its rules stop short of the hint beside it, and names far too
// long for a column head cost no time.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "planning/ComparisonTable.h"
#include "platform/gdi/qt/ImageDC.h"

namespace {

constexpr QRgb kBestShade = qRgb(200, 235, 200);

ComparisonColumn Column(const char* title, const CalculationTexts& texts) {
    return ComputeComparisonColumn(title, ReadCalculationTexts(texts));
}

// The hand-worked files of the analysis test: Aktuell 10 / 7 / 100,
// Angebot 12 / 7 / 1,000 at 300 pieces, Worst 8,75 / 6 / 1,500 at 400.
std::vector<ComparisonColumn> ThreeColumns() {
    return {
        Column("Aktuell", {"10", "7", "100", "10", "", ""}),
        Column("Datei 1: Angebot", {"12", "7", "1.000", "5", "300", ""}),
        Column("Datei 2: Worst", {"8,75", "6", "1.500", "-3,5", "400", "300"}),
    };
}

struct Box {
    int left, top;
};

// The top left corners of the shaded boxes, top to bottom, left to right. A
// box's left part holds no text (figures stand on the right), so each of its
// lines starts on the white beside it with a long run of shade at the same x.
std::vector<Box> ShadedBoxes(const QImage& image) {
    constexpr int kRun = 20;
    std::map<int, std::vector<int>> linesByLeft;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x + kRun < image.width(); ++x) {
            // A run after a glyph's pixels starts inside a box, not at its edge.
            if (image.pixel(x, y) != kBestShade || (x > 0 && image.pixel(x - 1, y) != qRgb(255, 255, 255))) continue;
            int run = 0;
            while (run < kRun && image.pixel(x + run, y) == kBestShade) ++run;
            if (run == kRun) linesByLeft[x].push_back(y);
        }
    std::vector<Box> boxes;
    for (const auto& [left, lines] : linesByLeft)
        for (size_t i = 0; i < lines.size(); ++i)
            if (i == 0 || lines[i] != lines[i - 1] + 1) boxes.push_back({left, lines[i]});
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    return boxes;
}

QImage Drawn(const std::vector<ComparisonColumn>& columns, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        platform::qt::ImageDC dc(image);
        DrawComparisonTable(dc, CRect(0, 0, width, height), columns, 11, "Hinweis");
    }
    return image;
}

TEST(ComparisonTable, TheBestValueOfEachRowIsShadedInItsColumn) {
    const QImage image = Drawn(ThreeColumns(), 735, 218);
    const std::vector<Box> boxes = ShadedBoxes(image);
    // Marked rows and their columns, worked out by hand (see the analysis
    // test): price Angebot, cost Worst, fixed costs Aktuell, margin and
    // ratio Angebot, break-even quantity and revenue Aktuell, profit and
    // both margins of safety Angebot.
    const std::vector<int> expectedColumns = {1, 2, 0, 1, 1, 0, 0, 1, 1, 1};
    ASSERT_EQ(boxes.size(), expectedColumns.size());
    std::vector<int> lefts(boxes.size());
    std::transform(boxes.begin(), boxes.end(), lefts.begin(), [](const Box& box) { return box.left; });
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    ASSERT_EQ(lefts.size(), 3u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto column = std::find(lefts.begin(), lefts.end(), boxes[i].left) - lefts.begin();
        EXPECT_EQ(column, expectedColumns[i]) << "box " << i;
    }
    // Rows 0, 1, 2 follow each other; row 6 comes after the inputs' three unmarked rows.
    const int rowHeight = boxes[1].top - boxes[0].top;
    EXPECT_GT(rowHeight, 0);
    EXPECT_EQ(boxes[2].top - boxes[1].top, rowHeight);
    EXPECT_EQ(boxes[3].top - boxes[2].top, 4 * rowHeight);
}

TEST(ComparisonTable, OneColumnShadesNothing) {
    const std::vector<ComparisonColumn> columns = {ThreeColumns().front()};
    EXPECT_TRUE(ShadedBoxes(Drawn(columns, 735, 218)).empty());
}

// The hint stands where the files' columns would, clear of the table's rules.
TEST(ComparisonTable, TheRulesEndBeforeTheHint) {
    const QImage image = Drawn({ThreeColumns().front()}, 735, 218);
    const QRgb rule = qRgb(160, 160, 160);
    int ruleRight = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == rule) ruleRight = std::max(ruleRight, x);
    ASSERT_GT(ruleRight, 0);
    int hintInk = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = ruleRight + 1; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++hintInk;
    EXPECT_GT(hintInk, 20);
}

TEST(ComparisonTable, AnyTitleFitsAndTheCellsSayWhatHasNoMeaning) {
    std::vector<ComparisonColumn> columns = ThreeColumns();
    columns[1].title = "Datei 1: " + std::string(2 * 1024 * 1024, 'W') + "\xC3\xBC";
    columns[2].title = "Datei 2: " + std::string(300, '\xE2') + "Ü";  // bytes that are no UTF-8
    const QImage image = Drawn(columns, 735, 218);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(ComparisonCellText(columns[0].cells[10]).str(), "–");
    EXPECT_EQ(ComparisonCellText(columns[1].cells[10]).str(), "500,00 €");
    const std::string said = DescribeComparisonTable(columns).str();
    EXPECT_NE(said.find("Gewinn bei der Planmenge: Aktuell keine Planmenge eingegeben"), std::string::npos) << said;
    EXPECT_NE(said.find("Verkaufspreis/Stück: Aktuell 10,00 €"), std::string::npos);
}

}  // namespace

TEST(ComparisonTable, FiguresTooWideForTheirColumnAreTold) {
    QImage image(10, 10, QImage::Format_RGB32);
    platform::qt::ImageDC dc(image);
    // The report page's width and text: everyday figures fit; fixed costs of
    // 900 trillion euros at a margin of 3 do not ("300.000.000.000.000,00
    // Stück" to break even, its revenue "zu groß für eine genaue Angabe").
    EXPECT_TRUE(ComparisonTableFits(dc, 642, ThreeColumns(), 12));
    std::vector<ComparisonColumn> huge = ThreeColumns();
    huge[2] = Column("Datei 2: Riesig", {"9", "6", "900.000.000.000.000", "", "", ""});
    EXPECT_FALSE(ComparisonTableFits(dc, 642, huge, 12));
    EXPECT_FALSE(ComparisonTableFits(dc, 200, ThreeColumns(), 12));
}
