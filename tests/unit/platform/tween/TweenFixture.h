#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/runtime/RunLoop.h"
#include "platform/tween/TweenClock.h"

namespace tween_test {

/// A display-like object held by a shared pointer, as the display trees hold theirs.
struct Sprite {
    double x = 0.0;
    double y = 0.0;
    double alpha = 1.0;
};

/// A 60 fps run loop on a virtual clock at 0 ms; the shared tween clock follows it.
struct TweenFixture : ::testing::Test {
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>(0.0);
    platform::runtime::RunLoop loop{clock};
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();

    platform::tween::TweenClock& tweens() { return platform::tween::TweenClock::shared(); }
    void TearDown() override { tweens().killAll(); }
};

}  // namespace tween_test
