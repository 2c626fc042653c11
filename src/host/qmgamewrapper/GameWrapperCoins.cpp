// The facade's coin-server and game-data calls. The game's callbacks are held until the
// outcome and called once, or dropped with the game.
#include "host/apis/QMCoinsAPI.h"
#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/gamehost/FacadeArguments.h"

namespace qmgamewrapper {

using apis::QMCoinsAPI;
using apis::QMGameDataAPI;
using gamehost::FacadeArguments;
using platform::value::List;
using platform::value::Value;

// Starts the coin session for the game: asks for the currency schemas, then logs in with the
// device id. The onAuth hook is one static slot, so a later call replaces the earlier hook. It
// copies appId and does not hold this wrapper, so it can run after the wrapper has gone.
void GameWrapper::coinsInit(const std::string& appId, int32_t gameId) {
    QMCoinsAPI::getCurrencySchemas();
    QMCoinsAPI::loginFromDevice(getDeviceId(), gameId);
    // The install is granted once the login has succeeded; the reply itself is not needed.
    QMCoinsAPI::onAuth = [appId](const Value&) { QMCoinsAPI::grantAppInstall(appId); };
    coinsAppId_ = appId;
    coinsGameId_ = gameId;
}

void GameWrapper::addCoinOperations(std::map<std::string, Operation>& table) {
    table["coinsInit"] = [this](const List& args) {
        const FacadeArguments a(args);
        coinsInit(a.text(0), a.whole(1));
        return Value();
    };
    // The login state is read at each call, not when the table is built, so the game sees a login
    // that finishes later.
    table["coinsGetLoggedIn"] = [](const List&) { return Value(QMCoinsAPI::loggedIn); };
    table["coinsGetUsername"] = [](const List&) {
        return Value(QMCoinsAPI::loggedIn ? QMCoinsAPI::username : std::string("Guest"));
    };
    // Arguments 0 to 3 describe the grant; 4 and 5 are the success and error callbacks, hence the
    // 4 passed to serverCall.
    table["coinsGrant"] = [this](const List& args) {
        // Capturing args by reference is sound only because serverCall runs this function before
        // it returns. Keeping it for later would leave the reference dangling.
        return serverCall(args, 4, [&args](auto onSuccess, auto onError) {
            const FacadeArguments a(args);
            QMCoinsAPI::grantCurrency(a.text(0), a.whole(1), a.text(2), a.text(3), onSuccess,
                                      onError);
        });
    };
    // Same argument layout as coinsGrant, with the callbacks at 4 and 5.
    table["coinsSpend"] = [this](const List& args) {
        return serverCall(args, 4, [&args](auto onSuccess, auto onError) {
            const FacadeArguments a(args);
            QMCoinsAPI::spendCurrency(a.text(0), a.whole(1), a.text(2), a.text(3), onSuccess,
                                      onError);
        });
    };
    // Two data arguments here, so the callbacks sit at 2 and 3.
    table["gamedataLogStat"] = [this](const List& args) {
        return serverCall(args, 2, [&args](auto onSuccess, auto onError) {
            const FacadeArguments a(args);
            QMGameDataAPI::logStat(a.whole(0), a.text(1), onSuccess, onError);
        });
    };
    table["gamedataSubscribeEmail"] = [this](const List& args) {
        return serverCall(args, 2, [&args](auto onSuccess, auto onError) {
            const FacadeArguments a(args);
            QMGameDataAPI::subscribe(a.text(0), a.text(1), onSuccess, onError);
        });
    };
}

}  // namespace qmgamewrapper
