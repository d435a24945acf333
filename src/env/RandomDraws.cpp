/*
 * Holds the one counter that every next() call raises.
 */
#include "env/RandomDraws.h"

// Unsigned, so overflow wraps to 0.
uint32_t RandomDraws::count = 0;
