/*
 * Passes analytics and A/B testing requests to the host by operation name, with the arguments in
 * the order the method takes them. The setup and event calls drop the host's answer, while the two
 * queries convert it to a bool or an optional text.
 */
#include "game/dazavirov/InsightsAPI.h"

#include "game/dazavirov/DAZaviROV.h"

namespace dazavirov {

void InsightsAPI::init(const std::string& applicationKey, const std::string& privateKey) const {
    DAZaviROV::apiCall("insightsInit", {applicationKey, privateKey});
}

void InsightsAPI::loadAB(const std::string& projectName) const {
    DAZaviROV::apiCall("insightsLoadAB", {projectName});
}

void InsightsAPI::recordEvent(const std::string& eventName) const {
    DAZaviROV::apiCall("insightsEvent", {eventName});
}

bool InsightsAPI::isABLoaded(const std::string& projectName) const {
    return DAZaviROV::apiCall("insightsIsABLoaded", {projectName}).asBool();
}

// Check the optional before use, even when a default was given.
std::optional<std::string> InsightsAPI::getABVariable(const std::string& projectName,
                                                      const std::string& variable,
                                                      const std::string& defaultValue) const {
    return DAZaviROV::textResult(
        DAZaviROV::apiCall("insightsGetABVariable", {projectName, variable, defaultValue}));
}

}  // namespace dazavirov
