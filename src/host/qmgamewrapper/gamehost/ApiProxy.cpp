/*
 * Turns each host message into a call by name on the game's bridge class and hands the result to
 * report, which logs a failure and lets the host carry on.
 */
#include "host/qmgamewrapper/gamehost/ApiProxy.h"

#include "host/qmgamewrapper/QMGameWrapper.h"

namespace qmgamewrapper::gamehost {

using platform::value::List;

void ApiProxy::tellGameAPIReady() const {
    report(apiClass.call("__containerReady", {apiCallback}), "__containerReady");
}

void ApiProxy::notifyGame(const std::string& type) const {
    report(apiClass.call("__onContainerMessage", {type, List{0}}), "message " + type);
}

void ApiProxy::dispose() const {
    // The entry point is optional, so a class without it is not logged as a failure.
    if (apiClass.has("__dispose"))
        report(apiClass.call("__dispose"), "__dispose");
}

void ApiProxy::report(const platform::module::Result& result, const std::string& what) const {
    if (!result.ok())
        QMGameWrapper::debug("ApiProxy: " + what + " failed: " + result.error);
}

}  // namespace qmgamewrapper::gamehost
