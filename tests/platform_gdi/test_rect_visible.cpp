// RectVisible: whether any part of a rectangle lies where the context may
// draw. An image takes everything; a window's paint only the part marked for
// painting, found under the viewport origin; a measuring context nothing.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/CDC.h"
#include "platform/gdi/qt/DCImpl.h"
#include "platform/gdi/qt/ImageDC.h"

namespace {

struct Case {
    const char* what;
    RECT rect;
    bool visible;
};

}  // namespace

TEST(RectVisible, AnImageShowsEveryRectangleThatHasArea) {
    QImage image(40, 30, QImage::Format_RGB32);
    platform::qt::ImageDC dc(image);
    const Case cases[] = {
        {"inside", {5, 5, 10, 10}, true},
        {"the whole image", {0, 0, 40, 30}, true},
        {"given right to left", {10, 10, 5, 5}, true},
        {"no width", {5, 5, 5, 10}, false},
        {"no height", {5, 5, 10, 5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(dc.RectVisible(&c.rect) != FALSE, c.visible) << c.what;
    EXPECT_FALSE(dc.RectVisible(nullptr));
}

TEST(RectVisible, AContextThatOnlyMeasuresShowsNothing) {
    CDC dc;
    const RECT rect{0, 0, 10, 10};
    EXPECT_FALSE(dc.RectVisible(&rect));
}

// Two areas marked, as after two cells were invalidated: 10..19 x 10..19 and
// 50..59 x 0..9; right and bottom edges belong to no rectangle.
TEST(RectVisible, APaintShowsOnlyWhatIsMarked) {
    QImage image(80, 40, QImage::Format_RGB32);
    platform::qt::ImageDC dc(image);
    dc.Native().paintRegion = QRegion(10, 10, 10, 10) + QRegion(50, 0, 10, 10);
    const Case cases[] = {
        {"inside the first", {12, 12, 15, 15}, true},
        {"around the first", {0, 0, 40, 40}, true},
        {"touching the first's last pixel", {19, 19, 25, 25}, true},
        {"ending where the first begins", {0, 0, 10, 10}, false},
        {"beginning where the first ends", {20, 10, 30, 20}, false},
        {"between both", {25, 0, 45, 40}, false},
        {"inside the second", {55, 5, 56, 6}, true},
        {"below the second", {50, 10, 60, 20}, false},
        {"far beyond any device", {-2000000000, -2000000000, 2000000000, 2000000000}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(dc.RectVisible(&c.rect) != FALSE, c.visible) << c.what;

    // Drawn 40 to the right and 10 down, (10, 0) lands on the second area.
    dc.SetViewportOrg(40, 10);
    const RECT moved{10, -10, 12, -8};
    EXPECT_TRUE(dc.RectVisible(&moved));
    const RECT unmoved{12, 12, 15, 15};
    EXPECT_FALSE(dc.RectVisible(&unmoved));
}

// Scaled by a fraction, an edge between two rectangles can fall inside a
// device pixel (at 1.25, unit 21 starts in the middle of pixel 26), which both
// then paint: a rectangle touching the marked area counts as visible. At
// whole scales touching is not overlapping.
TEST(RectVisible, AtAFractionalScaleATouchingNeighbourIsVisible) {
    const RECT besideRight{21, 11, 30, 20};
    const RECT besideBelow{11, 21, 20, 30};
    const RECT apart{24, 11, 30, 20};
    for (const qreal scale : {1.0, 2.0, 1.25, 1.5}) {
        QImage image(80, 60, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        platform::qt::ImageDC dc(image);
        dc.Native().paintRegion = QRegion(11, 11, 10, 10);
        const bool fractional = scale != 1.0 && scale != 2.0;
        EXPECT_EQ(dc.RectVisible(&besideRight) != FALSE, fractional) << scale;
        EXPECT_EQ(dc.RectVisible(&besideBelow) != FALSE, fractional) << scale;
        EXPECT_FALSE(dc.RectVisible(&apart)) << scale;
    }
}
