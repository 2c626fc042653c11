/*
 * Opens a special-scheme link as an Android view intent with the text of the whole url, and passes
 * any other link to the system.
 */
#include "qmgamewrapper/urlHandlers/SnappCloudURLHandler.h"

#include "android/AndroidOS.h"
#include "qmgamewrapper/QMGameWrapper.h"
#include "qmgamewrapper/urlHandlers/LinkSteps.h"

namespace qmgamewrapper::urlHandlers {

void SnappCloudURLHandler::handleURL(const SimpleURL& url) {
    if (url.protocol == SPECIAL_SCHEME) {
        const std::string link = url.toString();
        android::AndroidOS::launchViewIntent(link);
        QMGameWrapper::debug(link);
        return;
    }
    LinkSteps::openWithSystem(url);
}

}  // namespace qmgamewrapper::urlHandlers
