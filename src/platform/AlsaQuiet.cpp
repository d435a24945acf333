#include "platform/AlsaQuiet.h"

#include <dlfcn.h>

namespace {

constexpr const char* ALSA_LIBRARY = "libasound.so.2";

using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void ignore(const char*, int, const char*, int, const char*, ...) {}

}   // namespace

// The library is reached at run time rather than linked: Allegro loads its
// ALSA driver as a plug-in, which then shares this already-loaded copy of
// the library, and a machine without ALSA still runs the game.
void AlsaQuiet::silence()
{
    void* alsa = dlopen(ALSA_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler)
        setHandler(ignore);
    // The handle stays open for the life of the process: closing it could
    // unload the library with the handler still installed.
}
