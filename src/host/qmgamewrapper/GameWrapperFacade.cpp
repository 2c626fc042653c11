// The answering side of the bridge: the command switch and the operations the game calls by
// name. The facade is an explicit table; a name not in it yields nothing, as an operation
// the host lacks.
#include <map>
#include <stdexcept>

#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/FileStorage.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"
#include "host/qmgamewrapper/newsletter/RetentionManager.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper {

using apis::QMGameDataAPI;
using platform::runtime::Log;
using platform::value::Function;
using platform::value::List;
using platform::value::Value;

namespace {

std::string textAt(const List& args, size_t i, const std::string& fallback = "") {
    return i < args.size() && !args[i].isNull() ? args[i].asText(fallback) : fallback;
}

/// Runs a game-data call, telling its failure to the game where the client refuses it.
void gameData(const std::function<void()>& call, const std::function<void(const Value&)>& onError) {
    try {
        call();
    } catch (const std::logic_error& e) {
        Value error = Value::record();
        error.set("error", e.what());
        onError(error);
    }
}

/// Counts the calls into the host from the game, so that an unload waits for their end.
class CommandScope {
public:
    explicit CommandScope(int& depth) : depth_(depth) { ++depth_; }
    ~CommandScope() { --depth_; }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    int& depth_;
};

}  // namespace

void GameWrapper::onGameApiEvent(const std::string& command, const std::string& gameId,
                                 const List& args) {
    CommandScope scope(commandDepth_);
    if (command == "customCommand") {
        const std::string line = "Custom Command:" + textAt(args, 0);
        Log::debug(line);
        debug("Log From API:" + line);
        log("API log:" + line, 0);
    } else if (command == CMD_LOG) {
        debug("Log From API:" + textAt(args, 0));
        log("API log:" + textAt(args, 0), 0);
    } else if (command == CMD_CHANGE_PROFILE) {
        log("onChangeProfile function", 0);
    } else if (command == CMD_RECEIVE_STAT) {
        log("Stat Received, Name:" + textAt(args, 0) + " value:" + textAt(args, 1) +
                " statType:" + textAt(args, 3, "max"),
            0);
    } else if (command == CMD_PAUSE_GAME) {
        notifyGame(CONTAINER_GAME_PAUSING);
        if (const auto rewarded = QMGameWrapper::rewardAdManager)
            rewarded->pause();
    } else if (command == CMD_RESUME_GAME) {
        notifyGame(CONTAINER_GAME_RESUMED);
        if (const auto rewarded = QMGameWrapper::rewardAdManager)
            rewarded->resume();
    } else if (command == CMD_GAME_READY) {
        gameData([&] { QMGameDataAPI::comboGameLoaded(gameId); }, [](const Value&) {});
    } else if (command == CMD_SHOW_AD) {
        showInGameAd(args);
    } else if (command == CMD_REMOVE_AD) {
        shutdownInGameAd();
    } else if (command == CMD_SHOW_NEXT_AD) {
        if (inGameAd)
            inGameAd->showNextAd();
    } else if (command == CMD_QUIT_GAME) {
        gameData([] { QMGameDataAPI::unloadComboGame(); }, [](const Value&) {});
        log("Game Quit.", 0);
    }
    signaller.dispatch(command);
}

Value GameWrapper::gameDataCall(const List& args, const GameDataSend& send) {
    // The game's two callbacks follow the call's two texts.
    const uint64_t ok = callbacks_.hold(args.size() > 2 ? args[2] : Value());
    const uint64_t failed = callbacks_.hold(args.size() > 3 ? args[3] : Value());
    const auto outcome = [this](uint64_t call, uint64_t drop) {
        return [this, call, drop](const Value& v) {
            callbacks_.forget(drop);
            callbacks_.callOnce(call, v);
        };
    };
    gameData([&] { send(outcome(ok, failed), outcome(failed, ok)); }, outcome(failed, ok));
    return Value();
}

