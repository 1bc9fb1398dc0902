// The drawing layer's GDI semantics, checked on pixels: end pixels, exclusive
// edges, pie direction, font heights, turned text, text placement, state
// handling and DIB blitting for every bit depth.
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/DCStateGuard.h"
#include "platform/gdi/SelectionGuard.h"
#include "platform/gdi/qt/DCImpl.h"
#include "platform/gdi/qt/FontMapping.h"
#include "platform/gdi/qt/ImageDC.h"
#include "platform/gdi/qt/PainterStateGuard.h"
#include "platform/user/window/CClientDC.h"
#include "platform/user/window/CPaintDC.h"
#include "platform/user/window/MessageMap.h"
#include "platform/user/window/qt/WidgetAccess.h"

namespace {

using platform::qt::ImageDC;

// White doubles as "untouched": it equals the colour Paint fills its image with, so a test for
// kWhite asks whether anything was drawn there. Black is what the default pen and text colour
// leave behind.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Runs a drawing callable on a fresh white image and returns the result. The context lives in an
// inner block, so it has ended before the image is handed out. Whatever a test wants from the
// context itself, such as the current position, has to be captured inside the callable.
template <class Draw>
QImage Paint(Draw draw, int width = 80, int height = 80) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        ImageDC dc(image);
        draw(dc);
    }
    return image;
}

// Channels are taken apart and put together again because the two layouts differ: pure red is
// 0xFFFF0000 as a QRgb but 0x000000FF as a COLORREF. The point has to lie inside the image.
COLORREF At(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The smallest rectangle holding every pixel that differs from white.
QRect InkBox(const QImage& image) {
    // Starts as the null rectangle, which a union ignores, so an all-white image returns QRect();
    // the malformed header test relies on that. Qt's right() and bottom() name the last pixel
    // inside, so boxes here compare with inclusive corners.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) != kWhite) box |= QRect(x, y, 1, 1);
    return box;
}

// Counts exact matches only. A blended edge pixel belongs to no colour, which is why the text
// tests ask for "more than ten" and the line test can prove that no blending took place.
int CountOf(const QImage& image, COLORREF color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += At(image, x, y) == color;
    return count;
}

// Height keeps GDI's sign rule: positive asks for the whole cell, negative for the character
// without its internal leading. Escapement is in tenths of a degree, while the orientation
// argument stays 0 even for turned text.
void MakeFont(CFont& font, int height, int escapement = 0, const char* face = "Arial") {
    font.CreateFont(height, 0, escapement, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS,
                    PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

TEST(Gdi, LineToLeavesOutTheEndPixelInEveryDirection) {
    struct Line {
        int x0, y0, x1, y1;
    };
    // Both directions of each axis, then diagonals: one at exactly 45 degrees, two shallow ones
    // running left and up, and one almost vertical. An end pixel left out by trimming in one fixed
    // direction would fail on the reversed ones.
    const Line lines[] = {{10, 10, 30, 10}, {30, 12, 10, 12}, {5, 20, 5, 40},   {7, 40, 7, 20},
                          {10, 50, 30, 70}, {30, 50, 10, 60}, {40, 70, 70, 55}, {60, 30, 61, 20}};
    for (const Line& l : lines) {
        SCOPED_TRACE(testing::Message() << l.x0 << "," << l.y0 << " -> " << l.x1 << "," << l.y1);
        CPoint end;
        const QImage image = Paint([&](CDC& dc) {
            dc.MoveTo(l.x0, l.y0);
            dc.LineTo(l.x1, l.y1);
            // Read while the context still exists; LineTo has to move the position to the end
            // point although it does not paint that pixel.
            end = dc.GetCurrentPosition();
        });
        EXPECT_EQ(end, CPoint(l.x1, l.y1));
        EXPECT_EQ(At(image, l.x0, l.y0), kBlack);
        EXPECT_EQ(At(image, l.x1, l.y1), kWhite);
        // One pixel per step along the longer axis, start included and end left out: (30,50) to
        // (10,60) gives max(20, 10) = 20 pixels.
        EXPECT_EQ(CountOf(image, kBlack), std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0)));
        // Black and white together make up all 6400 pixels, so the line has no grey, smoothed
        // edges.
        EXPECT_EQ(CountOf(image, kBlack) + CountOf(image, kWhite), 80 * 80);
    }
}

TEST(Gdi, LinesReachingFarBeyondTheImageAreDrawnWhereTheyCross) {
    // The distance from kMin to kMax does not fit an int, so a length computed in plain int
    // arithmetic would overflow. The lines have to be clipped or computed in a wider type to land
    // on the right pixels.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const QImage image = Paint([](CDC& dc) {
        dc.MoveTo(kMin, 40);
        dc.LineTo(kMax, 40);
        dc.MoveTo(kMin, kMin);
        // Runs along y = x, so it has to pass through (x, x) for each column of the image.
        dc.LineTo(kMax, kMax);
        CPen wide(PS_SOLID, 3, RGB(255, 0, 0));
        // The guard is declared after the pen and therefore destroyed before it, so the context
        // lets go of the pen while the pen still exists. The other tests keep the same order.
        SelectionGuard usePen(dc, wide);
        dc.MoveTo(60, kMin);
        dc.LineTo(60, kMax);
    });
    for (int x = 0; x < 80; ++x) {
        // The red line, three wide around x = 60, was drawn last and covers columns 59 to 61. One
        // more column on each side is skipped as tolerance.
        if (x >= 58 && x <= 62) continue;
        EXPECT_EQ(At(image, x, 40), kBlack) << x;
        EXPECT_EQ(At(image, x, x), kBlack) << x;
    }
    EXPECT_EQ(At(image, 60, 10), kRed);
    EXPECT_EQ(At(image, 60, 79), kRed);
}

TEST(Gdi, WidePenLineIsAsWideAsThePen) {
    const QImage image = Paint([](CDC& dc) {
        CPen pen(PS_SOLID, 5, RGB(255, 0, 0));
        SelectionGuard usePen(dc, pen);
        dc.MoveTo(20, 40);
        dc.LineTo(60, 40);
    });
    const QRect box = InkBox(image);
    // The height may be off by one, but the rows 38 and 42 checked below must be red, so the pen
    // has to spread two pixels to each side of row 40.
    EXPECT_NEAR(box.height(), 5, 1);
    // Half the pen's width may stick out past both ends: 20 - 2.5 and 60 + 2.5 give the limits 17
    // and 63. The shape of the line ends is left open.
    EXPECT_GE(box.left(), 17);
    EXPECT_LE(box.right(), 63);
    EXPECT_EQ(At(image, 40, 40), kRed);
    EXPECT_EQ(At(image, 40, 38), kRed);
    EXPECT_EQ(At(image, 40, 42), kRed);
}

