/*
 * Sets up the world the game state cases run in and plays the host for them. The constructor
 * points the store at a temporary folder and clears the shared statics, and the destructor takes
 * everything down again, since singletons and statics would otherwise carry over into the next
 * case. A hosted case calls connectHost before makeRoot, so that the root finds the facade and
 * hands over its coin callback. From then on calls to the host land in hostCalls or commands, and
 * hostSays sends messages the other way.
 */
#include "GameStateFixture.h"

#include <fstream>
#include <sstream>

#include "platform/value/Json.h"

namespace hidden_objects::testing_support {

using dazavirov::DAZaviROV;
using platform::value::Function;
using platform::value::List;
using platform::value::Value;

GameStateFixture::GameStateFixture() {
    platform::runtime::Folders::configure(HO_TEST_APP_DIR, dir / "storage", dir / "docs");
    DAZaviROV::dispose();
    DAZaviROV::wrapperAPI = Value();
    Engine::isFreeGame = true;
    Root::LEVELS_PLAYED = Root::NUM_LEVELS_UNLOCKED = Root::NUM_LEVELS = 0;
    Root::numAutoLevels = 0;
}

// The stage shares the root, so it must release it before reset() can destroy it. The root and
// engine go before the bridge and the singletons are reset.
GameStateFixture::~GameStateFixture() {
    if (root)
        stage.removeChild(root.get());
    root.reset();
    engine.reset();
    DAZaviROV::dispose();
    DAZaviROV::wrapperAPI = Value();
    SoundManager::resetInstance();
    LocalStorage::resetInstance();
    Config::resetInstance();
}

// Every call adds another listener, so coinUpdates is checked just in cases that make one root.
void GameStateFixture::makeRoot() {
    root = std::make_shared<Root>();
    stage.addChild(root);
    listeners += stage.addEventListener("coinupdate", [this](auto&) { ++coinUpdates; });
}

void GameStateFixture::connectHost() {
    engine = std::make_unique<Engine>();
    engine->gameInsideQMWrapper = true;
    DAZaviROV::create(stage, "com.tembrik.test");
    // Commands come as (name, game id, arguments).
    DAZaviROV::containerReady(Value(Function([this](const List& args) {
        // Calls with another number of arguments are ignored, and the game id in the middle is
        // dropped.
        if (args.size() == 3)
            commands.push_back({args[0].asText(), args[2].list()});
        return Value();
    })));
    DAZaviROV::gameReady();
    Value facade = Value::record();
    // Wraps a host function so that its name and arguments are stored before it answers. Without
    // an answer function it returns an empty Value.
    auto record = [this](const std::string& name, Function answer = {}) {
        return Value(Function([this, name, answer](const List& args) {
            hostCalls.push_back({name, args});
            return answer ? answer(args) : Value();
        }));
    };
    facade.set("requestRewardedVideo", record("requestRewardedVideo"));
    facade.set("logEvent", record("logEvent"));
    facade.set("requestRewardedVideoFiltered", record("requestRewardedVideoFiltered"));
    facade.set("isRewardedVideoAvailable",
               record("isRewardedVideoAvailable", [this](auto&) { return Value(hostHasVideo); }));
    facade.set("listenForCurrencyEvent", record("listenForCurrencyEvent", [this](const List& args) {
                   grantCoins = args.empty() ? Value() : args.front();
                   return Value();
               }));
    DAZaviROV::wrapperAPI = facade;
}

void GameStateFixture::hostSays(const std::string& type) {
    DAZaviROV::onContainerMessage(type, {});
}

// Reads the file itself and not the store's memory, so values waiting in an open batch are not
// seen. A missing or unreadable file gives an empty Value, just as if nothing had been saved.
Value GameStateFixture::savedOnDisk(const std::string& key) const {
    std::ifstream in(dir / "storage" / (std::string(Root::GAME_ID) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = platform::value::parseJson(text.str());
    return parsed ? (*parsed)[key] : Value();
}

}  // namespace hidden_objects::testing_support
