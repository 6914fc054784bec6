// Drawing-layer kernels: a full-screen fill, many short strings, and region
// combination with many rectangles.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace {

using namespace os;

// Owns an off-screen DC with a bitmap of the given size selected into it; dc is declared before
// bitmap because the bitmap is created from it.
struct Canvas {
    Hdc dc = CreateCompatibleDC(Hdc{});
    Hgdi bitmap;
    Canvas(int w, int h) : bitmap(CreateCompatibleBitmap(dc, w, h)) { SelectObject(dc, bitmap); }
    ~Canvas() {
        // The DC goes first, so the bitmap is no longer selected into it when it is deleted.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

void BM_FillRect1080p(benchmark::State& state) {
    Canvas c(1920, 1080);
    const Hgdi brush = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
    const RECT all{0, 0, 1920, 1080};
    for (auto _ : state) {
        FillRect(c.dc, &all, brush);
        benchmark::ClobberMemory();
    }
    // Assumes 4 bytes per pixel, 8,294,400 bytes per fill; the 1920LL keeps the product in 64
    // bits.
    state.SetBytesProcessed(state.iterations() * 1920LL * 1080 * 4);
    DeleteObject(brush);
}
BENCHMARK(BM_FillRect1080p)->Unit(benchmark::kMillisecond);

// The same fill through a clip of 100 separate rectangles (a form's paint region
// after its controls took their areas out is like this).
void BM_FillRect1080pComplexClip(benchmark::State& state) {
    Canvas c(1920, 1080);
    const Hgdi brush = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
    const RECT all{0, 0, 1920, 1080};
    // Starts from no clip, so the exclusions below are made from the whole surface.
    SelectClipRgn(c.dc, Hrgn{});
    // Cuts a 10 x 10 grid of 150 x 80 holes: i = 23 is column 3 and row 2, covering x 590 to 740
    // and y 220 to 300.
    for (int i = 0; i < 100; ++i) ExcludeClipRect(c.dc, (i % 10) * 190 + 20, (i / 10) * 105 + 10, (i % 10) * 190 + 170, (i / 10) * 105 + 90);
    for (auto _ : state) {
        FillRect(c.dc, &all, brush);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
}
BENCHMARK(BM_FillRect1080pComplexClip)->Unit(benchmark::kMillisecond);

// 10,000 short strings per iteration, opaque, in the program's default font.
void BM_TextOut10000(benchmark::State& state) {
    Canvas c(800, 600);
    LOGFONT lf;
    lf.height = 18;
    std::strcpy(lf.faceName, "MS Sans Serif");
    const Hgdi font = CreateFontIndirect(&lf);
    SelectObject(c.dc, font);
    const char* words[] = {"Browse", "Old file name:", "42%", "Cancel", "Create Patch Pattern", "C:/a/b.bin"};
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const char* s = words[i % 6];
            // Spreads the strings over the canvas: i = 100 draws at (200, 140).
            TextOut(c.dc, (i * 37) % 700, (i * 13) % 580, s, static_cast<int>(std::strlen(s)));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    // Puts the stock font back first, so the font is not selected when it is deleted.
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
BENCHMARK(BM_TextOut10000)->Unit(benchmark::kMillisecond);

void BM_MeasureText10000(benchmark::State& state) {
    // Only a font is needed to measure text, so this DC gets no bitmap.
    const Hdc dc = CreateCompatibleDC(Hdc{});
    LOGFONT lf;
    lf.height = 18;
    std::strcpy(lf.faceName, "MS Sans Serif");
    const Hgdi font = CreateFontIndirect(&lf);
    SelectObject(dc, font);
    SIZE size;
    for (auto _ : state) {
        // 14 is the length of "Old file name:".
        for (int i = 0; i < 10000; ++i) GetTextExtentPoint32(dc, "Old file name:", 14, &size);
        benchmark::DoNotOptimize(size);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    DeleteDC(dc);
    DeleteObject(font);
}
BENCHMARK(BM_MeasureText10000)->Unit(benchmark::kMillisecond);

// Two regions of 100 random rectangles each, combined by every mode.
void BM_CombineRgn100(benchmark::State& state) {
    // The fixed seed gives the same two regions on every run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pos(0, 1800), size(5, 120);
    auto build = [&] {
        Hrgn r = CreateRectRgn(0, 0, 0, 0);
        for (int i = 0; i < 100; ++i) {
            // Halving y keeps the rectangles within 0 to 900, nearer the screen's shape.
            const int x = pos(rng), y = pos(rng) / 2;
            Hrgn piece = CreateRectRgn(x, y, x + size(rng), y + size(rng));
            // Unites each piece into the region, which starts empty, so each region collects up to
            // 100 rectangles.
            CombineRgn(r, r, piece, RGN_OR);
            DeleteObject(piece);
        }
        return r;
    };
    const Hrgn a = build(), b = build(), out = CreateRectRgn(0, 0, 0, 0);
    for (auto _ : state) {
        // out is overwritten by each of the four modes, hence four items per iteration.
        for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF}) benchmark::DoNotOptimize(CombineRgn(out, a, b, mode));
    }
    state.SetItemsProcessed(state.iterations() * 4);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(out);
}
BENCHMARK(BM_CombineRgn100)->Unit(benchmark::kMicrosecond);

}  // namespace
