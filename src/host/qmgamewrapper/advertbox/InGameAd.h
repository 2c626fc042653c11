#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/advertbox/AdvertRotator.h"
#include "host/qmgamewrapper/advertbox/FeedLoader.h"
#include "platform/classic/Group.h"
#include "platform/classic/Stage.h"

namespace qmgamewrapper::advertbox {

/// The host's own advert box, typically in a 300 by 250 slot that the game or the launcher
/// leaves free. Its adverts come from the advert server's feed, else from the packaged feed;
/// it shows one at a time, just above the bottom-most child of the stage. Once shut down it
/// is never used again.
class InGameAd {
public:
    using LogFn = std::function<void(const std::string& text, int level)>;

    /// The design stage of host panels, by orientation.
    static constexpr double DESIGN_LONG_SIDE = 1024;
    static constexpr double DESIGN_SHORT_SIDE = 600;
    /// The stage's child index the box takes.
    static constexpr int STAGE_LAYER = 1;

    InGameAd(platform::classic::Stage& stage, std::shared_ptr<AppContext> context,
             std::string gameId);
    InGameAd(const InGameAd&) = delete;
    InGameAd& operator=(const InGameAd&) = delete;

    /// Builds the box at (x, y) of the design stage and starts on the feeds.
    void loadAndShowAd(int32_t x, int32_t y);
    void showAd();
    void hideAd();
    void showNextAd();
    void shutdownAd();

    /// Where the box writes its lines; a debug line by default.
    LogFn log;
    const std::string gameId;

    /// The box, once built.
    const std::shared_ptr<platform::classic::Group>& container() const { return container_; }
    const std::shared_ptr<AdvertRotator>& adRotator() const { return adRotator_; }
    bool visible() const { return visible_; }
    bool disposed() const { return disposed_; }

private:
    void requestLocalFeed();
    void onFeedLoaded(const std::string& text);
    void onFeedFailed(const std::string& error);
    void showFeed(const AdvertFeed& feed);

    std::weak_ptr<platform::classic::Stage> stage_;
    std::shared_ptr<AppContext> context_;
    std::shared_ptr<platform::classic::Group> container_;
    std::shared_ptr<AdvertRotator> adRotator_;
    FeedLoader loader_;
    bool localAfterFailure_ = false;
    bool localRead_ = false;
    bool visible_ = false;
    bool disposed_ = false;
};

}  // namespace qmgamewrapper::advertbox
