#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/qmgamewrapper/AppContext.h"
#include "platform/classic/Matrix.h"

namespace qmgamewrapper::controllers {

/// What the app controller gives the more-games page it opens.
struct MoreGamesRequest {
    platform::classic::Rect rect;
    /// The page's close command: the controller's closeMoreGames.
    std::function<void()> close;
    std::shared_ptr<AppContext> context;
    std::string gameId;
    /// Empty: the context's more-games site.
    std::string newBaseUrl;
};

}  // namespace qmgamewrapper::controllers
