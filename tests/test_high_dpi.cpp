// The main window at a scale factor of 2 (QT_SCALE_FACTOR=2, as a 4K screen
// sets it) against scale 1. Qt reads the factor once per process, so each
// scale is rendered by a child run of this program; the parent compares:
// the 2x picture is twice the size, the chart's one-pixel lines are two device
// pixels wide where they were one, its text is drawn at the new resolution
// rather than enlarged, and scaled down it matches the 1x picture.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CWinApp.h"
#include "ModulePath.h"
#include "app/BreakEvenChart.h"
#include "app/QuorvexDlg.h"
#include "chart/DataChart.h"
#include "qt/WidgetAccess.h"
#include "res/resource.h"
#include "support/RecordingServices.h"
#include "support/ScratchFiles.h"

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
                              std::abs(qBlue(a) - qBlue(b))) / 3.0;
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
