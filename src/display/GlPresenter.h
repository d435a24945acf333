// GlPresenter: the picture drawn by the graphics card. The 16-bit back
// buffer goes up as a texture each frame as it is (5-6-5, in whichever of
// its two orders the library lays it out; no conversion on the CPU) and a
// small shader scales it the way SharpScaler does: the colour of the game
// pixel under each screen pixel, two mixed only across a border (nearest at
// whole-number scales). GLX runs on DesktopWindow's connection and draws
// into the library's own window, which keeps its input untouched. GL's own
// buffers take the window's size, whatever the picture's: a window larger
// than the largest screen (32767 x 32767 without a window manager) would
// have them take gigabytes, in more than one X request can carry, so such a
// window is refused and left undrawn.
#pragma once

#include <GL/glx.h>
#include <string>

#include "display/Presenter.h"

class GlPresenter : public Presenter {
public:
    // maxW x maxH: the largest window GL may draw into (the largest screen).
    GlPresenter(Display* display, Window window, int maxW, int maxH);
    ~GlPresenter() override;

    // False, with the reason, when there is no GLX for the window, or when
    // the renderer is a software one (llvmpipe and the like, which cost more
    // than SoftPresenter) and `forced` is not set. `renderer` names it.
    bool open(bool forced, std::string& reason);
    // How GL reads the game's 16-bit pixels, from where the library puts
    // red and blue in them (its _rgb_r_shift_16 and _rgb_b_shift_16), which
    // follows the X server's visual: red at the top is GL's 5-6-5, red at
    // the bottom its reversed form. 0 for any other layout.
    static unsigned int pixelTypeFor(int redShift, int blueShift);
    // The scale the shader is handed for `covered` screen pixels over
    // `gameLength` game pixels: the true one, but never below 1. The shader
    // keeps the middle 1 - 1/scale of each game pixel flat, which for a
    // picture drawn smaller than the game is a negative width and a clamp
    // with its ends crossed (undefined in GLSL); at 1 it samples the plain
    // linear filter, which is the right picture below 1x.
    static float shaderScale(int covered, int gameLength);
    // False for a window larger than maxW x maxH: nothing is drawn into it.
    bool resize(int width, int height, const PictureFit& fit) override;
    void present(const BITMAP* frame) override;
    const char* name() const override { return "gl"; }

    Display* display;
    Window window;
    GLXContext context;
    std::string renderer;
    unsigned int texture;
    unsigned int program;
    unsigned int pixelType;   // how GL reads the game's 16-bit pixels
    int maxW;
    int maxH;
    int windowW;
    int windowH;
    bool tooLarge;   // the window is larger than maxW x maxH
    PictureFit fit;
    // The two GL 2 entry points that resize() and present() call after open;
    // looked up from the GL library by open().
    void (*uniform2f)(GLint location, GLfloat x, GLfloat y);
    GLint (*uniformLocation)(GLuint program, const GLchar* name);
};