TEST(Gdi, RectangleOutlinesWithThePenFillsWithTheBrushAndLeavesOutRightAndBottom) {
    const QImage image = Paint([](CDC& dc) {
        CBrush brush(RGB(255, 0, 0));
        SelectionGuard useBrush(dc, brush);
        dc.Rectangle(10, 10, 30, 20);
    });
    // Rectangle(10, 10, 30, 20) covers columns 10 to 29 and rows 10 to 19; the right and bottom
    // coordinates are exclusive.
    EXPECT_EQ(InkBox(image), QRect(QPoint(10, 10), QPoint(29, 19)));
    for (QPoint corner :
         {QPoint(10, 10), QPoint(29, 10), QPoint(10, 19), QPoint(29, 19), QPoint(20, 10), QPoint(29, 15)})
        EXPECT_EQ(At(image, corner.x(), corner.y()), kBlack) << corner.x() << "," << corner.y();
    EXPECT_EQ(At(image, 11, 11), kRed);
    EXPECT_EQ(At(image, 28, 18), kRed);
    // The box is 20 by 10 pixels and the outline takes one on each side, leaving 18 by 8 = 144 for
    // the brush.
    EXPECT_EQ(CountOf(image, kRed), 18 * 8);
}

TEST(Gdi, RectangleWithoutPenFillsOnePixelShort) {
    const QImage image = Paint([](CDC& dc) {
        // With no outline, the fill does not grow into the place where the pen would have drawn on
        // the right and bottom. Columns end at 28 and rows at 18, one less than the exclusive
        // edges alone would give.
        dc.SelectStockObject(NULL_PEN);
        dc.SelectStockObject(BLACK_BRUSH);
        dc.Rectangle(10, 10, 30, 20);
    });
    EXPECT_EQ(InkBox(image), QRect(QPoint(10, 10), QPoint(28, 18)));
}

TEST(Gdi, EllipseStaysInsideItsBoxWithoutRightAndBottomEdges) {
    const QImage image = Paint([](CDC& dc) {
        CBrush brush(RGB(255, 0, 0));
        SelectionGuard useBrush(dc, brush);
        dc.Ellipse(10, 20, 50, 40);
    });
    // The curve has to touch all four sides of the box, so an ellipse drawn one pixel too small
    // fails as well as one drawn too large.
    EXPECT_EQ(InkBox(image), QRect(QPoint(10, 20), QPoint(49, 39)));
    EXPECT_EQ(At(image, 30, 30), kRed);
    EXPECT_EQ(At(image, 10, 30), kBlack);
    EXPECT_EQ(At(image, 11, 21), kWhite);  // outside the curve, inside the box
}

TEST(Gdi, PieRunsCounterClockwiseFromTheFirstRadialPointToTheSecond) {
    // The box 10 to 51 has its centre near (30, 30), so the four probes at 20 and 40 sit one in
    // each quarter. Only the direction of the radial points as seen from the centre matters, not
    // their distance.
    auto pie = [](POINT from, POINT to) {
        return Paint([&](CDC& dc) {
            CBrush brush(RGB(255, 0, 0));
            SelectionGuard useBrush(dc, brush);
            dc.Pie(10, 10, 51, 51, from.x, from.y, to.x, to.y);
        });
    };
    // Straight right of the centre and straight above it. Counter-clockwise from the first to the
    // second sweeps the upper right quarter; swapping them sweeps the other three.
    const POINT threeOClock{51, 30}, twelveOClock{30, 10};
    const QImage quarter = pie(threeOClock, twelveOClock);
    EXPECT_EQ(At(quarter, 40, 20), kRed);  // upper right
    EXPECT_EQ(At(quarter, 20, 20), kWhite);
    EXPECT_EQ(At(quarter, 20, 40), kWhite);
    EXPECT_EQ(At(quarter, 40, 40), kWhite);

    const QImage threeQuarters = pie(twelveOClock, threeOClock);
    EXPECT_EQ(At(threeQuarters, 40, 20), kWhite);
    EXPECT_EQ(At(threeQuarters, 20, 20), kRed);
    EXPECT_EQ(At(threeQuarters, 20, 40), kRed);
    EXPECT_EQ(At(threeQuarters, 40, 40), kRed);

    // Equal radial points mean a full turn, not an empty slice.
    const QImage whole = pie(threeOClock, threeOClock);
    for (QPoint p : {QPoint(40, 20), QPoint(20, 20), QPoint(20, 40), QPoint(40, 40)})
        EXPECT_EQ(At(whole, p.x(), p.y()), kRed);
}

TEST(Gdi, PolygonFillsWithTheBrushAndOutlinesThroughItsCorners) {
    const QImage image = Paint([](CDC& dc) {
        CBrush brush(RGB(255, 0, 0));
        SelectionGuard useBrush(dc, brush);
        // A polygon's corners are painted themselves, so the ink reaches column 70 and row 60.
        // That differs from Rectangle and Ellipse, whose right and bottom edges are exclusive.
        const POINT points[] = {{40, 10}, {70, 60}, {10, 60}};
        dc.Polygon(points, 3);
    });
    EXPECT_EQ(At(image, 40, 10), kBlack);
    EXPECT_EQ(At(image, 70, 60), kBlack);
    EXPECT_EQ(At(image, 10, 60), kBlack);
    EXPECT_EQ(At(image, 40, 45), kRed);
    EXPECT_EQ(InkBox(image), QRect(QPoint(10, 10), QPoint(70, 60)));
}

TEST(Gdi, PositiveFontHeightIsTheCellNegativeTheCharacter) {
    // Without a window the context stands for the screen, which is enough for measuring text since
    // nothing is drawn.
    CClientDC dc(nullptr);
    for (int height : {7, 12, 16, 21, 40}) {
        SCOPED_TRACE(height);
        CFont cell, character;
        MakeFont(cell, height);
        MakeFont(character, -height);
        TEXTMETRIC byCell, byCharacter;
        {
            // Each font is selected in its own block, so the first is given back before the second
            // is selected and both are free again before they are destroyed.
            SelectionGuard useFont(dc, cell);
            dc.GetTextMetrics(&byCell);
        }
        {
            SelectionGuard useFont(dc, character);
            dc.GetTextMetrics(&byCharacter);
        }
        EXPECT_LE(byCell.tmHeight, height);
        // Font sizes move in whole pixels, so the cell may miss the requested height by one, but
        // it may never exceed it.
        EXPECT_GE(byCell.tmHeight, height - 1);
        EXPECT_EQ(byCell.tmAscent + byCell.tmDescent, byCell.tmHeight);
        // The cell less its internal leading is the character height, and that has to match
        // exactly: a request of -16 gives 16 whatever the cell becomes.
        EXPECT_EQ(byCharacter.tmHeight - byCharacter.tmInternalLeading, height);
        // For the same number, the character reading gives the larger font, because its leading
        // comes on top of the height instead of out of it.
        EXPECT_GE(byCharacter.tmHeight, byCell.tmHeight);
        EXPECT_GT(byCell.tmAveCharWidth, 0);
        EXPECT_GE(byCell.tmMaxCharWidth, byCell.tmAveCharWidth);
    }
}

