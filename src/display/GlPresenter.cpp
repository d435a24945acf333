/*
 * Draws the game's 16-bit frame into an existing X window with one shader program, one texture and
 * one quad. The calls must come in order: open() creates all of these and leaves them current,
 * resize() then stores the window size and the fit and hands the shader its scale, and present()
 * refills the texture, draws and swaps. Nothing is bound again after open(), so the later calls
 * depend on its context and state staying current on the calling thread. When open() fails
 * halfway, the destructor releases what it had made.
 */
#include "display/GlPresenter.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <cstring>

#include "platform/GamePicture.h"

namespace {

constexpr int GAME_W = GamePicture::WIDTH;   // pixels
constexpr int GAME_H = GamePicture::HEIGHT;

// `at` runs over the game's pixels (0..1024, 0..768). Inside the middle of a
// game pixel the sample is its centre, so the colour is exact; within half a
// screen pixel of a border the linear filter mixes the two in the shares the
// screen pixel covers of each.
const char* VERTEX_SHADER = R"(#version 120
attribute vec2 corner;
varying vec2 at;
uniform vec2 size;
void main()
{
    at = corner * size;
    gl_Position = vec4(corner.x * 2.0 - 1.0, 1.0 - corner.y * 2.0, 0.0, 1.0);
}
)";

// At scale 2 flat is 0.25 and the samples fall 0.25 either side of a game pixel's centre, so the
// clamp cancels them and the offset is 0.5, the pure colour. At scale 1.5 the second screen
// pixel's centre has at = 1.0: fromCentre is -0.5, 0.167 of it is clamped away, and the offset
// becomes 0, the border itself, where the filter mixes both neighbours half and half.
const char* FRAGMENT_SHADER = R"(#version 120
varying vec2 at;
uniform sampler2D picture;
uniform vec2 size;
uniform vec2 scale;
void main()
{
    vec2 whole = floor(at);
    vec2 fromCentre = at - whole - 0.5;
    vec2 flat = 0.5 - 0.5 / scale;
    vec2 offset = (fromCentre - clamp(fromCentre, -flat, flat)) * scale + 0.5;
    gl_FragColor = texture2D(picture, (whole + offset) / size);
}
)";

// Software renderers: drawing on the CPU through GL costs more than the
// software presenter's own scaler.
bool softwareRenderer(const std::string& name)
{
    // Looked for anywhere in the name, since drivers add versions and other details around it; the
    // match is case-sensitive.
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (name.find(soft) != std::string::npos)
            return true;
    return false;
}

using CreateShader = GLuint (*)(GLenum);
using ShaderSource = void (*)(GLuint, GLsizei, const GLchar* const*, const GLint*);
using CompileShader = void (*)(GLuint);
using CreateProgram = GLuint (*)();
using AttachShader = void (*)(GLuint, GLuint);
using BindAttribLocation = void (*)(GLuint, GLuint, const GLchar*);
using LinkProgram = void (*)(GLuint);
using UseProgram = void (*)(GLuint);
using GetProgramiv = void (*)(GLuint, GLenum, GLint*);
using GetUniformLocation = GLint (*)(GLuint, const GLchar*);
using Uniform2f = void (*)(GLint, GLfloat, GLfloat);
using Uniform1i = void (*)(GLint, GLint);
using VertexAttribPointer = void (*)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*);
using EnableVertexAttribArray = void (*)(GLuint);
using SwapInterval = int (*)(unsigned int);
using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);

// Nothing checks F against the real entry point, so each alias above must match its GL or GLX
// signature exactly.
template <typename F> F proc(const char* name)
{
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// Top left, top right, bottom left, bottom right: the order a triangle strip needs to cover the
// rectangle. No buffer object is bound, so GL keeps this address and reads the array at every
// draw; it must outlive open().
const float CORNERS[8] = {0, 0, 1, 0, 0, 1, 1, 1};

}   // namespace

