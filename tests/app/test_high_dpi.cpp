// The main window at scale factors of 2 (QT_SCALE_FACTOR=2, as a 4K screen
// sets it), 1.5 and 1.25 (as laptops set them) against scale 1. Qt reads the
// factor once per process, so each scale is rendered by a child run of this
// program; the parent compares. At 2 the chart's one-pixel lines are two
// device pixels wide where they were one, its text is drawn at the new
// resolution rather than enlarged, and scaled down it matches the 1x picture.
// At every scale no text is cut off, the chart's lines stay unbroken and the
// picture fills its area; between whole scales lines are one device pixel thick.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>
#include <queue>

#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "platform/core/ModulePath.h"
#include "platform/user/shell/CWinApp.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "res/resource.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScratchFiles.h"

namespace fs = std::filesystem;

namespace {

CWinApp g_app;

// The chart area in the dialog's client coordinates (the placeholder's place).
const QRect kChart(120, 232, 410, 244);

QImage RenderAt(const char* scale, const fs::path& out) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", scale);
    env.insert("QUORVEX_RENDER_TO", QString::fromStdString(out.string()));
    child.setProcessEnvironment(env);
    child.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                {"--gtest_filter=HighDpiRender.WritesTheMainWindow"});
    EXPECT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    return QImage(QString::fromStdString(out.string())).convertToFormat(QImage::Format_RGB32);
}

bool Pure(QRgb p, QRgb colour) {
    return std::abs(qRed(p) - qRed(colour)) <= 25 && std::abs(qGreen(p) - qGreen(colour)) <= 25 &&
           std::abs(qBlue(p) - qBlue(colour)) <= 25;
}

int Grey(QRgb p) { return qGray(p); }

// Squared steps between neighbouring pixels along the rows of `area`, per row:
// a drawing at a finer resolution keeps it, an enlarged one roughly halves it.
double StepEnergyPerRow(const QImage& image, const QRect& area) {
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x) {
            const int d = Grey(image.pixel(x + 1, y)) - Grey(image.pixel(x, y));
            sum += static_cast<double>(d) * d;
        }
    return sum / area.height();
}

// Dialog units of the template in pixels at scale 1 (6 x 13 base units).
QRect FromDialogUnits(int x, int y, int w, int h) {
    const auto px = [](int v) { return static_cast<int>(std::lround(v * 1.5)); };
    const auto py = [](int v) { return static_cast<int>(std::lround(v * 13.0 / 8.0)); };
    return QRect(px(x), py(y), px(x + w) - px(x), py(y + h) - py(y));
}

// The part of `area` (in scale-1 pixels) that covers whole device pixels at `scale`.
QRect DeviceRect(const QRect& area, double scale) {
    const int left = static_cast<int>(std::ceil(area.left() * scale));
    const int top = static_cast<int>(std::ceil(area.top() * scale));
    const int right = static_cast<int>(std::floor((area.right() + 1) * scale));
    const int bottom = static_cast<int>(std::floor((area.bottom() + 1) * scale));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Where the dark pixels (text) of an area lie, and in how many columns.
struct Ink {
    QRect box;
    int columns = 0;
};

Ink InkOf(const QImage& image, const QRect& area) {
    Ink ink;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool any = false;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb p = image.pixel(x, y);
            if (std::min({qRed(p), qGreen(p), qBlue(p)}) >= 140) continue;
            any = true;
            ink.box |= QRect(x, y, 1, 1);
        }
        if (any) ++ink.columns;
    }
    return ink;
}

// Pieces of one colour that touch (also at corners) count as one.
int PiecesOf(const QImage& image, const QRect& area, QRgb colour) {
    std::vector<char> seen(static_cast<size_t>(area.width() * area.height()), 0);
    const auto index = [&](int x, int y) {
        return static_cast<size_t>((y - area.top()) * area.width() + x - area.left());
    };
    int pieces = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (seen[index(x, y)] || !Pure(image.pixel(x, y), colour)) continue;
            ++pieces;
            std::queue<QPoint> todo;
            todo.push(QPoint(x, y));
            seen[index(x, y)] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.front();
                todo.pop();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q(p.x() + dx, p.y() + dy);
                        if (!area.contains(q) || seen[index(q.x(), q.y())] || !Pure(image.pixel(q), colour)) continue;
                        seen[index(q.x(), q.y())] = 1;
                        todo.push(q);
                    }
            }
        }
    return pieces;
}

}  // namespace

