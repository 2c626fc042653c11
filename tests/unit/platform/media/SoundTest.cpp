/*
 * Runs sounds end to end: bytes from the sine generators are decoded, played through the shared
 * mixer and watched through the channel that a play returns. Completion events are heard on the
 * thread that pumps the run loop, so the playing tests pump until a listener has set a flag. That
 * an event stays away is checked by letting a later tone finish first. The tests without the
 * fixture feed in missing or damaged input and read the captured log, or look for a sound output
 * in made-up folders.
 */
#include "platform/media/Sound.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "SineOgg.h"
#include "SineWav.h"
#include "fakes/TempFolder.h"
#include "platform/media/SoundMixer.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

using namespace platform::media;
using namespace std::chrono_literals;
using platform::runtime::LogCapture;
using platform::runtime::RealClock;
using platform::runtime::RunLoop;

namespace {
constexpr int kToneMs = 50;

// The dummy audio driver plays in real time, so these tests pump a real-clock loop, each
// wait capped well above the tone's length.
struct SoundFixture : ::testing::Test {
    // Declared before the tone, so it is built first and destroyed last. gtest makes a new
    // fixture, and with it a new loop, for each test.
    RunLoop loop{std::make_shared<RealClock>()};
    std::shared_ptr<Sound> tone = Sound::fromBytes(media_test::sineWav(kToneMs), "tone");

    // Runs the loop in short slices until the condition holds or the cap passes. The condition is
    // asked once more at the end, so one that came true in the last slice still counts; false
    // means the wait timed out.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds cap = 3s) {
        auto deadline = std::chrono::steady_clock::now() + cap;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            loop.runFor(5);
        return done();
    }
    // Pumps for the whole span whatever happens. The cap is a second longer than the span, so the
    // clock check in the condition normally ends the wait.
    void pumpFor(std::chrono::milliseconds span) {
        auto end = std::chrono::steady_clock::now() + span;
        pumpUntil([&] { return std::chrono::steady_clock::now() >= end; }, span + 1s);
    }
    // Plays a second tone and waits for its end: every tone started before it has ended too.
    void waitForAnotherTone() {
        // A failing ASSERT in here leaves only this helper; the test that called it goes on with
        // its own checks.
        auto witness = tone->play();
        ASSERT_TRUE(witness);
        int completions = 0;
        auto h =
            witness->addEventListener(SoundChannel::SOUND_COMPLETE, [&](auto&) { ++completions; });
        ASSERT_TRUE(pumpUntil([&] { return completions == 1; }));
        // Leaves time for a late event of an earlier tone to arrive.
        pumpFor(50ms);
    }
};
}  // namespace

TEST_F(SoundFixture, ADecodedToneKnowsItsLength) {
    ASSERT_TRUE(SoundMixer::shared().available());
    ASSERT_TRUE(tone);
    // The tone has 1102 whole samples, which last 49.98 ms at 22050 Hz, hence the tolerance.
    EXPECT_NEAR(tone->length(), kToneMs, 1.0);
}

TEST_F(SoundFixture, AnOggToneDecodesAndPlaysToItsEnd) {
    auto ogg = Sound::fromBytes(media_test::sineOgg(kToneMs), "tone.ogg");
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(ogg->length(), kToneMs, 5.0);
    auto channel = ogg->play();
    ASSERT_TRUE(channel);
    bool done = false;
    auto h = channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](auto&) { done = true; });
    EXPECT_TRUE(pumpUntil([&] { return done; }));
}

TEST_F(SoundFixture, APlayEndsWithOneSoundCompleteOnTheLoopThread) {
    auto channel = tone->play();
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->playing());
    // One step sits on the loop while the tone plays, against none at the end of this test.
    EXPECT_EQ(loop.frameSteps(), 1u);
    int completions = 0;
    std::thread::id heardOn;
    auto h = channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](auto&) {
        ++completions;
        heardOn = std::this_thread::get_id();
    });

    ASSERT_TRUE(pumpUntil([&] { return completions > 0; }));
    // Pumping goes on after the first event, so that a second one would raise the count to 2 and
    // fail the next check.
    pumpFor(50ms);
    EXPECT_EQ(completions, 1);
    // The listener changes test variables without a lock, which is sound only because it runs on
    // this same thread.
    EXPECT_EQ(heardOn, std::this_thread::get_id());
    EXPECT_FALSE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->position(), tone->length());
    // With nothing playing, the mixer leaves nothing on the loop.
    EXPECT_EQ(loop.frameSteps(), 0u);
}

