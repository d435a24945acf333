#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "display/GlProbe.h"
#include "support/ScratchFolder.h"

namespace {

struct GlDeviceCase {
    const char* name;
    std::vector<const char*> files;   // made under the scratch /dev, "dri/" first where named
    bool hardware;
};

class GlDevices : public testing::TestWithParam<GlDeviceCase> {};

// Only a render node or NVIDIA's device lets a hardware GL draw; a
// framebuffer's display-only card node, or nothing, leaves the software one.
TEST_P(GlDevices, TellWhetherAHardwareGlCouldDraw)
{
    const GlDeviceCase& c = GetParam();
    ScratchFolder devices("gl-devices");
    mkdir(devices.file("dri").c_str(), 0700);
    for (const char* name : c.files)
        std::ofstream(devices.file(name)).put('\n');
    EXPECT_EQ(GlProbe::hardwareDevice(devices.file("")), c.hardware);
}

const GlDeviceCase GL_DEVICE_CASES[] = {
    {"Nothing", {}, false},
    {"FramebufferCardOnly", {"dri/card0"}, false},
    {"RenderNode", {"dri/card0", "dri/renderD128"}, true},
    {"NvidiaDevice", {"nvidiactl", "nvidia0"}, true},
    {"NvidiaControlOnly", {"nvidiactl"}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, GlDevices, testing::ValuesIn(GL_DEVICE_CASES),
                         [](const testing::TestParamInfo<GlDeviceCase>& info) {
                             return std::string(info.param.name);
                         });

// A devices folder that does not exist holds no device.
TEST(GlDevicesMissing, AFolderThatIsNotThereHoldsNone)
{
    EXPECT_FALSE(GlProbe::hardwareDevice("/nonexistent-flakline-devices"));
}

}   // namespace