std::map<std::string, std::function<Value(const List&)>> GameWrapper::rewardedVideoOperations() {
    // Each row reaches the manager in the slot at the time of the call: it may be missing.
    using Manager = adservices::IRewardAdManager;
    auto with = [](auto call) {
        return [call](const List& args) -> Value {
            const auto manager = QMGameWrapper::rewardAdManager;
            return manager ? call(*manager, args) : Value();
        };
    };
    auto flag = [](const List& args) { return !args.empty() && args[0].asBool(); };
    return {
        {"requestRewardedVideo", with([](Manager& m, const List&) {
             m.requestRewardedVideo();
             return Value();
         })},
        {"requestRewardedVideoFiltered", with([](Manager& m, const List& args) {
             m.requestRewardedVideoFiltered(textAt(args, 0), textAt(args, 1));
             return Value();
         })},
        {"isRewardedVideoAvailable", with([](Manager& m, const List& args) {
             return Value(m.isRewardedVideoAvailable(
                 textAt(args, 0, "replace"), textAt(args, 1, "replace"), textAt(args, 2, "replace"),
                 textAt(args, 3, "replace")));
         })},
        {"isRewardedVideoAvailableFiltered", with([](Manager& m, const List& args) {
             return Value(m.isRewardedVideoAvailableFiltered(textAt(args, 0), textAt(args, 1)));
         })},
        {"customOptIn", with([flag](Manager& m, const List& args) {
             m.customOptIn(flag(args));
             return Value();
         })},
        {"customOptInFiltered", with([flag](Manager& m, const List& args) {
             m.customOptInFiltered(flag(args), textAt(args, 1));
             return Value();
         })},
        {"supplyRewardUI", with([this](Manager& m, const List& args) {
             // The game's function is held with its other callbacks, which go with its module.
             const uint64_t id = callbacks_.hold(args.empty() ? Value() : args[0]);
             if (!id) {
                 m.supplyRewardUI({});
                 return Value();
             }
             std::weak_ptr<int> alive = alive_;
             m.supplyRewardUI([this, alive, id](const std::string& type, const std::string& title) {
                 if (!alive.expired())
                     callbacks_.call(id, {Value(type), Value(title)});
             });
             return Value();
         })},
        {"listenForCurrencyEvent", with([this](Manager& m, const List& args) {
             const uint64_t id = callbacks_.hold(args.empty() ? Value() : args[0]);
             if (!id) {
                 m.listenForCurrencyEvent({});
                 return Value();
             }
             std::weak_ptr<int> alive = alive_;
             m.listenForCurrencyEvent([this, alive, id](int32_t amount) {
                 if (!alive.expired())
                     callbacks_.call(id, {Value(amount)});
             });
             return Value();
         })},
        {"showCurrencyOffer", with([](Manager& m, const List&) {
             m.showCurrencyOffer();
             return Value();
         })},
    };
}

Value GameWrapper::facade() {
    std::weak_ptr<int> alive = alive_;
    using Operation = std::function<Value(const List&)>;
    std::map<std::string, Operation> table = {
        {"reportGameState",
         [this](const List& args) {
             debug("reportGameState:" + textAt(args, 0));
             newsletter::RetentionManager::receiveGameState(textAt(args, 0));
             return Value();
         }},
        {"getFilePath",
         [](const List& args) { return Value(FileStorage::getFilePath(textAt(args, 0))); }},
        {"getConfigVariable",
         [](const List& args) {
             auto value = GameConfig::getVariable(textAt(args, 0));
             return value ? Value(*value) : Value();
         }},
        {"logEvent",
         [this](const List& args) {
             debug("GameWrapper::logEvent:: " + textAt(args, 0));
             tracking::TrackingManager::trackCustomEventWithParams(
                 textAt(args, 0), args.size() > 1 ? args[1] : Value());
             return Value();
         }},
        {"usingGameServices", [](const List&) { return Value(false); }},
        {"getGameServicesName", [](const List&) { return Value("none"); }},
        {"gamedataLogStat",
         [this](const List& args) {
             return gameDataCall(args, [&args](auto onSuccess, auto onError) {
                 QMGameDataAPI::logStat(args.empty() ? 0 : args[0].asInt(), textAt(args, 1),
                                        onSuccess, onError);
             });
         }},
        {"gamedataSubscribeEmail",
         [this](const List& args) {
             return gameDataCall(args, [&args](auto onSuccess, auto onError) {
                 QMGameDataAPI::subscribe(textAt(args, 0), textAt(args, 1), onSuccess, onError);
             });
         }},
        {"chartBoostShowMoreApps", [](const List&) { return Value(); }},
        {"initChartBoost", [](const List&) { return Value(); }},
        {"initPocketChange", [](const List&) { return Value(); }},
        {"showRewardScreen", [](const List&) { return Value(); }},
        {"showShopScreen", [](const List&) { return Value(); }},
    };
    for (auto& [name, operation] : rewardedVideoOperations())
        table.emplace(name, std::move(operation));
    Value record = Value::record();
    for (const auto& [name, operation] : table)
        record.set(name, Function([alive, operation](const List& args) {
                       return alive.expired() ? Value() : operation(args);
                   }));
    return record;
}

}  // namespace qmgamewrapper
