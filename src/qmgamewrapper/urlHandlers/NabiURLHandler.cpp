/*
 * Counts every link, then gives url.rest of a special-scheme link to the Nabi store launcher and
 * passes any other link to the system.
 */
#include "qmgamewrapper/urlHandlers/NabiURLHandler.h"

#include "qmgamewrapper/QMGameWrapper.h"
#include "qmgamewrapper/urlHandlers/LinkSteps.h"
#include "wrappertools/WrapperTools.h"

namespace qmgamewrapper::urlHandlers {

void NabiURLHandler::handleURL(const SimpleURL& url) {
    LinkSteps::count(url);
    if (url.protocol == SPECIAL_SCHEME) {
        QMGameWrapper::debug("opening package:" + url.rest);
        wrappertools::WrapperTools::launchNabiStore(url.rest);
        return;
    }
    LinkSteps::openWithSystem(url);
}

}  // namespace qmgamewrapper::urlHandlers
