#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/hidden_objects/ui/slots/Wheel.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects {
class SoundManager;
}

namespace hidden_objects::ui::slots {

class Lights;

/// The three reels of the slot machine, scaled to fill the window's width and clipped to it,
/// their pay line at y = 0. They roll to a result, switch the window's lights and report
/// the three symbols on the line once all have stopped. While they exist the frame rate is
/// 60 per second.
class Wheels : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.slots.Wheels";
    static constexpr double hSpacing = 250;
    static constexpr double vSpacing = 244;
    static constexpr double FIRST_COLUMN = 125;
    static constexpr double FRAME_RATE = 60;
    static constexpr std::array<int, 3> EXTRA_ROUNDS = {4, 6, 9};
    using SpinFinished =
        std::function<void(const std::string&, const std::string&, const std::string&)>;

    /// Builds the reels when first added to a parent.
    Wheels(std::vector<std::string> slotsNames, int32_t width, int32_t height,
           SpinFinished spinFinishedCallback);
    ~Wheels() override;
    std::string className() const override { return CLASS_NAME; }

    /// Rolls the reels, left to right, to these three symbol names.
    void startWheels(const std::array<std::string, 3>& results);
    /// What each reel calls when its move has settled.
    void onWheelStopped();
    void dispose() override;

    const std::vector<std::shared_ptr<Wheel>>& wheels() const { return _wheels; }

    int32_t _width;
    int32_t _height;
    std::shared_ptr<Lights> lights;

private:
    void build();

    std::vector<std::string> _slotsNames_arr;
    SpinFinished _spinFinishedCallback;
    std::vector<std::shared_ptr<Wheel>> _wheels;
    std::optional<double> _oldFrameRate;
    SoundManager* sound_mgr;
    platform::gpu::ClockGroup clock_;
    platform::events::ListenerHandle added_;
    bool disposed_ = false;
};

}  // namespace hidden_objects::ui::slots
