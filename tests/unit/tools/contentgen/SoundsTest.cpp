// Every sound id the game plays, as a WAV file of the audio folder that the sound library can
// read, starting and ending on silence; the menu music long enough and joined without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "PackFiles.h"

namespace contentgen_test {
namespace {

struct Pcm {
    int rate = 0;
    std::vector<double> samples;  // -1 to 1
};

uint32_t le(const std::vector<char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | static_cast<uint8_t>(b[at + k]);
    return v;
}

// Reads a plain 16-bit mono PCM WAV; anything else gives nothing.
std::optional<Pcm> readWav(const std::string& id) {
    std::ifstream in(appDir() / ("audio/" + id + ".wav"), std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) ||
        std::memcmp(b.data() + 8, "WAVEfmt ", 8))
        return std::nullopt;
    if (le(b, 20, 2) != 1 || le(b, 22, 2) != 1 || le(b, 34, 2) != 16 ||
        std::memcmp(b.data() + 36, "data", 4))
        return std::nullopt;
    const uint32_t bytes = le(b, 40, 4);
    if (bytes == 0 || 44 + static_cast<size_t>(bytes) > b.size())
        return std::nullopt;
    Pcm p;
    p.rate = static_cast<int>(le(b, 24, 4));
    for (size_t k = 0; k < bytes / 2; ++k)
        p.samples.push_back(static_cast<int16_t>(le(b, 44 + 2 * k, 2)) / 32768.0);
    return p;
}

TEST(SoundsTest, EveryIdThePlayersAskForIsAReadableWav) {
    for (const char* id :
         {"menuLoop", "click", "gameOverFail", "gameOverWon", "pickup", "pickupWrong", "blink",
          "tictac", "wheelRotation_sfx", "winning_loop", "cling", "coinsWonSFX", "wheelStop_sfx",
          "match3_timeup", "match3_win", "match3_shatter", "bonusRound", "allFound", "timesup"}) {
        auto pcm = readWav(id);
        ASSERT_TRUE(pcm) << id << " is missing or not 16-bit mono PCM";
        double peak = 0;
        for (double s : pcm->samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2) << id << " is nearly silent";
        if (std::string(id) == "menuLoop")
            continue;
        // An effect that starts or stops on a loud sample clicks.
        EXPECT_LT(std::abs(pcm->samples.front()), 0.02) << id;
        EXPECT_LT(std::abs(pcm->samples.back()), 0.02) << id;
    }
}

TEST(SoundsTest, MenuMusicLoopsForTwentySecondsWithoutAClick) {
    auto pcm = readWav("menuLoop");
    ASSERT_TRUE(pcm);
    const auto& s = pcm->samples;
    EXPECT_GE(static_cast<double>(s.size()) / pcm->rate, 20.0);
    // Across the seam the wave must move no more than it does anywhere inside the loop.
    double largestStep = 0;
    for (size_t k = 1; k < s.size(); ++k)
        largestStep = std::max(largestStep, std::abs(s[k] - s[k - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    EXPECT_LT(std::abs(s.front() - s.back()), 0.05);
}

}  // namespace
}  // namespace contentgen_test
