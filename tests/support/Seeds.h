// Seeds that steer the game's random choices in a test: the game never seeds
// rand() itself, so a test that picks the seed picks the outcome.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace seeds {

// Seeds tried before the search gives up: any remainder of a small modulus
// turns up within a few dozen, so a search this long means the wanted
// remainder cannot come at all (say, one not below the modulus).
constexpr unsigned SEARCH_LIMIT = 100000;

// The first seed from `from` on whose first rand() leaves the wanted
// remainder, e.g. to steer a spawn to a given chute delay or drift. When no
// seed within SEARCH_LIMIT does, the test fails and `from` is returned.
inline unsigned seedFor(int modulus, int remainder, unsigned from = 1)
{
    for (unsigned s = from; s < from + SEARCH_LIMIT; ++s) {
        std::srand(s);
        if (std::rand() % modulus == remainder)
            return s;
    }
    ADD_FAILURE() << "no seed gives rand() % " << modulus << " == " << remainder;
    return from;
}

// The first seed from `from` on whose draws leave the wanted remainders in
// turn: entry i of `wanted` is {modulus, remainder} for draw i, and a modulus
// of 0 takes any draw. Each steered draw multiplies the search by its
// modulus, so keep the product within a few hundred thousand.
inline unsigned seedForDraws(std::initializer_list<std::pair<int, int>> wanted, unsigned from = 1)
{
    constexpr unsigned LONG_SEARCH = 20000000;
    for (unsigned s = from; s < from + LONG_SEARCH; ++s) {
        std::srand(s);
        bool all = true;
        for (const auto& [modulus, remainder] : wanted) {
            const int r = std::rand();
            if (modulus != 0 && r % modulus != remainder) {
                all = false;
                break;
            }
        }
        if (all)
            return s;
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
    return from;
}

}   // namespace seeds
