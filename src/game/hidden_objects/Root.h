#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/dazavirov/ListenerContainer.h"
#include "game/hidden_objects/screens/ScreenClass.h"
#include "game/hidden_objects/utils/Garbage.h"
#include "game/hidden_objects/vo/LevelVO.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/assets/AssetManager.h"
#include "platform/gpu/display/Image.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/runtime/RunLoop.h"
#include "platform/value/Value.h"

namespace hidden_objects {

class Config;
class Engine;
class LocalStorage;
class SoundManager;

namespace ui {
class ProgressBar;
}

/// The root of the GPU display tree and the game's screen router: it preloads the assets
/// behind a progress bar, opens the first screen, switches screens by page id and by the
/// navigation events screens send, owns the background layer and the back key, and holds
/// the game-wide state.
class Root : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.Root";

    static inline Root* inst = nullptr;
    /// The name of the game's save store.
    static constexpr const char* GAME_ID = "moss_lantern";
    static inline std::string DIFFICULTY = "normal";
    static inline std::string GAME_PLAY_MODE = "normal";
    static inline bool TRAINING_MODE = false;
    static inline int32_t CURRENT_GAME_LEVEL = 0;
    static inline int32_t CURRENT_MAP_LEVEL = 0;
    static inline int32_t NUM_LEVELS = 0;
    static inline int32_t LEVELS_PLAYED = 0;
    static inline int32_t NUM_LEVELS_UNLOCKED = 0;
    static inline int32_t GAME_SCORE = 0;
    /// The number of campaign levels.
    static inline int32_t numAutoLevels = 0;
    /// The engine's asset manager.
    static inline platform::gpu::assets::AssetManager* assets = nullptr;
    /// The paper texture behind the galleries and the target panel; made once per process.
    static inline std::shared_ptr<platform::gpu::Texture> PAPER_TEX;

    static constexpr const char* GAME_MODE_NORMAL = "normal";
    static constexpr const char* GAME_MODE_SILHOUETTE = "silhouette";
    static constexpr const char* GAME_MODE_TEXT = "text";
    static constexpr const char* GAME_MODE_RANDOM = "random";
    static constexpr const char* GAME_MODE_BONUS = "bonus";
    static constexpr const char* DIFFICULTY_EASY = "easy";
    static constexpr const char* DIFFICULTY_NORMAL = "normal";
    static constexpr const char* DIFFICULTY_HARD = "hard";
    static constexpr const char* COINS_AWARDED = "COINS_AWARDED";
    static constexpr const char* VIDEO_TYPE_LEVEL = "unlocklevel";
    static constexpr const char* VIDEO_TYPE_HINTS = "unlockhints";
    static constexpr const char* VIDEO_TYPE_COINS = "extracoins";
    static constexpr const char* VIDEO_TYPE_SURVEY = "survey";
    static constexpr const char* TRAINING_GAME = "training";

    /// Key code of Backspace, which stands in for the device back key on the desktop.
    static constexpr uint32_t KEY_BACKSPACE = 8;
    /// Seconds between the end of the preload and the app start, on the animation clock.
    static constexpr double PRELOAD_END_DELAY = 0.15;
    /// Milliseconds from the app start to the level screen under the tester.
    static constexpr double TESTER_GAME_DELAY_MS = 3500;
    /// Milliseconds from the configuration's reading to the rebuild under the configurator.
    static constexpr double CONFIGURATOR_UPDATE_DELAY_MS = 1000;
    static constexpr const char* DEPTH_STENCIL_WARNING =
        "Depth and stencil tag needs to be set to true in xml app descriptor";

    Root();
    ~Root() override;
    std::string className() const override { return CLASS_NAME; }

    /// Shows the background and the preload bar and loads the engine's asset queue.
    void start();
    /// Opens the screen of a page id; unknown ids open the overlay preview screen.
    void loadPageByID(const std::string& pageID);
    /// The back action: the installed handler, else the rule of the current screen.
    void navigateBack();
    /// Applies the configuration again and rebuilds the current screen.
    void update();
    /// Leaves a detour screen for the page it began at.
    void loadReturnToPage();
    /// Rebuilds the background layer from the launch picture.
    void createBG(bool dimm = false, int menuYpos = -1, int menuHeight = -1, int margin = -1,
                  double transparency = 0.5);
    void clearBG();
    /// Ends the application at once.
    void quitApp();
    /// Takes the current screen off and shows a new screen of the class.
    void showScene(const screens::ScreenClass& screenClass);

