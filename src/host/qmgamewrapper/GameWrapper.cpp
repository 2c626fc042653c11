/*
 * Runs one hosted game from splash to unload. loadGame either shows the splash or goes straight to
 * startLoadGame, which places a hidden loader on the stage and starts it; onGameLoaded then
 * connects the module's bridge class, performs the handshake and makes the game visible. Later
 * traffic goes through apiProxy, whose presence marks a connected game. unload takes everything
 * down again in a fixed order and can be reached from any stage, including the splash. The timers,
 * loader events and hooks all call back into this object, so they have to be cancelled or guarded
 * when it goes.
 */
#include "host/qmgamewrapper/GameWrapper.h"

#include <stdexcept>

#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/gamehost/HostRules.h"
#include "platform/classic/document/Document.h"
#include "platform/classic/document/MovieNode.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/ErrorHook.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper {

using gamehost::HostRules;
using gamehost::LocalLoader;
using platform::runtime::Log;
using platform::value::List;
using platform::value::Value;

namespace {

// Without a current run loop the function is dropped and an empty handle comes back, so the queued
// step does not happen.
platform::runtime::LoopHandle later(double ms, std::function<void()> fn) {
    auto* loop = platform::runtime::RunLoop::current();
    return loop ? loop->callLater(ms, std::move(fn)) : platform::runtime::LoopHandle();
}

QMGameWrapper* host() {
    return QMGameWrapper::instance;
}

}  // namespace

// The context must not be null. urlHandler is read from the member because the parameter has been
// moved from by then, so the class has to declare context before urlHandler.
GameWrapper::GameWrapper(gamehost::HostDisplay& display, platform::classic::Rect screenRect,
                         std::shared_ptr<AppContext> context_,
                         controllers::AppController* appController_)
    : stage(*display.stage()),
      context(std::move(context_)),
      appController(appController_),
      urlHandler(context->urlHandler),
      log([](const std::string& message, int) { Log::debug(message); }),
      display_(display),
      screenRect_(screenRect),
      internalPackageIds_{"empty"} {
    if (auto* loop = platform::runtime::RunLoop::current())
        createdAt_ = loop->now();
    debug("Game Wrapper Created.");
}

// Calls unload directly instead of shutdownGame, whose deferred path would run after this object
// is gone.
GameWrapper::~GameWrapper() {
    commandDepth_ = 0;
    unload();
}

void GameWrapper::debug(const std::string& line) const {
    QMGameWrapper::debug(line);
}

void GameWrapper::loadGame(const std::string& url) {
    debug("Loading game:" + url);
    gameURL = url;
    if (context->skipSplash)
        startLoadGame();
    else
        loadAndShowSplash();
}

void GameWrapper::loadAndShowSplash() {
    showingSplash = true;
    splashComplete = false;
    log("Init Container.", 0);
    const uint32_t colour = HostRules::splashColour(ALSettings::getSetting("bgc"));
    splashBg = std::make_shared<platform::classic::ShapeNode>();
    splashBg->setName("splashBg");
    splashBg->drawing().beginFill(colour, 1);
    splashBg->drawing().drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    splashBg->drawing().endFill();
    splashBg->changed();
    // Added before the splash itself, which is therefore drawn on top of it.
    stage.addChild(splashBg);
    // The file loads on a later turn, as a loader's would.
    splashLoad_ = later(0, [this] { onSplashLoaded(); });
}

void GameWrapper::onSplashLoaded() {
    std::string error;
    auto doc = platform::classic::document::Document::load(SPLASH_URL, &error);
    if (!doc) {
        // Without its file the splash would wait forever; the game comes at once instead.
        log(std::string("Splash: cannot show ") + SPLASH_URL + ": " + error, 2);
        removeSplash();
        showingSplash = false;
        startLoadGame();
        return;
    }
    splash = doc->root;
    splash->setName("splash");
    // Centres the document by its declared size: a 300-wide splash on an 800-wide stage starts at
    // x = 400 - 150 = 250.
    splash->setPosition(stage.stageWidth() / 2.0 - doc->width / 2.0,
                        stage.stageHeight() / 2.0 - doc->height / 2.0);
    stage.addChild(splash);
    timeOutReference_ = later(SPLASH_DURATION, [this] { onSplashComplete(); });
}

