#pragma once

#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"

namespace qmgamewrapper::urlHandlers {

/// Counts every link; a "nookdetails" link opens the product's page in the Nook shop.
class NookURLHandler : public IURLHandler {
public:
    static constexpr const char* SPECIAL_SCHEME = "nookdetails";
    static constexpr const char* SHOP_EXTENSION_ID = "com.nook.shop";

    void handleURL(const SimpleURL& url) override;
};

}  // namespace qmgamewrapper::urlHandlers
