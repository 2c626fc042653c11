/*
 * Runs the in-game advert box from feed to screen. A load builds a container and asks for the
 * packaged feed or the server's; the text is parsed, and its adverts go into a rotator inside that
 * container. When the server's feed fails, cannot be used or is empty, the packaged one is tried
 * instead. Showing and hiding only attach or detach the container, so the rotator survives a
 * hidden spell. Shutting down a loaded box is final: later loads and late feed results are
 * ignored.
 */
#include "host/qmgamewrapper/advertbox/InGameAd.h"

#include <stdexcept>

#include "host/apis/QMGameDataAPI.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/http/PercentEncoding.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::advertbox {

using platform::classic::Stage;

InGameAd::InGameAd(Stage& stage, std::shared_ptr<AppContext> context, std::string gameId_)
    : log([](const std::string& text, int) { platform::runtime::Log::debug(text); }),
      gameId(std::move(gameId_)),
      stage_(std::static_pointer_cast<Stage>(stage.shared_from_this())),
      context_(std::move(context)),
      loader_([this](const std::string& text) { onFeedLoaded(text); },
              [this](const std::string& error) { onFeedFailed(error); }) {}

void InGameAd::loadAndShowAd(int32_t x, int32_t y) {
    auto stage = stage_.lock();
    if (disposed_ || !stage || !context_)
        return;
    double sx = 1, sy = 1;
    if (ALSettings::getSetting("stg") == "noScaleForced") {
        // The long design side belongs to the width in landscape and to the height otherwise. A
        // landscape stage twice as wide as DESIGN_LONG_SIDE gives sx 2, so an x of 100 lands at
        // 200 and the content is drawn twice as wide.
        const bool landscape = QMGameWrapper::ORIENTATION == "landscape";
        sx = stage->stageWidth() / (landscape ? DESIGN_LONG_SIDE : DESIGN_SHORT_SIDE);
        sy = stage->stageHeight() / (landscape ? DESIGN_SHORT_SIDE : DESIGN_LONG_SIDE);
    }
    container_ = std::make_shared<platform::classic::Group>();
    container_->setName("InGameAd");
    container_->setPosition(x * sx, y * sy);
    container_->setScaleX(sx);
    container_->setScaleY(sy);
    if (!context_->useMoreGames) {
        QMGameWrapper::debug("loading:" + context_->localAdURL);
        log("loading:" + context_->localAdURL, 0);
        requestLocalFeed();
    } else {
        // The game id is the build's or a launcher slot's word; encoding keeps the query whole.
        const std::string address =
            context_->inGameAdURL + "&g=" + platform::http::percentEncode(gameId);
        QMGameWrapper::debug("Loading Ad InGameAd: " + address);
        // This failure takes the same route as a failed download, so the packaged feed is loaded
        // next.
        if (context_->inGameAdURL.empty())
            loader_.fail("this build names no advert server");
        else
            loader_.load(address);
    }
    // Set before any outcome can arrive, so a hideAd() during the load still keeps the box hidden.
    visible_ = true;
}

void InGameAd::requestLocalFeed() {
    localRead_ = true;
    loader_.load(context_->localAdURL);
}

void InGameAd::onFeedLoaded(const std::string& text) {
    if (disposed_)
        return;
    log("Ad Loaded successfully.", 0);
    // Remembered now, because requestLocalFeed() changes the flag.
    const bool wasLocal = localRead_;
    std::string error;
    auto feed = AdvertFeed::parse(text, &error);
    if (!feed) {
        // Nothing is left to fall back on, so an unusable packaged feed ends the attempt.
        if (wasLocal) {
            log("[ERROR] the packaged advert feed cannot be used: " + error, 2);
            return;
        }
        log("[ERROR] the advert feed from the server cannot be used: " + error +
                ". We will load local version.",
            2);
        // Marks the fallback as used, so a failure to read the packaged feed does not start it
        // again.
        localAfterFailure_ = true;
        requestLocalFeed();
        return;
    }
    for (const auto& note : feed->notes)
        log(std::string("[WARNING] the ") + (wasLocal ? "packaged " : "") + "advert feed: " + note,
            1);
    // A valid but empty server feed also falls back; an empty packaged one leaves the box as it
    // was.
    if (feed->adverts.empty()) {
        if (!wasLocal)
            requestLocalFeed();
        return;
    }
    showFeed(*feed);
}

void InGameAd::showFeed(const AdvertFeed& feed) {
    log("Creating ad rotator..", 0);
    if (adRotator_)
        adRotator_->dispose();
    adRotator_ = std::make_shared<AdvertRotator>(feed.adverts, context_->urlHandler, gameId);
    // The rotator goes into the box even while the box is hidden, so that showing the box
    // later shows an advert; a hidden box stays hidden.
    container_->addChild(adRotator_);
    // The view is counted once for each rotator built, even in a hidden box, and not again on each
    // showAd().
    try {
        apis::QMGameDataAPI::logStat(apis::QMGameDataAPI::STAT_ADVERT_VIEW);
    } catch (const std::logic_error& e) {
        QMGameWrapper::debug(std::string("advert box: view not counted: ") + e.what());
    }
    if (visible_)
        showAd();
}

void InGameAd::onFeedFailed(const std::string& error) {
    // The first failure starts a local read and sets the flag; a later one stops here, so the
    // fallback cannot loop.
    if (localAfterFailure_ || disposed_)
        return;
    log("[ERROR] could not load ad from server. We will load local version.:" + error, 2);
    requestLocalFeed();
    localAfterFailure_ = true;
}

void InGameAd::showAd() {
    // The wish is kept even when there is no container yet.
    visible_ = true;
    auto stage = stage_.lock();
    if (!container_ || !stage)
        return;
    log("showingAd", 0);
    // A box already on the stage is only moved to its layer, not added a second time.
    if (container_->parent() == stage.get())
        stage->setChildIndex(container_.get(), STAGE_LAYER);
    else
        stage->addChildAt(container_, STAGE_LAYER);
}

void InGameAd::hideAd() {
    visible_ = false;
    if (!container_)
        return;
    log("hidingAd", 0);
    if (container_->parent())
        container_->parent()->removeChild(container_.get());
}

void InGameAd::showNextAd() {
    if (adRotator_)
        adRotator_->nextAdvert();
}

void InGameAd::shutdownAd() {
    QMGameWrapper::debug("shutting down ad");
    auto stage = stage_.lock();
    if (!stage || !container_)
        return;
    if (container_->parent())
        container_->parent()->removeChild(container_.get());
    if (adRotator_)
        adRotator_->dispose();
    // From here the context and container are null; disposed_ makes onFeedLoaded() return before
    // it could use them.
    context_.reset();
    container_.reset();
    stage_.reset();
    disposed_ = true;
    visible_ = false;
}

}  // namespace qmgamewrapper::advertbox
