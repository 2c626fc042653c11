// The answering side of the bridge: the command switch and the operations the game calls by
// name. The facade is an explicit table; a name not in it yields nothing, as an operation
// the host lacks.
#include <stdexcept>

#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/FileStorage.h"
#include "host/qmgamewrapper/GameConfig.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/IPublisherRewardManager.h"
#include "host/qmgamewrapper/adservices/IRewardAdManager.h"
#include "host/qmgamewrapper/controllers/AppController.h"
#include "host/qmgamewrapper/gamehost/FacadeArguments.h"
#include "host/qmgamewrapper/startup/PromotionHooks.h"
#include "platform/runtime/Log.h"
#include "platform/sys/RatingPrompt.h"

namespace qmgamewrapper {

using apis::QMGameDataAPI;
using gamehost::FacadeArguments;
using platform::runtime::Log;
using platform::value::Function;
using platform::value::List;
using platform::value::Value;

namespace {

/// Runs a server call, telling its failure to the game where the client refuses it.
void refusable(const std::function<void()>& call,
               const std::function<void(const Value&)>& onError) {
    // Only std::logic_error counts as a refusal and becomes a record with its text under "error".
    // Any other exception passes through to the caller.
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
    // The count goes up here and down in the destructor, so early returns and exceptions keep it
    // balanced. Copying is barred because a copy would lower it twice.
    explicit CommandScope(int& depth) : depth_(depth) { ++depth_; }
    ~CommandScope() { --depth_; }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    int& depth_;
};

Value nothing(const List&) {
    return Value();
}

}  // namespace

// Handles one command from the game in two steps: the matching branch does the host's own work,
// then the signaller passes the command on to its listeners. A command with no branch here goes
// straight to the signaller.
void GameWrapper::onGameApiEvent(const std::string& command, const std::string& gameId,
                                 const List& args) {
    // Stays in force through the dispatch at the end, so a listener that asks for shutdownGame
    // during it gets the deferred unload.
    CommandScope scope(commandDepth_);
    const FacadeArguments arg(args);
    if (command == "customCommand") {
        onCustomCommand(arg.text(0));
    } else if (command == CMD_LOG) {
        debug("Log From API:" + arg.text(0));
        log("API log:" + arg.text(0), 0);
    } else if (command == CMD_CHANGE_PROFILE) {
        log("onChangeProfile function", 0);
    } else if (command == CMD_SHOW_LEADERBOARD) {
        log("Show leaderboard command received for stat: " + arg.text(0), 0);
        if (gameServicesAPI)
            gameServicesAPI->displayScoreboard(arg.text(0));
    } else if (command == CMD_OPEN_APP_PURCHASE_PAGE) {
        log(arg.text(0), 0);
        onOpenAppPurchasePage(arg.text(0));
    } else if (command == CMD_SHOW_AD || command == CMD_SHOW_AD_OVERLAY ||
               command == CMD_REMOVE_AD || command == CMD_SHOW_NEXT_AD) {
        onAdBoxCommand(command, args);
    } else if (command == CMD_RECEIVE_STAT) {
        // The stat type is argument 3 and counts as "max" when the game leaves it out.
        log("Stat Received, Name:" + arg.text(0) + " value:" + arg.text(1) +
                " statType:" + arg.text(3, "max"),
            0);
    } else if (command == CMD_PAUSE_GAME || command == CMD_RESUME_GAME) {
        onPauseRequest(command == CMD_PAUSE_GAME);
    } else if (command == CMD_SHOW_MORE_GAMES) {
        if (auto* publisher = publisherRewards()) {
            publisher->showMoreGames();
            return;  // the connector's page only: the controller opens none of its own
        }
    } else if (command == CMD_GAME_READY) {
        // A refusal is swallowed, as the game gave no callback for it; the ready signal below must
        // still go out.
        refusable([&] { QMGameDataAPI::comboGameLoaded(gameId); }, [](const Value&) {});
    } else if (command == CMD_QUIT_GAME) {
        refusable([] { QMGameDataAPI::unloadComboGame(); }, [](const Value&) {});
        log("Game Quit.", 0);
    }
    // Comes after the host's own handling, so listeners see its effects already in place.
    signaller.dispatch(command);
}

// Every text is logged, but only the two compared below have an effect.
void GameWrapper::onCustomCommand(const std::string& text) {
    const std::string line = "Custom Command:" + text;
    Log::debug(line);
    debug("Log From API:" + line);
    log("API log:" + line, 0);
    if (text == "show3rdpartyad") {
        showAdvertisement("gameEndScreen");
    } else if (text == "incrementRateBox") {
        auto* host = QMGameWrapper::instance;
        // The event counts only where the platform supports the rating prompt and the host has
        // made a rate box.
        if (platform::sys::RatingPrompt::isSupported() && host && host->rateBox)
            host->rateBox->addEvent();
    }
}

// Pausing switches the award timer off, hence the negation: pause true passes false. The timer and
// the reward manager are both optional, and the game is told whether or not they exist.
void GameWrapper::onPauseRequest(bool pause) {
    if (toggleAwardTimer)
        toggleAwardTimer(!pause);
    notifyGame(pause ? CONTAINER_GAME_PAUSING : CONTAINER_GAME_RESUMED);
    if (const auto& rewards = QMGameWrapper::rewardAdManager)
        pause ? rewards->pause() : rewards->resume();
}

// Gives a manager only when setting `kbz` is set and the current reward manager also implements
// the publisher interface. The cast yields null for a missing manager or one of another kind, so
// callers must test the result.
adservices::IPublisherRewardManager* GameWrapper::publisherRewards() const {
    if (!ALSettings::getSetting("kbz"))
        return nullptr;
    return dynamic_cast<adservices::IPublisherRewardManager*>(QMGameWrapper::rewardAdManager.get());
}

// Turns the game's two callbacks into held ids and hands the client two closures that carry those
// ids. The game always gets an empty value back at once; the outcome comes through a callback.
Value GameWrapper::serverCall(const List& args, size_t first, const GameDataSend& send) {
    // A callback the game left out is held as an empty value, so both ids exist whatever the
    // argument count.
    const uint64_t ok = callbacks_.hold(first < args.size() ? args[first] : Value());
    const uint64_t failed = callbacks_.hold(first + 1 < args.size() ? args[first + 1] : Value());
    // Builds the closure for one outcome: `call` is the callback to run, `drop` its counterpart.
    // The counterpart is forgotten first, so it is already gone when the game's code runs.
    const auto outcome = [this](uint64_t call, uint64_t drop) {
        return [this, call, drop](const Value& v) {
            callbacks_.forget(drop);
            callbacks_.callOnce(call, v);
        };
    };
    // A refusal by the client takes the same route as a failure reported later: the error callback
    // runs and the success callback is dropped.
    refusable([&] { send(outcome(ok, failed), outcome(failed, ok)); }, outcome(failed, ok));
    return Value();
}

// Builds the record of functions handed to the game. Operations are gathered in a table by name,
// then each is wrapped with a check that this host still exists.
Value GameWrapper::facade() {
    // Held weakly, so that the game keeping the record does not keep the token alive and the check
    // below can notice the host's end.
    std::weak_ptr<int> alive = alive_;
    // Adapts an operation without a result: it wraps the raw arguments for it and returns an empty
    // value.
    const auto none = [](const std::function<void(const FacadeArguments&)>& call) {
        return [call](const List& args) {
            call(FacadeArguments(args));
            return Value();
        };
    };
    std::map<std::string, Operation> table = {
        {"reportGameState", none([this](const auto& a) { reportGameState(a.text(0)); })},
        {"showAdvertisement", none([this](const auto& a) { showAdvertisement(a.text(0)); })},
        {"chartBoostShowInterstitial",
         none([this](const auto& a) { showAdvertisement(a.text(0)); })},
        {"chartBoostShowMoreApps", nothing},
        {"initChartBoost", nothing},
        {"initPocketChange", nothing},
        {"showRewardScreen", nothing},
        {"showShopScreen", nothing},
        {"getFilePath",
         [](const List& args) {
             return Value(FileStorage::getFilePath(FacadeArguments(args).text(0)));
         }},
        {"getConfigVariable",
         [](const List& args) {
             // An unknown variable gives the game an empty value rather than an error.
             auto value = GameConfig::getVariable(FacadeArguments(args).text(0));
             return value ? Value(*value) : Value();
         }},
        {"isPackageInstalled",
         [this](const List& args) {
             return Value(isPackageInstalled(FacadeArguments(args).text(0)));
         }},
        {"addFakePackageId", none([this](const auto& a) { addFakePackageId(a.text(0)); })},
        {"scheduleLocalNotification", none([this](const auto& a) {
             scheduleLocalNotification(a.number(0), a.text(1), a.text(2));
         })},
        {"shareText", none([this](const auto& a) {
             debug("GameWrapper: Sharing Text");
             startup::PromotionHooks::shareText(a.text(0), a.text(1));
         })},
        {"shareImage", none([this](const auto& a) {
             debug("GameWrapper: Sharing Image");
             startup::PromotionHooks::shareImage(a.value(0), a.text(1), a.text(2));
         })},
        {"logEvent", none([this](const auto& a) { logEvent(a.text(0), a.value(1)); })},
        {"showMorePocketChangeGames", none([this](const auto&) {
             // Does nothing for a game host made without a controller.
             if (appController)
                 appController->showMoreGames("",
                                              context->moreGamesBaseURL + SECOND_MORE_GAMES_PATH);
         })},
        {"getDeviceId", [](const List&) { return Value(getDeviceId()); }},
        {"onOpenAppPurchasePage",
         none([this](const auto& a) { onOpenAppPurchasePage(a.text(0)); })},
    };
    addServiceOperations(table);
    addRewardOperations(table);
    // Entries are assigned by name, so a coin operation would replace an earlier one of the same
    // name.
    addCoinOperations(table);
    Value record = Value::record();
    // The operation is copied into each function because the table ends with this method while the
    // record lives on.
    for (const auto& [name, operation] : table)
        record.set(name, Function([alive, operation](const List& args) {
                       // The operations hold a bare pointer to this wrapper, so the token must be
                       // tested before each call. Once the host is gone, the game's call yields an
                       // empty value.
                       return alive.expired() ? Value() : operation(args);
                   }));
    return record;
}

}  // namespace qmgamewrapper