GlPresenter::GlPresenter(Display* display, Window window, int maxW, int maxH)
    : display(display), window(window), context(nullptr), texture(0), program(0), pixelType(0),
      maxW(maxW), maxH(maxH), windowW(0), windowH(0), tooLarge(false), fit(0, 0, 0, 0, 0),
      uniform2f(nullptr), uniformLocation(nullptr)
{}

GlPresenter::~GlPresenter()
{
    // The context is null when open() was never called or failed early. It shares with no other
    // context, so the texture and the program go with it. The display and the window belong to the
    // caller and stay open.
    if (context) {
        glXMakeCurrent(display, None, nullptr);
        glXDestroyContext(display, context);
    }
}

bool GlPresenter::open(bool forced, std::string& reason)
{
    int errorBase = 0;
    int eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase)) {
        reason = "the X server has no GLX";
        return false;
    }
    // The context must suit the window the library made, with its visual.
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    int doubleBuffered = 0;
    if (visual)
        glXGetConfig(display, visual, GLX_DOUBLEBUFFER, &doubleBuffered);
    // The visual list is Xlib's memory and must be freed on the failing path as well as after the
    // context is created.
    if (!visual || !doubleBuffered) {
        if (visual)
            XFree(visual);
        reason = "the window's visual has no double-buffered GL";
        return false;
    }
    context = glXCreateContext(display, visual, nullptr, True);
    XFree(visual);
    if (!context || !glXMakeCurrent(display, window, context)) {
        reason = "no GL context for the window";
        return false;
    }
    pixelType = pixelTypeFor(_rgb_r_shift_16, _rgb_b_shift_16);
    if (pixelType == 0) {
        reason = "the game's pixels are not 5-6-5";
        return false;
    }
    // glGetString answers only with a current context, so the renderer can't be judged any earlier
    // than this.
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer = name ? name : "unknown";
    // Being forced lifts this one refusal only; a software renderer must still pass the shader
    // checks below.
    if (softwareRenderer(renderer) && !forced) {
        reason = "GL renderer '" + renderer + "' draws in software";
        return false;
    }

    const auto createShader = proc<CreateShader>("glCreateShader");
    const auto shaderSource = proc<ShaderSource>("glShaderSource");
    const auto compileShader = proc<CompileShader>("glCompileShader");
    const auto createProgram = proc<CreateProgram>("glCreateProgram");
    const auto attachShader = proc<AttachShader>("glAttachShader");
    const auto bindAttribLocation = proc<BindAttribLocation>("glBindAttribLocation");
    const auto linkProgram = proc<LinkProgram>("glLinkProgram");
    const auto useProgram = proc<UseProgram>("glUseProgram");
    const auto getProgramiv = proc<GetProgramiv>("glGetProgramiv");
    const auto uniform1i = proc<Uniform1i>("glUniform1i");
    const auto vertexAttribPointer = proc<VertexAttribPointer>("glVertexAttribPointer");
    const auto enableVertexAttribArray = proc<EnableVertexAttribArray>("glEnableVertexAttribArray");
    uniform2f = proc<Uniform2f>("glUniform2f");
    uniformLocation = proc<GetUniformLocation>("glGetUniformLocation");
    if (!createShader || !shaderSource || !compileShader || !createProgram || !attachShader ||
        !bindAttribLocation || !linkProgram || !useProgram || !getProgramiv || !uniform1i ||
        !vertexAttribPointer || !enableVertexAttribArray || !uniform2f || !uniformLocation) {
        reason = "GL '" + renderer + "' has no shaders";
        return false;
    }
    program = createProgram();
    const GLuint vertex = createShader(GL_VERTEX_SHADER);
    const GLuint fragment = createShader(GL_FRAGMENT_SHADER);
    shaderSource(vertex, 1, &VERTEX_SHADER, nullptr);
    shaderSource(fragment, 1, &FRAGMENT_SHADER, nullptr);
    compileShader(vertex);
    compileShader(fragment);
    attachShader(program, vertex);
    attachShader(program, fragment);
    // An attribute's index takes effect at link time, so this must come before linkProgram. Index
    // 0 is the one the vertex array is attached to below.
    bindAttribLocation(program, 0, "corner");
    linkProgram(program);
    GLint linked = 0;
    getProgramiv(program, GL_LINK_STATUS, &linked);
    // Compile results are not asked for one by one: a shader that failed to compile makes the link
    // fail too, and ends here.
    if (!linked) {
        reason = "GL '" + renderer + "' refused the scaling shader";
        return false;
    }
    // Uniforms are set on the program in use, so this comes first. The sampler's 0 is texture unit
    // 0, GL's default, where the texture is bound below. The scale is left to resize().
    useProgram(program);
    uniform1i(uniformLocation(program, "picture"), 0);
    uniform2f(uniformLocation(program, "size"), GAME_W, GAME_H);
    vertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, CORNERS);
    enableVertexAttribArray(0);

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The shader's mixing at borders relies on linear filtering. The minifying filter must be set
    // in any case: GL's default expects mipmaps, and this texture has none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer only reserves storage; present() fills it in place each frame.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, GAME_W, GAME_H, 0, GL_RGB, pixelType, nullptr);
    glClearColor(0, 0, 0, 1);

    // One picture per refresh where the driver can wait for it; the frame
    // loop's own pacing holds the 25 pictures a second either way.
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions && std::strstr(extensions, "GLX_EXT_swap_control")) {
        if (const auto swap = proc<SwapIntervalExt>("glXSwapIntervalEXT"))
            swap(display, window, 1);
    } else if (extensions && std::strstr(extensions, "GLX_MESA_swap_control")) {
        if (const auto swap = proc<SwapInterval>("glXSwapIntervalMESA"))
            swap(1);
    }
    reason = "GL renderer '" + renderer + "'";
    return true;
}

