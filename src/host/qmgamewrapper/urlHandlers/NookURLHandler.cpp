/*
 * Counts a link, then shows a product through the Nook shop extension or leaves the link to the
 * system.
 */
#include "host/qmgamewrapper/urlHandlers/NookURLHandler.h"

#include "host/qmgamewrapper/urlHandlers/LinkSteps.h"
#include "platform/ext/ContextSlot.h"

namespace qmgamewrapper::urlHandlers {

namespace {

platform::ext::ExtensionContext* nookShop() {
    static platform::ext::ContextSlot slot(NookURLHandler::SHOP_EXTENSION_ID, "");
    return slot.get();
}

}  // namespace

void NookURLHandler::handleURL(const SimpleURL& url) {
    LinkSteps::count(url);
    if (url.protocol == SPECIAL_SCHEME) {
        // The return below applies with or without a shop context, so a "nookdetails" link is
        // never handed to the system.
        if (auto* shop = nookShop())
            shop->call("showProductDetails", url.rest);
        return;
    }
    LinkSteps::openWithSystem(url);
}

}  // namespace qmgamewrapper::urlHandlers
