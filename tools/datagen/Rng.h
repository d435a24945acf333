// Rng: the generator's own random numbers (a 32-bit xorshift with a fixed
// seed per picture or sound), so every run writes the same bytes whatever
// the C library's rand() does.
#pragma once

#include <cstdint>

class Rng {
public:
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}

    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [0, 1).
    float unit() { return (next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float signedUnit() { return unit() * 2.0f - 1.0f; }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state;
};
