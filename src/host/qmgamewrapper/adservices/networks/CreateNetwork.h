#pragma once

#include <memory>
#include <type_traits>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/adservices/AdNetworkBase.h"

namespace qmgamewrapper::adservices::networks {

/// Makes a network's adapter the way the host's start-up does, inside its guarded block: only
/// when the build has the adapter's settings key (any value, the empty one included), and
/// with its registration as the last step. Null without the key; throws what the making
/// throws, and a network that fails to start is then registered nowhere.
template <typename Adapter>
std::shared_ptr<Adapter> createIfKeyed() {
    if (!ALSettings::getSetting(Adapter::SETTINGS_KEY))
        return nullptr;
    if constexpr (std::is_base_of_v<AdNetworkBase, Adapter>)
        return AdNetworkBase::create<Adapter>();
    else
        return std::make_shared<Adapter>();
}

}  // namespace qmgamewrapper::adservices::networks
