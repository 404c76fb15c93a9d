#include "media/SystemVolume.h"

#include "media/AudioEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemVolume, RoundTripThroughTheOutput)
{
    const double before = SystemVolume::Volume();
    const struct {
        double set;
        double read;
    } cases[] = {
        { 0.25, 0.25 }, { 0.0, 0.0 }, { 1.0, 1.0 }, { 0.7, 0.7 },
        { -0.5, 0.0 }, { 1.5, 1.0 }, // held to the range
    };
    for (const auto& c : cases) {
        SystemVolume::SetVolume(c.set);
        EXPECT_DOUBLE_EQ(SystemVolume::Volume(), c.read) << c.set;
        EXPECT_DOUBLE_EQ(AudioEngine::Instance().OutputVolume(), c.read);
    }
    SystemVolume::SetVolume(0.3);
    SystemVolume::SetVolume(std::nan("")); // ignored
    EXPECT_DOUBLE_EQ(SystemVolume::Volume(), 0.3);
    SystemVolume::SetVolume(before);
}

} // namespace
