#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/classic/ImageNode.h"
#include "platform/classic/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/assets/AssetManager.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/media/AsyncImageDecoder.h"
#include "platform/runtime/RunLoop.h"

namespace platform::gpu {
class GpuSceneProbe;
}

namespace hidden_objects {

class BackgroundImage;
class EngineWrapper;
class Root;

/// Measures the screen and publishes the metrics and host switches the game reads, starts
/// the GPU display with Root as its root, queues the packaged assets, makes the
/// configuration and decodes the launch picture; when both the root and the picture are
/// ready it hands over to Root::start and starts the display.
class Engine : public platform::events::EventDispatcher {
public:
    static constexpr const char* PLATFORM_IOS = "ios";
    static constexpr const char* PLATFORM_ANDROID = "android";
    static constexpr const char* PLATFORM_WIN = "windows";
    /// The design width every pixel constant of the screens is given for.
    static constexpr double DESIGN_WIDTH = 480;

    static inline double SCALE = 1;
    static inline bool isTablet = false;
    static inline bool isIOS = false;
    static inline bool SHOW_MORE_GAMES_BUTTON = true;
    static inline bool SHOW_GLIMMERFOLD = true;
    static inline bool SHOW_PLUM_CREST = false;
    static inline std::string WALLPAPER_URL;
    /// True when the configuration's "lock_mode" is "virtual_currency": coins, prices and
    /// counted hints are on.
    static inline bool isFreeGame = true;
    static inline Engine* inst = nullptr;

    Engine();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs the start-up; parentClassName is the qualified class name of whoever placed
    /// the engine, parent the wrapper when it was one.
    void start(const std::string& parentClassName, const EngineWrapper* parent = nullptr);
    /// Called once the configuration is read; under a preview tool it tells the tool.
    void configReady();
    void pauseGame();
    void resumeGame();

    /// The platform named by the runtime's version text.
    static std::string getPlatform();
    static std::string platformOf(const std::string& runtimeVersion);
    /// True when name holds token after its first character (a name beginning with it does
    /// not count).
    static bool classNameHolds(const std::string& name, const std::string& token);
    static int textureScaleFactorFor(double viewPortWidth);
    static bool isTabletScreen(double realWid, double realHei, double dpi);
    /// The launch picture's file in the install folder, or "" when none applies.
    static std::string launchPictureFor(const std::string& platform, double realWid, double realHei,
                                        double viewPortWidth);
    /// Where the game shows in a window: the whole window, or, for a portrait game that does
    /// not turn (the descriptor's aspect ratio and auto-orientation) in a landscape window,
    /// its portrait layout as high as the window and as wide as the window turned, in the
    /// middle. x and width in window pixels.
    struct Placement {
        int x = 0;
        int width = 480;
        int height = 800;
    };
    static Placement placementIn(int windowWidth, int windowHeight, bool keepsPortrait);
    /// A host switch: true for "true" in any letter case; whenAbsent when the host has none.
    static bool hostSwitch(const std::optional<std::string>& value, bool whenAbsent);
    /// True when "scenes" holds entries and so does its "1x" or "2x" sub-folder.
    static bool hasScenes(const std::filesystem::path& appDir);

    /// The native stage colour: black, and white under the scene configurator.
    static constexpr uint32_t NATIVE_STAGE_COLOR = 0x000000;
    static constexpr uint32_t CONFIGURATOR_STAGE_COLOR = 0xFFFFFF;

    std::string platform;
    bool onDesktop = true;
    /// The native display, where the loading logo and the launch picture show.
    platform::classic::Stage* nativeStage = nullptr;
    int wid = 480;
    int hei = 800;
    double realWid = 480;
    double realHei = 800;
    std::unique_ptr<platform::gpu::GpuRuntime> displayTree;
    int textureScaleFactor = 1;
    std::unique_ptr<platform::gpu::assets::AssetManager> assets;
    std::filesystem::path appDir;
    bool gameInsideQMWrapper = false;
    std::string gameID;
    bool gameInsideConfigurator = false;
    bool gameInsideTester = false;
    bool usingScenes = false;
    double screenDPI = 160;
    /// The preview tool's hook, called by configReady.
    std::function<void()> onConfigReady;
    /// Where the GPU display shows in the window, in window pixels; the parts of the window
    /// beside it stay the host's.
    const platform::gpu::Rectangle& gameViewPort() const { return viewPort; }
    /// The root once the display made it.
    Root* app() const { return app_; }

private:
    void readHostSwitches();
    void listenForPause();
    void measure();
    void fitToWindow(int windowWidth, int windowHeight);
    void createDisplay();
    void queueAssets();
    void showLogo();
    void removeLogo();
    void loadBackgroundImage();
    void onLoaderComplete(platform::media::DecodeResult result);
    void pictureDone();
    void onRootCreated();
    void handOver();

    platform::gpu::Rectangle viewPort;
    std::shared_ptr<BackgroundImage> background;
    std::shared_ptr<platform::classic::ImageNode> logoBG;
    std::unique_ptr<platform::media::AsyncImageDecoder> launchImage;
    platform::runtime::LoopHandle launchDecode_;
    Root* app_ = nullptr;
    bool rootCreated = false;
    bool bgCreated = false;
    bool handedOver_ = false;
    std::unique_ptr<platform::gpu::GpuSceneProbe> probe_;
    platform::runtime::LoopHandle probeHandle_;
    platform::events::ScopedListeners listeners_;
    // Tells the bridge's listeners that the engine is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects
