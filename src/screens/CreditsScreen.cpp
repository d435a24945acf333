#include "app/Menu.h"

// Placeholder until the credits page lands.
void Menu::drawCredits() {}
