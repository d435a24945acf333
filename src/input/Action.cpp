/*
 * Turns an action into its settings word or its page text, using the enum value as the index into
 * two parallel tables.
 */
#include "input/Action.h"

namespace {

constexpr const char* NAMES[] = {"fire",  "nests",    "mine",      "nest",   "cannon",  "sabot",
                                 "pause", "aim_left", "aim_right", "aim_up", "aim_down"};
constexpr const char* LABELS[] = {"Fire cannon", "Fire nests",  "Mine field", "Machine gun",
                                  "Cannon",      "Sabot round", "Pause",      "Aim left",
                                  "Aim right",   "Aim up",      "Aim down"};
// Catches a missing entry but not two swapped ones: the order must follow Action::Id.
static_assert(sizeof NAMES / sizeof NAMES[0] == Action::COUNT, "a name per action");
static_assert(sizeof LABELS / sizeof LABELS[0] == Action::COUNT, "a label per action");

}   // namespace

const char* Action::name(Id action)
{
    // No range check: `action` must be below COUNT.
    return NAMES[action];
}

const char* Action::label(Id action)
{
    return LABELS[action];
}