TEST_F(SoundFixture, AStartPositionPlaysTheRestOfTheSound) {
    auto channel = tone->play(30);
    ASSERT_TRUE(channel);
    // The position may have moved on by the time it is read, so a range is checked. Starting at 30
    // leaves about 20 ms to play.
    EXPECT_GE(channel->position(), 30.0);
    EXPECT_LE(channel->position(), tone->length());
    bool done = false;
    auto h = channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](auto&) { done = true; });
    EXPECT_TRUE(pumpUntil([&] { return done; }));
}

TEST_F(SoundFixture, AStartPositionPastTheEndPlaysNothing) {
    LogCapture log;
    // The length is just under 50 ms, so 51 lies past the end. The next start, 1e12 ms, comes to
    // about 2.2e13 samples at 22050 Hz, more than a 32-bit count can hold.
    EXPECT_FALSE(tone->play(kToneMs + 1));
    EXPECT_FALSE(tone->play(1e12));
    EXPECT_TRUE(log.contains("nothing to play"));
    // A sound without samples still loads; it is the play that gives no channel.
    auto silence = Sound::fromBytes(media_test::sineWav(0), "silence");
    ASSERT_TRUE(silence);
    EXPECT_FALSE(silence->play());
}

TEST_F(SoundFixture, RepeatsPlayBackToBack) {
    auto started = std::chrono::steady_clock::now();
    // The second argument is the total number of plays, not of extra repeats: 3 makes about 150
    // ms.
    auto channel = tone->play(0, 3);
    ASSERT_TRUE(channel);
    bool done = false;
    auto h = channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](auto&) { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    // Three plays of 50 ms; the device may mix one buffer ahead of what it has played.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 100ms);
}

TEST_F(SoundFixture, AStoppedChannelSendsNothing) {
    auto channel = tone->play();
    ASSERT_TRUE(channel);
    bool completed = false;
    auto h =
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](auto&) { completed = true; });
    // The loop has not been pumped since the start, so the completion event is still to come if
    // the stop does not prevent it.
    channel->stop();
    double stoppedAt = channel->position();
    EXPECT_FALSE(channel->playing());

    waitForAnotherTone();
    EXPECT_FALSE(completed);
    // Another tone has played in the meantime; the stopped channel must still report the place
    // where it was stopped.
    EXPECT_DOUBLE_EQ(channel->position(), stoppedAt);
    // Both calls reach a channel that is already stopped, and pass by returning normally.
    channel->stop();
    channel->setSoundTransform({0.5, 0.5});
}

TEST_F(SoundFixture, AChannelLetGoOfIsNeverCalledBack) {
    auto channel = tone->play();
    ASSERT_TRUE(channel);
    bool called = false;
    auto h = channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](auto&) { called = true; });
    std::weak_ptr<SoundChannel> watch = channel;
    // Drops the test's only reference while the tone is playing. The expired weak pointer proves
    // that neither the mixer nor the loop owns the channel.
    channel.reset();
    EXPECT_TRUE(watch.expired());

    waitForAnotherTone();
    EXPECT_FALSE(called);
}

TEST_F(SoundFixture, ALoopWithoutEndPlaysUntilStopped) {
    auto channel = tone->play(0, 99999);
    ASSERT_TRUE(channel);
    bool completed = false;
    auto h =
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](auto&) { completed = true; });
    // Pumps for 250 ms, five times the tone's length. The position must still be below one length,
    // so it is counted within the current repetition and not summed over all of them.
    pumpFor(std::chrono::milliseconds(5 * kToneMs));
    EXPECT_TRUE(channel->playing());
    EXPECT_LT(channel->position(), tone->length());

    channel->stop();
    waitForAnotherTone();
    EXPECT_FALSE(completed);
}

