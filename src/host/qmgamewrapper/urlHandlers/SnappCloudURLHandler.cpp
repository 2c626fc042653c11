/*
 * Sends "appplace" links to Android's view intent and leaves the others to the system opener.
 */
#include "host/qmgamewrapper/urlHandlers/SnappCloudURLHandler.h"

#include "host/android/AndroidOS.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/urlHandlers/LinkSteps.h"

namespace qmgamewrapper::urlHandlers {

void SnappCloudURLHandler::handleURL(const SimpleURL& url) {
    if (url.protocol == SPECIAL_SCHEME) {
        // The link is joined again because the intent gets it with its scheme, not the rest alone.
        const std::string link = url.toString();
        android::AndroidOS::launchViewIntent(link);
        QMGameWrapper::debug(link);
        return;
    }
    LinkSteps::openWithSystem(url);
}

}  // namespace qmgamewrapper::urlHandlers
