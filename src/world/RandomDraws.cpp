/*
 * Gives the shared draw count its one storage, starting at zero.
 */
#include "world/RandomDraws.h"

uint32_t RandomDraws::count = 0;