TEST(Gdi, FaceNamesMapToInstalledFonts) {
    EXPECT_EQ(platform::qt::FamilyForFace("Arial"), "Liberation Sans");
    // This face follows Qt's general system font, which depends on the machine, so the expected
    // family is asked for instead of written down.
    EXPECT_EQ(platform::qt::FamilyForFace("MS Sans Serif"),
              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    LOGFONT bold;
    // A negative height is the character height, so it reaches Qt directly as a pixel size of 20.
    bold.lfHeight = -20;
    bold.lfWeight = FW_BOLD;
    std::strcpy(bold.lfFaceName, "Arial");
    EXPECT_EQ(platform::qt::FontFromLogFont(bold).weight(), QFont::Bold);
    EXPECT_EQ(platform::qt::FontFromLogFont(bold).pixelSize(), 20);
}

TEST(Gdi, CellHeightGivesTheLargestCharacterWhoseCellFits) {
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "DejaVu Sans"})
        for (const int weight : {FW_NORMAL, FW_BOLD})
            for (int cell = 5; cell <= 60; ++cell) {
                SCOPED_TRACE(::testing::Message() << face << " weight " << weight << " cell " << cell);
                LOGFONT logFont;
                logFont.lfHeight = cell;
                logFont.lfWeight = weight;
                std::strcpy(logFont.lfFaceName, face);
                const QFont font = platform::qt::FontFromLogFont(logFont);
                QFont larger(font);
                // Checks both sides of the limit: the chosen size must fit the cell and the next
                // pixel size must not. A choice that merely fits but is too small fails on the
                // second check.
                larger.setPixelSize(font.pixelSize() + 1);
                EXPECT_LE(QFontMetrics(font).height(), cell);
                EXPECT_GT(QFontMetrics(larger).height(), cell);
            }
}

TEST(Gdi, ALongFaceNameIsCutAtAWholeCharacter) {
    // 20 two-byte characters: 40 bytes; the field holds 31 and its end mark,
    // so 15 whole characters (30 bytes) stay.
    std::string face;
    // One two-byte UTF-8 character each time. A plain cut after 31 bytes would keep the first byte
    // of the sixteenth character without its second and leave invalid text.
    for (int i = 0; i < 20; ++i) face += "\xC3\x84";
    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str()));
    LOGFONT logFont;
    font.GetLogFont(&logFont);
    EXPECT_EQ(std::string(logFont.lfFaceName), face.substr(0, 30));

    // The same cut has to happen on the other way into a LOGFONT, from a Qt font, so that both
    // paths give the same name.
    QFont qtFont(QString::fromStdString(face));
    qtFont.setPixelSize(12);
    EXPECT_EQ(std::string(platform::qt::LogFontFromFont(qtFont).lfFaceName), face.substr(0, 30));
}

TEST(Gdi, AWindowFontMadeAgainFromItsLogicalFontIsTheSameFont) {
    // The same font to Qt means the same font engine, not a second one.
    for (const QFont::StyleHint hint : {QFont::AnyStyle, QFont::SansSerif, QFont::Serif, QFont::Monospace})
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "hint " << hint << " bold " << bold);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setStyleHint(hint);
            font.setPixelSize(10);
            font.setBold(bold);
            // Goes from QFont to LOGFONT and back. Equality compares the attributes the font was
            // requested with, so family, pixel size and weight must all survive, whichever style
            // hint the font started with.
            EXPECT_EQ(platform::qt::FontFromLogFont(platform::qt::LogFontFromFont(font)), font);
        }
}

TEST(Gdi, EscapementOf900RunsTheTextUpwardFromItsStartPoint) {
    // Draws the same six letters from the same start point, turned or not. The 160 pixel image
    // leaves room above (40, 100) for the upward run and to its right for the flat one.
    auto text = [](int escapement) {
        return Paint(
            [&](CDC& dc) {
                CFont font;
                MakeFont(font, 16, escapement);
                SelectionGuard useFont(dc, font);
                dc.SetBkMode(TRANSPARENT);
                dc.TextOut(40, 100, "HHHHHH");
            },
            160, 160);
    };
    const QRect flat = InkBox(text(0));
    const QRect upward = InkBox(text(900));
    EXPECT_GT(flat.width(), 2 * flat.height());
    EXPECT_GT(upward.height(), 2 * upward.width());
    // A quarter turn swaps the two extents exactly; a difference would mean that letters were
    // spaced or shaped differently when turned.
    EXPECT_EQ(flat.width(), upward.height());
    // Turned about the top left of its cell: the text lies above the start and right of it.
    EXPECT_LE(upward.bottom(), 100);
    EXPECT_GE(upward.left(), 40);
    // The cell is at most 16 pixels high, and after the turn that height becomes the width to the
    // right of the start.
    EXPECT_LE(upward.right(), 40 + 16);
    EXPECT_GE(flat.top(), 100);
}

TEST(Gdi, OpaqueModeFillsTheTextCellTransparentModeDoesNot) {
    auto text = [](int mode) {
        return Paint([&](CDC& dc) {
            CFont font;
            MakeFont(font, 20);
            SelectionGuard useFont(dc, font);
            dc.SetBkMode(mode);
            dc.SetBkColor(RGB(255, 0, 0));
            dc.SetTextColor(RGB(0, 0, 255));
            dc.TextOut(10, 10, "HI");
        });
    };
    const QImage opaque = text(OPAQUE);
    const QImage transparent = text(TRANSPARENT);
    // The start point is the top left corner of the cell, where no letter has ink. It shows the
    // background colour in opaque mode and the untouched image in transparent mode.
    EXPECT_EQ(At(opaque, 10, 10), kRed);
    EXPECT_EQ(At(transparent, 10, 10), kWhite);
    EXPECT_GT(CountOf(opaque, kBlue), 10);
    EXPECT_GT(CountOf(transparent, kBlue), 10);
    EXPECT_EQ(CountOf(transparent, kRed), 0);
}