void GameWrapper::onSplashComplete() {
    debug("GameWrapper::onSplashComplete::");
    splashComplete = true;
    // The splash leaves the stage before the game starts loading, and showingSplash is cleared so
    // that unload does not treat it as still up.
    removeSplash();
    showingSplash = false;
    startLoadGame();
}

// Serves each stage of the splash: before its file has loaded there is only a background and a
// pending load, afterwards a splash and a timer. Cancelling both handles keeps a late callback
// from starting the game a second time or after an unload.
void GameWrapper::removeSplash() {
    timeOutReference_.cancel();
    splashLoad_.cancel();
    if (splash && splash->parent()) {
        if (auto* movie = dynamic_cast<platform::classic::document::MovieNode*>(splash.get()))
            movie->stop();
        splash->parent()->removeChild(splash.get());
    }
    if (splashBg && splashBg->parent())
        splashBg->parent()->removeChild(splashBg.get());
    splash.reset();
    splashBg.reset();
}

void GameWrapper::startLoadGame() {
    log("Load game...", 0);
    gameLoader = std::make_shared<LocalLoader>();
    gameLoader->setName("gameLoader");
    // The placement may be absent, in which case the loader stays at its default position and the
    // scale mode is untouched.
    const auto placement = HostRules::place(
        stage.stageWidth(), stage.stageHeight(), screenRect_.width, screenRect_.height,
        ALSettings::getSetting("stg"), ALSettings::getSetting("aln"));
    if (placement && placement->exactFit) {
        // Remembered on the host because onGameLoaded applies the exact scale again once the game
        // is running.
        if (host())
            host()->useExactScale = true;
        stage.setScaleMode(platform::classic::ScaleMode::ExactFit);
    } else if (placement) {
        gameLoader->setPosition(placement->x, placement->y);
        // The offset drops the fraction that the loader's own position keeps: 37.5 becomes 37.
        context->yOffset = static_cast<int32_t>(placement->y);
        debug("Y offset to center content:" + Value(placement->y).toString());
    }
    // Both listeners are attached before load is called, so that neither outcome can be missed.
    loaderListeners_ +=
        gameLoader->addEventListener(LocalLoader::COMPLETE, [this](auto&) { onGameLoaded(); });
    loaderListeners_ += gameLoader->addEventListener(
        LocalLoader::IO_ERROR, [this](auto& e) { onGameLoadError(e.data().asText()); });
    // Index 0 puts the game beneath whatever else is on the stage. It stays invisible until
    // onGameLoaded has finished the handshake.
    stage.addChildAt(gameLoader, 0);
    gameLoader->setVisible(false);
    debug("begin loading '" + gameURL + "'");
    // Every module gets a code domain of its own, also on iOS.
    if (context->platform == PlatformType::IOS)
        debug("iOS platform");
    gameLoader->load(gameURL);
    // The hook is global and may be called after this wrapper is destroyed. The weak pointer
    // expires with alive_, and the handler then leaves `this` alone.
    std::weak_ptr<int> alive = alive_;
    platform::runtime::ErrorHook::setHostHandler(
        [this, alive](const std::string& message, const std::string& stackTrace) {
            if (!alive.expired())
                onGameError(message, stackTrace);
        });
}

// Reports the error and nothing more: the game is neither stopped nor unloaded. The text goes both
// to the log callback and to the host's debug output.
void GameWrapper::onGameError(const std::string& message, const std::string& stackTrace) {
    const std::string line = "Uncaught error in the game: " + message + " (uncaughtError)";
    const std::string trace = "Stack trace: " + (stackTrace.empty() ? "none" : stackTrace);
    log(line, 0);
    log(trace, 2);
    debug(line);
    debug(trace);
}

