#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/hidden_objects/ui/buttons/SimpleButton.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/particles/ParticleDisplay.h"
#include "platform/runtime/Timer.h"

namespace hidden_objects::ui::level {

/// The panel's "Hint!" button: the drawn text button in the hint colours that, after a press
/// the panel lets count, cools down for 199 ticks of 25 ms with a faint bar sweeping across
/// it, and that can sparkle to draw the eye.
class HintButton : public buttons::SimpleButton {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.HintButton";
    /// Ticks of a cool-down: the bar grows from 0.01 by 0.005 a tick, and the tick after the
    /// one that fills it ends it.
    static constexpr int COOL_DOWN_TICKS = 199;
    static constexpr double TICK_MS = 25;

    HintButton(int wid, int hei, const std::string& label, double fontsize,
               std::function<void()> onSelected, bool hintsButtonEnabled, bool trainingMode = false,
               std::shared_ptr<PictureAtlas> atlas = nullptr);
    ~HintButton() override;
    std::string className() const override { return CLASS_NAME; }

    /// Emits sparkles over the button for 1.2 s.
    void sparkle();
    /// Switches the button off for good.
    void disable();
    /// The press, as a tap on the button makes it.
    void onButtonTriggered() override;

    bool coolingDown() const { return coolingDown_; }
    bool particlesAnimating() const { return particlesAnimating_; }
    double barScale() const { return higlightGFX ? higlightGFX->scaleX() : 0; }
    size_t numParticles() const { return particles ? particles->numParticles() : 0; }

    /// Whether the next press starts a cool-down; the panel sets it.
    bool delayReenable = true;

private:
    void addCoolDownBar();
    void addSparkles();
    void startCoolDown();
    void tick();
    void endCoolDown();
    void stopSparkle();
    void onRemoved();

    std::shared_ptr<platform::gpu::Quad> higlightGFX;
    int margin = 2;
    double scaleIncrement = 0.005;
    std::unique_ptr<platform::runtime::Timer> timer;
    int ticks_ = 0;
    bool coolingDown_ = false;
    bool pressAttached = true;
    bool hintsButtonEnabled;
    bool trainingMode;
    std::shared_ptr<platform::gpu::Sprite> sparkleLayer;
    std::shared_ptr<platform::gpu::particles::ParticleDisplay> particles;
    double psAnimDuration = 1.2;
    bool particlesAnimating_ = false;
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::ui::level
