/*
 * Makes the launcher's controller and returns it as its base type, so callers need not include the
 * concrete class. The display is passed by reference, the context is moved on.
 */
#include "host/qmgamewrapper/startup/ControllerBlock.h"

#include "host/qmgamewrapper/controllers/MultiAppController.h"

namespace qmgamewrapper::startup {

std::shared_ptr<controllers::AppController> createMultiAppController(
    gamehost::HostDisplay& display, platform::classic::Rect screenRect,
    std::shared_ptr<AppContext> context) {
    return std::make_shared<controllers::MultiAppController>(display, screenRect,
                                                             std::move(context));
}

}  // namespace qmgamewrapper::startup
