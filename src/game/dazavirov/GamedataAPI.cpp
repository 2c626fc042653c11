/*
 * Forwards game-data requests to the host by operation name. Arguments go in a fixed order with
 * the two callbacks last, each wrapped by guarded; the call's own result is dropped, so a caller
 * learns the outcome only through the callbacks.
 */
#include "game/dazavirov/GamedataAPI.h"

#include "game/dazavirov/DAZaviROV.h"

namespace dazavirov {

using ::platform::value::Function;

void GamedataAPI::subscribe(const std::string& email, const std::string& name,
                            const Function& success, const Function& failure) const {
    DAZaviROV::apiCall("gamedataSubscribeEmail",
                       {email, name, DAZaviROV::guarded(success), DAZaviROV::guarded(failure)});
}

void GamedataAPI::logStat(int32_t statId, const std::string& data, const Function& success,
                          const Function& failure) const {
    DAZaviROV::apiCall("gamedataLogStat",
                       {statId, data, DAZaviROV::guarded(success), DAZaviROV::guarded(failure)});
}

}  // namespace dazavirov
