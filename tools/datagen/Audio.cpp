/*
 * Shapes mono sounds in place and moves them to and from 16-bit WAV files. The filters share one
 * design routine, and each call starts a new biquad with zeroed history, so nothing carries over
 * between calls. Levelling rests on the peak and loudness measurements. Saving doubles the sample
 * count on a copy and then quantises it, leaving the sound itself unchanged. Loading does not undo
 * that doubling: a saved file comes back with twice the samples and a reported rate of 44100.
 */
#include "Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr float PI = 3.14159265f;

// A biquad section in direct form I, coefficients after the usual cookbook.
struct Biquad {
    // Already divided by a0, which is why run() has no a0 term.
    float b0, b1, b2, a1, a2;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    float run(float x)
    {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must move first; the other way round, both history slots would hold the
        // newest sample.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Biquad design(int type, float hz, float q)
{
    // The cap is 9922.5 Hz, so a request for 12000 is designed as 9922.5. It keeps w below PI,
    // where the sine, and with it alpha, stays positive.
    float w = 2 * PI * std::min(hz, SAMPLE_RATE * 0.45f) / SAMPLE_RATE;
    float cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    Biquad b{};
    if (type == 0) {   // low pass
        b.b0 = (1 - cw) / 2 / a0;
        b.b1 = (1 - cw) / a0;
        b.b2 = (1 - cw) / 2 / a0;
    } else if (type == 1) {   // high pass
        b.b0 = (1 + cw) / 2 / a0;
        b.b1 = -(1 + cw) / a0;
        b.b2 = (1 + cw) / 2 / a0;
    } else {   // band pass, 0 dB peak
        b.b0 = alpha / a0;
        b.b1 = 0;
        b.b2 = -alpha / a0;
    }
    b.a1 = -2 * cw / a0;
    b.a2 = (1 - alpha) / a0;
    return b;
}

// The files play at the output rate of the game's mixer, so the library
// never resamples them: its interpolation would leave images of everything
// below 11 kHz mirrored above it. The generator doubles the rate itself,
// through a windowed-sinc low pass that stops them.
constexpr int FILE_RATE = 2 * SAMPLE_RATE;
constexpr int UPSAMPLE_TAPS = 127;   // odd, centred; about 1 kHz of transition

std::vector<float> upsampled(const std::vector<float>& in)
{
    // Filled on the first call and reused by later ones.
    static std::vector<float> taps;
    if (taps.empty()) {
        const int half = UPSAMPLE_TAPS / 2;
        for (int k = -half; k <= half; ++k) {
            // Cut-off at the old Nyquist frequency, a quarter of the new
            // rate; twice the usual gain makes up for the inserted zeros.
            const float x = 0.5f * PI * k;
            // Even k other than 0 land on zeros of the sine, so even outputs reproduce the input
            // samples almost exactly and odd ones are interpolated. The centre is set by hand
            // because it would be 0 / 0.
            const float sinc = k == 0 ? 1.0f : std::sin(x) / x;
            const float n = float(k + half) / (UPSAMPLE_TAPS - 1);
            const float blackman =
                0.42f - 0.5f * std::cos(2 * PI * n) + 0.08f * std::cos(4 * PI * n);
            taps.push_back(sinc * blackman);
        }
    }
    const long half = UPSAMPLE_TAPS / 2;
    std::vector<float> out(in.size() * 2, 0.0f);
    for (long i = 0; i < static_cast<long>(out.size()); ++i) {
        float sum = 0;
        // Only the even positions of the zero-stuffed input hold samples.
        for (long k = -half; k <= half; ++k) {
            // Signed, since j runs below zero near the start; positions outside the input count as
            // silence. For i = 5, k = 1 reads in[2] and k = -1 reads in[3].
            const long j = i - k;
            if (j >= 0 && j % 2 == 0 && j / 2 < static_cast<long>(in.size()))
                sum += taps[k + half] * in[j / 2];
        }
        out[i] = sum;
    }
    return out;
}

void put16(FILE* f, uint16_t v)
{
    // Low byte first, as WAV requires, whatever the byte order of the host.
    uint8_t b[2] = {uint8_t(v & 0xff), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void put32(FILE* f, uint32_t v)
{
    put16(f, v & 0xffff);
    put16(f, v >> 16);
}

}   // namespace

void Audio::mixIn(const Audio& other, float at, float gain)
{
    // A negative time is treated as 0; 0.5 s gives sample 11025.
    size_t start = static_cast<size_t>(std::max(0.0f, at) * SAMPLE_RATE);
    if (s.size() < start + other.size())
        s.resize(start + other.size(), 0.0f);
    for (size_t i = 0; i < other.size(); ++i)
        s[start + i] += other.s[i] * gain;
}

void Audio::lowPass(float hz)
{
    // This q gives the flattest pass band, without a bump at the cut-off.
    Biquad b = design(0, hz, 0.7071f);
    for (float& v : s)
        v = b.run(v);
}

void Audio::highPass(float hz)
{
    Biquad b = design(1, hz, 0.7071f);
    for (float& v : s)
        v = b.run(v);
}

void Audio::bandPass(float hz, float q)
{
    Biquad b = design(2, hz, q);
    for (float& v : s)
        v = b.run(v);
}

void Audio::resonate(float hz, float bandwidth, Audio& out, float gain) const
{
    // A centre of 800 Hz with a bandwidth of 100 gives q = 8. The result is added to `out`, so
    // several resonances of one source can be summed there.
    Biquad b = design(2, hz, hz / bandwidth);
    if (out.s.size() < s.size())
        out.s.resize(s.size(), 0.0f);
    for (size_t i = 0; i < s.size(); ++i)
        out.s[i] += b.run(s[i]) * gain;
}

void Audio::saturate(float drive)
{
    // Dividing by this keeps an input of 1 at exactly 1 while quieter samples are raised. `drive`
    // must not be 0.
    float norm = std::tanh(drive);
    for (float& v : s)
        v = std::tanh(v * drive) / norm;
}

void Audio::fade(float in, float out)
{
    size_t nIn = static_cast<size_t>(in * SAMPLE_RATE);
    size_t nOut = static_cast<size_t>(out * SAMPLE_RATE);
    // A zero-length fade skips the loop and so never divides by zero. In a sound shorter than both
    // fades together, the ramps overlap and multiply.
    for (size_t i = 0; i < nIn && i < s.size(); ++i)
        s[i] *= float(i) / nIn;
    for (size_t i = 0; i < nOut && i < s.size(); ++i)
        s[s.size() - 1 - i] *= float(i) / nOut;
}

float Audio::peak() const
{
    float p = 0;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

float Audio::loudness() const
{
    // 1102 samples, advanced by 551, so neighbouring windows overlap by half.
    const size_t window = SAMPLE_RATE / 20;
    float best = 0;
    for (size_t start = 0; start < s.size(); start += window / 2) {
        double sum = 0;
        size_t end = std::min(s.size(), start + window);
        for (size_t i = start; i < end; ++i)
            sum += double(s[i]) * s[i];
        // Divides by the full window even when the tail is shorter, so a very brief sound measures
        // quieter: 551 samples at a constant 1 give about 0.71.
        best = std::max(best, float(std::sqrt(sum / window)));
    }
    return best;
}

void Audio::level(float targetLoudness, float maxPeak)
{
    float l = loudness(), p = peak();
    // Silent or empty sounds stay as they are, which also avoids dividing by zero.
    if (l <= 0 || p <= 0)
        return;
    // With loudness 0.1, peak 0.8, target 0.2 and maxPeak 0.9, the gain is min(2, 1.125), so the
    // sound ends below its target.
    float gain = std::min(targetLoudness / l, maxPeak / p);
    for (float& v : s)
        v *= gain;
}

bool Audio::saveWav(const std::string& path) const
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const std::vector<float> samples = upsampled(s);
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Counts everything after this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the data
    // header, then the samples.
    put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);   // PCM
    put16(f, 1);   // mono
    put32(f, FILE_RATE);
    put32(f, FILE_RATE * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, bytes);
    for (float v : samples) {
        // The upsampling filter can overshoot the input's peak; without the clamp, such samples
        // would wrap to the opposite sign in the 16-bit cast.
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    // Closing flushes the buffered bytes, so a write that fails at that point is reported too.
    return std::fclose(f) == 0;
}

bool Audio::loadWav(const std::string& path, Audio& out, int& rate)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::vector<uint8_t> b;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        b.insert(b.end(), buf, buf + n);
    std::fclose(f);
    // Neither reader checks bounds; the conditions around each use must do so.
    auto u16 = [&](size_t i) { return uint32_t(b[i]) | uint32_t(b[i + 1]) << 8; };
    auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4))
        return false;
    int channels = 1, bits = 16;
    // Walk the chunks; a streamed file may give a bogus data size, so the
    // data chunk is read to the end of the file at most.
    for (size_t i = 12; i + 8 <= b.size();) {
        uint32_t len = u32(i + 4);
        // The 24 bytes cover the chunk header and the 16 format bytes read below.
        if (!std::memcmp(&b[i], "fmt ", 4) && i + 24 <= b.size()) {
            channels = int(u16(i + 10));
            rate = int(u32(i + 12));
            bits = int(u16(i + 22));
        } else if (!std::memcmp(&b[i], "data", 4)) {
            if (bits != 16 || channels < 1)
                return false;
            size_t end = std::min(b.size(), i + 8 + size_t(len));
            out.s.clear();
            // An incomplete frame at the end is dropped.
            for (size_t p = i + 8; p + 2 * channels <= end; p += 2 * channels) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += int16_t(u16(p + 2 * c)) / 32768.0f;
                out.s.push_back(sum / channels);
            }
            return true;
        }
        // Chunks are padded to even length: a len of 5 advances by 14.
        i += 8 + len + (len & 1);
    }
    return false;
}
