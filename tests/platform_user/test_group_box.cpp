// The group box, which leaves out its paint when only the inside of its frame
// is painted again (a label in the box with a new text), still paints every
// pixel of its frame and title wherever a repaint touches them, and nothing
// inside its frame.
#include <vector>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/user/controls/qt/GroupBoxWidget.h"

namespace {

using platform::qt::GroupBoxWidget;

constexpr QRgb kUnpainted = 0xFFFF00FF;

// The box rendered alone with only `region` to paint, over a colour it never paints.
QImage Rendered(GroupBoxWidget& box, const QRegion& region) {
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(kUnpainted);
    // render() puts the region's top left at the offset given.
    box.render(&image, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
    return image;
}

TEST(GroupBox, PaintsItsFrameAndTitleWhereverARepaintTouchesThem) {
    QWidget window;
    GroupBoxWidget box(QStringLiteral("Ergebnisse:"), &window);
    box.resize(200, 120);
    const QImage whole = Rendered(box, QRegion(box.rect()));
    const int lineY = QFontMetrics(box.font()).height() / 2;

    // Small pieces along every edge and across the title, each just over one line of the frame.
    std::vector<QRect> pieces;
    for (int y = lineY; y < 118; y += 13) {
        pieces.emplace_back(0, y, 3, 3);
        pieces.emplace_back(197, y, 3, 3);
    }
    for (int x = 0; x < 198; x += 11) {
        pieces.emplace_back(x, lineY - 1, 3, 4);
        pieces.emplace_back(x, 116, 3, 4);
        pieces.emplace_back(x, 0, 3, QFontMetrics(box.font()).height() + 1);
    }
    for (const QRect& piece : pieces) {
        const QImage partial = Rendered(box, QRegion(piece));
        for (int y = piece.top(); y <= piece.bottom(); ++y)
            for (int x = piece.left(); x <= piece.right(); ++x)
                EXPECT_EQ(partial.pixel(x, y), whole.pixel(x, y)) << "at " << x << ", " << y;
    }
}

TEST(GroupBox, DrawsNothingInsideItsFrame) {
    QWidget window;
    GroupBoxWidget box(QStringLiteral("Ergebnisse:"), &window);
    box.resize(200, 120);
    const QRect label(20, 40, 120, 16);
    const QImage partial = Rendered(box, QRegion(label));
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) ASSERT_EQ(partial.pixel(x, y), kUnpainted);
    // The same paint over the frame's top line draws it.
    const QImage overTheLine = Rendered(box, QRegion(20, 0, 120, 40));
    int painted = 0;
    for (int x = 20; x < 140; ++x) painted += overTheLine.pixel(x, QFontMetrics(box.font()).height() / 2) != kUnpainted;
    EXPECT_GT(painted, 100);
}

}  // namespace
