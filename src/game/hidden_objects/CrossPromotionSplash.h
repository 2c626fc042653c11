#pragma once

#include <cstdint>
#include <functional>

#include "platform/gpu/display/Sprite.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects {

/// The full-screen picture of a promoted game: fades in, stays, fades out, takes itself off
/// its parent and calls onFinished, three seconds after it was made.
class CrossPromotionSplash : public platform::gpu::Sprite {
public:
    static constexpr double FADE_IN_SECONDS = 0.7;
    static constexpr double SHOWN_UNTIL_MS = 2500;
    static constexpr double FADE_OUT_SECONDS = 0.5;

    CrossPromotionSplash(uint32_t wid, uint32_t hei, std::function<void()> onFinished);
    ~CrossPromotionSplash() override;

    std::string className() const override { return "hidden_objects.CrossPromotionSplash"; }

private:
    void fadeOut();
    void finish();

    std::function<void()> onFinished;
    platform::runtime::LoopHandle fadeOutTimer_;
};

}  // namespace hidden_objects
