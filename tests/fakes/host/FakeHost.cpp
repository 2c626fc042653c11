/*
 * Plays the host's end of the bridge against a loaded game module. The constructor loads the
 * module and finds the bridge class; fillFields then gives the game the facade and containerReady
 * gives it the command callback, after which the game's calls come back into facadeCalls_ and
 * commands_. Failed bridge results are gathered in errors_ and not thrown, so a test has to look
 * there. The functions handed to the game capture this, so the host must keep its address and
 * outlive their use.
 */
#include "fakes/host/FakeHost.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fakes::host {

using platform::module::Module;
using platform::module::ModuleClass;
using platform::value::Function;
using platform::value::List;
using platform::value::Value;

namespace {

std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("FakeHost: cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// These names are the facade's starting set; the list is built on the first call and shared by all
// hosts.
const std::vector<std::string>& FakeHost::facadeOperations() {
    static const std::vector<std::string> names = {"reportGameState",
                                                   "showAdvertisement",
                                                   "chartBoostShowInterstitial",
                                                   "chartBoostShowMoreApps",
                                                   "initChartBoost",
                                                   "displayScoreboard",
                                                   "hideScoreboard",
                                                   "submitScore",
                                                   "grantAchievement",
                                                   "showAchievements",
                                                   "hasAchievement",
                                                   "usingGameServices",
                                                   "getGameServicesName",
                                                   "isPackageInstalled",
                                                   "getFilePath",
                                                   "getConfigVariable",
                                                   "scheduleLocalNotification",
                                                   "shareText",
                                                   "shareImage",
                                                   "logEvent",
                                                   "showMorePocketChangeGames",
                                                   "isRewardedVideoAvailable",
                                                   "isRewardedVideoAvailableFiltered",
                                                   "requestRewardedVideo",
                                                   "requestRewardedVideoFiltered",
                                                   "customOptIn",
                                                   "customOptInFiltered",
                                                   "supplyRewardUI",
                                                   "listenForCurrencyEvent",
                                                   "showCurrencyOffer",
                                                   "initPocketChange",
                                                   "showRewardScreen",
                                                   "showShopScreen",
                                                   "coinsInit",
                                                   "coinsGetLoggedIn",
                                                   "coinsGetUsername",
                                                   "coinsGrant",
                                                   "coinsSpend",
                                                   "gamedataSubscribeEmail",
                                                   "gamedataLogStat"};
    return names;
}

std::filesystem::path FakeHost::gameModuleFile() {
    // The build's application folder, unless the environment names another.
    const char* appDir = std::getenv("HO_APP_DIR");
    return std::filesystem::path(appDir ? appDir : HO_BUILD_APP_DIR) / "game.clip";
}

FakeHost::FakeHost(const std::filesystem::path& moduleFile) {
    // An empty function keeps the name present in the facade while its calls answer null, which
    // differs from an operation that is absent.
    for (const auto& name : facadeOperations())
        handlers_[name] = Function();
    std::string error;
    module_ = Module::loadBytes(readBytes(moduleFile), moduleFile.filename().string(), &error);
    if (!module_)
        throw std::runtime_error("FakeHost: " + error);
    // gameClass reads module_, so the lookup has to follow the load. It throws when the bridge
    // class is absent.
    bridge_ = gameClass(kBridgeClass);
}

ModuleClass FakeHost::gameClass(const std::string& qualifiedName) const {
    std::string error;
    auto found = module_->findClass(qualifiedName, &error);
    if (!found)
        throw std::runtime_error("FakeHost: " + error);
    return *found;
}

// Facade functions look their handler up by name on each call, so replacing a known one takes
// effect in the record the game already holds. A new name needs a new record, written here only if
// fillFields has run; before that, fillFields will include it.
void FakeHost::setFacadeHandler(const std::string& name, Function handler) {
    // Read before the assignment below, because indexing the map adds the name.
    const bool known = handlers_.contains(name);
    handlers_[name] = std::move(handler);
    if (!known && fieldsFilled_)
        check(bridge_->set("wrapperAPI", facade()), "wrapperAPI");
}

void FakeHost::setFacadeResult(const std::string& name, Value result) {
    setFacadeHandler(name, [result](const List&) { return result; });
}

// The game gets a new record without the name. If it kept the old record, a call there is still
// recorded but answers null, as the handler is no longer found.
void FakeHost::removeFacadeOperation(const std::string& name) {
    handlers_.erase(name);
    if (fieldsFilled_)
        check(bridge_->set("wrapperAPI", facade()), "wrapperAPI");
}

// One reaction is kept for each name, so a later one replaces the earlier.
void FakeHost::onCommand(const std::string& name, std::function<void(const Command&)> reaction) {
    reactions_[name] = std::move(reaction);
}

// Builds a record with one function for each name in handlers_. A call is recorded before its
// handler runs, so it stays in the list even if the handler throws.
Value FakeHost::facade() {
    Value record = Value::record();
    for (const auto& entry : handlers_) {
        // The function captures this copy, so its name stays valid after the map entry is erased.
        const std::string name = entry.first;
        record.set(name, Function([this, name](const List& args) {
                       facadeCalls_.push_back({name, args});
                       const auto it = handlers_.find(name);
                       return it != handlers_.end() && it->second ? it->second(args) : Value();
                   }));
    }
    return record;
}

void FakeHost::fillFields(const std::string& platformName) {
    // From here on, adding or removing an operation writes the facade again.
    fieldsFilled_ = true;
    check(bridge_->set("platform", platformName), "platform");
    check(bridge_->set("playerName", "Guest"), "playerName");
    check(bridge_->set("wrapperAPI", facade()), "wrapperAPI");
    check(bridge_->set("config.showQuitButtons", true), "config.showQuitButtons");
    check(bridge_->set("config.showMoreGamesButtons", true), "config.showMoreGamesButtons");
    check(bridge_->set("config.showLeaderboardButtons", false), "config.showLeaderboardButtons");
}

void FakeHost::containerReady() {
    // The game passes the command name, the game id and the argument list, in that order.
    const Value callback = Function([this](const List& args) {
        Command command{args.at(0).asText(), args.at(1).asText(), args.at(2).list()};
        // Recording comes first so that a reaction finds its own command in commands(). The
        // reaction gets the local copy, which stays valid even if it makes the game send more
        // commands and the vector grows.
        commands_.push_back(command);
        const auto it = reactions_.find(command.name);
        if (it != reactions_.end())
            it->second(command);
        return Value();
    });
    check(bridge_->call("__containerReady", {callback}), "__containerReady");
}

// With GameFirst the game's side runs before any field is written; with HostFirst it runs after
// "qmSetPlatform" has been sent. gameReady is called once in either order.
void FakeHost::handshake(Order order, const std::function<void()>& gameReady) {
    if (order == Order::GameFirst)
        gameReady();
    fillFields();
    containerReady();
    // The name is read back from the bridge, so the second write repeats what the game holds at
    // that moment.
    setPlatform(bridge_->get("platform").value.asText());
    if (order == Order::HostFirst)
        gameReady();
}

void FakeHost::sendMessage(const std::string& type) {
    check(bridge_->call("__onContainerMessage", {type, List{0}}), "__onContainerMessage");
}

void FakeHost::setPlatform(const std::string& platformName) {
    // The field is written before the message, so a listener that reads it finds the new name.
    check(bridge_->set("platform", platformName), "platform");
    sendMessage("qmSetPlatform");
}

// The quitting message and the disposal both run the game's code, so they come before the unload.
// A bridge without "__dispose" is accepted and records no error.
void FakeHost::unloadGame() {
    sendMessage("qmwGameQuitting");
    if (bridge_->has("__dispose"))
        check(bridge_->call("__dispose"), "__dispose");
    module_->unload();
}

// Names are in the order sent, with repeats kept, so tests can compare whole sequences.
std::vector<std::string> FakeHost::commandNames() const {
    std::vector<std::string> names;
    for (const auto& c : commands_)
        names.push_back(c.name);
    return names;
}

std::vector<std::string> FakeHost::facadeCallNames() const {
    std::vector<std::string> names;
    for (const auto& c : facadeCalls_)
        names.push_back(c.name);
    return names;
}

// The label shows which step failed: a refused platform write is kept as "platform: " and the
// error text.
void FakeHost::check(const platform::module::Result& result, const std::string& what) {
    if (!result.ok())
        errors_.push_back(what + ": " + result.error);
}

}  // namespace fakes::host
