#pragma once

#include <functional>
#include <memory>

#include "game/hidden_objects/ui/coins/CoinCounter.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gesture/TapRecogniser.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::ui::buttons {

/// The coin balance pill in the top-left corner of the menu screens: it shows the player's
/// coins, follows every change of the balance while it is on the stage and acts when tapped.
class TokensButton : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.buttons.TokensButton";
    static constexpr const char* COINUPDATE = "coinupdate";
    static constexpr uint32_t OUTLINE = 0xFEDF39;

    explicit TokensButton(std::function<void()> a_onSelected, bool yellow = true);
    std::string className() const override { return CLASS_NAME; }

    /// Shows the balance of the router.
    void update();
    /// Counts the counter up by that many coins.
    void showCoinsRewardAnim(int32_t videoCoinsReward);
    coins::CoinCounter& coinCounter() { return *cc; }
    void dispose() override;

private:
    void drawBackground();

    std::function<void()> onSelected;
    double engineScale;
    std::shared_ptr<platform::gesture::TapRecogniser> bgTap;
    std::shared_ptr<coins::CoinCounter> cc;
    std::shared_ptr<platform::gpu::Image> _background;
    bool yellow;
    platform::events::ScopedListeners listeners_;
    platform::events::ListenerHandle coinUpdate_;
};

}  // namespace hidden_objects::ui::buttons
