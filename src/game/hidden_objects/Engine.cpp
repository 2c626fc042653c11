/*
 * Brings the game up and stops or restarts its display on pause events. start finds out what hosts
 * the game, measures the screen, creates the display tree, queues the assets, creates the Config
 * and loads the launch picture. Creation of the root and the launch picture finish independently,
 * marked by rootCreated and bgCreated, and whichever comes last leads to handOver, which starts
 * the root once. A launch picture that is missing or fails to decode still ends in pictureDone, so
 * the game starts without it.
 */
#include "game/hidden_objects/Engine.h"

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "game/dazavirov/DAZaviROV.h"
#include "game/dazavirov/events/QMGameEvent.h"
#include "game/hidden_objects/BackgroundImage.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/EngineWrapper.h"
#include "game/hidden_objects/LogoGFX.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/utils/Alignment.h"
#include "game/hidden_objects/utils/DisplayUtils.h"
#include "platform/classic/text/FontLibrary.h"
#include "platform/gpu/GpuSceneProbe.h"
#include "platform/gpu/render/GlRenderBackend.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Window.h"
#include "platform/storage/FileRead.h"

namespace hidden_objects {

namespace fs = std::filesystem;
using platform::runtime::Application;
using platform::runtime::Log;

namespace {

constexpr double kTabletInches = 7;
constexpr int kConfiguratorWidth = 640, kConfiguratorHeight = 960;
constexpr int kTesterWidth = 600, kTesterHeight = 1024;
constexpr double kTesterViewPortTop = 24;
constexpr double kSdTextureMaxWidth = 600;
constexpr double kHdLaunchMinWidth = 460;

bool folderHoldsEntries(const fs::path& folder) {
    std::error_code ec;
    // is_empty returns false when it fails, which would count as having entries here; the final
    // !ec turns that into a no.
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec) && !ec;
}

// Decoded pictures run to tens of megabytes. The C library raises its threshold for giving
// a block a mapping of its own to the size of the largest one freed, and then serves later
// pictures from its arenas, where they fragment and stay resident level after level. A
// fixed threshold keeps every large picture in its own mapping, which freeing returns.
void mapLargeBlocks() {
#if defined(__GLIBC__)
    // This is 1 MiB. A 600 by 1024 picture at four bytes a pixel takes about 2.3 MiB and so gets a
    // mapping of its own.
    constexpr int kOwnMappingFrom = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
}

}  // namespace

Engine::Engine() {
    onDesktop = getPlatform() == PLATFORM_WIN;
    // The newest engine takes over inst, through which the resource loading and the splash find
    // their engine.
    inst = this;
}

Engine::~Engine() {
    // The root and the screens read the engine while they go.
    probeHandle_.cancel();
    // Both pictures belong to the native stage, which goes with the display.
    logoBG.reset();
    background.reset();
    displayTree.reset();
    // An older engine that goes after a newer one was made must leave the newer one's pointer
    // alone.
    if (inst == this)
        inst = nullptr;
}

std::string Engine::platformOf(const std::string& runtimeVersion) {
    if (runtimeVersion.find("IOS") != std::string::npos)
        return PLATFORM_IOS;
    if (runtimeVersion.find("AND") != std::string::npos)
        return PLATFORM_ANDROID;
    // Any version string without either marker ends up here, so this value stands for desktop in
    // general; the constructor derives onDesktop from it.
    return PLATFORM_WIN;
}

std::string Engine::getPlatform() {
    return platformOf(Application::instance().runtimeVersion());
}

bool Engine::classNameHolds(const std::string& name, const std::string& token) {
    auto at = name.find(token);
    // A match at the very start does not count, so the token must follow a qualifier:
    // "hidden_objects.EngineWrapper" holds "EngineWrapper", the bare name does not.
    return at != std::string::npos && at > 0;
}

int Engine::textureScaleFactorFor(double viewPortWidth) {
    // The limit belongs to the small textures: a width of 600 gives 1, and 601 gives 2.
    return viewPortWidth <= kSdTextureMaxWidth ? 1 : 2;
}

bool Engine::isTabletScreen(double realWid, double realHei, double dpi) {
    double diagonal = std::round(std::sqrt(realWid * realWid + realHei * realHei));
    // A dpi of 0 or less means no tablet and keeps the division from running. For 1536 by 2048 the
    // diagonal is 2560, which at 264 dpi is about 9.7 inches and counts as a tablet.
    return dpi > 0 && diagonal / dpi > kTabletInches;
}

