// Rng: the generator's own random numbers (a 32-bit xorshift with a fixed
// seed per picture or sound), so every run writes the same bytes whatever
// the C library's rand() does.
#pragma once

#include <cstdint>
#include <string>

class Rng {
public:
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}

    // A seed that follows from a name alone (32-bit FNV-1a), for things that
    // must keep their numbers whatever is added or reordered around them.
    static uint32_t seedFor(const std::string& name)
    {
        uint32_t h = 2166136261u;
        for (unsigned char c : name)
            h = (h ^ c) * 16777619u;
        return h;
    }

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
