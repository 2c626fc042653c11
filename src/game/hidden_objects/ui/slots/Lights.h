#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/texture/Texture.h"

namespace platform::gpu {
class ClockGroup;
}

namespace hidden_objects::ui::slots {

/// The 28 bulbs around the reel window, clipped to it so that only their inner halves show,
/// in three animated modes. The index runs down the left side, along the bottom, up the
/// right side and back along the top.
class Lights : public platform::gpu::Sprite, public platform::gpu::Animatable {
public:
    enum class Mode { Runners, Flash, Alternating };
    static constexpr Mode MODE_RUNNERS = Mode::Runners;
    static constexpr Mode MODE_FLASH = Mode::Flash;
    static constexpr Mode MODE_ALTERNATING = Mode::Alternating;
    static constexpr int COUNT = 28;
    static constexpr int RUNNERS = 5;
    static constexpr double RUNNERS_PERIOD = 0.05;
    static constexpr double FLASH_PERIOD = 0.2;
    static constexpr double ALTERNATING_PERIOD = 0.2;

    /// Bulbs round a window of that size, all dark, in alternating mode; on the clock given
    /// until disposed.
    static std::shared_ptr<Lights> create(double width, double height,
                                          platform::gpu::ClockGroup& clock);
    Lights(double width, double height);
    ~Lights() override;

    void setState(Mode mode);
    Mode state() const { return _state; }
    void advanceTime(double seconds) override;
    void dispose() override;

    bool isLit(int bulb) const;
    int litCount() const;
    const platform::gpu::Image& bulb(int index) const { return *_lights.at(index); }

private:
    void drawTextures();
    void placeBulbs();
    void allDark();
    void step();

    std::shared_ptr<platform::gpu::Texture> on;
    std::shared_ptr<platform::gpu::Texture> off;
    std::array<std::shared_ptr<platform::gpu::Image>, COUNT> _lights;
    double _width;
    double _height;
    int _vertLightCount = 6;
    int _horLightCount = 8;
    double modeRefreshTime = 0;
    std::vector<int> runners;
    bool modeFlashState = false;
    Mode _state = MODE_ALTERNATING;
    double _distFromCornerLights;
    double _lightSize;
    std::weak_ptr<platform::gpu::AnimationClock*> clock_;
};

}  // namespace hidden_objects::ui::slots