TEST_F(SoundFixture, WhenEveryChannelIsBusyAPlayGivesNoChannel) {
    std::vector<std::shared_ptr<SoundChannel>> loops;
    for (int i = 0; i < SoundMixer::kChannels; ++i) {
        // The high repeat count keeps the channels busy throughout; with single 50 ms plays, the
        // first could end before the last had started.
        auto c = tone->play(0, 99999);
        // A null result is left out, so a shortfall shows in the busy count instead of crashing
        // the loop that stops the channels.
        if (c)
            loops.push_back(c);
    }
    EXPECT_EQ(SoundMixer::shared().busyChannels(), SoundMixer::kChannels);
    EXPECT_FALSE(tone->play());

    // The channel must be free as soon as it is stopped: the next play comes without a loop turn
    // in between.
    loops.front()->stop();
    auto again = tone->play();
    EXPECT_TRUE(again);
    for (auto& c : loops)
        c->stop();
    again->stop();
    EXPECT_EQ(SoundMixer::shared().busyChannels(), 0);
}

TEST_F(SoundFixture, TransformsAreHeldInsideTheirRangesWhilePlaying) {
    struct Case {
        SoundTransform given;
        SoundTransform held;
    };
    // Volume is held in 0 to 1 and pan in -1 to 1, so {2, 3} becomes {1, 1} and {-1, -3} becomes
    // {0, -1}. NaN turns into 0 in both fields; it has a row of its own because it compares false
    // with every number and can slip through a plain range check.
    const Case cases[] = {
        {{0.4, -0.25}, {0.4, -0.25}}, {{2.0, 3.0}, {1.0, 1.0}}, {{-1.0, -3.0}, {0.0, -1.0}},
        {{NAN, NAN}, {0.0, 0.0}},     {{0.0, 1.0}, {0.0, 1.0}},
    };
    // Starts silent and with a high repeat count, so the tone is still playing when the last
    // transform is set.
    auto channel = tone->play(0, 99999, {0.0, 0.0});
    ASSERT_TRUE(channel);
    for (const auto& c : cases) {
        channel->setSoundTransform(c.given);
        EXPECT_DOUBLE_EQ(channel->soundTransform().volume, c.held.volume);
        EXPECT_DOUBLE_EQ(channel->soundTransform().pan, c.held.pan);
        pumpFor(5ms);
    }
    channel->stop();
}

TEST(SoundInput, MissingFilesAndNonSoundsGiveNoSoundAndALogLine) {
    fakes::TempFolder root;
    std::filesystem::create_directories(root / "app" / "audio");
    auto wav = media_test::sineWav(kToneMs);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream(root / "app" / "audio" / "click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // The RIFF and WAVE marks are good, but the letters "nons" stand where the size of the format
    // chunk belongs.
    std::ofstream(root / "app" / "audio" / "broken.wav") << "RIFF????WAVEfmt nonsense";
    // Sound::load looks addresses up in these folders, so they must be set before the first load.
    platform::runtime::Folders::configure(root / "app", root / "storage", root / "documents");

    auto click = Sound::load("audio/click.wav");
    ASSERT_TRUE(click);
    EXPECT_NEAR(click->length(), kToneMs, 1.0);

    const std::vector<uint8_t> garbage{0x00, 0xff, 0x13, 0x37, 0x42};
    struct Case {
        const char* what;
        // Held as a function so that the load runs inside the log capture of its own row.
        std::function<std::shared_ptr<Sound>()> load;
    };
    // The last row keeps 30 bytes of a good file, which end inside the 44-byte header.
    const Case cases[] = {
        {"missing file", [] { return Sound::load("audio/none.wav"); }},
        {"broken file", [] { return Sound::load("audio/broken.wav"); }},
        {"address outside the folders", [] { return Sound::load("../secret.wav"); }},
        {"garbage bytes", [&] { return Sound::fromBytes(garbage, "garbage"); }},
        {"no bytes", [] { return Sound::fromBytes({}, "empty"); }},
        {"half a sound", [&] { return Sound::fromBytes(std::span(wav).first(30), "half"); }},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.load()) << c.what;
        EXPECT_FALSE(log.lines().empty()) << c.what;
    }
}

