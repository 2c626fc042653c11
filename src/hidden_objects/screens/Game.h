#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Rectangle.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::ui {
class ProgressBar;
}
namespace hidden_objects::ui::level {
class GamePanel;
class SceneItem;
class ZoomAndPanWrapper;
}  // namespace hidden_objects::ui::level

namespace hidden_objects::screens {

/// The level screen (stand-in): it loads the level's pictures, builds the scene in its
/// zoomable container and the target panel, and starts the countdown and the targets'
/// pop-in. Finding, scoring, hints in the scene and the ending come with the real screen.
class Game : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Game";
    /// The number of levels the panel shows: the scenes, or the campaign levels.
    static inline int32_t NUM_LEVELS = 0;
    static constexpr int TOTAL_GAME_TIME_IN_MINUTES = 4;

    Game();
    ~Game() override;
    std::string className() const override { return CLASS_NAME; }

    /// Sends the analytics line of the level's state: the state, the level number counted
    /// from 1, then "training" or the difficulty and the play mode.
    void logGameState(const std::string& state);
    /// Stops the level before the router takes it off; running it again does no harm.
    void clean();

    std::shared_ptr<platform::gpu::Sprite> container;
    std::unique_ptr<ui::level::ZoomAndPanWrapper> zoomAndPanWrapper;
    std::unique_ptr<ui::level::GamePanel> gamePanel;
    std::vector<std::shared_ptr<ui::level::SceneItem>> sceneItems_arr;
    int textureScaleFactor = 1;
    int currentLevelScene = 0;
    bool useProgressBar = false;
    int seconds2findAll = TOTAL_GAME_TIME_IN_MINUTES * 60;
    std::string gameMode;
    std::string difficulty;
    platform::gpu::Rectangle contentPos_rect;
    platform::gpu::Rectangle ui_rect;

private:
    void onAdded();
    void queueAssets();
    void startLevel();
    void parseSceneData();
    void showHint();
    void releaseAssets();

    int wid = 480;
    int hei = 800;
    bool trainingMode = false;
    bool bonusTrainingMode = false;
    bool foregroundFileExist = false;
    bool cleaned_ = false;
    bool loading_ = false;
    std::shared_ptr<platform::gpu::Quad> backdrop;
    std::shared_ptr<platform::gpu::Sprite> gameBG;
    std::shared_ptr<platform::gpu::Sprite> gamePanelGFX;
    std::shared_ptr<ui::ProgressBar> progressBar;
    std::shared_ptr<platform::gpu::Image> loading_txt;
    platform::runtime::LoopHandle buildCall_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::screens
