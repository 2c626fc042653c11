#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/overlays/Overlay.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"

namespace hidden_objects::overlays::unlock {

/// The one panel through which coins buy things: what is offered and its price, then "Buy"
/// and "Cancel" when the balance covers the price, else the ways to earn coins (the host's
/// rewarded video or survey, the mini-games, the daily reward).
class TokensGenericUnlock : public Overlay {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.overlays.unlock.TokensGenericUnlock";
    static constexpr const char* UNLOCK_ART_GALLERY = "unlock_art_gallery";
    static constexpr const char* UNLOCK_LEVELS = "unlock_levels";
    static constexpr const char* UNLOCK_DIFFICULTY = "unlock_difficulty";
    static constexpr const char* UNLOCK_HINTS = "unlock_hints";
    static constexpr const char* UNLOCK_PLAY_MODES = "unlock_play_modes";
    static constexpr const char* UNLOCK_AVATAR = "unlock_avatar";
    static constexpr const char* USER_ACTION_BUY = "buy";
    static constexpr const char* USER_ACTION_CANCEL = "cancel";
    static constexpr const char* USER_ACTION_LEAVE = "leave";
    static constexpr const char* NOT_ENOUGH = "You don't have enough coins!";
    static constexpr double FADE_SECONDS = 0.7;
    /// Seconds from the last coin leaving the balance to the end of a purchase.
    static constexpr double PURCHASE_SECONDS = 1.5;

    /// How the last panel ended: "buy", "leave", or "cancel" while a panel is open.
    static inline std::string lastUserAction = USER_ACTION_CANCEL;

    TokensGenericUnlock(std::string unlockType, std::function<void()> onPurchaseMade = nullptr,
                        std::string header = "", std::string caption = "", int32_t price = 200,
                        std::shared_ptr<platform::gpu::DisplayObject> graphic = nullptr,
                        std::function<void()> onCloseCallback = nullptr,
                        std::string currentScreenForLogMsg = "");
    std::string className() const override { return CLASS_NAME; }

    /// Fades the panel out and leaves; refused while coins fly or count up.
    void close() override;
    /// The host reported the video or survey complete: its coins are paid now.
    void onVideoAwardSuccess();

    // What tests and owners read.
    int32_t price() const { return price_; }
    const std::string& unlockType() const { return unlockType_; }
    /// The view area: the "Buy" view or the not-enough view.
    platform::gpu::DisplayObjectContainer* view() const { return viewLevel_.get(); }
    bool showsBuyView() const { return buyButton_ != nullptr; }

protected:
    void createContent() override;
    void onReverseAnimComplete() override;
    void cleanUp() override;
    /// Empties the panel's content: nothing is offered.
    void clearContent();

private:
    struct Offer {
        bool survey = false;
        int32_t coins = 0;
    };

    void addTitle(const std::string& text, double size, double dropShare, double slowdown);
    void addPriceLine();
    std::shared_ptr<ui::buttons::MenuButton> addViewButton(const std::string& name,
                                                           const std::string& label, int32_t x,
                                                           int32_t y, int32_t w,
                                                           std::function<void()> action,
                                                           bool coinIcon = false);
    void showBuyView();
    void showNotEnoughView();
    void chooseOffer();
    void buy();
    void endPurchase();
    void leaveTo(const std::string& pageID);
    void openDailyReward();
    void startOffer();
    void onVideoFailed();
    void pay();
    void onCoinsCounted();
    void setMenuEnabled(bool enabled);
    void setCloseEnabled(bool enabled);

    std::string unlockType_;
    std::function<void()> onPurchaseMade_;
    std::string header_;
    std::string caption_;
    int32_t price_;
    std::shared_ptr<platform::gpu::DisplayObject> graphic_;
    std::function<void()> onCloseCallback_;
    std::string logName_;

    std::shared_ptr<ui::coins::CoinCounter> priceCounter_;
    std::shared_ptr<platform::gpu::Container3D> viewLevel_;
    std::shared_ptr<ui::buttons::MenuButton> buyButton_;
    std::shared_ptr<ui::buttons::MenuButton> cancelButton_;
    std::shared_ptr<ui::buttons::MenuButton> earnButton_;
    std::vector<std::shared_ptr<ui::buttons::MenuButton>> menuButtons_;
    std::optional<Offer> offer_;
    bool _lockButtons = false;
    bool animatingCoins = false;
    bool buying_ = false;
    int32_t coinRewardForVideoButton = 0;
    int32_t rewardCoins = 0;
    bool isVideoBeingShown = false;
};

}  // namespace hidden_objects::overlays::unlock
