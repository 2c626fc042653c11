#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Quad.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects {
class SoundManager;
}

namespace hidden_objects::ui {

class PictureAtlas;

/// The game's one horizontal bar: a loading bar in its default look, or a countdown with
/// orange (below 0.4) and red (below 0.2, with the tick-tock loop) alarms. Given an atlas,
/// its background and its bar are drawn from it.
class ProgressBar : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.ProgressBar";
    static constexpr uint32_t ORANGE = 0xFF8000;
    static constexpr uint32_t RED = 0xEE3F04;
    static constexpr double ORANGE_BELOW = 0.4;
    static constexpr double RED_BELOW = 0.2;

    ProgressBar(int width, int height, bool roundedCorners = true, bool useGradient = true,
                bool usePadding = true, uint32_t bgColor = 0, double bgAlpha = 0.6,
                uint32_t barCol = 0xEEEEEE, uint32_t gradColor = 0xAAAAAA,
                std::shared_ptr<PictureAtlas> atlas = nullptr);
    ~ProgressBar() override;
    std::string className() const override { return CLASS_NAME; }

    double ratio() const { return mBar->scaleX(); }
    /// Clamps to 0..1 and shows it; with alarms it may start the alerts.
    void setRatio(double value);
    void useAlarms();
    void showOrangeAlert();
    void showRedAlert();
    void clearAlarms();
    void resetForBonusRound();
    void stopCountdown();
    void resumeCountdown();

    /// Never called by the bar; the countdown's owner uses it.
    std::function<void()> onTimeOut;
    double padding() const { return padding_; }
    bool orangeAlertStarted() const { return orangeAlertStarted_; }
    bool redAlertStarted() const { return redAlertStarted_; }
    platform::gpu::Quad& bar() { return *mBar; }

private:
    void setBarColor(uint32_t color);
    void freeTexture();

    std::shared_ptr<platform::gpu::Quad> mBar;
    std::shared_ptr<platform::gpu::Image> mBackground;
    std::shared_ptr<platform::gpu::Image> overlayBar;
    bool orangeAlertStarted_ = false;
    bool redAlertStarted_ = false;
    bool alarmsOn = false;
    std::shared_ptr<platform::gpu::Texture> bgTexture;
    std::shared_ptr<PictureAtlas> atlas_;
    double padding_ = 0;
    uint32_t barCol;
    uint32_t gradColor;
    bool useGradient_;
    SoundManager* sound_mgr = nullptr;
    std::unique_ptr<platform::gpu::ClockGroup> pulse_;
};

}  // namespace hidden_objects::ui