TEST(Gdi, DrawTextPlacesTheTextByTheAlignmentFlagsAndClipsToTheRectangle) {
    // QRect corners are inclusive and RECT's right and bottom are exclusive, hence 139 and 79 for
    // 140 and 80.
    const QRect area(QPoint(20, 20), QPoint(139, 79));  // RECT (20, 20, 140, 80)
    struct Case {
        UINT format;
        int expectLeft, expectRight, expectTop, expectBottom;  // -1: not checked
    };
    // The length -1 tells DrawText to measure the zero-terminated string itself. Only the flags
    // and the text change between calls, so differences in the ink box come from the placement.
    auto draw = [&](UINT format, const char* text) {
        return Paint(
            [&](CDC& dc) {
                CFont font;
                MakeFont(font, 20);
                SelectionGuard useFont(dc, font);
                RECT rect{20, 20, 140, 80};
                dc.DrawText(text, -1, &rect, format);
            },
            160, 100);
    };
    const QRect topLeft = InkBox(draw(DT_LEFT | DT_TOP | DT_SINGLELINE, "EEE"));
    EXPECT_GE(topLeft.left(), 20);
    // The letters need not touch the rectangle's edge: a few pixels are allowed for the space
    // beside the E and, at the top, for the leading above it.
    EXPECT_LE(topLeft.left(), 24);
    EXPECT_GE(topLeft.top(), 20);
    EXPECT_LE(topLeft.top(), 26);
    const QRect bottomRight = InkBox(draw(DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, "EEE"));
    EXPECT_LE(bottomRight.right(), 139);
    EXPECT_GE(bottomRight.right(), 134);
    EXPECT_LE(bottomRight.bottom(), 79);
    EXPECT_GE(bottomRight.bottom(), 72);
    // Alignment may only move the text; a different size would mean it was scaled or clipped.
    EXPECT_EQ(bottomRight.size(), topLeft.size());
    const QRect centred = InkBox(draw(DT_CENTER | DT_VCENTER | DT_SINGLELINE, "EEE"));
    EXPECT_NEAR(centred.center().x(), area.center().x(), 2);
    // The vertical tolerance is wider because the cell is what gets centred, and capitals do not
    // fill the part of it below the baseline.
    EXPECT_NEAR(centred.center().y(), area.center().y(), 3);
    const QRect clipped = InkBox(draw(DT_LEFT | DT_SINGLELINE, "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE"));
    // The row of letters is much wider than the 120 pixel rectangle, so ink must reach the last
    // inside column and stop there.
    EXPECT_EQ(clipped.right(), 139);
    EXPECT_TRUE(area.contains(clipped));
}

TEST(Gdi, DrawTextCalcRectMeasuresLikeGetTextExtent) {
    CClientDC dc(nullptr);
    CFont font;
    MakeFont(font, 16);
    SelectionGuard useFont(dc, font);
    // An empty rectangle away from the origin: the measurement has to extend right and bottom from
    // (5, 7), not from zero.
    RECT rect{5, 7, 5, 7};
    const int height = dc.DrawText("Umsatz/Kosten", -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    const CSize extent = dc.GetTextExtent("Umsatz/Kosten");
    EXPECT_EQ(rect.right - rect.left, extent.cx);
    EXPECT_EQ(rect.bottom - rect.top, extent.cy);
    EXPECT_EQ(height, extent.cy);
    // A lower bound, so that two measurements that both came out as zero cannot pass as equal.
    EXPECT_GT(extent.cx, 60);
    SIZE viaHandle{};
    // This call takes the length explicitly; 13 is the byte count of "Umsatz/Kosten".
    EXPECT_TRUE(GetTextExtentPoint32(dc.GetSafeHdc(), "Umsatz/Kosten", 13, &viaHandle));
    EXPECT_EQ(viaHandle.cx, extent.cx);
    // UTF-8 text: "ü" is one letter as wide as "u", not two stray bytes.
    EXPECT_EQ(dc.GetTextExtent("ü").cx, dc.GetTextExtent("u").cx);
}

TEST(Gdi, ExtTextOutOpaqueFillsItsRectangleWithTheBackgroundColour) {
    const QImage image = Paint([](CDC& dc) {
        dc.SetBkColor(RGB(255, 0, 0));
        // The fill covers columns 5 to 74 and rows 5 to 39. The probes below sit on the last
        // filled pixel and just past it in each direction.
        RECT rect{5, 5, 75, 40};
        dc.ExtTextOut(8, 8, ETO_OPAQUE, &rect, "Link");
    });
    EXPECT_EQ(At(image, 5, 5), kRed);
    EXPECT_EQ(At(image, 74, 39), kRed);
    EXPECT_EQ(At(image, 75, 39), kWhite);
    EXPECT_EQ(At(image, 74, 40), kWhite);
    EXPECT_GT(CountOf(image, kBlack), 10);
}

TEST(Gdi, AContextStartsWithTheDefaults) {
    CClientDC dc(nullptr);
    // Other tests build on these defaults: the black outlines around red fills come from the
    // default pen, and unset text colour gives black letters.
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    LOGPEN pen;
    ASSERT_TRUE(dc.GetCurrentPen()->GetLogPen(&pen));
    EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(pen.lopnWidth.x, 1);
    EXPECT_EQ(pen.lopnColor, RGB(0, 0, 0));
    LOGBRUSH brush;
    ASSERT_TRUE(dc.GetCurrentBrush()->GetLogBrush(&brush));
    EXPECT_EQ(brush.lbStyle, BS_SOLID);
    EXPECT_EQ(brush.lbColor, RGB(255, 255, 255));
    EXPECT_NE(dc.GetCurrentFont(), nullptr);
}

TEST(Gdi, SelectionReturnsThePreviousObjectAndTheGuardGivesItBack) {
    CClientDC dc(nullptr);
    // Selections are compared by address, so giving back an equal but different pen object would
    // not be enough.
    CPen* original = dc.GetCurrentPen();
    CPen red(PS_SOLID, 3, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    {
        SelectionGuard useRed(dc, red);
        EXPECT_EQ(dc.GetCurrentPen(), &red);
        // Selecting by hand while the guard is alive is allowed; each call returns the object it
        // replaces. The guard still ends with the original pen in place.
        EXPECT_EQ(dc.SelectObject(&blue), &red);
        EXPECT_EQ(dc.SelectObject(&red), &blue);
    }
    EXPECT_EQ(dc.GetCurrentPen(), original);
    // A pen without a created GDI object cannot be selected: the call returns null and the current
    // selection stays. The null pointer below behaves the same; its cast is needed to pick the pen
    // overload.
    CPen never;
    EXPECT_EQ(dc.SelectObject(&never), nullptr);
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), original);
    EXPECT_FALSE(red.CreatePen(PS_SOLID, 1, 0));  // already created
    // Allowed now because no context holds the pen any more. The second call fails as there is
    // nothing left to delete.
    EXPECT_TRUE(red.DeleteObject());
    EXPECT_FALSE(red.DeleteObject());
}

