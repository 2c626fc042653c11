#include "host/qmgamewrapper/startup/ControllerBlock.h"

#include "host/qmgamewrapper/controllers/AppController.h"
#include "host/qmgamewrapper/startup/GuardedBlock.h"

namespace qmgamewrapper::startup {

std::shared_ptr<controllers::AppController> createMultiAppController(gamehost::HostDisplay&,
                                                                     platform::classic::Rect,
                                                                     std::shared_ptr<AppContext>) {
    throw MissingComponent("MultiAppController");
}

}  // namespace qmgamewrapper::startup
