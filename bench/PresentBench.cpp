// The software presenter's share of a frame: the game's 16-bit picture
// turned into the display's 32-bit format and scaled to the sizes a
// fullscreen start uses (1x, 1080p sharp at 1.40625x, 2160p sharp at
// 2.8125x and whole at 2x). What the X server then does with the image is
// not in here; tools/measure-cpu.sh measures that. BM_SoftPresentChanged is
// the presenter's usual case in battle: a few sprites move over a picture
// that otherwise stands still, and only what changed is scaled; finding what
// changed is timed apart, in BM_FrameDamage. s_per_px is the time per output
// pixel scaled, whole frame or changed tiles alike.
#include <benchmark/benchmark.h>

#include <allegro.h>
#include <vector>

#include "display/FrameDamage.h"
#include "display/PictureFit.h"
#include "display/PixelTable.h"
#include "display/SharpScaler.h"
#include "platform/GamePicture.h"

namespace {

// Eight 64 x 32 sprites (planes, soldiers, the crosshair) move 3 pixels a
// frame over a still picture; `frame` gets the next picture of them.
void drawMovedSprites(const BITMAP* still, BITMAP* frame, int step)
{
    constexpr int SPRITES = 8;
    constexpr int SPRITE_W = 64;   // pixels
    constexpr int SPRITE_H = 32;
    blit(const_cast<BITMAP*>(still), frame, 0, 0, 0, 0, frame->w, frame->h);
    for (int i = 0; i < SPRITES; i++) {
        const int x = (i * 131 + step * 3) % (frame->w - SPRITE_W);
        const int y = 40 + i * 80;
        rectfill(frame, x, y, x + SPRITE_W - 1, y + SPRITE_H - 1, makecol16(200, 40, 40));
    }
}

// A picture of many colours, so the table lookups are not all one entry.
BITMAP* manyColours()
{
    BITMAP* picture = create_bitmap_ex(16, GamePicture::WIDTH, GamePicture::HEIGHT);
    for (int y = 0; y < picture->h; y++)
        for (int x = 0; x < picture->w; x++)
            putpixel(picture, x, y, makecol16(x * 5, y * 3, x ^ y));
    return picture;
}

void BM_SoftPresent(benchmark::State& state)
{
    const int displayW = static_cast<int>(state.range(0));
    const int displayH = static_cast<int>(state.range(1));
    const PictureFit fit =
        PictureFit::of(displayW, displayH, state.range(2) ? PictureFit::Whole : PictureFit::Sharp);
    BITMAP* frame = manyColours();
    const PixelTable table(_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16, 0xFF0000, 0xFF00,
                           0xFF);
    SharpScaler scaler(frame->w, frame->h, fit.width, fit.height);
    std::vector<uint32_t> out(static_cast<std::size_t>(fit.width) * fit.height);
    for (auto _ : state) {
        scaler.scale(frame, table.entries.data(), out.data(), fit.width);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["out_w"] = fit.width;
    state.counters["out_h"] = fit.height;
    // Time per output pixel, the measure a scaled part of the frame is
    // compared by.
    state.counters["s_per_px"] = benchmark::Counter(static_cast<double>(fit.width) * fit.height,
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    destroy_bitmap(frame);
}
BENCHMARK(BM_SoftPresent)
    ->Args({1024, 768, 0})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMicrosecond);

// Only the scaling of what changed is timed (finding it is BM_FrameDamage's),
// so s_per_px compares with BM_SoftPresent's for the same output size.
void BM_SoftPresentChanged(benchmark::State& state)
{
    const PictureFit fit = PictureFit::of(static_cast<int>(state.range(0)),
                                          static_cast<int>(state.range(1)), PictureFit::Sharp);
    BITMAP* still = manyColours();
    BITMAP* frame = create_bitmap_ex(16, GamePicture::WIDTH, GamePicture::HEIGHT);
    const PixelTable table(_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16, 0xFF0000, 0xFF00,
                           0xFF);
    SharpScaler scaler(frame->w, frame->h, fit.width, fit.height);
    FrameDamage damage(frame->w, frame->h);
    std::vector<uint32_t> out(static_cast<std::size_t>(fit.width) * fit.height);
    int step = 0;
    long long scaledPixels = 0;
    damage.update(frame);
    for (auto _ : state) {
        state.PauseTiming();
        drawMovedSprites(still, frame, step++);
        const std::vector<FrameDamage::Rect>& changed = damage.update(frame);
        state.ResumeTiming();
        for (const FrameDamage::Rect& rect : changed) {
            const SharpScaler::Area area = scaler.reach({rect.x0, rect.y0, rect.x1, rect.y1});
            scaler.scale(frame, table.entries.data(), out.data(), fit.width, area);
            scaledPixels += static_cast<long long>(area.x1 - area.x0) * (area.y1 - area.y0);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["scaled_share"] =
        static_cast<double>(scaledPixels) /
        (static_cast<double>(state.iterations()) * fit.width * fit.height);
    state.counters["s_per_px"] =
        benchmark::Counter(static_cast<double>(scaledPixels),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    destroy_bitmap(frame);
    destroy_bitmap(still);
}
BENCHMARK(BM_SoftPresentChanged)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

// The other half of presenting a battle's frame: comparing it with the one
// before, tile by tile, whatever the output size.
void BM_FrameDamage(benchmark::State& state)
{
    BITMAP* still = manyColours();
    BITMAP* frame = create_bitmap_ex(16, GamePicture::WIDTH, GamePicture::HEIGHT);
    FrameDamage damage(frame->w, frame->h);
    int step = 0;
    drawMovedSprites(still, frame, step++);
    damage.update(frame);
    for (auto _ : state) {
        state.PauseTiming();
        drawMovedSprites(still, frame, step++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(damage.update(frame).data());
    }
    destroy_bitmap(frame);
    destroy_bitmap(still);
}
BENCHMARK(BM_FrameDamage)->Unit(benchmark::kMicrosecond);

}   // namespace
