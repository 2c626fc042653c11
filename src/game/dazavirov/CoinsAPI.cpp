/*
 * Forwards coin operations to the host facade through DAZaviROV::apiCall(), each under a fixed
 * operation name with positional arguments. The class holds no state. Unlike callHost(), apiCall()
 * does not ask for an instance, so these calls do not depend on create().
 */
#include "game/dazavirov/CoinsAPI.h"

#include "game/dazavirov/DAZaviROV.h"

namespace dazavirov {

using ::platform::value::Function;
using ::platform::value::Value;

void CoinsAPI::init(const std::string& appId, int32_t gameId) const {
    DAZaviROV::apiCall("coinsInit", {appId, gameId});
}

bool CoinsAPI::loggedIn() const {
    return DAZaviROV::apiCall("coinsGetLoggedIn", {}).asBool();
}

// No name comes back when the host lacks the operation, when it throws and the report is sent, or
// when its result is not text.
std::optional<std::string> CoinsAPI::username() const {
    return DAZaviROV::textResult(DAZaviROV::apiCall("coinsGetUsername", {}));
}

// Both callbacks are wrapped by guarded(), so an answer that arrives after dispose() does not
// reach the game; an omitted callback goes out as an empty Value.
void CoinsAPI::grantCurrency(const std::string& currency, int32_t amount, const std::string& reason,
                             const std::string& trigger, const Function& success,
                             const Function& failure) const {
    DAZaviROV::apiCall("coinsGrant", {currency, amount, reason, trigger,
                                      DAZaviROV::guarded(success), DAZaviROV::guarded(failure)});
}

void CoinsAPI::spendCurrency(const std::string& currency, int32_t amount, const std::string& reason,
                             const std::string& trigger, const Function& success,
                             const Function& failure) const {
    DAZaviROV::apiCall("coinsSpend", {currency, amount, reason, trigger,
                                      DAZaviROV::guarded(success), DAZaviROV::guarded(failure)});
}

}  // namespace dazavirov
