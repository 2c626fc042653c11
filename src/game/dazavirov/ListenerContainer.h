#pragma once

#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace dazavirov {

class DAZaviROV;

/// A game listener. Listeners are told apart by identity, so the game keeps the pointer it
/// added to remove it again.
using ListenerRef = std::shared_ptr<const ::platform::events::Listener>;

/// One listener the game registered through the bridge, kept so that the host's disposal of
/// the bridge can remove it.
struct ListenerContainer {
    std::string type;
    ListenerRef listener;
    bool useCapture = false;
    DAZaviROV* target = nullptr;

    bool equals(const std::string& otherType, const ListenerRef& otherListener,
                bool otherCapture) const {
        return type == otherType && listener == otherListener && useCapture == otherCapture;
    }
    void dispose() { *this = {}; }
};

}  // namespace dazavirov