// iOS pictures are chosen by exact pixel size, others by viewport width alone. An iOS size not
// listed gives an empty name, which loadBackgroundImage treats as having no picture.
std::string Engine::launchPictureFor(const std::string& platform, double realWid, double realHei,
                                     double viewPortWidth) {
    if (platform != PLATFORM_IOS)
        return viewPortWidth < kHdLaunchMinWidth ? "game/startup.jpg" : "game/startupHD.jpg";
    if (realWid == 1536 && realHei == 2048)
        return "Default-Portrait@2x.png";
    if (realWid == 768 && realHei == 1024)
        return "Default-Portrait.png";
    if (realWid == 640)
        return realHei == 1136 ? "Default-568h@2x.png" : "Default@2x.png";
    if (realWid == 320)
        return "Default.png";
    return "";
}

Engine::Placement Engine::placementIn(int windowWidth, int windowHeight, bool keepsPortrait) {
    if (!keepsPortrait || windowWidth <= windowHeight || windowHeight <= 0)
        return {0, windowWidth, windowHeight};
    // The column has the window's aspect ratio turned upright. A 1920 by 1080 window gives 1080 *
    // 1080 / 1920 = 607 after truncation, placed at x 656. Multiplying as double avoids int
    // overflow, and the check above rules out a zero divisor.
    int column = int(double(windowHeight) * windowHeight / windowWidth);
    return {(windowWidth - column) / 2, column, windowHeight};
}

bool Engine::hasScenes(const fs::path& appDir) {
    fs::path scenes = appDir / "scenes";
    return folderHoldsEntries(scenes) &&
           (folderHoldsEntries(scenes / "1x") || folderHoldsEntries(scenes / "2x"));
}

void Engine::start(const std::string& parentClassName, const EngineWrapper* parent) {
    mapLargeBlocks();
    gameInsideConfigurator = classNameHolds(parentClassName, "VelkConfigurator");
    gameInsideTester = classNameHolds(parentClassName, "VelkTester");
    // The host flag and game id are copied only from a real wrapper parent, and they must be known
    // before readHostSwitches and listenForPause are decided on below.
    if (!gameInsideConfigurator && parent && classNameHolds(parentClassName, "EngineWrapper")) {
        gameInsideQMWrapper = parent->gameInsideQMWrapper;
        gameID = parent->gameID;
    }
    platform = getPlatform();
    isIOS = platform == PLATFORM_IOS;
    if (gameInsideQMWrapper)
        readHostSwitches();
    // Comes before createDisplay, which builds the tree from the wid, hei and viewPort set here.
    measure();
    createDisplay();
    listenForPause();
    // Taken after createDisplay, because that replaces viewPort in the configurator and the
    // tester.
    textureScaleFactor = textureScaleFactorFor(viewPort.width);
    appDir = platform::runtime::Folders::application();
    usingScenes = hasScenes(appDir);
    // Once a process: the font library keeps what it has across game loads.
    static const bool fontsAdded [[maybe_unused]] =
        platform::classic::text::FontLibrary::instance().addFolder(appDir / "fonts") > 0;
    queueAssets();
    if (!gameInsideConfigurator)
        showLogo();
    Config::getInstance();
    // Stays last: without a usable picture it calls pictureDone at once, which may go straight on
    // to handOver.
    loadBackgroundImage();
}

void Engine::showLogo() {
    logoBG = std::make_shared<platform::classic::ImageNode>(LogoGFX::picture());
    logoBG->setName("logoBG");
    logoBG->setPosition((wid - logoBG->width()) * 0.5, (hei - logoBG->height()) * 0.5);
    nativeStage->addChild(logoBG);
}

// Must cope with a logo that is already gone: a successful load calls this from onLoaderComplete
// and again from pictureDone, and the configurator shows no logo at all.
void Engine::removeLogo() {
    if (logoBG && logoBG->parent())
        logoBG->parent()->removeChild(logoBG.get());
    logoBG.reset();
}

// Only the word true, in any letter case, switches on. "TRUE" gives true, while "1" or an empty
// value gives false; whenAbsent applies only when the host sets no value.
bool Engine::hostSwitch(const std::optional<std::string>& value, bool whenAbsent) {
    if (!value)
        return whenAbsent;
    std::string lower = *value;
    // tolower is defined only for unsigned char values and EOF, so a negative char must be
    // converted first.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "true";
}

void Engine::readHostSwitches() {
    using dazavirov::DAZaviROV;
    DAZaviROV::gameHandlesBackButton = true;
    WALLPAPER_URL = DAZaviROV::getConfigVariable("wallpaperUrl").value_or("");
    SHOW_PLUM_CREST = hostSwitch(DAZaviROV::getConfigVariable("showPlumCrest"), false);
    SHOW_MORE_GAMES_BUTTON = hostSwitch(DAZaviROV::getConfigVariable("showMoreGamesButtons"), true);
    SHOW_GLIMMERFOLD = hostSwitch(DAZaviROV::getConfigVariable("showGlimmerfold"), true);
}

