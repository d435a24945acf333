// The software presenter's share of a frame: the game's 16-bit picture
// turned into the display's 32-bit format and scaled to the sizes a
// fullscreen start uses (1x, 1080p sharp at 1.40625x, 2160p sharp at
// 2.8125x and whole at 2x). What the X server then does with the image is
// not in here; tools/measure-cpu.sh measures that.
#include <benchmark/benchmark.h>

#include <allegro.h>
#include <vector>

#include "display/PictureFit.h"
#include "display/PixelTable.h"
#include "display/SharpScaler.h"

namespace {

void BM_SoftPresent(benchmark::State& state)
{
    const int displayW = static_cast<int>(state.range(0));
    const int displayH = static_cast<int>(state.range(1));
    const PictureFit fit =
        PictureFit::of(displayW, displayH, state.range(2) ? PictureFit::Whole : PictureFit::Sharp);
    BITMAP* frame = create_bitmap_ex(16, PictureFit::GAME_W, PictureFit::GAME_H);
    // A picture of many colours, so the table lookups are not all one entry.
    for (int y = 0; y < frame->h; y++)
        for (int x = 0; x < frame->w; x++)
            putpixel(frame, x, y, makecol16(x * 5, y * 3, x ^ y));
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
    destroy_bitmap(frame);
}
BENCHMARK(BM_SoftPresent)
    ->Args({1024, 768, 0})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMicrosecond);

}   // namespace