TEST(Gdi, RestoreDCBringsBackSelectionsModesAndColours) {
    CClientDC dc(nullptr);
    CPen* original = dc.GetCurrentPen();
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    // SaveDC returns the new depth, starting at 1, and that number can be given to RestoreDC
    // later.
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectObject(&red);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.MoveTo(5, 6);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetBkColor(RGB(9, 9, 9));
    // A negative level counts back from the newest, so -1 undoes only the second save. Only the
    // background colour had changed since then, and TRANSPARENT, set before that save, has to
    // remain.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    // A positive level is absolute and returns to the state before the first change, including the
    // pen selection and the current position.
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetCurrentPen(), original);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 0));
}

// Two guards sharing one saved level would both restore it, the second time when it no longer
// exists, so copying is ruled out at compile time.
static_assert(!std::is_copy_constructible_v<DCStateGuard> && !std::is_copy_assignable_v<DCStateGuard>);

TEST(Gdi, DCStateGuardBringsBackTheStateOfItsStartAndDropsLevelsSavedAfterIt) {
    CClientDC dc(nullptr);
    CPen* original = dc.GetCurrentPen();
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    {
        DCStateGuard keepState(dc);
        dc.SelectObject(&red);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(1, 2, 3));
        dc.MoveTo(5, 6);
        dc.SaveDC();  // left unrestored on purpose: the guard takes it along
        dc.SetBkColor(RGB(7, 7, 7));
        {
            // This guard sits above the level saved by hand. At its end the colours return to
            // (7,7,7) and (1,2,3), while that hand-saved level is still left for the outer guard
            // to drop.
            DCStateGuard keepInner(dc);
            dc.SetBkColor(RGB(9, 9, 9));
            dc.SetTextColor(RGB(4, 5, 6));
        }
        EXPECT_EQ(dc.GetBkColor(), RGB(7, 7, 7));
        EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
        EXPECT_EQ(dc.GetCurrentPen(), &red);
    }
    EXPECT_EQ(dc.GetCurrentPen(), original);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 0));
    // Nothing is left saved: the next level is the first again.
    EXPECT_EQ(dc.SaveDC(), 1);
    // Restored because a debug build stops when a context is destroyed with a level still saved.
    EXPECT_TRUE(dc.RestoreDC(1));
}

// As with the context guard, a copy would restore the painter once more than it was saved.
static_assert(!std::is_copy_constructible_v<PainterStateGuard> && !std::is_copy_assignable_v<PainterStateGuard>);

// The guard restores exactly the levels it saved: one at once, several, or
// none when it was made unsaved and never asked to save, so a level saved
// before it stays for its owner to restore.
TEST(Gdi, PainterStateGuardRestoresTheLevelsItSavedAndNoOthers) {
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    const auto penColor = [&painter] { return painter.pen().color(); };
    painter.setPen(Qt::red);
    {
        const PainterStateGuard keepState(painter);
        painter.setPen(Qt::blue);
    }
    EXPECT_EQ(penColor(), QColor(Qt::red));
    {
        // Nothing is saved at construction. Blue is set before the first Save, so the two restores
        // at the end of the block go from yellow over green back to blue, not to red.
        PainterStateGuard keepState(painter, PainterStateGuard::Unsaved);
        painter.setPen(Qt::blue);
        keepState.Save();
        painter.setPen(Qt::green);
        keepState.Save();
        painter.setPen(Qt::yellow);
    }
    EXPECT_EQ(penColor(), QColor(Qt::blue));

    // This level belongs to the test, not to the guard below. If that guard restored anything, the
    // pen would be blue too early, and yellow after the block shows that it did not.
    painter.save();
    painter.setPen(Qt::green);
    {
        const PainterStateGuard neverSaved(painter, PainterStateGuard::Unsaved);
        painter.setPen(Qt::yellow);
    }
    EXPECT_EQ(penColor(), QColor(Qt::yellow));
    painter.restore();
    EXPECT_EQ(penColor(), QColor(Qt::blue));
}

// A level that was never saved, or was restored already, is a programming
// error: a Debug build stops and says so; a release build refuses it and
// keeps the state.
TEST(Gdi, RestoreDCWithALevelNeverSavedIsRefused) {
    // How many levels are saved first, and which level is then asked for.
    struct Case {
        int saved;
        int level;
    };
    // With nothing saved, neither an absolute nor a relative level exists. The others ask for one
    // above the depth, one further back than the depth, and 0, which names no level.
    for (const Case& c : {Case{0, 1}, Case{0, -1}, Case{1, 2}, Case{2, -3}, Case{1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.saved << " saved, level " << c.level);
#ifdef NDEBUG
        CClientDC dc(nullptr);
        for (int i = 0; i < c.saved; ++i) dc.SaveDC();
        // Changed after the saves, so that a restore which took effect despite returning false
        // would show in the colour.
        dc.SetTextColor(RGB(1, 2, 3));
        EXPECT_FALSE(dc.RestoreDC(c.level));
        EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
        if (c.saved > 0) {
            // Level 1 drops every level above it as well, so one call leaves the context clean for
            // its destructor however many were saved.
            EXPECT_TRUE(dc.RestoreDC(1));
        }
#else
        // The child process starts the test program anew instead of continuing from a fork, which
        // matters in a Qt program that may run several threads.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The closing RestoreDC(1) inside the block clears the valid levels, so the destructor's
        // own check for leftover levels cannot end the child in place of the refusal being tested.
        EXPECT_DEATH(
            {
                CClientDC dc(nullptr);
                for (int i = 0; i < c.saved; ++i) dc.SaveDC();
                dc.RestoreDC(c.level);
                if (c.saved > 0) dc.RestoreDC(1);
            },
            "RestoreDC given a level SaveDC never saved");
#endif
    }
}

TEST(Gdi, DestroyingADCWithSavedLevelsLeftStopsADebugBuild) {
#ifdef NDEBUG
    // The check exists only in debug builds, so there is no stop to observe here.
    GTEST_SKIP() << "a release build lets the saved levels go with the context";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CClientDC dc(nullptr);
            dc.SaveDC();
        },
        "CDC destroyed with a level SaveDC saved and RestoreDC never restored");
    // Every level restored: the context goes quietly.
    CClientDC dc(nullptr);
    dc.SaveDC();
    dc.SaveDC();
    // One call to level 1 removes both saved levels, so the destructor finds none left.
    EXPECT_TRUE(dc.RestoreDC(1));
