// Decoding a 4000 x 3000 colour JPEG with LoadJpegToDib against libjpeg's
// plain decode loop into one buffer, and reading a 4000 x 3000 24-bit BMP with
// LoadFromPath against reading the file's bytes. The inputs are made in a
// temporary directory at start; the peak memory of one load is reported as
// the growth of the resident set's high-water mark over the block size.
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "image/JpegToDib.h"
#include "image/TDIB.h"
#include "platform/core/GlobalMemory.h"
#include "tests/support/ImageFixtures.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

struct Inputs {
    Inputs() {
        // Smooth gradients with some texture, as in a photograph.
        fixtures::JpegRecipe recipe;
        recipe.width = kWidth;
        recipe.height = kHeight;
        recipe.quality = 85;
        recipe.sample = [](int x, int y, int c) {
            const unsigned noise = (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 28;
            return static_cast<std::uint8_t>((x / 16 + y / 12 + c * 60 + static_cast<int>(noise)) & 0xFF);
        };
        jpeg = (dir / "photo.jpg").string();
        fixtures::WriteFile(jpeg, fixtures::EncodeJpeg(recipe));

        fixtures::BmpRecipe picture;
        picture.width = kWidth;
        picture.height = kHeight;
        picture.bitCount = 24;
        picture.pixels.resize(static_cast<size_t>(kWidth) * 3 * kHeight);
        for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<std::uint8_t>(i * 7);
        bmp = (dir / "picture.bmp").string();
        fixtures::WriteFile(bmp, fixtures::BuildBmp(picture));
    }
    fixtures::TempDir dir;
    std::string jpeg;
    std::string bmp;
};

Inputs& TheInputs() {
    static Inputs inputs;
    return inputs;
}

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::stol(line.substr(n + 1));
    return -1;
}

// Growth of the resident high-water mark while `work` runs, in kB (-1 if unknown).
template <typename Work>
long PeakGrowthKb(Work work) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKb("VmRSS:");
    const long resetPeak = StatusKb("VmHWM:");
    work();
    const long peak = StatusKb("VmHWM:");
    if (before < 0 || peak < 0 || resetPeak > before + 1024) return -1;
    return peak - before;
}

void ReportPeak(benchmark::State& state, long growthKb, double blockBytes) {
    state.counters["block_MB"] = blockBytes / 1e6;
    if (growthKb >= 0) {
        state.counters["peak_MB"] = growthKb * 1024.0 / 1e6;
        state.counters["peak_over_block"] = growthKb * 1024.0 / blockBytes;
    }
}

void BM_LoadJpegToDib(benchmark::State& state) {
    const std::string& path = TheInputs().jpeg;
    for (auto _ : state) {
        HGLOBAL dib = LoadJpegToDib(path.c_str());
        benchmark::DoNotOptimize(dib);
        GlobalFree(dib);
    }
    SIZE_T blockBytes = 0;
    const long growth = PeakGrowthKb([&] {
        HGLOBAL dib = LoadJpegToDib(path.c_str());
        blockBytes = GlobalSize(dib);
        GlobalFree(dib);
    });
    ReportPeak(state, growth, static_cast<double>(blockBytes));
}

// libjpeg alone: the same file decoded line by line into one RGB buffer.
void PlainDecode(const std::string& path, std::unique_ptr<JSAMPLE[]>& keep) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    const size_t row = static_cast<size_t>(cinfo.output_width) * cinfo.output_components;
    keep.reset(new JSAMPLE[row * cinfo.output_height]);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {keep.get() + row * cinfo.output_scanline};
        jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
}

void BM_PlainJpegDecode(benchmark::State& state) {
    const std::string& path = TheInputs().jpeg;
    for (auto _ : state) {
        std::unique_ptr<JSAMPLE[]> buffer;
        PlainDecode(path, buffer);
        benchmark::DoNotOptimize(buffer.get());
    }
    const long growth = PeakGrowthKb([&] {
        std::unique_ptr<JSAMPLE[]> buffer;
        PlainDecode(path, buffer);
    });
    ReportPeak(state, growth, static_cast<double>(kWidth) * kHeight * 3);
}

void BM_LoadFromPath(benchmark::State& state) {
    const std::string& path = TheInputs().bmp;
    for (auto _ : state) {
        _TDIB image;
        if (image.LoadFromPath(path.c_str()) != 0) state.SkipWithError("BMP did not load");
        benchmark::DoNotOptimize(image.m_pBits);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kWidth) * 3 * kHeight);
}

void BM_ReadFileBytes(benchmark::State& state) {
    const std::string& path = TheInputs().bmp;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(size)]);
        const size_t got = std::fread(bytes.get(), 1, static_cast<size_t>(size), file);
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.get());
        benchmark::DoNotOptimize(got);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kWidth) * 3 * kHeight);
}

// A stream of a few KB that claims the largest picture the loader takes and
// repeats one of its scans as often as the loader allows: the worst a small
// file can cost. Arguments: the scan repeated (0 = the first, an interleaved
// DC scan; -1 = the last, an AC refinement), arithmetic coding (0/1).
void BM_LoadJpegCraftedScans(benchmark::State& state) {
    fixtures::JpegRecipe recipe;
    recipe.width = 16;
    recipe.height = 16;
    recipe.progressive = true;
    recipe.arithmetic = state.range(1) != 0;
    recipe.sample = [](int x, int y, int c) { return static_cast<std::uint8_t>(x * 16 + y * 5 + c * 70); };
    const fixtures::Bytes crafted =
        fixtures::WithRepeatedScan(fixtures::WithClaimedSize(fixtures::EncodeJpeg(recipe), 4096, 4096),
                                   static_cast<int>(state.range(0)), kJpegMaxScans);
    const std::string path = (TheInputs().dir / "crafted.jpg").string();
    fixtures::WriteFile(path, crafted);
    // libjpeg warns for every scan: its messages go nowhere while this runs.
    std::fflush(stderr);
    const int savedStderr = dup(2);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, 2);
    close(nowhere);
    for (auto _ : state) {
        HGLOBAL dib = LoadJpegToDib(path.c_str());
        benchmark::DoNotOptimize(dib);
        GlobalFree(dib);
    }
    const long growth = PeakGrowthKb([&] { GlobalFree(LoadJpegToDib(path.c_str())); });
    std::fflush(stderr);
    dup2(savedStderr, 2);
    close(savedStderr);
    state.counters["file_KB"] = static_cast<double>(crafted.size()) / 1024.0;
    if (growth >= 0) state.counters["peak_MB"] = growth * 1024.0 / 1e6;
}

BENCHMARK(BM_LoadJpegToDib)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainJpegDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadJpegCraftedScans)->ArgsProduct({{0, 1, -1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadFromPath)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    TheInputs();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
