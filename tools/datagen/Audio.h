// Audio: a mono sound as floats in [-1, 1] at 22050 Hz, with the few
// building blocks the effects are made of (tones, noise, filters,
// envelopes), level matching and 16-bit PCM WAV input and output. Files are
// written at twice the working rate, band-limited, as the mixer plays them.
#pragma once

#include <string>
#include <vector>

constexpr int SAMPLE_RATE = 22050;   // samples per second

class Audio {
public:
    std::vector<float> s;

    Audio() = default;
    explicit Audio(float seconds) : s(static_cast<size_t>(seconds * SAMPLE_RATE), 0.0f) {}

    size_t size() const { return s.size(); }
    float seconds() const { return float(s.size()) / SAMPLE_RATE; }

    // Adds `other` starting `at` seconds in, scaled by `gain`; grows as needed.
    void mixIn(const Audio& other, float at, float gain = 1.0f);

    // Filters, in place. Cut-offs and centres in Hz.
    void lowPass(float hz);
    void highPass(float hz);
    void bandPass(float hz, float q);
    void resonate(float hz, float bandwidth, Audio& out, float gain) const;

    // Soft saturation: `drive` 1 is gentle, 4 is a rasp.
    void saturate(float drive);
    // Linear fades at both ends, in seconds.
    void fade(float in, float out);

    float peak() const;
    // The loudest short-term RMS over 50 ms windows: what the ear calls loud.
    float loudness() const;
    // Scales to `targetLoudness`, but never lets the peak pass `maxPeak`.
    void level(float targetLoudness, float maxPeak);

    bool saveWav(const std::string& path) const;
    // Reads a 16-bit PCM mono or stereo WAV (stereo is folded to mono).
    static bool loadWav(const std::string& path, Audio& out, int& rate);
};
