#pragma once

#include "host/qmgamewrapper/controllers/AppController.h"

namespace qmgamewrapper::controllers {

/// The controller of a build that hosts one game: it starts that game, and the game's quit
/// ends the app.
class SingleAppController : public AppController {
public:
    using AppController::AppController;

    void start() override;

protected:
    void onGameQuit() override;
};

}  // namespace qmgamewrapper::controllers