#endif
}

TEST(Gdi, DrawFocusRectTwiceLeavesThePictureAsItWas) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // Qt shares the pixels until one of the two images is written to; the drawing below then gives
    // the image its own copy and leaves this one unchanged.
    const QImage before = image;
    RECT rect{5, 5, 30, 20};
    {
        ImageDC dc(image);
        dc.DrawFocusRect(&rect);
    }
    EXPECT_NE(image, before);
    // Drawing inverts each channel: 255 - 10 = 245, 255 - 200 = 55, 255 - 30 = 225. The neighbour
    // at x = 6 keeps its colour because the frame is dotted.
    EXPECT_EQ(At(image, 5, 5), RGB(245, 55, 225));
    EXPECT_EQ(At(image, 6, 5), RGB(10, 200, 30));
    {
        ImageDC dc(image);
        // Inverting the same dots again restores them. This works from a new context only if the
        // dots fall on the same pixels as before, so their pattern must not depend on earlier
        // drawing.
        dc.DrawFocusRect(&rect);
    }
    EXPECT_EQ(image, before);
}

TEST(Gdi, ScreenContextReportsTheScreen) {
    CClientDC dc(nullptr);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), screen->geometry().width());
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), screen->geometry().height());
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), screen->depth());
    EXPECT_EQ(dc.GetDeviceCaps(PLANES), 1);
    // A fixed value, unlike the width, height and depth above, which are compared with what Qt
    // reports for the screen.
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    QImage image(123, 45, QImage::Format_RGB32);
    ImageDC imageDC(image);
    EXPECT_EQ(imageDC.GetDeviceCaps(HORZRES), 123);
    EXPECT_EQ(imageDC.GetDeviceCaps(VERTRES), 45);
    EXPECT_EQ(imageDC.GetDeviceCaps(BITSPIXEL), 32);
}

// A window that paints a red rectangle through CPaintDC.
class PaintedWindow : public CWnd {
public:
    // Shows that the handler ran even when there was no surface to draw on.
    int paints = 0;

protected:
    // Ties WM_PAINT to OnPaint and chains to the base class map for the rest. The base call is
    // qualified on purpose: an unqualified call is virtual and would come straight back here.
    const MessageMap* GetMessageMap() const override {
        // Static like the map built from it, since the returned pointer is used after this
        // function has ended.
        static const MessageEntry entries[] = {OnMessage<WM_PAINT, &PaintedWindow::OnPaint>()};
        static const MessageMap map{CWnd::GetMessageMap(), entries};
        return &map;
    }
    void OnPaint() {
        // Counted before the context is created, so the call is recorded whether or not painting
        // is possible.
        ++paints;
        CPaintDC dc(this);
        CBrush brush(RGB(255, 0, 0));
        SelectionGuard useBrush(dc, brush);
        dc.Rectangle(2, 3, 12, 9);
    }
};

TEST(Gdi, PaintContextDrawsInsideAPaintAndNothingOutsideOne) {
    PaintedWindow window;
    ASSERT_TRUE(window.Create("STATIC", "", WS_POPUP, CRect(0, 0, 30, 20), nullptr, 0));
    QWidget* widget = platform::qt::WidgetOf(&window);
    ASSERT_NE(widget, nullptr);
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Rendering triggers a paint event, which reaches OnPaint as WM_PAINT. DrawChildren alone
    // leaves out the window background, so the image stays white wherever the handler did not
    // draw.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // At least once, because how often Qt asks for a repaint is up to Qt.
    EXPECT_GE(window.paints, 1);
    EXPECT_EQ(InkBox(image), QRect(QPoint(2, 3), QPoint(11, 8)));
    EXPECT_EQ(At(image, 5, 5), kRed);

    // Sent WM_PAINT outside a paint event: nothing to draw on, nothing fails.
    const int before = window.paints;
    window.SendMessage(WM_PAINT);
    EXPECT_EQ(window.paints, before + 1);
    // Outside a paint event the context has no painter. Drawing calls still report success and
    // have no effect, and the paint rectangle still spans the 30 pixel wide window.
    CPaintDC outside(&window);
    EXPECT_EQ(outside.Native().Painter(), nullptr);
    EXPECT_TRUE(outside.Rectangle(0, 0, 5, 5));
    EXPECT_EQ(outside.m_ps.rcPaint.right, 30);
}

// A packed DIB of 3 × 2 pixels, built for one bit depth.
struct Dib {
    std::vector<BYTE> header;  // BITMAPINFOHEADER, masks or palette; exactly as long as needed
    std::vector<BYTE> bits;
    // The pointer refers into the header vector, so it holds only while this object lives and the
    // vector is not resized.
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(header.data()); }
};

// The picture every DIB case shows, top row first.
const COLORREF kPicture[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                 {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 0)}};
// One bit can tell only two colours apart, so this depth gets its own picture. Black comes first
// and so becomes index 0, white index 1.
const COLORREF kMonoPicture[2][3] = {{RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)},
                                     {RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)}};