void GameWrapper::onGameLoaded() {
    debug("Game Loaded successfully.");
    const auto& module = *gameLoader->content();
    // The module's declared frame rate becomes that of the host's whole loop; a module without a
    // declaration leaves the rate as it was.
    if (auto declared = module.declaration())
        if (auto* loop = platform::runtime::RunLoop::current())
            loop->setFrameRate(declared->frameRate);
    std::string error;
    auto api = module.findClass(API_CLASS, &error);
    // Without the bridge class there is nothing to shake hands with. The loader remains on the
    // stage, invisible, until unload removes it.
    if (!api) {
        log("[ERROR] the game module has no bridge: " + error, 2);
        showLoadFailure();
        return;
    }
    api->set("platform", context->getPlatformName());
    api->set("playerName", "Guest");
    // A module that does not take the facade is logged as outdated, and loading goes on.
    if (!api->set("wrapperAPI", facade()).ok())
        log("Outdated Client API used", 0);
    std::weak_ptr<int> alive = alive_;
    // Missing arguments are filled with empty values, so a game may send an event with fewer than
    // three. The liveness check covers calls that arrive after the wrapper is gone.
    apiProxy.emplace(*api, [this, alive](const List& args) {
        if (!alive.expired())
            onGameApiEvent(args.size() > 0 ? args[0].asText() : "",
                           args.size() > 1 ? args[1].asText() : "",
                           args.size() > 2 ? args[2].list() : List());
        return Value();
    });
    // Written before the ready call, so that the game finds its flags when the handshake starts
    // it.
    writeConfigFlags(*api);
    apiProxy->tellGameAPIReady();
    // The game makes its GPU display when the handshake starts it.
    auto* gpu = platform::gpu::GpuRuntime::current();
    // The current GPU runtime counts as the game's only when it is not the host's own. This can be
    // told only after the handshake, which is when the game creates one.
    const bool gameDisplay = gpu && gpu != display_.ownDisplay();
    if (host()) {
        host()->usesGpuDisplay = gameDisplay;
        host()->gpuDisplayReference = gameDisplay ? gpu : nullptr;
    }
    if (gameDisplay)
        display_.showOn(*gpu);
    else
        debug("The game shows no GPU display.");
    if (!apiProxy)
        return;  // the game quit while it started
    // sendPlatformToGame throws without a proxy, so the check above has to come first. The name
    // was already set as a property before the handshake; this call also sends the game a message.
    sendPlatformToGame(context);
    debug("API created successfully.");
    gameLoader->setVisible(true);
    try {
        // A logic_error from the statistics is only logged, so that a statistic which cannot be
        // sent does not stop the game.
        apis::QMGameDataAPI::logStat(apis::QMGameDataAPI::STAT_GAME_PLAY);
    } catch (const std::logic_error& e) {
        debug(std::string("GameWrapper: statistic not sent: ") + e.what());
    }
    if (host() && host()->showGameStartAd)
        showAdvertisement("gameStart");
    if (host() && host()->useExactScale)
        stage.setScaleMode(platform::classic::ScaleMode::ExactFit);
    if (host()) {
        // Recorded after the scale mode is settled, so the sizes are those of the stage as the
        // game runs on it.
        host()->displayWidth = stage.stageWidth();
        host()->displayHeight = stage.stageHeight();
    }
    debug("Width at game loaded:" + std::to_string(stage.stageWidth()));
    debug("Height at game loaded:" + std::to_string(stage.stageHeight()));
}

void GameWrapper::writeConfigFlags(const platform::module::ModuleClass& api) {
    // A flag leaves its default only on an exact match with the text that flips it.
    // showQuitButtons is false for "false" and true for "no" or when unset; showLeaderboardButtons
    // is true only for "true".
    const auto flag = [](const char* name, bool fallback, const char* flips) {
        const auto value = GameConfig::getVariable(name);
        return value == flips ? !fallback : fallback;
    };
    // The && chain stops at the first flag the module does not take, and the messages below are
    // then logged once for all three.
    const bool ok =
        api.set("config.showQuitButtons", flag("showQuitButtons", true, "false")).ok() &&
        api.set("config.showMoreGamesButtons", flag("showMoreGamesButtons", true, "false")).ok() &&
        api.set("config.showLeaderboardButtons", flag("showLeaderboardButtons", false, "true"))
            .ok();
    if (ok)
        return;
    log("This game is not using API v.2 or newer.  Configuration variables are not supported.", 0);
    log("You may also get this error if you are not calling DAZAviROV.create within your games "
        "constructor class.",
        0);
    log("Please see documentation for example.", 0);
    debug("This game is not using API v.02 or newer.  Configuration variables are not supported.");
    debug(
        "You may also get this error if you are not calling DAZAviROV.create within your games "
        "constructor class. Please see documentation for example.");
}