TEST(SoundInput, ADamagedWaveFileIsRefusedWithOneLineNamingIt) {
    const auto wav = media_test::sineWav(kToneMs);
    // The offsets of the fields of the tone's header.
    constexpr size_t kChannels = 22, kFormatSize = 16, kDataSize = 40, kDataTag = 36;
    // Overwrites bytes in a copy of the good file, so the length stays the same and just the one
    // field is wrong.
    auto patched = [&](size_t at, std::vector<uint8_t> value) {
        auto out = wav;
        std::copy(value.begin(), value.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
        return out;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    // The truncated row keeps 956 bytes after the header, where the data chunk claims 2204. The
    // false format size reads as 65536, lowest byte first. The last row ends right after the WAVE
    // mark, before any chunk.
    const Case cases[] = {
        {"truncated", std::vector<uint8_t>(wav.begin(), wav.begin() + 1000), "'data' chunk claims"},
        {"lying data size", patched(kDataSize, {0xff, 0xff, 0xff, 0x7f}), "'data' chunk claims"},
        {"lying format size", patched(kFormatSize, {0x00, 0x00, 0x01, 0x00}),
         "'fmt ' chunk claims"},
        {"no channels", patched(kChannels, {0, 0}), "0 channels"},
        {"no data chunk", patched(kDataTag, {'j', 'u', 'n', 'k'}), "no data chunk"},
        {"header only", std::vector<uint8_t>(wav.begin(), wav.begin() + 12), "no format chunk"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Sound::fromBytes(c.bytes, "audio/tone.wav")) << c.what;
        // This has to be an ASSERT, because the checks after it index the first line.
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_NE(log.lines()[0].find("\"audio/tone.wav\" is a damaged WAVE file"),
                  std::string::npos)
            << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
    }
    auto withTail = wav;
    // This trailing chunk claims 65535 bytes and has none. It comes after the samples, so it must
    // not fail the load.
    withTail.insert(withTail.end(), {'L', 'I', 'S', 'T', 0xff, 0xff, 0, 0});
    EXPECT_TRUE(Sound::fromBytes(withTail, "tail")) << "what follows the samples is not read";
    EXPECT_TRUE(Sound::fromBytes(media_test::sineWav(0), "silence")) << "no samples is no fault";
}

// Without a playback device or a sound server the mixer takes the silent driver.
TEST(SoundOutput, APlaybackDeviceOrASoundServerCounts) {
    struct Case {
        const char* what;
        std::vector<std::string> devices;  // files in the device folder
        std::vector<std::string> runtime;  // files in the runtime folder
        bool expected;
    };
    // In ALSA device names the last letter gives the direction, p for playback and c for capture,
    // so the card in the second row can only record.
    const Case cases[] = {
        {"nothing at all", {}, {}, false},
        {"a card without playback", {"controlC0", "pcmC0D0c", "timer"}, {}, false},
        {"a playback device", {"controlC0", "pcmC0D0p"}, {}, true},
        {"a sound server", {}, {"pulse/native"}, true},
        {"a newer sound server", {}, {"pipewire-0"}, true},
    };
    for (const auto& c : cases) {
        fakes::TempFolder devices, runtime;
        for (const auto& d : c.devices)
            std::ofstream(devices / d) << "";
        for (const auto& r : c.runtime) {
            // An entry such as pulse/native needs its parent folder first.
            std::filesystem::create_directories((runtime / r).parent_path());
            std::ofstream(runtime / r) << "";
        }
        // The entries are plain empty files, so the answer rests on their names and not on a real
        // device or socket.
        EXPECT_EQ(SoundMixer::hasSoundOutput(devices.path(), runtime.path()), c.expected) << c.what;
    }
    // A device folder that does not exist counts as no output.
    EXPECT_FALSE(SoundMixer::hasSoundOutput("/no/such/folder", ""));
}
