// The game host's opening of other apps' store pages, for the game's command and the
// promotion overlays' action.
#include "host/qmgamewrapper/GameWrapper.h"
#include "host/qmgamewrapper/contexts/AppPurchasePage.h"
#include "host/qmgamewrapper/controllers/AppController.h"

namespace qmgamewrapper {

void GameWrapper::onOpenAppPurchasePage(const std::string& packageId) {
    contexts::AppPurchasePage page(*context, *urlHandler, log);
    page.open(packageId, [this] {
        if (appController)
            appController->showMoreGames();
        else
            log("More games: no app controller to show the page", 0);
    });
}

}  // namespace qmgamewrapper
