#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/qmgamewrapper/advertbox/Advert.h"
#include "host/qmgamewrapper/advertbox/AdvertFeed.h"
#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"
#include "platform/classic/Group.h"

namespace qmgamewrapper::advertbox {

/// The adverts of a feed, one shown at a time. It moves on only when asked: there is no timer.
class AdvertRotator : public platform::classic::Group {
public:
    /// One advert per entry, in order, each loading its picture at once; then the first shows.
    AdvertRotator(const std::vector<AdvertEntry>& adverts,
                  std::shared_ptr<urlHandlers::IURLHandler> urlHandler, const std::string& gameId);
    std::string className() const override { return "qmgamewrapper::advertbox::AdvertRotator"; }

    /// Shows the advert at the index; below 0 means the last, at or past the end the first.
    void showAdvert(int index);
    void nextAdvert() { showAdvert(currentIndex_ + 1); }
    void previousAdvert() { showAdvert(currentIndex_ - 1); }
    void dispose();

    int currentIndex() const { return currentIndex_; }
    const std::shared_ptr<Advert>& currentAdvert() const { return current_; }
    size_t size() const { return adverts_.size(); }

private:
    std::vector<std::shared_ptr<Advert>> adverts_;
    std::shared_ptr<Advert> current_;
    int currentIndex_ = 0;
};

}  // namespace qmgamewrapper::advertbox
