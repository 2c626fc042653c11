#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/screens/MenuScreen.h"
#include "game/hidden_objects/ui/LevelButton2.h"
#include "game/hidden_objects/ui/buttons/IconButton.h"
#include "game/hidden_objects/utils/Grid.h"
#include "platform/gesture/SwipeRecogniser.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::screens {

/// The free-play level grid: one thumbnail per level in pages of rows and columns, drawn by
/// the state of its level. A playable thumbnail sends "gameLevelSelected"; the next level
/// can be bought with coins. Paged grids slide between pages by arrows or a swipe, and the
/// page shown is remembered for the run.
class LevelSelect : public MenuScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.LevelSelect";
    static constexpr const char* GAME_LEVEL_SELECTED = "gameLevelSelected";
    static constexpr int32_t ROWS = 4;
    /// The page shown, kept for the run; -1 until a paged grid was first built.
    static inline int32_t currentScreenIDX = -1;

    LevelSelect();
    ~LevelSelect() override;
    std::string className() const override { return CLASS_NAME; }

    /// The state of level i: played (shownPlayed is the screen's played count), unlocked
    /// but not reached, locked, or buyable as the one after levelsPlayed.
    static std::string levelState(int32_t i, int32_t shownPlayed, int32_t levelsPlayed,
                                  int32_t unlocked, bool buyable);

    void slideLeft();
    void slideRight();

    // What tests read.
    const std::vector<std::shared_ptr<ui::LevelButton2>>& thumbs() const { return allThumbs_arr; }
    bool usesPagination() const { return usePagination; }
    int32_t pages() const { return numPaginationScreens; }
    int32_t columns() const { return grid_.numColumns; }
    ui::buttons::IconButton* leftArrow() const { return leftArrow_.get(); }
    ui::buttons::IconButton* rightArrow() const { return rightArrow_.get(); }
    platform::gpu::Sprite* container() const { return levelSelectContainer.get(); }

protected:
    void cleanUp() override;

private:
    void buildLevelThumbs();
    /// The largest thumbnail size whose rows end above the page dots (or the screen's foot).
    int32_t fittingThumbSize(int32_t cols) const;
    void buildThumbs(int32_t page);
    void startPopSequencer();
    void animateLevelThumb();
    void flashLevelThumb();
    void createPaginationUI();
    void updatePagination();
    void slideTo(int32_t page);
    /// Shows a page that slides in, each thumbnail through a cached filter.
    void showSliding(int32_t page);
    /// Once a slide ends: only the shown page stays, drawn plainly again.
    void settlePages();
    void onLevelButtonSelected(int32_t level, const std::string& state);
    void unlockWithCoin(int32_t level);
    void moveCoinsBtnUp();
    void later(double ms, void (LevelSelect::*step)());
    void later(double ms, std::function<void()> step);
    int32_t shownPage() const { return currentScreenIDX < 0 ? 0 : currentScreenIDX; }

    int32_t levelsPlayed = 0;
    int32_t _numberOfLevels = 0;
    int32_t numPaginationScreens = 1;
    int32_t thumbSize = 0;
    int32_t thumbsPerScreen = 0;
    bool usePagination = false;
    int32_t levelIDX = 0;
    int32_t oldCurrentScreen = 0;
    int32_t defaultXPos = 0;
    int32_t gridTop_ = 0;
    std::shared_ptr<platform::gpu::Sprite> levelSelectContainer;
    std::vector<std::shared_ptr<ui::LevelButton2>> allThumbs_arr;
    std::vector<std::shared_ptr<ui::LevelButton2>> thumbsOnFirstScreen_arr;
    int32_t popItemAnimIDX = 0;
    int32_t flashItemAnimIDX = 0;
    bool popStarted_ = false;
    utils::Grid grid_;
    std::shared_ptr<ui::buttons::IconButton> leftArrow_;
    std::shared_ptr<ui::buttons::IconButton> rightArrow_;
    std::shared_ptr<platform::gpu::Sprite> dots_;
    std::shared_ptr<platform::gesture::SwipeRecogniser> swipe_;
    std::vector<platform::runtime::LoopHandle> steps_;
    platform::events::ScopedListeners listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::screens
