#include "defences/Shell.h"

Shell::Shell()
    : position(new Vertex()), smoke(nullptr), soundBank(nullptr), sabotBitmap(nullptr),
      shellBitmap(nullptr), isSabot(false), active(false), fuse(0), angle(0)
{
    for (int i = 0; i < FRAGMENT_COUNT; ++i) {
        fragments[i] = new Vertex();
        fragmentLive[i] = 0;
    }
}

Shell::~Shell()
{
    delete position;
    for (Vertex* fragment : fragments) {
        delete fragment;
    }
}

void Shell::fire(const Vertex&, const Vertex&) {}

void Shell::burst() {}

void Shell::update() {}

void Shell::draw(BITMAP*) {}
