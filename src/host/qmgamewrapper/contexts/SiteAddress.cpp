/*
 * Turns a build setting into a site root, asking the address policy before the value is used, so a
 * caller can append a relative path to a non-empty result without adding a slash.
 */
#include "host/qmgamewrapper/contexts/SiteAddress.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "platform/http/AddressPolicy.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::contexts {

std::string SiteAddress::root(const std::string& key) {
    auto address = ALSettings::getSetting(key);
    if (!address || address->empty())
        return "";
    if (auto refusal = platform::http::AddressPolicy::refusal(*address)) {
        platform::runtime::Log::debug("Store context: setting " + key +
                                      " is not used: " + *refusal);
        return "";
    }
    return address->back() == '/' ? *address : *address + "/";
}

}  // namespace qmgamewrapper::contexts