// Encodes the picture for one depth and row order. Masks and palette are both written right behind
// the 40 byte header, so masks may be passed only for depths above 8, where the palette is empty.
Dib MakeDib(int bitCount, DWORD compression, bool topDown, const std::vector<DWORD>& masks = {}) {
    const auto& picture = bitCount == 1 ? kMonoPicture : kPicture;
    std::vector<COLORREF> palette;
    // Colours are collected in order of first appearance, which gives red 0, green 1, blue 2,
    // white 3, black 4 and yellow 5 for the colour picture.
    if (bitCount <= 8)
        for (const auto& row : picture)
            for (COLORREF c : row)
                if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);

    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = 3;
    // A negative height marks rows stored from the top down; a positive one means the bottom row
    // comes first.
    h.biHeight = topDown ? -2 : 2;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bitCount);
    h.biCompression = compression;
    h.biClrUsed = static_cast<DWORD>(palette.size());
    Dib dib;
    dib.header.resize(40 + 4 * palette.size() + 4 * masks.size());
    std::memcpy(dib.header.data(), &h, 40);
    for (size_t i = 0; i < masks.size(); ++i) std::memcpy(&dib.header[40 + 4 * i], &masks[i], 4);
    for (size_t i = 0; i < palette.size(); ++i) {
        // An RGBQUAD holds blue first, the reverse of a COLORREF's byte order.
        const RGBQUAD q{GetBValue(palette[i]), GetGValue(palette[i]), GetRValue(palette[i]), 0};
        std::memcpy(&dib.header[40 + 4 * i], &q, 4);
    }

    // Rows are padded to whole groups of four bytes: at 24 bits, (72 + 31) / 32 = 3 groups make 12
    // bytes for 9 bytes of pixels.
    const size_t stride = ((3 * static_cast<size_t>(bitCount) + 31) / 32) * 4;
    dib.bits.assign(stride * 2, 0);
    for (int visualRow = 0; visualRow < 2; ++visualRow) {
        // In a bottom-up bitmap the top row of the picture lands in the second stored row, 1 - 0 =
        // 1.
        BYTE* row = &dib.bits[stride * static_cast<size_t>(topDown ? visualRow : 1 - visualRow)];
        for (int x = 0; x < 3; ++x) {
            const COLORREF c = picture[visualRow][x];
            const int index = static_cast<int>(std::find(palette.begin(), palette.end(), c) - palette.begin());
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            switch (bitCount) {
            // The leftmost pixel is the highest bit. The top row black, white, black has the
            // indices 0, 1, 0 and becomes 0x40.
            case 1: row[0] |= static_cast<BYTE>(index << (7 - x)); break;
            // The left pixel of each pair takes the high half of the byte, so indices 0, 1, 2
            // become 0x01 0x20.
            case 4: row[x / 2] |= static_cast<BYTE>(index << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = static_cast<BYTE>(index); break;
            case 16: {
                // Without masks the layout is 5-5-5, where red is 0x7C00. With masks green gets
                // six bits and red moves up to 0xF800, so the masks passed in have to be the 5-6-5
                // ones.
                const WORD v = masks.empty() ? static_cast<WORD>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))
                                             : static_cast<WORD>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
                std::memcpy(row + 2 * x, &v, 2);
                break;
            }
            case 24:
                row[3 * x] = static_cast<BYTE>(b);
                row[3 * x + 1] = static_cast<BYTE>(g);
                row[3 * x + 2] = static_cast<BYTE>(r);
                break;
            case 32: {
                // The masked layout deliberately differs from the usual one: red sits in bits 8 to
                // 15, green in 16 to 23 and blue in 24 to 31. Code that ignored the masks would
                // show wrong colours.
                const DWORD v = masks.empty() ? static_cast<DWORD>((r << 16) | (g << 8) | b)
                                              : static_cast<DWORD>((b << 24) | (g << 16) | (r << 8));
                std::memcpy(row + 4 * x, &v, 4);
                break;
            }
            }
        }
    }
    return dib;
}

