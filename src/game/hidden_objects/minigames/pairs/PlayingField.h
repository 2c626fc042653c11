#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/minigames/pairs/PairsGrid.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/anim/AnimationClock.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/texture/Texture.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::ui {
class LevelsLoader;
class ShadowTextField;
namespace effects {
class ParticleAnim;
}
}  // namespace hidden_objects::ui

namespace hidden_objects::minigames::pairs {

class Card;

/// The memory board: for each round a grid by the level (arcade) or the difficulty (classic),
/// a shuffled deck of pairs of the scene's item pictures dealt with a staggered entry, a
/// preview face up, then two cards at a time turned, scored and matched until every pair is
/// found. Its own clock drives the entry animation while it is on the stage.
class PlayingField : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.minigames.pairs.PlayingField";
    using RoundOver = std::function<void(bool isLast, int32_t score)>;
    using Back = std::function<void(bool removePlayfield)>;

    PlayingField(int32_t wid, int32_t hei, platform::gpu::DisplayObjectContainer& uiLevel,
                 RoundOver onRoundGameOver, ui::LevelsLoader& levelsLoader, std::string playMode);
    ~PlayingField() override;
    std::string className() const override { return CLASS_NAME; }

    /// Starts a round: grid, pictures, score 0, a new deal.
    void renderPlayfield(uint32_t currentLevel, const std::string& difficulty,
                         const std::string& playMode);
    /// Ends the sparkles and forgets the end-of-round handler.
    void destroy();
    void setScore(int32_t value);
    /// Logs "Minigame memory<state> <level from 1> <difficulty>".
    void logGameState(const std::string& gameState);
    /// Turns every card of the plane.
    void concealAllCards();

    /// Where the back key leads from the field's first round.
    Back onBack;

    // What the screen and tests read.
    int32_t score() const { return score_; }
    int32_t cardSize() const { return cardSize_; }
    const PairsGrid& grid() const { return grid_; }
    int32_t totalCards() const { return totalCards_; }
    int32_t numTurnedCards() const { return numTurnedCards_; }
    platform::gpu::Sprite* cardsLevel() const { return cardsLevel_.get(); }
    /// The cards of the deal in placement order.
    std::vector<Card*> cards() const;
    size_t selectedCount() const { return selectedCards_arr.size(); }
    bool previewPending() const { return previewPending_; }

private:
    void dealCards();
    void createCardPlane();
    void placeCards(std::vector<std::shared_ptr<Card>> deck);
    template <class T>
    static void shuffleArray(std::vector<T>& list);
    void onCardTouched(platform::events::Event& e, Card& card);
    void onCardRevelead(Card& card);
    void pairFound(Card& first, Card& second);
    void pairMissed(Card& first, Card& second);
    void checkForRoundOver();
    void loadPrevScreen();
    void fadeOut(Card& card, bool last);

    int32_t wid;
    int32_t hei;
    platform::gpu::DisplayObjectContainer* uiLevel;
    RoundOver onRoundGameOver;
    ui::LevelsLoader& levelsLoader;
    std::string playMode;
    uint32_t currentLevel = 0;
    std::string difficulty;
    bool arcadeMode = true;
    bool isGameOver = false;
    PairsGrid grid_;
    int32_t cardSize_ = 0;
    int32_t score_ = 0;
    int32_t totalCards_ = 0;
    int32_t numTurnedCards_ = 0;
    std::vector<std::shared_ptr<platform::gpu::Texture>> iconTextures;
    std::vector<std::shared_ptr<Card>> selectedCards_arr;
    std::shared_ptr<platform::gpu::Sprite> cardsLevel_;
    std::shared_ptr<platform::gpu::Sprite> scoreLabel_;
    std::unique_ptr<ui::ShadowTextField> score_txt;
    std::unique_ptr<ui::effects::ParticleAnim> effxA;
    std::unique_ptr<ui::effects::ParticleAnim> effxB;
    std::shared_ptr<platform::gpu::AnimationClock> animClock;
    platform::runtime::LoopHandle previewTimer_;
    bool previewPending_ = false;
    std::function<void()> previousBackHandler_;
    platform::events::ScopedListeners listeners_;
    platform::events::ScopedListeners cardListeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::minigames::pairs
