#include "env/SoundEntry.h"

#include "env/Ducking.h"

#include <climits>
#include <cmath>

#include "files/TrialLoad.h"

namespace {

constexpr int FRESH_TICKS_SINCE_START = 2;   // updates
constexpr int FRESH_MIN_GAP = 4;             // updates
// A freshly loaded sound has been silent "forever", so its first request is
// always accepted whatever its gap.
constexpr int LOADED_TICKS_SINCE_START = 10000;   // updates

constexpr int PLAY_PITCH = 1000;   // the library's normal frequency
constexpr int MAX_LEVEL = 255;

// Positions far outside the screen only ever saturate volume and pan; keeping
// them in this range lets every conversion to int stay defined.
constexpr double POSITION_LIMIT = 1.0e6;   // pixels

double limited(double v)
{
    if (!(v > -POSITION_LIMIT))
        return -POSITION_LIMIT;
    return v < POSITION_LIMIT ? v : POSITION_LIMIT;
}

int clampLevel(double v)
{
    if (v < 0.0)
        return 0;
    if (v > MAX_LEVEL)
        return MAX_LEVEL;
    return static_cast<int>(v);
}

}   // namespace

SoundEntry::SoundEntry()
    : sample(nullptr), ticksSinceStart(FRESH_TICKS_SINCE_START), minGap(FRESH_MIN_GAP), volume(0),
      pan(0), startCount(0)
{}

SoundEntry::~SoundEntry()
{
    if (sample)
        destroy_sample(sample);
}

void SoundEntry::load(const char* file, int gap, TrialLoad* trial)
{
    sample = TrialLoad::takeSample(trial, file);
    minGap = gap;
    ticksSinceStart = LOADED_TICKS_SINCE_START;
}

bool SoundEntry::request(float x, float y)
{
    if (ticksSinceStart > minGap) {
        ticksSinceStart = 0;
        aimAt(x, y);
        return true;
    }
    // A request already waits in this tick: only a clearly louder one, nearer
    // the bottom centre, takes its place.
    if (ticksSinceStart == 0 && volumeAt(x, y) - 40 > volume) {
        aimAt(x, y);
        return true;
    }
    return false;
}

int SoundEntry::update(bool ducked)
{
    // A file that failed to load leaves no sample; the library would crash on
    // it, so the request is only counted.
    int voice = -1;
    if (ticksSinceStart == 0 && sample) {
        voice = play_sample(sample, Ducking::applied(volume, ducked), pan, PLAY_PITCH, 0);
        ++startCount;
    }
    if (ticksSinceStart < INT_MAX)
        ++ticksSinceStart;
    return voice;
}

int SoundEntry::lengthTicks() const
{
    if (!sample || sample->freq <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(sample->len) * Ducking::TICKS_PER_SECOND /
                            sample->freq) +
           1;
}

int SoundEntry::volumeAt(float x, float y) const
{
    const int w = SCREEN_W;
    const int h = SCREEN_H;
    if (w == 0 || h == 0)
        return 0;
    // Lower on the screen is louder (175 at the top, 275 at the bottom); the
    // sides lose up to 110.
    const double base = limited(y) * 100.0 / h + 65.0 + 110.0;
    const int half = w / 2;
    const int offset = static_cast<int>(limited(static_cast<double>(x) - half));
    const int side = std::abs(offset) * 110 / half;
    return clampLevel(base - side);
}

void SoundEntry::aimAt(float x, float y)
{
    volume = volumeAt(x, y);
    const int w = SCREEN_W;
    if (w == 0) {
        pan = MAX_LEVEL / 2 + 1;
        return;
    }
    pan = clampLevel(255 - limited(x) * 255.0 / w);
}
