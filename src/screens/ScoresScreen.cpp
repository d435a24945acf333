#include "app/Menu.h"

// Placeholder until the high-score page and file land.
void Menu::readHighScores(FILE*) {}
void Menu::saveHighScores() {}
void Menu::drawScores() {}
void Menu::tickBackButton() {}
