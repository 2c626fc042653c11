#include <cstdlib>

#include <gtest/gtest.h>

#include "SineWav.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"
#include "platform/runtime/Log.h"

using namespace platform::media;
using platform::runtime::LogCapture;

// This program stands alone: the mixer opens once per process, here with a driver that does
// not exist.
TEST(SoundWithoutDevice, EverythingIsASilentNoOpAfterOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(SoundMixer::shared().available());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("sounds are silent"));

    auto tone = Sound::fromBytes(media_test::sineWav(50), "tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->length(), 0.0);
    EXPECT_FALSE(tone->play());
    EXPECT_FALSE(tone->play(0, 99999));
    EXPECT_FALSE(Sound::fromBytes({}, "empty")->play());
    EXPECT_EQ(log.lines().size(), 1u);
}