TEST(StretchDIBits, EveryBitDepthDrawsItsPixelsScaledIntoTheDestination) {
    struct Case {
        const char* name;
        int bitCount;
        DWORD compression;
        bool topDown;
        std::vector<DWORD> masks;
    };
    const std::vector<Case> cases = {
        {"1-bit", 1, BI_RGB, false, {}},
        {"4-bit", 4, BI_RGB, false, {}},
        {"8-bit", 8, BI_RGB, false, {}},
        {"8-bit top-down", 8, BI_RGB, true, {}},
        {"16-bit 5-5-5", 16, BI_RGB, false, {}},
        {"16-bit 5-6-5 bit fields", 16, BI_BITFIELDS, false, {0xF800, 0x07E0, 0x001F}},
        {"24-bit", 24, BI_RGB, false, {}},
        {"24-bit top-down", 24, BI_RGB, true, {}},
        {"32-bit", 32, BI_RGB, false, {}},
        {"32-bit bit fields", 32, BI_BITFIELDS, false, {0x0000FF00, 0x00FF0000, 0xFF000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Dib dib = MakeDib(c.bitCount, c.compression, c.topDown, c.masks);
        const auto& picture = c.bitCount == 1 ? kMonoPicture : kPicture;
        int lines = 0;
        const QImage image = Paint([&](CDC& dc) {
            lines = StretchDIBits(dc.GetSafeHdc(), 10, 20, 30, 20, 0, 0, 3, 2, dib.bits.data(), dib.Info(),
                                  DIB_RGB_COLORS, SRCCOPY);
        });
        // The result is the number of source rows, not the 20 rows of the destination.
        EXPECT_EQ(lines, 2);
        // Each source pixel becomes a 10 × 10 block.
        for (int row = 0; row < 2; ++row)
            for (int x = 0; x < 3; ++x) {
                // Probed one pixel inside the block's edges, here and at offset 8. Smoothing
                // between neighbouring pixels would show there first.
                EXPECT_EQ(At(image, 10 + 10 * x + 1, 20 + 10 * row + 1), picture[row][x]) << x << "," << row;
                EXPECT_EQ(At(image, 10 + 10 * x + 8, 20 + 10 * row + 8), picture[row][x]) << x << "," << row;
            }
        // The ink box alone would be too small where the picture's own white pixels touch the
        // border. Joined with the destination it must still equal the destination, which shows
        // that no ink lies outside.
        EXPECT_EQ(InkBox(image) | QRect(QPoint(10, 20), QPoint(39, 39)), QRect(QPoint(10, 20), QPoint(39, 39)));
    }
}

// A 3 x 2 picture of grey levels in an 8-bit DIB whose table is the whole
// grey ramp (the layout of a grey JPEG's bitmap), top row first.
const int kGreys[2][3] = {{10, 128, 250}, {0, 77, 255}};

// Index and grey level are the same number here, so the pixel bytes are the levels themselves.
// Each row takes four bytes, three pixels and one of padding.
Dib MakeGreyDib(bool topDown) {
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = 3;
    h.biHeight = topDown ? -2 : 2;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    h.biClrUsed = 256;
    Dib dib;
    dib.header.resize(40 + 4 * 256);
    std::memcpy(dib.header.data(), &h, 40);
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<BYTE>(i);
        const RGBQUAD q{level, level, level, 0};
        std::memcpy(&dib.header[40 + 4 * static_cast<size_t>(i)], &q, 4);
    }
    dib.bits.assign(4 * 2, 0);
    for (int visualRow = 0; visualRow < 2; ++visualRow)
        for (int x = 0; x < 3; ++x)
            dib.bits[4 * static_cast<size_t>(topDown ? visualRow : 1 - visualRow) + static_cast<size_t>(x)] =
                static_cast<BYTE>(kGreys[visualRow][x]);
    return dib;
}

TEST(StretchDIBits, NegativeDestinationExtentsMirrorEveryLayout) {
    struct Layout {
        const char* name;
        Dib dib;
        bool grey;
    };
    // Covers both row orders and the different pixel sources: direct colours, a full grey table,
    // and a short table of its own.
    const Layout layouts[] = {
        {"24-bit", MakeDib(24, BI_RGB, false), false},         {"24-bit top-down", MakeDib(24, BI_RGB, true), false},
        {"8-bit grey ramp", MakeGreyDib(false), true},         {"8-bit grey ramp top-down", MakeGreyDib(true), true},
        {"8-bit own table", MakeDib(8, BI_RGB, false), false}, {"16-bit", MakeDib(16, BI_RGB, false), false},
    };
    for (const Layout& layout : layouts) {
        for (const bool mirrorX : {false, true})
            for (const bool mirrorY : {false, true}) {
                SCOPED_TRACE(::testing::Message() << layout.name << " mirrorX " << mirrorX << " mirrorY " << mirrorY);
                // The destination is always x 10..39, y 20..39; a negative extent starts at its far edge.
                const QImage image = Paint([&](CDC& dc) {
                    // With a negative extent the start is the exclusive far edge: from 40 with
                    // width -30 the columns are 39 down to 10, the same area as from 10 with width
                    // 30.
                    EXPECT_EQ(StretchDIBits(dc.GetSafeHdc(), mirrorX ? 40 : 10, mirrorY ? 40 : 20, mirrorX ? -30 : 30,
                                            mirrorY ? -20 : 20, 0, 0, 3, 2, layout.dib.bits.data(), layout.dib.Info(),
                                            DIB_RGB_COLORS, SRCCOPY),
                              2);
                });
                for (int row = 0; row < 2; ++row)
                    for (int x = 0; x < 3; ++x) {
                        const int level = kGreys[row][x];
                        const COLORREF expected = layout.grey ? RGB(level, level, level) : kPicture[row][x];
                        // Mirrored, source column 0 goes to the last block, 10 + 10 * 2 = 30, and
                        // column 2 to the first. Rows swap the same way.
                        const int blockX = 10 + 10 * (mirrorX ? 2 - x : x);
                        const int blockY = 20 + 10 * (mirrorY ? 1 - row : row);
                        EXPECT_EQ(At(image, blockX + 1, blockY + 1), expected) << x << "," << row;
                        EXPECT_EQ(At(image, blockX + 8, blockY + 8), expected) << x << "," << row;
                    }
                EXPECT_EQ(InkBox(image) | QRect(QPoint(10, 20), QPoint(39, 39)), QRect(QPoint(10, 20), QPoint(39, 39)));
            }
    }
}

TEST(StretchDIBits, SourceOriginOfABottomUpBitmapIsItsLowerLeftCorner) {
    const Dib dib = MakeDib(24, BI_RGB, false);
    const QImage image = Paint([&](CDC& dc) {
        // Takes the single source pixel at x = 1, y = 0 and enlarges it to 4 by 4. Counted from
        // the lower left that is the black one; counted from the top it would be green.
        StretchDIBits(dc.GetSafeHdc(), 0, 0, 4, 4, 1, 0, 1, 1, dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    });
    EXPECT_EQ(At(image, 0, 0), kPicture[1][1]);
    EXPECT_EQ(At(image, 3, 3), kPicture[1][1]);
    EXPECT_EQ(At(image, 4, 4), kWhite);
}

TEST(StretchDIBits, EmptyAndFullMasksDoNotDivideByZero) {
    for (DWORD mask : {0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(mask);
        // All three channels share one mask. MakeDib only looks at whether masks are given, so the
        // pixel words keep the layout with red in bits 8 to 15.
        Dib dib = MakeDib(32, BI_BITFIELDS, false, {mask, mask, mask});
        const QImage image = Paint([&](CDC& dc) {
            EXPECT_EQ(StretchDIBits(dc.GetSafeHdc(), 0, 0, 3, 2, 0, 0, 3, 2, dib.bits.data(), dib.Info(),
                                    DIB_RGB_COLORS, SRCCOPY),
                      2);
        });
        // An empty mask gives every channel 0; a full one scales the whole
        // word: white is stored as 0xFFFFFF00 here, red as 0x0000FF00.
        EXPECT_EQ(At(image, 0, 1), mask == 0 ? kBlack : RGB(254, 254, 254));
        EXPECT_EQ(At(image, 0, 0), kBlack);
        EXPECT_EQ(At(image, 1, 1), kBlack);
    }
}

TEST(StretchDIBits, MalformedHeadersDrawNothing) {
    const Dib good = MakeDib(24, BI_RGB, false);
    auto draw = [&](const std::vector<BYTE>& header, const void* bits) {
        // Starts at -1 so that the expected 0 can only come from the call.
        int result = -1;
        const QImage image = Paint([&](CDC& dc) {
            result = StretchDIBits(dc.GetSafeHdc(), 0, 0, 3, 2, 0, 0, 3, 2, bits,
                                   reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS, SRCCOPY);
        });
        EXPECT_EQ(InkBox(image), QRect());
        return result;
    };
    // Copies the valid header and overwrites one field at its byte offset, so each case has a
    // single defect. For two-byte fields the low half of the value is copied, as the bytes lie on
    // a little-endian machine.
    auto patched = [&](size_t offset, DWORD value, size_t size) {
        std::vector<BYTE> header = good.header;
        std::memcpy(&header[offset], &value, size);
        return header;
    };
    EXPECT_EQ(draw(patched(0, 12, 4), good.bits.data()), 0);        // a 12-byte core header
    EXPECT_EQ(draw(patched(14, 7, 2), good.bits.data()), 0);        // 7 bits per pixel
    EXPECT_EQ(draw(patched(16, BI_RLE8, 4), good.bits.data()), 0);  // run-length compressed
    EXPECT_EQ(draw(patched(4, 0, 4), good.bits.data()), 0);         // no width
    EXPECT_EQ(draw(patched(8, 0, 4), good.bits.data()), 0);         // no height
    EXPECT_EQ(draw(good.header, nullptr), 0);
    // Called directly, since the helper above supplies a valid context each time.
    EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 3, 2, 0, 0, 3, 2, good.bits.data(), good.Info(), DIB_RGB_COLORS, SRCCOPY),
              0);
    // A 12-byte block must not be read as a 40-byte header.
    std::vector<BYTE> core(12, 0);
    // The vector ends right after these 12 bytes, so the size field has to be checked before any
    // later header field is read.
    const DWORD coreSize = 12;
    std::memcpy(core.data(), &coreSize, 4);
    EXPECT_EQ(draw(core, good.bits.data()), 0);
}

}  // namespace
