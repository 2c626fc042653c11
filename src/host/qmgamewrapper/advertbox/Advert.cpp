/*
 * Shows one advert as a tappable picture. Construction sets up the tap listener and starts the
 * picture load, and smoothing waits until the picture has arrived. A tap first records the
 * statistic and then hands the link to the URL handler.
 */
#include "host/qmgamewrapper/advertbox/Advert.h"

#include <cstdlib>
#include <stdexcept>

#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/urlHandlers/SimpleURL.h"
#include "platform/classic/ImageNode.h"
#include "platform/classic/MouseEvents.h"

namespace qmgamewrapper::advertbox {

namespace {

/// The picture scale of setting `ads`; 1 when absent or not a positive number.
double pictureScale() {
    const auto text = ALSettings::getSetting("ads");
    if (!text)
        return 1;
    char* end = nullptr;
    const double scale = std::strtod(text->c_str(), &end);
    // The whole text must be a number: "1.5" gives 1.5, while "1.5x", an empty text, "0" and "-2"
    // all give 1.
    return end != text->c_str() && *end == '\0' && scale > 0 ? scale : 1;
}

}  // namespace

Advert::Advert(const AdvertEntry& entry, std::shared_ptr<urlHandlers::IURLHandler> urlHandler,
               std::string gameId_)
    : id(entry.id),
      imageUrl(entry.imageUrl),
      link(entry.link),
      gameId(std::move(gameId_)),
      urlHandler_(std::move(urlHandler)) {
    setName("advert_" + id);
    setButtonMode(true);
    // Clicks on the picture are reported by the advert itself, where the listener below sits.
    setMouseChildren(false);
    listeners_ += addEventListener(platform::classic::mouse_events::CLICK,
                                   [this](platform::events::Event&) { onTap(); });
    loadImage();
}

void Advert::loadImage() {
    loader_ = std::make_shared<platform::classic::PictureLoader>();
    const double scale = pictureScale();
    loader_->setScaleX(scale);
    loader_->setScaleY(scale);
    QMGameWrapper::debug("loading ad");
    // Listening starts before load(), so that the completion cannot be missed.
    listeners_ += loader_->addEventListener(platform::classic::PictureLoader::COMPLETE,
                                            [this](platform::events::Event&) { onImageLoaded(); });
    addChild(loader_);
    loader_->load(imageUrl);
}

void Advert::onImageLoaded() {
    if (auto picture = loader_->content())
        picture->setSmoothing(true);
    else
        QMGameWrapper::debug("can't smooth ad");
}

void Advert::onTap() {
    // A std::logic_error from the count is only logged, so the link still opens.
    try {
        apis::QMGameDataAPI::logStat(apis::QMGameDataAPI::STAT_ADVERT_FOLLOW, id);
    } catch (const std::logic_error& e) {
        QMGameWrapper::debug(std::string("advert: follow not counted: ") + e.what());
    }
    // Without a handler the tap is still counted, but nothing opens.
    if (urlHandler_)
        urlHandler_->handleURL(urlHandlers::SimpleURL::parseString(link));
}

}  // namespace qmgamewrapper::advertbox