unsigned int GlPresenter::pixelTypeFor(int redShift, int blueShift)
{
    if (redShift == 11 && blueShift == 0)
        return GL_UNSIGNED_SHORT_5_6_5;
    if (redShift == 0 && blueShift == 11)
        return GL_UNSIGNED_SHORT_5_6_5_REV;
    // For example 5-5-5, with red at bit 10. open() takes 0 as a refusal.
    return 0;
}

float GlPresenter::shaderScale(int covered, int gameLength)
{
    // 1536 screen pixels over 1024 give 1.5; 512 over 1024 would give 0.5 and are raised to 1.
    return std::max(1.0f, static_cast<float>(covered) / static_cast<float>(gameLength));
}

bool GlPresenter::resize(int width, int height, const PictureFit& newFit)
{
    // One side too long is enough. The old size and fit then stay as they were, and present() does
    // nothing until a later resize() is accepted.
    tooLarge = width > maxW || height > maxH;
    if (tooLarge)
        return false;
    windowW = width;
    windowH = height;
    fit = newFit;
    // The axes get separate scales because each side of the fit is rounded to whole pixels on its
    // own.
    uniform2f(uniformLocation(program, "scale"), shaderScale(fit.width, GAME_W),
              shaderScale(fit.height, GAME_H));
    return true;
}

void GlPresenter::present(const BITMAP* frame)
{
    if (tooLarge)
        return;
    // The pixels go up in the order open() found (pixelType); the rows may
    // lie further apart than their width.
    const int pitch = frame->h > 1 ? static_cast<int>(frame->line[1] - frame->line[0]) / 2 : GAME_W;
    // GL counts the row length in pixels, hence the halved byte distance above.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    // With GL's default alignment of 4, rows of an odd pitch would be read askew: 1025 pixels are
    // 2050 bytes, which GL would round up to 2052.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GAME_W, GAME_H, GL_RGB, pixelType, frame->line[0]);
    glViewport(0, 0, windowW, windowH);
    // Clearing ignores the viewport, so the bars around the picture turn black too. It is done
    // every frame because the back buffer's content is undefined after a swap.
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom.
    glViewport(fit.x, windowH - fit.y - fit.height, fit.width, fit.height);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glXSwapBuffers(display, window);
}
