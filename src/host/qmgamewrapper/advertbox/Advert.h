#pragma once

#include <memory>
#include <string>

#include "host/qmgamewrapper/advertbox/AdvertFeed.h"
#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"
#include "platform/classic/Group.h"
#include "platform/classic/PictureLoader.h"
#include "platform/events/ListenerHandle.h"

namespace qmgamewrapper::advertbox {

/// One advert: its picture, and a tap that counts the follow and opens the link through the
/// store context's URL handler.
class Advert : public platform::classic::Group {
public:
    Advert(const AdvertEntry& entry, std::shared_ptr<urlHandlers::IURLHandler> urlHandler,
           std::string gameId);
    std::string className() const override { return "qmgamewrapper::advertbox::Advert"; }

    /// Loads the picture, scaled by the number in setting `ads` (1 without it).
    void loadImage();
    void onTap();

    std::string id;
    std::string imageUrl;
    std::string link;
    std::string gameId;

private:
    void onImageLoaded();

    std::shared_ptr<urlHandlers::IURLHandler> urlHandler_;
    std::shared_ptr<platform::classic::PictureLoader> loader_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::advertbox
