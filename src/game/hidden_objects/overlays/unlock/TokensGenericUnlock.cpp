/*
 * Builds and runs a coin purchase panel whose lower part is one of two views, picked by comparing
 * Root::numTokens() with price_. With enough coins, buy() starts the coin flight and endPurchase()
 * takes the price, runs the purchase callback and removes the panel. With too few, an offer from
 * chooseOffer() goes through startOffer() and pay(), after which onCoinsCounted() compares the
 * balance again. The flags _lockButtons, buying_, animatingCoins and isVideoBeingShown keep these
 * paths from overlapping, and the static lastUserAction tells the owner how the panel ended.
 */
#include "game/hidden_objects/overlays/unlock/TokensGenericUnlock.h"

#include <utility>

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/overlays/unlock/LotteryUnavailable.h"
#include "game/hidden_objects/utils/DebugOutput.h"
#include "game/hidden_objects/utils/DrawUtils.h"
#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::overlays::unlock {

using dazavirov::DAZaviROV;
using platform::gpu::DisplayObject;
using platform::tween::Ease;
using ui::buttons::MenuButton;
using utils::DrawUtils;
using utils::toInt32;

namespace {

// The tops and the picture height are shares of hei, the inset a share of contentWid, and the
// notice line a multiple of its font size.
constexpr double kTopWithPicture = 0.1;
constexpr double kTopWithoutPicture = 0.3;
constexpr double kHeaderSize = 32;
constexpr double kCaptionSize = 30;
constexpr double kButtonHeight = 60;
constexpr double kPictureHeight = 0.18;
constexpr double kBuyInset = 0.06;
constexpr double kNoticeLine = 1.6;

}  // namespace

TokensGenericUnlock::TokensGenericUnlock(std::string unlockType,
                                         std::function<void()> onPurchaseMade, std::string header,
                                         std::string caption, int32_t price,
                                         std::shared_ptr<DisplayObject> graphic,
                                         std::function<void()> onCloseCallback,
                                         std::string currentScreenForLogMsg)
    : unlockType_(std::move(unlockType)),
      onPurchaseMade_(std::move(onPurchaseMade)),
      header_(std::move(header)),
      caption_(std::move(caption)),
      price_(price),
      graphic_(std::move(graphic)),
      onCloseCallback_(std::move(onCloseCallback)),
      logName_(std::move(currentScreenForLogMsg)) {
    setName("TokensGenericUnlock");
    // Each panel reports its own outcome, never the one a previous panel left behind.
    lastUserAction = USER_ACTION_CANCEL;
    // With hei at 1000 the content starts at 100 when there is a picture and at 300 when there is
    // none.
    setup(toInt32(hei * (graphic_ ? kTopWithPicture : kTopWithoutPicture)), true);
    addCloseButton(whileAlive([this] { playTransitionOut(); }));
    showAvailableCoins();
    reportLevelSelect();
    remove250Ad();
    animateIn();
}

void TokensGenericUnlock::createContent() {
    if (!header_.empty())
        addTitle(header_, kHeaderSize, 1, 1);
    nextY += vMargin;
    if (!caption_.empty())
        addTitle(caption_, kCaptionSize, 0.5, 1.5);
    else
        nextY += vMargin;
    addPriceLine();

    viewLevel_ = std::make_shared<platform::gpu::Container3D>();
    viewLevel_->setName("viewLevel");
    viewLevel_->setY(nextY);
    contentLevel->addChild(viewLevel_);
    if (Root::numTokens() >= price_)
        showBuyView();
    else
        showNotEnoughView();
}

// Lays the label at its final place, then tweens it in from above: dropShare is the part of its
// own height it falls, and slowdown stretches the duration. The caption, with 0.5 and 1.5, falls
// half its height over one and a half times animSpeed, counted in frames.
void TokensGenericUnlock::addTitle(const std::string& text, double size, double dropShare,
                                   double slowdown) {
    auto label =
        DrawUtils::createTitleLabel(*contentLevel, 0, nextY, wid, text, size * scaleFactor);
    const double h = label->height();
    platform::tween::TweenVars vars;
    vars.useFrames = true;
    vars.ease = Ease::sineOut;
    usedTeens_arr.push_back(platform::tween::Tween::from(
        platform::tween::TweenTarget::of(label), animSpeed * slowdown,
        {property(label, &DisplayObject::y, &DisplayObject::setY, label->y() - h * dropShare),
         property(label, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)},
        std::move(vars)));
    nextY += toInt32(h + vMargin);
}

