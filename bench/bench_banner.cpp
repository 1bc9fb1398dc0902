// The banner rotation's costs: one ShowRandomBanner with a 158 x 1100 JPEG
// (decode, replace, invalidate) against decoding the same JPEG alone, and one
// repaint of the banner area after the first, with a 79 x 550, a 158 x 1100 and a
// 4000 x 3000 picture (the picture is converted and scaled at the first paint
// only; "prepared" counts how often that happened).
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "banner/BannerList.h"
#include "banner/BannerRotation.h"
#include "image/CPicStatic.h"
#include "image/JpegToDib.h"
#include "image/TDIB.h"
#include "platform/core/GlobalMemory.h"
#include "platform/core/ModulePath.h"
#include "platform/user/controls/CToolTipCtrl.h"
#include "platform/user/window/CWnd.h"
#include "platform/user/window/qt/WidgetAccess.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScratchFiles.h"

namespace {

// Writes a generated JPEG into the scratch folder and returns its path. Sample values wrap at 256:
// x = 100, y = 50, c = 1 gives 300 + 100 + 70 = 470, stored as 214.
std::string MakeJpeg(const fixtures::TempDir& dir, const char* name, int width, int height) {
    fixtures::JpegRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.quality = 90;
    recipe.sample = [](int x, int y, int c) { return static_cast<std::uint8_t>((x * 3 + y * 2 + c * 70) & 0xFF); };
    std::string path = (dir / name).string();
    fixtures::WriteFile(path, fixtures::EncodeJpeg(recipe));
    return path;
}

// The folder must stay the first member: members are initialised in order, and the three pictures
// are written into it. It is also destroyed last.
struct Inputs {
    fixtures::TempDir dir{"bench-banner"};
    std::string banner = MakeJpeg(dir, "banner.jpg", 158, 1100);
    std::string areaSized = MakeJpeg(dir, "area.jpg", 79, 550);
    std::string photo = MakeJpeg(dir, "photo.jpg", 4000, 3000);
};

// Built on the first call and then shared. The benchmarks call it before their timed loops, so
// encoding the pictures is not measured.
Inputs& TheInputs() {
    static Inputs inputs;
    return inputs;
}

void BM_DecodeBannerJpeg(benchmark::State& state) {
    const std::string& path = TheInputs().banner;
    for (auto _ : state) {
        HGLOBAL dib = LoadJpegToDib(path.c_str());
        if (!dib) state.SkipWithError("decode failed");
        // Wrapping the block in a _TDIB and deleting it again is part of the measured time.
        delete new _TDIB(dib);
    }
}
BENCHMARK(BM_DecodeBannerJpeg)->Unit(benchmark::kMicrosecond);

void BM_ShowRandomBanner(benchmark::State& state) {
    Inputs& inputs = TheInputs();
    // Must come before the loop: ShowRandomBanner looks for "banner.jpg" in the module's folder,
    // which this points at the scratch folder.
    platform::OverrideModuleFileForTesting((inputs.dir / "quorvex").c_str());
    CWnd dialog;
    dialog.Create("", "", WS_VISIBLE, CRect(0, 0, 200, 600), nullptr, 0);
    CPicStatic picture;
    picture.Create("STATIC", "Static", WS_CHILD | WS_VISIBLE, CRect(0, 0, 79, 550), &dialog, 1012);
    CToolTipCtrl toolTip;
    toolTip.Create(&dialog);
    const CRect area(0, 0, 79, 550);
    toolTip.AddTool(&dialog, "Start", &area, kBannerToolId);
    g_arrBanners.RemoveAll();
    g_arrBanners.Add("A;banner.jpg;https://a.example/;9000;1.1.2026;Erster Tipp;1");
    // Two entries are needed, because with a single one ShowRandomBanner returns before it reads
    // the display time and arms the timer. Both name the same picture, so the random choice does
    // not change the decoding work.
    g_arrBanners.Add("B;banner.jpg;https://b.example/;8000;1.1.2026;Zweiter Tipp;2");
    for (auto _ : state) {
        // Drops the timer armed by the previous pass, so that each pass starts without a pending
        // one, as after a one-shot expiry. The call is inside the measured time.
        dialog.KillTimer(kBannerTimerId);
        ShowRandomBanner(&dialog, picture, &toolTip);
    }
    // The list and the module path are shared by the whole process, so both are put back for
    // whatever runs next.
    g_arrBanners.RemoveAll();
    platform::OverrideModuleFileForTesting(nullptr);
}
BENCHMARK(BM_ShowRandomBanner)->Unit(benchmark::kMicrosecond);

// Common body of the three repaint benchmarks. The picture is set directly, without the banner
// list or the timer, and decoding, window creation and the first paint stay outside the loop.
void RepaintWith(benchmark::State& state, const std::string& path) {
    CWnd dialog;
    dialog.Create("", "", WS_VISIBLE, CRect(0, 0, 200, 600), nullptr, 0);
    CPicStatic picture;
    picture.Create("STATIC", "Static", WS_CHILD | WS_VISIBLE, CRect(0, 0, 79, 550), &dialog, 1012);
    picture.m_pBannerImage = new _TDIB(LoadJpegToDib(path.c_str()));
    QWidget* widget = platform::qt::WidgetOf(&picture);
    QApplication::processEvents();
    widget->repaint();  // the first paint prepares the picture
    for (auto _ : state) widget->repaint();
}

// The size of the start picture: kept as converted, not scaled.
void BM_RepaintBanner79x550(benchmark::State& state) { RepaintWith(state, TheInputs().areaSized); }
// Twice the area in each direction (158 / 79 and 1100 / 550), so four source pixels fall on one
// shown pixel.
void BM_RepaintBanner158x1100(benchmark::State& state) { RepaintWith(state, TheInputs().banner); }
// About 51 times the area's width and 5.5 times its height. Since scaling belongs to the first
// paint, this shows whether the source size still matters in later ones.
void BM_RepaintBanner4000x3000(benchmark::State& state) { RepaintWith(state, TheInputs().photo); }
BENCHMARK(BM_RepaintBanner79x550)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintBanner158x1100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintBanner4000x3000)->Unit(benchmark::kMicrosecond);

}  // namespace
