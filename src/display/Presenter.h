// Presenter: how the game's finished 1024 x 768 picture reaches its window,
// scaled to wherever PictureFit puts it.
#pragma once

#include <allegro.h>

#include "display/PictureFit.h"

class Presenter {
public:
    virtual ~Presenter() = default;
    // The window is now width x height, the picture goes to `fit`.
    virtual bool resize(int width, int height, const PictureFit& fit) = 0;
    virtual void present(const BITMAP* frame) = 0;
    virtual const char* name() const = 0;
};