void Engine::listenForPause() {
    if (!gameInsideQMWrapper) {
        listeners_ += Application::instance().addEventListener(Application::DEACTIVATE,
                                                               [this](auto&) { pauseGame(); });
        listeners_ += Application::instance().addEventListener(Application::ACTIVATE,
                                                               [this](auto&) { resumeGame(); });
        return;
    }
    using dazavirov::DAZaviROV;
    // No handle is kept for the two host listeners below, so they can outlast this engine. alive_
    // goes with the engine, and each listener checks it before touching this.
    std::weak_ptr<int> alive = alive_;
    DAZaviROV::addEventListener(dazavirov::events::QMGameEvent::GAME_PAUSING,
                                DAZaviROV::listener([this, alive](auto&) {
                                    if (!alive.expired())
                                        pauseGame();
                                }));
    DAZaviROV::addEventListener(dazavirov::events::QMGameEvent::GAME_RESUMED,
                                DAZaviROV::listener([this, alive](auto&) {
                                    if (!alive.expired())
                                        resumeGame();
                                }));
}

void Engine::measure() {
    const auto& screen = platform::runtime::Screen::current();
    realWid = onDesktop ? screen.width : screen.resolutionX;
    realHei = onDesktop ? screen.height : screen.resolutionY;
    fitToWindow(onDesktop ? screen.width : screen.fullScreenWidth,
                onDesktop ? screen.height : screen.fullScreenHeight);
    // The configurator and the tester use fixed stages whatever the screen. viewPort still
    // describes the window at this point; createDisplay sets it to match.
    if (gameInsideConfigurator) {
        realWid = wid = kConfiguratorWidth;
        realHei = hei = kConfiguratorHeight;
    } else if (gameInsideTester) {
        realWid = wid = kTesterWidth;
        realHei = hei = kTesterHeight;
    }
    screenDPI = screen.dpi;
    isTablet = isTabletScreen(realWid, realHei, screenDPI);
    // Computed after the overrides above so that it fits the final stage width.
    SCALE = wid / DESIGN_WIDTH;
}

void Engine::fitToWindow(int windowWidth, int windowHeight) {
    const auto& descriptor = Application::instance().descriptor();
    // An autoOrients setting that is absent counts as not turning; only the exact value "true"
    // lifts the portrait restriction.
    const bool keepsPortrait = descriptor.windowSetting("aspectRatio") == "portrait" &&
                               descriptor.windowSetting("autoOrients") != "true";
    Placement placed = placementIn(windowWidth, windowHeight, keepsPortrait);
    wid = placed.width;
    hei = placed.height;
    viewPort = {double(placed.x), 0, double(wid), double(hei)};
}

void Engine::createDisplay() {
    if (gameInsideConfigurator || gameInsideTester)
        viewPort = {0, gameInsideTester ? kTesterViewPortTop : 0, double(wid), double(hei)};
    std::unique_ptr<platform::gpu::RenderBackend> backend;
    // Without a window the same tree is built on the null backend, so the rest of the start-up
    // needs no special case.
    if (platform::runtime::Window::current())
        backend = std::make_unique<platform::gpu::GlRenderBackend>();
    else
        backend = std::make_unique<platform::gpu::NullRenderBackend>();
    displayTree = std::make_unique<platform::gpu::GpuRuntime>(
        [] { return std::make_shared<Root>(); }, viewPort, wid, hei, std::move(backend),
        std::vector<std::string>{"standardExtended", "standard", "standardConstrained",
                                 "baselineExtended", "baseline"});
    nativeStage = &displayTree->nativeStage();
    displayTree->setNativeStageColor(gameInsideConfigurator ? CONFIGURATOR_STAGE_COLOR
                                                            : NATIVE_STAGE_COLOR);
    // The listener removes itself, but its handle exists only once addEventListener has returned.
    // Sharing a heap-allocated handle lets the lambda reach the value assigned afterwards.
    auto created = std::make_shared<platform::events::ListenerHandle>();
    *created = displayTree->addEventListener(platform::gpu::GpuRuntime::ROOT_CREATED,
                                             [this, created](auto&) {
                                                 created->remove();
                                                 onRootCreated();
                                             });
    // The probe refers to the display tree, which is why the destructor cancels probeHandle_
    // before it resets the tree.
    probe_ = std::make_unique<platform::gpu::GpuSceneProbe>(*displayTree);
    probeHandle_ = platform::runtime::SceneProbe::add("gpu", *probe_);
}

