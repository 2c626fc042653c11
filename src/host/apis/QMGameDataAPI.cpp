/*
 * Sends statistics and other game-data calls and keeps the identity they go out under. Calls that
 * carry an identity pass through send, which refuses to work before init and puts the identity
 * pairs in front; sendPlain then hands the call to an APICall, held in a map while it waits for
 * its reply. In a launcher build the class-wide gameId switches between the main game and the
 * loaded module, so the moment at which a statistic is logged decides which game it counts for.
 */
#include "host/apis/QMGameDataAPI.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "host/apis/APICall.h"
#include "host/extensions/ReferralExtension.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/tessid/Tessid.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace apis {

using platform::runtime::Log;

std::string QMGameDataAPI::gameId;
std::string QMGameDataAPI::deviceId;
std::string QMGameDataAPI::context;
bool QMGameDataAPI::comboGame = false;

namespace {

// Private counterpart of the class's public fields, grouped so that reset can replace it in one
// assignment. mainGameId holds the id given to init while gameId names a loaded module, and
// comboStart has meaning only while comboLoaded is true.
struct State {
    bool initialised = false;
    std::string mainGameId;
    bool comboLoaded = false;
    double comboStart = 0;
    std::map<uint64_t, std::unique_ptr<APICall>> calls;
    uint64_t nextCall = 0;
};

State& state() {
    static State s;
    return s;
}

// Gives 0 when no run loop is current, so a module loaded and unloaded without one is reported as
// played for 0 seconds.
double now() {
    auto* loop = platform::runtime::RunLoop::current();
    return loop ? loop->now() : 0;
}

void sendPlain(const std::string& name, const platform::http::Variables& pairs,
               QMGameDataAPI::Callback onSuccess, QMGameDataAPI::Callback onError) {
    const std::string root = qmgamewrapper::ALSettings::getSetting("gdu").value_or("");
    const uint64_t id = state().nextCall++;
    // The map owns the call until the last callback erases it by id; pendingCalls counts these
    // entries.
    state().calls[id] =
        std::make_unique<APICall>(root, name, pairs, std::move(onSuccess), std::move(onError),
                                  [id] { state().calls.erase(id); });
}

void send(const std::string& name, platform::http::Variables pairs,
          QMGameDataAPI::Callback onSuccess, QMGameDataAPI::Callback onError) {
    if (!state().initialised)
        throw std::logic_error(QMGameDataAPI::NOT_INITIALIZED);
    // The identity goes in front of the call's own pairs: logStat(31, "g2") sends game_id, device,
    // context, stat=31, data=g2 in that order.
    pairs.insert(pairs.begin(), {{"game_id", QMGameDataAPI::gameId},
                                 {"device", QMGameDataAPI::deviceId},
                                 {"context", QMGameDataAPI::context}});
    sendPlain(name, pairs, std::move(onSuccess), std::move(onError));
}

}  // namespace

void QMGameDataAPI::init(const std::string& gameId_, const std::string& deviceId_,
                         const std::string& context_, bool comboGame_) {
    gameId = gameId_;
    // Every device without the referral extension gives the same fallback id, and would share
    // one server record: the install's own id names it instead.
    const bool sharedId = deviceId_.empty() ||
                          deviceId_ == extensions::ReferralExtension::NO_DEVICE_ID ||
                          deviceId_ == extensions::ReferralExtension::FAILED_DEVICE_ID;
    deviceId = sharedId ? tessid::Tessid::getTessid() : deviceId_;
    context = context_;
    comboGame = comboGame_;
    state().mainGameId = gameId_;
    state().initialised = true;
}

void QMGameDataAPI::logStat(int32_t stat, const std::string& data, Callback onSuccess,
                            Callback onError) {
    platform::http::Variables pairs = {{"stat", std::to_string(stat)}};
    if (!data.empty())
        pairs.emplace_back("data", data);
    send("logStat", std::move(pairs), std::move(onSuccess), std::move(onError));
}

void QMGameDataAPI::subscribe(const std::string& email, const std::string& name, Callback onSuccess,
                              Callback onError) {
    platform::http::Variables pairs = {{"email", email}};
    if (!name.empty())
        pairs.emplace_back("name", name);
    send("subscribe", std::move(pairs), std::move(onSuccess), std::move(onError));
}

void QMGameDataAPI::getRewardedAdOrder(Callback onSuccess, Callback onError) {
    sendPlain("getRewardedAdOrder", {}, std::move(onSuccess), std::move(onError));
}

void QMGameDataAPI::comboGameLoaded(const std::string& loadedId) {
    if (!comboGame)
        return;
    if (state().comboLoaded)
        Log::debug(BAD_GAME_SWITCH);
    // Logged before gameId changes, so a load that starts from the main game is filed under the
    // main game's id, with the module's id as the data.
    logStat(STAT_COMBOGAME_LOAD, loadedId);
    gameId = loadedId;
    state().comboStart = now();
    state().comboLoaded = true;
}

void QMGameDataAPI::unloadComboGame() {
    if (!comboGame || !state().comboLoaded)
        return;
    const std::string unloaded = gameId;
    // The main id must be back before logStat below, so that the unload is filed under the main
    // game too; the module's id survives in the local copy.
    gameId = state().mainGameId;
    state().comboLoaded = false;
    // A module g2 loaded at 1000 and unloaded at 66500 was played for 65500 ms; the integer
    // division drops the remainder and the data reads "g2,65".
    const auto playedMs = static_cast<int32_t>(now() - state().comboStart);
    logStat(STAT_COMBOGAME_UNLOAD, unloaded + "," + std::to_string(playedMs / 1000));
}

size_t QMGameDataAPI::pendingCalls() {
    return state().calls.size();
}

void QMGameDataAPI::reset() {
    const uint64_t nextCall = state().nextCall;
    state() = State();
    // Ids are never reused, so a late clean-up of a forgotten call finds nothing.
    state().nextCall = nextCall;
    gameId.clear();
    deviceId.clear();
    context.clear();
    comboGame = false;
}

}  // namespace apis
