#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/gesture/TapRecogniser.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/particles/ParticleDisplay.h"
#include "platform/gpu/text/TextField.h"
#include "platform/runtime/Timer.h"

namespace hidden_objects::ui::level {

/// The panel's "Hint!" button: a drawn text button in the hint colours that, after a press
/// the panel lets count, cools down for 199 ticks of 25 ms with a faint bar sweeping across
/// it, and that can sparkle to draw the eye.
class HintButton : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.HintButton";
    /// Ticks of a cool-down: the bar grows from 0.01 by 0.005 a tick and the tick after it
    /// is full ends it.
    static constexpr int COOL_DOWN_TICKS = 199;
    static constexpr double TICK_MS = 25;

    HintButton(int wid, int hei, const std::string& label, double fontsize,
               std::function<void()> onSelected, bool hintsButtonEnabled,
               bool trainingMode = false);
    ~HintButton() override;
    std::string className() const override { return CLASS_NAME; }

    /// Emits sparkles over the button for 1.2 s.
    void sparkle();
    /// Switches the button off for good.
    void disable();
    /// The press: what a tap on the button does.
    void onButtonTriggered();

    bool coolingDown() const { return coolingDown_; }
    bool particlesAnimating() const { return particlesAnimating_; }
    double barScale() const { return higlightGFX ? higlightGFX->scaleX() : 0; }
    size_t numParticles() const { return particles ? particles->numParticles() : 0; }

    /// Whether the next press starts a cool-down; the panel sets it.
    bool delayReenable = true;

private:
    void init(const std::string& label, double fontsize);
    std::shared_ptr<platform::gpu::Texture> drawFace(uint32_t colour, bool pressed) const;
    void initSparkles();
    void startCoolDown();
    void tick();
    void endCoolDown();
    void stopSparkle();
    void onRemoved();

    int wid;
    int hei;
    std::function<void()> onSelected;
    bool _enabled = true;
    bool pressAttached = true;
    std::shared_ptr<platform::gpu::Image> btn;
    std::shared_ptr<platform::gpu::Texture> upTexture;
    std::shared_ptr<platform::gpu::Texture> downTexture;
    std::shared_ptr<platform::gpu::text::TextField> labelField;
    std::shared_ptr<platform::gpu::Quad> higlightGFX;
    int margin = 2;
    double scaleIncrement = 0.005;
    std::unique_ptr<platform::runtime::Timer> timer;
    int ticks_ = 0;
    bool coolingDown_ = false;
    bool hintsButtonEnabled;
    bool trainingMode;
    std::shared_ptr<platform::gpu::Sprite> sparkleLayer;
    std::shared_ptr<platform::gpu::particles::ParticleDisplay> particles;
    double psAnimDuration = 1.2;
    bool particlesAnimating_ = false;
    std::shared_ptr<platform::gesture::TapRecogniser> tap;
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::ui::level
