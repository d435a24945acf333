// ALSA writes its own lines to stderr whenever a device cannot be opened,
// on every start of a machine without sound; the game silences them and
// says what matters in a line of its own.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

#include "platform/AlsaQuiet.h"

namespace {

TEST(AlsaQuiet, ADeviceThatCannotBeOpenedWritesNothing)
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        GTEST_SKIP() << "no ALSA library on this machine";
    using PcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
    const auto pcmOpen = reinterpret_cast<PcmOpen>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(pcmOpen, nullptr);
    AlsaQuiet::silence();
    void* pcm = nullptr;
    testing::internal::CaptureStderr();
    const int result = pcmOpen(&pcm, "flakline_no_such_device", 0, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(result, 0);
    EXPECT_EQ(said, "");
    dlclose(alsa);
}

}   // namespace