// The child's part: without QUORVEX_RENDER_TO it has nothing to do.
TEST(HighDpiRender, WritesTheMainWindow) {
    const char* out = std::getenv("QUORVEX_RENDER_TO");
    if (!out) GTEST_SKIP() << "run by HighDpi.* in a child process";
    fixtures::TempDir folder{"high-dpi"};
    fixtures::WriteFile(folder.path() / "berechnung1.dat", std::string("Quorvex\n"));
    fs::copy_file(fs::path(QUORVEX_SOURCE_DIR) / "data" / "berechnung13.dat", folder.path() / "berechnung13.dat");
    platform::OverrideModuleFileForTesting((folder.path() / "quorvex").c_str());
    fixtures::ScopedEnv xdg{"XDG_CONFIG_HOME", folder.path().c_str()};
    fixtures::WriteFile(folder.path() / (std::string(g_app.m_pszExeName) + ".INI"),
                        std::string("[MAIN]\nkosten=7\npreis=10\nfixkosten=100\npreisaenderung=5\n"));
    ScopedRecordingServices services;
    {
        CQuorvexDlg dialog;
        ASSERT_TRUE(dialog.Create(IDD_QUORVEX_DIALOG));
        QWidget* window = platform::qt::WidgetOf(&dialog);
        window->show();
        QApplication::processEvents();
        ASSERT_TRUE(window->grab().save(QString::fromUtf8(out), "PNG"));
        delete g_pDataChart;
        g_pDataChart = nullptr;
    }
    platform::OverrideModuleFileForTesting(nullptr);
}

TEST(HighDpi, TheWindowAtScaleTwoIsTheWindowAtScaleOneInTwiceTheDetail) {
    fixtures::TempDir scratch{"high-dpi-pictures"};
    const QImage one = RenderAt("1", scratch.path() / "one.png");
    const QImage two = RenderAt("2", scratch.path() / "two.png");
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(two.isNull());
    ASSERT_EQ(two.size(), one.size() * 2);

    // Every pixel of the chart's one-pixel lines, the red break-even mark
    // (straight) and the blue cost line (slanted), with their legend samples,
    // is a full 2 x 2 block of its colour at scale 2.
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
        int pixels = 0, doubled = 0;
        for (int y = kChart.top(); y <= kChart.bottom(); ++y)
            for (int x = kChart.left(); x <= kChart.right(); ++x) {
                if (!Pure(one.pixel(x, y), colour)) continue;
                ++pixels;
                if (Pure(two.pixel(2 * x, 2 * y), colour) && Pure(two.pixel(2 * x + 1, 2 * y), colour) &&
                    Pure(two.pixel(2 * x, 2 * y + 1), colour) && Pure(two.pixel(2 * x + 1, 2 * y + 1), colour))
                    ++doubled;
            }
        ASSERT_GE(pixels, 48) << "no line of colour " << std::hex << colour << " at scale 1";
        EXPECT_GE(doubled, pixels * 95 / 100) << doubled << " of " << pixels << " pixels doubled";
    }

    // Crisp text: the chart's title drawn at twice the resolution keeps the
    // hard steps of its edges; the 1x title enlarged smoothly loses about half.
    const QRect title(kChart.left() + 100, kChart.top() + 2, 210, 24);
    const QRect titleTwice(title.topLeft() * 2, title.size() * 2);
    const QImage enlarged = one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double crisp = StepEnergyPerRow(two, titleTwice);
    const double blurred = StepEnergyPerRow(enlarged, titleTwice);
    const double reference = StepEnergyPerRow(one, title);
    EXPECT_GT(crisp, 0.7 * reference) << "2x title " << crisp << ", 1x " << reference;
    EXPECT_GT(crisp, 1.3 * blurred) << "2x title " << crisp << ", 1x enlarged " << blurred;

    // Scaled down, the 2x window is the 1x window. Glyphs are hinted afresh at
    // each size, so text pixels differ, by up to the full range at single
    // pixels; everything else lines up. Measured: a mean of 1.8 of 255 per
    // channel over the window, 20 in the worst 24 x 24 block (the text of a
    // button). Allowed: 3 and 28. A control drawn out of place, at the wrong
    // size or without its picture changes whole blocks by far more.
    const QImage down = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double total = 0;
    double worstBlock = 0;
    constexpr int kBlock = 24;
    for (int by = 0; by < one.height(); by += kBlock)
        for (int bx = 0; bx < one.width(); bx += kBlock) {
            double block = 0;
            int n = 0;
            for (int y = by; y < std::min(by + kBlock, one.height()); ++y)
                for (int x = bx; x < std::min(bx + kBlock, one.width()); ++x, ++n) {
                    const QRgb a = one.pixel(x, y), b = down.pixel(x, y);
                    block += (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b))) /
                             3.0;
                }
            total += block;
            worstBlock = std::max(worstBlock, block / n);
        }
    const double mean = total / (one.width() * one.height());
    EXPECT_LT(mean, 3.0);
    EXPECT_LT(worstBlock, 28.0);
    std::printf("mean difference %.2f, worst 24x24 block %.2f, title steps 1x %.0f 2x %.0f enlarged %.0f\n", mean,
                worstBlock, reference, crisp, blurred);
}

