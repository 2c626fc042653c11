#pragma once

#include <memory>

#include "host/qmgamewrapper/AppContext.h"
#include "platform/classic/Matrix.h"

namespace qmgamewrapper {
namespace controllers {
class AppController;
}
namespace gamehost {
class HostDisplay;
}
}  // namespace qmgamewrapper

namespace qmgamewrapper::startup {

/// The launcher build's controller (setting `mod` "multi"). Throws when it cannot be made.
std::shared_ptr<controllers::AppController> createMultiAppController(
    gamehost::HostDisplay& display, platform::classic::Rect screenRect,
    std::shared_ptr<AppContext> context);

}  // namespace qmgamewrapper::startup