void Engine::queueAssets() {
    assets = std::make_unique<platform::gpu::assets::AssetManager>(appDir);
    assets->setReportedByReader("config");
    for (const char* path : {"audio", "ui", "cross_promotion", "minigames", "game/sceneData.xml",
                             "game/levelsThumbs.xml", "game/levelsThumbs.png"})
        assets->enqueue(path);
}

void Engine::loadBackgroundImage() {
    // realWid and realHei are physical pixels on devices, as the iOS names require; the other
    // platforms go by the viewport.
    std::string file = launchPictureFor(platform, realWid, realHei, viewPort.width);
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(appDir / file, ec)) {
        Log::debug("Engine: no launch picture" + (file.empty() ? "" : " at " + file));
        pictureDone();
        return;
    }
    auto content = platform::storage::readWholeFile(appDir / file);
    if (!content.ok()) {
        Log::debug("Engine: [ERROR] launch picture: " + content.error);
        pictureDone();
        return;
    }
    std::vector<uint8_t> bytes(content.bytes.begin(), content.bytes.end());
    // The decoder delivers its result through a run loop, so without one the game goes on with no
    // picture.
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop) {
        pictureDone();
        return;
    }
    launchImage = std::make_unique<platform::media::AsyncImageDecoder>(*loop);
    launchDecode_ = launchImage->decode(std::move(bytes), [this](platform::media::DecodeResult r) {
        onLoaderComplete(std::move(r));
    });
}

void Engine::onLoaderComplete(platform::media::DecodeResult result) {
    if (!result.ok()) {
        Log::debug("Engine: [ERROR] launch picture: " + result.error);
        pictureDone();
        return;
    }
    // The result comes on a later turn, when the desktop window may have another size, so stage,
    // viewport and SCALE are brought up to date before the picture is fitted. The configurator and
    // the tester keep their fixed stages.
    if (onDesktop && !isIOS && !gameInsideConfigurator && !gameInsideTester) {
        const auto& screen = platform::runtime::Screen::current();
        fitToWindow(screen.width, screen.height);
        SCALE = wid / DESIGN_WIDTH;
        displayTree->setViewPort(viewPort);
        displayTree->stage().setStageSize(wid, hei);
    }
    auto& picture = *result.picture;
    // An opaque picture, white beneath whatever it leaves see-through.
    for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
        // The sum fits a byte because premultiplied channels never exceed alpha. A pixel of 100,
        // 50, 0 with alpha 128 has 127 uncovered and becomes 227, 177, 127 with alpha 255.
        uint8_t uncovered = 255 - picture.pixels[i + 3];
        for (int c = 0; c < 3; ++c)
            picture.pixels[i + c] = uint8_t(picture.pixels[i + c] + uncovered);
        picture.pixels[i + 3] = 255;
    }
    removeLogo();
    background = std::make_shared<BackgroundImage>(
        std::make_shared<const platform::classic::Canvas>(std::move(picture), false));
    background->setName("launchImage");
    utils::DisplayUtils::fitIntoRect(*background, {0, 0, double(wid), double(hei)}, true,
                                     utils::Alignment::TOP);
    nativeStage->addChild(background);
    pictureDone();
}

void Engine::pictureDone() {
    removeLogo();
    // Set before the test below; if the root does not exist yet, onRootCreated finds this flag and
    // does the hand-over instead.
    bgCreated = true;
    if (rootCreated)
        handOver();
    // Released after this turn: the decoder is still delivering this very result.
    if (auto* loop = platform::runtime::RunLoop::current(); loop && launchImage)
        launchDecode_ = loop->callLater(0, [this] { launchImage.reset(); });
}

void Engine::onRootCreated() {
    // A root of another type gives null here, and handOver then returns without starting anything.
    app_ = dynamic_cast<Root*>(displayTree->root());
    rootCreated = true;
    if (bgCreated)
        handOver();
}

void Engine::handOver() {
    if (handedOver_ || !app_)
        return;
    // Set before the root starts, so a call that comes back here during start cannot start it
    // twice.
    handedOver_ = true;
    // The picture itself stays in BackgroundImage::_BITMAP_DATA for the router.
    if (background)
        nativeStage->removeChild(background.get());
    background.reset();
    app_->start();
    displayTree->start();
}

void Engine::configReady() {
    // The callback is optional and only called inside the configurator or the tester.
    if ((gameInsideConfigurator || gameInsideTester) && onConfigReady)
        onConfigReady();
}

void Engine::pauseGame() {
    // Needs no null check when called by the pause events, since start creates the display before
    // it registers for them.
    displayTree->stop();
}

void Engine::resumeGame() {
    displayTree->forceRedraw();
    displayTree->start();
    // Assigns the quality its own current value, so the setting is the same after a resume as
    // before.
    nativeStage->setQuality(nativeStage->quality());
}

}  // namespace hidden_objects
