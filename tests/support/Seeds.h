// Seeds that steer the game's random choices in a test: the game never seeds
// rand() itself, so a test that picks the seed picks the outcome.
#pragma once

#include <cstdlib>

namespace seeds {

// The first seed from `from` on whose first rand() leaves the wanted
// remainder, e.g. to steer a spawn to a given chute delay or drift.
inline unsigned seedFor(int modulus, int remainder, unsigned from = 1)
{
    for (unsigned s = from;; ++s) {
        std::srand(s);
        if (std::rand() % modulus == remainder)
            return s;
    }
}

}   // namespace seeds
