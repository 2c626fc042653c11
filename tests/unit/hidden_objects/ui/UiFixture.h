#pragma once

#include <functional>

#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/Random.h"
#include "startup/StartupFixture.h"

namespace hidden_objects::testing_support {

/// The started game, with a fixed random source and the GPU stage at hand.
struct UiFixture : StartupFixture {
    void SetUp() override {
        startGame();
        random(0.5);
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
};

}  // namespace hidden_objects::testing_support
