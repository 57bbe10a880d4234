// The files the release puts beside the executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "../settings/TempDir.h"
#include "settings/Config.h"
#include "settings/Settings.h"
#include "BuildPaths.h"

namespace zamfor {
namespace {

using testing::ReadText;

std::string Shipped(const char* name) { return ReadText(std::string(ZAMFOR_SOURCE_DIR) + "/resources/" + name); }

TEST(ShippedSettings, AreWhatTheProgramsOwnSaveWritesForTheDefaults) {
    const testing::TempDir dir;
    SaveSettings(SettingsValues{}, CConfig(dir.File("Zamfor.exe").c_str()));
    const std::string written = ReadText(dir.File("Quellon.ini"));
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(Shipped("Quellon.ini"), written);
}

uint32_t Le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(s[at + size_t(i)]);
    return v;
}

// What the platform's simple sound function plays: a PCM mono wave whose
// chunks agree with the file, a short chime that starts and ends in silence.
TEST(ShippedSound, IsAShortQuietEndedPcmMonoWave) {
    const std::string wav = Shipped("Quellon.wav");
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 16, 4), 16u);
    EXPECT_EQ(Le(wav, 20, 2), 1u);  // PCM
    EXPECT_EQ(Le(wav, 22, 2), 1u);  // mono
    const uint32_t rate = Le(wav, 24, 4);
    const uint32_t bits = Le(wav, 34, 2);
    ASSERT_TRUE(bits == 8 || bits == 16);
    EXPECT_EQ(Le(wav, 32, 2), bits / 8);
    EXPECT_EQ(Le(wav, 28, 4), rate * bits / 8);
    ASSERT_EQ(wav.substr(36, 4), "data");
    const uint32_t size = Le(wav, 40, 4);
    ASSERT_LE(44 + size, wav.size());
    const double seconds = double(size) / (rate * bits / 8);
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 2.0);

    const auto sample = [&](uint32_t i) {  // -1 .. 1
        return bits == 8 ? (int(uint8_t(wav[44 + i])) - 128) / 128.0
                         : int16_t(Le(wav, 44 + 2 * size_t(i), 2)) / 32768.0;
    };
    const uint32_t count = size / (bits / 8);
    double peak = 0;
    for (uint32_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(sample(i)));
    EXPECT_GT(peak, 0.3);  // audible
    EXPECT_LT(peak, 0.99); // not clipped
    EXPECT_LT(std::abs(sample(0)), 0.05);
    EXPECT_LT(std::abs(sample(count - 1)), 0.05);
}

}  // namespace
}  // namespace zamfor