TEST(HighDpi, AtEveryScaleNoTextIsCutOffLinesStayWholeAndThePictureFillsItsArea) {
    fixtures::TempDir scratch{"high-dpi-scales"};
    const QImage one = RenderAt("1", scratch.path() / "one.png");
    ASSERT_FALSE(one.isNull());

    // Texts of the window in scale-1 pixels: labels, buttons and filled-in
    // fields (inside their frames), the two links, the credit block, and the
    // chart's title, legend and quantity axis. The focused field is left out:
    // its caret blinks.
    struct TextArea {
        const char* name;
        QRect area;
    };
    const auto inside = [](const QRect& r, int frame) { return r.adjusted(frame, frame, -frame, -frame); };
    const TextArea texts[] = {
        {"Verkaufspreis/Stück:", FromDialogUnits(81, 71, 71, 8)},
        {"Kosten/Stück:", FromDialogUnits(81, 87, 47, 8)},
        {"Fixkosten:", FromDialogUnits(81, 102, 33, 8)},
        {"Preisänderung/Prozent:", FromDialogUnits(81, 119, 76, 8)},
        {"field 7", inside(FromDialogUnits(168, 85, 58, 14), 3)},
        {"field 100", inside(FromDialogUnits(168, 101, 58, 14), 3)},
        {"field 5", inside(FromDialogUnits(168, 117, 58, 14), 3)},
        {"Preissenkung...", inside(FromDialogUnits(231, 117, 57, 14), 3)},
        {"Preiserhöhung..", inside(FromDialogUnits(292, 117, 57, 14), 3)},
        {"Beenden", inside(FromDialogUnits(183, 353, 50, 14), 3)},
        {"homepage link", FromDialogUnits(32, 10, 100, 14)},
        {"developer link", FromDialogUnits(188, 314, 58, 9)},
        {"credit line", FromDialogUnits(82, 305, 237, 9)},
        {"Valdrin Gmbh", FromDialogUnits(134, 316, 52, 8)},
        {"Alle Angaben ohne Gewährleistung.", FromDialogUnits(77, 331, 248, 8)},
        {"chart title", QRect(kChart.left() + 100, kChart.top() + 2, 210, 24)},
        {"legend", QRect(kChart.left() + 292, kChart.top() + 78, 104, 108)},
        {"quantity axis", QRect(kChart.left() + 2, kChart.top() + 220, 300, 22)},
    };
    // The picture area inside its sunken edge, and a point of the dialog's face.
    const QRect picture(13, 57, 79, 550);
    const QRgb face = one.pixel(4, 612);
    const auto bareIn = [face](const QImage& image, const QRect& area) {
        int bare = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) bare += image.pixel(x, y) == face ? 1 : 0;
        return bare;
    };
    ASSERT_EQ(bareIn(one, picture), 0) << "the picture does not fill its area at scale 1";

    for (const double scale : {1.25, 1.5, 2.0}) {
        const QString factor = QString::number(scale);
        const std::string at = "at " + factor.toStdString();
        const QImage scaled = RenderAt(factor.toUtf8().constData(), scratch.path() / (factor.toStdString() + ".png"));
        ASSERT_FALSE(scaled.isNull()) << at;
        EXPECT_LE(std::abs(scaled.width() - one.width() * scale), 1.0) << at;
        EXPECT_LE(std::abs(scaled.height() - one.height() * scale), 1.0) << at;

        // A text cut off by its control loses ink at an edge: each edge of the
        // ink stays where it was at scale 1, within the shifts of glyphs hinted
        // afresh at each size (measured: up to 1.7 pixels), and no text loses
        // whole letters (measured: the columns with ink differ by up to 7 %).
        for (const TextArea& text : texts) {
            const Ink inkOne = InkOf(one, text.area);
            const Ink inkScaled = InkOf(scaled, DeviceRect(text.area, scale));
            ASSERT_FALSE(inkOne.box.isEmpty()) << text.name;
            ASSERT_FALSE(inkScaled.box.isEmpty()) << text.name << " " << at;
            const double edgesOne[] = {static_cast<double>(inkOne.box.left()), static_cast<double>(inkOne.box.top()),
                                       inkOne.box.right() + 1.0, inkOne.box.bottom() + 1.0};
            const double edgesScaled[] = {inkScaled.box.left() / scale, inkScaled.box.top() / scale,
                                          (inkScaled.box.right() + 1) / scale, (inkScaled.box.bottom() + 1) / scale};
            const char* edgeNames[] = {"left", "top", "right", "bottom"};
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(edgesScaled[i], edgesOne[i], 2.5) << text.name << ", " << edgeNames[i] << " edge " << at;
            EXPECT_NEAR(inkScaled.columns / scale, inkOne.columns, std::max(3.0, 0.12 * inkOne.columns))
                << text.name << ", columns with ink " << at;
        }

        // The red break-even mark and the blue cost line with their legend
        // samples: as many separate pieces as at scale 1, none broken up.
        for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
            const int piecesOne = PiecesOf(one, kChart, colour);
            ASSERT_GT(piecesOne, 0) << std::hex << colour;
            EXPECT_EQ(PiecesOf(scaled, DeviceRect(kChart, scale), colour), piecesOne)
                << "pieces of colour " << std::hex << colour << " " << at;
        }

        // Between whole scales a pixel is one device pixel or two by turns; a
        // line is then one device pixel thick all along, not beaded: no device
        // column of the plot holds more than one pixel of the shallow cost line.
        if (scale != std::floor(scale)) {
            const QRect plot = DeviceRect(QRect(kChart.left() + 40, kChart.top() + 20, 235, 195), scale);
            int thick = 0;
            for (int x = plot.left(); x <= plot.right(); ++x) {
                int blue = 0;
                for (int y = plot.top(); y <= plot.bottom(); ++y) blue += Pure(scaled.pixel(x, y), qRgb(0, 0, 255));
                thick += blue > 1 ? 1 : 0;
            }
            EXPECT_EQ(thick, 0) << "device columns where the cost line is thicker than a device pixel " << at;
        }

        // The picture covers every device pixel of its area.
        EXPECT_EQ(bareIn(scaled, DeviceRect(picture, scale)), 0) << at;
    }
}