void GameWrapper::onGameLoadError(const std::string& text) {
    log("[ERROR] could not load game:" + text, 2);
    showLoadFailure();
}

// Both a load error and a missing bridge end here, and a message already on the stage is kept, so
// there is at most one. unload removes it.
void GameWrapper::showLoadFailure() {
    if (failureMessage_)
        return;
    failureMessage_ = std::make_shared<platform::classic::TextBox>();
    failureMessage_->setName("loadFailure");
    auto style = failureMessage_->defaultStyle();
    style.size = 20;
    style.color = 0xFFFFFF;
    style.align = platform::classic::text::TextAlign::Center;
    failureMessage_->setDefaultStyle(style);
    failureMessage_->setWordWrap(true);
    failureMessage_->setSize(stage.stageWidth() * 0.8, 80);
    failureMessage_->setText(LOAD_FAILED_MESSAGE);
    // With a width of 80% the box starts at 10%, and half its height of 80 is taken off the
    // middle: on a 1000 by 600 stage it stands at 100, 260.
    failureMessage_->setPosition(stage.stageWidth() * 0.1, stage.stageHeight() / 2.0 - 40);
    stage.addChild(failureMessage_);
}

void GameWrapper::notifyGame(const std::string& type) {
    if (apiProxy)
        apiProxy->notifyGame(type);
}

// Needs a connected game. The context is replaced before the proxy is checked, so it has changed
// even when this throws. The property is set before the message, so a game reacting to the message
// reads the new name.
void GameWrapper::sendPlatformToGame(std::shared_ptr<AppContext> newContext) {
    context = std::move(newContext);
    log("Setting platform:" + context->getPlatformName(), 0);
    if (!apiProxy)
        throw std::logic_error("apiProxy is null");
    apiProxy->apiClass.set("platform", context->getPlatformName());
    apiProxy->notifyGame(CMD_SET_PLATFORM);
}

// Read from the game's class at each call, so the game may change its answer while it runs;
// without a connected game it is false.
bool GameWrapper::gameHandlesBackButton() const {
    return apiProxy && apiProxy->apiClass.get("gameHandlesBackButton").value.asBool();
}

void GameWrapper::shutdownGame() {
    if (commandDepth_ == 0) {
        unload();
        return;
    }
    // The game's own call is still on the stack: its module goes once the call returned.
    deferredUnload_ = later(0, [this] { unload(); });
}

void GameWrapper::unload() {
    // An unload that runs directly cancels one still queued, which could otherwise hit a game
    // loaded in the meantime.
    deferredUnload_.cancel();
    shutdownInGameAd();
    if (showingSplash) {
        removeSplash();
        showingSplash = false;
    }
    if (failureMessage_) {
        stage.removeChild(failureMessage_.get());
        failureMessage_.reset();
    }
    // The splash, the advert and the failure message are handled above because they can exist
    // without a loader. A second call gets no further than this.
    if (!gameLoader)
        return;
    debug("shutting down game");
    if (apiProxy) {
        // The game is told while its proxy still works; dispose comes right after.
        notifyGame(CONTAINER_GAME_QUITTING);
        apiProxy->dispose();
    }
    callbacks_.clear();
    // The host's stage leaves the game's display before that goes with the game.
    display_.showAlone();
    if (host()) {
        host()->usesGpuDisplay = false;
        host()->gpuDisplayReference = nullptr;
    }
    gameLoader->unload();
    loaderListeners_.removeAll();
    // Cleared only after the module has unloaded, so errors raised during the unloading still
    // reach onGameError.
    platform::runtime::ErrorHook::setHostHandler(nullptr);
    stage.removeChild(gameLoader.get());
    gameLoader.reset();
    apiProxy.reset();
    gameURL.clear();
    debug("events and variables cleared");
}

void GameWrapper::onDSOReady() {
    dsoReady = true;
    debug("GameWrapper::onDSOReady");
}

void GameWrapper::onDSOFailed() {
    // Failure sets the flag as well: dsoReady says that the outcome is known, not that it was a
    // success.
    dsoReady = true;
    debug("GameWrapper::onDSOFailed");
}

}  // namespace qmgamewrapper
