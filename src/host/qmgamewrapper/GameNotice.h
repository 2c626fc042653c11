#pragma once

#include <string>

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/controllers/AppController.h"

namespace qmgamewrapper {

/// A container message to the hosted game from a part of the host that is not the game host
/// itself. Without an app controller, or while no game is loaded, the message is dropped.
struct GameNotice {
    static void send(const std::string& type) {
        if (QMGameWrapper::appController)
            QMGameWrapper::appController->notifyGame(type);
    }
};

}  // namespace qmgamewrapper
