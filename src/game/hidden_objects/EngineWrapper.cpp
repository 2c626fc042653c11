/*
 * Owns the single running game object and decides when its engine is made. A start with a host
 * class name creates the bridge, listens for the container and announces the game, and the engine
 * follows when the container event comes; any other start makes the engine at once. Shutdown
 * undoes the hooks that point into this module as well as the objects. The wrapper sits in a
 * function-local slot, so start, instance and shutdown share it.
 */
#include "game/hidden_objects/EngineWrapper.h"

#include "game/dazavirov/DAZaviROV.h"
#include "game/dazavirov/GameId.h"
#include "game/dazavirov/events/QMGameEvent.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/LogToScreen.h"
#include "game/hidden_objects/vo/LevelVO.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ErrorHook.h"
#include "platform/runtime/Log.h"
#include "platform/storage/ClassAliases.h"

namespace hidden_objects {

namespace {
std::unique_ptr<EngineWrapper>& wrapperSlot() {
    static std::unique_ptr<EngineWrapper> wrapper;
    return wrapper;
}
}  // namespace

EngineWrapper::EngineWrapper() = default;

EngineWrapper::~EngineWrapper() = default;

EngineWrapper* EngineWrapper::instance() {
    return wrapperSlot().get();
}

void EngineWrapper::start(const std::string& parentClassName) {
    auto& slot = wrapperSlot();
    if (slot) {
        platform::runtime::Log::debug("EngineWrapper: [WARNING] the game is already started");
        return;
    }
    // The slot is filled before addedToStage runs, so instance() already answers while the engine
    // starts.
    slot = std::make_unique<EngineWrapper>();
    slot->addedToStage(parentClassName);
    platform::runtime::Log::debug("EngineWrapper: game started");
}

void EngineWrapper::shutdown() {
    // The handler's code lives in the module, which may be unloaded next.
    if (wrapperSlot())
        platform::runtime::ErrorHook::setHandler(nullptr);
    utils::LogToScreen::reset();
    // Destroying the wrapper releases alive_ before engine_, because members go in reverse order
    // of declaration; a late container event then finds the weak pointer expired.
    wrapperSlot().reset();
    SoundManager::resetInstance();
    // The process's registry outlives the module; its decoder's code would not.
    platform::storage::ClassAliases::registerClassAlias(vo::LevelVO::CLASS_ALIAS);
}

bool EngineWrapper::isHostClass(const std::string& parentClassName) {
    // By the rule of classNameHolds, "shell.qmgamewrapper" is a host, while a bare "qmgamewrapper"
    // is not, since the token must come after the first character.
    return Engine::classNameHolds(parentClassName, "qmgamewrapper");
}

void EngineWrapper::addedToStage(const std::string& parentClassName) {
    gameID = dazavirov::GameId::forApplication(
        platform::runtime::Application::instance().descriptor().id);
    gameInsideQMWrapper = isHostClass(parentClassName);
    if (gameInsideQMWrapper) {
        // The engine waits for the host, without a time limit.
        using dazavirov::DAZaviROV;
        DAZaviROV::create(platform::runtime::Application::instance(), gameID);
        std::weak_ptr<int> alive = alive_;
        // Registered before gameReady, so that an answer raised during that call is not missed.
        // The engine_ check keeps a repeated event from replacing a running engine.
        DAZaviROV::addEventListener(dazavirov::events::QMGameEvent::CONTAINER_READY,
                                    DAZaviROV::listener([this, alive](auto&) {
                                        if (!alive.expired() && !engine_)
                                            addEngine();
                                    }));
        DAZaviROV::gameReady();
    } else {
        addEngine();
    }
    platform::runtime::ErrorHook::setHandler(
        [](const std::string& message, const std::string& stack) { reportError(message, stack); });
}

void EngineWrapper::addEngine() {
    // Stored before start, so that engine() is not null for code that start calls.
    engine_ = std::make_unique<Engine>();
    engine_->start(CLASS_NAME, this);
}

void EngineWrapper::reportError(const std::string& message, const std::string& stackTrace) {
    utils::qmtrace("UNHANFLED ERROR OCCURED");
    utils::qmtrace("ERROR MESSAGE IS : " + message);
    utils::qmtrace("ERROR stackTrace IS : " + (stackTrace.empty() ? "null" : stackTrace));
}

}  // namespace hidden_objects
