#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/hidden_objects/minigames/IMiniGame.h"
#include "game/hidden_objects/screens/MenuScreen.h"
#include "platform/gpu/anim/ClockGroup.h"

namespace hidden_objects::ui {
class LevelsLoader;
class ProgressBar;
namespace buttons {
class IconButton;
}
}  // namespace hidden_objects::ui

namespace hidden_objects::minigames::pairs {

class PlayingField;
class PairGamePlayModeSelect;
class PairGameDifficultySelect;

/// The memory game's screen: the level's assets loaded behind a progress bar, its background
/// dimmed, the play-mode and difficulty menus, the rounds on the playing field and the
/// round's result, from which the player goes on to the next level, back to the difficulty
/// menu or out to the chooser.
class PairsGame : public screens::MenuScreen, public IMiniGame {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.minigames.pairs.PairsGame";
    static constexpr const char* DIFFICULTY_EASY = "pairs_easy";
    static constexpr const char* DIFFICULTY_NORMAL = "pairs_normal";
    static constexpr const char* DIFFICULTY_HARD = "pairs_hard";
    static constexpr const char* PLAYMODE_ARCADE = "arcade";
    static constexpr const char* PLAYMODE_CLASSIC = "classic";

    PairsGame();
    ~PairsGame() override;
    std::string className() const override { return CLASS_NAME; }

    /// Coins for a round's score: a tenth, halves rounded up.
    static int32_t coinsFor(int32_t score);

    /// Leaves for the chooser, releasing the levels loaded.
    void close();
    void destroy() override;
    void dispose() override;

    // What tests read.
    uint32_t level() const { return currentLevel; }
    const std::string& currentDifficulty() const { return difficulty; }
    const std::string& currentPlayMode() const { return playMode; }
    PlayingField* field() const { return playField.get(); }

protected:
    void onAddedToStage() override;
    void cleanUp() override;

private:
    void buildInterface();
    void onProgress(double ratio);
    void onLoaded();
    void addBG();
    void showPlayModeMenu(bool removePlayfield = false);
    void onPlayModeSelected(const std::string& mode);
    void showDifficultyMenu(bool removePlayfield = false);
    void onDifficultySelected(const std::string& chosen);
    void createPlayfield(bool viaArcade = false);
    void onRoundComplete(bool isLast, int32_t score);
    void onRoundOverSelected(const std::string& action);
    void loadLevel();
    std::function<void()> whileAlive(std::function<void()> f) const;

    std::shared_ptr<platform::gpu::Sprite> bgLevel;
    std::shared_ptr<platform::gpu::Sprite> gameMenuLevel;
    std::shared_ptr<platform::gpu::Sprite> gameLevel;
    std::shared_ptr<platform::gpu::Sprite> scoreLevel;
    std::shared_ptr<platform::gpu::Sprite> uiLevel;
    std::shared_ptr<ui::ProgressBar> progressBar;
    uint32_t currentLevel = 0;
    std::string difficulty = DIFFICULTY_NORMAL;
    std::string playMode = PLAYMODE_ARCADE;
    bool nextLevel = false;
    // The level whose assets the next finished load makes unneeded.
    int32_t levelLeft_ = -1;
    std::unique_ptr<ui::LevelsLoader> levelsLoader;
    std::shared_ptr<PlayingField> playField;
    std::shared_ptr<PairGamePlayModeSelect> playModeMenu;
    std::shared_ptr<PairGameDifficultySelect> difficultyMenu;
    std::shared_ptr<ui::buttons::IconButton> closeBtn;
    std::unique_ptr<platform::gpu::ClockGroup> clock_;
    bool started_ = false;
    bool disposed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::minigames::pairs
