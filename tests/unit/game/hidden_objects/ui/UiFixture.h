#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/hidden_objects/SoundOutput.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Random.h"
#include "startup/StartupFixture.h"

namespace hidden_objects::testing_support {

/// Records the ids of the sounds played.
struct RecordingSound : SoundOutput {
    struct Channel : SoundChannel {
        double volume() const override { return 1; }
        void setVolume(double) override {}
        void stop() override {}
    };
    explicit RecordingSound(std::vector<std::string>& played) : played(played) {}
    std::shared_ptr<SoundChannel> play(const std::string& id, double, int) override {
        played.push_back(id);
        return std::make_shared<Channel>();
    }
    std::vector<std::string>& played;
};

/// The started game, with a fixed random source, recorded sounds and the GPU stage at hand.
struct UiFixture : StartupFixture {
    void SetUp() override {
        // The build's own descriptor, so that no start-up warning covers the screen.
        platform::runtime::Application::instance().setDescriptor(
            platform::runtime::ApplicationDescriptor::load(std::filesystem::path(HO_TEST_APP_DIR) /
                                                           "application.xml"));
        startGame();
        random(0.5);
        SoundManager::getInstance().SOUND_ON = true;
        SoundManager::getInstance().setOutput(std::make_unique<RecordingSound>(sounds));
    }
    void TearDown() override { platform::runtime::Random::setSource(nullptr); }
    /// Every random number is r from now on.
    static void random(double r) {
        platform::runtime::Random::setSource([r] { return r; });
    }
    static platform::gpu::Stage& stage() { return platform::gpu::GpuRuntime::current()->stage(); }
    static platform::gpu::AnimationClock& clock() {
        return platform::gpu::GpuRuntime::current()->clock();
    }
    /// A finger pressed and lifted at a stage point.
    void tapAt(double x, double y) {
        stage().handleTouch(1, platform::gpu::TouchPhase::Began, x, y);
        loop.runFor(50);
        stage().handleTouch(1, platform::gpu::TouchPhase::Ended, x, y);
        loop.runFor(20);
    }
    /// A tap on the centre of an object.
    void tap(const platform::gpu::DisplayObject& object) {
        auto b = object.getBounds(nullptr);
        tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }
    int played(const std::string& id) const {
        return int(std::count(sounds.begin(), sounds.end(), id));
    }

    std::vector<std::string> sounds;
};

}  // namespace hidden_objects::testing_support
