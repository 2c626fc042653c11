#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/qmgamewrapper/AppContext.h"

namespace qmgamewrapper::contexts {

/// The choice of the build's store context by the text of setting `ctx`.
struct ContextChoice {
    /// Makes the context the text names exactly (any other text, or none, gives the desktop
    /// context), keeps it in QMGameWrapper::ctx and writes its debug line. The "desktop"
    /// context also takes the window's size from settings `wid` and `hei`.
    static std::shared_ptr<AppContext> setContext(const std::optional<std::string>& ctx);
};

}  // namespace qmgamewrapper::contexts