void TokensGenericUnlock::addPriceLine() {
    auto line = createCoinStatus("Price:", price_);
    line->setName("priceLine");
    line->setX(toInt32((wid - line->width()) / 2));
    line->setY(nextY);
    contentLevel->addChild(line);
    // The counter is looked up by name, so the line must have a child called "cc"; buy() later
    // passes it to the coin flight.
    priceCounter_ = std::dynamic_pointer_cast<ui::coins::CoinCounter>(
        line->getChildByName("cc")->shared_from_this());
    usedTeens_arr.push_back(
        fromTween(line, {property(line, &DisplayObject::x, &DisplayObject::setX, wid),
                         property(line, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}));
    nextY += toInt32(line->height() + vMargin);
}

std::shared_ptr<MenuButton> TokensGenericUnlock::addViewButton(const std::string& name,
                                                               const std::string& label, int32_t x,
                                                               int32_t y, int32_t w,
                                                               std::function<void()> action,
                                                               bool coinIcon) {
    auto button =
        std::make_shared<MenuButton>(w, toInt32(kButtonHeight * scaleFactor), label,
                                     buttonLabelSize, whileAlive(std::move(action)), coinIcon);
    button->setName(name);
    button->setX(x);
    button->setY(y);
    viewLevel_->addChild(button);
    return button;
}

// Also runs from onCoinsCounted() on a panel that began without enough coins, so the old view is
// emptied first. Dropping menuButtons_ and earnButton_ keeps setMenuEnabled() from touching
// removed buttons.
void TokensGenericUnlock::showBuyView() {
    viewLevel_->removeChildren(0, -1, true);
    menuButtons_.clear();
    earnButton_.reset();
    int32_t y = vMargin;
    if (graphic_) {
        const double h = hei * kPictureHeight;
        // Added first: a size is measured in the parent's space.
        viewLevel_->addChild(graphic_);
        // Scale 1 makes height() give the natural height. With hei at 1000 the target is 180, so a
        // picture 360 high gets scale 0.5; the floor of 1 avoids dividing by zero.
        graphic_->setScale(1);
        graphic_->setScale(h / std::max(1.0, graphic_->height()));
        // Placed first: the width it shows, its own scale included, is read in its parent.
        viewLevel_->addChild(graphic_);
        graphic_->setX(toInt32((wid - graphic_->width()) / 2));
        graphic_->setY(0);
        y = toInt32(graphic_->height() + vMargin);
    }
    const int32_t inset = toInt32(contentWid * kBuyInset);
    const int32_t w = contentWid - 2 * inset;
    buyButton_ = addViewButton("Buy", "Buy", margin + inset, y, w, [this] { buy(); });
    y += toInt32(buyButton_->height() + vMargin);
    cancelButton_ = addViewButton("Cancel", "Cancel", margin + inset, y, w, [this] { close(); });
}

void TokensGenericUnlock::showNotEnoughView() {
    utils::log("Show Unlock Screen from " + logName_);
    viewLevel_->removeChildren(0, -1, true);
    buyButton_.reset();
    cancelButton_.reset();
    const double size = paragraphTextMediumSize;
    auto notice = DrawUtils::createMenuText(*viewLevel_, 0, 0, wid, size * kNoticeLine, NOT_ENOUGH,
                                            size, config->normalFontName, medTextLeading);
    notice->setName("notEnough");
    int32_t y = toInt32(size * kNoticeLine);

    // The offer is chosen before the buttons are made, because the Earn label and its enabled
    // state depend on it. When the configuration has no video buttons, an offer found here starts
    // at once instead of waiting for a press.
    chooseOffer();
    if (offer_ && !config->ad_useAdVideoButtons)
        startOffer();
    auto add = [&](const std::string& name, const std::string& label, auto action, bool icon) {
        auto button = addViewButton(name, label, margin, y, contentWid, action, icon);
        menuButtons_.push_back(button);
        y += toInt32(button->height() + vMargin);
        return button;
    };
    if (config->ad_useAdVideoButtons) {
        coinRewardForVideoButton = offer_ ? offer_->coins : config->videoAwardCost;
        earnButton_ = add(
            "Earn",
            "Earn <font color='#fedf39'>" + std::to_string(coinRewardForVideoButton) + "</font>",
            [this] { startOffer(); }, true);
        earnButton_->setEnabled(offer_.has_value());
    }
    add(
        "Mini Games", "Mini Games", [this] { leaveTo("minigames"); }, false);
    add(
        "Daily Reward", "Daily Reward", [this] { openDailyReward(); }, false);
}

// Takes the first source available, in the order helper video, survey, standard video; a survey
// must also be enabled and pays its own amount. Without gameInsideQMWrapper offer_ stays empty,
// which disables Earn and makes startOffer() do nothing.
void TokensGenericUnlock::chooseOffer() {
    offer_.reset();
    if (!gameInsideQMWrapper)
        return;
    const int32_t n = config->videoAwardCost;
    const std::string title = "Earn extra coins";
    const std::string text = "Earn " + std::to_string(n) + " coins";
    if (DAZaviROV::isRewardedVideoAvailable(DAZaviROV::REWARD_VIDEO_HELP, title, text, "")) {
        utils::log("Show Helper video");
        offer_ = Offer{false, n};
    } else if (config->surveysAwardsEnabled &&
               DAZaviROV::isRewardedVideoAvailableFiltered(DAZaviROV::REWARD_VIDEO_STANDARD,
                                                           "secondNeutral")) {
        utils::log("Show Survey");
        offer_ = Offer{true, config->surveyAwardCost};
    } else if (DAZaviROV::isRewardedVideoAvailable(DAZaviROV::REWARD_VIDEO_STANDARD, title, text,
                                                   "")) {
        utils::log("Show Reward video");
        offer_ = Offer{false, n};
    }
}

void TokensGenericUnlock::buy() {
    if (_lockButtons || buying_)
        return;
    buyButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
    // Without a purchase callback nothing would record the unlock, so no coins are taken.
    if (!onPurchaseMade_)
        return;
    // Set before the coins fly, so a second press or a close() is refused until endPurchase(). The
    // price is deducted there, once the flight reports its end, not here.
    buying_ = true;
    setCloseEnabled(false);
    auto container =
        std::dynamic_pointer_cast<platform::gpu::DisplayObjectContainer>(shared_from_this());
    playerCoins->transferCoins(price_, priceCounter_, whileAlive([this] { endPurchase(); }),
                               container);
}

void TokensGenericUnlock::endPurchase() {
    auto self = shared_from_this();
    setCloseEnabled(true);
    buying_ = false;
    lastUserAction = USER_ACTION_BUY;
    {
        // The coins and what they bought land on disk together or not at all.
        LocalStorage::Batch batch(*storage);
        Root::setNumTokens(Root::numTokens() - price_);
        if (auto purchased = onPurchaseMade_)
            purchased();
    }
    // Removal comes after the batch scope has ended, so whatever it triggers runs outside the
    // batch. onCloseCallback_ is not called on this path.
    removeFromParent(true);
}

void TokensGenericUnlock::leaveTo(const std::string& pageID) {
    if (_lockButtons)
        return;
    lastUserAction = USER_ACTION_LEAVE;
    loadPageByID(pageID);
}

void TokensGenericUnlock::openDailyReward() {
    if (_lockButtons)
        return;
    if (storage->isLotteryAvailable()) {
        leaveTo("slots");
        return;
    }
    addChild(std::make_shared<LotteryUnavailable>());
}

void TokensGenericUnlock::startOffer() {
    if (_lockButtons || !offer_ || isVideoBeingShown || !rootInst)
        return;
    if (earnButton_)
        earnButton_->setEnabled(false);
    // Raised before the host is called, so an answer that arrives during the call is still
    // accepted, and another press cannot start a second request.
    isVideoBeingShown = true;
    auto success = whileAlive([this] { onVideoAwardSuccess(); });
    auto failure = whileAlive([this] { onVideoFailed(); });
    if (offer_->survey)
        rootInst->showSurvey(success, failure);
    else
        rootInst->playRewardVideo(Root::VIDEO_TYPE_COINS, success, failure);
}

void TokensGenericUnlock::onVideoAwardSuccess() {
    // The host's video manager sends the completion and no closing notice: the completion
    // alone pays, and the request it ends lets nothing pay twice.
    if (!isVideoBeingShown)
        return;
    isVideoBeingShown = false;
    rewardCoins = offer_ ? offer_->coins : coinRewardForVideoButton;
    pay();
}

void TokensGenericUnlock::onVideoFailed() {
    isVideoBeingShown = false;
    if (rewardCoins > 0) {
        pay();
        return;
    }
    // offer_ is kept after a failure, so Earn is enabled again and the player can retry.
    setCloseEnabled(true);
    setMenuEnabled(true);
}

void TokensGenericUnlock::pay() {
    setMenuEnabled(false);
    setCloseEnabled(false);
    animatingCoins = true;
    // Emptying rewardCoins as it is read keeps a later failure report from paying the same coins
    // again. The balance is raised before the animation, so the reward does not depend on the
    // count-up finishing.
    const int32_t coins = std::exchange(rewardCoins, 0);
    Root::setNumTokens(Root::numTokens() + coins);
    showCoinsRewardAnimation(coins, whileAlive([this] { onCoinsCounted(); }));
}

void TokensGenericUnlock::onCoinsCounted() {
    setCloseEnabled(true);
    animatingCoins = false;
    // With 150 coins and a price of 200, a reward of 50 opens the buy view, since an equal balance
    // is enough; a reward of 20 leaves 170, and the earning menu is enabled again.
    if (Root::numTokens() >= price_)
        showBuyView();
    else
        setMenuEnabled(true);
}

void TokensGenericUnlock::setMenuEnabled(bool enabled) {
    // Earn needs an offer as well; the other buttons simply follow the argument.
    for (const auto& button : menuButtons_)
        button->setEnabled(enabled && (button != earnButton_ || offer_.has_value()));
}

void TokensGenericUnlock::setCloseEnabled(bool enabled) {
    if (auto* button = dynamic_cast<ui::buttons::IconButton*>(getChildByName("closeBtn")))
        button->enabled = enabled;
}

void TokensGenericUnlock::close() {
    if (_lockButtons || animatingCoins || buying_ || gameInsideConfigurator)
        return;
    lastUserAction = USER_ACTION_LEAVE;
    // Stays set for the whole fade, so button presses and a second close() return early. The
    // entrance tweens are then killed so that they do not work against the fade.
    _lockButtons = true;
    killOwnTweens();
    fadeTo(0, FADE_SECONDS, Ease::quintOut, whileAlive([this] {
               auto self = shared_from_this();
               // Copied before the panel is removed and run last, once the panel has left its
               // parent.
               auto closed = onCloseCallback_;
               removeFromParent(true);
               if (closed)
                   closed();
           }));
}

// The close button's transition ends here, so that way out also passes through the checks and the
// callback of close().
void TokensGenericUnlock::onReverseAnimComplete() {
    Overlay::onReverseAnimComplete();
    close();
}

void TokensGenericUnlock::cleanUp() {
    killOwnTweens();
    Overlay::cleanUp();
}

// Resets the references along with the children, so view() returns null and showsBuyView() returns
// false on an emptied panel.
void TokensGenericUnlock::clearContent() {
    if (contentLevel)
        contentLevel->removeChildren(0, -1, true);
    viewLevel_.reset();
    buyButton_.reset();
    cancelButton_.reset();
    earnButton_.reset();
    menuButtons_.clear();
}

}  // namespace hidden_objects::overlays::unlock
