/*
 * Keeps the adverts of a feed and has at most one of them as its child at a time, wrapping round
 * at both ends.
 */
#include "host/qmgamewrapper/advertbox/AdvertRotator.h"

#include "host/qmgamewrapper/QMGameWrapper.h"

namespace qmgamewrapper::advertbox {

AdvertRotator::AdvertRotator(const std::vector<AdvertEntry>& adverts,
                             std::shared_ptr<urlHandlers::IURLHandler> urlHandler,
                             const std::string& gameId) {
    setName("adRotator");
    for (const auto& entry : adverts)
        adverts_.push_back(std::make_shared<Advert>(entry, urlHandler, gameId));
    showAdvert(0);
}

void AdvertRotator::showAdvert(int index) {
    if (adverts_.empty())
        return;
    const int count = static_cast<int>(adverts_.size());
    // With three adverts, stepping back from 0 asks for -1 and shows 2; stepping on from 2 asks
    // for 3 and shows 0.
    if (index < 0)
        index = count - 1;
    if (index >= count)
        index = 0;
    if (current_)
        removeChild(current_.get());
    currentIndex_ = index;
    current_ = adverts_[static_cast<size_t>(index)];
    addChild(current_);
}

void AdvertRotator::dispose() {
    QMGameWrapper::debug("disposing ad rotator");
    // The parent may hold the last reference.
    auto self = shared_from_this();
    if (parent())
        parent()->removeChild(this);
    removeChildren();
    adverts_.clear();
    current_.reset();
    currentIndex_ = 0;
}

}  // namespace qmgamewrapper::advertbox
