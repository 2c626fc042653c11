#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/particles/ParticleDisplay.h"

namespace hidden_objects::ui::effects {

/// A full-screen banner: the caption slides in from the left with a particle trail, stays,
/// and slides out to the right, 2.75 s in all; then it removes itself and calls back. A
/// banner taken off the display before its end calls nothing.
class IntroOutroAnim : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.IntroOutroAnim";
    static constexpr const char* TYPE_START = "bonuse_level_start";
    static constexpr const char* TYPE_SUCCESS = "bonuse_level_success";
    static constexpr const char* TYPE_TIME_OUT = "bonuse_level_time_out";
    static constexpr double SLIDE_SECONDS = 1.1;
    static constexpr double TOTAL_SECONDS = 2.75;

    IntroOutroAnim(std::string message, std::function<void()> onAnimFinished, std::string type);
    ~IntroOutroAnim() override;
    std::string className() const override { return CLASS_NAME; }

    void clean();

    const platform::gpu::Image* caption() const { return caption_.get(); }

private:
    void onAdded();
    void play();
    void slideOut();
    void finish();
    void playSound() const;

    std::string message;
    std::string type;
    std::function<void()> onAnimFinished;
    std::shared_ptr<platform::gpu::Image> caption_;
    std::shared_ptr<platform::gpu::particles::ParticleDisplay> ps;
    std::unique_ptr<platform::gpu::ClockGroup> anims_;
    bool started_ = false;
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::ui::effects
