#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/geom/Point.h"
#include "platform/gpu/texture/Texture.h"

namespace hidden_objects {
class SoundManager;
}

namespace hidden_objects::ui::slots {

/// The caption of a slot result that rises into the reel window and fades, with the row of
/// coins that bounce in below it and fly to the balance. It belongs at the window's top-left
/// corner in the slot screen, which the coins move to.
class WonIndicator : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.slots.WonIndicator";
    static constexpr uint32_t CAPTION_COLOUR = 0xF26E23;
    static constexpr uint32_t GLOW_COLOUR = 0xFEDF39;
    static constexpr double COIN_SIZE = 48 * 0.8;
    static constexpr double COIN_GAP = 10;
    static constexpr double COIN_DELAY = 0.04;

    /// width and height: the reel window's. Without coins finalCallback(false) runs at once,
    /// inside the constructor; else creditCallback runs once per landed coin and then
    /// finalCallback(true) once.
    WonIndicator(double width, double height, const std::string& text, int coins,
                 platform::gpu::Point target, std::function<void()> creditCallback,
                 std::function<void(bool)> finalCallback);
    std::string className() const override { return CLASS_NAME; }

    void dispose() override;

    int coinsToLand() const { return _coinCounter; }
    const platform::gpu::Image& caption() const { return *caption_; }
    platform::gpu::Sprite& coinRow() const { return *_coins; }

private:
    void drawCaption(const std::string& text);
    void buildCoins(int count, platform::gpu::Point target);
    void animate();
    void done();

    double width_;
    double height_;
    std::function<void()> _creditCallback;
    std::function<void(bool)> _finalCallback;
    std::shared_ptr<platform::gpu::Sprite> _coins;
    int _coinCounter;
    bool _didWinMoney;
    SoundManager* sound_mgr;
    std::shared_ptr<platform::gpu::Texture> texture_;
    std::shared_ptr<platform::gpu::Image> caption_;
    platform::gpu::ClockGroup clock_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::ui::slots
