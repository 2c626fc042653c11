#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/hidden_objects/minigames/IMiniGame.h"
#include "game/hidden_objects/minigames/match3/Match3FieldHost.h"
#include "game/hidden_objects/ui/LevelsLoader.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/anim/Animatable.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::ui {
class ShadowTextField;
namespace buttons {
class IconButton;
}
namespace coins {
class CoinCounter;
}
}  // namespace hidden_objects::ui

namespace hidden_objects::minigames::match3 {

class Match3PlayField;

/// The match-3 screen: title, close icon, coin counter or score, the background of a random
/// scene and the play field it drives every frame; at the end of the timed game the round's
/// result. Everything it puts on the animation clock goes into its own group, which its
/// disposal purges.
class Match3Game : public platform::gpu::Sprite,
                   public platform::gpu::Animatable,
                   public IMiniGame,
                   public Match3FieldHost {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.minigames.match3.Match3Game";

    Match3Game();
    ~Match3Game() override;
    std::string className() const override { return CLASS_NAME; }

    void advanceTime(double seconds) override;
    void addPoints(int32_t amount) override;
    void gameover() override;
    void destroy() override;
    void dispose() override;
    /// Leaves for the mini-games menu.
    void close();

    bool useCoins() const override { return useCoins_; }
    platform::gpu::Point coinsTarget() const override { return coinsScoreTargetPos; }
    platform::gpu::DisplayObjectContainer* screen() override { return this; }
    platform::gpu::ClockGroup& clockGroup() override { return *clock_; }

    std::shared_ptr<Match3PlayField> playfield;
    int32_t score = 0;
    platform::gpu::Point coinsScoreTargetPos;
    int32_t bgLevelIndex() const { return _bgLevelIndex; }

private:
    void start();
    void addCounter();
    void addShade();
    void loadBackground();
    void showBackground();
    void onSelected(const std::string& action);

    bool useCoins_;
    int32_t _bgLevelIndex = 0;
    std::optional<double> _oldFrameRate;
    std::shared_ptr<ui::coins::CoinCounter> _coins;
    std::shared_ptr<ui::ShadowTextField> _score;
    std::shared_ptr<platform::gpu::Sprite> _scoreContainer;
    std::shared_ptr<ui::buttons::IconButton> closeIcon_;
    std::unique_ptr<ui::LevelsLoader> levelsLoader;
    std::unique_ptr<platform::gpu::ClockGroup> clock_;
    bool disposed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::minigames::match3