    /// The coin balance; setting it saves at once and raises "coinupdate".
    static int32_t numTokens();
    static void setNumTokens(int32_t value);
    /// The level index of the current mode.
    uint32_t currentLevel() const;
    void setCurrentLevel(uint32_t level);
    void resetScore() { GAME_SCORE = 0; }
    void updateFromConfig();
    void toggleMusic(bool isOn);
    void toggleSoundFX(bool isOn);
    /// Raises "coinupdate" on the stage, so that every coin widget shows the balance.
    void updateTokensButtons();
    /// Asks the host for a rewarded video. The outcome runs one callback of this request at
    /// most once; a later request replaces it. Alone, no outcome ever comes.
    void playRewardVideo(const std::string& a_type, std::function<void()> onVideoSucces,
                         std::function<void()> onVideoFail = {});
    /// Asks the host for the survey video; the outcome as for playRewardVideo.
    void showSurvey(std::function<void()> onVideoSucces, std::function<void()> onVideoFail);
    /// True when the host has a rewarded video to offer; never when the game runs alone. The
    /// texts are what the host's opt-in and result panels show.
    bool isRewardVideoAvailable(const std::string& videoType = "standard",
                                const std::string& title = "replace",
                                const std::string& offer = "replace",
                                const std::string& confirmation = "replace") const;
    /// The host's "rewardVideoComplete".
    void onRewardVideoSucess();
    /// Builds the campaign list from the save, or fresh from the campaign table.
    void initMapLevels();

    /// Whether a chooser event is armed (tests read it).
    bool isArmed(const std::string& type) const { return armed_.count(type) > 0; }
    /// The current background image, or null (tests read it).
    platform::gpu::Image* bgImage() const { return bgImage_.get(); }

    std::shared_ptr<platform::gpu::DisplayObject> currentScreen;
    std::shared_ptr<platform::gpu::Sprite> bgSprite;
    bool isIOS = false;
    bool gameInsideQMWrapper = false;
    bool gameInsideConfigurator = false;
    bool gameInsideTester = false;
    /// Lets the hidden codes that wipe the save store or cheat act; on under the tester only.
    bool debug = false;
    /// The class of the screen shown; set before that screen is constructed.
    std::optional<screens::ScreenClass> ScreenClass;
    /// The class being opened, from the start of a switch until the new screen is added.
    std::optional<screens::ScreenClass> nextScreen;
    /// The back handler of the top overlay; empty means the router's rule.
    std::function<void()> onBackButtonPressed;
    /// The page to come back to after a detour.
    std::string unlockScreenInitiatorID;
    /// The next main menu may ask for an interstitial.
    bool show3rdPartyAd = true;
    int32_t menuBGIDX = 0;
    bool useCoins = true;
    LocalStorage* storage = nullptr;
    SoundManager* sound_mgr = nullptr;
    std::shared_ptr<const pugi::xml_document> story_xml;
    std::vector<vo::LevelVO> mapLevels_arr;

    /// A progress report of the preload; only exactly 1 ends it.
    void onProgress(double ratio);

private:
    void listenForNavigation();
    void onKeyDown(platform::events::Event& e);
    void appStart();
    void getNumLevels();
    void createTextures();
    void checkDepthAndStencil();
    void openLevelSelector();
    void retire(std::shared_ptr<platform::gpu::DisplayObject> screen);
    void arm(const std::string& type, void (Root::*handler)(platform::events::Event&));
    void disarm(const std::string& type);
    void onPlayGame(platform::events::Event& e);
    void onDifficultySelected(platform::events::Event& e);
    void onGamePlayModeSelected(platform::events::Event& e);
    void onGameLevelSelected(platform::events::Event& e);
    void onNextLevel();
    void onGameRestart();

    static inline int32_t _numTokens = 0;

    Engine* main = nullptr;
    Config* config = nullptr;
    int wid = 480;
    int hei = 800;
    bool levelsMapMode = false;
    std::shared_ptr<ui::ProgressBar> progressBar;
    std::shared_ptr<platform::gpu::Image> bgImage_;
    utils::Garbage::Shown bgShown_;
    std::map<std::string, platform::events::ListenerHandle> armed_;
    platform::events::ScopedListeners listeners_;
    platform::runtime::LoopHandle testerCall_;
    platform::runtime::LoopHandle configuratorCall_;
    std::vector<std::shared_ptr<platform::gpu::DisplayObject>> retired_;
    platform::runtime::LoopHandle retireCall_;
    // Ties the delayed calls of the clock to this object's life.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    void listenToHost();
    void onCoinsGranted(const platform::value::Value& amount);
    void onRewardVideoEnded(const char* debugLine);
    void requestVideo(std::string type, std::function<void()> onSuccess,
                      std::function<void()> onFail, const std::function<void()>& askHost);
    void runLater(double delayMs, std::function<void()> step);
    /// The "+1 Hint" caption; the paid callback runs while it shows.
    void showHintUnlockedVideoReward(std::function<void()> pay);

    std::string videoType;
    std::function<void()> onVideoSucces;
    std::function<void()> onVideoFail;
    // Only an outcome of a pending request pays; the first outcome ends the request.
    bool videoPending_ = false;
    std::vector<dazavirov::ListenerRef> hostListeners_;
    std::vector<platform::runtime::LoopHandle> videoSteps_;
    std::shared_ptr<platform::gpu::Sprite> videoCoinRewardGFX;
};

}  // namespace hidden_objects
