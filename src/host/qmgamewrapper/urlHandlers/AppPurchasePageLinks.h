#pragma once

#include <string>

namespace qmgamewrapper::urlHandlers {

/// One store link of directLinks.xml: the app it leads to and its store page.
struct AppPurchasePageLinks {
    std::string packageName;
    std::string url;
};

}  // namespace qmgamewrapper::urlHandlers
